// Writes a synthetic SLTG library for the benchmark: N dual interfaces of eight methods each,
// in chains of ten that derive each from the one before, and a coclass per hundred interfaces.
// A library whose names do not fit the format's 64 KiB name table is refused.
//   sltg_synthetic FILE N
#include "SltgImage.h"
#include "TypeLib.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace drevik;
using namespace drevik::typelib;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sltg_synthetic FILE N\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    sltg::Lib lib;
    lib.name = "BenchSltg";
    lib.libid = GUID{0x7b3bfffe, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0}};
    lib.imports = {"*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#"};
    constexpr std::uint16_t kOutRetval = 0x4000 | 0x0080 | 0x0E00;
    for (int i = 0; i < count; ++i) {
        sltg::Type t;
        t.kind = TKIND_INTERFACE;
        t.typeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION;
        t.name = "IBench" + std::to_string(i);
        t.guid = GUID{0x7b3c0000u + static_cast<std::uint32_t>(i), 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
        if (i % 10 == 0)
            t.refs = {{0, 4}};  // IDispatch in stdole2
        else
            t.refs = {{-1, static_cast<std::uint16_t>(lib.types.size() - 1)}};
        t.impls = {{0, 0}};
        for (int m = 0; m < 8; ++m) {
            sltg::Func f("M" + std::to_string(m));
            f.memid = static_cast<std::uint32_t>(i * 8 + m + 1);
            f.ret = {25};
            f.params = {sltg::Param("a", {3}), sltg::Param("b", {8}), sltg::Param("c", {12}),
                        sltg::Param("r", {kOutRetval | 5})};
            f.optionalCount = 1;
            f.vtblpos = static_cast<std::uint16_t>(28 + 4 * m);
            t.funcs.push_back(f);
        }
        lib.types.push_back(t);
        if (i % 100 == 99) {
            sltg::Type c;
            c.kind = TKIND_COCLASS;
            c.name = "Bench" + std::to_string(i);
            c.guid =
                GUID{0x7b3d0000u + static_cast<std::uint32_t>(i), 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};
            c.refs = {{-1, static_cast<std::uint16_t>(lib.types.size() - 1)}};
            c.impls = {{0, IMPLTYPEFLAG_FDEFAULT}};
            lib.types.push_back(c);
        }
    }
    std::string image;
    try {
        image = sltg::Build(lib);
    } catch (const std::length_error& e) {
        std::fprintf(stderr, "sltg_synthetic: %d interfaces do not fit one SLTG library: %s\n", count,
                     e.what());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    return out ? 0 : 1;
}
