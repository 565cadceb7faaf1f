// Text conversions the model shares: GUID text in the registries' form, names read from BSTRs
// and BSTRs made from narrow text.
#pragma once

#include "Platform.h"

// The GUID as UuidToStringA writes it (36 characters, lower case, no braces); "" when the
// conversion fails.
CString GuidText(const GUID& guid);

// A BSTR holding the narrow text converted to wide text, sized by the converted length (a
// multi-byte character becomes fewer wide characters than it has bytes). Free it with
// SysFreeString; null when the text cannot be converted.
BSTR AllocBstr(const CString& text);

// The whole text of a BSTR as narrow text, by its stored length: a NUL inside it stays, so
// that a name holding one is seen as it is rather than cut short. "" for a null BSTR.
CString BstrText(BSTR text);
