/*
 * Implements Windows-style file-system calls on POSIX. ErrnoToError turns errno values into
 * Windows error codes, which callers read back through SetLastError. _fullpath builds an absolute
 * path from the text alone. The existence and attribute queries rest on stat. The two directory
 * makers call mkdir and pass each directory they actually create to drevik::NoteFolderMade.
 * WriteFileAtomically first resolves a symbolic link, then hands the bytes to a ReplacementFile
 * together with the old file's stat.
 */
#include "FileSystem.h"

#include "ReplacementFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// EACCES, EPERM and any errno without a closer match become ERROR_ACCESS_DENIED. ENOTDIR joins
// ENOENT because a path component that is a file leaves the path unreachable.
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
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

}  // namespace

char* _fullpath(char* absPath, const char* relPath, std::size_t maxLength)
{
    std::string path(relPath ? relPath : "");
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // A relative path gets the working directory in front: with cwd /home/u, "a/../b" becomes
    // "/home/u/a/../b", which the loop below folds to "/home/u/b".
    if (path.empty() || path[0] != '/') {
        std::vector<char> cwd(PATH_MAX + 1);
        if (!getcwd(cwd.data(), cwd.size()))
            return nullptr;
        path.insert(0, 1, '/');
        path.insert(0, cwd.data());
    }
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // The <= makes the text after the last slash a final part. Empty and "." parts from doubled or
    // trailing slashes are dropped, and a ".." at the root stays at the root.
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
    // A path that folds away entirely, such as "/..", gives the root "/".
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
    // stat follows symbolic links, so a dangling link counts as absent.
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
    // Writability is judged by access for the real user ID, not from the mode bits.
    return access(path, W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL CreateDirectoryA(const char* path, void*)
{
    // The process umask narrows mode 0777.
    if (!path || mkdir(path, 0777) != 0) {
        SetLastError(static_cast<DWORD>(path ? ErrnoToError(errno) : ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    // Only a directory this call actually made is noted.
    drevik::NoteFolderMade(path);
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
    // Trailing slashes are trimmed so that the last mkdir names the directory itself: "/a/b/"
    // becomes "/a/b".
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    // Create each missing level from the top down.
    for (std::size_t slash = full.find('/', 1);; slash = full.find('/', slash + 1)) {
        // substr with npos takes the whole path, so the last pass makes the target: for "/a/b" the
        // levels are "/a" and then "/a/b".
        std::string level = full.substr(0, slash);
        if (mkdir(level.c_str(), 0777) != 0) {
            if (errno != EEXIST)
                return result(ErrnoToError(errno));
            // A level that already exists must be a directory; stat follows links, so a link to a
            // directory passes.
            if (stat(level.c_str(), &st) != 0)
                return result(errno == ELOOP ? ERROR_CANT_RESOLVE_FILENAME : ERROR_PATH_NOT_FOUND);
            if (!S_ISDIR(st.st_mode))
                return result(ERROR_PATH_NOT_FOUND);  // a file stands where a folder belongs
        } else {
            drevik::NoteFolderMade(level);
        }
        if (slash == std::string::npos)
            break;
    }
    return result(ERROR_SUCCESS);
}

BOOL drevik::WriteFileAtomically(const char* path, std::string_view bytes)
{
    std::string target(path ? path : "");
    if (target.empty()) {
        SetLastError(static_cast<DWORD>(ERROR_BAD_PATHNAME));
        return FALSE;
    }
    struct stat info {
    };
    // lstat notices only a link at the path itself. realpath then resolves the whole chain, so the
    // final target is replaced and the link stays a link.
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(target.c_str(), nullptr);
        if (!resolved) {
            SetLastError(static_cast<DWORD>(ErrnoToError(errno)));
            return FALSE;
        }
        target = resolved;
        std::free(resolved);
    }
    // The resolved file's stat carries its permissions over to the new file.
    const bool existing = ::stat(target.c_str(), &info) == 0;
    drevik::ReplacementFile file;
    if (file.Open(target, existing ? &info : nullptr) < 0 || !file.Write(bytes)
        || file.Commit(true) != drevik::ReplacementFile::none) {
        // The Windows code comes from whatever errno the failing step left behind.
        SetLastError(static_cast<DWORD>(ErrnoToError(errno)));
        return FALSE;
    }
    return TRUE;
}
