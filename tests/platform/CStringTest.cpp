/*
 * Checks CString against fixed expected results: slicing with out-of-range arguments, searching,
 * trimming, case change, replacement, the two formatting styles, the single-conversion format
 * checks, direct buffer writes and conversion to and from a BSTR. Slice cases run through one
 * parameterized test, with Slice turning each case into a member call. The other groups are plain
 * tests that build their own strings. Strings with bytes above 0x7F appear throughout to show that
 * positions, lengths and comparisons count bytes, not characters.
 */
#include "CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One slice call and its expected text; b is passed only for "Mid", so the one-argument cases
// leave it at 0.
struct SliceCase {
    const char* text;
    const char* op;
    int a;
    int b;
    const char* expected;
};

// Picks the member call by comparing op as text; any op not matched earlier, "Right" included,
// ends at Right.
CString Slice(const SliceCase& c)
{
    CString s(c.text);
    // Copied into std::string so that == compares the text rather than the pointers.
    std::string op = c.op;
    if (op == "Mid")
        return s.Mid(c.a, c.b);
    if (op == "Mid1")
        return s.Mid(c.a);
    if (op == "Left")
        return s.Left(c.a);
    return s.Right(c.a);
}

class CStringSlices : public ::testing::TestWithParam<SliceCase>
{
};

TEST_P(CStringSlices, ClampOutOfRangeArguments)
{
    // Converting the result to std::string makes EXPECT_EQ compare contents and print both texts
    // on failure.
    EXPECT_EQ(std::string(Slice(GetParam())), GetParam().expected);
}

// Two cases traced: Mid(-2, 3) clamps the start to 0 and keeps the count 3, giving "abc"; Mid(4,
// 10) cuts the count to the 2 bytes left, giving "ef".
INSTANTIATE_TEST_SUITE_P(
    Cases, CStringSlices,
    ::testing::Values(SliceCase{"abcdef", "Mid", 2, 3, "cde"}, SliceCase{"abcdef", "Mid", 4, 10, "ef"},
                      SliceCase{"abcdef", "Mid", -2, 3, "abc"}, SliceCase{"abcdef", "Mid", 0, 1, "a"},
                      SliceCase{"abcdef", "Mid", 5, 1, "f"}, SliceCase{"abcdef", "Mid", 5, 10, "f"},
                      SliceCase{"abcdef", "Mid", 6, 1, ""}, SliceCase{"abcdef", "Mid", 9, 1, ""},
                      SliceCase{"abcdef", "Mid", 1, -1, ""}, SliceCase{"abcdef", "Mid1", 3, 0, "def"},
                      SliceCase{"abcdef", "Mid1", 5, 0, "f"}, SliceCase{"abcdef", "Left", 10, 0, "abcdef"},
                      SliceCase{"abcdef", "Left", -1, 0, ""}, SliceCase{"abcdef", "Right", 2, 0, "ef"},
                      SliceCase{"abcdef", "Right", 10, 0, "abcdef"},
                      SliceCase{"abcdef", "Right", -3, 0, ""}));

TEST(CStringFind, PositionsAreByteOffsets)
{
    // Each of the two bytes above 0x7F takes its own position: a=0, .=1, b=2, .=3, c=4, then 5 and
    // 6, .=7, d=8, so the length is 9.
    CString s("a.b.c\xC3\xA9.d");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 3), 3);  // found at the start position
    EXPECT_EQ(s.Find('d', 8), 8);  // and at the last index
    EXPECT_EQ(s.Find('a', 0), 0);
    EXPECT_EQ(s.Find(".d", 7), 7);
    EXPECT_EQ(s.Find("d", 8), 8);
    // A negative start counts as 0, so the first '.' at 1 is found.
    EXPECT_EQ(s.Find('.', -5), 1);
    EXPECT_EQ(s.Find('.', 100), -1);
    EXPECT_EQ(s.Find(".d"), 7);
    EXPECT_EQ(s.Find("", 9), 9);  // the empty text is found at a start equal to the length
    EXPECT_EQ(s.Find("", 10), -1);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind('.'), 7);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(s.GetLength(), 9);
}

TEST(CStringEdit, CaseTrimReplaceTouchOnlyWhatTheyShould)
{
    // Trim with no argument strips the spaces, tab and CR LF at both ends.
    CString s("  \tMixed \xC3\x89t\xC3\xA9 Case\r\n");
    s.Trim();
    EXPECT_EQ(s, "Mixed \xC3\x89t\xC3\xA9 Case");
    CString lower(s);
    lower.MakeLower();
    EXPECT_EQ(lower, "mixed \xC3\x89t\xC3\xA9 case");  // bytes above 0x7F are left alone
    CString upper(s);
    upper.MakeUpper();
    EXPECT_EQ(upper, "MIXED \xC3\x89T\xC3\xA9 CASE");

    CString r("aaa");
    // After the match at 0 the search goes on past it, so the overlapping match at 1 is not
    // counted: one replacement, "aaa" becomes "ba".
    EXPECT_EQ(r.Replace("aa", "b"), 1);
    EXPECT_EQ(r, "ba");
    // An empty search text replaces nothing and reports 0.
    EXPECT_EQ(r.Replace("", "x"), 0);
    CString path("a\\b\\c");
    EXPECT_EQ(path.Replace('\\', '/'), 2);
    EXPECT_EQ(path, "a/b/c");
    // Remove returns how many bytes went ("a/b/c" becomes "abc"), and Insert returns the new
    // length, 5 for "a--bc".
    EXPECT_EQ(path.Remove('/'), 2);
    EXPECT_EQ(path.Insert(1, "--"), 5);
    EXPECT_EQ(path, "a--bc");
    CString quoted("\"x\"");
    quoted.Trim('"');
    EXPECT_EQ(quoted, "x");
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_GT(CString("\xC3\xA9").Compare("z"), 0);  // bytes compare as unsigned
}

TEST(CStringFormat, PrintfAndMessageInserts)
{
    CString s;
    s.Format("%s=%d", "n", 42);
    EXPECT_EQ(s, "n=42");
    // "%05.1f" pads 2.5 with zeros to width 5, giving "002.5", appended after the existing text.
    s.AppendFormat(" %05.1f", 2.5);
    EXPECT_EQ(s, "n=42 002.5");
    CString m;
    // Traced: %2 is the second argument "param", %1 the first "member", %% one percent sign, %n a
    // CR LF, %1!s! the first argument with an explicit s, and %3 has no argument.
    m.FormatMessage("%2 of %1, 100%% %n%1!s!.%3", "member", CString("param"));
    EXPECT_EQ(m, "param of member, 100% \r\nmember.");  // a missing insert gives nothing
    CString literal;
    // With no inserts the text, including its plain "\n", comes out unchanged.
    literal.FormatMessage("no inserts here \n");
    EXPECT_EQ(literal, "no inserts here \n");
}

TEST(CStringFormat, SingleTextFormatCheck)
{
    struct Case {
        const char* format;
        bool ok;
    } cases[] = {{"Loading %s", true},    {"100%% of %s", true}, {"%s and %s", false}, {"no argument", false},
                 {"%d libraries", false}, {"%s%", false},        {"%S", false},        {"%%s", false}};
    // One %s with any number of %% passes; a trailing lone '%', a capital 'S' or "%%s" (an escaped
    // percent then a literal s, so no conversion) all fail.
    for (const Case& c : cases)
        EXPECT_EQ(IsSingleTextFormat(c.format), c.ok) << c.format;
    // One int: the same rule with the conversion "%d".
    EXPECT_TRUE(IsSingleConversionFormat("Row %d of 100%%", 'd'));
    EXPECT_FALSE(IsSingleConversionFormat("Row %s", 'd'));
    EXPECT_FALSE(IsSingleConversionFormat("Row %d, %d", 'd'));
}

TEST(CStringBuffer, ReleaseBufferTakesTheLengthUpToTheTerminator)
{
    CString s("abc");
    // GetBuffer(10) leaves room for 10 characters plus the terminator, hence the snprintf size of
    // 11.
    char* buffer = s.GetBuffer(10);
    std::snprintf(buffer, 11, "%s", "xy");
    // With no argument ReleaseBuffer measures up to the first terminator, so the length becomes 2,
    // not 10 or the old 3.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "xy");
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(CStringWide, RoundTripsThroughBstr)
{
    // Three ASCII characters, two two-byte sequences and one four-byte sequence: 3 + 2 + 2 = 7
    // UTF-16 units.
    CString s("Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80");
    BSTR b = s.AllocSysString();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 7u);  // the emoji takes two UTF-16 units
    // The cast selects the wide-string constructor, so the comparison checks the conversion back
    // from UTF-16.
    EXPECT_EQ(CString(static_cast<const OLECHAR*>(b)), s);
    SysFreeString(b);
}

}  // namespace
