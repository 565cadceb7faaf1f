// Text inside a type library is 8-bit text in the code page of the library's locale; the
// reader keeps it as UTF-8.
#pragma once

#include "ComBase.h"

#include <string>
#include <string_view>

namespace drevik::typelib {

// The Windows ANSI code page of a locale (1252 for Western locales and for locale 0).
UINT CodePageOfLcid(LCID lcid);

// Converts text in the given Windows code page to UTF-8. Bytes the code page does not define
// become U+FFFD; the result is always valid UTF-8.
std::string CodePageToUtf8(std::string_view text, UINT codePage);

}  // namespace drevik::typelib
