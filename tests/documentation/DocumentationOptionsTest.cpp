// GenerateJavadoc and ConfigPath: documentation goes on only with three databases open, a
// database that cannot be opened leaves it off with nothing open, and a second
// GenerateJavadoc opens afresh.
#include "CDrevikerator.h"
#include "DocConstants.h"
#include "DocFixtures.h"
#include "OptionState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using drevik::test::TempDir;
using drevik::test::WriteFile;

// Sets a text option; the BSTR is freed after the call, as the callers do. The text of a
// CDBException that leaves SetOption, or "".
std::string SetText(CDrevikerator& generator, int option, const std::string& text)
{
    // VariantInit leaves the VARIANT empty before the BSTR goes in, so the VariantClear below
    // frees only what this function allocated.
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringFromUtf8(text.c_str());
    std::string error;
    try {
        generator.SetOption(option, v);
    } catch (CDBException* e) {
        error = e->m_strError.str();
        e->Delete();
    }
    // This runs after the try block whether or not SetOption threw, so the BSTR is freed on both
    // paths.
    VariantClear(&v);
    return error;
}

class DocumentationOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each of the three databases is filled from DocTables with its own file name, so a query
        // shows which database answered, for example THIRD_DOC_MDB + " library".
        for (const CString& file : {MAIN_DOC_MDB, SECOND_DOC_MDB, THIRD_DOC_MDB})
            doc_test::WriteDatabase(m_dir / file.GetString(), doc_test::DocTables(file.GetString()));
    }
    void TearDown() override
    {
        // The two option globals outlive a generator object, so a directory left set here would
        // carry into the next test of the same process.
        g_strJavadocDir = "";
        g_strConfigPath = "";
    }

    int OpenCount(CDrevikerator& generator)
    {
        CDatabaseDoc& doc = generator.Documentation();
        // Each IsOpen converts to 0 or 1, so the sum runs from 0 to 3.
        return doc.GetConnectionAt(0).IsOpen() + doc.GetConnectionAt(1).IsOpen()
               + doc.GetConnectionAt(2).IsOpen();
    }

    TempDir m_dir;
};

TEST_F(DocumentationOptionsTest, ThreeDatabasesSwitchDocumentationOn)
{
    CDrevikerator generator(nullptr);
    CDatabaseDoc& doc = generator.Documentation();
    // An empty result means SetOption raised no CDBException.
    EXPECT_EQ("", SetText(generator, CDrevikerator::GenerateJavadoc, m_dir.path().string()));
    EXPECT_TRUE(doc.IsDocEnabled());
    EXPECT_EQ(3, OpenCount(generator));
    EXPECT_EQ(doc_test::ConnectString(m_dir / MAIN_DOC_MDB.GetString()), doc.GetConnectString(0).str());
    EXPECT_EQ(doc_test::ConnectString(m_dir / THIRD_DOC_MDB.GetString()), doc.GetConnectString(2).str());

    // This path is answered from the third database, as the expected description shows.
    doc.UseConnection("/libs/SmplServer.tlb");
    EXPECT_EQ(THIRD_DOC_MDB + " library",
              doc.QueryValue("Libraries", "Short Description", "Name", " = ", "Lib"));

    // A second GenerateJavadoc reads the databases afresh.
    doc_test::WriteDatabase(m_dir / THIRD_DOC_MDB.GetString(), doc_test::DocTables("renewed"));
    // The third file was rewritten after the first call, so "renewed library" can only come from a
    // fresh open.
    EXPECT_EQ("", SetText(generator, CDrevikerator::GenerateJavadoc, m_dir.path().string()));
    doc.UseConnection("/libs/SmplServer.tlb");
    EXPECT_EQ(CString("renewed library"),
              doc.QueryValue("Libraries", "Short Description", "Name", " = ", "Lib"));

    // "" switches documentation off and leaves the connections open.
    EXPECT_EQ("", SetText(generator, CDrevikerator::GenerateJavadoc, ""));
    EXPECT_FALSE(doc.IsDocEnabled());
    EXPECT_EQ(3, OpenCount(generator));
}

TEST_F(DocumentationOptionsTest, AMissingDatabaseLeavesDocumentationOff)
{
    CDrevikerator generator(nullptr);
    // With only the second file gone, the expectation below is that none of the three connections
    // stays open, not just the missing one.
    std::filesystem::remove(m_dir / SECOND_DOC_MDB.GetString());
    EXPECT_EQ("", SetText(generator, CDrevikerator::GenerateJavadoc, m_dir.path().string()));
    EXPECT_FALSE(generator.Documentation().IsDocEnabled());
    EXPECT_EQ(0, OpenCount(generator));
}

// A file that is no database makes SetOption fail: documentation stays off, nothing is
// open, and the directory option keeps its earlier value, also after an earlier success.
TEST_F(DocumentationOptionsTest, AFileThatIsNoDatabaseFailsAndLeavesNothingOpen)
{
    const std::string good = drevik::test::ReadFile(m_dir / THIRD_DOC_MDB.GetString());
    // The three contents are an empty file, the first two 4096-byte pages of a valid database
    // (8192 bytes), and plain text.
    const std::string broken[] = {"", good.substr(0, 2 * 4096), "no database at all\n"};
    for (const std::string& bytes : broken) {
        // The earlier success opens all three connections first, so the case shows that a failure
        // also closes connections that were already open.
        for (bool earlierSuccess : {false, true}) {
            TempDir other;
            for (const CString& file : {MAIN_DOC_MDB, SECOND_DOC_MDB, THIRD_DOC_MDB})
                std::filesystem::copy_file(m_dir / file.GetString(), other / file.GetString());
            WriteFile(other / THIRD_DOC_MDB.GetString(), bytes);

            CDrevikerator generator(nullptr);
            const std::string earlier = earlierSuccess ? m_dir.path().string() : "";
            if (earlierSuccess) {
                ASSERT_EQ("", SetText(generator, CDrevikerator::GenerateJavadoc, earlier));
            }
            // Stdout is captured so the test can check that the failure prints nothing.
            testing::internal::CaptureStdout();
            EXPECT_NE("", SetText(generator, CDrevikerator::GenerateJavadoc, other.path().string()));
            EXPECT_EQ("", testing::internal::GetCapturedStdout());
            // The byte count names the broken content in a failure message: 0, 8192 or 19.
            EXPECT_FALSE(generator.Documentation().IsDocEnabled()) << bytes.size();
            EXPECT_EQ(0, OpenCount(generator)) << bytes.size();
            // The directory option keeps "" without an earlier success, or m_dir after one, never
            // the failing directory.
            EXPECT_EQ(earlier, g_strJavadocDir.str());
        }
    }
}

TEST_F(DocumentationOptionsTest, ConfigPathReadsTheMappingFile)
{
    CDrevikerator generator(nullptr);
    // Each line of the mapping file pairs a name with a page, here "Widgets" with
    // "widgets_overview".
    WriteFile(m_dir / INFOPATH_MAP_FILE.GetString(), "Widgets,widgets_overview\n");
    SetText(generator, CDrevikerator::ConfigPath, m_dir.path().string());
    CString page;
    EXPECT_TRUE(generator.Documentation().GetInfoPathGuids().Lookup("Widgets", page));
    EXPECT_EQ(CString("widgets_overview"), page);

    // The new directory has no mapping file, yet mapping stays on and the one entry read before is
    // kept.
    SetText(generator, CDrevikerator::ConfigPath, (m_dir / "nowhere").string());
    EXPECT_TRUE(generator.Documentation().IsMappingEnabled());
    EXPECT_EQ(1, generator.Documentation().GetInfoPathGuids().GetSize());
}

}  // namespace
