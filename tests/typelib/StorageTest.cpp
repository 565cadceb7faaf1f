// The library's own storage: handles of references set in any order, and runs of texts.
#include "TypeLibData.h"

#include <gtest/gtest.h>

namespace drevik::typelib::test {
namespace {

// Handle 0x64 is set twice, and the second Set must replace the first, so Find gives localIndex 2,
// not 1.
TEST(RefTable, HandleSetLastLeadsWhereItWasSetLast)
{
    RefTable refs;
    refs.Set(0x64, RefTarget{1});
    refs.Set(0x01, RefTarget{-1, 0});
    refs.Set(0x00, RefTarget{0});
    refs.Set(0x64, RefTarget{2});
    // Each lookup runs twice, on the table as filled and again after Finish, so both search paths
    // must agree; 0x02 and the largest handle were never set and must give null.
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "sorted" : "as set");
        if (finished)
            refs.Finish();
        ASSERT_NE(refs.Find(0x64), nullptr);
        EXPECT_EQ(refs.Find(0x64)->localIndex, 2);
        ASSERT_NE(refs.Find(0x01), nullptr);
        EXPECT_EQ(refs.Find(0x01)->importIndex, 0);
        ASSERT_NE(refs.Find(0x00), nullptr);
        EXPECT_EQ(refs.Find(0x00)->localIndex, 0);
        EXPECT_EQ(refs.Find(0x02), nullptr);
        EXPECT_EQ(refs.Find(0xFFFFFFFFu), nullptr);
    }
}

TEST(TextPool, RunOfTextsGivesEachTextBack)
{
    TextPool pool;
    // The middle entry is a default Text, which the run must hand back as empty.
    const Text names[] = {pool.Intern("first"), Text(), pool.Intern("third")};
    const Text run = pool.InternRun(names, 3);
    ASSERT_EQ(run.RunSize(), 3u);
    EXPECT_EQ(run.RunAt(0).view(), "first");
    EXPECT_TRUE(run.RunAt(1).empty());
    EXPECT_EQ(run.RunAt(2).view(), "third");
    // An equal run is kept once while the index lasts.
    const Text again[] = {pool.Intern("first"), Text(), pool.Intern("third")};
    // An equal run must come back as the same storage, so the data pointers are compared, not the
    // texts.
    EXPECT_EQ(pool.InternRun(again, 3).view().data(), run.view().data());
    EXPECT_EQ(Text().RunSize(), 0u);
}

}  // namespace
}  // namespace drevik::typelib::test
