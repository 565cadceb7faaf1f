/*
 * Tests GUID text conversion. UuidToStringA and UuidFromStringA round-trip the lower-case form
 * without braces, and StringFromGUID2 writes the braced upper-case form. The drevik helpers
 * UuidText and ParseGuidText produce and read those same forms.
 */
#include "Uuid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const GUID kStdole = {0x00020430, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

TEST(UuidText, RoundTripsInLowerCaseWithoutBraces)
{
    const GUID guid = {0xF5078F18, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
    RPC_CSTR text = nullptr;
    ASSERT_EQ(UuidToStringA(&guid, &text), RPC_S_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "f5078f18-c551-11d3-89b9-0000f81fe221");
    GUID back{};
    ASSERT_EQ(UuidFromStringA(text, &back), RPC_S_OK);
    EXPECT_EQ(back, guid);
    // RpcStringFreeA releases the text and also sets the pointer to null.
    RpcStringFreeA(&text);
    EXPECT_EQ(text, nullptr);

    GUID upper{};
    ASSERT_EQ(
        UuidFromStringA(reinterpret_cast<RPC_CSTR>(const_cast<char*>("00020430-0000-0000-C000-000000000046")),
                        &upper),
        RPC_S_OK);
    // The status starts at -1, so the check shows that UuidEqual wrote RPC_S_OK itself.
    RPC_STATUS status = -1;
    EXPECT_EQ(UuidEqual(&upper, &kStdole, &status), 1);
    EXPECT_EQ(status, RPC_S_OK);
    EXPECT_EQ(drevik::UuidText(GUID_NULL), "00000000-0000-0000-0000-000000000000");
}

TEST(UuidText, RejectsMalformedText)
{
    // Each entry breaks one rule: it is empty, has braces, has a last group one digit short or
    // long, has a non-hex digit, or has a plus in place of a hyphen.
    const char* bad[] = {"",
                         "{00020430-0000-0000-C000-000000000046}",
                         "00020430-0000-0000-C000-00000000004",
                         "00020430-0000-0000-C000-0000000000467",
                         "0002043g-0000-0000-C000-000000000046",
                         "00020430+0000-0000-C000-000000000046"};
    for (const char* text : bad) {
        GUID guid{};
        EXPECT_EQ(UuidFromStringA(reinterpret_cast<RPC_CSTR>(const_cast<char*>(text)), &guid),
                  RPC_S_INVALID_STRING_UUID)
            << text;
    }
    GUID nil = kStdole;
    // A null string is not an error: it yields GUID_NULL and overwrites the value already held.
    EXPECT_EQ(UuidFromStringA(nullptr, &nil), RPC_S_OK);
    EXPECT_EQ(nil, GUID_NULL);
}

TEST(UuidText, RegistryFormHasBracesAndUpperCase)
{
    OLECHAR text[39];
    // The 39 units are 38 characters plus the zero, so a 38-unit buffer is too small and the call
    // returns 0.
    ASSERT_EQ(StringFromGUID2(kStdole, text, 39), 39);
    EXPECT_EQ(Utf16ToUtf8(text), "{00020430-0000-0000-C000-000000000046}");
    EXPECT_EQ(StringFromGUID2(kStdole, text, 38), 0);
    GUID parsed{};
    EXPECT_TRUE(drevik::ParseGuidText("{00020430-0000-0000-C000-000000000046}", parsed));
    EXPECT_EQ(parsed, kStdole);
}

}  // namespace
