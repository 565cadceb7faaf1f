// Input files: the mapping files, the documentation databases, the settings file and the
// registry file are read only when they are regular files. A device, FIFO or socket under one
// of their names is refused, since it may never end (/dev/zero) or keep the reader waiting for
// a writer. Lines of the text files have a bounded length as well.
#pragma once

#include <cstddef>
#include <string>

namespace drevik {

// The longest line a text input file may hold, in bytes without its line end.
constexpr std::size_t kInputLineLimit = 64 * 1024;

// The error of a name that is no regular file, and of a line longer than kInputLineLimit; no
// system error has these values.
constexpr int kNotRegularFile = -2;
constexpr int kLineTooLong = -3;

// Opens `path` (through symbolic links) for reading when it names a regular file: the
// descriptor, close-on-exec, or -1 with `error` set to the system's error, EISDIR for a
// directory or kNotRegularFile. A FIFO does not keep the call waiting for a writer.
int OpenInputFile(const char* path, int& error);

// Whether `path` names a regular file that can be opened for reading; `error` as above.
bool IsReadableInputFile(const char* path, int& error);

// The whole of the regular file `path` in `bytes`; false with `error` as above (ENOENT for a
// file that is not there).
bool ReadInputFile(const char* path, std::string& bytes, int& error);

// What `error` of these functions means: "Not a regular file", or the system's text of its
// error.
std::string InputFileErrorText(int error);

}  // namespace drevik
