// Reader of MSFT type libraries (the format MIDL, widl and the Windows type-library writer
// produce).
#pragma once

#include "ByteReader.h"
#include "TypeLibData.h"

namespace drevik::typelib {

// A value word (a default value or a constant): packed into the word when negative, else the
// offset of a typed value in the custom-data segment `custData`. Text is converted from
// `codePage`. False for a value that cannot be read or has no VARIANT form; pointer kinds
// (BSTR, IDispatch, IUnknown) come back null unless a string is stored.
bool DecodeMsftValue(const ByteReader& custData, std::int32_t word, UINT codePage, VARIANT& out);

// True when the image starts with the MSFT signature.
bool IsMsft(const ByteReader& image);

// Fills `lib` (path left alone) from an MSFT image. A damaged image gives TYPE_E_INVDATAREAD
// or TYPE_E_UNSUPFORMAT; damaged members or values inside an otherwise readable image are
// left out.
HRESULT ReadMsft(const ByteReader& image, LibData& lib);

}  // namespace drevik::typelib
