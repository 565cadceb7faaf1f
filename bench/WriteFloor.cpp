// The generation benchmark's anchor for writing alone: the files of a generated tree, read into memory
// first, are written again below another folder with plain 64 KiB writes, as fast as a program
// that only writes them can. Prints the processor and wall seconds of the writing alone.
//   write_floor FROM TO
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct File {
    fs::path relative;
    std::string bytes;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_floor FROM TO\n");
        return 2;
    }
    const fs::path from = argv[1];
    const fs::path to = argv[2];
    std::vector<fs::path> folders;
    std::vector<File> files;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            folders.push_back(relative);
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.push_back({relative, std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }

    constexpr std::size_t kChunk = 1 << 16;
    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    fs::create_directories(to);
    for (const fs::path& folder : folders)
        fs::create_directories(to / folder);
    for (const File& file : files) {
        const int fd = ::open((to / file.relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            std::perror((to / file.relative).c_str());
            return 1;
        }
        for (std::size_t at = 0; at < file.bytes.size();) {
            const std::size_t piece = std::min(kChunk, file.bytes.size() - at);
            const ssize_t written = ::write(fd, file.bytes.data() + at, piece);
            if (written <= 0) {
                std::perror((to / file.relative).c_str());
                return 1;
            }
            at += static_cast<std::size_t>(written);
        }
        ::close(fd);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%.6f %.6f %zu\n", CpuSeconds() - cpuStart, wall, files.size());
    return 0;
}
