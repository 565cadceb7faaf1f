/*
 * Checks the Windows-named path and file calls: _fullpath joins relative paths to the working
 * directory and folds "." and ".." by text alone, SHCreateDirectoryExA creates each missing level
 * and returns one error code per outcome, and drevik::WriteFileAtomically writes through a
 * symbolic link while keeping the target's permissions. Each test works inside its own TempDir,
 * and expected paths are built from the working directory at run time.
 */
#include "FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using drevik::test::TempDir;
using drevik::test::WriteFile;

std::string CurrentDir()
{
    char buffer[4096];
    // A failed getcwd gives "", after which the relative cases fail rather than crash.
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

TEST(FullPath, FoldsDotsLexically)
{
    std::string cwd = CurrentDir();
    // The parent is cut at the last '/'; for "/home" that index is 0, the result is empty and it
    // becomes "/".
    std::string parent = cwd.substr(0, cwd.rfind('/'));
    if (parent.empty())
        parent = "/";
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"/a/./b/../c", "/a/c"},
        {"/a//b/", "/a/b"},
        {"/../..", "/"},
        {"out", cwd + "/out"},
        {"./x/../y", cwd + "/y"},
        {"..", parent},
        {"C\\dir\\file.tlb", cwd + "/C/dir/file.tlb"},
    };
    // Backslashes count as separators, so "C\\dir\\file.tlb" becomes a relative path below the
    // working directory.
    for (const Case& c : cases) {
        char buffer[_MAX_PATH];
        // ASSERT ends the test at the first null, since buffer would hold nothing to compare.
        ASSERT_NE(_fullpath(buffer, c.in, sizeof buffer), nullptr) << c.in;
        EXPECT_EQ(std::string(buffer), c.out) << c.in;
    }
    // With a null buffer _fullpath allocates the result, which the caller frees with std::free.
    char* allocated = _fullpath(nullptr, "/q/r/../s", 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "/q/s");
    std::free(allocated);
    char small[8];
    // "/abcdefgh" plus its terminator needs 10 bytes, more than the 8 given.
    EXPECT_EQ(_fullpath(small, "/abcdefgh", sizeof small), nullptr);  // does not fit
}

TEST(FullPath, DoesNotResolveSymbolicLinks)
{
    TempDir dir;
    std::string real = (dir / "real").string();
    std::string link = (dir / "link").string();
    ASSERT_EQ(mkdir(real.c_str(), 0777), 0);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    char buffer[_MAX_PATH];
    // Folding by text turns link/../link/x into link/x; following the link would give a path
    // through the real directory instead.
    ASSERT_NE(_fullpath(buffer, (link + "/../link/x").c_str(), sizeof buffer), nullptr);
    EXPECT_EQ(std::string(buffer), link + "/x");
}

TEST(CreateDirectories, ReportsEachResult)
{
    TempDir dir;
    std::string base = dir.path().string();
    WriteFile(dir / "file", "x");
    // A slash plus MAX_PATH letters is one byte longer than MAX_PATH even before the terminator.
    std::string longPath = "/" + std::string(MAX_PATH, 'a');
    struct Case {
        std::string path;
        int result;
    } cases[] = {
        {base + "/a/b/c", ERROR_SUCCESS},
        {base + "/a/b/c", ERROR_ALREADY_EXISTS},
        {base + "/a/b/d/", ERROR_SUCCESS},
        {base + "/file", ERROR_FILE_EXISTS},
        {base + "/file/sub", ERROR_PATH_NOT_FOUND},
        {"relative/dir", ERROR_BAD_PATHNAME},
        {"", ERROR_BAD_PATHNAME},
        {longPath, ERROR_FILENAME_EXCED_RANGE},
    };
    // The code is returned directly: a repeat gives ERROR_ALREADY_EXISTS, an existing file
    // ERROR_FILE_EXISTS, a file in the middle ERROR_PATH_NOT_FOUND, and relative or empty paths
    // ERROR_BAD_PATHNAME.
    for (const Case& c : cases)
        EXPECT_EQ(SHCreateDirectoryExA(nullptr, c.path.c_str(), nullptr), c.result) << c.path;
    EXPECT_TRUE(PathFileExistsA((base + "/a/b/d").c_str()));
    // A plain directory reports exactly FILE_ATTRIBUTE_DIRECTORY and no other bit.
    EXPECT_EQ(GetFileAttributesA((base + "/a/b/c").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(PathFileExistsA((base + "/none").c_str()));
    EXPECT_EQ(GetFileAttributesA((base + "/none").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(CreateDirectories, ReadOnlyParentIsAccessDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    std::string locked = (dir / "locked").string();
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, (locked + "/x/y").c_str(), nullptr), ERROR_ACCESS_DENIED);
    // Restores write permission so TempDir can remove the tree.
    chmod(locked.c_str(), 0755);
}

}  // namespace

namespace {

TEST(WriteFileAtomically, ReplacesTheLinkTargetKeepingItsPermissions)
{
    TempDir dir;
    const auto target = dir / "target.xml";
    const auto link = dir / "link.xml";
    WriteFile(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    std::filesystem::create_symlink(target, link);

    // The write goes through the link: the link stays a link and the target gets the new text.
    ASSERT_TRUE(drevik::WriteFileAtomically(link.c_str(), "new contents"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(drevik::test::ReadFile(target), "new contents");
    struct stat info {
    };
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    ASSERT_TRUE(drevik::WriteFileAtomically((dir / "fresh.xml").c_str(), ""));
    ASSERT_EQ(stat((dir / "fresh.xml").c_str(), &info), 0);
    // A file that did not exist gets mode 0644.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    // Only the three expected names remain, so no temporary file is left behind.
    EXPECT_EQ(drevik::test::FileNames(dir.path()),
              (std::vector<std::string>{"fresh.xml", "link.xml", "target.xml"}));
}

TEST(WriteFileAtomically, FailsWhereNoFileCanBeMade)
{
    TempDir dir;
    WriteFile(dir / "file", "x");
    EXPECT_FALSE(drevik::WriteFileAtomically((dir / "file" / "below.xml").c_str(), "text"));
    EXPECT_FALSE(drevik::WriteFileAtomically((dir / "missing" / "below.xml").c_str(), "text"));
    EXPECT_FALSE(drevik::WriteFileAtomically("", "text"));
    // Failed writes leave the existing file's content as it was.
    EXPECT_EQ(drevik::test::ReadFile(dir / "file"), "x");
}

}  // namespace
