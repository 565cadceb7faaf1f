/*
 * Opens an input path without blocking and checks with fstat on the opened descriptor that it is a
 * regular file. Only then is O_NONBLOCK cleared, so that later reads block normally.
 * IsReadableInputFile and ReadInputFile both build on OpenInputFile, and InputFileErrorText turns
 * their error values, the two negative ones included, into text.
 */
#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int drevik::OpenInputFile(const char* path, int& error)
{
    error = 0;
    // Without O_NONBLOCK, opening a FIFO waits until a writer opens it.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // The check is made on the opened descriptor rather than the name, so the file checked is the
    // file that gets read.
    struct stat st;
    if (fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        error = kNotRegularFile;
    } else {
        const int flags = fcntl(fd, F_GETFL);
        if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
            return fd;
        error = errno;
    }
    ::close(fd);
    return -1;
}

bool drevik::IsReadableInputFile(const char* path, int& error)
{
    const int fd = OpenInputFile(path, error);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool drevik::ReadInputFile(const char* path, std::string& bytes, int& error)
{
    bytes.clear();
    const int fd = OpenInputFile(path, error);
    if (fd < 0)
        return false;
    struct stat st;
    // The size only reserves space: reading goes on until read returns 0, so a file that grows or
    // shrinks meanwhile is still read whole.
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            ::close(fd);
            // On failure the bytes read so far are dropped, so false always comes with empty
            // bytes.
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string drevik::InputFileErrorText(int error)
{
    if (error == kNotRegularFile)
        return "Not a regular file";
    if (error == kLineTooLong)
        return "A line longer than 65536 bytes";
    return std::strerror(error);
}
