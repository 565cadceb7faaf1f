// Text conversions the model shares: GUID text in the registries' form, names read from BSTRs
// and BSTRs made from narrow text.
#pragma once

#include "Platform.h"

#include <string>
#include <string_view>

// The GUID as UuidToStringA writes it (36 characters, lower case, no braces).
CString GuidText(const GUID& guid);

// A BSTR holding the narrow text converted to wide text, sized by the converted length (a
// multi-byte character becomes fewer wide characters than it has bytes). Free it with
// SysFreeString; null when the text cannot be converted.
BSTR AllocBstr(const CString& text);

// The whole text of a BSTR as narrow text, by its stored length: a NUL inside it stays, so
// that a name holding one is seen as it is rather than cut short. "" for a null BSTR.
CString BstrText(BSTR text);

// A UTF-8 text that the type information hands over as it is (ITypeInfo::GetMemberTexts), as
// BstrText gives it through a BSTR: plain ASCII is the view itself; any other text is
// converted into scratch (a byte sequence that is no UTF-8 becomes U+FFFD) and viewed there.
std::string_view ComText(std::string_view utf8, std::string& scratch);
// The same text as CString's conversion of a BSTR gives it, which ends at the first NUL.
std::string_view ComTextToNul(std::string_view utf8, std::string& scratch);
