// Reader of MSFT type libraries (the format MIDL, widl and the Windows type-library writer
// produce).
#pragma once

#include "ByteReader.h"
#include "TypeLibData.h"

namespace drevik::typelib {

// True when the image starts with the MSFT signature.
bool IsMsft(const ByteReader& image);

// Fills `lib` (path left alone) from an MSFT image. A damaged image gives TYPE_E_INVDATAREAD
// or TYPE_E_UNSUPFORMAT; damaged members or values inside an otherwise readable image are
// left out.
HRESULT ReadMsft(const ByteReader& image, LibData& lib);

}  // namespace drevik::typelib
