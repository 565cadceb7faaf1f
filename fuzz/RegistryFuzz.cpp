// Fuzz target: the input bytes as the registry file, read as a run reads it (keys opened,
// enumerated and queried, a type library's registration looked up), then changed once, so
// that the rewrite of whatever was read is run too. The file lives in a folder of its own,
// in memory where /dev/shm exists.
#include "FuzzFolder.h"
#include "Registry.h"
#include "TypeLibLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string g_store;

void Walk(HKEY root, const std::string& path, int depth)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.empty() ? nullptr : path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    BYTE data[256];
    for (const char* name : {"", "v", "javaPackage"}) {
        DWORD type = 0, size = sizeof data;
        RegQueryValueExA(key, name, nullptr, &type, data, &size);
    }
    char child[256];
    for (DWORD i = 0; depth < 6 && i < 16 && RegEnumKeyA(key, i, child, sizeof child) == ERROR_SUCCESS; ++i)
        Walk(root, path.empty() ? child : path + "\\" + child, depth + 1);
    RegCloseKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_store = MakeFuzzFolder() + "/registry.reg";
    setenv("WEMBREL_REGISTRY", g_store.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A new file each time (written beside and renamed), so that no store held from the last
    // input is taken for it.
    const std::string next = g_store + ".next";
    if (!WriteFuzzInput(next, data, size))
        return 0;
    std::rename(next.c_str(), g_store.c_str());

    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        Walk(root, "", 0);
    drevik::typelib::RegisteredPath(drevik::typelib::kStdoleLibid, 2, 0, 0);
    RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Fuzz", "v", REG_SZ, "1", 2);
    Walk(HKEY_CURRENT_USER, "Software", 0);
    return 0;
}
