// The one way files are replaced, as the three writers that use it meet it: the output files
// (CStdioFile), the settings (WriteFileAtomically) and the registry. Each writer is run in a
// child process killed at a chosen write.
#include "FileSystem.h"
#include "Registry.h"
#include "ReplacementFile.h"
#include "StdioFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using drevik::test::FileNames;
using drevik::test::ReadFile;
using drevik::test::WriteFile;

struct Writer {
    const char* name;
    // Writes `text` into the file at `path` the writer's way.
    std::function<bool(const fs::path& path, const std::string& text)> write;
};

const Writer kWriters[] = {
    {"output file",
     [](const fs::path& path, const std::string& text) {
         CStdioFile file;
         if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
             return false;
         file.WriteString(text.c_str(), text.size());
         file.Close();
         return true;
     }},
    {"settings",
     [](const fs::path& path, const std::string& text) {
         return drevik::WriteFileAtomically(path.c_str(), text) != FALSE;
     }},
    {"registry",
     [](const fs::path&, const std::string& text) {
         HKEY key = nullptr;
         if (RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Test", &key) != ERROR_SUCCESS)
             return false;
         const LSTATUS status =
             RegSetValueExA(key, "text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1));
         RegCloseKey(key);
         return status == ERROR_SUCCESS;
     }},
};

// The files in `folder`, but for the registry's lock file, which stays.
std::vector<std::string> FilesBesideTheLock(const fs::path& folder)
{
    std::vector<std::string> names = FileNames(folder);
    std::erase(names, "registry.reg.lock");
    return names;
}

// Runs `body` in a child process; its exit status, or 128 + the signal that ended it.
int InChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// A writer killed in the middle of its file leaves the file it replaces whole, and no
// temporary file; a writer killed while making a new file leaves none.
TEST(ReplacementFile, KilledWriterLeavesTheOldFileWholeAndNoTemporaryFile)
{
    for (const Writer& writer : kWriters) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(writer.name) + (replacing ? ", replacing" : ", new"));
            drevik::test::IsolatedEnvironment env;
            const fs::path path =
                std::string(writer.name) == "registry" ? env.registry() : env.folder() / "file.txt";
            const std::string text(300000, 'x');
            if (replacing) {
                ASSERT_TRUE(writer.write(path, "old"));
            }
            const std::string before = replacing ? ReadFile(path) : "";
            const std::vector<std::string> names = FilesBesideTheLock(env.folder());
            EXPECT_EQ(128 + SIGKILL, InChild([&] {
                          drevik::SignalAtWrite(1, SIGKILL);
                          return writer.write(path, text) ? 0 : 1;
                      }));
            EXPECT_EQ(names, FilesBesideTheLock(env.folder()));
            if (replacing) {
                EXPECT_EQ(before, ReadFile(path));
            }
            // The next write completes.
            ASSERT_TRUE(writer.write(path, text));
            EXPECT_NE(std::string::npos, ReadFile(path).find(text));
        }
    }
}

// A temporary name tells its process: the next writer into the folder removes those whose
// process is gone, and leaves a living process's and other files alone.
TEST(ReplacementFile, NextWriterRemovesTheTemporaryFilesOfGoneProcesses)
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string stale = ".drevik-" + std::to_string(gone) + "-12.tmp";
    const std::string kept[] = {".drevik-" + std::to_string(getppid()) + "-12.tmp",
                                ".drevik-" + std::to_string(gone) + ".tmp", ".drevik-x-1.tmp",
                                "file.txt.Xy12Ab"};
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        drevik::test::IsolatedEnvironment env;
        const fs::path path =
            std::string(writer.name) == "registry" ? env.registry() : env.folder() / "file.txt";
        WriteFile(env.folder() / stale, "half");
        for (const std::string& name : kept)
            WriteFile(env.folder() / name, "other");
        // In a child, as each process looks through a folder once.
        EXPECT_EQ(0, InChild([&] { return writer.write(path, "text") ? 0 : 1; }));
        EXPECT_FALSE(fs::exists(env.folder() / stale));
        for (const std::string& name : kept)
            EXPECT_TRUE(fs::exists(env.folder() / name)) << name;
    }
}

}  // namespace
