// Texts the type information hands over as UTF-8 read as they read through a BSTR: whole, as
// names are (BstrText), or up to the first NUL, as documentation strings are (CString).
#include "ModelText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The `what` text becomes the generated test name. `utf8` is a string_view, so an embedded NUL
// counts toward its length instead of ending the text.
struct ComTextCase {
    const char* what;
    std::string_view utf8;
};

class ComTextTest : public ::testing::TestWithParam<ComTextCase>
{
};

// Each case is checked against a real BSTR made from the same bytes. ComText must match BstrText,
// and ComTextToNul must match the CString conversion. This includes the cut and stray-byte cases.
TEST_P(ComTextTest, ReadsAsThroughABstr)
{
    const std::string_view utf8 = GetParam().utf8;
    BSTR bstr = SysAllocStringFromUtf8(utf8);
    std::string scratch;
    EXPECT_EQ(std::string(ComText(utf8, scratch)), BstrText(bstr).str());
    // Each call gets its own fresh scratch string, so the two results never share storage.
    std::string otherRoom;
    EXPECT_EQ(std::string(ComTextToNul(utf8, otherRoom)), CString(bstr).str());
    // EXPECT_EQ does not return early on failure, so the BSTR is freed after every case.
    SysFreeString(bstr);
}

using namespace std::string_view_literals;

// The sv literals keep embedded NUL bytes in the length. Splitting into adjacent literals stops a
// hex escape from taking the next letter: "\x9F" "e" stays two characters, whereas "\x9Fe" would
// be read as one escape.
INSTANTIATE_TEST_SUITE_P(Texts, ComTextTest,
                         ::testing::Values(ComTextCase{"empty", ""sv}, ComTextCase{"ascii", "get_Item"sv},
                                           ComTextCase{"two-byte", "Gr\xC3\xB6\xC3\x9F"
                                                                   "e"sv},
                                           ComTextCase{"four-byte", "x\xF0\x9F\x98\x80y"sv},
                                           ComTextCase{"stray byte", "a\xFF"
                                                                     "b"sv},
                                           ComTextCase{"cut sequence", "a\xE2\x82"sv},
                                           ComTextCase{"encoded surrogate", "\xED\xA0\x80z"sv},
                                           ComTextCase{"ascii with nul", "ab\0cd"sv},
                                           ComTextCase{"non-ascii with nul", "\xC3\xA4\0\xC3\xB6"sv},
                                           ComTextCase{"nul inside a sequence", "\xC3\0x"sv}),
                         [](const ::testing::TestParamInfo<ComTextCase>& info) {
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and hyphens become underscores, e.g. "non-ascii with nul" gives
                             // non_ascii_with_nul.
                             std::string name;
                             for (const char c : std::string_view(info.param.what))
                                 name += c == ' ' || c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
