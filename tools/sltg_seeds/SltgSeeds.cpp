// Writes SLTG libraries into the folder named on the command line: one with every type kind,
// members, constants, doc strings and references, one minimal. They start the fuzz corpus, and
// the corpus check compares winedump's reading of them with ours.
#include "SltgImage.h"
#include "TypeLib.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace drevik;
using namespace drevik::typelib;

namespace {

// Only the GUID's first field varies: it is 0x5eed0000 + n, so each seed type gets a distinct GUID
// from its n. For example, n = 3 gives 0x5eed0003.
sltg::Type MakeType(std::uint8_t kind, const char* name, std::uint32_t n)
{
    sltg::Type t;
    t.kind = kind;
    t.name = name;
    t.guid = GUID{0x5eed0000u + n, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    return t;
}

sltg::Lib Everything()
{
    sltg::Lib lib;
    lib.name = "SeedLib";
    lib.doc = "sample library with doc strings";
    lib.imports = {"*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#"};

    sltg::Type e = MakeType(TKIND_ENUM, "Seeds", 1);
    e.doc = "sample values";
    // Small carries its constant in `value`. Large sets `storedValue` and carries 0x80000000 in
    // `number`, so the enumeration exercises both of the constant forms Var offers. Large also has
    // a doc string and its own memid.
    sltg::Var small("Small");
    small.flags = 0x10;
    small.value = 7;
    sltg::Var large("Large");
    large.flags = 0x10;
    large.storedValue = true;
    large.number = 0x80000000u;
    large.doc = "large value";
    large.memid = 1;
    e.vars = {small, large};

    sltg::Type r = MakeType(TKIND_RECORD, "Box", 2);
    sltg::Var cells("cells", {28, 0, 3});
    cells.memid = 0x40000000;
    sltg::Var name("name", {8});
    name.memid = 0x40000001;
    name.value = 16;
    r.vars = {cells, name};
    r.arrays = {{{4, 0}}};

    sltg::Type a = MakeType(TKIND_ALIAS, "BoxRef", 3);
    a.alias = {26, 29, 0};
    a.refs = {{-1, 1}};

    sltg::Type i = MakeType(TKIND_INTERFACE, "ISeed", 4);
    i.typeFlags = TYPEFLAG_FDUAL;
    i.refs = {{0, 4}, {-1, 1}};
    i.impls = {{0, 0}};
    sltg::Func f("Grow");
    f.ret = {25};
    f.params = {sltg::Param("box", {0x0E00 | 29, 4}), sltg::Param("out", {0x4000 | 0x80 | 0x0E03})};
    f.doc = "grows the sample";
    i.funcs = {f};

    sltg::Type d = MakeType(TKIND_DISPATCH, "SeedEvents", 5);
    sltg::Func fired("Fired", 0xCB);
    fired.params = {sltg::Param("names", {27, 0, 8}, true)};
    d.funcs = {fired};

    sltg::Type c = MakeType(TKIND_COCLASS, "Sample", 6);
    c.refs = {{-1, 3}, {-1, 4}};
    c.impls = {{0, 1}, {1, 3}};

    sltg::Type m = MakeType(TKIND_MODULE, "SeedFunctions", 7);
    sltg::Func plant("Plant", 0x8B);
    plant.params = {sltg::Param("depth", {3})};
    m.funcs = {plant};

    // One type of each kind except TKIND_UNION: enum, record, alias, interface, dispatch, coclass
    // and module.
    lib.types = {e, r, a, i, d, c, m};
    return lib;
}

bool Write(const std::string& path, const std::string& bytes)
{
    // Returns the stream's state after the write, so a file that cannot be opened, or a failed
    // write, gives false.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2, which keeps usage errors apart from write failures
    // (exit 1).
    if (argc != 2) {
        std::fprintf(stderr, "usage: sltg_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The minimal seed is a default-constructed Lib, with no types, name or imports set.
    sltg::Lib minimal;
    // The && short-circuits: if the first file cannot be written, the minimal one is not attempted
    // and the exit status is 1.
    const bool ok = Write(folder + "/sltg_everything.tlb", sltg::Build(Everything()))
                    && Write(folder + "/sltg_minimal.tlb", sltg::Build(minimal));
    return ok ? 0 : 1;
}
