#include "FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The mode a file made by open(2) with 0666 gets: what the process's umask leaves of it. The
// umask is read from /proc, since reading it with umask(2) sets it for a moment for every
// thread.
mode_t NewFileMode()
{
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return 0666 & ~static_cast<mode_t>(mask);
    }
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

long ErrnoToError(int err)
{
    switch (err) {
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
        return ERROR_WRITE_FAULT;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// The folders this process made, named without a trailing "/".
struct MadeFolders {
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::mutex mutex;
    std::unordered_set<std::string, Hash, std::equal_to<>> names;
};

MadeFolders& TheMadeFolders()
{
    static MadeFolders* const made = new MadeFolders;  // asked for until the process ends
    return *made;
}

std::string_view WithoutTrailingSlash(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return folder;
}

void RememberMadeFolder(std::string_view folder)
{
    MadeFolders& made = TheMadeFolders();
    const std::lock_guard<std::mutex> lock(made.mutex);
    made.names.emplace(WithoutTrailingSlash(folder));
}

}  // namespace

char* _fullpath(char* absPath, const char* relPath, std::size_t maxLength)
{
    std::string path(relPath ? relPath : "");
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty() || path[0] != '/') {
        std::vector<char> cwd(PATH_MAX + 1);
        if (!getcwd(cwd.data(), cwd.size()))
            return nullptr;
        path.insert(0, 1, '/');
        path.insert(0, cwd.data());
    }
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(pos, slash - pos);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts) {
        result += '/';
        result += part;
    }
    if (result.empty())
        result.push_back('/');
    if (!absPath) {
        absPath = static_cast<char*>(std::malloc(result.size() + 1));
        if (!absPath)
            return nullptr;
    } else if (result.size() + 1 > maxLength) {
        return nullptr;
    }
    std::memcpy(absPath, result.c_str(), result.size() + 1);
    return absPath;
}

BOOL PathFileExistsA(const char* path)
{
    struct stat st;
    return path && *path && stat(path, &st) == 0 ? TRUE : FALSE;
}

DWORD GetFileAttributesA(const char* path)
{
    struct stat st;
    if (!path || stat(path, &st) != 0) {
        SetLastError(static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return access(path, W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL CreateDirectoryA(const char* path, void*)
{
    if (!path || mkdir(path, 0777) != 0) {
        SetLastError(static_cast<DWORD>(path ? ErrnoToError(errno) : ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    RememberMadeFolder(path);
    return TRUE;
}

int SHCreateDirectoryExA(HWND, const char* path, const void*)
{
    auto result = [](long code) {
        SetLastError(static_cast<DWORD>(code));
        return static_cast<int>(code);
    };
    if (!path || path[0] != '/')
        return result(ERROR_BAD_PATHNAME);
    if (std::strlen(path) >= static_cast<std::size_t>(MAX_PATH))
        return result(ERROR_FILENAME_EXCED_RANGE);
    struct stat st;
    if (stat(path, &st) == 0)
        return result(S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS);
    std::string full(path);
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    // Create each missing level from the top down.
    for (std::size_t slash = full.find('/', 1);; slash = full.find('/', slash + 1)) {
        std::string level = full.substr(0, slash);
        if (mkdir(level.c_str(), 0777) == 0) {
            RememberMadeFolder(level);
        } else {
            if (errno != EEXIST)
                return result(ErrnoToError(errno));
            if (stat(level.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return result(ERROR_PATH_NOT_FOUND);  // a file stands where a folder belongs
        }
        if (slash == std::string::npos)
            break;
    }
    return result(ERROR_SUCCESS);
}

bool IsFolderMadeHere(std::string_view folder)
{
    MadeFolders& made = TheMadeFolders();
    const std::lock_guard<std::mutex> lock(made.mutex);
    return made.names.find(WithoutTrailingSlash(folder)) != made.names.end();
}

BOOL WriteFileAtomically(const char* path, std::string_view bytes)
{
    std::string target(path ? path : "");
    struct stat info {
    };
    if (target.empty()) {
        SetLastError(static_cast<DWORD>(ERROR_BAD_PATHNAME));
        return FALSE;
    }
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(target.c_str(), nullptr);
        if (!resolved) {
            SetLastError(static_cast<DWORD>(ErrnoToError(errno)));
            return FALSE;
        }
        target = resolved;
        std::free(resolved);
    }
    const mode_t mode = ::stat(target.c_str(), &info) == 0 ? info.st_mode & 07777 : NewFileMode();
    std::string temp = target + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetLastError(static_cast<DWORD>(ErrnoToError(errno)));
        return FALSE;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetLastError(static_cast<DWORD>(ErrnoToError(err)));
        return FALSE;
    }
    return TRUE;
}
