// The store in which a coclass writer leaves the method declarations it made for the
// interface writer: one keeper per interface, texts taken back in member order and with the
// line ends they were made with, and a bound on what all stores of a run hold at once.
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

TEST(SignatureShelvesTest, TextsComeBackInMemberOrderWithTheLineEndsTheyWereMadeWith)
{
    CClass coclass;
    CInterface iface;
    for (int i = 0; i < 5; ++i)
        iface.m_arrMembers.Add(nullptr);
    SignatureShelves shelves;
    ASSERT_TRUE(shelves.Pair(coclass, iface));
    SignatureShelf& shelf = *shelves.ForKeeping(coclass, iface);
    // Each declaration: a comment of 12 bytes with its line end, then the signature.
    const std::string withNul("  /** b */\r\n  public int b\0c  ()", 32);
    shelf.Keep(0, "  /** a */\r\n  public void a  ()", 12, Printer::kFileForm, false);
    shelf.Keep(2, withNul, 12, Printer::kFileForm, true);
    shelf.Keep(1, "  /** l */\r\n  public void late  ()", 12, Printer::kFileForm,
               false);  // behind 2: not kept
    shelf.Keep(4, "  /** d */\n  public void d  ()", 11, Printer::kLineFeeds, false);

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
        {4, Printer::kFileForm, nullptr},  // made with the other line ends
    };
    for (const Case& c : cases) {
        SignatureShelf::Texts texts;
        const bool taken = shelf.Take(c.index, c.form, texts);
        EXPECT_EQ(taken, c.signature != nullptr) << c.index;
        if (!taken || !c.signature)
            continue;
        if (c.index == 2) {
            EXPECT_EQ(texts.declaration, withNul);
            EXPECT_EQ(texts.Signature(), withNul.substr(12));
            EXPECT_TRUE(texts.mayHoldNul);
        } else {
            EXPECT_EQ(texts.Signature(), c.signature);
            EXPECT_EQ(texts.declaration, "  /** a */\r\n" + std::string(c.signature));
            EXPECT_FALSE(texts.mayHoldNul);
        }
    }
    // Taken once, in order: nothing comes back a second time.
    SignatureShelf::Texts texts;
    EXPECT_FALSE(shelf.Take(0, Printer::kFileForm, texts));
}

TEST(SignatureShelvesTest, AllStoresOfARunHoldBoundedTextAndEmptyingGivesTheSpaceBack)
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

    // Texts of 10 KiB each: more of them than the run's limit holds.
    const std::string signature(10 * 1024, 's');
    const int offered = static_cast<int>(SignatureShelves::kRoom / signature.size()) + 4;
    for (int i = 0; i < offered; ++i)
        a.Keep(i, signature, 0, Printer::kFileForm, false);
    b.Keep(0, signature, 0, Printer::kFileForm, false);
    int kept = 0;
    SignatureShelf::Texts texts;
    for (int i = 0; i < offered; ++i)
        kept += a.Take(i, Printer::kFileForm, texts) ? 1 : 0;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, offered);
    EXPECT_FALSE(b.Take(0, Printer::kFileForm, texts));

    a.Empty();
    b.Keep(1, signature, 0, Printer::kFileForm, false);
    EXPECT_TRUE(b.Take(1, Printer::kFileForm, texts));
    EXPECT_EQ(texts.declaration, signature);
    // An emptied store keeps nothing more.
    a.Keep(offered, signature, 0, Printer::kFileForm, false);
    EXPECT_FALSE(a.Take(offered, Printer::kFileForm, texts));
}

}  // namespace
