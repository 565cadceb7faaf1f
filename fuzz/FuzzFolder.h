// What the fuzz targets that read files share: a folder of their own for the files, and the
// input bytes written as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Makes the target's folder, in memory where /dev/shm exists; it is removed with what it holds
// when the process ends. Aborts when it cannot be made.
inline const std::string& MakeFuzzFolder()
{
    static std::string folder;
    folder = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/drevik-fuzz-XXXXXX");
    if (!mkdtemp(folder.data()))
        std::abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    return folder;
}

// Writes the input bytes to the file at path; false when it cannot be opened.
inline bool WriteFuzzInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return true;
}
