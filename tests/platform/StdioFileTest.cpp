#include "StdioFile.h"
#include "FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using drevik::test::ReadFile;
using drevik::test::TempDir;
using drevik::test::WriteFile;

TEST(StdioFileWrite, TextModeStoresLineFeedsAsCrLf)
{
    TempDir dir;
    std::string path = (dir / "Out.java").string();
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        file.WriteString("package a;\n\n");
        file.WriteString("class B {");
        file.WriteString("}\nend \xC3\xA9");
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(ReadFile(dir / "Out.java"), "package a;\r\n\r\nclass B {}\r\nend \xC3\xA9");

    // Opening again with create truncates; binary mode keeps line feeds.
    CStdioFile again(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    again.WriteString("x\n");
    again.Close();
    EXPECT_EQ(ReadFile(dir / "Out.java"), "x\n");
}

// Long texts, given with their length, convert every line end wherever it falls: runs of
// line ends alone, a line end as the last byte, long lines and text without any.
TEST(StdioFileWrite, LongTextsConvertEveryLineEnd)
{
    TempDir dir;
    std::string mixed;
    for (int i = 0; i < 3000; ++i)
        mixed += std::string(static_cast<size_t>(i % 23), 'a' + i % 26) + "\n";
    const std::string cases[] = {
        std::string(20000, '\n'),
        std::string(8191, 'x') + "\n" + std::string(8192, 'y') + "\n\n",
        mixed,
        std::string(30000, 'z'),
    };
    for (const std::string& text : cases) {
        const fs::path path = dir / "Long.java";
        {
            CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
            file.WriteString(text.data(), text.size());
            file.WriteString("tail\n");
            file.Close();
        }
        std::string expected;
        for (char ch : text + "tail\n")
            expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(expected, ReadFile(path)) << text.size();
    }
}

// A long text file, written by two files open side by side in pieces of every length, keeps
// every byte: line ends that fall on any boundary of the buffer's inner pieces or of a whole
// buffer become CR LF all the same.
TEST(StdioFileWrite, LongTextFilesSideBySideKeepEveryByte)
{
    TempDir dir;
    std::string expected[2];
    {
        CStdioFile files[2];
        for (int f = 0; f < 2; ++f)
            ASSERT_TRUE(files[f].Open((dir / ("F" + std::to_string(f) + ".java")).c_str(),
                                      CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        std::string text;
        for (int i = 0; i < 9000; ++i) {
            const int f = i % 3 == 0 ? 1 : 0;
            text.assign(static_cast<std::size_t>(i % 61), static_cast<char>('a' + i % 26));
            text += i % 7 == 0 ? "\n\n" : "\n";
            if (i % 5 == 0)
                text += "tail";
            files[f].WriteString(text.c_str());
            for (const char c : text)
                expected[f] += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        for (CStdioFile& file : files)
            file.Close();
    }
    ASSERT_GT(expected[0].size(), 3 * CStdioFile::WriteBufferSize);
    EXPECT_EQ(ReadFile(dir / "F0.java"), expected[0]);
    EXPECT_EQ(ReadFile(dir / "F1.java"), expected[1]);
}

// A file being created takes its name only when it closes without error: until then, and
// after a failure, the name holds what it held before, and no temporary file stays behind.
TEST(StdioFileWrite, CreatedFileTakesItsNameOnlyWhenClosedWell)
{
    TempDir dir;
    const fs::path path = dir / "Out.java";
    WriteFile(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const UINT create = CFile::modeCreate | CFile::modeWrite | CFile::typeText;

    struct Case {
        const char* name;
        std::function<void(CStdioFile&)> end;
        std::string after;
    };
    const Case cases[] = {
        {"abandoned", [](CStdioFile& file) { file.Abort(); }, "old"},
        {"closed", [](CStdioFile& file) { file.Close(); }, "new\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), create));
        file.WriteString("new\n");
        EXPECT_EQ("old", ReadFile(path));
        c.end(file);
        EXPECT_EQ(c.after, ReadFile(path));
    }
    // A replaced file keeps its permissions.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
              fs::status(path).permissions());

    // A writer left by an exception drops its file.
    try {
        CStdioFile file;
        ASSERT_TRUE(file.Open((dir / "Half.java").c_str(), create));
        file.WriteString("half of it\n");
        throw std::runtime_error("the writer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(std::vector<std::string>{"Out.java"}, drevik::test::FileNames(dir.path()));
}

// A new file has no name in its folder until it is closed well; a file that takes the name in
// the meantime is replaced, and nothing else is left in the folder.
TEST(StdioFileWrite, NewFileIsNamedAtTheCloseAndReplacesAFileThatTookTheNameMeanwhile)
{
    TempDir dir;
    const UINT create = CFile::modeCreate | CFile::modeWrite | CFile::typeText;
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken meanwhile" : "free");
        const fs::path path = dir / "New.java";
        fs::remove(path);
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), create));
        file.WriteString("ours\n");
        EXPECT_FALSE(fs::exists(path));
        if (taken)
            WriteFile(path, "theirs");
        file.Close();
        EXPECT_EQ("ours\r\n", ReadFile(path));
        EXPECT_EQ(std::vector<std::string>{"New.java"}, drevik::test::FileNames(dir.path()));
    }
}

// In a folder this process made too, a new file takes its name only at the close, under the
// same rules as elsewhere; a file whose writing is abandoned never takes it. Nothing is looked
// for at the open there, so a folder that stands under the name is refused at the close.
TEST(StdioFileWrite, FolderMadeHereNamesTheFileAtTheClose)
{
    TempDir dir;
    const fs::path folder = dir / "made" / "here";
    ASSERT_EQ(ERROR_SUCCESS, SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr));
    const UINT create = CFile::modeCreate | CFile::modeWrite | CFile::typeText;
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const fs::path path = folder / "A.java";

    struct Case {
        const char* name;
        std::function<void()> before;            // what stands under the name at the open
        std::function<void(CStdioFile&)> after;  // what happens once "ours" is written
        std::vector<std::string> left;           // the files in the folder at the end
        const char* text;                        // of A.java, when it is left
    };
    const Case cases[] = {
        {"free", [] {}, [](CStdioFile& file) { file.Close(); }, {"A.java"}, "ours\r\n"},
        {"a folder",
         [&] { fs::create_directory(path); },
         [](CStdioFile& file) {
             try {
                 file.Close();
                 ADD_FAILURE() << "the close succeeded";
             } catch (CFileException* e) {
                 EXPECT_EQ(CFileException::accessDenied, e->m_cause);
                 e->Delete();
             }
         },
         {},
         nullptr},
        {"a file",
         [&] {
             WriteFile(path, "theirs");
             fs::permissions(path, kept);
         },
         [](CStdioFile& file) { file.Close(); },
         {"A.java"},
         "ours\r\n"},
        {"abandoned", [] {}, [](CStdioFile& file) { file.Abort(); }, {}, nullptr},
        {"abandoned after another writer's close",
         [] {},
         [&](CStdioFile& file) {
             CStdioFile other;
             ASSERT_TRUE(other.Open(path.c_str(), create));
             other.WriteString("theirs\n");
             other.Close();
             file.Abort();
         },
         {"A.java"},
         "theirs\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        c.before();
        const bool standing = fs::exists(path);
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), create));
        file.WriteString("ours\n");
        EXPECT_EQ(standing, fs::exists(path));
        c.after(file);
        EXPECT_EQ(std::string(c.name) == "a folder", fs::is_directory(path));
        EXPECT_EQ(c.left, drevik::test::FileNames(folder));
        if (c.text) {
            EXPECT_EQ(c.text, ReadFile(path));
        }
    }
    // A replaced file keeps its permissions (the third case).
    fs::remove_all(path);
    WriteFile(path, "theirs");
    fs::permissions(path, kept);
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), create));
    file.Close();
    EXPECT_EQ(kept, fs::status(path).permissions());
}

// A file whose text is unchanged is left as it is; one that differs anywhere, or in length, is
// replaced by a new file (a reader of the old one goes on reading it whole).
TEST(StdioFileWrite, UnchangedFileIsLeftAndAChangedOneReplaced)
{
    TempDir dir;
    const fs::path path = dir / "Big.java";
    const std::string old(200000, 'a');
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"unchanged", old},
        {"changed past the first buffer", old.substr(0, 150000) + "b" + old.substr(150001)},
        {"changed at the start", "b" + old.substr(1)},
        {"longer", old + "tail"},
        {"shorter", old.substr(0, 70000)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, old);
        struct stat before {
        }, after{};
        ASSERT_EQ(0, ::stat(path.c_str(), &before));
        {
            CStdioFile file;
            ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
            for (std::size_t at = 0; at < c.text.size(); at += 10000)
                file.WriteString(c.text.data() + at, std::min<std::size_t>(10000, c.text.size() - at));
            file.Close();
        }
        EXPECT_EQ(c.text, ReadFile(path));
        ASSERT_EQ(0, ::stat(path.c_str(), &after));
        EXPECT_EQ(c.text == old, before.st_ino == after.st_ino);
        EXPECT_EQ(std::vector<std::string>{"Big.java"}, drevik::test::FileNames(dir.path()));
    }
}

TEST(StdioFileRead, AcceptsEveryLineEnd)
{
    TempDir dir;
    WriteFile(dir / "map.txt", "a.tlb,com.a\r\nb.tlb,com.b,out\n\r\nlast\rline");
    CStdioFile file;
    ASSERT_TRUE(file.Open((dir / "map.txt").string().c_str(), CFile::modeRead | CFile::typeText));
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.GetString());
    EXPECT_EQ(lines, (std::vector<std::string>{"a.tlb,com.a", "b.tlb,com.b,out", "", "last", "line"}));
}

TEST(StdioFileOpen, FailuresNameTheFileAndTheCause)
{
    TempDir dir;
    struct Case {
        std::string path;
        UINT flags;
        int cause;
        std::string text;
    } cases[] = {
        {(dir / "missing.txt").string(), CFile::modeRead, CFileException::fileNotFound, " was not found."},
        {(dir / "no" / "such" / "x.txt").string(), CFile::modeCreate | CFile::modeWrite,
         CFileException::badPath, " does not exist: it was removed, or never made."},
        {dir.path().string(), CFile::modeRead, CFileException::accessDenied, " is a directory, not a file."},
    };
    for (const Case& c : cases) {
        CStdioFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        char text[255];
        ASSERT_TRUE(error.GetErrorMessage(text, sizeof text));
        EXPECT_NE(std::string(text).find(c.path), std::string::npos) << text;
        EXPECT_NE(std::string(text).find(c.text), std::string::npos) << text;
    }
}

// What stands in the way of an output file is named by its own cause.
TEST(StdioFileWrite, FailuresNameTheirRealCause)
{
    TempDir dir;
    fs::create_directory_symlink("loop", dir / "loop");
    const UINT create = CFile::modeCreate | CFile::modeWrite | CFile::typeText;
    struct Case {
        const char* name;
        // The failure, from opening and closing a file as a run does.
        std::function<CFileException()> fail;
        std::string text;  // "%1" is the file's path
    };
    const auto writeInto = [&](const fs::path& folder, const std::function<void()>& meanwhile) {
        CFileException error;
        const std::string path = (folder / "A.java").string();
        CStdioFile file;
        if (!file.Open(path.c_str(), create, &error))
            return error;
        file.WriteString("class A {}\n");
        meanwhile();
        try {
            file.Close();
        } catch (CFileException* e) {
            error = *e;
            e->Delete();
        }
        return error;
    };
    const Case cases[] = {
        {"folder removed while the file is written",
         [&] { return writeInto(dir / "removed", [&] { fs::remove_all(dir / "removed"); }); },
         "The folder of %1 does not exist: it was removed, or never made."},
        {"folder never made", [&] { return writeInto(dir / "never", [] {}); },
         "The folder of %1 does not exist: it was removed, or never made."},
        {"a loop of symbolic links", [&] { return writeInto(dir / "loop", [] {}); },
         "The path of %1 is a loop of symbolic links."},
        {"a file in the path", [&] { return writeInto(dir / "file.txt", [] {}); },
         "%1 has a file where its path needs a directory."},
        {"a read-only file system",
         [&] { return CFileException(CFileException::accessDenied, EROFS, (dir / "ro" / "A.java").c_str()); },
         "%1 is on a read-only file system."},
        {"permission denied",
         [&] {
             return CFileException(CFileException::accessDenied, EACCES, (dir / "ro" / "A.java").c_str());
         },
         "Access to %1 was denied."},
    };
    WriteFile(dir / "file.txt", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directory(dir / "removed");
        const CFileException error = c.fail();
        std::string expected = c.text;
        expected.replace(expected.find("%1"), 2, error.m_strFileName.GetString());
        EXPECT_NE(CFileException::none, error.m_cause);
        EXPECT_EQ(expected, error.GetErrorText().GetString());
    }
}

TEST(StdioFileOpen, ConstructorRaisesTheFileException)
{
    TempDir dir;
    std::string path = (dir / "missing.txt").string();
    try {
        CStdioFile file(path.c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_strFileName, path.c_str());
        e->Delete();
    }
}

TEST(StdioFileWrite, UnopenedObjectIsReportedNotCrashed)
{
    CStdioFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_THROW(
        try { file.WriteString("x"); } catch (CFileException* e) {
            e->Delete();
            throw 1;
        },
        int);
    file.Close();  // closing a file that is not open does nothing
}

TEST(StdioFileWrite, FullDiskIsReportedOnCloseAndInTheDestructor)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite | CFile::typeText));
        file.WriteString("buffered text\n");
        try {
            file.Close();
            FAIL() << "no exception";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::diskFull);
            EXPECT_EQ(e->m_strFileName, "/dev/full");
            e->Delete();
        }
        EXPECT_FALSE(file.IsOpen());
    }
    // A file left to its destructor reports the failure in a box instead of raising it.
    ::testing::internal::CaptureStderr();
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite | CFile::typeText));
        file.WriteString("buffered text\n");
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("/dev/full"), std::string::npos);
}

// Text reaches the file on disk in whole 64 KiB buffers: the size there stays 0 until 64 KiB
// are written, and then only grows by whole buffers. Each open gives the same, also a second
// one of the same object.
TEST(StdioFileWrite, TextReachesTheDiskIn64KiBBuffers)
{
    TempDir dir;
    const std::string piece(1000, 'x');
    CStdioFile file;
    for (const char* name : {"First.java", "Second.java"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(
            file.Open((dir / name).c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        std::set<long long> sizesOnDisk;
        std::size_t written = 0;
        while (written < 200 * 1024) {
            file.WriteString(piece.c_str());
            written += piece.size();
            struct stat st {
            };
            ASSERT_EQ(0, fstat(file.GetDescriptor(), &st));
            sizesOnDisk.insert(static_cast<long long>(st.st_size));
            if (written < 65536) {
                ASSERT_EQ(0, st.st_size) << "after " << written << " bytes";
            }
        }
        EXPECT_EQ((std::set<long long>{0, 65536, 131072, 196608}), sizesOnDisk);
        file.Close();
        EXPECT_EQ(written, fs::file_size(dir / name));
    }
}

// Lines that cross the 64 KiB buffer's edge, a line end falling on it and a single piece of
// text larger than the buffer all reach the file whole, each LF stored as CR LF.
TEST(StdioFileWrite, TextModeLinesAcrossTheBufferEdge)
{
    TempDir dir;
    std::string lines;
    for (int i = 0; lines.size() < 70000; ++i)
        lines += std::string(static_cast<std::size_t>(i % 97), 'a' + static_cast<char>(i % 26)) + "\n";
    const std::string edge(CStdioFile::WriteBufferSize - 1, 'e');
    const std::string large(3 * CStdioFile::WriteBufferSize + 5, 'l');
    CStdioFile file;
    ASSERT_TRUE(file.Open((dir / "Big.java").c_str(), CFile::modeCreate | CFile::modeWrite));
    std::string expected;
    for (const std::string& piece : {lines, edge + "\n", large, lines}) {
        file.WriteString(piece.c_str());
        for (char ch : piece)
            expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    file.Close();
    EXPECT_EQ(expected, ReadFile(dir / "Big.java"));
}

TEST(FileFind, MatchesTheLastComponentIgnoringCase)
{
    TempDir dir;
    WriteFile(dir / "A.java", "");
    WriteFile(dir / "b.JAVA", "");
    WriteFile(dir / "c.javax", "");
    WriteFile(dir / "d.txt", "");
    CFileFind finder;
    std::set<std::string> found;
    BOOL more = finder.FindFile((dir.path().string() + "/*.java").c_str());
    while (more) {
        more = finder.FindNextFile();
        found.insert(finder.GetFileName().GetString());
        EXPECT_EQ(finder.GetFilePath(),
                  (dir.path().string() + "/" + finder.GetFileName().GetString()).c_str());
    }
    EXPECT_EQ(found, (std::set<std::string>{"A.java", "b.JAVA"}));
    EXPECT_FALSE(finder.FindFile((dir.path().string() + "/*.cls").c_str()));
    EXPECT_FALSE(finder.FindFile((dir.path().string() + "/nowhere/*.java").c_str()));
}

}  // namespace
