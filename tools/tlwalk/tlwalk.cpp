// tlwalk: loads every type library of the files named on the command line (a bare MSFT or SLTG
// file, or each TYPELIB resource of a PE file as "file\N") through LoadTypeLib and walks every
// type, member, parameter and reference. Exit status 1 when a library fails to load or a walk
// finds a call that fails where a sound library answers.
//
//   tlwalk [--list] [--summary] [--extract DIR] [--quiet] FILE...
//     --list         print the walk's listing of each library
//     --summary      print one line per stored type: "T<i> <kind> <funcs> <vars> {guid} name"
//                    (a dual as TKIND_DISPATCH with its own functions), for cross-checks
//     --extract DIR  write each TYPELIB resource to DIR/<file>_<N>.tlb and print
//                    "<library path>\t<extracted file>"
//     --quiet        print only failures
#include "PeResources.h"
#include "TypeLib.h"
#include "TypeLibWalk.h"
#include "Uuid.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using namespace drevik;
using namespace drevik::typelib;

namespace {

// Resource ids tried in a PE file.
constexpr unsigned kMaxResourceId = 1024;

struct Options {
    bool list = false;
    bool summary = false;
    bool quiet = false;
    std::string extractDir;
    std::vector<std::string> files;
};

bool ReadAll(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindName(TYPEKIND kind)
{
    static const char* const names[] = {"TKIND_ENUM",     "TKIND_RECORD",  "TKIND_MODULE", "TKIND_INTERFACE",
                                        "TKIND_DISPATCH", "TKIND_COCLASS", "TKIND_ALIAS",  "TKIND_UNION"};
    return kind >= TKIND_ENUM && kind < TKIND_MAX ? names[kind] : "TKIND_?";
}

// One line per type as the file stores it: a dual counts its own functions (those of the
// interface view without the inherited ones).
void PrintSummary(ITypeLib* lib)
{
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        ITypeInfo* info = nullptr;
        if (FAILED(lib->GetTypeInfo(i, &info)) || !info) {
            std::printf("T%u ?\n", i);
            continue;
        }
        TYPEATTR* attr = nullptr;
        BSTR name = nullptr;
        info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
        if (SUCCEEDED(info->GetTypeAttr(&attr)) && attr) {
            int funcs = attr->cFuncs;
            if (attr->wTypeFlags & TYPEFLAG_FDUAL) {
                HREFTYPE href;
                ITypeInfo* vtable = nullptr;
                if (SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &href))
                    && SUCCEEDED(info->GetRefTypeInfo(href, &vtable)) && vtable) {
                    TYPEATTR* vattr = nullptr;
                    if (SUCCEEDED(vtable->GetTypeAttr(&vattr)) && vattr) {
                        funcs = vattr->cFuncs;
                        vtable->ReleaseTypeAttr(vattr);
                    }
                    vtable->Release();
                }
            }
            std::printf("T%u %s %d %d {%s} %s\n", i, KindName(attr->typekind), funcs, attr->cVars,
                        drevik::UuidText(attr->guid).c_str(), BstrToUtf8(name).c_str());
            info->ReleaseTypeAttr(attr);
        }
        SysFreeString(name);
        info->Release();
    }
}

// Loads and walks one library; false on any failure.
bool WalkOne(const std::string& path, const Options& options)
{
    ITypeLib* lib = nullptr;
    BSTR wide = SysAllocStringFromUtf8(path);
    const HRESULT hr = LoadTypeLib(wide, &lib);
    SysFreeString(wide);
    if (FAILED(hr) || !lib) {
        std::printf("FAIL %s: LoadTypeLib 0x%08x\n", path.c_str(), static_cast<unsigned>(hr));
        return false;
    }
    const WalkReport report = WalkTypeLib(lib, options.list);
    if (options.summary)
        PrintSummary(lib);
    if (options.list)
        std::fputs(report.listing.c_str(), stdout);
    const UINT count = lib->GetTypeInfoCount();
    lib->Release();
    for (const std::string& problem : report.problems)
        std::printf("FAIL %s: %s\n", path.c_str(), problem.c_str());
    if (!options.quiet && report.problems.empty())
        std::printf("ok %s: %u types\n", path.c_str(), count);
    return report.problems.empty();
}

bool Extract(const std::string& path, unsigned id, std::string_view bytes, const Options& options)
{
    const std::string out = options.extractDir + "/" + BaseName(path) + "_" + std::to_string(id) + ".tlb";
    std::ofstream file(out, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::printf("FAIL %s\\%u: cannot write %s\n", path.c_str(), id, out.c_str());
        return false;
    }
    std::printf("%s\\%u\t%s\n", path.c_str(), id, out.c_str());
    return true;
}

// Every library of one file ("file\N" names one resource); false when any of them fails.
bool WalkFile(const std::string& path, const Options& options)
{
    std::vector<unsigned char> bytes;
    if (!ReadAll(path, bytes)) {
        if (path.find('\\') != std::string::npos && options.extractDir.empty())
            return WalkOne(path, options);  // "file\N"
        std::printf("FAIL %s: cannot read\n", path.c_str());
        return false;
    }
    const ByteReader image(bytes.data(), bytes.size());
    std::string_view resource;
    if (FindTypeLibResource(image, 1, resource) == PeLookup::NotPe) {
        std::vector<unsigned char>().swap(bytes);  // LoadTypeLib reads the file itself
        return options.extractDir.empty() ? WalkOne(path, options) : true;
    }
    std::vector<unsigned> ids;
    for (unsigned id = 1; id <= kMaxResourceId; ++id)
        if (FindTypeLibResource(image, id, resource) == PeLookup::Found)
            ids.push_back(id);
    if (ids.empty()) {
        std::printf("FAIL %s: no TYPELIB resource\n", path.c_str());
        return false;
    }
    bool ok = true;
    if (!options.extractDir.empty()) {
        for (unsigned id : ids) {
            FindTypeLibResource(image, id, resource);
            ok = Extract(path, id, resource, options) && ok;
        }
        return ok;
    }
    std::vector<unsigned char>().swap(bytes);  // walked through LoadTypeLib alone
    for (unsigned id : ids)
        ok = WalkOne(path + "\\" + std::to_string(id), options) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list")
            options.list = true;
        else if (arg == "--summary")
            options.summary = true;
        else if (arg == "--quiet")
            options.quiet = true;
        else if (arg == "--extract" && i + 1 < argc)
            options.extractDir = argv[++i];
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: tlwalk [--list] [--summary] [--extract DIR] [--quiet] FILE...\n");
            return 2;
        } else
            options.files.push_back(arg);
    }
    bool ok = true;
    for (const std::string& file : options.files)
        ok = WalkFile(file, options) && ok;
    std::fflush(stdout);
    return ok ? 0 : 1;
}
