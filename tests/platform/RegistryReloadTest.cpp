// The registry store keeps what it last read or saved; every change of the file by someone
// else still shows on the next read.
#include "Registry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using drevik::test::IsolatedEnvironment;
using drevik::test::WriteFile;

const char kKey[] = "TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0\\0\\win32";

std::string PathValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    char buffer[256];
    DWORD size = sizeof buffer;
    const LSTATUS status =
        RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::string(buffer, size ? size - 1 : 0) : "<no value>";
}

std::string Export(const std::string& path)
{
    return "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\" + std::string(kKey) + "]\n@=\""
           + path + "\"\n";
}

void SetPath(const char* path)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, kKey, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                             static_cast<DWORD>(std::string(path).size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(RegistryReload, ChangesBySomeoneElseShowOnTheNextRead)
{
    IsolatedEnvironment env;
    // Rewritten in place, at once and with the same size: only the content differs.
    WriteFile(env.registry(), Export("/a/one.tlb"));
    EXPECT_EQ(PathValue(), "/a/one.tlb");
    WriteFile(env.registry(), Export("/a/two.tlb"));
    EXPECT_EQ(PathValue(), "/a/two.tlb");

    // Our own save, then a replacement of the file, then its removal.
    SetPath("/b/saved.tlb");
    EXPECT_EQ(PathValue(), "/b/saved.tlb");
    WriteFile(env.folder() / "other.reg", Export("/b/replaced.tlb"));
    ASSERT_EQ(std::rename((env.folder() / "other.reg").c_str(), env.registry().c_str()), 0);
    EXPECT_EQ(PathValue(), "/b/replaced.tlb");
    ASSERT_EQ(std::remove(env.registry().c_str()), 0);
    EXPECT_EQ(PathValue(), "<no key>");
}

TEST(RegistryReload, EachRegistryFileIsReadForItself)
{
    IsolatedEnvironment first;
    SetPath("/first.tlb");
    EXPECT_EQ(PathValue(), "/first.tlb");
    {
        IsolatedEnvironment second;
        EXPECT_EQ(PathValue(), "<no key>");
        SetPath("/second.tlb");
        EXPECT_EQ(PathValue(), "/second.tlb");
    }
    EXPECT_EQ(PathValue(), "/first.tlb");
}

}  // namespace
