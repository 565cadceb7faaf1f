/*
 * Builds a loaded library's storage while the format readers run. Texts go into chunked pools
 * addressed through the process-wide slot table, while parameter runs and type descriptions are
 * shared by content through hash indexes, and stored handles collect in a RefTable. Type
 * descriptions compare by what they describe, following pointee and element chains at most
 * kMaxCompareDepth levels deep. The indexes serve loading only: DropIndexes frees them, after
 * which Intern, SharedTypeDesc and StoreParams store every value anew, and it sorts the RefTable
 * so Find can bisect. FinishType copies the vector sizes into a type's counts once a reader has
 * filled it.
 */
#include "TypeLibData.h"

#include <functional>
#include <new>

namespace drevik::typelib {

namespace {

// Bounds recursion through TYPEDESC chains, so a cyclic or very deep chain cannot exhaust the
// stack; past it HashType stops mixing and SameType answers false.
constexpr int kMaxCompareDepth = 64;

std::size_t Mix(std::size_t hash, std::size_t value)
{
    // Combines a value into the hash with the 64-bit golden-ratio constant; order matters, so
    // mixing a then b generally differs from b then a.
    return hash ^ (value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2));
}

// Hash and equality of type descriptions by what they describe, not where they are.
std::size_t HashType(const TYPEDESC& desc, int depth = 0)
{
    std::size_t h = desc.vt;
    if (depth > kMaxCompareDepth)
        return h;
    switch (desc.vt) {
    case VT_PTR:
    case VT_SAFEARRAY:
        // A null pointee hashes as the bare vt, matching SameType, where two nulls are the same
        // pointer.
        return desc.lptdesc ? Mix(h, HashType(*desc.lptdesc, depth + 1)) : h;
    case VT_CARRAY:
        return desc.lpadesc ? Mix(Mix(h, desc.lpadesc->cDims), HashType(desc.lpadesc->tdescElem, depth + 1))
                            : h;
    case VT_USERDEFINED:
        // Only the handle counts, not the type it leads to: two handles naming one type hash and
        // compare as different.
        return Mix(h, desc.hreftype);
    default:
        return h;
    }
}

bool SameType(const TYPEDESC& a, const TYPEDESC& b, int depth = 0)
{
    if (a.vt != b.vt)
        return false;
    switch (a.vt) {
    case VT_PTR:
    case VT_SAFEARRAY:
        // Equal pointers, both null included, are equal without descending, which also ends a
        // chain compared with itself at once.
        if (a.lptdesc == b.lptdesc)
            return true;
        return a.lptdesc && b.lptdesc && depth < kMaxCompareDepth
               && SameType(*a.lptdesc, *b.lptdesc, depth + 1);
    case VT_CARRAY: {
        if (a.lpadesc == b.lpadesc)
            return true;
        if (!a.lpadesc || !b.lpadesc || depth >= kMaxCompareDepth || a.lpadesc->cDims != b.lpadesc->cDims)
            return false;
        // Bounds must match dimension by dimension before the element types are compared.
        for (USHORT i = 0; i < a.lpadesc->cDims; ++i)
            if (a.lpadesc->rgbounds[i].cElements != b.lpadesc->rgbounds[i].cElements
                || a.lpadesc->rgbounds[i].lLbound != b.lpadesc->rgbounds[i].lLbound)
                return false;
        return SameType(a.lpadesc->tdescElem, b.lpadesc->tdescElem, depth + 1);
    }
    case VT_USERDEFINED:
        return a.hreftype == b.hreftype;
    default:
        return true;
    }
}

bool SameParam(const ELEMDESC& a, const ELEMDESC& b)
{
    // Defaults compare by address, so equal default values stored apart make the parameters
    // different.
    return a.paramdesc.wParamFlags == b.paramdesc.wParamFlags
           && a.paramdesc.pparamdescex == b.paramdesc.pparamdescex && SameType(a.tdesc, b.tdesc);
}

// Finds a stored run equal to [first, first + count) through `index`, or stores it there.
template <typename T, typename Hash, typename Same>
T* SharedRun(RunStore<T>& store,
             std::unordered_multimap<std::size_t, std::pair<const T*, std::size_t>>& index, bool indexed,
             const T* first, std::size_t count, Hash hash, Same same)
{
    // An empty run is null, as RunStore::Add gives, so a function without parameters points at
    // nothing.
    if (count == 0)
        return nullptr;
    // After DropIndexes nothing is looked up or recorded; each run is copied anew.
    if (!indexed)
        return store.Add(first, count);
    // The hash starts from the length and mixes each element in order; since hashes can collide,
    // equal_range candidates are checked by size and contents.
    std::size_t h = count;
    for (std::size_t i = 0; i < count; ++i)
        h = Mix(h, hash(first[i]));
    auto [begin, end] = index.equal_range(h);
    for (auto it = begin; it != end; ++it) {
        const auto& [run, size] = it->second;
        if (size == count && std::equal(first, first + count, run, same))
            return const_cast<T*>(run);
    }
    // RunStore never moves a run, so the address kept in the index stays valid for later
    // comparisons.
    T* run = store.Add(first, count);
    index.emplace(h, std::make_pair(run, count));
    return run;
}

}  // namespace

// An entry is a 4-byte length, the bytes and a terminating zero: "abc" takes 8 bytes at offset
// m_used, and the handle is slot << 16 | offset.
Text TextPool::Append(std::string_view text)
{
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    const std::size_t entry = sizeof size + text.size() + 1;
    // The rest of the old chunk stays unused when the entry does not fit in it.
    if (m_chunks.empty() || entry > m_size - m_used) {
        TextChunkTable& table = g_textChunks;
        std::uint32_t slot;
        // Slots given back by destroyed pools are reused first; used is pre-incremented, so slot 0
        // is never handed out and handle 0 can mean the empty text.
        if (table.freedCount > 0) {
            slot = table.freed[--table.freedCount];
        } else {
            // Running out of slots reports as std::bad_alloc, like an allocation failure.
            if (table.used + 1 >= TextChunkTable::kSlots)
                throw std::bad_alloc();
            slot = ++table.used;
        }
        // Sizes go 1024, 2048, ... up to 65536 and stay there; a larger entry gets a chunk of
        // exactly its size, which it fills, so its offset is 0 and fits the low 16 bits.
        m_size = std::max(entry, m_chunks.empty() ? kFirstChunk : std::min(kChunk, 2 * m_size));
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(m_size));
        m_slots.push_back(static_cast<std::uint16_t>(slot));
        table.base[slot] = m_chunks.back().get();
        m_used = 0;
    }
    char* at = m_chunks.back().get() + m_used;
    std::memcpy(at, &size, sizeof size);
    std::memcpy(at + sizeof size, text.data(), text.size());
    at[sizeof size + text.size()] = '\0';
    const Text result(std::uint32_t{m_slots.back()} << 16 | static_cast<std::uint32_t>(m_used));
    m_used += entry;
    return result;
}

// Gives the pool's slots back for later pools; Texts of this pool must not be viewed afterwards.
TextPool::~TextPool()
{
    TextChunkTable& table = g_textChunks;
    for (std::uint16_t slot : m_slots) {
        table.base[slot] = nullptr;
        table.freed[table.freedCount++] = slot;
    }
}

// Open addressing with linear probing in a power-of-two table (1024, then doubling), kept at most
// half full; the empty text is always the null handle and never stored.
Text TextPool::Intern(std::string_view text)
{
    if (text.empty())
        return Text();
    if (m_indexDropped)
        return Append(text);
    // With 512 texts in 1024 places, the 513th gives 2*513 > 1024, so every stored Text is
    // rehashed into 2048 places before inserting.
    if (2 * (m_indexed + 1) > m_index.size()) {
        std::vector<Text> old(std::max<std::size_t>(1024, 2 * m_index.size()));
        old.swap(m_index);
        for (const Text& entry : old) {
            if (!entry.m_handle)
                continue;
            std::size_t slot = std::hash<std::string_view>()(entry.view()) & (m_index.size() - 1);
            while (m_index[slot].m_handle)
                slot = (slot + 1) & (m_index.size() - 1);
            m_index[slot] = entry;
        }
    }
    std::size_t slot = std::hash<std::string_view>()(text) & (m_index.size() - 1);
    // Probing ends at the first free place; the half-full rule guarantees one.
    for (; m_index[slot].m_handle; slot = (slot + 1) & (m_index.size() - 1))
        if (m_index[slot].view() == text)
            return m_index[slot];
    m_index[slot] = Append(text);
    ++m_indexed;
    return m_index[slot];
}

Text TextPool::InternRun(const Text* first, std::size_t count)
{
    // Packs the handles as raw 4-byte values and interns them as a text, so runs with the same
    // handles in the same order share one Text.
    std::string bytes(count * sizeof(std::uint32_t), '\0');
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(bytes.data() + i * sizeof(std::uint32_t), &first[i].m_handle, sizeof(std::uint32_t));
    return Intern(bytes);
}

void TextPool::DropIndex()
{
    // Swapping with an empty vector returns the memory, which clear() would keep.
    std::vector<Text>().swap(m_index);
    m_indexed = 0;
    m_indexDropped = true;
}

LibData::LibData() = default;

TYPEDESC* LibData::NewTypeDesc(VARTYPE vt)
{
    TYPEDESC& desc = typeDescs.emplace_back();
    // Zeroes the union so a plain vt carries no stale pointer or handle.
    desc.lptdesc = nullptr;
    desc.vt = vt;
    return &desc;
}

TYPEDESC* LibData::SharedTypeDesc(const TYPEDESC& desc)
{
    // The key is vt plus the inner pointer or handle; inner parts are shared already, so equal
    // keys mean equal descriptions without deep comparison.
    std::uint64_t what = 0;
    switch (desc.vt) {
    case VT_PTR:
    case VT_SAFEARRAY:
        what = reinterpret_cast<std::uintptr_t>(desc.lptdesc);
        break;
    case VT_CARRAY:
        what = reinterpret_cast<std::uintptr_t>(desc.lpadesc);
        break;
    case VT_USERDEFINED:
        what = desc.hreftype;
        break;
    default:
        break;
    }
    TYPEDESC** known = nullptr;
    if (!m_indexesDropped) {
        // operator[] adds a null entry for a new key, filled below.
        known = &m_typeDescIndex[{desc.vt, what}];
        if (*known)
            return *known;
    }
    TYPEDESC* stored = NewTypeDesc(desc.vt);
    *stored = desc;
    if (known)
        *known = stored;
    return stored;
}

ARRAYDESC* LibData::NewArrayDesc(USHORT cDims)
{
    // ARRAYDESC holds one bound inline: 3 dimensions get room for 2 more bounds, zeroed by the ()
    // before placement new.
    const std::size_t extra = cDims > 1 ? (cDims - 1) * sizeof(SAFEARRAYBOUND) : 0;
    auto& block = arrayDescs.emplace_back(new unsigned char[sizeof(ARRAYDESC) + extra]());
    auto* desc = new (block.get()) ARRAYDESC{};
    desc->cDims = cDims;
    return desc;
}

VARIANT* LibData::NewValue()
{
    VARIANT& value = values.emplace_back();
    VariantInit(&value);
    value.llVal = 0;
    return &value;
}

PARAMDESCEX* LibData::NewDefault()
{
    PARAMDESCEX& desc = defaults.emplace_back();
    desc.cBytes = sizeof(PARAMDESCEX);
    VariantInit(&desc.varDefaultValue);
    desc.varDefaultValue.llVal = 0;
    return &desc;
}

LibData::~LibData()
{
    // Clearing frees what the values own, such as a BSTR a reader put in them.
    for (VARIANT& value : values)
        VariantClear(&value);
    for (PARAMDESCEX& desc : defaults)
        VariantClear(&desc.varDefaultValue);
}

ELEMDESC* LibData::StoreParams(const ELEMDESC* params, std::size_t count)
{
    return SharedRun(
        m_params, m_paramIndex, !m_indexesDropped, params, count,
        [](const ELEMDESC& p) {
            // Hashes exactly what SameParam compares: type by content, flags, and default by
            // address.
            return Mix(Mix(HashType(p.tdesc), p.paramdesc.wParamFlags),
                       std::hash<const void*>()(p.paramdesc.pparamdescex));
        },
        SameParam);
}

void LibData::SetParams(FuncData& func, const ELEMDESC* params, const Text* names, std::size_t count)
{
    func.desc.lprgelemdescParam = StoreParams(params, count);
    func.desc.cParams = static_cast<short>(count);
    func.paramNames = Text();
    // paramNames stays empty unless some name is non-empty.
    if (names && std::any_of(names, names + count, [](const Text& t) { return !t.empty(); }))
        func.paramNames = text.InternRun(names, count);
}

void RefTable::Set(HREFTYPE href, const RefTarget& target)
{
    // A handle not above the last one marks the table unsorted, so Find scans from the end and
    // meets the latest setting first.
    if (!m_entries.empty() && m_entries.back().first >= href)
        m_sorted = false;
    m_entries.emplace_back(href, target);
}

const RefTarget* RefTable::Find(HREFTYPE href) const
{
    if (!m_sorted) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            if (it->first == href)
                return &it->second;
        return nullptr;
    }
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), href,
                                        [](const auto& entry, HREFTYPE h) { return entry.first < h; });
    return found != m_entries.end() && found->first == href ? &found->second : nullptr;
}

void RefTable::Finish()
{
    if (!m_sorted) {
        // Of equal handles the one set last stays: it comes first after the reversal.
        std::reverse(m_entries.begin(), m_entries.end());
        // stable_sort keeps the reversed order among equal handles and unique keeps the first:
        // Set(5,A) then Set(5,B) leaves B.
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                    [](const auto& a, const auto& b) { return a.first == b.first; }),
                        m_entries.end());
        m_sorted = true;
    }
    m_entries.shrink_to_fit();
}

void LibData::DropIndexes()
{
    text.DropIndex();
    // Swapping with empty containers returns their memory; m_indexesDropped then sends
    // SharedTypeDesc and StoreParams past them.
    decltype(m_paramIndex)().swap(m_paramIndex);
    decltype(m_typeDescIndex)().swap(m_typeDescIndex);
    refs.Finish();
    m_indexesDropped = true;
}

ModuleData& TypeData::Module()
{
    if (!module)
        module = std::make_unique<ModuleData>();
    return *module;
}

void FinishType(TypeData& type)
{
    type.funcs.shrink_to_fit();
    if (type.module)
        type.module->entries.shrink_to_fit();
    type.vars.shrink_to_fit();
    // Counts are WORDs; sizes above 65535 would be cut by the cast.
    type.attr.cFuncs = static_cast<WORD>(type.funcs.size());
    type.attr.cVars = static_cast<WORD>(type.vars.size());
    type.attr.cImplTypes = static_cast<WORD>(type.impls.size());
}

}  // namespace drevik::typelib
