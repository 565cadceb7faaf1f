// Javadoc composition from entries held in memory, without a database file: whole composed
// texts for a type with every section, an interface, a superseded member, hostile database text
// and missing entries, each composed alone and twice within a run.
#include "CDatabaseDoc.h"
#include "DocSource.h"
#include "WidgetLibraries.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using doc_test::kWidgetsPath;
using Field = drevik::DocSource::EntryField;

// One database held in memory; every type library is documented by it.
class MemoryDocSource : public drevik::DocSource
{
public:
    struct Entry {
        std::map<Field, std::string> fields;
        std::string keywords;
    };

    std::map<std::string, Entry> entries;
    std::map<std::string, std::string> exampleTitles;  // by documentation key
    std::map<std::string, std::string> examples;       // by title
    std::map<std::string, std::string> productCodes;   // by library key

    void UseLibrary(const CString&) override {}
    int CurrentDatabase() const override { return 0; }
    bool ReadEntry(const CString& docKey, std::vector<CString>& fields) override
    {
        fields.clear();
        const auto entry = entries.find(docKey.str());
        if (entry != entries.end())
            for (int field = 0; field < EntryFieldCount; ++field)
                fields.push_back(ReadEntryField(docKey, Field(field)));
        return true;
    }
    CString ReadEntryField(const CString& docKey, EntryField field) override
    {
        const auto entry = entries.find(docKey.str());
        if (entry == entries.end())
            return CString();
        const auto value = entry->second.fields.find(field);
        return value == entry->second.fields.end() ? CString() : CString(value->second.c_str());
    }
    CString ReadExampleTitle(const CString& docKey) override { return Find(exampleTitles, docKey); }
    CString ReadExample(const CString& title) override { return Find(examples, title); }
    CString ReadProductCode(const CString& libKey) override { return Find(productCodes, libKey); }
    CString ReadShortDescription(const CString&) override { return CString(); }
    // Like the database's LIKE: the keyword anywhere in the list, letters of either case.
    std::vector<CString> ReadKeywordRows(const CString& keyword) override
    {
        std::vector<CString> rows;
        for (const auto& [key, entry] : entries) {
            CString list(entry.keywords.c_str());
            CString lowerList = list;
            lowerList.MakeLower();
            CString lowerKeyword = keyword;
            lowerKeyword.MakeLower();
            if (lowerList.Find(lowerKeyword) >= 0) {
                rows.emplace_back(key.c_str());
                rows.push_back(list);
            }
        }
        return rows;
    }
    void RunStarts(bool) override {}
    void RunEnds() override {}

private:
    static CString Find(const std::map<std::string, std::string>& table, const CString& key)
    {
        const auto found = table.find(key.str());
        return found == table.end() ? CString() : CString(found->second.c_str());
    }
};

class ComposedTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Member links are resolved against the widget libraries.
        doc_test::BuildWidgetLibraries();
        m_source.entries = {
            {"tovuWidgets::IWidget",
             {{{Field::LongDescription, "A widget with a <a href=\"IWidget_Count.htm\">count</a> beside a "
                                        "<a href=\"javascript:jump('tovuGadgets/IGadget.htm')\">gadget</a>."},
               {Field::Remarks, "  Keeps&nbsp;its state.  "},
               {Field::WhenToUse, "In forms."},
               {Field::SupportedPlatforms, "Desktop"},
               {Field::Singleton, "1"},
               {Field::SeeAlsos, "tovuWidgets::IWidget::put_Color; Gadgetry"},
               {Field::JavaSpecific, "Prefer {@link IWidget#count}."}},
              "Widgetry"}},
            {"tovuWidgets::IPanel",
             {{{Field::LongDescription, "A panel."}, {Field::SupportedPlatforms, "Desktop"}}, ""}},
            {"tovuWidgets::IWidget::get_Count",
             {{{Field::LongDescription, "The count."},
               {Field::Remarks, "   "},
               {Field::Singleton, " 1"},
               {Field::SeeAlsos, "tovuGadgets::IGadget"},
               {Field::JavaSpecific, "<P>@deprecated Use getSize.</P>"},
               {Field::SupersededBy, "IWidget2"}},
              ""}},
            {"tovuWidgets::IHostile",
             {{{Field::LongDescription, "Ends */ here, opens /* there; C:\\users\\u0041 stays text."},
               {Field::Remarks, "<a href=\"IWidget_Missing.htm\">gone</a> and <a href=\"IWidget.htm>open"},
               {Field::JavaSpecific, "See {@link IWidget#Count"}},
              ""}},
            {"tovuGadgets::IGadget", {{{Field::LongDescription, "A gadget."}}, "Spin ; gadgetry"}},
            {"tovuGadgets::IGadgets", {{{Field::LongDescription, "Gadgets."}}, "Gadgetrys"}},
        };
        m_source.exampleTitles = {{"tovuWidgets::IWidget", " Using widgets "},
                                  {"tovuWidgets::IHostile", "Hostile"}};
        m_source.examples = {{"Using widgets", "IWidget w = new IWidget();"}, {"Hostile", "a */ b"}};
        m_source.productCodes = {{"Widgets", "12"}};
    }
    // Links load the types they name into the model's registries.
    void TearDown() override { ClearTypeRegistries(); }

    MemoryDocSource m_source;
    CDatabaseDoc m_doc{m_source};
};

const std::string kAvailability =
    " <h4>Product Availability</h4>\n * Available with Edition Two. Requires Alpha Extension.\n";
const std::string kWidgets = "../../../../com/tovu/plenar/widgets";

TEST_F(ComposedTextTest, EntriesComposeIntoWholeComments)
{
    struct Case {
        const char* docKey;
        bool noPlatforms;
        std::string text;
    };
    const Case cases[] = {
        // Every section in its order; help-page, script and inline links become links between
        // the generated pages; plain Java-specific text goes before the @see lines.
        {"tovuWidgets::IWidget", false,
         " <h4>Description</h4>\n"
         " * A widget with a <a href=\""
             + kWidgets
             + "/IWidget.html#getCount()\">count</a> beside a "
               "<a href=\"../../../../com/tovu/plenar/gadgets/IGadget.html\">gadget</a>.\n"
               " <h4>Remarks</h4>\n"
               " * Keeps its state.\n"
               " <h4>When To Use</h4>\n"
               " * In forms.\n"
               " <h4>Example:</h4>\n"
               " * IWidget w = new IWidget();\n"
             + kAvailability
             + " <h4>Supported Platforms</h4>\n"
               " * Desktop\n"
               " <h4>Singleton:</h4>\n"
               " * This type is a singleton. \n"
               "Prefer {@link IWidget#getCount()}.\n"
               " * @see com.tovu.plenar.widgets.IWidget#setColor(int)\n"
               " * @see com.tovu.plenar.gadgets.IGadget\n"
               "\n"},
        // An interface's comment leaves the platforms out.
        {"tovuWidgets::IPanel", true, " <h4>Description</h4>\n * A panel.\n" + kAvailability},
        // The replacement comes first, a blank section is left out, only "1" makes a singleton,
        // and a deprecation stays after the @see lines.
        {"tovuWidgets::IWidget::get_Count", false,
         "  <h4>Superseded By</h4>\n * <a href=\"IWidget2.html\">IWidget2</a>\n"
         " <h4>Description</h4>\n * The count.\n"
             + kAvailability
             + " * @see com.tovu.plenar.gadgets.IGadget\n"
               "\n"
               "@deprecated Use getSize.\n"},
        // Database text cannot end the comment, open another or form a Unicode escape; a link
        // to a member that is not found loses its target, an unclosed attribute stays as it is,
        // and an unclosed inline link is marked.
        {"tovuWidgets::IHostile", false,
         " <h4>Description</h4>\n"
         " * Ends *\\/ here, opens \\/* there; C:\\\\users\\\\u0041 stays text.\n"
         " <h4>Remarks</h4>\n"
         " * <a >gone</a> and <a href=\"IWidget.htm>open\n"
         " <h4>Example:</h4>\n"
         " * a *\\/ b\n"
             + kAvailability
             + "See {@link IWidget#Count\n"
               " * Above statement has broken link.\n"
               "\n"},
        // Without an entry only the library's availability remains; without both, nothing.
        {"tovuWidgets::INothing", false, kAvailability},
        {"tovuOthers::IThing", false, ""},
        {"", false, ""},
    };
    for (const bool inRun : {false, true}) {
        std::optional<CDatabaseDoc::RunScope> run;
        if (inRun)
            run.emplace(m_doc);
        for (const Case& c : cases) {
            EXPECT_EQ(c.text, m_doc.ComposeJavadoc(kWidgetsPath.c_str(), c.docKey, c.noPlatforms).str())
                << c.docKey << " in run " << inRun;
            // A run gives the text it kept the same as it composed it.
            EXPECT_EQ(c.text, m_doc.ComposeJavadoc(kWidgetsPath.c_str(), c.docKey, c.noPlatforms).str())
                << c.docKey << " again in run " << inRun;
        }
    }
}

}  // namespace
