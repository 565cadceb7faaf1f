// In-memory form of a loaded type library, independent of the file format. The format readers
// (MSFT, SLTG) fill a LibData; the ITypeLib/ITypeInfo objects present it. Every description
// (TYPEDESC chains, ELEMDESC arrays, default and constant values) lives in the LibData's
// storage and keeps its address for as long as the LibData exists.
#pragma once

#include "TypeLib.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace drevik::typelib {

// Handles with a meaning of their own, outside any value a reader stores.
constexpr HREFTYPE kNoHref = 0xFFFFFFFFu;
// IDispatch of the built-in stdole2, for libraries that do not refer to it themselves.
constexpr HREFTYPE kStdoleDispatchHref = 0xFFFFFFF0u;
// The other view of the dual type at index i: kViewHrefBase | i << 1 | (1 for the interface
// view, 0 for the dispatch view).
constexpr HREFTYPE kViewHrefBase = 0xC0000000u;
// A type of another library that a function shown in this library refers to (the inherited
// functions of a dual's dispatch view): kForeignHrefBase | n << 2.
constexpr HREFTYPE kForeignHrefBase = 0x80000000u;
constexpr HREFTYPE kSpecialHrefMask = 0xC0000000u;

// The first place of a number (a MEMBERID, a name offset) in an open-addressing table of
// mask + 1 places: the number multiplied, so that close numbers land apart.
inline std::size_t IdPlace(std::int32_t id, std::size_t mask)
{
    return static_cast<std::size_t>((static_cast<std::uint32_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Runs of values (parameter descriptions, parameter names, texts) at addresses that never move,
// carved from chunks rather than allocated one by one. Chunks double from a small first one up
// to kChunk values, so that a small library takes little memory.
template <typename T, std::size_t kChunk = 4096>
class RunStore
{
public:
    T* Add(const T* first, std::size_t count)
    {
        if (count == 0)
            return nullptr;
        if (count > m_left) {
            const std::size_t size = std::max(count, m_next);
            m_next = std::min(kChunk, 2 * m_next);
            m_chunks.push_back(std::make_unique<T[]>(size));
            m_free = m_chunks.back().get();
            m_left = size;
        }
        T* run = m_free;
        std::copy(first, first + count, run);
        m_free += count;
        m_left -= count;
        return run;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    T* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_next = std::min<std::size_t>(kChunk, 16);  // the size of the next chunk
};

// The chunks that hold the texts of every loaded library, by slot (slot 0 stays unused), so a
// text can be named by a 4-byte handle. Trivially destructible: it outlives every library.
struct TextChunkTable {
    static constexpr std::uint32_t kSlots = 0x10000;
    const char* base[kSlots];
    std::uint16_t freed[kSlots];  // slots given back, reused first
    std::uint32_t freedCount;
    std::uint32_t used;  // slots 1..used have been handed out
};
inline TextChunkTable g_textChunks{};

// A text of the library (UTF-8): its bytes live in the library's TextPool behind their length,
// and a Text names them by chunk slot (high 16 bits) and offset in the chunk (low 16 bits),
// so it is four bytes wide and stays valid as long as the library. The default is "".
class Text
{
public:
    Text() = default;

    std::string_view view() const
    {
        if (!m_handle)
            return {};
        const char* at = g_textChunks.base[m_handle >> 16] + (m_handle & 0xFFFFu);
        std::uint32_t size;
        std::memcpy(&size, at, sizeof size);
        return std::string_view(at + sizeof size, size);
    }
    operator std::string_view() const { return view(); }
    bool empty() const { return view().empty(); }
    friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

    // A Text made by TextPool::InternRun holds a run of texts: how many, and the one at i.
    std::size_t RunSize() const { return view().size() / sizeof(std::uint32_t); }
    Text RunAt(std::size_t i) const
    {
        std::uint32_t handle;
        std::memcpy(&handle, view().data() + i * sizeof handle, sizeof handle);
        return Text(handle);
    }

private:
    friend class TextPool;
    explicit Text(std::uint32_t handle) : m_handle(handle) {}
    std::uint32_t m_handle = 0;
};

// Storage of a library's texts, in chunks that double from 1 KiB up to 64 KiB (a longer text
// gets a chunk of its own, so every text starts within the first 64 KiB of its chunk). Equal
// texts are kept once while the index lasts (the readers ask for the same parameter and member
// names over and over); DropIndex frees the index once a library is loaded, and later texts
// are simply appended.
class TextPool
{
public:
    TextPool() = default;
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;
    ~TextPool();

    Text Intern(std::string_view text);
    // A run of texts as one Text (RunSize, RunAt): their handles, kept once like any text.
    Text InternRun(const Text* first, std::size_t count);
    void DropIndex();

private:
    static constexpr std::size_t kChunk = 0x10000;
    static constexpr std::size_t kFirstChunk = 0x400;

    Text Append(std::string_view text);

    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::vector<std::uint16_t> m_slots;  // m_slots[i] names m_chunks[i]
    std::size_t m_used = 0;              // bytes used in the last chunk
    std::size_t m_size = 0;              // size of the last chunk
    std::vector<Text> m_index;           // open addressing; a null Text marks a free slot
    std::size_t m_indexed = 0;
    bool m_indexDropped = false;
};

struct FuncData {
    FUNCDESC desc{};  // lprgelemdescParam: desc.cParams entries of LibData
    Text name;
    Text doc;
    Text paramNames;  // a run (Text::RunAt) of desc.cParams names; empty where none is stored
    DWORD helpContext = 0;
};

struct VarData {
    VARDESC desc{};  // lpvarValue (VAR_CONST) points into the library's storage
    Text name;
    Text doc;
    DWORD helpContext = 0;
};

struct ImplData {
    HREFTYPE href = kNoHref;
    INT flags = 0;  // IMPLTYPEFLAG_F*
};

// A module function's DLL entry: its name, or its ordinal (-1 when it has none).
struct ModuleEntry {
    Text name;
    int ordinal = -1;
};

// What a module adds: its DLL and each function's DLL entry (entries[i] is funcs[i]'s).
struct ModuleData {
    Text dllName;
    std::vector<ModuleEntry> entries;
};

// One type as stored. A dual interface is kept once, as TKIND_DISPATCH with TYPEFLAG_FDUAL,
// its own functions in interface form (FUNC_PUREVIRTUAL, HRESULT returns) and impls[0] its
// base interface; the ITypeInfo layer derives both views from it (and once it presents the
// library, a dual's attr is its interface view's: TKIND_INTERFACE, one implemented type). A dispinterface that wraps
// an interface ("dispinterface D { interface I; }") has impls[0] = I and no functions of its
// own; a pure dispinterface has no impls (IDispatch is implied).
struct TypeData {
    TYPEATTR attr{};  // cFuncs/cVars/cImplTypes are set from the vectors below
    Text name;
    Text doc;
    DWORD helpContext = 0;
    std::vector<FuncData> funcs;
    std::vector<VarData> vars;
    std::vector<ImplData> impls;
    // TKIND_MODULE only (null for other kinds, which keep no space for it).
    std::unique_ptr<ModuleData> module;

    ModuleData& Module();  // made on first use
};

// An imported library as the importing file names it.
struct ImportData {
    GUID libid{};
    LCID lcid = 0;
    WORD major = 0;
    WORD minor = 0;
    std::string fileName;
};

// Where a stored HREFTYPE leads: a type of this library, or a type of an imported one (found
// by GUID or, for types without one, by index).
struct RefTarget {
    int localIndex = -1;
    int importIndex = -1;
    bool byGuid = false;
    GUID guid{};
    int typeIndex = -1;
};

// The stored handles of a library and where each leads, kept side by side: the readers add
// them in any order (a handle set again leads where it was set last), Finish sorts them.
class RefTable
{
public:
    void Set(HREFTYPE href, const RefTarget& target);
    // Null when the handle was never set.
    const RefTarget* Find(HREFTYPE href) const;
    void Finish();

private:
    std::vector<std::pair<HREFTYPE, RefTarget>> m_entries;
    bool m_sorted = true;  // by handle, each handle once
};

struct LibData {
    std::string path;  // absolute path, with "\N" when a resource other than 1 was chosen
    TLIBATTR attr{};
    std::string name;
    std::string doc;
    std::string helpFile;
    DWORD helpContext = 0;
    int pointerSize = 4;
    std::vector<TypeData> types;
    std::vector<ImportData> imports;
    RefTable refs;
    HREFTYPE dispatchHref = kNoHref;  // IDispatch as this library refers to it
    // How many inherited functions all dispatch views together may copy; a crafted library
    // with many types deriving from one large interface stops there (views then list only
    // their own functions). Real libraries stay far below it.
    std::size_t inheritedCopyBudget = std::size_t{1} << 20;

    // Storage behind the pointers inside the descriptions. Deques keep addresses stable.
    std::deque<TYPEDESC> typeDescs;
    std::deque<std::unique_ptr<unsigned char[]>> arrayDescs;
    std::deque<VARIANT> values;
    std::deque<PARAMDESCEX> defaults;
    TextPool text;

    TYPEDESC* NewTypeDesc(VARTYPE vt);
    // A stored description equal to `desc` (whose inner parts are stored already): one kept
    // before while the indexes last, else a new one.
    TYPEDESC* SharedTypeDesc(const TYPEDESC& desc);
    ARRAYDESC* NewArrayDesc(USHORT cDims);
    VARIANT* NewValue();  // VT_EMPTY; a BSTR put in it belongs to the library
    PARAMDESCEX* NewDefault();
    // Stores a function's parameters and their names (names may be null: all unnamed) and
    // points func.desc at them. Runs equal to one stored before are shared while the indexes
    // last.
    void SetParams(FuncData& func, const ELEMDESC* params, const Text* names, std::size_t count);
    // Stores a run of parameter descriptions (shared likewise); null for none.
    ELEMDESC* StoreParams(const ELEMDESC* params, std::size_t count);
    // Frees what only loading needs (the indexes that find equal texts and runs) and sorts
    // the references.
    void DropIndexes();

    LibData();
    LibData(const LibData&) = delete;
    LibData& operator=(const LibData&) = delete;
    ~LibData();

private:
    RunStore<ELEMDESC> m_params;
    // Stored runs by the hash of their contents, while loading.
    std::unordered_multimap<std::size_t, std::pair<const ELEMDESC*, std::size_t>> m_paramIndex;
    std::map<std::pair<VARTYPE, std::uint64_t>, TYPEDESC*> m_typeDescIndex;
    bool m_indexesDropped = false;
};

// Sets the counts in TYPEATTR; readers call it once they have filled a type.
void FinishType(TypeData& type);

}  // namespace drevik::typelib
