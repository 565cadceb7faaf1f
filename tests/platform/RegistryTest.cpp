/*
 * Tests a registry emulation whose store is one export file, using the registry calls a program
 * would make. Each test opens an IsolatedEnvironment, whose registry() path is the store. It
 * writes or edits that file by hand, or changes keys through the calls, and then checks three
 * things: query answers, the exact file text, and sometimes the file's inode, mode or standard
 * error output. QueryText and SetText open a key, read or write one text value, and close the key.
 * Tests that use fork run several processes against one store to check locking and batches.
 */
#include "Registry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using drevik::GetRegistryFilePath;
using drevik::RegistryChangeBatch;
using drevik::RegSetKeyTextValues;
using drevik::RegTextValue;

namespace {

namespace fs = std::filesystem;
using drevik::test::IsolatedEnvironment;
using drevik::test::ReadFile;
using drevik::test::WriteFile;

// Returns "<no key>" when the key cannot be opened and "<no value>" for any other failed query.
// One string comparison can then tell a missing key, a missing value and an empty value apart.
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
    // The stored size counts the terminating NUL, so it is dropped. For example, "1" comes back
    // with size 2 and yields "1". A size of 0 yields the empty string.
    return std::string(buffer, size ? size - 1 : 0);
}

// Creates the key and any missing parents, then stores text as REG_SZ with its NUL. A failed
// ASSERT returns from this helper only, and the calling test goes on.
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
    // Checks that the store in use is the isolated one, so the exact file text compared below is
    // this test's own.
    EXPECT_EQ(GetRegistryFilePath(), env.registry().string().c_str());
    const char* libKey = "TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0\\0\\win32";
    // A null value name sets the key's default value, which the export writes as @. Quotes and
    // backslashes in the text come out escaped with a backslash.
    SetText(HKEY_CLASSES_ROOT, libKey, nullptr, "/usr/lib/x \"quoted\"\\stdole2.tlb");
    SetText(HKEY_CURRENT_USER, "Software\\Calleth\\Pondrel\\1.1\\wembrel\\init", "clashPrefix",
            "tovu_\xC3\xA9");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Calleth", &key), ERROR_SUCCESS);
    // Stored as four bytes and exported as dword: followed by eight hex digits.
    DWORD n = 0x12345678;
    ASSERT_EQ(RegSetValueExA(key, "count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4),
              ERROR_SUCCESS);
    RegCloseKey(key);

    // Only keys that hold values get a section, so Software and TypeLib have none.
    // Software\Calleth comes after its own subkey, so sections are not written in tree order. Each
    // section ends with a blank line.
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

    // The lowered path and upper-case WIN32 still find the key. An empty value name reads the
    // default value set with a null name.
    EXPECT_EQ(
        QueryText(HKEY_CLASSES_ROOT, "typelib\\{00020430-0000-0000-c000-000000000046}\\2.0\\0\\WIN32", ""),
        "/usr/lib/x \"quoted\"\\stdole2.tlb");  // key names ignore case
    // Value names are matched without regard to case as well.
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Calleth\\Pondrel\\1.1\\wembrel\\init", "CLASHPREFIX"),
              "tovu_\xC3\xA9");
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Calleth\\Pondrel\\1.1\\wembrel\\init", "other"),
              "<no value>");
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Nobody", ""), "<no key>");
    // Nothing is left behind but the store itself and its lock file.
    EXPECT_EQ(drevik::test::FileNames(env.folder()),
              (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

// The same body is loaded as a UTF-16LE export and as a REGEDIT4 8-bit export, and both must give
// the same answers.
TEST(Registry, ReadsUtf16AndEightBitExports)
{
    // Uses CRLF endings, a hex value continued with a trailing backslash and indented next line,
    // and a value that a later =- line deletes.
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
    // Byte-order mark for little-endian UTF-16.
    std::string utf16 = "\xFF\xFE";
    // Each UTF-16 unit is written low byte first.
    for (char16_t c : wide) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    // The same in an 8-bit export: "Caf\xE9" in Windows-1252, 8-bit hex text.
    std::string eightBit = "REGEDIT4\r\n\r\n" + body;
    // The five-byte UTF-8 form of the name becomes its four-byte Windows-1252 form.
    eightBit.replace(eightBit.find("Caf\xC3\xA9"), 5, "Caf\xE9");
    // In the 8-bit export, hex(2) text has one byte per character instead of two.
    eightBit.replace(eightBit.find("25,00,58,00,\\\r\n  25,00,00,00"), 29, "25,58,\\\r\n  25,00");

    // Each encoding gets a fresh environment, so nothing read from the first file leaks into the
    // second.
    for (const std::string& file : {utf16, eightBit}) {
        IsolatedEnvironment env;
        WriteFile(env.registry(), file);
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Name"), "Caf\xC3\xA9");
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Expand"), "%X%");
        // The =- line removes the value that the line before it set.
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Gone"), "<no value>");
        // Keys exported from Software\Classes are seen under HKEY_CLASSES_ROOT.
        HKEY control = nullptr;
        // The key was written under HKEY_LOCAL_MACHINE\SOFTWARE\Classes but is opened here from
        // HKEY_CLASSES_ROOT.
        EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{11111111-2222-3333-4444-555555555555}\\Control",
                                0, KEY_READ, &control),
                  ERROR_SUCCESS);
        RegCloseKey(control);
        // A change rewrites the store as UTF-8 and keeps everything it read.
        SetText(HKEY_CURRENT_USER, "Software\\Test", "Added", "1");
        std::string rewritten = ReadFile(env.registry());
        // rfind with position 0 is a prefix test. The rewritten file must start with the version 5
        // header and a plain LF, with no byte-order mark.
        EXPECT_EQ(rewritten.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Name"), "Caf\xC3\xA9");
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Test", "Expand"), "%X%");
        // The default value written as @="" exists and is empty, so the answer is "" rather than
        // "<no value>".
        EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "CLSID\\{11111111-2222-3333-4444-555555555555}\\Control", ""),
                  "");
    }
}

// Subkeys are listed by index, and deleting one also removes its whole subtree.
TEST(Registry, EnumeratesSubKeysAndDeletesTrees)
{
    IsolatedEnvironment env;
    SetText(HKEY_CLASSES_ROOT, "TypeLib\\{A}\\1.0\\0\\win32", nullptr, "/a1.tlb");
    SetText(HKEY_CLASSES_ROOT, "TypeLib\\{A}\\2.1\\409\\win32", nullptr, "/a2.tlb");
    HKEY lib = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "TypeLib\\{A}", 0, KEY_READ, &lib), ERROR_SUCCESS);
    char name[64];
    // Index 0 is 1.0 and index 1 is 2.1, and index 2 is past the end.
    ASSERT_EQ(RegEnumKeyA(lib, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "1.0");
    ASSERT_EQ(RegEnumKeyA(lib, 1, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "2.1");
    EXPECT_EQ(RegEnumKeyA(lib, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
    // 1.0 still has the subkeys 0\win32, and it is deleted along with them.
    EXPECT_EQ(RegDeleteKeyA(lib, "1.0"), ERROR_SUCCESS);
    // After the deletion the indices close up, so 2.1 moves to index 0.
    EXPECT_EQ(RegEnumKeyA(lib, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "2.1");
    RegCloseKey(lib);
    // The grandchild win32 went with 1.0, so even its key is gone.
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "TypeLib\\{A}\\1.0\\0\\win32", ""), "<no key>");
}

// A key and its value set in one call change the file once; setting what is stored already
// leaves the file as it is; a changed value is written.
TEST(Registry, SettingAKeyValueWritesTheFileOnlyWhenSomethingChanges)
{
    IsolatedEnvironment env;
    const char* path = "TypeLib\\{B}\\1.0\\0\\win32";
    // RegSetKeyValueA creates the key and sets its default value, given by the null name, in one
    // call. The size includes the NUL.
    auto set = [&](const std::string& text) {
        return RegSetKeyValueA(HKEY_CLASSES_ROOT, path, nullptr, REG_SZ, text.c_str(),
                               static_cast<DWORD>(text.size() + 1));
    };
    ASSERT_EQ(set("/b1.tlb"), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, path, ""), "/b1.tlb");
    struct stat first {
    };
    ASSERT_EQ(::stat(env.registry().c_str(), &first), 0);

    // Each save replaces the file, so an unchanged inode means no save.
    ASSERT_EQ(set("/b1.tlb"), ERROR_SUCCESS);
    // An empty value name targets the same default value, so this is a third identical write.
    SetText(HKEY_CLASSES_ROOT, path, "", "/b1.tlb");
    struct stat same {
    };
    ASSERT_EQ(::stat(env.registry().c_str(), &same), 0);
    // Neither identical write produced a save.
    EXPECT_EQ(same.st_ino, first.st_ino);

    ASSERT_EQ(set("/b2.tlb"), ERROR_SUCCESS);
    struct stat changed {
    };
    ASSERT_EQ(::stat(env.registry().c_str(), &changed), 0);
    // A new inode shows that the save replaced the file rather than writing into it.
    EXPECT_NE(changed.st_ino, first.st_ino);
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, path, ""), "/b2.tlb");
}

// RegSetKeyTextValues takes {subKey, value name, text} triples. This test checks that they are
// stored together and saved only when one differs.
TEST(Registry, TextValuesSetTogetherAreAllKeptAndRewrittenOnlyWhenOneChanges)
{
    IsolatedEnvironment env;
    std::vector<RegTextValue> values = {
        {"TypeLib\\{C}\\1.0", "", "C Library"},
        {"TypeLib\\{C}\\1.0\\0\\win64", "", "/c.tlb"},
        {"TypeLib\\{C}\\1.0\\FLAGS", "", "0"},
    };
    // Creates all three keys and their default values in one call.
    ASSERT_EQ(RegSetKeyTextValues(HKEY_CLASSES_ROOT, values), ERROR_SUCCESS);
    for (const RegTextValue& v : values)
        EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, v.subKey.c_str(), ""), v.text);
    struct stat first {
    };
    ASSERT_EQ(::stat(env.registry().c_str(), &first), 0);

    // Repeats the identical set, which must leave the file untouched.
    ASSERT_EQ(RegSetKeyTextValues(HKEY_CLASSES_ROOT, values), ERROR_SUCCESS);
    struct stat same {
    };
    ASSERT_EQ(::stat(env.registry().c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, first.st_ino);

    // Changing only the middle entry must still save, and must keep the entries that did not
    // change.
    values[1].text = "/d.tlb";
    ASSERT_EQ(RegSetKeyTextValues(HKEY_CLASSES_ROOT, values), ERROR_SUCCESS);
    struct stat changed {
    };
    ASSERT_EQ(::stat(env.registry().c_str(), &changed), 0);
    EXPECT_NE(changed.st_ino, first.st_ino);
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "TypeLib\\{C}\\1.0\\0\\win64", ""), "/d.tlb");
    EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "TypeLib\\{C}\\1.0", ""), "C Library");
}

// Another program may rewrite the file within its time stamp's step, keeping its size and time:
// a file that new is read again on every use, and each text it holds is the one answered.
TEST(Registry, AFileTooNewToTrustAnswersWhatItHoldsOnEveryUse)
{
    // Rewrites the store in place while keeping its size and times, so a stat shows nothing new,
    // and checks that every query sees the new text.
    IsolatedEnvironment env;
    const auto exportOf = [](const char* value) {
        return std::string(
                   "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\X]\n\"v\"=\"")
               + value + "\"\n\n";
    };
    WriteFile(env.registry(), exportOf("one"));
    struct stat first {
    };
    ASSERT_EQ(stat(env.registry().c_str(), &first), 0);
    for (const char* value : {"one", "two", "two", "one"}) {
        SCOPED_TRACE(value);
        {
            // Opening with in|out does not truncate. Since "one" and "two" have the same length,
            // the file keeps its size.
            std::ofstream file(env.registry(), std::ios::binary | std::ios::in | std::ios::out);
            file << exportOf(value);
        }
        // Puts back the original access and modification times after the write.
        const timespec times[2] = {first.st_atim, first.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, env.registry().c_str(), times, 0), 0);
        // Queried twice, so the second answer must also come from the current file and not from a
        // copy kept by the first.
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\X", "v"), value);
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\X", "v"), value);
    }
}

// The file this process saved is trusted as it is right after the save, also once it has been
// read again under the lock for a change that changed nothing (as a run registers a library that
// is registered already): it is not read again on every use. A file another writer put in its
// place is read again.
TEST(Registry, TheFileSavedHereStaysTrustedWhileItIsThatFile)
{
    // Runs once with a same-sized in-place rewrite, which must stay unseen, and once with a file
    // renamed over the store, which must be read again.
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by another writer" : "as saved here");
        IsolatedEnvironment env;
        const std::vector<RegTextValue> values = {{"Software\\X", "v", "one"}};
        // The first call saves. The second finds nothing to change but, as the test comment says,
        // reads the file again under the lock.
        ASSERT_EQ(RegSetKeyTextValues(HKEY_CURRENT_USER, values), ERROR_SUCCESS);
        ASSERT_EQ(RegSetKeyTextValues(HKEY_CURRENT_USER, values), ERROR_SUCCESS);  // changes nothing
        const std::string saved = ReadFile(env.registry());
        struct stat first {
        };
        ASSERT_EQ(stat(env.registry().c_str(), &first), 0);
        std::string other = saved;
        // "one" and "two" have the same length, so the file size does not change.
        other.replace(other.find("\"one\""), 5, "\"two\"");
        if (replaced) {
            // Writing a new file and renaming it over the store gives the store a new inode.
            const std::string fresh = env.registry().string() + ".new";
            WriteFile(fresh, other);
            ASSERT_EQ(std::rename(fresh.c_str(), env.registry().c_str()), 0);
        } else {
            // A same-sized rewrite in place that keeps the time does not show.
            std::ofstream(env.registry(), std::ios::binary | std::ios::in | std::ios::out) << other;
            // Restores the saved times after the in-place rewrite, so stat shows the same file it
            // did right after the save.
            const timespec times[2] = {first.st_atim, first.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, env.registry().c_str(), times, 0), 0);
        }
        // The in-place rewrite is not seen and "one" stays. The renamed file is read again and
        // gives "two".
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\X", "v"), replaced ? "two" : "one");
    }
}

// A store that is not an export makes changes fail and is never rewritten.
TEST(Registry, NeverOverwritesAFileThatIsNoExport)
{
    IsolatedEnvironment env;
    WriteFile(env.registry(), "this is my own file\n");
    HKEY key = nullptr;
    EXPECT_NE(
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\X", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(env.registry()), "this is my own file\n");
}

// Comments and lines that are not read survive a rewrite.
TEST(Registry, RewriteKeepsCommentsAndLinesItDoesNotUnderstand)
{
    IsolatedEnvironment env;
    WriteFile(env.registry(), "Windows Registry Editor Version 5.00\r\n"
                              "; exported by hand\r\n"
                              "\r\n"
                              "[HKEY_CURRENT_USER\\Software\\Kept]\r\n"
                              "\"Odd\"=qword:0102\r\n"
                              "\"Plain\"=\"p\"\r\n");
    SetText(HKEY_CURRENT_USER, "Software\\Kept", "New", "n");
    // A blank line now follows the header. The qword line, which is not read, comes after the
    // values that are, including the new one.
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

// Each line is read on its own: a line that cannot be read exactly (not UTF-8 in a version 5
// file, a number or type that is no hexadecimal number, hex bytes or UTF-16 text that are
// not) is kept byte for byte through a rewrite, takes nothing else with it, and is reported
// once, naming the file and the line.
TEST(Registry, ALineThatCannotBeReadIsKeptAsWrittenAndReportedOnce)
{
    // One malformed or well-formed line, what the report must give as its cause, and the value
    // that line names.
    struct Case {
        const char* name;
        std::string line;   // the fifth line of the file, under [HKEY_CURRENT_USER\Software\T]
        std::string cause;  // "" when the line is read
        const char* value;  // the value the line sets, and what a query then answers
        std::string answer;
    };
    const Case cases[] = {
        {"a stray byte", "\"Odd\"=\"x\xFFy\"", "it is not UTF-8 text", "Odd", "<no value>"},
        {"an overlong form", "\"Odd\"=\"\xC0\xAF\"", "it is not UTF-8 text", "Odd", "<no value>"},
        {"a dword of no digits", "\"N\"=dword:zzzz", "its dword is not one to eight hexadecimal digits", "N",
         "<no value>"},
        {"a dword of nine digits", "\"N\"=dword:123456789",
         "its dword is not one to eight hexadecimal digits", "N", "<no value>"},
        {"a type of no digits", "\"B\"=hex(zz):01,02", "its type is not one to eight hexadecimal digits", "B",
         "<no value>"},
        {"bytes that are not hex", "\"B\"=hex:01,0g",
         "its bytes are not hexadecimal pairs separated by commas", "B", "<no value>"},
        {"UTF-16 text of odd length", "\"S\"=hex(2):41,00,42", "its text is not UTF-16", "S", "<no value>"},
        {"a lone surrogate", "\"S\"=hex(2):00,d8,41,00,00,00", "its text is not UTF-16", "S", "<no value>"},
        {"a continued value", "\"B\"=hex:01,\\\r\n  zz",
         "its bytes are not hexadecimal pairs separated by commas", "B", "<no value>"},
        {"text with more after it", "\"S\"=\"a\"b", "more follows its text", "S", "<no value>"},
        {"a value read", "\"S\"=hex(2):41,00,00,00", "", "S", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IsolatedEnvironment env;
        WriteFile(env.registry(), "Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\T]\r\n"
                                  "\"Home\"=\"/home/j\xC3\xBCrgen\"\r\n"
                                      + c.line + "\r\n\"Last\"=dword:0000000a\r\n");
        ::testing::internal::CaptureStderr();
        // Standard error is captured from here on. It covers two loads and a save, so the exact
        // match below also proves the report comes only once.
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\T", c.value), c.answer);
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\T", "Home"), "/home/j\xC3\xBCrgen");
        // Forces a rewrite, so the kept line and its neighbours can be checked in the saved file.
        SetText(HKEY_CURRENT_USER, "Software\\T", "Added", "1");
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\T", "Home"), "/home/j\xC3\xBCrgen");
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string file = ReadFile(env.registry());
        // The neighbours of the bad line are still read and rewritten with LF endings.
        EXPECT_NE(file.find("\"Home\"=\"/home/j\xC3\xBCrgen\"\n"), std::string::npos) << file;
        EXPECT_NE(file.find("\"Last\"=dword:0000000a\n"), std::string::npos) << file;
        // Only the last case reads its line, and it must report nothing.
        if (c.cause.empty()) {
            EXPECT_EQ(err, "");
            continue;
        }
        // The bad line comes back byte for byte, with only its ending changed to LF.
        EXPECT_NE(file.find(c.line + "\n"), std::string::npos) << file;
        EXPECT_EQ(err, "Registry store " + env.registry().string() + ", line 5: the line cannot be read ("
                           + c.cause + "); it is kept as it was written.\n");
    }
}

// A key whose name is not UTF-8 keeps its bytes; an 8-bit REGEDIT4 export is Windows-1252 text,
// read line by line.
TEST(Registry, KeyNamesKeepTheirBytesAndEightBitExportsAreReadLineByLine)
{
    {
        // In a version 5 file, a key name that is not UTF-8 is reported against its line. The key
        // still works by its raw bytes.
        IsolatedEnvironment env;
        WriteFile(env.registry(), "Windows Registry Editor Version 5.00\n\n"
                                  "[HKEY_CURRENT_USER\\Software\\K\xFF]\n\"V\"=\"1\"\n\n"
                                  "[HKEY_CURRENT_USER\\Software\\Plain]\n\"V\"=\"\xC3\xA9\"\n");
        ::testing::internal::CaptureStderr();
        // The name is matched byte for byte, and the key's value is read despite the report.
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\K\xFF", "V"), "1");
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Plain", "V"), "\xC3\xA9");
        SetText(HKEY_CURRENT_USER, "Software\\Plain", "W", "2");
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The key and its value are written back with their bytes unchanged.
        EXPECT_NE(ReadFile(env.registry()).find("[HKEY_CURRENT_USER\\Software\\K\xFF]\n\"V\"=\"1\"\n"),
                  std::string::npos);
        EXPECT_NE(err.find(", line 3: the line cannot be read (it is not UTF-8 text)"), std::string::npos)
            << err;
    }
    {
        // In a REGEDIT4 file, each line is taken as UTF-8 when it is valid UTF-8 and as
        // Windows-1252 otherwise, and neither case is reported.
        IsolatedEnvironment env;
        WriteFile(env.registry(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Old]\n"
                                  "\"Ansi\"=\"Caf\xE9\"\n\"Utf8\"=\"j\xC3\xBCrgen\"\n");
        ::testing::internal::CaptureStderr();
        // The single Windows-1252 byte comes back as its two-byte UTF-8 form.
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Old", "Ansi"), "Caf\xC3\xA9");
        // A line that is valid UTF-8 stays as it is and is not decoded a second time.
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Old", "Utf8"), "j\xC3\xBCrgen");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

TEST(Registry, SavesKeepTheFilesPermissions)
{
    // Two modes are tried: 0600, and 0664 with group write and others read.
    for (const auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                | fs::perms::group_write | fs::perms::others_read}) {
        IsolatedEnvironment env;
        // A file holding only the REGEDIT4 header counts as a valid, empty export.
        WriteFile(env.registry(), "REGEDIT4\n");
        fs::permissions(env.registry(), mode);
        SetText(HKEY_CURRENT_USER, "Software\\Kept", "Mode", "m");
        // The replacing file ends up with the old file's mode, not a default one.
        EXPECT_EQ(fs::status(env.registry()).permissions(), mode);
        EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Kept", "Mode"), "m");
    }
}

// A store reached through a symbolic link is written to the link's target; the link stays.
TEST(Registry, SavesGoThroughASymbolicLinkToItsTarget)
{
    // Runs with a link that points at an existing file and with one that points at nothing yet.
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists);
        IsolatedEnvironment env;
        fs::create_directory(env.folder() / "real");
        if (targetExists)
            WriteFile(env.folder() / "real" / "store.reg",
                      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Old]\n");
        // The relative target is resolved against the link's own folder.
        fs::create_symlink("real/store.reg", env.registry());
        SetText(HKEY_CURRENT_USER, "Software\\New", "Value", "v");
        EXPECT_TRUE(fs::is_symlink(env.registry()));
        const std::string stored = ReadFile(env.folder() / "real" / "store.reg");
        EXPECT_NE(stored.find("[HKEY_CURRENT_USER\\Software\\New]"), std::string::npos) << stored;
        // The Old section survives only when the target held it before the save.
        EXPECT_EQ(stored.find("[HKEY_CURRENT_USER\\Software\\Old]") != std::string::npos, targetExists)
            << stored;
    }
}

// Processes that change the store at the same moment keep every change.
TEST(Registry, ChangesOfProcessesSideBySideAreAllKept)
{
    // Thirty processes are started together, each adding its own key, to check that no change is
    // lost under contention.
    IsolatedEnvironment env;
    constexpr int kProcesses = 30;
    int start[2];
    // The pipe is a start gate. Each child's read returns, with end of file, only once every write
    // end is closed.
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go;
            (void)::read(start[0], &go, 1);  // all start when the parent closes the pipe
            const std::string value = std::to_string(i);
            // Each child writes TypeLib\RunN with the value N, so any lost update shows as a
            // missing key.
            const LSTATUS status =
                RegSetKeyValueA(HKEY_CLASSES_ROOT, ("TypeLib\\Run" + value).c_str(), nullptr, REG_SZ,
                                value.c_str(), static_cast<DWORD>(value.size() + 1));
            ::_exit(status == ERROR_SUCCESS ? 0 : 1);
        }
        // Only the parent reaches this point, because each child ends in _exit.
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    // Every child must exit with 0, meaning its own set call succeeded.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All thirty keys must be present, so each save kept the others' changes.
    for (int i = 0; i < kProcesses; ++i)
        EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, ("TypeLib\\Run" + std::to_string(i)).c_str(), ""),
                  std::to_string(i));
}

// A batch keeps its changes in memory, where reads see them, and saves them once at its end;
// another process's change waits for the batch and keeps the batch's changes.
TEST(Registry, ABatchSavesItsChangesOnceWhenItEnds)
{
    // Starts from a store holding Software\Before, which both the batch and the child's later save
    // must keep.
    IsolatedEnvironment env;
    WriteFile(
        env.registry(),
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Before]\n\"v\"=\"kept\"\n");
    const std::string before = ReadFile(env.registry());
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    // The child blocks on the pipe until the batch has begun, then makes one change.
    const pid_t child = ::fork();  // a process beside this one, which changes the store once told
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go;
        (void)::read(start[0], &go, 1);
        ::_exit(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\After", "v", REG_SZ, "1", 2) == ERROR_SUCCESS
                    ? 0
                    : 1);
    }
    {
        // The batch holds the store's lock from here until the end of its scope, and the save
        // happens then.
        RegistryChangeBatch batch;
        // Lets the child go only after the batch exists, so the child's change has to wait for it.
        ASSERT_EQ(::write(start[1], "g", 1), 1);
        for (const char* lib : {"{A}", "{B}", "{C}"})
            ASSERT_EQ(
                RegSetKeyTextValues(HKEY_CLASSES_ROOT, {{std::string("TypeLib\\") + lib + "\\1.0", "", lib}}),
                ERROR_SUCCESS);
        // Reads see the batch's unsaved changes in memory.
        EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, "TypeLib\\{B}\\1.0", ""), "{B}");
        char name[64];
        // Enumerating the root also sees the in-memory TypeLib key.
        EXPECT_EQ(RegEnumKeyA(HKEY_CLASSES_ROOT, 0, name, sizeof name), ERROR_SUCCESS);
        EXPECT_STREQ(name, "TypeLib");
        ::usleep(200 * 1000);  // the child waits for the batch's lock meanwhile
        // After the sleep, neither the batch nor the waiting child has touched the file.
        EXPECT_EQ(ReadFile(env.registry()), before);
    }
    ::close(start[0]);
    ::close(start[1]);
    // The child's exit status shows whether its delayed change succeeded.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The batch's keys, the original value and the child's value must all be in the final store.
    for (const char* lib : {"{A}", "{B}", "{C}"})
        EXPECT_EQ(QueryText(HKEY_CLASSES_ROOT, (std::string("TypeLib\\") + lib + "\\1.0").c_str(), ""), lib);
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\Before", "v"), "kept");
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\After", "v"), "1");
}

// A store that cannot be read or written is reported once on standard error, naming the file
// and the cause; reads find nothing and changes fail, and the caller goes on.
TEST(Registry, AStoreThatCannotBeUsedIsReportedOnce)
{
    // Each case builds an unusable store location and expects a given report text.
    struct Case {
        const char* name;
        // Builds the bad location under the test's folder and returns the store path to use.
        std::function<std::string(const fs::path& folder)> place;  // makes the store's path
        std::string cause;
    };
    const Case cases[] = {
        {"a folder",
         [](const fs::path& folder) {
             fs::create_directory(folder / "registry.reg");
             return (folder / "registry.reg").string();
         },
         "cannot be read (Is a directory)"},
        {"no export",
         [](const fs::path& folder) {
             WriteFile(folder / "registry.reg", "my notes\n");
             return (folder / "registry.reg").string();
         },
         "is no registry export"},
        {"below a file",
         [](const fs::path& folder) {
             WriteFile(folder / "file", "");
             return (folder / "file" / "registry.reg").string();
         },
         "cannot be read (Not a directory)"},
        {"a FIFO",
         [](const fs::path& folder) {
             // A FIFO exists at the path but is not a regular file.
             mkfifo((folder / "registry.reg").c_str(), 0600);
             return (folder / "registry.reg").string();
         },
         "cannot be read (Not a regular file)"},
        {"in a folder that takes no files", [](const fs::path&) { return std::string("/proc/registry.reg"); },
         "cannot be written ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IsolatedEnvironment env;
        // The returned path is put into WEMBREL_REGISTRY, which selects the store.
        const std::string path = c.place(env.folder());
        drevik::test::ScopedEnv store("WEMBREL_REGISTRY", path);
        ::testing::internal::CaptureStderr();
        // Two rounds of a read and a failed write, four calls in all, must still give only one
        // report.
        for (int round = 0; round < 2; ++round) {
            // A store that cannot be used reads as empty.
            EXPECT_EQ(QueryText(HKEY_CURRENT_USER, "Software\\X", "v"), "<no key>");
            EXPECT_NE(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\X", "v", REG_SZ, "1", 2), ERROR_SUCCESS);
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Only the start of the message is compared, because the written case ends with a cause
        // that is not fixed here.
        EXPECT_EQ(err.rfind("Registry store " + path + " " + c.cause, 0), 0u) << err;
        // A single newline means a single reported line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(Registry, LocationFollowsTheEnvironment)
{
    // With WEMBREL_REGISTRY unset, the path is XDG_CONFIG_HOME/wembrel/registry.reg. Without
    // XDG_CONFIG_HOME, it is HOME/.config/wembrel/registry.reg.
    drevik::test::ScopedEnv registry("WEMBREL_REGISTRY", std::nullopt);
    drevik::test::ScopedEnv config("XDG_CONFIG_HOME", std::string("/cfg"));
    EXPECT_EQ(GetRegistryFilePath(), "/cfg/wembrel/registry.reg");
    // This is declared after config, so for the rest of the test it overrides config's setting.
    drevik::test::ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    drevik::test::ScopedEnv home("HOME", std::string("/home/u"));
    EXPECT_EQ(GetRegistryFilePath(), "/home/u/.config/wembrel/registry.reg");
}

}  // namespace
