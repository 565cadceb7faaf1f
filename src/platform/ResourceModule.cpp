/*
 * Maps Windows library and resource calls onto dlopen and dlsym. LoadLibraryA opens a shared
 * library and counts its loads per handle, and FreeLibrary drops one count per call; when the last
 * one goes it clears the current resource handle if that library was it. Strings and data
 * resources are read through the two C exports of a resource library, looked up with dlsym on
 * every call. EnsureResourceModule checks for a marker string in the library set by
 * AfxSetResourceHandle and calls the registered loader only when the string is missing.
 * FindResourceA keeps a record of each resource it finds, and SizeofResource and LoadResource read
 * it back through the returned HRSRC.
 */
#include "ResourceModule.h"

#include "ResourceExports.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <deque>
#include <map>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The library that strings and resources are read from by default; FreeLibrary sets it to null
// when its last load is freed.
std::atomic<HINSTANCE> g_resourceModule{nullptr};
std::atomic<drevik::ResourceModuleLoader> g_resourceLoader{nullptr};
CString g_loadErrorText;
std::map<void*, int> g_references;  // loads not yet freed, per handle

// Data resources handed out by FindResourceA; they live as long as the process.
struct ResourceRef {
    const void* data;
    std::size_t size;
};
// A deque keeps the addresses of earlier elements when push_back adds one, so every HRSRC handed
// out stays valid.
std::deque<ResourceRef> g_resources;

void* Handle(HMODULE module)
{
    return reinterpret_cast<void*>(module);
}

// A null module yields a null function without calling dlsym.
template <class F>
F Export(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<F>(dlsym(Handle(module), name)) : nullptr;
}

}  // namespace

HMODULE LoadLibraryA(const char* path)
{
    if (!path || !*path) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        g_loadErrorText = "No library name was given.";
        return nullptr;
    }
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        g_loadErrorText = why ? why : "The library could not be loaded.";
        struct stat st;
        // Only a path with a slash is checked with stat, since dlopen searches the library paths
        // for a bare name. A file that exists but fails to load is reported as a bad format,
        // anything else as not found: "/opt/x.so" present but unloadable gives
        // ERROR_BAD_EXE_FORMAT, and "libx.so" always gives ERROR_MOD_NOT_FOUND.
        bool exists = std::strchr(path, '/') && stat(path, &st) == 0;
        SetLastError(static_cast<DWORD>(exists ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND));
        return nullptr;
    }
    // dlopen returns the same handle for a library that is already loaded, so repeated loads add
    // to one count.
    ++g_references[handle];
    return reinterpret_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
    auto loaded = g_references.find(Handle(module));
    if (loaded == g_references.end())
        return FALSE;
    if (--loaded->second == 0) {
        g_references.erase(loaded);
        if (module == g_resourceModule)
            g_resourceModule = nullptr;  // never read strings through an unloaded library
    }
    // dlclose runs on every free, matching each dlopen, even while other loads remain.
    return dlclose(Handle(module)) == 0 ? TRUE : FALSE;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    return Export<FARPROC>(module, name);
}

CString drevik::GetLoadErrorText()
{
    return g_loadErrorText;
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    std::string path;
    // A null module means the executable itself; a link that fills the whole buffer may be cut
    // short, so it is treated as a failure.
    if (!module) {
        std::vector<char> link(4096);
        ssize_t n = readlink("/proc/self/exe", link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            return 0;
        path.assign(link.data(), static_cast<std::size_t>(n));
    } else {
        link_map* map = nullptr;
        if (dlinfo(Handle(module), RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
            return 0;
        path = map->l_name;
    }
    // With size 10 and a 20-character path, 9 characters and a 0 are copied, and the call returns
    // 10 with ERROR_MORE_DATA.
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = 0;
        SetLastError(static_cast<DWORD>(ERROR_MORE_DATA));
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceModule;
}
void AfxSetResourceHandle(HINSTANCE module)
{
    g_resourceModule = module;
}

void drevik::SetResourceModuleLoader(ResourceModuleLoader loader)
{
    g_resourceLoader = loader;
}

void drevik::EnsureResourceModule(UINT markerId)
{
    // Writers on several threads may find the library missing at once; one loads it.
    static std::mutex loading;
    std::lock_guard<std::mutex> lock(loading);
    CString marker;
    // When the marker string is already readable, nothing is loaded. The loader runs while the
    // lock is held.
    if (LoadModuleString(AfxGetResourceHandle(), markerId, marker))
        return;
    if (const ResourceModuleLoader loader = g_resourceLoader)
        loader();
}

bool drevik::LoadModuleString(HINSTANCE module, UINT id, CString& text)
{
    auto lookup = Export<decltype(&drevikResourceString)>(module, "drevikResourceString");
    const char* found = lookup ? lookup(id) : nullptr;
    if (!found)
        return false;
    text = found;
    return true;
}

CString drevik::ResourceStringProblem(UINT id, bool unusable)
{
    CString text;
    const HINSTANCE module = AfxGetResourceHandle();
    char path[4096] = {};
    if (!module) {
        text.Format("No resource library is loaded, so the program's text %u is missing.", id);
    } else if (GetModuleFileNameA(module, path, sizeof path) == 0) {
        text.Format("The resource library %s text %u.", unusable ? "has an unusable" : "lacks the", id);
    } else if (unusable) {
        text.Format("Text %u of the resource library %s is not of the form the program needs.", id, path);
    } else {
        text.Format("The resource library %s lacks the program's text %u.", path, id);
    }
    return text;
}

int LoadStringA(HINSTANCE module, UINT id, char* buffer, int size)
{
    CString text;
    if (!buffer || size <= 0 || !drevik::LoadModuleString(module, id, text)) {
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    // With size 5 and the text "hello!", n is 4, so "hell" and a 0 are written.
    int n = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

HRSRC FindResourceA(HMODULE module, const char* name, const char* type)
{
    auto lookup = Export<decltype(&drevikResourceData)>(module, "drevikResourceData");
    // The name must be an integer id and the type a string such as "RT_XML".
    if (!lookup || !type || !IS_INTRESOURCE(name) || IS_INTRESOURCE(type)) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    std::size_t size = 0;
    const void* data = lookup(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name)), type, &size);
    if (!data) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    // Each call appends a new record, even when it finds the same resource again.
    g_resources.push_back(ResourceRef{data, size});
    return reinterpret_cast<HRSRC>(&g_resources.back());
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    return resource ? static_cast<DWORD>(reinterpret_cast<ResourceRef*>(resource)->size) : 0;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    return resource ? const_cast<void*>(reinterpret_cast<ResourceRef*>(resource)->data) : nullptr;
}

void* LockResource(HGLOBAL data)
{
    return data;
}
