// The shelves on which a coclass writer leaves the signatures and comments it made for the
// interface writer: one keeper per interface, texts taken back in member order and in the
// form they were made in, and a bound on what all shelves of a run hold at once.
#include "SignatureShelves.h"

#include "CClass.h"
#include "CInterface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SignatureShelvesTest, AnInterfaceIsKeptByTheFirstCoclassPairedWithIt)
{
    CClass first;
    CClass second;
    CInterface iface;
    CInterface other;
    SignatureShelves shelves;
    EXPECT_TRUE(shelves.Pair(first, iface));
    EXPECT_FALSE(shelves.Pair(second, iface));
    EXPECT_NE(shelves.ForKeeping(first, iface), nullptr);
    EXPECT_EQ(shelves.ForKeeping(second, iface), nullptr);
    EXPECT_EQ(shelves.ForKeeping(first, other), nullptr);
    EXPECT_EQ(shelves.ForTaking(iface), shelves.ForKeeping(first, iface));
    EXPECT_EQ(shelves.ForTaking(other), nullptr);
}

TEST(SignatureShelvesTest, TextsComeBackInMemberOrderInTheFormTheyWereMadeIn)
{
    CClass coclass;
    CInterface iface;
    for (int i = 0; i < 5; ++i)
        iface.m_arrMembers.Add(nullptr);
    SignatureShelves shelves;
    ASSERT_TRUE(shelves.Pair(coclass, iface));
    SignatureShelf& shelf = *shelves.ForKeeping(coclass, iface);
    const std::string withNul("  public int b\0c  ()", 20);
    shelf.Keep(0, "  public void a  ()", "  /** a */", Printer::kFileForm, false);
    shelf.Keep(2, withNul, "  /** b */", Printer::kFileForm, true);
    shelf.Keep(1, "  public void late  ()", "  /** late */", Printer::kFileForm,
               false);  // behind 2: not kept
    shelf.Keep(4, "  public void d  ()", "  /** d */", Printer::kLineFeeds, false);

    struct Case {
        int index;
        Printer::Form form;
        const char* signature;  // null: nothing to take
    };
    const Case cases[] = {
        {0, Printer::kFileForm, "  public void a  ()"},
        {1, Printer::kFileForm, nullptr},
        {2, Printer::kFileForm, ""},  // the text with the NUL
        {3, Printer::kFileForm, nullptr},
        {4, Printer::kFileForm, nullptr},  // made in the other form
    };
    for (const Case& c : cases) {
        SignatureShelf::Texts texts;
        const bool taken = shelf.Take(c.index, c.form, texts);
        EXPECT_EQ(taken, c.signature != nullptr) << c.index;
        if (!taken || !c.signature)
            continue;
        if (c.index == 2) {
            EXPECT_EQ(texts.signature, withNul);
            EXPECT_EQ(texts.comment, "  /** b */");
            EXPECT_TRUE(texts.mayHoldNul);
        } else {
            EXPECT_EQ(texts.signature, c.signature);
            EXPECT_FALSE(texts.mayHoldNul);
        }
    }
    // Taken once, in order: nothing comes back a second time.
    SignatureShelf::Texts texts;
    EXPECT_FALSE(shelf.Take(0, Printer::kFileForm, texts));
}

TEST(SignatureShelvesTest, AllShelvesOfARunHoldBoundedTextAndEmptyingGivesTheRoomBack)
{
    CClass coclass;
    CInterface first;
    CInterface second;
    for (int i = 0; i < 64; ++i) {
        first.m_arrMembers.Add(nullptr);
        second.m_arrMembers.Add(nullptr);
    }
    SignatureShelves shelves;
    ASSERT_TRUE(shelves.Pair(coclass, first));
    ASSERT_TRUE(shelves.Pair(coclass, second));
    SignatureShelf& a = *shelves.ForKeeping(coclass, first);
    SignatureShelf& b = *shelves.ForKeeping(coclass, second);

    // Texts of 10 KiB each: more of them than the run's room holds.
    const std::string signature(10 * 1024, 's');
    const int offered = static_cast<int>(SignatureShelves::kRoom / signature.size()) + 4;
    for (int i = 0; i < offered; ++i)
        a.Keep(i, signature, "", Printer::kFileForm, false);
    b.Keep(0, signature, "", Printer::kFileForm, false);
    int kept = 0;
    SignatureShelf::Texts texts;
    for (int i = 0; i < offered; ++i)
        kept += a.Take(i, Printer::kFileForm, texts) ? 1 : 0;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, offered);
    EXPECT_FALSE(b.Take(0, Printer::kFileForm, texts));

    a.Empty();
    b.Keep(1, signature, "", Printer::kFileForm, false);
    EXPECT_TRUE(b.Take(1, Printer::kFileForm, texts));
    EXPECT_EQ(texts.signature, signature);
    // An emptied shelf keeps nothing more.
    a.Keep(offered, signature, "", Printer::kFileForm, false);
    EXPECT_FALSE(a.Take(offered, Printer::kFileForm, texts));
}

}  // namespace
