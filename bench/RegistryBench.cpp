// The registry benchmark's two halves:
//   registry_bench keys FILE N   writes a registry file of N keys shaped as type-library
//                                registrations (three keys a library), then reads it through the store (the first
//                                look-up), looks every key's value up and makes one change
//                                (one save); prints "keys read lookup save" in seconds
//   registry_bench libs DIR N    writes N small SLTG libraries DIR/lib<i>.tlb, each with its
//                                own LIBID and one dual interface, and DIR/mapping.txt naming
//                                each with a package and the output folder DIR/out
#include "Registry.h"
#include "SltgImage.h"
#include "TypeLib.h"

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace drevik::typelib;

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string LibidText(int i)
{
    char text[64];
    std::snprintf(text, sizeof text, "{%08X-0000-4000-8000-0000000000B1}",
                  0x7B400000u + static_cast<unsigned>(i));
    return text;
}

int Keys(const char* file, int count)
{
    {
        std::ofstream out(file, std::ios::binary);
        out << "Windows Registry Editor Version 5.00\n\n";
        // Three keys a library, as a type-library registration writes them.
        for (int i = 0; i < count; ++i) {
            const std::string version = "[HKEY_CLASSES_ROOT\\TypeLib\\" + LibidText(i / 3) + "\\1.0";
            if (i % 3 == 0)
                out << version << "]\n@=\"Bench library " << i / 3 << "\"\n\n";
            else if (i % 3 == 1)
                out << version << "\\0\\win32]\n@=\"/opt/bench/lib" << i / 3 << ".tlb\"\n\n";
            else
                out << version << "\\FLAGS]\n@=\"0\"\n\n";
        }
        if (!out)
            return 1;
    }
    // A file written just now would be read again on every use, as another process's rewrite
    // within the same second would not show: the file is dated a minute back.
    const timespec past[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    if (utimensat(AT_FDCWD, file, past, 0) != 0)
        return 1;
    setenv("WEMBREL_REGISTRY", file, 1);
    auto start = std::chrono::steady_clock::now();
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ("TypeLib\\" + LibidText(0)).c_str(), 0, KEY_READ, &key)
        != ERROR_SUCCESS)
        return 1;
    RegCloseKey(key);
    const double read = Seconds(start);

    start = std::chrono::steady_clock::now();
    char value[256];
    for (int i = 0; i < count; ++i) {
        const std::string path = "TypeLib\\" + LibidText(i / 3) + "\\1.0"
                                 + (i % 3 == 1 ? "\\0\\win32"
                                    : i % 3    ? "\\FLAGS"
                                               : "");
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 1;
        DWORD size = sizeof value;
        const LSTATUS status =
            RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return 1;
    }
    const double lookup = Seconds(start);

    start = std::chrono::steady_clock::now();
    if (drevik::RegSetKeyTextValues(HKEY_CLASSES_ROOT,
                                    {{"TypeLib\\" + LibidText(count) + "\\1.0\\0\\win32", "", "/x"}})
        != ERROR_SUCCESS)
        return 1;
    const double save = Seconds(start);
    std::printf("%d %.6f %.6f %.6f\n", count, read, lookup, save);
    return 0;
}

int Libraries(const std::string& dir, int count)
{
    std::ofstream mapping(dir + "/mapping.txt", std::ios::binary);
    constexpr std::uint16_t kOutRetval = 0x4000 | 0x0080 | 0x0E00;
    for (int i = 0; i < count; ++i) {
        sltg::Lib lib;
        lib.name = "BenchLib" + std::to_string(i);
        lib.libid =
            GUID{0x7b400000u + static_cast<std::uint32_t>(i), 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB2}};
        lib.imports = {"*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#"};
        sltg::Type t;
        t.kind = TKIND_INTERFACE;
        t.typeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION;
        t.name = "IBench" + std::to_string(i);
        t.guid = GUID{0x7b410000u + static_cast<std::uint32_t>(i), 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB3}};
        t.refs = {{0, 4}};  // IDispatch in stdole2
        t.impls = {{0, 0}};
        for (int m = 0; m < 4; ++m) {
            sltg::Func f("M" + std::to_string(m));
            f.memid = static_cast<std::uint32_t>(m + 1);
            f.ret = {25};
            f.params = {sltg::Param("a", {3}), sltg::Param("r", {kOutRetval | 8})};
            f.vtblpos = static_cast<std::uint16_t>(28 + 4 * m);
            t.funcs.push_back(f);
        }
        lib.types.push_back(t);
        const std::string file = dir + "/lib" + std::to_string(i) + ".tlb";
        const std::string image = sltg::Build(lib);
        std::ofstream out(file, std::ios::binary);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        if (!out)
            return 1;
        mapping << file << ",bench.l" << i << "," << dir << "/out\n";
    }
    return mapping ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc == 4 ? argv[1] : "";
    const int count = argc == 4 ? std::atoi(argv[3]) : 0;
    if (what == "keys" && count > 0)
        return Keys(argv[2], count);
    if (what == "libs" && count > 0)
        return Libraries(argv[2], count);
    std::fprintf(stderr, "usage: registry_bench keys FILE N | registry_bench libs DIR N\n");
    return 2;
}
