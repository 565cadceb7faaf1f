#include "Registry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

using drevik::test::IsolatedEnvironment;
using drevik::test::ReadFile;
using drevik::test::WriteFile;

std::string QueryText(HKEY root, const char* subKey, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    char buffer[512];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return "<no value>";
    return std::string(buffer, size ? size - 1 : 0);
}

void SetText(HKEY root, const char* subKey, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(Registry, WritesAnExportAndReadsItBack)
{
    IsolatedEnvironment env;
    EXPECT_EQ(GetRegistryFilePath(), env.registry().string().c_str());
    const char* libKey = "TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0\\0\\win32";
    SetText(HKEY_CLASSES_ROOT, libKey, nullptr, "/usr/lib/x \"quoted\"\\stdole2.tlb");
    SetText(HKEY_CURRENT_USER, "Software\\Calleth\\Pondrel\\1.1\\wembrel\\init", "clashPrefix", "tovu_\xC3\xA9");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Calleth", &key), ERROR_SUCCESS);
    DWORD n = 0x12345678;
    ASSERT_EQ(RegSetValueExA(key, "count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_TRUE(drevik::test::TextEquals(
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_CLASSES_ROOT\\TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0\\0\\win32]\n"
        "@=\"/usr/lib/x \\\"quoted\\\"\\\\stdole2.tlb\"\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Calleth\\Pondrel\\1.1\\wembrel\\init]\n"
        "\"clashPrefix\"=\"tovu_\xC3\xA9\"\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Calleth]\n"
        "\"count\"=dword:12345678\n"
        "\n",
        ReadFile(env.registry())));

    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "typelib\\{00020430-0000-0000-c000-000000000046}\\2.0\\0\\WIN32", ""),
              "/usr/lib/x \"quoted\"\\stdole2.tlb");  // key names ignore case
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Calleth\\Pondrel\\1.1\\wembrel\\init", "CLASHPREFIX"),
              "tovu_\xC3\xA9");
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Calleth\\Pondrel\\1.1\\wembrel\\init", "other"), "<no value>");
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Nobody", ""), "<no key>");
    // Nothing is left behind but the store itself.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(env.folder()))
        files += entry.path().filename() == "registry.reg" ? 0 : 1;
    EXPECT_EQ(files, 0);
}

TEST(Registry, ReadsUtf16AndEightBitExports)
{
    std::string body =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{11111111-2222-3333-4444-555555555555}\\Control]\r\n"
        "@=\"\"\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Test]\r\n"
        "\"Name\"=\"Caf\xC3\xA9\"\r\n"
        "\"Expand\"=hex(2):25,00,58,00,\\\r\n"
        "  25,00,00,00\r\n"
        "\"Gone\"=\"x\"\r\n"
        "\"Gone\"=-\r\n";
    // UTF-16LE with a byte-order mark, as exported on Windows.
    std::u16string wide = Utf8ToUtf16("Windows Registry Editor Version 5.00\r\n\r\n" + body);
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : wide) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    // The same in an 8-bit export: "Caf\xE9" in Windows-1252, 8-bit hex text.
    std::string eightBit = "REGEDIT4\r\n\r\n" + body;
    eightBit.replace(eightBit.find("Caf\xC3\xA9"), 5, "Caf\xE9");
    eightBit.replace(eightBit.find("25,00,58,00,\\\r\n  25,00,00,00"), 29, "25,58,\\\r\n  25,00");

    for (const std::string& file : {utf16, eightBit}) {
        IsolatedEnvironment env;
        WriteFile(env.registry(), file);
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Name"), "Caf\xC3\xA9");
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Expand"), "%X%");
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Gone"), "<no value>");
        // Keys exported from Software\Classes are seen under HKEY_CLASSES_ROOT.
        HKEY control = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{11111111-2222-3333-4444-555555555555}\\Control", 0, KEY_READ,
                                &control),
                  ERROR_SUCCESS);
        RegCloseKey(control);
        // A change rewrites the store as UTF-8 and keeps everything it read.
        SetText(HKEY_CURRENT_USER, "Software\\Test", "Added", "1");
        std::string rewritten = ReadFile(env.registry());
        EXPECT_EQ(rewritten.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Name"), "Caf\xC3\xA9");
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Expand"), "%X%");
        EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "CLSID\\{11111111-2222-3333-4444-555555555555}\\Control", ""), "");
    }
}

TEST(Registry, EnumeratesSubKeysAndDeletesTrees)
{
    IsolatedEnvironment env;
    SetText(HKEY_CLASSES_ROOT, "TypeLib\\{A}\\1.0\\0\\win32", nullptr, "/a1.tlb");
    SetText(HKEY_CLASSES_ROOT, "TypeLib\\{A}\\2.1\\409\\win32", nullptr, "/a2.tlb");
    HKEY lib = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "TypeLib\\{A}", 0, KEY_READ, &lib), ERROR_SUCCESS);
    char name[64];
    ASSERT_EQ(RegEnumKeyA(lib, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "1.0");
    ASSERT_EQ(RegEnumKeyA(lib, 1, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "2.1");
    EXPECT_EQ(RegEnumKeyA(lib, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegDeleteKeyA(lib, "1.0"), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeyA(lib, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "2.1");
    RegCloseKey(lib);
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "TypeLib\\{A}\\1.0\\0\\win32", ""), "<no key>");
}

// A key and its value set in one call change the file once; setting what is stored already
// leaves the file as it is; a changed value is written.
TEST(Registry, SettingAKeyValueWritesTheFileOnlyWhenSomethingChanges)
{
    IsolatedEnvironment env;
    const char* path = "TypeLib\\{B}\\1.0\\0\\win32";
    auto set = [&](const std::string& text) {
        return RegSetKeyValueA(HKEY_CLASSES_ROOT, path, nullptr, REG_SZ, text.c_str(),
                               static_cast<DWORD>(text.size() + 1));
    };
    ASSERT_EQ(set("/b1.tlb"), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, path, ""), "/b1.tlb");
    struct stat first {};
    ASSERT_EQ(::stat(env.registry().c_str(), &first), 0);

    // Each save replaces the file, so an unchanged inode means no save.
    ASSERT_EQ(set("/b1.tlb"), ERROR_SUCCESS);
    SetText(HKEY_CLASSES_ROOT, path, "", "/b1.tlb");
    struct stat same {};
    ASSERT_EQ(::stat(env.registry().c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, first.st_ino);

    ASSERT_EQ(set("/b2.tlb"), ERROR_SUCCESS);
    struct stat changed {};
    ASSERT_EQ(::stat(env.registry().c_str(), &changed), 0);
    EXPECT_NE(changed.st_ino, first.st_ino);
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, path, ""), "/b2.tlb");
}

TEST(Registry, NeverOverwritesAFileThatIsNoExport)
{
    IsolatedEnvironment env;
    WriteFile(env.registry(), "this is my own file\n");
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\X", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(env.registry()), "this is my own file\n");
}

TEST(Registry, RewriteKeepsCommentsAndLinesItDoesNotUnderstand)
{
    IsolatedEnvironment env;
    WriteFile(env.registry(),
              "Windows Registry Editor Version 5.00\r\n"
              "; exported by hand\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Kept]\r\n"
              "\"Odd\"=qword:0102\r\n"
              "\"Plain\"=\"p\"\r\n");
    SetText(HKEY_CURRENT_USER, "Software\\Kept", "New", "n");
    EXPECT_TRUE(drevik::test::TextEquals("Windows Registry Editor Version 5.00\n"
                                         "\n"
                                         "; exported by hand\n"
                                         "\n"
                                         "[HKEY_CURRENT_USER\\Software\\Kept]\n"
                                         "\"Plain\"=\"p\"\n"
                                         "\"New\"=\"n\"\n"
                                         "\"Odd\"=qword:0102\n"
                                         "\n",
                                         ReadFile(env.registry())));
}

TEST(Registry, LocationFollowsTheEnvironment)
{
    drevik::test::ScopedEnv registry("WEMBREL_REGISTRY", std::nullopt);
    drevik::test::ScopedEnv config("XDG_CONFIG_HOME", std::string("/cfg"));
    EXPECT_EQ(GetRegistryFilePath(), "/cfg/wembrel/registry.reg");
    drevik::test::ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    drevik::test::ScopedEnv home("HOME", std::string("/home/u"));
    EXPECT_EQ(GetRegistryFilePath(), "/home/u/.config/wembrel/registry.reg");
}

}  // namespace
