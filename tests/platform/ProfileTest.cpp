/*
 * Checks the profile calls that keep each section as a registry key below one application key:
 * WriteProfileString and WriteProfileInt store entries, GetProfileString and GetProfileInt read
 * them back with defaults, and drevik::ReadRegistryText reads the same key directly. Each test
 * runs in an IsolatedEnvironment, whose registry file is compared as exported text to show how
 * sections, strings and integers are stored.
 */
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using drevik::test::IsolatedEnvironment;
using drevik::test::ReadFile;
using drevik::test::TextEquals;

// Full key of the "init" section, so ReadRegistryText reads what the profile calls wrote.
const char kInitKey[] = "Software\\Calleth\\Pondrel\\1.1\\wembrel\\init";

TEST(Profile, SectionsAreKeysBelowTheApplicationKey)
{
    IsolatedEnvironment env;
    EXPECT_TRUE(WriteProfileString("init", "clashPrefix", "tovu_\xC3\xA9"));
    EXPECT_TRUE(WriteProfileInt("init", "autoSaveOnExit", 1));
    EXPECT_TRUE(WriteProfileInt("MRU", "width", -2));
    // -2 is stored as its 32-bit two's complement, fffffffe, and entries keep the order they were
    // written in.
    EXPECT_TRUE(TextEquals("Windows Registry Editor Version 5.00\n"
                           "\n"
                           "[HKEY_CURRENT_USER\\Software\\Calleth\\Pondrel\\1.1\\wembrel\\init]\n"
                           "\"clashPrefix\"=\"tovu_\xC3\xA9\"\n"
                           "\"autoSaveOnExit\"=dword:00000001\n"
                           "\n"
                           "[HKEY_CURRENT_USER\\Software\\Calleth\\Pondrel\\1.1\\wembrel\\MRU]\n"
                           "\"width\"=dword:fffffffe\n"
                           "\n",
                           ReadFile(env.registry())));

    // What the profile writes, a registry read of the same key finds.
    CString text;
    EXPECT_TRUE(drevik::ReadRegistryText(HKEY_CURRENT_USER, kInitKey, "clashPrefix", text));
    EXPECT_EQ(text, "tovu_\xC3\xA9");
    EXPECT_EQ(GetProfileString("init", "clashPrefix"), "tovu_\xC3\xA9");
    // Cast to int so that the stored dword reads back as -2.
    EXPECT_EQ(static_cast<int>(GetProfileInt("MRU", "width", 7)), -2);
}

TEST(Profile, MissingOrMismatchedEntriesGiveTheDefault)
{
    IsolatedEnvironment env;
    WriteProfileString("init", "text", "12");
    WriteProfileInt("init", "number", 12);
    struct Case {
        const char* section;
        const char* entry;
    };
    // An absent entry, an absent section, and an entry stored as a dword rather than text.
    const Case cases[] = {{"init", "absent"}, {"nosection", "text"}, {"init", "number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.entry);
        EXPECT_EQ(GetProfileString(c.section, c.entry, "fallback"), "fallback");
        EXPECT_EQ(GetProfileString(c.section, c.entry), "");
    }
    EXPECT_EQ(static_cast<int>(GetProfileInt("init", "text", -1)), -1);  // text is no integer
    EXPECT_EQ(static_cast<int>(GetProfileInt("init", "absent", 5)), 5);
    CString text = "left over";
    // A dword value is not text: the read fails and the output is cleared.
    EXPECT_FALSE(drevik::ReadRegistryText(HKEY_CURRENT_USER, kInitKey, "number", text));
    EXPECT_EQ(text, "");
}

TEST(Profile, LongValuesReadWhole)
{
    IsolatedEnvironment env;
    // Over 3000 bytes, to show the read returns the value whole rather than cut to some shorter
    // size.
    const std::string path = "/opt/" + std::string(3000, 'x') + "/lib.tlb";
    ASSERT_TRUE(WriteProfileString("init", "typelib0", path.c_str()));
    EXPECT_EQ(GetProfileString("init", "typelib0"), path.c_str());
}

TEST(Profile, NullValueDeletesTheEntry)
{
    IsolatedEnvironment env;
    WriteProfileString("MRU", "MRU0", "a.tlb");
    WriteProfileString("MRU", "MRU1", "b.tlb");
    // A null value deletes the entry, and deleting an absent entry or section still reports
    // success.
    EXPECT_TRUE(WriteProfileString("MRU", "MRU1", nullptr));
    EXPECT_TRUE(WriteProfileString("MRU", "MRU7", nullptr));    // nothing to delete
    EXPECT_TRUE(WriteProfileString("other", "MRU0", nullptr));  // no such section
    EXPECT_EQ(GetProfileString("MRU", "MRU0"), "a.tlb");
    EXPECT_EQ(GetProfileString("MRU", "MRU1", "gone"), "gone");
}

}  // namespace
