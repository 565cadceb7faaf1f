// The parameter array holds what it was given, in order, whether it keeps it in place (none or
// one) or in a heap block, through growing, removing and shrinking back.
#include "ParamArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Distinct addresses standing for parameters (never dereferenced).
CParameter* P(int n)
{
    // Sixteen bytes give sixteen distinct addresses, P(0) to P(15). P(15) marks the element added
    // after each case, so every n must stay below 16.
    static char places[16];
    return reinterpret_cast<CParameter*>(&places[n]);
}

// Reads back through operator[] for each index below GetSize, so the comparison sees the stored
// order.
std::vector<CParameter*> Contents(const ParamArray& array)
{
    std::vector<CParameter*> items;
    for (int i = 0; i < array.GetSize(); ++i)
        items.push_back(array[i]);
    return items;
}

TEST(ParamArrayTest, KeepsOrderThroughGrowingAndRemoving)
{
    struct Case {
        const char* name;
        int added;
        // Each removal position counts in the array as it stands after the earlier removals. For
        // 0..8 with {4, 0, 6}: removing 4 leaves 0,1,2,3,5,6,7,8; removing 0 leaves 1,2,3,5,6,7,8;
        // removing position 6 takes out 8.
        std::vector<int> removed;  // positions, one after the other
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"none", 0, {}, {}},
        {"one in place", 1, {}, {0}},
        {"one removed", 1, {0}, {}},
        {"two, the last removed (a trailing return value)", 2, {1}, {0}},
        {"two, the first removed", 2, {0}, {1}},
        {"many", 9, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"many, from the middle and the ends", 9, {4, 0, 6}, {1, 2, 3, 5, 6, 7}},
        {"many down to one", 3, {0, 0}, {2}},
        {"many down to none", 3, {2, 1, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParamArray array;
        for (int i = 0; i < c.added; ++i)
            EXPECT_EQ(array.Add(P(i)), i);
        for (int position : c.removed)
            array.RemoveAt(position);
        std::vector<CParameter*> expected;
        for (int n : c.expected)
            expected.push_back(P(n));
        EXPECT_EQ(Contents(array), expected);
        EXPECT_EQ(array.IsEmpty(), expected.empty());
        // Still usable afterwards.
        array.Add(P(15));
        // GetSize() - 1 finds the element just added, whether the array had shrunk to none, to
        // one, or stayed in a heap block.
        EXPECT_EQ(array.GetAt(array.GetSize() - 1), P(15));
    }
}

TEST(ParamArrayTest, SizedArraysStartNullAndAreFilledInPlace)
{
    // Sizes 0 and 1 fit the in-place room, while 2 and 5 need the heap block.
    for (int size : {0, 1, 2, 5}) {
        SCOPED_TRACE(size);
        ParamArray array;
        array.SetSize(size);
        ASSERT_EQ(array.GetSize(), size);
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(array[i], nullptr);
            array.SetAt(i, P(i));
        }
        std::vector<CParameter*> expected;
        for (int i = 0; i < size; ++i)
            expected.push_back(P(i));
        EXPECT_EQ(Contents(array), expected);
        // Shrinking keeps the first ones, growing again adds nulls.
        array.SetSize(size / 2);
        array.SetSize(size);
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(array[i], i < size / 2 ? P(i) : nullptr) << i;
        array.RemoveAll();
        EXPECT_TRUE(array.IsEmpty());
    }
}

// Index -1 and index equal to the size both throw. After the failed SetAt and RemoveAt, two more
// adds must give exactly 3, so the failures changed nothing.
TEST(ParamArrayTest, PositionsOutOfRangeThrow)
{
    ParamArray array;
    EXPECT_THROW(array.GetAt(0), std::out_of_range);
    array.Add(P(0));
    EXPECT_THROW(array.GetAt(1), std::out_of_range);
    EXPECT_THROW(array.GetAt(-1), std::out_of_range);
    EXPECT_THROW(array.SetAt(1, P(1)), std::out_of_range);
    EXPECT_THROW(array.RemoveAt(1), std::out_of_range);
    array.Add(P(1));
    array.Add(P(2));
    EXPECT_THROW(array.GetAt(3), std::out_of_range);
    EXPECT_EQ(array.GetSize(), 3);
}

}  // namespace
