// TYPELIB resources inside PE images (.dll, .ocx, .exe, .olb, PE-format .tlb).
#pragma once

#include "ByteReader.h"

#include <string_view>

namespace drevik::typelib {

enum class PeLookup {
    NotPe,     // the image is not a PE file
    NotFound,  // a PE file without that TYPELIB resource
    Found
};

// Finds the TYPELIB resource with the numeric id `id` (any language) and returns its bytes.
PeLookup FindTypeLibResource(const ByteReader& image, unsigned id, std::string_view& bytes);

}  // namespace drevik::typelib
