// Shared libraries as modules (dlopen), the current resource module and what is read from it:
// message strings by id and data resources by id and type. A resource library exports the
// C functions drevikResourceString and drevikResourceData (see ResourceExports.h).
#pragma once

#include "CString.h"

#include <cstdint>

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;
using FARPROC = void (*)();

// Loads a shared library (each call adds a reference, like LoadLibraryA). Null on failure,
// with GetLastError ERROR_MOD_NOT_FOUND and the loader's text in GetLoadErrorText().
HMODULE LoadLibraryA(const char* path);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, const char* name);
namespace drevik {
CString GetLoadErrorText();
}  // namespace drevik

// The executable's full path (null module) from /proc/self/exe; the length written, 0 on
// failure; a path that does not fit is cut to size - 1 characters and returns size.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// The module from which strings and resources by id are read; null at start.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

namespace drevik {

// How the resource library is loaded again when it is found missing: the application installs
// it, as it knows where its library lives. Without one nothing is loaded.
using ResourceModuleLoader = bool (*)();
void SetResourceModuleLoader(ResourceModuleLoader loader);
// Makes sure the resource module has string markerId: when it lacks it, the loader runs, one
// caller at a time for the whole process.
void EnsureResourceModule(UINT markerId);

// Why string `id` of the current resource module cannot serve, naming the module's file: it
// is missing, or (`unusable`) it is there but not of the form the caller needs.
CString ResourceStringProblem(UINT id, bool unusable = false);

}  // namespace drevik

// Copies string `id` of `module` into buffer (cut to size - 1, terminated); returns the length
// copied, 0 when the module has no such string.
int LoadStringA(HINSTANCE module, UINT id, char* buffer, int size);
namespace drevik {
// The whole string, or false when the module has no such string.
bool LoadModuleString(HINSTANCE module, UINT id, CString& text);
}  // namespace drevik

inline const char* MAKEINTRESOURCEA(UINT id)
{
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id));
}
#define MAKEINTRESOURCE MAKEINTRESOURCEA
inline bool IS_INTRESOURCE(const char* name)
{
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// Data resources: `name` is MAKEINTRESOURCE(id); `type` a text such as "RT_XML".
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL data);
