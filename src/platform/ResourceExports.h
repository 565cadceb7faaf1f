// The C entry points that a resource library exports (the contract between the program and
// drevikEnglishResourceDll.dll).
#pragma once

#include <cstddef>

// A resource library exports them whatever visibility it is built with.
extern "C" {
// The message string with this id, or null.
__attribute__((visibility("default"))) const char* drevikResourceString(unsigned id);
// The data resource with this id and type (such as "RT_XML"), its size in *size, or null.
__attribute__((visibility("default"))) const void* drevikResourceData(unsigned id, const char* type,
                                                                      std::size_t* size);
}
