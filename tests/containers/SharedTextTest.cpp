// Texts the model shares: one copy of each distinct text, changed only by pointing elsewhere,
// made safely from several threads at once.
#include "SharedText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using drevik::SharedText;

namespace {

TEST(SharedTextTest, EqualTextsAreOneCopyAndChangingOneLeavesTheOthers)
{
    SharedText a = "int";
    SharedText b = CString("int");
    // Both texts, one made from a char array and one from a CString, resolve to the same stored
    // copy, so comparing the addresses of Text() is how sharing is checked.
    EXPECT_EQ(&a.Text(), &b.Text());

    // += points a at the stored copy of "int[]" and leaves b on the copy of "int". The check below
    // shows this is the same copy a new SharedText("int[]") gets.
    a += "[]";
    EXPECT_EQ(std::string(a.GetString()), "int[]");
    EXPECT_EQ(std::string(b.GetString()), "int");
    EXPECT_EQ(&a.Text(), &SharedText("int[]").Text());

    SharedText c = "%T[]";
    c.Replace("%T", "Object");
    EXPECT_TRUE(c == "Object[]");
    c.Empty();
    EXPECT_TRUE(c.IsEmpty());
    // Empty() points c at the one stored empty text.
    EXPECT_EQ(&c.Text(), &SharedText("").Text());
    EXPECT_EQ(std::string(("A " + SharedText("x") + " constant").GetString()), "A x constant");
}

TEST(SharedTextTest, ThreadsMakingTheSameTextsGetTheSameCopies)
{
    constexpr int kThreads = 8;
    constexpr int kTexts = 10000;
    // Each thread records the addresses of the copies it got, in order. Equal vectors mean every
    // thread got the same copy for each of the 10000 texts.
    std::vector<std::vector<const CString*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kTexts; ++i)
                seen[t].push_back(&SharedText(CString(("The value" + std::to_string(i)).c_str())).Text());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(seen[t], seen[0]);
    // Entry i holds "The value" followed by i, so entry 7 is "The value7".
    EXPECT_EQ(std::string(seen[0][7]->GetString()), "The value7");
}

}  // namespace
