/*
 * Checks the string-keyed maps, CStringList and CStringArray. Map iteration follows buckets, not
 * insertion, so the parameterized cases pin the exact key sequence IterationOrder returns for
 * several key sets. The map test that follows reuses the first key set to show that replacing a
 * value and removing a key keep that order. The list tests walk POSITION handles advanced by
 * GetNext and compare the visited values with a fixed sequence, while the array test checks
 * indices after insertion, growth and removal.
 */
#include "Collections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GetNextAssoc fills key and value and advances pos, which turns null after the last entry and
// ends the loop; only keys are kept, since each value is derived from its key.
std::vector<std::string> IterationOrder(const CMapStringToString& map)
{
    std::vector<std::string> keys;
    CString key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        // GetString is copied into a std::string because key is reused for every entry.
        keys.push_back(key.GetString());
    }
    return keys;
}

// added is the SetAt order; iterated is the order GetStartPosition and GetNextAssoc must give.
struct OrderCase {
    std::vector<std::string> added;
    std::vector<std::string> iterated;
};

class MapOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(MapOrder, IteratesByBucketThenNewestFirst)
{
    CMapStringToString map;
    for (const std::string& key : GetParam().added)
        map.SetAt(key.c_str(), ("value of " + key).c_str());
    // Only the key order is compared; the values exist so each SetAt stores something distinct.
    EXPECT_EQ(IterationOrder(map), GetParam().iterated);
}

// Expected orders worked out by hand from the hash (stride sampling, signed bytes, 17 buckets).
INSTANTIATE_TEST_SUITE_P(
    Examples, MapOrder,
    ::testing::Values(OrderCase{{"x.A", "x.B", "x.C"}, {"x.A", "x.C", "x.B"}},
                      OrderCase{{"a", "b", "c", "d"}, {"d", "c", "b", "a"}},
                      // Long keys hash every fourth byte; "Caf\xC3\xA9" hashes bytes above 0x7F as negative;
                      // "x.B"/"d", "f"/LIBID and "h"/LIBID share buckets: the newer key comes first.
                      OrderCase{{"00020430-0000-0000-c000-000000000046",
                                 "f5078f18-c551-11d3-89b9-0000f81fe221",
                                 "Caf\xC3\xA9",
                                 "x.A",
                                 "x.B",
                                 "x.C",
                                 "a",
                                 "b",
                                 "c",
                                 "d",
                                 "e",
                                 "f",
                                 "g",
                                 "h",
                                 "i",
                                 "j",
                                 "k",
                                 "l",
                                 "m",
                                 "n",
                                 "o",
                                 "p",
                                 "q",
                                 "r"},
                                {"p", "o",
                                 "n", "m",
                                 "l", "k",
                                 "j", "i",
                                 "h", "f5078f18-c551-11d3-89b9-0000f81fe221",
                                 "g", "x.A",
                                 "f", "00020430-0000-0000-c000-000000000046",
                                 "e", "x.C",
                                 "d", "x.B",
                                 "c", "b",
                                 "r", "a",
                                 "q", "Caf\xC3\xA9"}}));

// Same three keys as the first parameterized case, whose order x.A, x.C, x.B (x.B after x.C though
// added before it) comes from the buckets.
TEST(MapOrder, ReplacingAValueKeepsItsPlaceAndRemovingAKeyCloses)
{
    CMapStringToString map;
    map["x.A"] = "1";
    map["x.B"] = "2";
    map["x.C"] = "3";
    map["x.B"] = "changed";  // an existing key is not moved to the front of its bucket
    EXPECT_EQ(IterationOrder(map), (std::vector<std::string>{"x.A", "x.C", "x.B"}));
    // RemoveKey reports true only when the key was present, so a second removal of the same key
    // returns false.
    EXPECT_TRUE(map.RemoveKey("x.C"));
    EXPECT_FALSE(map.RemoveKey("x.C"));
    EXPECT_EQ(IterationOrder(map), (std::vector<std::string>{"x.A", "x.B"}));
    CString value;
    ASSERT_TRUE(map.Lookup("x.B", value));
    EXPECT_EQ(value, "changed");
    EXPECT_FALSE(map.Lookup("x.b", value));  // keys compare exactly
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    // After RemoveAll the start position is null, so IterationOrder would return no keys.
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(MapOrder, IndexOperatorInsertsAnEmptyEntry)
{
    CMapStringToPtr map;
    // Indexing a missing key adds it with a null value, so the count becomes 1; Lookup is the way
    // to test presence without inserting.
    EXPECT_EQ(map["missing"], nullptr);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(ListsAndArrays, ListNodesAreReusedAcrossBlocks)
{
    // Blocks of three nodes: adding, removing and adding again crosses several blocks and
    // takes removed nodes back; the list keeps its order and the values it was given.
    CStringList list(3);
    // Ten values need four blocks of three nodes.
    for (int i = 0; i < 10; ++i)
        list.AddTail(std::to_string(i).c_str());
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos past the element it returns, so the position of that element is kept
        // in at for RemoveAt; removing the odd values 1, 3, 5, 7 and 9 leaves 0, 2, 4, 6, 8.
        const POSITION at = pos;
        if (std::stoi(list.GetNext(pos).GetString()) % 2 == 1)
            list.RemoveAt(at);
    }
    list.AddHead("head");
    // Find gives the position of "4", and InsertAfter places the new text between "4" and "6".
    list.InsertAfter(list.Find("4"), "after 4");
    for (int i = 10; i < 14; ++i)
        list.AddTail(std::to_string(i).c_str());
    std::vector<std::string> seen;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        seen.push_back(list.GetNext(pos).GetString());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"head", "0", "2", "4", "after 4", "6", "8", "10", "11", "12", "13"}));
    // 5 kept values + "head" + "after 4" + 4 new tails = 11.
    EXPECT_EQ(list.GetCount(), 11);

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddTail("again");
    EXPECT_EQ(list.GetHead(), "again");
    // RemoveTail returns the value it removes, leaving the list empty again.
    EXPECT_EQ(list.RemoveTail(), "again");
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ListsAndArrays, KeepInsertionOrderThroughEdits)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // AddTail returns the new node's position, which InsertBefore uses as its anchor.
    POSITION c = list.AddTail("c");
    list.InsertBefore(c, "b2");
    // Before this removal the order is a, b, b2, c.
    list.RemoveAt(list.Find("b"));
    std::vector<std::string> seen;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        seen.push_back(list.GetNext(pos).GetString());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b2", "c"}));
    EXPECT_EQ(list.Find("zz"), nullptr);

    CStringArray array;
    array.Add("one");
    array.Add("three");
    array.InsertAt(1, "two");
    // Index 4 is past the size of 3, so the array grows to 5 and index 3 is filled with an empty
    // string.
    array.SetAtGrow(4, "five");
    ASSERT_EQ(array.GetSize(), 5);
    EXPECT_EQ(array[1], "two");
    EXPECT_EQ(array.GetAt(3), "");
    // Removes two elements from index 0, "one" and "two", shifting "three" to index 0.
    array.RemoveAt(0, 2);
    EXPECT_EQ(array[0], "three");
}

}  // namespace
