#include "ReplacementFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <unistd.h>
#include <unordered_set>

namespace drevik {

namespace {

// ---- temporary names an interrupt removes --------------------------------------------------

// A slot holds a temporary name while a file of this process bears it. Its state counts the
// slot's uses in the bits above the two lowest, which say free (0), being filled (1) or naming
// a file (2): a signal handler that copies the name and sees the same state before and after
// has a name that was whole.
struct NameSlot {
    std::atomic<unsigned> state{0};
    char path[PATH_MAX];
};
constexpr int kSlots = 64;
NameSlot g_slots[kSlots];
std::atomic<bool> g_stopping{false};
std::atomic<pid_t> g_handlerProcess{0};

constexpr unsigned kFree = 0, kFilling = 1, kNaming = 2;

// A thread about to give a file a temporary name after an interrupt has begun to remove them
// waits here for the process to end.
void WaitIfStopping()
{
    if (g_stopping.load())
        for (;;)
            ::pause();
}

// Keeps `path` for an interrupt; the slot, or -1 when all are taken (a later process then
// removes the name once this one is gone).
int KeepName(const std::string& path)
{
    WaitIfStopping();
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        unsigned state = g_slots[i].state.load(std::memory_order_relaxed);
        if ((state & 3) != kFree)
            continue;
        const unsigned filling = ((state >> 2) + 1) << 2 | kFilling;
        if (!g_slots[i].state.compare_exchange_strong(state, filling))
            continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store((filling & ~3u) | kNaming);
        // The interrupt either sees this name, or began before it and is ended here, before
        // a file takes the name.
        WaitIfStopping();
        return i;
    }
    return -1;
}

void ForgetName(int slot)
{
    if (slot < 0)
        return;
    const unsigned state = g_slots[slot].state.load(std::memory_order_relaxed);
    g_slots[slot].state.store(state & ~3u);
}

void RemoveKeptNames()
{
    g_stopping.store(true);
    char path[PATH_MAX];
    for (NameSlot& slot : g_slots) {
        const unsigned before = slot.state.load();
        if ((before & 3) != kNaming)
            continue;
        for (std::size_t i = 0; i < sizeof path; ++i)
            if (!(path[i] = reinterpret_cast<volatile char*>(slot.path)[i]))
                break;
        path[sizeof path - 1] = '\0';
        if (slot.state.load() == before)
            ::unlink(path);
    }
}

void AppendNumber(char*& at, int number)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (n > 0)
        *at++ = digits[--n];
}

void OnInterrupt(int signal)
{
    // A child forked from this process (the database reader) ends as the signal would end it.
    if (::getpid() != g_handlerProcess.load()) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    RemoveKeptNames();
    char line[160] = "Error: The run was interrupted by signal ";
    char* at = line + std::strlen(line);
    AppendNumber(at, signal);
    const char tail[] = "; the files it had not finished were removed.\n";
    std::memcpy(at, tail, sizeof tail);
    at += sizeof tail - 1;
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, line, static_cast<std::size_t>(at - line));
    ::_exit(128 + signal);
}

// ---- temporary names of processes that are gone -------------------------------------------

constexpr char kTempPrefix[] = ".drevik-";
constexpr char kTempSuffix[] = ".tmp";

// The process that made a temporary name, or 0 for a name of another kind.
pid_t MakerOf(const char* name)
{
    const std::string_view text(name);
    if (text.size() <= sizeof kTempPrefix + sizeof kTempSuffix
        || text.substr(0, sizeof kTempPrefix - 1) != kTempPrefix
        || text.substr(text.size() - (sizeof kTempSuffix - 1)) != kTempSuffix)
        return 0;
    long pid = 0;
    std::size_t at = sizeof kTempPrefix - 1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && pid < 1L << 30; ++at)
        pid = pid * 10 + (text[at] - '0');
    if (at == sizeof kTempPrefix - 1 || at >= text.size() || text[at] != '-')
        return 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    }
    return at == text.size() - (sizeof kTempSuffix - 1) && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary files in `folder` whose process is gone.
void RemoveStaleNames(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t maker = MakerOf(entry->d_name);
        if (maker > 0 && maker != self && ::kill(maker, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Each folder is looked through once, the first time this process writes a file into it.
void RemoveStaleNamesOnce(const std::string& folder)
{
    thread_local std::string last;
    if (folder == last)
        return;
    static std::mutex mutex;
    static auto* const seen = new std::unordered_set<std::string>;  // until the process ends
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!seen->insert(folder).second) {
            last = folder;
            return;
        }
    }
    RemoveStaleNames(folder);
    last = folder;
}

// ---- folders this process made ------------------------------------------------------------

std::string_view WithoutEndSlashes(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

class MadeFolders
{
public:
    void Add(std::string_view path)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_folders.emplace(WithoutEndSlashes(path));
        m_count.store(m_folders.size());
    }
    bool Has(std::string_view path)
    {
        if (m_count.load() == 0)
            return false;
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_folders.count(std::string(WithoutEndSlashes(path))) > 0;
    }
    void Clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_folders.clear();
        m_count.store(0);
    }

private:
    std::mutex m_mutex;
    std::unordered_set<std::string> m_folders;
    std::atomic<std::size_t> m_count{0};  // read without the lock: none made is the usual case
};

MadeFolders& Made()
{
    static auto* const folders = new MadeFolders;  // until the process ends
    return *folders;
}

// ---- naming --------------------------------------------------------------------------------

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Whether a file without a name can be given one: through /proc/self/fd, which a container
// may lack.
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Makes a free temporary name beside `path` and keeps it for an interrupt: `make(temp)` makes
// the file under it. False with errno set when no name could be made.
template <class Make>
bool MakeTemporary(const std::string& path, std::string& temp, int& slot, Make make)
{
    static std::atomic<unsigned> serial{0};
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%d-%u%s", kTempPrefix, static_cast<int>(::getpid()),
                      serial.fetch_add(1, std::memory_order_relaxed), kTempSuffix);
        temp = folder + name;
        slot = KeepName(temp);
        if (make(temp.c_str()))
            return true;
        const int err = errno;
        ForgetName(slot);
        slot = -1;
        errno = err;
        if (err != EEXIST)
            break;
    }
    temp.clear();
    return false;
}

// Links the open file `fd` under `target`: through the descriptor itself where the system lets
// its opener link it that way (no walk through /proc), otherwise through its /proc entry.
// False with errno set.
bool LinkDescriptor(int fd, const char* target)
{
    static std::atomic<bool> byDescriptor{true};
    if (byDescriptor.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", AT_FDCWD, target, AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL)
            return false;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, target, AT_SYMLINK_FOLLOW) != 0)
        return false;
    byDescriptor.store(false, std::memory_order_relaxed);
    return true;
}

// Where a file that takes the name meanwhile stands in the way: a folder, or a regular file
// that may not be written, is not replaced (false, errno set).
bool MayReplace(const std::string& path, const struct stat& st)
{
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return !S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) == 0;
}

// ---- the test hook -------------------------------------------------------------------------

std::atomic<int> g_signalWrite{-1};  // -1: not read from the environment yet; 0: none
std::atomic<int> g_signal{0};
std::atomic<int> g_writes{0};

}  // namespace

int ReplacementFile::Open(const std::string& path, const struct stat* replaced, int mode)
{
    Discard();
    m_path = path;
    m_replaces = replaced != nullptr;
    const std::string folder = FolderOf(path);
    RemoveStaleNamesOnce(folder);
    if (CanNameUnnamedFiles()) {
        m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        m_unnamed = m_fd >= 0;
        // Only a file system without unnamed files goes on to a temporary name.
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return -1;
    }
    if (m_fd < 0 && !MakeTemporary(path, m_temp, m_slot, [this](const char* temp) {
            m_fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            return m_fd >= 0;
        }))
        return -1;
    if (replaced && S_ISREG(replaced->st_mode))
        ::fchmod(m_fd, replaced->st_mode & 07777);
    else if (mode >= 0)
        ::fchmod(m_fd, static_cast<mode_t>(mode));
    return m_fd;
}

bool ReplacementFile::CanReplace(const std::string& path)
{
    const std::string folder = FolderOf(path);
    RemoveStaleNamesOnce(folder);
    return ::access(folder.c_str(), W_OK) == 0;
}

bool ReplacementFile::Write(std::string_view bytes)
{
    if (const int signal = SignalDueAtWrite()) {
        [[maybe_unused]] const ssize_t half = ::write(m_fd, bytes.data(), bytes.size() / 2);
        std::raise(signal);
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacementFile::LinkTemporary()
{
    return MakeTemporary(m_path, m_temp, m_slot,
                         [this](const char* temp) { return LinkDescriptor(m_fd, temp); });
}

bool ReplacementFile::NameUnnamed()
{
    if (!m_replaces) {
        if (LinkDescriptor(m_fd, m_path.c_str()))
            return true;
        if (errno != EEXIST)
            return false;
        // The name was taken while the file was written: what holds it is replaced as a file
        // that was there at the open is, with the same refusals.
        struct stat st;
        if (::lstat(m_path.c_str(), &st) == 0) {
            if (!MayReplace(m_path, st))
                return false;
            if (S_ISREG(st.st_mode))
                ::fchmod(m_fd, st.st_mode & 07777);
        }
    }
    return LinkTemporary();
}

bool ReplacementFile::RenameTemporary()
{
    if (std::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        const int err = errno;
        Discard();
        errno = err;
        return false;
    }
    ForgetName(m_slot);
    m_slot = -1;
    m_temp.clear();
    return true;
}

ReplacementFile::Failure ReplacementFile::Commit(bool sync)
{
    // Drops the file, keeping the errno of the failure.
    const auto fail = [this](Failure failure) {
        const int err = errno;
        Discard();
        errno = err;
        return failure;
    };
    if (m_fd < 0) {
        errno = EBADF;
        return closing;
    }
    if (sync && ::fsync(m_fd) != 0)
        return fail(closing);
    if (m_unnamed && !NameUnnamed())
        return fail(naming);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(closing);
    if (!m_temp.empty() && !RenameTemporary())
        return naming;
    return none;
}

void ReplacementFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        ForgetName(m_slot);
        m_slot = -1;
        m_temp.clear();
    }
    m_unnamed = false;
}

void NoteFolderMade(std::string_view path)
{
    Made().Add(path);
}

bool IsInFolderMadeHere(std::string_view path)
{
    return Made().Has(FolderOf(std::string(path)));
}

void ForgetFoldersMade()
{
    Made().Clear();
}

void RemoveUnfinishedFilesOnInterrupt()
{
    g_handlerProcess.store(::getpid());
    struct sigaction action {
    };
    action.sa_handler = OnInterrupt;
    sigfillset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        ::sigaction(signal, &action, nullptr);
}

void SignalAtWrite(int write, int signal)
{
    g_signal.store(signal);
    g_writes.store(0);
    g_signalWrite.store(write > 0 ? write : 0);
}

int SignalDueAtWrite()
{
    int at = g_signalWrite.load(std::memory_order_relaxed);
    if (at < 0) {
        int write = 0, signal = 0;
        const char* setting = std::getenv("DREVIK_TEST_SIGNAL_AT_WRITE");
        if (!setting || std::sscanf(setting, "%d %d", &write, &signal) != 2)
            write = 0;
        SignalAtWrite(write, signal);
        at = g_signalWrite.load();
    }
    if (at == 0 || g_writes.fetch_add(1) + 1 != at)
        return 0;
    return g_signal.load();
}

}  // namespace drevik
