// VARIANT values for CDrevikerator::SetOption in tests. Header only: the test areas that
// include it link the program's libraries, the support library does not.
#pragma once

#include "Platform.h"

namespace drevik::test {

// A VT_BOOL value.
inline VARIANT BoolVariant(bool value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

}  // namespace drevik::test
