// Link conversion of documentation texts against two libraries side by side: help-page links,
// script links into a sibling library, inline link tags, See-also lists in the map's order and
// qualified names; and the availability sentence of a product code.
#include "CDatabaseDoc.h"
#include "DocFixtures.h"
#include "OptionState.h"
#include "TestSupport.h"
#include "WidgetLibraries.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using doc_test::kWidgetsPath;

const std::string kPkg = "../../../../com/tovu/plenar/widgets";

class LinkConversionTest : public ::testing::Test
{
protected:
    void SetUp() override { doc_test::BuildWidgetLibraries(); }
    // Member links load the types they name into the model's registries.
    void TearDown() override { ClearTypeRegistries(); }

    CDatabaseDoc m_doc;
};

TEST_F(LinkConversionTest, HelpPageLinksBecomeLinksBetweenGeneratedPages)
{
    const std::string gadgets = "../../../../com/tovu/plenar/gadgets";
    struct Case {
        std::string text;
        std::string converted;
    };
    const Case cases[] = {
        {"see <a href=\"IWidget.htm\">it</a>", "see <a href=\"" + kPkg + "/IWidget.html\">it</a>"},
        {"<a HREF = \" IWidget.htm\">", "<a href=\"" + kPkg + "/IWidget.html\">"},
        {"<a href=\"IWidget_Count.htm\">", "<a href=\"" + kPkg + "/IWidget.html#getCount()\">"},
        {"<a href=\"IWidget_Color.htm\">", "<a href=\"" + kPkg + "/IWidget.html#setColor(int)\">"},
        {"<a href=\"Widget_Refresh.htm\">", "<a href=\"" + kPkg + "/Widget.html#refresh(int)\">"},
        // A member that no interface has loses the attribute.
        {"<a href=\"IWidget_Missing.htm\">x</a>", "<a >x</a>"},
        {"<a href = \"javascript:jump('tovuGadgets/IGadget.htm')\">",
         "<a href=\"" + gadgets + "/IGadget.html\">"},
        {"<a href=\"javascript:jump('tovuGadgets/IGadget_Spin.htm')\">",
         "<a href=\"" + gadgets + "/IGadget.html#spin()\">"},
        {"<a href=\"javascript:jump('IGadget.htm')\">x", "<a >x"},
        // Other shapes stay.
        {"<a href=\"guide.pdf\">", "<a href=\"guide.pdf\">"},
        {"<a href='IWidget.htm'>", "<a href='IWidget.htm'>"},
        // The target is searched inside its own quotes: nothing between two links is lost.
        {"<a href=\"guide.pdf\">Guide</a> and <a href=\"IWidget.htm\">W</a>",
         "<a href=\"guide.pdf\">Guide</a> and <a href=\"" + kPkg + "/IWidget.html\">W</a>"},
        // ".html" is taken whole, and a page anchor stays inside the quoted target.
        {"<a href=\"page.html\">", "<a href=\"" + kPkg + "/page.html\">"},
        {"<a href=\"IShape.htm#Remarks\">", "<a href=\"" + kPkg + "/IShape.html#Remarks\">"},
        {"a&nbsp;b <img src=\".\\bitmaps\\x.gif\">", "a b <img src=\"./bitmaps/x.gif\">"},
        {"<a href=\"IWidget.htm\">1</a><a href=\"IWidget.htm\">2</a>",
         "<a href=\"" + kPkg + "/IWidget.html\">1</a><a href=\"" + kPkg + "/IWidget.html\">2</a>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.converted, m_doc.ConvertHtmlLinks(c.text.c_str(), kWidgetsPath.c_str()).GetString())
            << c.text;
}

TEST_F(LinkConversionTest, OnlyTheFirstLinkTagIsResolved)
{
    struct Case {
        const char* text;
        const char* converted;
    };
    const Case cases[] = {
        {"Use {@link IWidget#count}.", "Use {@link IWidget#getCount()}."},
        {"Use {@link IWidget}.", "Use {@link IWidget}."},
        {"{@link IWidget#color} or {@link IWidget#count}",
         "{@link IWidget#setColor(int)} or {@link IWidget#count}"},
        {"{@link IWidget#nothing}", "{@link IWidget#nothing}"},
        {"{@link IWidget#count", "{@link IWidget#count\n * Above statement has broken link.\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.converted, m_doc.ConvertLinkTags(kWidgetsPath.c_str(), c.text)) << c.text;
}

TEST_F(LinkConversionTest, SeeAlsoKeysBecomeTargets)
{
    struct Case {
        const char* key;
        const char* target;
    };
    const Case cases[] = {
        {"tovuWidgets::IWidget", "com.tovu.plenar.widgets.IWidget"},
        {"tovuWidgets::IWidget::put_Color", "com.tovu.plenar.widgets.IWidget#setColor(int)"},
        {"tovuWidgets::IWidget::putref_Font",
         "com.tovu.plenar.widgets.IWidget#setFontByRef(java.lang.Object)"},
        {"IWidget::get_Count", "com.tovu.plenar.widgets.IWidget#getCount()"},
        {"tovuWidgets::IWidget::get_Nothing", "com.tovu.plenar.widgets.IWidget"},
        {"tovuGadgets::IGadget::Spin", "com.tovu.plenar.gadgets.IGadget#spin()"},
        {"ABCDWidgets::IWidget", "com.tovu.plenar.widgets.ABCDWidgets"},
        {"tovuWidgets::", "com.tovu.plenar.widgets"},
        {"tovuWidgets", ""},
    };
    // Within a generation run, which keeps what it looked up, the targets are the same.
    for (const bool inRun : {false, true}) {
        std::optional<CDatabaseDoc::RunScope> run;
        if (inRun)
            run.emplace(m_doc);
        for (const Case& c : cases)
            EXPECT_EQ(c.target, m_doc.GetSeeAlsoTarget(kWidgetsPath.c_str(), c.key)) << c.key << " " << inRun;
    }
}

TEST_F(LinkConversionTest, SeeAlsoLinesFollowTheMapOrder)
{
    struct Case {
        const char* list;
        const char* lines;
    };
    const Case cases[] = {
        {"tovuWidgets::IWidget;tovuWidgets::IWidget", " * @see com.tovu.plenar.widgets.IWidget\n"},
        // Three targets in one bucket come out newest first.
        {"tovuWidgets::x.A;tovuWidgets::x.B;tovuWidgets::x.C",
         " * @see com.tovu.plenar.widgets.x.C\n * @see com.tovu.plenar.widgets.x.B\n"
         " * @see com.tovu.plenar.widgets.x.A\n"},
        // A's bucket comes before B's, though B was added first; an empty entry, or one that was only the word
        // "CoClass", is skipped and does not end the list.
        {"tovuWidgets::B;;tovuWidgets::A",
         " * @see com.tovu.plenar.widgets.A\n * @see com.tovu.plenar.widgets.B\n"},
        {"CoClass; tovuWidgets::IWidget interface", " * @see com.tovu.plenar.widgets.IWidget\n"},
        {"tovuWidgets::ICoClassHelper", " * @see com.tovu.plenar.widgets.ICoClassHelper\n"},
        {"nothing here", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, m_doc.BuildSeeAlso(kWidgetsPath.c_str(), c.list)) << c.list;
}

// Help pages and keys carry COM names; the types and members the generator renamed for Java
// are found under them, and the links carry the Java names.
TEST_F(LinkConversionTest, RenamedTypesAndMembersAreFoundByTheirComNames)
{
    const CString savedPrefix = g_strClashPrefix;
    g_strClashPrefix = "zz_";
    const std::string clashes = "../../../../com/tovu/plenar/clashes";
    const CString path = doc_test::kClashesPath.c_str();
    struct Case {
        std::string text;
        std::string converted;
    };
    const Case links[] = {
        {"<a href=\"Object.htm\">", "<a href=\"" + clashes + "/zz_Object.html\">"},
        {"<a href=\"Object_wait.htm\">", "<a href=\"" + clashes + "/zz_Object.html#zz_wait()\">"},
        {"<a href=\"Object_Class.htm\">", "<a href=\"" + clashes + "/zz_Object.html#zz_getClass()\">"},
        {"<a href=\"MyProxy_Run.htm\">", "<a href=\"" + clashes + "/MyProxyzz_.html#run()\">"},
    };
    const Case keys[] = {
        {"tovuClashes::Object", "com.tovu.plenar.clashes.zz_Object"},
        {"tovuClashes::Object::wait", "com.tovu.plenar.clashes.zz_Object#zz_wait()"},
        {"tovuClashes::Object::get_Class", "com.tovu.plenar.clashes.zz_Object#zz_getClass()"},
        {"tovuClashes::MyProxy", "com.tovu.plenar.clashes.MyProxyzz_"},
    };
    // Within a generation run, which keeps what it looked up, the links are the same.
    for (const bool inRun : {false, true}) {
        std::optional<CDatabaseDoc::RunScope> run;
        if (inRun)
            run.emplace(m_doc);
        for (const Case& c : links)
            EXPECT_EQ(c.converted, m_doc.ConvertHtmlLinks(c.text.c_str(), path).GetString()) << c.text;
        for (const Case& c : keys)
            EXPECT_EQ(c.converted, m_doc.GetSeeAlsoTarget(path, c.text.c_str()).GetString()) << c.text;
        EXPECT_EQ("Use {@link zz_Object#zz_wait()}.",
                  m_doc.ConvertLinkTags(path, "Use {@link Object#wait}."));
    }
    g_strClashPrefix = savedPrefix;
}

TEST(LinkQualifiedNamesTest, NamesFollowedByABlankBecomeLinks)
{
    const std::string cls =
        "<a href=\"../../../../com/tovu/plenar/widgets/IWidget.html\">com.tovu.plenar.widgets.IWidget</a>";
    const std::string pkg =
        "<a href=\"../../../../com/tovu/plenar/widgets/package-summary.html\">com.tovu.plenar.widgets</a>";
    struct Case {
        std::string text;
        std::string linked;
    };
    const Case cases[] = {
        {"A reference to a com.tovu.plenar.widgets.IWidget ", "A reference to a " + cls + " "},
        {"com.tovu.plenar.widgets ", pkg + " "},
        {"at the end com.tovu.plenar.widgets.IWidget", "at the end com.tovu.plenar.widgets.IWidget"},
        // A package and its class, and two names where one begins the other, each link once.
        {"com.tovu.plenar.widgets and com.tovu.plenar.widgets.IWidget ", pkg + " and " + cls + " "},
        {"com.tovu.plenar.widgets.IWidget com.tovu.plenar.widgets.IWidget2 ",
         cls
             + " <a "
               "href=\"../../../../com/tovu/plenar/widgets/IWidget2.html\">com.tovu.plenar.widgets.IWidget2</"
               "a> "},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.linked, CDatabaseDoc::LinkQualifiedNames(c.text.c_str()).GetString()) << c.text;
}

TEST(ProductAvailabilityTest, CodeNamesEditionsAndExtension)
{
    CDatabaseDoc doc;
    struct Case {
        int code;
        const char* sentence;
    };
    const Case cases[] = {
        {0, ""},
        {8, ""},
        {9, ""},
        {-3, ""},
        {120, ""},
        {1, "Available with Edition One."},
        {7, "Available with Edition One, Edition Two, and Edition Three."},
        {30, "Requires Gamma Extension."},
        {105, "Available with Edition One and Edition Three. Requires Kappa Extension."},
        {115, "Available with Edition One and Edition Three."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sentence, doc.GetProductAvailability(c.code)) << c.code;
}

}  // namespace
