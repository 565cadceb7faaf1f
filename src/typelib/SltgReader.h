// Reader of SLTG type libraries (the older format of the first type-library writer; MkTypLib
// and some system libraries use it).
#pragma once

#include "ByteReader.h"
#include "TypeLibData.h"

namespace drevik::typelib {

// True when the image starts with the SLTG signature.
bool IsSltg(const ByteReader& image);

// Fills `lib` (path left alone) from an SLTG image. A damaged file structure (header, block
// chain, library block) gives TYPE_E_INVDATAREAD; a damaged type block leaves that type
// without members, and damaged members, references or strings are left out.
HRESULT ReadSltg(const ByteReader& image, LibData& lib);

}  // namespace drevik::typelib
