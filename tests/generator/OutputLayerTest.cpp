// The output layer: line ends on disk and in memory, every closed file reaching the sink in
// memory, the real cause of an open failure, and names that would leave the output folder.
#include "GeneratorFixture.h"

#include "CEnum.h"
#include "CLibrary.h"
#include "CModule.h"
#include "CWembrelApp.h"

#include <cerrno>
#include <functional>

namespace generator_test {
namespace {

using drevik::test::ReadFile;
using drevik::test::TextEquals;
using drevik::test::WriteFile;

class OutputLayerTest : public GeneratorTest
{
protected:
    // A fresh temporary folder for each test's output.
    TempDir m_out;
};

TEST_F(OutputLayerTest, LineFeedsAreStoredAsCrLfAndNothingIsAdded)
{
    CDrevikerator generator(nullptr);
    CStdioFile file;
    const std::string path = (m_out / "A.java").string();
    generator.OpenOutputFile(file, path.c_str());
    // Each line feed becomes CR LF on disk, and no line end is added after the last text "two".
    generator.WriteText(file, "one\n");
    generator.WriteText(file, "two");
    generator.CloseOutputFile(file);
    // A closed or never opened file swallows further text.
    generator.WriteText(file, "lost\n");
    // A second close of a file that is already closed raises nothing.
    generator.CloseOutputFile(file);
    EXPECT_EQ("one\r\ntwo", ReadFile(path));
}

TEST_F(OutputLayerTest, DataThatCannotBeStoredFailsTheClose)
{
    // Opening /dev/full succeeds but every write fails with ENOSPC. The test is skipped on systems
    // without it.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CDrevikerator generator(nullptr);
    CStdioFile file;
    generator.OpenOutputFile(file, "/dev/full");
    generator.WriteText(file, "buffered until the close\n");
    try {
        // The text is still buffered, so the failure surfaces only at the close. It is thrown as a
        // pointer, which the handler frees with Delete.
        generator.CloseOutputFile(file);
        ADD_FAILURE() << "the close reported success";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::diskFull, e->m_cause);
        EXPECT_EQ(ENOSPC, e->m_lOsError);
        e->Delete();
    }
    // The file ends closed even though its close failed.
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(OutputLayerTest, InMemoryEveryClosedFileReachesTheSinkOnceWithPlainLineFeeds)
{
    RecordingSink sink;
    CDrevikerator generator(&sink);
    // Output goes to the sink instead of disk.
    generator.SetGenerateFiles(false);
    generator.BuildOptionsComment();
    CLibrary library;

    CEnum type;
    type.m_strName = "MemEnum";
    CModule module;
    module.m_strName = "MemModule";
    module.m_arrTypes.Add("final int");
    module.m_arrNames.Add("One");
    module.m_arrValues.Add("1");
    // The folder needs a trailing slash because OutputFilePath joins folder, name and extension
    // directly, as the last test shows.
    CString dir = CString(m_out.path().string() + "/");
    generator.WriteEnum(&type, dir, library);
    generator.WriteModule(&module, dir, library);

    // One entry per file, in the order written. Each carries the bare file name and text with
    // plain line feeds.
    ASSERT_EQ(2u, sink.m_code.size());
    EXPECT_EQ("MemEnum.java", sink.m_code[0].first);
    EXPECT_TRUE(MatchesExpected("MemEnum.java", sink.m_code[0].second, "", false));
    EXPECT_EQ("MemModule.java", sink.m_code[1].first);
    EXPECT_TRUE(MatchesExpected("MemModule.java", sink.m_code[1].second, "", false));
    // Nothing reaches the disk.
    EXPECT_TRUE(fs::is_empty(m_out.path()));
}

TEST_F(OutputLayerTest, OpenFailureCarriesTheRealCause)
{
    // A directory under the name a file must take.
    fs::create_directory(m_out / "Taken.java");
    struct Case {
        std::string path;
        int cause;
        int osError;
        std::string text;  // part of the exception's description
    };
    // A single name of over 300 characters, longer than the usual 255-byte limit for one path
    // component.
    const std::string tooLong = (m_out / (std::string(300, 'L') + ".java")).string();
    // A message shows a long path by its start and end.
    const std::string shown = tooLong.substr(0, 96) + "..." + tooLong.substr(tooLong.size() - 96);
    const Case cases[] = {
        {(m_out / "missing" / "A.java").string(), CFileException::badPath, ENOENT,
         " does not exist: it was removed, or never made."},
        {(m_out / "Taken.java").string(), CFileException::accessDenied, EISDIR,
         " is a directory, not a file."},
        {tooLong, CFileException::badPath, ENAMETOOLONG,
         "The name " + shown + " is too long for the file system."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CDrevikerator generator(nullptr);
        CStdioFile file;
        try {
            generator.OpenOutputFile(file, c.path.c_str());
            ADD_FAILURE() << "opened";
        } catch (CFileException* e) {
            EXPECT_EQ(c.osError, e->m_lOsError);
            EXPECT_EQ(c.path, e->m_strFileName.GetString());
            EXPECT_NE(CFileException::none, e->m_cause);
            // The description must name the specific cause, not only carry a code.
            EXPECT_NE(std::string::npos, std::string(e->GetErrorText()).find(c.text))
                << e->GetErrorText().GetString();
            e->Delete();
        }
        // A failed open leaves the file closed.
        EXPECT_FALSE(file.IsOpen());
    }
}

// A link planted under a generated file's name is replaced by the file; what it leads to
// outside the output folder stays as it was (or absent).
TEST_F(OutputLayerTest, LinksUnderAFileNameAreReplacedNotWrittenThrough)
{
    // A second temporary folder, outside the output folder, holds the link targets.
    TempDir outside;
    struct Case {
        const char* name;
        std::function<void(const fs::path& link, const fs::path& target)> plant;
        bool targetExists;
    };
    const Case cases[] = {
        {"symbolic link to a file",
         [](const fs::path& link, const fs::path& target) {
             WriteFile(target, "precious\n");
             fs::create_symlink(target, link);
         },
         true},
        {"symbolic link to nothing",
         [](const fs::path& link, const fs::path& target) { fs::create_symlink(target, link); }, false},
        {"hard link",
         [](const fs::path& link, const fs::path& target) {
             WriteFile(target, "precious\n");
             fs::create_hard_link(target, link);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = m_out / "Planted.java";
        const fs::path target = outside / "target.txt";
        // Both names are reused across cases, so each case starts without them.
        fs::remove(link);
        fs::remove(target);
        c.plant(link, target);

        CDrevikerator generator(nullptr);
        CStdioFile file;
        generator.OpenOutputFile(file, link.string().c_str());
        generator.WriteText(file, "generated\n");
        generator.CloseOutputFile(file);

        // symlink_status does not follow links, so a regular file here means the link itself was
        // replaced. A link count of 1 shows that the hard link was broken too.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
        EXPECT_EQ(1u, fs::hard_link_count(link));
        EXPECT_EQ("generated\r\n", ReadFile(link));
        EXPECT_EQ(c.targetExists, fs::exists(target));
        if (c.targetExists) {
            EXPECT_EQ("precious\n", ReadFile(target));
        }
        // No temporary or leftover entry remains beside the generated file.
        EXPECT_EQ(std::vector<std::string>{"Planted.java"}, drevik::test::FileNames(m_out.path()));
    }
}

TEST_F(OutputLayerTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Empty, parent-directory, either separator, and any name containing "..".
    const char* refused[] = {"", "..", "../Up", "a/b", "a\\b", "x..y"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        try {
            drevik::OutputFiles::OutputFilePath("/out/", name, ".java");
            ADD_FAILURE() << "accepted";
        } catch (CFileException* e) {
            EXPECT_EQ(CFileException::badPath, e->m_cause);
            e->Delete();
        }
    }
    EXPECT_EQ(CString("/out/Good.java"), drevik::OutputFiles::OutputFilePath("/out/", "Good", ".java"));
}

TEST_F(OutputLayerTest, EnsureResourceDllReloadsTheLibraryWhenTheMarkerIsMissing)
{
    // The current handle is saved, then cleared so that EnsureResourceDll has to call the loader.
    HINSTANCE before = AfxGetResourceHandle();
    AfxSetResourceHandle(nullptr);
    // The application's loader, as the command-line run installs it.
    drevik::SetResourceModuleLoader([] { return theApp.LoadResourceDll() != FALSE; });
    CDrevikerator generator(nullptr);
    generator.EnsureResourceDll();
    CString marker;
    // Loading a string by its id succeeds only once the resource library is loaded.
    EXPECT_TRUE(marker.LoadString(103));
    // The loader and the handle are restored so that later tests see the process as before.
    drevik::SetResourceModuleLoader(nullptr);
    AfxSetResourceHandle(before);
}

}  // namespace
}  // namespace generator_test
