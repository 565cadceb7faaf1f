// A full walk of a loaded library through the public ITypeLib/ITypeInfo API: every type, both
// views of a dual, every function, variable, parameter, default value, constant, implemented
// type and referenced type (across libraries). Used by tests, the corpus check and fuzzing.
#pragma once

#include "TypeLib.h"

#include <string>
#include <vector>

namespace drevik::typelib {

struct WalkReport {
    // Calls that failed where a sound library answers (references that lead nowhere
    // included), each as one line of text.
    std::vector<std::string> problems;
    // A readable listing of everything walked (one line per library, type, member, parameter),
    // filled when asked for.
    std::string listing;
};

// Walks the library; references are followed one level (their name and kind are read, their
// members are not). `withListing` fills report.listing.
WalkReport WalkTypeLib(ITypeLib* lib, bool withListing = false);

// The type as text: "I4", "PTR(BSTR)", "SAFEARRAY(VARIANT)", "CARRAY(I2[2][3])",
// "USERDEFINED(TlPair)" (the referenced type's name, "?" when it does not resolve);
// "TOO_DEEP" stands for a chain nested more than 64 levels.
std::string TypeDescText(ITypeInfo* context, const TYPEDESC& desc);

// "I4 42", "BSTR \"text\"", "R8 1.5", ...: a VARIANT value as the listing shows it.
std::string VariantText(const VARIANT& value);

}  // namespace drevik::typelib
