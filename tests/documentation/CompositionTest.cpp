// Javadoc composition from a fixture documentation database: whole comment blocks for a type,
// an interface without platforms and an accessor member, the member keys, the keyword search
// and the escaping that keeps database text inside its comment.
#include "CDatabaseDoc.h"
#include "DocFixtures.h"
#include "OptionState.h"
#include "TestSupport.h"
#include "WidgetLibraries.h"

#include <gtest/gtest.h>

namespace {

using doc_test::ConnectString;
using doc_test::kWidgetsPath;
using drevik::test::TempDir;

// Builds the four tables of the fixture database: documentation entries, Java rows giving each
// key's example title, JavaExamples giving an example by its title, and Libraries with each
// library's product code. The expected texts in the tests below trace back to these rows.
std::vector<jet4::Table> WidgetTables()
{
    using jet4::Type;
    // The documentation table's columns come from doc_test::DocumentationTable, so only the rows
    // are set here. Each row has ten values in the column order listed below, with std::nullopt
    // where an entry has no value.
    jet4::Table documentation = doc_test::DocumentationTable();
    // Name, Long Description, Remarks, When To Use, SupportedPlatforms, Singleton, SeeAlsos,
    // Java-specific, SupersededBy, Keywords.
    documentation.rows = {
        {"tovuWidgets::IWidget", "A widget with a <a href=\"IWidget_Count.htm\">count</a>.",
         "Stored in C:\\users\\w */ here", "  In forms.  ", "Desktop", "1",
         "tovuWidgets::IWidget::put_Color; Gadgetry", "Prefer {@link IWidget#count}.", std::nullopt,
         "Widgetry"},
        {"tovuWidgets::IWidget::get_Count", "The count.", "   ", std::nullopt, std::nullopt, " 1",
         std::nullopt, "<P>@deprecated Use getSize.</P>", "IWidget2", std::nullopt},
        {"tovuWidgets::IWidget::wait", "Waits.", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, "<p>@deprecated No closing tag", std::nullopt, std::nullopt},
        {"tovuGadgets::IGadget", "A gadget.", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, "Spin ; gadgetry"},
        {"tovuGadgets::IGadgets", "Gadgets.", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, "Gadgetrys"},
        {"tovu::Wild", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, "100%_x"},
    };
    jet4::Table java{"Java",
                     {{"Name", Type::Text}, {"Title", Type::Text}},
                     {{"tovuWidgets::IWidget", "Using */ widgets"}}};
    jet4::Table examples{"JavaExamples",
                         {{"Title", Type::Text}, {"Example", Type::Memo}},
                         {{"Using */ widgets", "IWidget w = null; /* done */"}}};
    // Product code 12 of the Widgets library is what kWidgetAvailability is composed from. It is
    // the same sentence the Mixed library gives in the product-code test.
    jet4::Table libraries{
        "Libraries",
        {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
        {{"Widgets", "Widgets for forms", "12"}}};
    return {documentation, java, examples, libraries};
}

class CompositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clash prefix is saved and set to "zz_" so that renamed names such as zz_wait and
        // getProxyzz_ in the member-key cases carry this prefix. TearDown puts the saved value
        // back so the global setting does not carry into later tests.
        m_savedPrefix = g_strClashPrefix;
        g_strClashPrefix = "zz_";
        // The widget libraries are built before the database is written and connected, since
        // member links and see-also names are resolved against them.
        doc_test::BuildWidgetLibraries();
        doc_test::WriteDatabase(m_dir / "main.mdb", WidgetTables());
        // Only the first connect string is given; the other two stay empty.
        m_doc.SetConnectStrings(ConnectString(m_dir / "main.mdb").c_str(), "", "");
    }
    // See-also links load the types they name into the model's registries.
    void TearDown() override
    {
        ClearTypeRegistries();
        g_strClashPrefix = m_savedPrefix;
    }

    CString m_savedPrefix;
    // Holds main.mdb and, in the product-code test, codes.mdb. m_doc is declared after it, so it
    // is destroyed before the directory.
    TempDir m_dir;
    CDatabaseDoc m_doc;
};

// The availability section of the Widgets library. It appears in every composed type and member
// comment of that library, even for a type with no documentation entry.
const char* const kWidgetAvailability =
    " <h4>Product Availability</h4>\n * Available with Edition Two. Requires Alpha Extension.\n";

TEST_F(CompositionTest, TypeCommentHoldsEverySectionInOrder)
{
    const std::string expected =
        std::string()
        + " <h4>Description</h4>\n"
          " * A widget with a <a "
          "href=\"../../../../com/tovu/plenar/widgets/IWidget.html#getCount()\">count</a>.\n"
          " <h4>Remarks</h4>\n"
          " * Stored in C:\\\\users\\w *\\/ here\n"
          " <h4>When To Use</h4>\n"
          " * In forms.\n"
          " <h4>Example:</h4>\n"
          " * IWidget w = null; \\/* done *\\/\n"
        + kWidgetAvailability
        + " <h4>Supported Platforms</h4>\n"
          " * Desktop\n"
          " <h4>Singleton:</h4>\n"
          " * This type is a singleton. \n"
          // Plain Java-specific text goes before the @see lines, not into the last one's label.
          "Prefer {@link IWidget#getCount()}.\n"
          " * @see com.tovu.plenar.widgets.IWidget#setColor(int)\n"
          " * @see com.tovu.plenar.gadgets.IGadget\n"
          "\n";
    EXPECT_EQ(expected, m_doc.GetTypeDoc(kWidgetsPath.c_str(), "IWidget").GetString());

    // An interface's comment leaves the platforms out.
    std::string withoutPlatforms = expected;
    const std::string platforms = " <h4>Supported Platforms</h4>\n * Desktop\n";
    // If the platforms block were absent, find would give npos and erase would throw
    // std::out_of_range instead of failing the comparison.
    withoutPlatforms.erase(withoutPlatforms.find(platforms), platforms.size());
    EXPECT_EQ(withoutPlatforms, m_doc.GetInterfaceDoc(kWidgetsPath.c_str(), "IWidget", true).GetString());
    // Composing leaves the first connection, the one set by SetConnectStrings, as the current one.
    EXPECT_EQ(&m_doc.GetConnectionAt(0), m_doc.GetCurrentConnection());
}

// A blank section (the Remarks of get_Count) is left out.
TEST_F(CompositionTest, MemberCommentStartsWithSupersededByAndEndsWithDeprecation)
{
    // From the get_Count row: the superseded-by section begins with two spaces, and the Singleton
    // value " 1" gives no singleton line. The <P> tags around the deprecation are dropped, and
    // there are no @see lines because the row has no see-also value.
    EXPECT_EQ(std::string("  <h4>Superseded By</h4>\n * <a href=\"IWidget2.html\">IWidget2</a>\n"
                          " <h4>Description</h4>\n * The count.\n")
                  + kWidgetAvailability + "@deprecated Use getSize.\n",
              m_doc.GetMemberDoc(kWidgetsPath.c_str(), "IWidget", "getCount", true, "Count").GetString());
    // Without a closing tag nothing of the text is lost; a renamed method is found by its COM
    // name.
    EXPECT_EQ(std::string(" <h4>Description</h4>\n * Waits.\n") + kWidgetAvailability
                  + "@deprecated No closing tag\n",
              m_doc.GetMemberDoc(kWidgetsPath.c_str(), "IWidget", "zz_wait", false, "wait").GetString());
}

TEST_F(CompositionTest, NothingIsComposedWithoutPathKeyOrEntry)
{
    // An empty library path, or a library path that is not among the built ones, gives empty text.
    EXPECT_EQ("", m_doc.GetTypeDoc("", "IWidget"));
    EXPECT_EQ("", m_doc.GetTypeDoc("/virtual/doclibs/missing.tlb", "IWidget"));
    // A type without an entry still has its library's availability.
    EXPECT_EQ(kWidgetAvailability, m_doc.GetTypeDoc(kWidgetsPath.c_str(), "INothing"));
    // A CDatabaseDoc whose connect strings were never set composes nothing.
    CDatabaseDoc closed;
    EXPECT_EQ("", closed.GetTypeDoc(kWidgetsPath.c_str(), "IWidget"));
}

TEST_F(CompositionTest, MemberKeysTakeTheComAccessorForm)
{
    struct Case {
        const char* javaName;
        bool isAccessor;
        const char* comName;
        const char* key;
    };
    // For example, "setPictureByRef" as an accessor with COM name "Picture" is keyed
    // putref_Picture. "getx" and "doThing" keep their Java names in the key, and so does
    // "member1F", which has an empty COM name.
    const Case cases[] = {
        {"getVisible", true, "Visible", "tovuWidgets::IWidget::get_Visible"},
        {"setVisible", true, "Visible", "tovuWidgets::IWidget::put_Visible"},
        {"setPictureByRef", true, "Picture", "tovuWidgets::IWidget::putref_Picture"},
        {"isEnabled", true, "Enabled", "tovuWidgets::IWidget::get_Enabled"},
        {"getx", true, "x", "tovuWidgets::IWidget::getx"},
        {"Refresh", false, "Refresh", "tovuWidgets::IWidget::Refresh"},
        // Names renamed against a clash are keyed by the name they had before: the clash prefix
        // in front (reserved, AWT and interface names) or after "Proxy", an interface's name
        // before a conflicting coclass method, a number after a repeated name.
        {"zz_wait", false, "wait", "tovuWidgets::IWidget::wait"},
        {"zz_getClass", true, "Class", "tovuWidgets::IWidget::get_Class"},
        {"zz_setVisible", true, "Visible", "tovuWidgets::IWidget::put_Visible"},
        {"zz_isEnabled", true, "Enabled", "tovuWidgets::IWidget::get_Enabled"},
        {"getProxyzz_", true, "Proxy", "tovuWidgets::IWidget::get_Proxy"},
        {"IWidget_setFontByRef", true, "Font", "tovuWidgets::IWidget::putref_Font"},
        {"getItem2", false, "Item", "tovuWidgets::IWidget::getItem"},
        {"Refresh2", false, "Refresh", "tovuWidgets::IWidget::Refresh"},
        {"zz_IWidget", false, "IWidget", "tovuWidgets::IWidget::IWidget"},
        {"isOpen", true, "IsOpen", "tovuWidgets::IWidget::get_IsOpen"},
        {"doThing", false, "DoThing", "tovuWidgets::IWidget::doThing"},
        {"member1F", false, "", "tovuWidgets::IWidget::member1F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key,
                  m_doc.GetMemberDocKey(kWidgetsPath.c_str(), "IWidget", c.javaName, c.isAccessor, c.comName))
            << c.javaName;
    // With a library path that is not known, no key is formed at all.
    EXPECT_EQ(
        "", m_doc.GetMemberDocKey("/virtual/doclibs/missing.tlb", "IWidget", "getVisible", true, "Visible"));
}

TEST_F(CompositionTest, KeywordSearchMatchesWholeListEntries)
{
    // The keyword search here, like the availability lookups in the product-code test, is preceded
    // by UseConnection("").
    m_doc.UseConnection("");
    struct Case {
        const char* keyword;
        std::vector<std::string> keys;
    };
    // A keyword matches one whole entry of a ";"-separated list, in either case and without the
    // spaces around it. For example, "Gadgetry" finds IGadget's "gadgetry" but not IGadgets'
    // "Gadgetrys".
    const Case cases[] = {
        {"Gadgetry", {"tovuGadgets::IGadget"}},
        {"spin", {"tovuGadgets::IGadget"}},
        {"100%_x", {"tovu::Wild"}},
        // Wildcards in the keyword match only themselves.
        {"100%", {}},
        {"_", {}},
    };
    for (const Case& c : cases) {
        // The cases without a match expect an empty list, so the returned list is read even when
        // nothing matched.
        const auto keys = m_doc.FindByKeyword(c.keyword);
        std::vector<std::string> found;
        for (int i = 0; i < keys->GetSize(); ++i)
            found.emplace_back(keys->GetAt(i).GetString());
        EXPECT_EQ(c.keys, found) << c.keyword;
    }
}

TEST_F(CompositionTest, ProductCodeTextGivesTheAvailabilityOfItsLeadingDigits)
{
    using jet4::Type;
    // ProductCode is a Text column here, unlike the Long column of the main database, so a code
    // can hold text after its digits or no digits at all. "12 units" gives the same sentence as
    // code 12, and "x7", with no leading digit, gives an empty sentence.
    jet4::Table libraries{"Libraries",
                          {{"Name", Type::Text}, {"ProductCode", Type::Text}},
                          {{"Many", "99999999999999999999"}, {"Mixed", "12 units"}, {"Letters", "x7"}}};
    doc_test::WriteDatabase(m_dir / "codes.mdb", {doc_test::DocumentationTable(), libraries});
    // The connection is switched to codes.mdb, which sits in the same temporary directory as
    // main.mdb.
    m_doc.SetConnectStrings(ConnectString(m_dir / "codes.mdb").c_str(), "", "");
    m_doc.UseConnection("");
    struct Case {
        const char* library;
        const char* sentence;
    };
    const Case cases[] = {
        // A code too large for a number stands for the largest one, whose last digit is 7.
        {"Many", "Available with Edition One, Edition Two, and Edition Three."},
        {"Mixed", "Available with Edition Two. Requires Alpha Extension."},
        {"Letters", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sentence, m_doc.GetLibraryAvailability(c.library)) << c.library;
}

TEST(DocTextTest, CommentSequencesAndUnicodeEscapesAreBroken)
{
    struct Case {
        const char* raw;
        const char* cleaned;
    };
    const Case cases[] = {
        {"  a */ b /* c  ", "a *\\/ b \\/* c"},
        {"C:\\users", "C:\\\\users"},
        {"C:\\\\users \\\\\\u0041 \\n", "C:\\\\users \\\\\\\\u0041 \\n"},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cleaned, CDatabaseDoc::CleanDocText(c.raw)) << c.raw;
}

}  // namespace
