// The command-line run of the built program: every road from the arguments through the
// mapping file to generation, each checked by its standard output bytes, its standard error
// messages and its exit status.
#include "Golden.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using drevik::test::Fixture;
using drevik::test::ReadFile;
using drevik::test::RunDrevik;
using drevik::test::TempDir;
using drevik::test::TextEquals;
using drevik::test::WriteFile;

// The line that ends standard output on most runs, shared with the other test files.
const std::string& kClosing = drevik::test::kClosingLine;
const std::string kUsage = "Drevik: Usage: drevik [/silent] typelib-mapping.txt\n";
// The spaces before the newlines are part of the expected text.
const std::string kMissingMapping =
    "Drevik: typelib-mapping file not provided. \nPlease provide as argument a text file that "
    "contains a comma separated triple on each line. \nEach line should specify the location of "
    "the type library, a Java package name and the \nlocation where to place the generated Java "
    "proxies, respectively.\n";
const std::string kSuccess = "Success: Proxies Generated Successfully\n";
const std::string kDirectory =
    "drevik: \n drevik failed to create the target output directory. Please create the target "
    "output directory structure manually and run drevik again\n";
// The run of spaces inside is part of the text that the tests require.
const std::string kFailed =
    "Failed to generate proxies. Make sure the directories         have write permissions \n";

// One command-line case: its arguments, the mapping file written beforehand, and the exit status,
// standard output and standard error the run must give.
struct Row {
    const char* name;
    std::vector<std::string> args;
    // The mapping file "map.txt" of the working folder; none when null.
    const char* mapping;
    // 0 for success or usage asked for, 1 for a failed run, 2 when no mapping file is named.
    int status;
    // Standard output is compared as written, without Fill, so no placeholder is expanded in it.
    std::string out;
    // Standard error: the whole text, or, when errContains is set, a part of it.
    std::string err;
    bool errContains;
    // A file (relative to the working folder) that the run must have written, or "".
    const char* written;
    // The package that the written file must declare, when not null.
    const char* package = nullptr;
};

// "@LIB@" is the fixture library's path, "@DIR@" the working folder, "@NUL@" a NUL byte,
// "@LONG@" a name of 300 characters and "@SHORT@" that name as messages show it, "@LINE@" a
// line of 70,000 bytes, "@PACKAGE@" a package of 2,001 bytes and "@SHORTPACKAGE@" as shown.
std::string Fill(std::string text, const std::string& lib, const std::string& dir)
{
    // Grows "a" by ".a" until it reaches 2,001 bytes: one "a" and then 1,000 ".a" pairs.
    std::string package = "a";
    while (package.size() < 2000)
        package += ".a";
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"@LIB@", lib},
          {"@DIR@", dir},
          {"@NUL@", std::string(1, '\0')},
          {"@LONG@", std::string(300, 'x')},
          {"@SHORT@", std::string(96, 'x') + "..." + std::string(96, 'x')},
          {"@LINE@", std::string(70000, 'x')},
          {"@PACKAGE@", package},
          {"@SHORTPACKAGE@", package.substr(0, 96) + "..." + package.substr(package.size() - 96)}}) {
        // The search resumes after the inserted value, so every occurrence is replaced and a value
        // that contains a key is not scanned again.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

// Keeps an IsolatedEnvironment alive for the whole of each test.
class CommandLineTest : public ::testing::Test
{
protected:
    drevik::test::IsolatedEnvironment m_env;
};

TEST_F(CommandLineTest, EveryRoadEndsWithItsTextsAndStatus)
{
    // Rows that name no written file use "" rather than null, because the check below dereferences
    // written.
    const Row rows[] = {
        {"no arguments", {}, nullptr, 2, "", kUsage, false, ""},
        {"usage asked for", {"/?"}, nullptr, 0, "", kUsage, false, ""},
        {"usage with -h", {"map.txt", "-h"}, "@LIB@,gen.types,out\n", 0, "", kUsage, false, ""},
        {"usage with --help", {"--help"}, nullptr, 0, "", kUsage, false, ""},
        {"silent alone", {"/silent"}, nullptr, 2, "", kMissingMapping, false, ""},
        {"lone quote", {"\""}, nullptr, 2, "", kMissingMapping, false, ""},
        {"silent first",
         {"/silent", "map.txt"},
         "@LIB@,gen.types,out\n",
         0,
         kClosing,
         "",
         false,
         "out/GenSize.java"},
        {"silent last",
         {"map.txt", "/silent"},
         "@LIB@,gen.types,out\n",
         0,
         kClosing,
         "",
         false,
         "out/GenSize.java"},
        {"quoted argument",
         {"\"map.txt\""},
         "@LIB@,gen.types,out",
         0,
         kClosing,
         kSuccess,
         false,
         "out/GenPoint.java"},
        {"empty file", {"map.txt"}, "", 0, kClosing, kSuccess, false, ""},
        {"two fields", {"map.txt"}, "@LIB@ , gen.types\r\n", 0, kClosing, kSuccess, false, ""},
        {"comma in the directory",
         {"map.txt"},
         "@LIB@,gen.types,out,b\n",
         0,
         kClosing,
         kSuccess,
         false,
         "out,b/GenShape.java"},
        {"one-letter fields",
         {"map.txt"},
         "@LIB@,g,o\n",
         0,
         kClosing,
         kSuccess,
         false,
         "o/GenSize.java",
         "g"},
        {"absolute directory",
         {"map.txt"},
         "@LIB@,gen.types,@DIR@/abs/deep\n",
         0,
         kClosing,
         kSuccess,
         false,
         "abs/deep/GenHelpers.java"},
        {"trailing empty line",
         {"map.txt"},
         "@LIB@,gen.types,out\n\n",
         1,
         kClosing,
         "Error: Line 2 of the mapping file 'map.txt' is empty",
         true,
         ""},
        {"one field",
         {"map.txt"},
         "@LIB@\n",
         1,
         kClosing,
         "Error: Line 1 of the mapping file 'map.txt' is without a comma",
         true,
         ""},
        {"missing type library",
         {"map.txt"},
         "missing.tlb,x,out\n@LIB@,gen.types,out\n",
         1,
         kClosing,
         "Error: Missing Type library\nError: Line 1 of the mapping file 'map.txt': the type library "
         "'@DIR@/missing.tlb' cannot be loaded: there is no such file.\n",
         false,
         ""},
        {"no type library in the file",
         {"map.txt"},
         "file.txt,x\n",
         1,
         kClosing,
         "Error: Missing Type library\nError: Line 1 of the mapping file 'map.txt': the type library "
         "'@DIR@/file.txt' cannot be loaded: the file holds no type library that can be read",
         true,
         ""},
        {"damaged type library",
         {"map.txt"},
         "cut.tlb,x,out\n",
         1,
         kClosing,
         "Error: Missing Type library\nError: Line 1 of the mapping file 'map.txt': the type library "
         "'@DIR@/cut.tlb' cannot be loaded: the file holds no type library that can be read (a .tlb "
         "file, or a .dll, .ocx or .exe file with one); it may be damaged or cut short.\n",
         false,
         ""},
        {"directory cannot be created",
         {"map.txt"},
         "@LIB@,gen.types,file.txt/out\n",
         1,
         "",
         kDirectory
             + "Error: Line 1 of the mapping file 'map.txt': the output directory '@DIR@/file.txt/out' "
               "cannot be created (a part of its path is a file).\n",
         false,
         ""},
        {"directory in a loop of symbolic links",
         {"map.txt"},
         "@LIB@,gen.types,loop/out\n",
         1,
         "",
         kDirectory
             + "Error: Line 1 of the mapping file 'map.txt': the output directory '@DIR@/loop/out' "
               "cannot be created (its path is a loop of symbolic links).\n",
         false,
         ""},
        {"file as directory",
         {"map.txt"},
         "@LIB@,gen.types,file.txt\n",
         1,
         "",
         kDirectory
             + "Error: Line 1 of the mapping file 'map.txt': the output directory '@DIR@/file.txt' is a "
               "file, not a directory.\n",
         false,
         ""},
        {"directory path too long",
         {"map.txt"},
         "@LIB@,gen.types,@LONG@\n",
         1,
         kClosing,
         "Error: Line 1 of the mapping file 'map.txt': the output directory '@SHORT@' has a full path longer "
         "than the 259 characters a path may have.\n",
         false,
         ""},
        {"type library path too long",
         {"map.txt"},
         "@LONG@,gen.types,out\n",
         1,
         kClosing,
         "Error: Missing Type library\nError: Line 1 of the mapping file 'map.txt': the type library "
         "'@SHORT@' cannot be loaded: its full path is longer than the 259 characters a path may have.\n",
         false,
         ""},
        {"line too long",
         {"map.txt"},
         "@LIB@,gen.types,out\n@LINE@\n",
         1,
         kClosing,
         "Error: Line 2 of the mapping file 'map.txt' is longer than 65536 bytes; a line names a type "
         "library, a Java package and an output directory.\n",
         false,
         ""},
        {"mapping file is a device",
         {"/dev/zero"},
         nullptr,
         1,
         "/dev/zero is not a regular file; only regular files are read.\n" + kClosing,
         "Drevik: /dev/zero is not a regular file; only regular files are read.\n",
         false,
         ""},
        {"mapping file links to a device",
         {"zero.txt"},
         nullptr,
         1,
         "zero.txt is not a regular file; only regular files are read.\n" + kClosing,
         "Drevik: zero.txt is not a regular file; only regular files are read.\n",
         false,
         ""},
        {"mapping file is a FIFO",
         {"fifo.txt"},
         nullptr,
         1,
         "fifo.txt is not a regular file; only regular files are read.\n" + kClosing,
         "Drevik: fifo.txt is not a regular file; only regular files are read.\n",
         false,
         ""},
        {"package not valid",
         {"map.txt"},
         "@LIB@,gen.1types,out\n",
         1,
         "error\n" + kClosing,
         "is not a valid package name; the library's types are not generated.\nError: Failed to generate "
         "proxies: 6 types were not generated, because their Java package is not a valid package name "
         "(0x80004005)\n",
         true,
         ""},
        {"package too long",
         {"map.txt"},
         "@LIB@,@PACKAGE@,out\n",
         1,
         "error\n" + kClosing,
         "Error: Type library '@LIB@': the Java package '@SHORTPACKAGE@' is too long (a package name has at "
         "most 1024 bytes, and each of its parts at most 255); the library's types are not generated.\n"
         "Error: Failed to generate proxies: 6 types were not generated, because their Java package is not a "
         "valid package name (0x80004005)\n",
         false,
         ""},
        {"mapping file is a directory",
         {"folder"},
         nullptr,
         1,
         "folder is a directory, not a file.\n" + kClosing,
         "Drevik: folder is a directory, not a file.\n",
         false,
         ""},
        {"byte-order mark",
         {"map.txt"},
         "\xEF\xBB\xBF@LIB@,gen.types,out\n",
         0,
         kClosing,
         kSuccess,
         false,
         "out/GenSize.java"},
        {"UTF-16 with a byte-order mark",
         {"map.txt"},
         "\xFF\xFE@LIB@,gen.types,out\n",
         1,
         kClosing,
         "Error: The mapping file 'map.txt' is UTF-16 text; drevik reads mapping files as UTF-8 text. Save "
         "it as "
         "UTF-8 and run drevik again.\n",
         false,
         ""},
        {"UTF-16 without a byte-order mark",
         {"map.txt"},
         "@LIB@,gen.types,out@NUL@\n",
         1,
         kClosing,
         "Error: Line 1 of the mapping file 'map.txt' holds a NUL byte",
         true,
         ""},
        {"carriage returns alone",
         {"map.txt"},
         "@LIB@,gen.types\r@LIB@,gen.types,out\r",
         0,
         kClosing,
         kSuccess,
         false,
         "out/GenSize.java"},
        {"file cannot be written",
         {"map.txt"},
         "@LIB@,gen.types,taken\n",
         1,
         kFailed + "error\n" + kClosing,
         "Error: " + kFailed,
         true,
         ""},
    };

    // One library serves every row; its path is also what @LIB@ expands to.
    const std::string lib = Fixture("gen_types").string();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh working folder per row, so files one row writes cannot change the next row's
        // result.
        TempDir work;
        const std::string dir = work.path().string();
        if (row.mapping)
            WriteFile(work / "map.txt", Fill(row.mapping, lib, dir));
        // Every row's folder gets the same obstacles, whether or not its row uses them: a plain
        // file, a library cut in half, a folder named like an output file, a symbolic link loop, a
        // folder, a link to /dev/zero and a FIFO.
        WriteFile(work / "file.txt", "not a folder");
        const std::string library = ReadFile(lib);
        WriteFile(work / "cut.tlb", library.substr(0, library.size() / 2));  // a library cut short
        // GenSize.java inside "taken" is a directory, so writing that file there fails in the
        // "file cannot be written" row.
        fs::create_directories(work / "taken" / "GenSize.java");
        // The link "loop" points to "loop", i.e. to itself, so any path through it is a loop of
        // symbolic links.
        fs::create_directory_symlink("loop", work / "loop");

        fs::create_directory(work / "folder");
        fs::create_symlink("/dev/zero", work / "zero.txt");
        // A FIFO that cannot be made stops the whole test, since later rows would then fail for
        // the wrong reason.
        ASSERT_EQ(0, mkfifo((work / "fifo.txt").c_str(), 0600));

        const auto result = RunDrevik(row.args, work.path());
        EXPECT_EQ(row.status, result.exitStatus);
        EXPECT_TRUE(TextEquals(row.out, result.out));
        // The expected error text is filled with the library's path and the working folder,
        // because messages show full paths.
        const std::string err = Fill(row.err, lib, dir);
        if (row.errContains) {
            EXPECT_NE(std::string::npos, result.err.find(err)) << result.err;
        } else {
            EXPECT_TRUE(TextEquals(err, result.err));
        }
        if (*row.written) {
            EXPECT_TRUE(fs::exists(work / row.written)) << row.written;
        }
        if (row.package) {
            // The declaration must be the file's first bytes and end with CR LF.
            const std::string declaration = std::string("package ") + row.package + ";\r\n";
            EXPECT_EQ(0u, ReadFile(work / row.written).find(declaration)) << row.written;
        }
        // A failing run must not leave the usual output file out/GenSize.java.
        if (row.status != 0) {
            EXPECT_FALSE(fs::exists(work / "out" / "GenSize.java"));
        }
        // Files are written under temporary names first; none stays behind, whatever the end.
        for (const auto& entry : fs::recursive_directory_iterator(work.path()))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
    }
}

// Two runs into one folder at once: every file is whole, the one run's or the other's.
TEST_F(CommandLineTest, TwoRunsIntoOneFolderLeaveEveryFileWhole)
{
    const std::string lib = Fixture("e2e_corners").string();
    TempDir work;
    // Different packages make the two runs' files differ, so a file mixed from both can be told
    // apart.
    const std::string packages[] = {"first.run", "second.run"};
    // Each run's files, from a run of its own.
    std::map<std::string, std::string> alone[2];
    // Each package first runs alone into a folder of its own to record its exact files. map0.txt
    // and map1.txt, used later, send both packages into "shared".
    for (int k = 0; k < 2; ++k) {
        const std::string folder = "alone" + std::to_string(k);
        WriteFile(work / ("map" + std::to_string(k) + ".txt"), lib + "," + packages[k] + ",shared\n");
        WriteFile(work / (folder + ".txt"), lib + "," + packages[k] + "," + folder + "\n");
        ASSERT_EQ(0, RunDrevik({"/silent", folder + ".txt"}, work.path()).exitStatus);
        for (const std::string& name : drevik::test::FileNames(work / folder))
            alone[k][name] = ReadFile(work / folder / name);
    }
    // Without files from the lone run, the comparisons below would check nothing.
    ASSERT_FALSE(alone[0].empty());

    // The race is repeated 30 times to give different interleavings a chance.
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE(trial);
        // Emptied before each trial, so leftovers of the last trial cannot pass the checks.
        fs::remove_all(work / "shared");
        drevik::test::CommandResult results[2];
        // The second run starts on another thread while the first runs on this one, so both write
        // into "shared" at the same time.
        std::thread second([&] { results[1] = RunDrevik({"/silent", "map1.txt"}, work.path()); });
        results[0] = RunDrevik({"/silent", "map0.txt"}, work.path());
        second.join();
        ASSERT_EQ(0, results[0].exitStatus) << results[0].err;
        ASSERT_EQ(0, results[1].exitStatus) << results[1].err;
        // Both runs make the same file names, taken from the first package's lone run.
        EXPECT_EQ(drevik::test::FileNames(work / "alone0"), drevik::test::FileNames(work / "shared"));
        for (const auto& [name, text] : alone[0]) {
            const std::string found = ReadFile(work / "shared" / name);
            // Each shared file must equal, byte for byte, one run's own version of it.
            EXPECT_TRUE(found == text || found == alone[1][name]) << name << " mixes the runs";
        }
    }
}

// A run killed at a chosen write of a file, into a folder it makes or over the tree an earlier
// run wrote: each file is whole (the earlier run's or this one's) or absent, no temporary file
// stays, an interrupted run says so in one line and ends with 128 + the signal, and the next
// run completes the tree.
TEST_F(CommandLineTest, KilledRunLeavesEveryFileWholeOrAbsent)
{
    const std::string lib = Fixture("e2e_corners").string();
    TempDir work;
    std::map<std::string, std::string> texts[2];  // the earlier run's and this one's
    const std::string packages[] = {"earlier.run", "killed.run"};
    // Two reference runs: whole0 holds the earlier package's files and whole1 the killed run's.
    // Their texts are all a file may hold after a kill.
    for (int k = 0; k < 2; ++k) {
        const std::string folder = "whole" + std::to_string(k);
        WriteFile(work / "map.txt", lib + "," + packages[k] + "," + folder + "\n");
        ASSERT_EQ(0, RunDrevik({"/silent", "map.txt"}, work.path()).exitStatus);
        for (const std::string& name : drevik::test::FileNames(work / folder))
            texts[k][name] = ReadFile(work / folder / name);
    }
    // More than four files, so even a kill at the fourth write leaves files not yet written.
    ASSERT_GT(texts[1].size(), 4u);
    // From here on, map.txt sends the killed run's package to "out".
    WriteFile(work / "map.txt", lib + "," + packages[1] + ",out\n");

    // signal is sent at write number write of the run, with DREVIK_THREADS set to threads;
    // overEarlierTree starts the run over a copy of whole0.
    struct Case {
        int signal;
        bool overEarlierTree;
        const char* threads;
        int write;
    };
    // Mixes each signal with a fresh folder and with an earlier tree, with one and eight threads,
    // and with the first to the fourth write.
    const Case cases[] = {
        {SIGKILL, false, "1", 1}, {SIGKILL, false, "8", 3}, {SIGKILL, true, "1", 2}, {SIGKILL, true, "8", 4},
        {SIGTERM, false, "1", 3}, {SIGTERM, true, "8", 2},  {SIGINT, false, "8", 1}, {SIGINT, true, "1", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("signal ") + std::to_string(c.signal)
                     + (c.overEarlierTree ? " over" : " fresh") + ", threads " + c.threads + ", write "
                     + std::to_string(c.write));
        // Each case starts from no "out" at all, or from a fresh copy of the earlier tree.
        fs::remove_all(work / "out");
        if (c.overEarlierTree)
            fs::copy(work / "whole0", work / "out");
        drevik::test::CommandResult killed;
        {
            // Both variables are set only inside this block, so the follow-up run below is neither
            // hooked nor limited.
            drevik::test::ScopedEnv threads("DREVIK_THREADS", c.threads);
            // The value is the write number and the signal, e.g. "3 15" sends SIGTERM at the third
            // write.
            drevik::test::ScopedEnv hook("DREVIK_TEST_SIGNAL_AT_WRITE",
                                         std::to_string(c.write) + " " + std::to_string(c.signal));
            killed = RunDrevik({"/silent", "map.txt"}, work.path());
        }
        // The status must be 128 plus the signal number, e.g. 143 for SIGTERM (15).
        EXPECT_EQ(128 + c.signal, killed.exitStatus);
        // SIGKILL cannot be caught, so only SIGTERM and SIGINT are expected to print the message.
        if (c.signal != SIGKILL) {
            // The last line (the fixture's library refers to stdole, which is not mapped: a
            // warning may come first).
            const std::string said = "Error: The run was interrupted by signal " + std::to_string(c.signal)
                                     + "; the files it had not finished were removed.\n";
            EXPECT_TRUE(killed.err.ends_with("\n" + said) || killed.err == said) << killed.err;
        }
        std::vector<std::string> left = drevik::test::FileNames(work / "out");
        if (c.signal == SIGKILL) {
            // A file killed between its link under a temporary name and the rename over the
            // earlier file keeps that name; the next run removes it.
            std::erase_if(left, [](const std::string& name) {
                return std::regex_match(name, std::regex(R"(\.drevik-[0-9]+-[0-9]+\.tmp)"));
            });
        }
        // Over an earlier tree no file may vanish: the names must be exactly those of whole0.
        if (c.overEarlierTree) {
            EXPECT_EQ(drevik::test::FileNames(work / "whole0"), left);
        }
        for (const std::string& name : left) {
            // Every remaining file must be one the run writes; an unknown name stops this case.
            ASSERT_EQ(1u, texts[1].count(name)) << name << " is no file of the run";
            const std::string text = ReadFile(work / "out" / name);
            // A fresh folder accepts only the killed run's text; over an earlier tree the earlier
            // text is accepted too.
            EXPECT_TRUE(text == texts[1][name] || (c.overEarlierTree && text == texts[0][name]))
                << name << " is not whole";
        }
        // The follow-up run must end with exactly the files of a full run.
        const auto after = RunDrevik({"/silent", "map.txt"}, work.path());
        EXPECT_EQ(0, after.exitStatus) << after.err;
        EXPECT_EQ(drevik::test::FileNames(work / "whole1"), drevik::test::FileNames(work / "out"));
    }
}

// A temporary file whose process is gone is removed by the next run that writes into its
// folder; one whose process lives is left to it.
TEST_F(CommandLineTest, NextRunRemovesTheTemporaryFilesOfAGoneProcess)
{
    TempDir work;
    WriteFile(work / "map.txt", Fixture("gen_types").string() + ",gen.types,out\n");
    ASSERT_EQ(0, RunDrevik({"/silent", "map.txt"}, work.path()).exitStatus);
    // The child exits at once and the parent reaps it, so its process id names a process that is
    // gone.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    // Temporary names take the form ".drevik-<pid>-<n>.tmp". The stale one carries the gone
    // process's id, and the live one carries this test's own id, which is running.
    const std::string stale = ".drevik-" + std::to_string(gone) + "-3.tmp";
    const std::string live = ".drevik-" + std::to_string(getpid()) + "-3.tmp";
    WriteFile(work / "out" / stale, "half");
    WriteFile(work / "out" / live, "being written");
    // A name that does not fit the pattern must be left alone even though it starts like one.
    WriteFile(work / "out" / ".drevik-notes.tmp", "not one of ours");
    ASSERT_EQ(0, RunDrevik({"/silent", "map.txt"}, work.path()).exitStatus);
    EXPECT_FALSE(fs::exists(work / "out" / stale));
    EXPECT_TRUE(fs::exists(work / "out" / live));
    EXPECT_TRUE(fs::exists(work / "out" / ".drevik-notes.tmp"));
}

TEST_F(CommandLineTest, ReadOnlyOutputDirectoryFailsTheGeneration)
{
    // Skipped for the superuser, because its writes succeed despite the folder's permissions.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    TempDir work;
    fs::create_directory(work / "locked");
    // Owner read and execute, but no write, so no file can be created inside.
    fs::permissions(work / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    WriteFile(work / "map.txt", Fixture("gen_types").string() + ",gen.types,locked\n");
    const auto result = RunDrevik({"map.txt"}, work.path());
    // Write access is restored straight after the run, so the folder can be removed when the test
    // ends.
    fs::permissions(work / "locked", fs::perms::owner_all);
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_TRUE(TextEquals(kFailed + "error\n" + kClosing, result.out));
    // rfind at position 0 checks that standard error begins with this text.
    EXPECT_EQ(0u, result.err.rfind("Error: " + kFailed, 0)) << result.err;
}

TEST_F(CommandLineTest, ArgumentsBesideTheSwitchFormOneFileName)
{
    TempDir work;
    // The file name contains a space, and the run gets it as two arguments, "my" and "maps.txt".
    WriteFile(work / "my maps.txt", Fixture("gen_types").string() + ",gen.types,out\n");
    // The arguments after the switch are joined with a space into "my maps.txt".
    const auto result = RunDrevik({"/silent", "my", "maps.txt"}, work.path());
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_TRUE(TextEquals(kClosing, result.out));
    EXPECT_TRUE(fs::exists(work / "out" / "GenSize.java"));
}

TEST_F(CommandLineTest, UnreadableMappingFileIsNamedOnBothOutputs)
{
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // "/SILENT" is no switch: it stays part of the file name.
    const Case cases[] = {{{"absent.txt"}, "absent.txt"}, {{"/SILENT", "map.txt"}, "/SILENT map.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        TempDir work;
        // map.txt exists, but neither case names it on its own, so both fail to open their file.
        WriteFile(work / "map.txt", "");
        const auto result = RunDrevik(c.args, work.path());
        EXPECT_EQ(1, result.exitStatus);
        // The platform's description goes to standard output before its box.
        const std::string prefix = "Drevik: ";
        // rfind at position 0 checks that standard error begins with the prefix.
        ASSERT_EQ(0u, result.err.rfind(prefix, 0)) << result.err;
        const std::string text = result.err.substr(prefix.size());
        EXPECT_NE(std::string::npos, text.find(c.named)) << text;
        // Standard output must hold the same description without the prefix, followed by the
        // closing line.
        EXPECT_TRUE(TextEquals(text + kClosing, result.out));
    }
}

TEST_F(CommandLineTest, GeneratedFilesCarryTheBatchOptionsAndCompile)
{
    TempDir work;
    const std::string lib = Fixture("gen_types").string();
    // The second line leaves the package empty, and its files go to "guid".
    WriteFile(work / "map.txt", lib + ",gen.types,out\n" + Fixture("gen_guid").string() + ",,guid\n");
    const auto result = RunDrevik({"/silent", "map.txt"}, work.path());
    ASSERT_EQ(0, result.exitStatus) << result.err;

    // The golden file's @LIB@ is filled with the library path, and the file's line ends are
    // compared as CR LF.
    EXPECT_TRUE(drevik::test::MatchesGolden("tests/app/expected/GenPoint.java",
                                            ReadFile(work / "out" / "GenPoint.java"), {{"@LIB@", lib}},
                                            drevik::test::LineEnds::CrLf));

    // The files of both lines must compile, including those written with the empty package.
    for (const char* folder : {"out", "guid"}) {
        const auto compiled = drevik::test::CompileJava(work / folder);
        EXPECT_TRUE(compiled.ok) << compiled.output;
    }
}

}  // namespace
