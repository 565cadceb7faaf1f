// Helpers shared by every test area: temporary folders, whole-file reading and writing,
// text comparison with a readable diff, environment overrides, running commands and
// compiling generated Java against the stub runtime.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drevik::test {

namespace fs = std::filesystem;

// Folders of the build: the program with its satellite files, the compiled IDL fixtures,
// the source tree.
fs::path BinDir();
fs::path FixtureDir();
fs::path SourceDir();
// The type library compiled from tests/fixtures/<name>.idl.
fs::path Fixture(std::string_view name);
// The drevik executable.
fs::path ProgramPath();

// A fresh folder below the system's temporary folder, removed with everything in it when
// the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return m_path; }
    // A path inside the folder.
    fs::path operator/(std::string_view name) const { return m_path / name; }

private:
    fs::path m_path;
};

// The whole file as bytes; fails the current test (and returns "") when it cannot be read.
std::string ReadFile(const fs::path& file);
// The files below the folder (recursively) as sorted relative paths with "/", for checking
// which files a run wrote.
std::vector<std::string> FileNames(const fs::path& folder);
// Writes the bytes as they are, creating missing parent folders.
void WriteFile(const fs::path& file, std::string_view bytes);

// The text with every carriage return + line feed turned into a line feed: generated files
// are stored with CRLF, expected texts are kept with LF.
std::string ToLf(std::string_view text);
// The text with every occurrence of each key replaced by its value, in order (placeholders
// such as @LIBPATH@ in expected texts). Replaced text is not searched again.
std::string Substitute(std::string text,
                       const std::vector<std::pair<std::string, std::string>>& replacements);

// Compares two texts; on a difference the message is a line diff in which carriage returns,
// tabs and other control bytes are shown as escapes.
//   EXPECT_TRUE(TextEquals(expected, actual));
::testing::AssertionResult TextEquals(std::string_view expected, std::string_view actual);

// Sets (or, with std::nullopt, removes) an environment variable until the object goes, then
// restores the earlier state. Used for SOURCE_DATE_EPOCH and WEMBREL_REGISTRY.
class ScopedEnv
{
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// Sets every category of the process's locale to German in the given codeset (de_DE.UTF-8 or
// de_DE.ISO-8859-1, made by the build: a comma as the decimal point; the single-byte one
// changes the case of bytes beyond ASCII) for as long as it lives, as a client program may
// set its own, and sets the C locale again after; the test fails when it cannot be set.
class ScopedGermanLocale
{
public:
    explicit ScopedGermanLocale(const std::string& codeset = "UTF-8");
    ~ScopedGermanLocale();
    ScopedGermanLocale(const ScopedGermanLocale&) = delete;
    ScopedGermanLocale& operator=(const ScopedGermanLocale&) = delete;

private:
    ScopedEnv m_path;
};

// What the command-line program prints to standard output as it ends a run, after any
// message of its own.
inline const std::string kClosingLine = "Quit msg posted. Msg pump stopped .. Now exit ";

// What every test that runs the program or touches the registry needs: WEMBREL_REGISTRY
// names a registry file in a fresh temporary folder (never the user's registry) and
// SOURCE_DATE_EPOCH fixes the generation date, both until the object goes.
// kTestEpoch is 11/14/2023 10:13:20 PM UTC.
constexpr long long kTestEpoch = 1700000000;

class IsolatedEnvironment
{
public:
    explicit IsolatedEnvironment(long long sourceDateEpoch = kTestEpoch);

    // The temporary folder; the registry file lies in it (it exists once something is
    // registered).
    const fs::path& folder() const { return m_dir.path(); }
    fs::path registry() const { return m_dir / "registry.reg"; }

private:
    TempDir m_dir;
    ScopedEnv m_registry;
    ScopedEnv m_date;
};

struct CommandResult {
    // The exit status, or 128 + signal number when the command was killed by a signal,
    // or -1 when it could not be started.
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] (looked up on PATH when it holds no "/") with the given arguments in the
// given folder (the current one when empty), feeding it the input text, and captures what
// it writes. The child inherits the current environment.
CommandResult RunCommand(const std::vector<std::string>& argv, const fs::path& workDir = {},
                         std::string_view input = {});

// Runs the drevik executable of the build with the given arguments (see RunCommand).
CommandResult RunDrevik(const std::vector<std::string>& arguments, const fs::path& workDir = {},
                        std::string_view input = {});

struct JavaCompileResult {
    bool ok = false;
    std::string output;  // javac's messages
};

// Compiles every .java file below the folder (recursively) with javac against the Java stub
// runtime of tests/java. Class files go to `classes` when given (for running them afterwards),
// else to a temporary folder that is removed afterwards.
JavaCompileResult CompileJava(const fs::path& folder, const fs::path& classes = {});

// The java launcher and the folder of the compiled stub runtime, for running compiled classes.
fs::path JavaProgram();
fs::path JavaStubClasses();

// Runs the body in a forked child process and waits for it: for runs that change
// process-wide state (option state, library registrations), so each starts afresh. The
// result is the text the body returned (empty for success), or a description of how the
// child ended otherwise (an exception that escaped, a signal, a non-zero status).
std::string RunInChildProcess(const std::function<std::string()>& body);

}  // namespace drevik::test
