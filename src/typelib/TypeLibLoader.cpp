/*
 * Turns a path into a loaded type library and keeps every loaded library in one process-wide
 * cache, keyed two ways: by absolute path plus resource number ("abs\N"), and by LIBID in load
 * order. LoadTypeLibPath checks the cache, splits off any "\N" suffix, reads the file, and hands
 * the bytes to LoadTypeLibImage. LoadTypeLibImage parses raw MSFT, raw SLTG or a PE resource into
 * LibData, then cuts alias cycles. ResolveImport uses the LIBID index, the registry store, the
 * importing library's folder and the built-in stdole2, in that order. Libraries leave the cache
 * only through RemoveLoaded.
 */
#include "TypeLibLoader.h"

#include "MsftReader.h"
#include "PeResources.h"
#include "SltgReader.h"
#include "FileSystem.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace drevik::typelib {

namespace {

// Larger files are refused rather than read into memory.
constexpr std::int64_t kMaxFileSize = 512ll * 1024 * 1024;

// A LIBID's 16 bytes as a key.
std::string LibidKey(const GUID& libid)
{
    return std::string(reinterpret_cast<const char*>(&libid), sizeof libid);
}

struct Cache {
    std::map<std::string, TypeLibImpl*> byPath;
    // Every loaded library by LIBID, in the order loaded, so that resolving an import does not
    // walk every library loaded.
    std::unordered_map<std::string, std::vector<TypeLibImpl*>> byLibid;

    // A LIBID may map to several libraries, for example different versions or files; each Add
    // appends, so FindLoaded sees them in load order.
    void Add(TypeLibImpl* lib) { byLibid[LibidKey(lib->Data().attr.guid)].push_back(lib); }
};

Cache& TheCache()
{
    // Allocated and never freed, so the cache does not depend on static destruction order and
    // stays valid for libraries that are still in use.
    static Cache* cache = new Cache;  // lives as long as the process, like the libraries
    return *cache;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Absolute(const std::string& path)
{
    std::vector<char> buffer(4096 + path.size());
    // If _fullpath fails, the path is returned unchanged, so cache keys then use the path as
    // given.
    if (!_fullpath(buffer.data(), path.c_str(), buffer.size()))
        return path;
    return buffer.data();
}

std::string Folder(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "/a/b.tlb" gives "/a", "/x.tlb" gives "/" (the root is kept instead of an empty string), and
    // "b.tlb" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// "file\N" as the file and resource N; false when the path has no such ending.
bool ResourceSuffix(const std::string& path, std::string& file, unsigned& id)
{
    const auto slash = path.find_last_of('\\');
    // Allows at most five digits after the last backslash: for "a.dll\12", size minus slash is 3.
    // A backslash at position 0 or at the end means there is no file or no number.
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size() || path.size() - slash > 6)
        return false;
    unsigned n = 0;
    for (std::size_t i = slash + 1; i < path.size(); ++i) {
        if (path[i] < '0' || path[i] > '9')
            return false;
        n = n * 10 + static_cast<unsigned>(path[i] - '0');
    }
    file = path.substr(0, slash);
    id = n;
    return true;
}

// Splits "file\N" into the file and resource N; a path naming an existing file is taken whole.
bool SplitResource(const std::string& path, std::string& file, unsigned& id, bool& explicitId)
{
    file = path;
    id = 1;
    explicitId = false;
    // An existing file is taken whole, even if its name ends in "\digits", and gets resource 1.
    // Only a path that is not a file is split.
    if (IsRegularFile(path))
        return true;
    explicitId = ResourceSuffix(path, file, id);
    return explicitId && IsRegularFile(file);
}

// A library already in the process under this path, as a file or as "file\N".
TypeLibImpl* FindByPath(const std::string& path)
{
    const Cache& cache = TheCache();
    std::string file;
    unsigned id;
    // Whole-file loads are cached under resource 1, so this key finds a plain path. The second
    // lookup finds an explicit "file\N".
    auto found = cache.byPath.find(Absolute(path) + "\\1");
    if (found == cache.byPath.end() && ResourceSuffix(path, file, id))
        found = cache.byPath.find(Absolute(file) + "\\" + std::to_string(id));
    return found == cache.byPath.end() ? nullptr : found->second;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::int64_t size = in.tellg();
    // A negative tellg means the size could not be read. Files over kMaxFileSize fail here, before
    // any memory is allocated.
    if (size < 0 || size > kMaxFileSize)
        return false;
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    // A zero-length file succeeds with empty bytes, and the parsers reject it later.
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

HRESULT ParseImage(const ByteReader& image, unsigned resourceId, LibData& data)
{
    // Bare MSFT and SLTG images are checked first. Only otherwise is the image treated as a PE
    // file and searched for the typelib resource.
    if (IsMsft(image))
        return ReadMsft(image, data);
    if (IsSltg(image))
        return ReadSltg(image, data);
    std::string_view resource;
    switch (FindTypeLibResource(image, resourceId, resource)) {
    case PeLookup::Found: {
        const ByteReader inner(reinterpret_cast<const unsigned char*>(resource.data()), resource.size());
        if (IsMsft(inner))
            return ReadMsft(inner, data);
        if (IsSltg(inner))
            return ReadSltg(inner, data);
        return TYPE_E_UNSUPFORMAT;
    }
    case PeLookup::NotFound:
        // A PE file without the requested resource is reported as unloadable, while a non-PE file
        // or a resource in an unknown format is reported as an unsupported format.
        return TYPE_E_CANTLOADLIBRARY;
    case PeLookup::NotPe:
        break;
    }
    return TYPE_E_UNSUPFORMAT;
}

// Alias chains inside one library that lead back to themselves are cut, so that walking
// tdescAlias always ends.
void BreakAliasCycles(LibData& data)
{
    const int count = static_cast<int>(data.types.size());
    auto next = [&data, count](int index) {
        const TYPEDESC& alias = data.types[index].attr.tdescAlias;
        if (alias.vt != VT_USERDEFINED)
            return -1;
        const RefTarget* found = data.refs.Find(alias.hreftype);
        if (!found)
            return -1;
        const int target = found->localIndex;
        return target >= 0 && target < count && data.types[target].attr.typekind == TKIND_ALIAS ? target : -1;
    };
    for (int start = 0; start < count; ++start) {
        if (data.types[start].attr.typekind != TKIND_ALIAS)
            continue;
        int steps = 0;
        for (int at = next(start); at >= 0; at = next(at)) {
            // The step limit also ends chains that enter a loop not containing `start`. Example:
            // types 0→1→0. From start 0, next(0)=1 and next(1)=0, so type 0 is cut. From start 1,
            // next(1)=0, but type 0's vt is now VT_EMPTY, so the walk ends and type 1 keeps its
            // alias.
            if (at == start || ++steps > count) {
                data.types[start].attr.tdescAlias.vt = VT_EMPTY;
                break;
            }
        }
    }
}

std::string BaseName(const std::string& path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The file `name` in `folder`, matched ignoring case as on Windows; "" when absent.
std::string FindInFolder(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return {};
    const std::string exact = folder + "/" + name;
    // The exact name is tried first, so the directory is scanned only when the case differs. The
    // first case-insensitive match in readdir order wins.
    if (IsRegularFile(exact))
        return exact;
    std::string match;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
                match = folder + "/" + entry->d_name;
                break;
            }
        ::closedir(dir);
    }
    return match;
}

// A loaded library with this LIBID and major version: the exact minor version first, else the
// highest. Where several files carry the same LIBID, the one at `preferred` () wins; it is
// asked for only then.
template <class Preferred>
TypeLibImpl* FindLoaded(const GUID& libid, WORD major, WORD minor, Preferred preferred)
{
    const Cache& cache = TheCache();
    const auto found = cache.byLibid.find(LibidKey(libid));
    if (found == cache.byLibid.end())
        return nullptr;
    std::vector<TypeLibImpl*> candidates;
    for (TypeLibImpl* lib : found->second)
        if (lib->Data().attr.wMajorVerNum == major)
            candidates.push_back(lib);
    // A single candidate is returned whatever its minor version, so `preferred` (which may search
    // a folder) is called only to choose between two or more.
    if (candidates.size() < 2)
        return candidates.empty() ? nullptr : candidates.front();
    const std::string& preferredPath = preferred();
    auto rank = [&](TypeLibImpl* lib) {
        const TLIBATTR& attr = lib->Data().attr;
        // Tuples compare left to right, so an exact minor beats the preferred path, which beats a
        // higher minor. Example: asking for minor 2 with candidates at 1 (preferred path) and 3
        // gives (false,true,1) > (false,false,3), so minor 1 wins.
        return std::make_tuple(attr.wMinorVerNum == minor, lib->Data().path == preferredPath,
                               attr.wMinorVerNum);
    };
    TypeLibImpl* best = nullptr;
    for (TypeLibImpl* lib : candidates)
        if (!best || rank(lib) > rank(best))
            best = lib;
    return best;
}

}  // namespace

HRESULT LoadTypeLibImage(const unsigned char* bytes, std::size_t size, const std::string& path,
                         unsigned resourceId, std::unique_ptr<TypeLibImpl>& lib)
{
    auto data = std::make_unique<LibData>();
    data->path = path;
    const HRESULT hr = ParseImage(ByteReader(bytes, size), resourceId, *data);
    if (FAILED(hr))
        return hr;
    data->DropIndexes();
    // Runs after parsing and before TypeLibImpl is built, so every view sees alias chains that
    // end.
    BreakAliasCycles(*data);
    lib = std::make_unique<TypeLibImpl>(std::move(data));
    return S_OK;
}

HRESULT LoadTypeLibPath(const std::string& path, TypeLibImpl*& lib)
{
    lib = nullptr;
    if (path.empty())
        return TYPE_E_CANTLOADLIBRARY;
    if (TypeLibImpl* known = FindByPath(path)) {
        lib = known;
        return S_OK;
    }
    std::string file;
    unsigned id;
    bool explicitId;
    if (!SplitResource(path, file, id, explicitId))
        return TYPE_E_CANTLOADLIBRARY;
    const std::string absolute = Absolute(file);
    const std::string key = absolute + "\\" + std::to_string(id);
    Cache& cache = TheCache();
    if (auto found = cache.byPath.find(key); found != cache.byPath.end()) {
        lib = found->second;
        return S_OK;
    }
    std::vector<unsigned char> bytes;
    if (!ReadFile(absolute, bytes))
        return TYPE_E_CANTLOADLIBRARY;
    std::unique_ptr<TypeLibImpl> loaded;
    // With an explicit resource number, the library's path records "abs\N". Otherwise it records
    // the plain absolute file; ResolveImport strips the suffix again to find the folder.
    const HRESULT hr = LoadTypeLibImage(bytes.data(), bytes.size(), explicitId ? key : absolute, id, loaded);
    if (FAILED(hr))
        return hr;
    // Ownership passes to the cache; the pointer stays valid until RemoveLoaded deletes it.
    lib = loaded.release();
    cache.byPath.emplace(key, lib);
    cache.Add(lib);
    return S_OK;
}

TypeLibImpl* AddLoaded(std::unique_ptr<TypeLibImpl> lib, const std::string& path)
{
    Cache& cache = TheCache();
    TypeLibImpl* kept = lib.release();
    cache.Add(kept);
    if (!path.empty())
        cache.byPath[Absolute(path) + "\\1"] = kept;
    return kept;
}

void RemoveLoaded(TypeLibImpl* lib)
{
    Cache& cache = TheCache();
    // Removes every path key for this library, since it may be cached under more than one.
    std::erase_if(cache.byPath, [lib](const auto& entry) { return entry.second == lib; });
    const auto same = cache.byLibid.find(LibidKey(lib->Data().attr.guid));
    if (same != cache.byLibid.end()) {
        std::erase(same->second, lib);
        if (same->second.empty())
            cache.byLibid.erase(same);
    }
    delete lib;
}

namespace {
std::string& Stdole2Folder()
{
    static std::string folder;
    return folder;
}
}  // namespace

void SetBuiltinStdole2Folder(const std::string& folder)
{
    Stdole2Folder() = folder;
}

std::string BuiltinStdole2Path()
{
    // Precedence: a non-empty environment variable, then the folder set by
    // SetBuiltinStdole2Folder, then the executable's folder, and finally a bare relative name if
    // the executable path cannot be read.
    if (const char* overridden = std::getenv("DREVIK_STDOLE2"); overridden && *overridden)
        return overridden;
    if (!Stdole2Folder().empty())
        return Stdole2Folder() + "/stdole2.tlb";
    char exe[4096];
    // readlink does not null-terminate, so one byte is kept free and exe[n] is set to '\0' below.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "stdole2.tlb";
    exe[n] = '\0';
    return Folder(exe) + "/stdole2.tlb";
}

TypeLibImpl* BuiltinStdole2()
{
    TypeLibImpl* lib = nullptr;
    if (FAILED(LoadTypeLibPath(BuiltinStdole2Path(), lib)))
        return nullptr;
    return lib;
}

TypeLibImpl* ResolveImport(TypeLibImpl& from, const ImportData& import)
{
    // A null LIBID accepts any library. It skips the cache and registry lookups, which need a
    // LIBID, and takes the first file that loads.
    const bool anyLibid = import.libid == GUID_NULL;
    auto accept = [&](TypeLibImpl* lib) {
        return lib && (anyLibid || lib->Data().attr.guid == import.libid);
    };
    auto load = [&](const std::string& path) {
        TypeLibImpl* lib = nullptr;
        if (path.empty() || FAILED(LoadTypeLibPath(path, lib)))
            return static_cast<TypeLibImpl*>(nullptr);
        return lib;
    };
    std::string ownPath = from.Data().path;
    // Strips a trailing "\N" resource suffix only when no '/' follows the backslash. Example:
    // "/libs/a.dll\2" becomes "/libs/a.dll", whose folder is "/libs".
    if (const auto cut = ownPath.find_last_of('\\');
        cut != std::string::npos && ownPath.find('/', cut) == std::string::npos)
        ownPath.resize(cut);
    // The import's file beside the library, looked for when it is needed (a search of the
    // folder when the name differs in case).
    std::optional<std::string> besideFile;
    auto beside = [&]() -> const std::string& {
        // The folder search runs at most once per call, whether FindLoaded asks for it first or
        // the fallback load does.
        if (!besideFile)
            besideFile = FindInFolder(Folder(ownPath), BaseName(import.fileName));
        return *besideFile;
    };
    if (!anyLibid) {
        if (TypeLibImpl* lib = FindLoaded(import.libid, import.major, import.minor, beside))
            return lib;
        // The registered file is loaded and then checked, because the file at that path may carry
        // a different LIBID.
        if (TypeLibImpl* lib = load(RegisteredPath(import.libid, import.major, import.minor, import.lcid));
            accept(lib))
            return lib;
    }
    if (TypeLibImpl* lib = load(beside()); accept(lib))
        return lib;
    if (TypeLibImpl* lib = BuiltinStdole2(); accept(lib))
        return lib;
    return nullptr;
}

}  // namespace drevik::typelib
