// The name tables' default rules, the shared constants joined without separators, and the
// key-value mapping file.
#include "CDatabaseDoc.h"
#include "DocConstants.h"
#include "OptionState.h"
#include "TestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using drevik::test::TempDir;
using drevik::test::WriteFile;

// Copies the map into an ordered std::map, so comparisons do not depend on the hash order and
// gtest can print both sides.
std::map<std::string, std::string> Rows(const CMapStringToString& map)
{
    std::map<std::string, std::string> rows;
    CString key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        rows[key.GetString()] = value.GetString();
    }
    return rows;
}

TEST(NameTablesTest, RowsAndTheDefaultRule)
{
    CDatabaseDoc doc;
    const CDatabaseDoc::NameTables tables = doc.GetNameTables();
    // Row counts of each table, so an added or lost row fails here.
    EXPECT_EQ(7, tables.libraryPackage.GetSize());
    EXPECT_EQ(1, tables.referenceFolder.GetSize());
    EXPECT_EQ(15, tables.overviewPage.GetSize());
    EXPECT_EQ(15, tables.diagramPrefix.GetSize());
    EXPECT_EQ(9, tables.beanFolders.GetSize());

    // Without a row, the package is the prefix plus the name after its first four characters. For
    // example, "smplcoreengine" gives "coreengine", and "ABCD" leaves only the prefix.
    EXPECT_EQ(JAVA_PACKAGE_PREFIX + "widgets", doc.GetJavaPackage("ABCDWidgets"));
    EXPECT_EQ(JAVA_PACKAGE_PREFIX + "coreEngine", doc.GetJavaPackage("SmplCoreEngine"));
    // Rows are found by exact name only.
    EXPECT_EQ(JAVA_PACKAGE_PREFIX + "coreengine", doc.GetJavaPackage("smplcoreengine"));
    EXPECT_EQ(JAVA_PACKAGE_PREFIX, doc.GetJavaPackage("ABCD"));
    // Names of four characters or fewer get "" from each of the three lookups.
    for (const char* shortName : {"", "ABC", "ABCD"}) {
        EXPECT_EQ(CString(""), doc.GetReferenceFolder(shortName));
        EXPECT_EQ(CString(""), doc.GetOverviewPageName(shortName));
        EXPECT_EQ(CString(""), doc.GetDiagramPrefix(shortName));
    }
    EXPECT_EQ(CString("Widgets"), doc.GetReferenceFolder("ABCDWidgets"));
    EXPECT_EQ(CString("core_engine"), doc.GetReferenceFolder("SmplCoreEngine"));
    EXPECT_EQ(CString("controls"), doc.GetOverviewPageName("SmplGridCtrl"));
    EXPECT_EQ(CString("Controls"), doc.GetDiagramPrefix("SmplGridCtrl"));
    // A row whose value is empty gives "", not the default.
    EXPECT_EQ(CString(""), doc.GetDiagramPrefix("SmplVersion"));
}

TEST(NameTablesTest, ConstantsJoinWithoutSeparators)
{
    // The constants are joined with plain concatenation: the prefix ends in '.', folders end in
    // '/' and extensions begin with '.'.
    EXPECT_EQ('.', JAVA_PACKAGE_PREFIX[JAVA_PACKAGE_PREFIX.GetLength() - 1]);
    for (const CString& folder :
         {DOC_JAVA_FOLDER, DOC_LIBRARY_REFERENCE_FOLDER, DOC_DIAGRAMS_FOLDER, DOC_ROOT_RELATIVE_PATH})
        EXPECT_EQ('/', folder[folder.GetLength() - 1]) << folder.GetString();
    for (const CString& ext : {JAVADOC_PAGE_EXT, DOC_PAGE_EXT, TYPELIB_FILE_EXT})
        EXPECT_EQ('.', ext[0]) << ext.GetString();
    EXPECT_EQ(CString("../../../../../../"), DOC_ROOT_RELATIVE_PATH);
    // A dot followed by three letters.
    EXPECT_EQ(4, TYPELIB_FILE_EXT.GetLength());
    for (const CString& file : {SECOND_DOC_MDB, THIRD_DOC_MDB}) {
        EXPECT_EQ(CString(".mdb"), file.Right(4));
        EXPECT_NE(MAIN_DOC_MDB, file);
    }
    EXPECT_NE(SECOND_DOC_MDB, THIRD_DOC_MDB);
}

class MappingFileTest : public ::testing::Test
{
protected:
    // Clears the global config path so later tests do not read this folder's mapping file.
    void TearDown() override { g_strConfigPath = ""; }
    TempDir m_dir;
};

TEST_F(MappingFileTest, LinesBecomeRowsAndLaterReadingsAddToThem)
{
    g_strConfigPath = m_dir.path().c_str();
    // From these lines: comments, blank and whitespace-only lines are skipped; keys and values are
    // trimmed; the split is at the first comma, so "a,b,c" gives "b,c"; an empty value is kept; an
    // empty key or a line without a comma is dropped; a later duplicate replaces an earlier one.
    WriteFile(m_dir / "infopath-guid.txt", "# note\n"
                                           "\n"
                                           "   \t\n"
                                           "  key , value  \r\n"
                                           "a,b,c\n"
                                           "e,\n"
                                           ",x\n"
                                           "  ,y\n"
                                           "x\n"
                                           "dup,first\n"
                                           "dup,second\n");
    CDatabaseDoc doc;
    doc.SetMappingEnabled(true);
    const std::map<std::string, std::string> first = {
        {"key", "value"}, {"a", "b,c"}, {"e", ""}, {"dup", "second"}};
    EXPECT_EQ(first, Rows(doc.GetInfoPathGuids()));

    // Disabling the mapping keeps the rows already read.
    doc.SetMappingEnabled(false);
    EXPECT_FALSE(doc.IsMappingEnabled());
    EXPECT_EQ(first, Rows(doc.GetInfoPathGuids()));

    WriteFile(m_dir / "infopath-guid.txt", "a,z\nnew,page\n");
    // Enabling again re-reads the file and merges it in: "a" becomes "z", "new" is added, and the
    // three untouched rows remain, five in all.
    doc.SetMappingEnabled(true);
    EXPECT_TRUE(doc.IsMappingEnabled());
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"key", "value"}, {"a", "z"}, {"e", ""}, {"dup", "second"}, {"new", "page"}}),
              Rows(doc.GetInfoPathGuids()));

    // A folder without the file, and a path longer than 259 characters, change nothing.
    g_strConfigPath = (m_dir / "nowhere").c_str();
    doc.LoadMappingFile();
    // 250 characters plus the file name pass 259, so the load is refused and the count stays 5.
    g_strConfigPath = CString('x', 250);
    doc.LoadMappingFile();
    EXPECT_EQ(5, doc.GetInfoPathGuids().GetSize());
}

// A mapping file that is no regular file is refused with a message rather than read (a link to
// /dev/zero would never end, a FIFO would wait for a writer); a line longer than 64 KiB is
// reported by its number, and the lines before it are kept.
TEST_F(MappingFileTest, OnlyARegularFileIsReadAndALineIsBounded)
{
    g_strConfigPath = m_dir.path().c_str();
    const std::string path = (m_dir / "infopath-guid.txt").string();
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string message;
    };
    const Case cases[] = {
        {"link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); },
         path + " is not a regular file; only regular files are read.\n"},
        {"FIFO", [&] { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); },
         path + " is not a regular file; only regular files are read.\n"},
        {"long line", [&] { WriteFile(path, "a,b\n" + std::string(70000, 'x') + ",y\nc,d\n"); },
         "Line 2 of " + path + " is longer than 65536 bytes; the rest of the file is not read.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces whatever the previous one left at the path, and a fresh document
        // reads it.
        std::filesystem::remove(path);
        c.make();
        CDatabaseDoc doc;
        testing::internal::CaptureStdout();
        doc.SetMappingEnabled(true);
        EXPECT_EQ(c.message, testing::internal::GetCapturedStdout());
        const std::map<std::string, std::string> rows = c.message.rfind("Line", 0) == 0
                                                            ? std::map<std::string, std::string>{{"a", "b"}}
                                                            : std::map<std::string, std::string>{};
        EXPECT_EQ(rows, Rows(doc.GetInfoPathGuids()));
    }
}

}  // namespace
