// Texts joined from three pieces in place: the pieces end to end, the middle one's first letter
// written as asked, and texts longer than the inline buffer joined as well.
#include "JoinedText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using drevik::JoinedText;

namespace {

using FirstLetter = JoinedText::FirstLetter;

struct JoinCase {
    std::string first;
    std::string middle;
    std::string last;
    FirstLetter letter;
    std::string expected;
};

TEST(JoinedTextTest, JoinsThePiecesAndWritesTheMiddleOnesFirstLetter)
{
    const std::string longName(300, 'x');
    const JoinCase cases[] = {
        {"get", "onclick", "", FirstLetter::Upper, "getOnclick"},
        {"set", "Value", "ByRef", FirstLetter::Upper, "setValueByRef"},
        {"", "IsVisible", "", FirstLetter::Lower, "isVisible"},
        {"", "Item", "", FirstLetter::AsItIs, "Item"},
        {"is", "", "", FirstLetter::Upper, "is"},                    // no middle letter to change
        {"get", "_NewEnum", "", FirstLetter::Upper, "get_NewEnum"},  // no letter: as it is
        {"The ", "\xC3\xA9t\xC3\xA9", "", FirstLetter::Upper, "The \xC3\xA9t\xC3\xA9"},
        {"", std::string("a\0b", 3), "[]", FirstLetter::Upper, std::string("A\0b[]", 5)},
        {"get", longName, "[]", FirstLetter::Upper, "getX" + longName.substr(1) + "[]"},
        {longName, "", "", FirstLetter::AsItIs, longName},
    };
    for (const JoinCase& c : cases) {
        const JoinedText joined(c.first, c.middle, c.last, c.letter);
        EXPECT_EQ(joined.Text(), c.expected) << c.first << "|" << c.middle << "|" << c.last;
    }
}

// A client's single-byte locale would give the lead bytes of UTF-8 characters another case
// ("É" and "€" would lose their first byte): only ASCII letters change.
TEST(JoinedTextTest, OnlyAsciiLettersChangeInASingleByteLocale)
{
    const JoinCase cases[] = {
        {"", "\xC3\x89t\xC3\xA9", "", FirstLetter::Lower, "\xC3\x89t\xC3\xA9"},
        {"get", "\xE2\x82\xAC", "", FirstLetter::Upper, "get\xE2\x82\xAC"},
        {"get", "onclick", "", FirstLetter::Upper, "getOnclick"},
    };
    drevik::test::ScopedGermanLocale latin1("ISO-8859-1");
    for (const JoinCase& c : cases) {
        const JoinedText joined(c.first, c.middle, c.last, c.letter);
        EXPECT_EQ(joined.Text(), c.expected) << c.first << "|" << c.middle << "|" << c.last;
    }
}

}  // namespace
