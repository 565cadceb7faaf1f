// The C entry points that a resource library exports (the contract between the program and
// drevikEnglishResourceDll.dll).
#pragma once

#include <cstddef>

extern "C" {
// The message string with this id, or null.
const char* drevikResourceString(unsigned id);
// The data resource with this id and type (such as "RT_XML"), its size in *size, or null.
const void* drevikResourceData(unsigned id, const char* type, std::size_t* size);
}
