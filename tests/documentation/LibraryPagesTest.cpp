// The library pages: "package.html" of a library byte for byte, and the bean pages of the
// controls library in a folder beside the output folder.
#include "../generator/GeneratorFixture.h"
#include "CDatabaseDoc.h"
#include "CLibrary.h"
#include "DocFixtures.h"
#include "LibraryRegistration.h"
#include "OptionState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using doc_test::ConnectString;
using drevik::test::TempDir;

// Reads the page in binary mode, so the "\r\n" pairs in the expected text are compared exactly as
// written.
std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Product codes drive the availability sentence: 1 gives "Available with Edition One.", 30 gives
// "Requires Gamma Extension." and 2 gives "Available with Edition Two.", as the expected pages
// below show.
std::vector<jet4::Table> LibraryTables()
{
    using jet4::Type;
    return {doc_test::DocumentationTable(),
            {"Libraries",
             {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
             {{"Widgets", "Widgets for forms", "1"},
              {"Controls", "Controls.", "30"},
              {"SmplGridCtrl", "A grid", "2"}}}};
}

class LibraryPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first two connect strings name the same fixture database and the third is empty.
        doc_test::WriteDatabase(m_dir / "docs.mdb", LibraryTables());
        const CString connect = ConnectString(m_dir / "docs.mdb").c_str();
        m_doc.SetConnectStrings(connect, connect, "");
        // The mapping file names the overview page of Widgets.
        const CString configPath = g_strConfigPath;
        // The mapping file is read from g_strConfigPath when mapping is enabled, so the path must
        // point at the temporary folder before that call and be restored after it. Its single row,
        // Widgets to A1B2, becomes the "java/A1B2.htm" overview link.
        g_strConfigPath = m_dir.path().c_str();
        drevik::test::WriteFile(m_dir / "infopath-guid.txt", "Widgets,A1B2\n");
        m_doc.SetMappingEnabled(true);
        g_strConfigPath = configPath;
    }

    TempDir m_dir;
    CDatabaseDoc m_doc;
};

TEST_F(LibraryPagesTest, LibraryPageHoldsDescriptionLinksAndAvailability)
{
    const auto out = m_dir / "out" / "com" / "tovu" / "plenar" / "widgets";
    // Library {1} has both a type library path and an output folder, while {2} has only a path.
    // Only {1} therefore gets a page, which the count at the end checks.
    g_mapLibIdToPath.SetAt("{1}", (m_dir / "ABCDWidgets.tlb").c_str());
    g_mapLibIdToOutputDir.SetAt("{1}", out.c_str());
    g_mapLibIdToPath.SetAt("{2}", (m_dir / "ABCDPackageOnly.tlb").c_str());
    CLibrary::WriteLibraryDocs(&m_doc);
    // The maps are global, so they are emptied here to keep the registration out of later tests.
    g_mapLibIdToPath.RemoveAll();
    g_mapLibIdToOutputDir.RemoveAll();

    // "Widgets for forms" gains a final period, while "Controls." in the next test keeps its
    // single one. The overview link appears only because the mapping names Widgets. The links
    // start with a fixed run of six "../".
    EXPECT_EQ(
        "<body>Widgets for forms.<p>For information on how to use this package, see the "
        "<a href=\"../../../../../../java/A1B2.htm\"> Widgets library overview</a> and "
        "<a href=\"../../../../../../diagrams/engine/WidgetsObjectModel.pdf\">object model diagram</a>.   "
        "<h4>Product Availability</h4>\r\n Available with Edition One.\r\n\r\n</body>",
        Read(out / "package.html"));
    // Only libraries with an output folder get a page.
    int pages = 0;
    // Searches the whole temporary folder, so a page written anywhere else under it would be
    // counted too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.path()))
        pages += entry.path().filename() == "package.html";
    EXPECT_EQ(1, pages);
}

TEST_F(LibraryPagesTest, BeanPagesLieBesideTheOutputFolder)
{
    const auto out = m_dir / "gen" / "controls";
    // The bean pages go to "beans" beside "controls" under "gen", one folder deeper per bean,
    // which is why the grid page's diagram link has seven "../". Its text comes from the
    // SmplGridCtrl row, whose code 2 gives Edition Two.
    m_doc.DocumentLibrary((m_dir / "SmplControls.tlb").c_str(), out.c_str(), true);
    EXPECT_EQ(
        "<body>Controls.<p>For information on how to use this package, see the "
        "<a href=\"../../../../../../diagrams/engine/ControlsObjectModel.pdf\">object model diagram</a>.   "
        "<h4>Product Availability</h4>\r\n Requires Gamma Extension.\r\n\r\n</body>",
        Read(out / "package.html"));
    EXPECT_EQ("<body>A grid.<p>For information on how to use this package, see the "
              "<a href=\"../../../../../../../diagrams/engine/ControlsObjectModel.pdf\">object model "
              "diagram</a>.   "
              "<h4>Product Availability</h4>\r\n Available with Edition Two.\r\n\r\n</body>",
              Read(m_dir / "gen" / "beans" / "grid" / "package.html"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "gen" / "beans" / "tree" / "package.html"));
}

TEST_F(LibraryPagesTest, RelativeFolderGetsNoPage)
{
    m_doc.DocumentLibrary((m_dir / "ABCDWidgets.tlb").c_str(), "relative/widgets", true);
    // The relative folder is checked against the current working directory: neither a page nor the
    // folder may appear there.
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

// Pages that cannot be written are errors the generator's sink hears, each naming its path.
TEST_F(LibraryPagesTest, PagesThatCannotBeWrittenAreReportedToTheSink)
{
    generator_test::RecordingSink sink;
    m_doc.SetEvents(&sink);
    // The 250-character folder name makes the page path too long.
    const std::string longFolder = (m_dir / std::string(250, 'w')).string();
    // A directory already named package.html stands where the page would go.
    std::filesystem::create_directories(m_dir / "taken" / "package.html");
    struct Case {
        std::string typeLib;
        std::string outputDir;
        std::vector<std::string> messages;
        std::vector<std::string> paths;
    };
    // The SmplControls case yields two messages, both naming "controls": one for the library page
    // and one for the bean folder.
    const Case cases[] = {
        {"ABCDWidgets.tlb",
         "relative/widgets",
         {"The folder relative/widgets cannot hold a documentation page."},
         {"relative/widgets"}},
        {"ABCDWidgets.tlb",
         longFolder,
         {"The path " + longFolder + "/package.html is too long for a documentation page."},
         {longFolder + "/package.html"}},
        // Without a folder above the output folder the bean pages have no place.
        {"SmplControls.tlb",
         "controls",
         {"The folder controls cannot hold a documentation page.",
          "No folder beside controls holds the bean pages."},
         {"controls", "controls"}},
        {"ABCDWidgets.tlb",
         (m_dir / "taken").string(),
         {(m_dir / "taken" / "package.html").string() + " is a directory, not a file."},
         {(m_dir / "taken" / "package.html").string()}},
    };
    for (const Case& c : cases) {
        // The sink keeps its records between calls, so each case starts from empty lists and a
        // cleared error flag.
        sink.m_messages.clear();
        sink.m_fileNames.clear();
        sink.m_bError = false;
        try {
            // A CFileException thrown by pointer must be released with Delete(). Its text must
            // equal the last message the sink heard.
            m_doc.DocumentLibrary((m_dir / c.typeLib).c_str(), c.outputDir.c_str(), true);
        } catch (CFileException* e) {
            // A file that cannot be opened still ends the pass, with its real cause.
            EXPECT_EQ(c.messages.back(), e->GetErrorText().GetString());
            e->Delete();
        }
        EXPECT_TRUE(sink.m_bError) << c.outputDir;
        EXPECT_EQ(c.messages, sink.m_messages) << c.outputDir;
        EXPECT_EQ(c.paths, sink.m_fileNames) << c.outputDir;
    }
}

}  // namespace
