// The open-addressing set: each value is in it once, whatever the order and however far the
// array has grown, and values never added are not found.
#include "FlatSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using drevik::FlatSet;
using drevik::HashedText;

namespace {

TEST(FlatSetTest, NumbersAreAddedOnceAcrossGrowth)
{
    FlatSet<std::uint64_t> set;
    // Close numbers, numbers far apart and zero, well past the first array.
    std::vector<std::uint64_t> values;
    for (std::uint64_t i = 0; i < 300; ++i)
        values.push_back(i % 3 == 0 ? i : (i << 33) | 2);
    for (std::uint64_t value : values)
        EXPECT_TRUE(set.insert(value)) << value;
    for (std::uint64_t value : values) {
        EXPECT_TRUE(set.contains(value)) << value;
        EXPECT_FALSE(set.insert(value)) << value;
    }
    EXPECT_FALSE(set.contains(1));
    EXPECT_FALSE(set.contains(std::uint64_t{1} << 40));
}

TEST(FlatSetTest, ViewsAreComparedByText)
{
    const std::vector<std::string> texts = {"", "Item", "item", "Item2", "a;b", "Item;int"};
    FlatSet<std::string_view> set;
    EXPECT_FALSE(set.contains("Item"));  // an empty set finds nothing
    set.reserve(texts.size());
    for (const std::string& text : texts)
        EXPECT_TRUE(set.insert(text)) << text;
    for (const std::string& text : texts) {
        const std::string copy = text;  // another place in memory, the same text
        EXPECT_TRUE(set.contains(copy)) << text;
        EXPECT_FALSE(set.insert(copy)) << text;
    }
    EXPECT_FALSE(set.contains("Item3"));
    EXPECT_FALSE(set.contains("ITEM"));
}

// A value whose equality looks at a part of it: find gives the value the set holds.
TEST(FlatSetTest, FindGivesTheHeldValueThatEqualsTheKey)
{
    struct Entry {
        std::string_view text;
        int number;
        bool operator==(const Entry& other) const { return text == other.text; }
    };
    struct EntryHash {
        std::size_t operator()(const Entry& entry) const { return std::hash<std::string_view>{}(entry.text); }
    };
    FlatSet<Entry, EntryHash> set;
    EXPECT_EQ(set.find(Entry{"a", 0}), nullptr);
    const std::vector<std::string> texts = {"a", "b", "getItem;int", "setItem;int;Object"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(set.insert(Entry{texts[i], static_cast<int>(i)}));
    EXPECT_FALSE(set.insert(Entry{"b", 99}));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string copy = texts[i];
        const Entry* found = set.find(Entry{copy, -1});
        ASSERT_NE(found, nullptr) << copy;
        EXPECT_EQ(found->number, static_cast<int>(i));
        EXPECT_EQ(found->text.data(), texts[i].data());  // the held view, not the key
    }
    EXPECT_EQ(set.find(Entry{"c", 0}), nullptr);
}

// Texts that carry their hash: one hash for two texts (as two texts may share one) keeps them
// apart, and a text is found by its text wherever it stands.
TEST(FlatSetTest, HashedTextsAreFoundByTextNotByHashAlone)
{
    const std::string first = "getItem;int";
    const std::string second = "setItem;int";
    FlatSet<HashedText> set;
    EXPECT_TRUE(set.insert(HashedText{first, 7}));
    EXPECT_TRUE(set.insert(HashedText{second, 7}));
    const std::string firstCopy = first;
    const std::string secondCopy = second;
    EXPECT_FALSE(set.insert(HashedText{firstCopy, 7}));
    const HashedText* found = set.find(HashedText{secondCopy, 7});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text.data(), second.data());
    EXPECT_FALSE(set.contains(HashedText{"getItem;long", 7}));
}

}  // namespace
