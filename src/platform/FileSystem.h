// File-system helpers: lexical absolute paths, existence tests and directory creation.
#pragma once

#include "ComBase.h"
#include "MessageBox.h"

#include <cstddef>
#include <string_view>

constexpr int MAX_PATH = 260;
constexpr int _MAX_PATH = 260;

// Current directory + path with "." and ".." folded; no symlink resolution; "\\" is taken as
// "/". With a null buffer the result is malloc'ed (free it). Null when the result does not
// fit in maxLength bytes (0 included) or the current directory cannot be read.
char* _fullpath(char* absPath, const char* relPath, std::size_t maxLength);

BOOL PathFileExistsA(const char* path);

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
DWORD GetFileAttributesA(const char* path);

// Creates one directory; FALSE with GetLastError ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED...
BOOL CreateDirectoryA(const char* path, void* securityAttributes);

// Creates a directory with every missing parent. Results: ERROR_SUCCESS; ERROR_BAD_PATHNAME
// for a relative or empty path; ERROR_FILENAME_EXCED_RANGE for a path of MAX_PATH or more;
// ERROR_ALREADY_EXISTS when the directory exists; ERROR_FILE_EXISTS when a file of that name
// exists; ERROR_PATH_NOT_FOUND when a parent is a file; ERROR_CANT_RESOLVE_FILENAME for a loop
// of symbolic links; ERROR_WRITE_PROTECT on a read-only file system; ERROR_ACCESS_DENIED.
int SHCreateDirectoryExA(HWND owner, const char* path, const void* securityAttributes);

namespace drevik {

// Writes the bytes as a ReplacementFile for path, on the disk before it takes the name: readers
// never see a half-written file, and a failed or killed write leaves the old file whole. The new
// file keeps the permissions of the one it replaces (0666 less the umask when there is none); a
// path that is a symbolic link has its target replaced. FALSE with GetLastError on failure.
BOOL WriteFileAtomically(const char* path, std::string_view bytes);

}  // namespace drevik
