// The tokenizer and the text helpers of the documentation layer.
#include "CStringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects tokens by calling NextToken while HasMoreTokens holds, converting each to std::string
// so whole vectors compare with EXPECT_EQ.
std::vector<std::string> Tokens(const char* text, const char* delimiter)
{
    std::vector<std::string> tokens;
    CStringUtil tokenizer(text, delimiter);
    while (tokenizer.HasMoreTokens())
        tokens.emplace_back(tokenizer.NextToken().GetString());
    return tokens;
}

TEST(StringUtilTest, SplitsEveryPieceBetweenDelimiters)
{
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> tokens;
    };
    // Every delimiter splits, so a leading, trailing or doubled delimiter yields an empty token
    // and empty text yields one empty token; "a:b::c" shows a multi-character delimiter matches
    // only whole.
    const Case cases[] = {
        {"A;B", ";", {"A", "B"}},
        {"A;B;", ";", {"A", "B", ""}},
        {";A", ";", {"", "A"}},
        {"A;;B", ";", {"A", "", "B"}},
        {"", ";", {""}},
        {"A", ";", {"A"}},
        {"a.b.c", ".", {"a", "b", "c"}},
        {"a::b", "::", {"a", "b"}},
        {"a:b::c", "::", {"a:b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tokens, Tokens(c.text, c.delimiter)) << c.text;
}

TEST(StringUtilTest, AfterTheLastTokenTheLastTokenComesAgain)
{
    CStringUtil tokenizer("x;y", ";");
    EXPECT_EQ(CString("x"), tokenizer.NextToken());
    EXPECT_EQ(CString("y"), tokenizer.NextToken());
    EXPECT_FALSE(tokenizer.HasMoreTokens());
    // Past the end, NextToken is expected to repeat the last token rather than return empty.
    EXPECT_EQ(CString("y"), tokenizer.NextToken());
}

TEST(StringUtilTest, TextHelpers)
{
    EXPECT_EQ(CString("getName"), CStringUtil::LowerFirst("GetName"));
    EXPECT_EQ(CString("Name"), CStringUtil::UpperFirst("name"));
    EXPECT_EQ(CString("x"), CStringUtil::LowerFirst("X"));
    EXPECT_EQ(CString(""), CStringUtil::LowerFirst(""));
    EXPECT_EQ(CString(""), CStringUtil::UpperFirst(""));
    // Trim is expected to strip space, tab, CR, LF, vertical tab and form feed from both ends
    // while keeping the inner space.
    EXPECT_EQ(CString("a b"), CStringUtil::Trim(" \t\r\n\v\fa b \t\r\n"));
}

}  // namespace
