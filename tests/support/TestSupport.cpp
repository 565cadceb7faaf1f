/*
 * Support helpers for the tests: build-time folder paths from DREVIK_* macros, a self-removing
 * temporary folder, and file reading, writing and listing. It also provides text substitution, a
 * line-based diff, and scoped changes to environment variables and the locale. RunCommand spawns a
 * process with piped stdin, stdout and stderr; RunDrevik and CompileJava both go through it.
 * RunInChildProcess forks and returns what the child's body reports. MatchesGolden builds on
 * ReadFile, WriteFile, ToLf, Substitute and TextEquals.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

// Passed to posix_spawnp, so children see the current environment, including any ScopedEnv
// changes.
extern char** environ;

namespace drevik::test {

fs::path BinDir()
{
    return DREVIK_BIN_DIR;
}
fs::path FixtureDir()
{
    return DREVIK_FIXTURE_DIR;
}
fs::path SourceDir()
{
    return DREVIK_SOURCE_DIR;
}
// Adds ".tlb" to a bare name, e.g. "Name" gives FixtureDir()/Name.tlb.
fs::path Fixture(std::string_view name)
{
    return FixtureDir() / (std::string(name) + ".tlb");
}
fs::path ProgramPath()
{
    return BinDir() / "drevik";
}

// ---------------------------------------------------------------------------------------
// Temporary folder

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder. The string's buffer is
    // writable through data().
    std::string pattern = (fs::temp_directory_path() / "drevik-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder: " + std::string(std::strerror(errno)));
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    fs::remove_all(m_path, ec);
}

// ---------------------------------------------------------------------------------------
// Files

std::string ReadFile(const fs::path& file)
{
    // Binary mode, so the bytes come back unchanged. A missing file gives a non-fatal failure and
    // empty text.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Regular files below the folder at any depth, as relative paths with forward slashes, sorted so
// the result does not depend on directory order.
std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file())
            names.push_back(it->path().lexically_relative(folder).generic_string());
    }
    if (ec)
        ADD_FAILURE() << "cannot list " << folder << ": " << ec.message();
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const fs::path& file, std::string_view bytes)
{
    // create_directories throws if the folders cannot be made.
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Drops a CR only when an LF follows it: "a\r\nb\r" becomes "a\nb\r".
std::string ToLf(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    return plain;
}

// Keys are applied in list order, so a later key also matches inside values put in earlier. Empty
// keys are skipped.
std::string Substitute(std::string text, const std::vector<std::pair<std::string, std::string>>& replacements)
{
    for (const auto& [key, value] : replacements) {
        if (key.empty())
            continue;
        // The search resumes after the inserted value, so a value that contains its own key, like
        // "@X@" into "[@X@]", is not replaced again.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Text comparison

namespace {

// Splits after every line feed, so a line keeps its own line end (and "\r" stays visible).
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // The last piece keeps its whole rest when there is no final LF. Empty text gives no
        // lines.
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

std::string Visible(std::string_view line)
{
    std::string shown;
    // Reads unsigned so the 0x20 and 0x7f checks hold for every byte. Bytes of 0x80 and above pass
    // through unchanged.
    for (unsigned char c : line) {
        switch (c) {
        case '\r':
            shown += "\\r";
            break;
        case '\n':
            shown += "\\n";
            break;
        case '\t':
            shown += "\\t";
            break;
        // A backslash is doubled so that an escape such as \r cannot be confused with literal
        // text.
        case '\\':
            shown += "\\\\";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                shown += hex;
            } else {
                shown += static_cast<char>(c);
            }
        }
    }
    return shown;
}

// A line diff from the longest common subsequence of the lines between the common head and
// tail; lines kept around a change are shown with a leading space, removed ones with "-",
// added ones with "+".
std::string LineDiff(std::string_view expected, std::string_view actual)
{
    std::vector<std::string_view> a = SplitLines(expected);
    std::vector<std::string_view> b = SplitLines(actual);
    size_t head = 0;
    // Length of the equal head.
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    size_t tail = 0;
    // The tail is bounded by the lines left after the head, so head and tail never overlap. For "a
    // b c" against "a x c" the head is 1, the tail is 1, and n = m = 1.
    while (tail < a.size() - head && tail < b.size() - head
           && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const size_t n = a.size() - head - tail;
    const size_t m = b.size() - head - tail;

    std::ostringstream out;
    // head + 1 is the 1-based number of the first differing line.
    out << "texts differ from line " << head + 1 << " on (- expected, + actual):\n";
    constexpr size_t context = 3;
    // Up to three unchanged lines before the change.
    for (size_t i = head > context ? head - context : 0; i < head; ++i)
        out << "  " << Visible(a[i]) << '\n';

    // The LCS table has (n+1)(m+1) cells. Above four million cells, all removed lines are printed
    // first and then all added ones.
    constexpr size_t kMaxCells = 4'000'000;
    if (n * m <= kMaxCells) {
        std::vector<std::vector<unsigned>> lcs(n + 1, std::vector<unsigned>(m + 1, 0));
        // lcs[i][j] is the LCS length of the suffixes starting at i and j, filled from the end
        // backwards.
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                lcs[i][j] = a[head + i] == b[head + j] ? lcs[i + 1][j + 1] + 1
                                                       : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        size_t i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[head + i] == b[head + j]) {
                out << "  " << Visible(a[head + i]) << '\n';
                ++i, ++j;
            } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
                out << "- " << Visible(a[head + i++]) << '\n';
            } else {
                out << "+ " << Visible(b[head + j++]) << '\n';
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i)
            out << "- " << Visible(a[head + i]) << '\n';
        for (size_t j = 0; j < m; ++j)
            out << "+ " << Visible(b[head + j]) << '\n';
    }
    // Up to three unchanged lines after the change, taken from the equal tail of expected.
    for (size_t i = a.size() - tail; i < a.size() && i < a.size() - tail + context; ++i)
        out << "  " << Visible(a[i]) << '\n';
    return out.str();
}

}  // namespace

::testing::AssertionResult TextEquals(std::string_view expected, std::string_view actual)
{
    // Equal texts skip building the diff.
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << LineDiff(expected, actual);
}

// ---------------------------------------------------------------------------------------
// Environment

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : m_name(std::move(name))
{
    // The previous value is saved for the destructor. A nullopt value unsets the variable.
    if (const char* previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    if (value)
        setenv(m_name.c_str(), value->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

ScopedEnv::~ScopedEnv()
{
    // Restores the value saved by the constructor, or unsets the variable if there was none.
    if (m_previous)
        setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

// m_path sets LOCPATH for the object's lifetime, and it is set before setlocale runs in the body.
ScopedGermanLocale::ScopedGermanLocale(const std::string& codeset) : m_path("LOCPATH", DREVIK_LOCALE_DIR)
{
    // glibc looks for the locale in LOCPATH when setlocale asks for it.
    const std::string name = "de_DE." + codeset;
    const char* set = std::setlocale(LC_ALL, name.c_str());
    EXPECT_NE(nullptr, set) << "the locale " << name << " in " DREVIK_LOCALE_DIR " cannot be set";
    if (set) {
        // A decimal comma shows that the German numeric rules are really in effect.
        EXPECT_STREQ(",", std::localeconv()->decimal_point);
    }
}

ScopedGermanLocale::~ScopedGermanLocale()
{
    // Goes back to "C", not to whatever locale was set before.
    std::setlocale(LC_ALL, "C");
}

// Sets WEMBREL_REGISTRY to a file in the object's m_dir and SOURCE_DATE_EPOCH to the given number;
// ScopedEnv restores both.
IsolatedEnvironment::IsolatedEnvironment(long long sourceDateEpoch)
    : m_registry("WEMBREL_REGISTRY", (m_dir / "registry.reg").string()),
      m_date("SOURCE_DATE_EPOCH", std::to_string(sourceDateEpoch))
{}

// ---------------------------------------------------------------------------------------
// Commands

namespace {

// Owns both ends of a pipe. O_CLOEXEC keeps them from being inherited across exec; dup2 in the
// child gives copies without that flag. Close can be called repeatedly.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe()
    {
        if (pipe2(fd, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
    }
    ~Pipe() { CloseBoth(); }
    void Close(int end)
    {
        if (fd[end] >= 0)
            close(fd[end]);
        fd[end] = -1;
    }
    void CloseBoth() { Close(0), Close(1); }
};

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, const fs::path& workDir,
                         std::string_view input)
{
    CommandResult result;
    // An empty argv returns the default result without running anything.
    if (argv.empty())
        return result;
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdin reads from the in pipe, and its stdout and stderr write into the out and
    // err pipes.
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    // The child changes folder before exec, and the parent's folder stays as it is.
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // A child that exits without reading all its input must not take the test down with
    // SIGPIPE: the test ignores the signal (writes then fail with EPIPE), the child gets the
    // default back.
    static const bool pipeSignalIgnored = (std::signal(SIGPIPE, SIG_IGN), true);
    (void)pipeSignalIgnored;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    // POSIX_SPAWN_SETSIGDEF puts SIGPIPE back to its default in the child, which would otherwise
    // inherit the ignored disposition.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // posix_spawnp searches PATH when args[0] contains no slash.
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent closes the child's ends, so reads see EOF once the child exits, and the child
    // sees end of input once the parent closes in.fd[1].
    in.Close(0), out.Close(1), err.Close(1);
    if (rc != 0) {
        // A start failure is reported in err, and exitStatus keeps its default.
        result.err = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return result;
    }

    // Feed the input and drain both outputs together, so neither side blocks on a full pipe.
    size_t written = 0;
    // No input means the child's stdin is closed at once. Otherwise the write end becomes
    // non-blocking, so a partial write never stalls the loop.
    if (input.empty())
        in.Close(1);
    else
        fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    // Runs until all three parent ends are closed. A closed end is -1 in its pollfd, and poll
    // ignores it.
    while (out.fd[0] >= 0 || err.fd[0] >= 0 || in.fd[1] >= 0) {
        pollfd fds[3] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}, {in.fd[1], POLLOUT, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Pipe& pipe = k == 0 ? out : err;
            std::string& sink = k == 0 ? result.out : result.err;
            char buffer[8192];
            // A read of 0 means EOF. Any error other than EINTR also closes that end.
            ssize_t got = read(pipe.fd[0], buffer, sizeof buffer);
            if (got > 0)
                sink.append(buffer, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                pipe.Close(0);
        }
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            // Partial writes advance written, and the next POLLOUT continues from there.
            ssize_t put = write(in.fd[1], input.data() + written, input.size() - written);
            if (put > 0)
                written += static_cast<size_t>(put);
            if (put < 0 && errno != EAGAIN && errno != EINTR)
                in.Close(1);
            if (written == input.size())
                in.Close(1);
        }
    }

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal exit gives its status, and death by a signal gives 128 plus the signal number.
    // Otherwise exitStatus keeps its default.
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitStatus = 128 + WTERMSIG(status);
    return result;
}

CommandResult RunDrevik(const std::vector<std::string>& arguments, const fs::path& workDir,
                        std::string_view input)
{
    // The program path comes first, followed by the caller's arguments.
    std::vector<std::string> argv = {ProgramPath().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, workDir, input);
}

// ---------------------------------------------------------------------------------------
// Java

JavaCompileResult CompileJava(const fs::path& folder, const fs::path& classesDir)
{
    JavaCompileResult result;
    std::vector<std::string> sources;
    std::error_code ec;
    // Collects every .java file below the folder at any depth.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".java")
            sources.push_back(it->path().string());
    }
    if (ec) {
        result.output = "cannot list " + folder.string() + ": " + ec.message();
        return result;
    }
    if (sources.empty()) {
        result.output = "no .java file below " + folder.string();
        return result;
    }
    // Sorted so the files are always passed to javac in the same order.
    std::sort(sources.begin(), sources.end());

    // Holds the argument file and, when classesDir is empty, the class output. Both are removed
    // when this function returns.
    TempDir classes;
    std::string list;
    for (const std::string& source : sources)
        list += '"' + source + "\"\n";
    WriteFile(classes / "sources.txt", list);
    const fs::path target = classesDir.empty() ? classes / "out" : classesDir;
    std::vector<std::string> argv = {DREVIK_JAVAC,
                                     "-encoding",
                                     "UTF-8",
                                     "-nowarn",
                                     "-Xlint:none",
                                     "-cp",
                                     DREVIK_JAVA_STUB_CLASSES,
                                     "-d",
                                     target.string(),
                                     "@" + (classes / "sources.txt").string()};
    CommandResult run = RunCommand(argv);
    // Success only on exit status 0. The output is stdout followed by stderr.
    result.ok = run.exitStatus == 0;
    result.output = run.out + run.err;
    return result;
}

fs::path JavaProgram()
{
    return DREVIK_JAVA;
}

fs::path JavaStubClasses()
{
    return DREVIK_JAVA_STUB_CLASSES;
}

// ---------------------------------------------------------------------------------------
// Child processes

std::string RunInChildProcess(const std::function<std::string()>& body)
{
    // Runs body in a forked child. The child's returned text, where empty means success, or a
    // caught exception's text comes back through the pipe.
    int channel[2];
    if (pipe(channel) != 0)
        return "cannot make a pipe: " + std::string(std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0) {
        close(channel[0]);
        close(channel[1]);
        return "cannot fork: " + std::string(std::strerror(errno));
    }
    if (pid == 0) {
        close(channel[0]);
        std::string failure;
        try {
            failure = body();
        } catch (const std::exception& e) {
            failure = std::string("exception: ") + e.what();
        } catch (...) {
            failure = "an exception of unknown type";
        }
        // Loops over partial writes and stops at the first failed write.
        for (size_t done = 0; done < failure.size();) {
            const ssize_t n = write(channel[1], failure.data() + done, failure.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        close(channel[1]);
        // No exit handlers: they belong to the parent's test run.
        _exit(failure.empty() ? 0 : 1);
    }
    // The parent closes its copy of the write end, so the read below sees EOF once the child
    // closes its own.
    close(channel[1]);
    std::string failure;
    char buffer[4096];
    // Reads until EOF, retrying on EINTR and stopping on any other error.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        failure.append(buffer, static_cast<size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child's own text takes precedence over its exit status.
    if (!failure.empty())
        return failure;
    if (WIFSIGNALED(status))
        return "the child process ended with signal " + std::to_string(WTERMSIG(status));
    // A non-zero exit that came without any text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process ended with status " + std::to_string(WEXITSTATUS(status));
    return {};
}

}  // namespace drevik::test
