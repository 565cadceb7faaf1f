// The store of texts by key that a run keeps its composed comments in.
#include "KeptTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Many keys (the table grows many times), keys that differ in one byte or only in length, an
// empty key and text, and a text larger than a block of the store: each is found as it was
// kept, until the store is cleared.
TEST(KeptTextsTest, FindsEveryTextUnderItsKeyUntilCleared)
{
    KeptTexts kept;
    const auto key = [](int i) {
        return "Library::Type" + std::to_string(i % 97) + "::member" + std::to_string(i);
    };
    const auto text = [](int i) { return std::string(i % 300, char('a' + i % 26)) + std::to_string(i); };
    const std::string big(3 << 20, 'x');
    kept.Add("", "");
    kept.Add("big", big);
    kept.Add("bi", "short");
    for (int i = 0; i < 50000; ++i)
        kept.Add(key(i), text(i));

    std::string_view found;
    ASSERT_TRUE(kept.Find("", found));
    EXPECT_EQ("", found);
    ASSERT_TRUE(kept.Find("big", found));
    EXPECT_EQ(big, found);
    ASSERT_TRUE(kept.Find("bi", found));
    EXPECT_EQ("short", found);
    for (int i = 0; i < 50000; ++i) {
        ASSERT_TRUE(kept.Find(key(i), found)) << key(i);
        ASSERT_EQ(text(i), found) << key(i);
    }
    EXPECT_FALSE(kept.Find("b", found));
    EXPECT_FALSE(kept.Find(key(50000), found));

    kept.Clear();
    EXPECT_FALSE(kept.Find("big", found));
    EXPECT_FALSE(kept.Find(key(7), found));
    kept.Add(key(7), "again");
    ASSERT_TRUE(kept.Find(key(7), found));
    EXPECT_EQ("again", found);
}

}  // namespace
