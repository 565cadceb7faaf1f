// A path or other long name as a message shows it: a path of any length may reach a message,
// and one of a megabyte would bury the message's own words.
#pragma once

#include "CString.h"

#include <cstddef>

namespace drevik {

// The longest text that a message shows whole, in bytes.
constexpr std::size_t kMessagePathLimit = 200;

// `text` itself up to kMessagePathLimit bytes; a longer one shortened to its first and last
// 96 bytes around "...", cut between UTF-8 characters.
CString MessagePath(const CString& text);

}  // namespace drevik
