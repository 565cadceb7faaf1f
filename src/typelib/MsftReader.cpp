/*
 * Reads a type library in the MSFT binary format from a byte image into LibData. ReadHeader must
 * run first. It locates the segments (type-info, import, name, string, GUID, type-description,
 * array and custom-data tables) that every later read is checked against, and it sets the code
 * page used for text. Read then registers a reference handle for each local type, reads the import
 * tables, and reads each type-info record with its functions and variables. One MsftReader lives
 * for a single ReadMsft call and holds the caches that let shared table entries and names be
 * decoded once. DecodeMsftValue decodes default and constant values and can also be called on its
 * own.
 */
#include "MsftReader.h"

#include "CodePage.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace drevik::typelib {

namespace {

constexpr std::uint32_t kMsftMagic = 0x5446534D;  // "MSFT"
// The fixed header. After it come an optional help-DLL word and one 4-byte word per type, and then
// the segment directory.
constexpr int kHeaderSize = 0x54;
// Size of each type-info record. A local type's reference handle is its record's offset in that
// table, index * 100.
constexpr int kTypeInfoSize = 100;
constexpr int kSegmentCount = 15;
// Limits on nested type descriptions and on array dimensions, so that a crafted table cannot drive
// deep recursion or large allocations.
constexpr int kMaxTypeDescDepth = 32;
constexpr int kMaxArrayDims = 64;

// Indexes into the 15-entry segment directory; only the segments read here are named.
enum Segment {
    kTypeInfoTab = 0,
    kImpInfo = 1,
    kImpFiles = 2,
    kRefTab = 3,
    kGuidTab = 5,
    kNameTab = 7,
    kStringTab = 8,
    kTypedescTab = 9,
    kArrayDescTab = 10,
    kCustData = 11,
};

struct SegmentRange {
    // Offset from the start of the image. An absent segment keeps length 0, so InSegment fails for
    // any read of one or more bytes from it.
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

bool IsCompound(VARTYPE vt)
{
    // These kinds need a table entry that names the pointee, the array or a reference handle,
    // which a packed negative type word cannot carry.
    return vt == VT_PTR || vt == VT_SAFEARRAY || vt == VT_CARRAY || vt == VT_USERDEFINED;
}

// Stored handles of imported types may carry flag bits; every reference to the same ImpInfo
// record is kept under one value.
HREFTYPE NormalizeHref(std::int32_t href)
{
    // Nonzero low bits are replaced by a single 1: 0x1A becomes 0x19, which is the key ReadImports
    // builds as record offset | 1. Handles with both low bits clear, such as local types at index
    // * 100, are unchanged.
    const auto value = static_cast<HREFTYPE>(href);
    return (value & 3) ? ((value & ~3u) | 1u) : value;
}

class MsftReader
{
public:
    // The budget is one member per 12 bytes of image: a 1,200,000-byte file allows 100,000 members
    // over all types.
    MsftReader(const ByteReader& image, LibData& lib)
        : m_image(image), m_lib(lib), m_memberBudget(static_cast<std::int64_t>(image.Size()) / 12)
    {}

    HRESULT Read();

private:
    bool ReadHeader();
    void ReadImports();
    bool ReadType(int index);
    bool ReadMembers(TypeData& type, std::int64_t memOffset, int cFuncs, int cVars);
    bool ReadFunction(FuncData& func, std::int64_t record, std::int64_t length);
    bool ReadVariable(VarData& var, std::int64_t record, std::int64_t length);
    void ReadImplementedTypes(TypeData& type, std::int32_t first);

    bool InSegment(int segment, std::int64_t offset, std::int64_t length) const
    {
        const SegmentRange& s = m_segments[segment];
        // Offsets are relative to the segment and are checked in the same overflow-free form as
        // ByteReader::Has; callers then add the segment's offset to read.
        return offset >= 0 && length >= 0 && offset <= s.length && length <= s.length - offset;
    }
    std::string Name(std::int32_t offset) const;
    std::string String(std::int32_t offset) const;
    Text NameText(std::int32_t offset);
    Text StringText(std::int32_t offset) { return m_lib.text.Intern(String(offset)); }
    bool Guid(std::int32_t offset, GUID& guid) const;
    // Uses the code page that ReadHeader derives from the library's locale; until then it is 1252.
    std::string ToText(std::string_view bytes) const { return CodePageToUtf8(bytes, m_codePage); }

    bool TypeWord(std::int32_t word, TYPEDESC& out, int depth);
    TYPEDESC* TableTypeDesc(std::int32_t offset, int depth);
    bool Value(std::int32_t word, VARIANT& out) const;

    const ByteReader& m_image;
    LibData& m_lib;
    SegmentRange m_segments[kSegmentCount];
    std::int64_t m_typeCount = 0;
    UINT m_codePage = 1252;
    // Decoded table entries by offset, so an entry shared by many members is built once.
    // m_tableInProgress holds the offsets on the current recursion path.
    std::unordered_map<std::int32_t, TYPEDESC*> m_tableDescs;
    std::set<std::int32_t> m_tableInProgress;
    // The function being read: its parameters and their names, before they are stored.
    std::vector<ELEMDESC> m_params;
    std::vector<Text> m_paramNames;
    // Overwritten by each ReadFunction call. ReadMembers copies it into the module's entries right
    // after the function is read.
    ModuleEntry m_entry;  // its DLL entry
    // Names by a number, in open-addressing tables of one array each: the type's functions
    // read so far by MEMBERID, for the unnamed half of a property pair (kept for the next
    // type), and the name table's names by offset. The name table stores each name once, and
    // members and parameters refer to it by offset (a parameter name such as "pVal" thousands
    // of times): each offset is read and interned once.
    struct NamedId {
        // The key: a MEMBERID in one table, a name-table offset in the other.
        std::int32_t id = 0;
        Text name;
        // Marks a taken slot. An id can be any value, 0 included, so an empty slot cannot be told
        // from its id.
        bool used = false;
    };
    // The slot that holds id, or the free one where it would go (a table is at most half full).
    static std::size_t Slot(const std::vector<NamedId>& table, std::int32_t id);
    std::vector<NamedId> m_namesByMemid;
    NamedId& NameSlot(std::int32_t memid) { return m_namesByMemid[Slot(m_namesByMemid, memid)]; }
    std::vector<NamedId> m_namesByOffset;
    // Count of taken slots in m_namesByOffset, used to keep that table at most half full.
    std::size_t m_namedOffsets = 0;
    // Every member a real library stores takes 12 bytes of its type's member arrays; a crafted
    // file whose types all point at one shared block cannot make the reader hold more members
    // than that in all.
    std::int64_t m_memberBudget;
};

std::string MsftReader::Name(std::int32_t offset) const
{
    // A name entry has a 12-byte header whose word at +8 holds the length in its low byte, so a
    // name is at most 255 bytes; the bytes follow the header. If any part lies outside the
    // segment, the name is empty.
    if (offset < 0 || !InSegment(kNameTab, offset, 12))
        return {};
    const std::int64_t at = m_segments[kNameTab].offset + offset;
    std::uint32_t nameLen;
    std::string_view bytes;
    if (!m_image.U32(at + 8, nameLen) || !InSegment(kNameTab, offset + 12, nameLen & 0xFF)
        || !m_image.Bytes(at + 12, nameLen & 0xFF, bytes))
        return {};
    return ToText(bytes);
}

Text MsftReader::NameText(std::int32_t offset)
{
    if (offset < 0)
        return Text();
    // The table grows before inserting, so it stays at most half full. The first call makes 1024
    // slots. Once 512 names are stored, the next call (2 * 513 > 1024) doubles the table to 2048
    // and rehashes every entry.
    if (2 * (m_namedOffsets + 1) > m_namesByOffset.size()) {
        std::vector<NamedId> old(std::max<std::size_t>(1024, 2 * m_namesByOffset.size()));
        old.swap(m_namesByOffset);
        for (const NamedId& entry : old)
            if (entry.used)
                m_namesByOffset[Slot(m_namesByOffset, entry.id)] = entry;
    }
    NamedId& named = m_namesByOffset[Slot(m_namesByOffset, offset)];
    // A name that fails to read is cached as the interned empty string, so its offset is not read
    // again.
    if (!named.used) {
        named = NamedId{offset, m_lib.text.Intern(Name(offset)), true};
        ++m_namedOffsets;
    }
    return named.name;
}

std::string MsftReader::String(std::int32_t offset) const
{
    // A string entry is a 2-byte length followed by that many bytes, so at most 65535 bytes.
    if (offset < 0 || !InSegment(kStringTab, offset, 2))
        return {};
    const std::int64_t at = m_segments[kStringTab].offset + offset;
    std::uint16_t length;
    std::string_view bytes;
    if (!m_image.U16(at, length) || !InSegment(kStringTab, offset + 2, length)
        || !m_image.Bytes(at + 2, length, bytes))
        return {};
    return ToText(bytes);
}

bool MsftReader::Guid(std::int32_t offset, GUID& guid) const
{
    // Cleared first, so an offset of -1 or one out of range leaves GUID_NULL.
    guid = GUID_NULL;
    if (offset < 0 || !InSegment(kGuidTab, offset, 16))
        return false;
    const std::int64_t at = m_segments[kGuidTab].offset + offset;
    std::uint16_t d2, d3;
    // Stored little-endian: Data1 as 4 bytes, Data2 and Data3 as 2 bytes each, then the 8 bytes of
    // Data4 in order.
    if (!m_image.U32(at, guid.Data1) || !m_image.U16(at + 4, d2) || !m_image.U16(at + 6, d3))
        return false;
    guid.Data2 = d2;
    guid.Data3 = d3;
    for (int i = 0; i < 8; ++i)
        if (!m_image.U8(at + 8 + i, guid.Data4[i]))
            return false;
    return true;
}

// A type word is either a simple type (negative: VT in the low word) or an offset into the
// TYPEDESC table. Table entries are shared between all users; a chain that loops or nests too
// deeply makes the word invalid.
bool MsftReader::TypeWord(std::int32_t word, TYPEDESC& out, int depth)
{
    out.lptdesc = nullptr;
    if (word < 0) {
        // VT_TYPEMASK keeps the low 12 bits: the word 0x80000003 gives vt 3.
        out.vt = static_cast<VARTYPE>(word & VT_TYPEMASK);
        return !IsCompound(out.vt);
    }
    TYPEDESC* desc = TableTypeDesc(word, depth);
    if (!desc)
        return false;
    // A shallow copy: any inner pointer still refers to the shared cached entry.
    out = *desc;
    return true;
}

TYPEDESC* MsftReader::TableTypeDesc(std::int32_t offset, int depth)
{
    // The cache is checked before the depth limit, so an entry already built is found at any
    // depth.
    auto known = m_tableDescs.find(offset);
    if (known != m_tableDescs.end())
        return known->second;
    if (depth > kMaxTypeDescDepth || m_tableInProgress.count(offset) || !InSegment(kTypedescTab, offset, 8))
        return nullptr;
    // An entry is 8 bytes: the VARTYPE in the first 2 bytes and the reference word at +4.
    const std::int64_t at = m_segments[kTypedescTab].offset + offset;
    std::uint16_t vt;
    std::int32_t ref;
    if (!m_image.U16(at, vt) || !m_image.I32(at + 4, ref))
        return nullptr;
    vt &= VT_TYPEMASK;

    // Marked before recursing, so a chain that leads back to this offset fails instead of looping.
    // Every path out of the switch removes the mark.
    m_tableInProgress.insert(offset);
    TYPEDESC* result = m_lib.NewTypeDesc(vt);
    bool ok = true;
    switch (vt) {
    case VT_PTR:
    case VT_SAFEARRAY: {
        TYPEDESC* inner = m_lib.NewTypeDesc(VT_EMPTY);
        // For a pointer or a safe array, ref is itself a type word for the pointee or the element.
        ok = TypeWord(ref, *inner, depth + 1);
        result->lptdesc = inner;
        break;
    }
    case VT_CARRAY: {
        std::int32_t elem = 0;
        std::uint16_t cDims = 0;
        const std::int64_t a = m_segments[kArrayDescTab].offset + ref;
        // ref is an offset into the array-description table. An entry holds the element's type
        // word, the dimension count at +4, then 8 bytes per dimension (count, then lower bound)
        // from +8. Two dimensions need 24 bytes, and all of them are checked before any bound is
        // read.
        ok = ref >= 0 && InSegment(kArrayDescTab, ref, 8) && m_image.I32(a, elem) && m_image.U16(a + 4, cDims)
             && cDims <= kMaxArrayDims && InSegment(kArrayDescTab, ref + 8, std::int64_t{cDims} * 8);
        if (!ok)
            break;
        ARRAYDESC* array = m_lib.NewArrayDesc(cDims);
        for (int i = 0; i < cDims; ++i) {
            std::uint32_t count;
            std::int32_t lower;
            m_image.U32(a + 8 + 8 * i, count);
            m_image.I32(a + 12 + 8 * i, lower);
            array->rgbounds[i].cElements = count;
            array->rgbounds[i].lLbound = lower;
        }
        ok = TypeWord(elem, array->tdescElem, depth + 1);
        result->lpadesc = array;
        break;
    }
    case VT_USERDEFINED:
        result->hreftype = NormalizeHref(ref);
        break;
    default:
        break;
    }
    m_tableInProgress.erase(offset);
    // A failed entry is not cached, so another user of the same offset decodes it again.
    if (!ok)
        return nullptr;
    m_tableDescs.emplace(offset, result);
    return result;
}

bool MsftReader::Value(std::int32_t word, VARIANT& out) const
{
    const SegmentRange& custData = m_segments[kCustData];
    // An absent custom-data segment gives an empty reader, so every offset-based value fails while
    // packed values still decode.
    return DecodeMsftValue(m_image.Sub(custData.offset, custData.length), word, m_codePage, out);
}

bool MsftReader::ReadHeader()
{
    std::uint32_t magic, varflags, version, libflags, typeCount, lcid;
    std::int32_t posGuid, helpString, helpContext, nameOffset, helpFile, dispatchPos;
    // Once Has(0, 0x54) succeeds, none of the fixed-offset header reads below can fail.
    if (!m_image.U32(0, magic) || magic != kMsftMagic || !m_image.Has(0, kHeaderSize))
        return false;
    m_image.I32(0x08, posGuid);
    m_image.U32(0x0C, lcid);
    m_image.U32(0x14, varflags);
    m_image.U32(0x18, version);
    m_image.U32(0x1C, libflags);
    m_image.U32(0x20, typeCount);
    m_image.I32(0x24, helpString);
    m_image.I32(0x2C, helpContext);
    m_image.I32(0x38, nameOffset);
    m_image.I32(0x3C, helpFile);
    m_image.I32(0x4C, dispatchPos);

    std::int64_t at = kHeaderSize;
    if (varflags & 0x100)
        at += 4;  // help-string DLL
    // The byte size is formed in 64 bits from the 32-bit count. With 3 types and no help DLL, the
    // directory starts at 0x54 + 12 = 0x60.
    if (!m_image.Has(at, std::int64_t{typeCount} * 4))
        return false;
    at += std::int64_t{typeCount} * 4;
    // Each directory entry is 16 bytes: the offset and the length, then two words not read here.
    for (int i = 0; i < kSegmentCount; ++i) {
        std::int32_t offset, length;
        if (!m_image.I32(at + 16 * i, offset) || !m_image.I32(at + 16 * i + 4, length))
            return false;
        if (offset < 0 || length <= 0)
            continue;  // an absent segment
        // A segment that runs past the end is a file cut short: nothing of it is trusted.
        if (!m_image.Has(offset, length))
            return false;
        m_segments[i] = SegmentRange{offset, length};
    }
    m_typeCount = typeCount;
    // The type-info table must hold every record: 3 types need 300 bytes.
    if (m_typeCount * kTypeInfoSize > m_segments[kTypeInfoTab].length)
        return false;

    m_codePage = CodePageOfLcid(lcid);
    TLIBATTR& attr = m_lib.attr;
    Guid(posGuid, attr.guid);
    attr.lcid = lcid;
    const unsigned syskind = varflags & 0xF;
    attr.syskind = syskind <= SYS_WIN64 ? static_cast<SYSKIND>(syskind) : SYS_WIN32;
    attr.wMajorVerNum = static_cast<WORD>(version & 0xFFFF);
    attr.wMinorVerNum = static_cast<WORD>(version >> 16);
    attr.wLibFlags = static_cast<WORD>(libflags);
    // pointerSize scales every vtable offset and vtable size read later, so the header must be
    // read before any type.
    m_lib.pointerSize = attr.syskind == SYS_WIN64 ? 8 : 4;
    m_lib.name = Name(nameOffset);
    m_lib.doc = String(helpString);
    m_lib.helpFile = String(helpFile);
    m_lib.helpContext = static_cast<DWORD>(helpContext);
    if (dispatchPos != -1)
        m_lib.dispatchHref = NormalizeHref(dispatchPos);
    return true;
}

void MsftReader::ReadImports()
{
    // Maps an import-file offset to its index in m_lib.imports, so records naming the same file
    // share one ImportData.
    std::unordered_map<std::int32_t, int> files;
    // ImpInfo records are 12 bytes each: flags, the offset of an import-file entry, and a GUID
    // offset or a type index.
    const std::int64_t count = m_segments[kImpInfo].length / 12;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t at = m_segments[kImpInfo].offset + k * 12;
        std::uint32_t flags;
        std::int32_t impFile, oGuid;
        if (!m_image.U32(at, flags) || !m_image.I32(at + 4, impFile) || !m_image.I32(at + 8, oGuid))
            break;
        auto known = files.find(impFile);
        if (known == files.end()) {
            const std::int64_t f = m_segments[kImpFiles].offset + impFile;
            std::int32_t libGuid;
            std::uint32_t lcid;
            std::uint16_t major, minor, nameWord;
            std::string_view fileName;
            // An import-file entry holds a GUID offset, a locale, the major and minor versions,
            // then a word whose value shifted right by 2 is the file name's length (0x30 gives 12
            // bytes); the name itself starts at +14. A bad entry skips this record and is not
            // remembered, so a later record naming the same entry tries it again.
            if (!InSegment(kImpFiles, impFile, 14) || !m_image.I32(f, libGuid) || !m_image.U32(f + 4, lcid)
                || !m_image.U16(f + 8, major) || !m_image.U16(f + 10, minor) || !m_image.U16(f + 12, nameWord)
                || !InSegment(kImpFiles, impFile + 14, nameWord >> 2)
                || !m_image.Bytes(f + 14, nameWord >> 2, fileName))
                continue;
            ImportData import;
            Guid(libGuid, import.libid);
            import.lcid = lcid;
            import.major = major;
            import.minor = minor;
            import.fileName = ToText(fileName);
            m_lib.imports.push_back(std::move(import));
            known = files.emplace(impFile, static_cast<int>(m_lib.imports.size() - 1)).first;
        }
        RefTarget target;
        target.importIndex = known->second;
        // Flag 0x10000 names the target by GUID; otherwise the word is a type index inside the
        // imported library.
        target.byGuid = (flags & 0x10000) != 0;
        if (target.byGuid) {
            if (!Guid(oGuid, target.guid))
                continue;
        } else {
            target.typeIndex = oGuid;
        }
        // The handle is the record's offset in the ImpInfo segment with the low bit set, the form
        // NormalizeHref produces. It never collides with local handles, which are multiples of 4.
        m_lib.refs.Set(static_cast<HREFTYPE>(k * 12) | 1u, target);
    }
}

void MsftReader::ReadImplementedTypes(TypeData& type, std::int32_t first)
{
    std::set<std::int32_t> seen;
    // A chain of 16-byte entries (handle at +0, flags at +4, next at +12) that ends at a negative
    // next. seen stops a chain that loops, and impls keep the chain's order.
    for (std::int32_t at = first; at >= 0 && InSegment(kRefTab, at, 16) && seen.insert(at).second;) {
        const std::int64_t r = m_segments[kRefTab].offset + at;
        std::int32_t href, flags, next;
        m_image.I32(r, href);
        m_image.I32(r + 4, flags);
        m_image.I32(r + 12, next);
        type.impls.push_back(ImplData{NormalizeHref(href), flags});
        at = next;
    }
}

bool MsftReader::ReadFunction(FuncData& func, std::int64_t record, std::int64_t length)
{
    std::int32_t dataType, flags, fkccic;
    std::uint16_t oVft, cParams, cParamsOpt;
    // Fixed part of a function record: the return type word at +4, flags at +8, the vtable offset
    // at +12, the word packing the kinds and calling convention at +16, and the two parameter
    // counts at +20 and +22.
    if (length < 24 || !m_image.I32(record + 4, dataType) || !m_image.I32(record + 8, flags)
        || !m_image.U16(record + 12, oVft) || !m_image.I32(record + 16, fkccic)
        || !m_image.U16(record + 20, cParams) || !m_image.U16(record + 22, cParamsOpt))
        return false;
    const bool hasDefaults = (fkccic & 0x1000) != 0;
    // A record ends with cParams parameter entries of 12 bytes each. When bit 0x1000 is set, a
    // 4-byte default-value word per parameter comes before them. The optional words lie between
    // +24 and that tail: a 60-byte record with 2 parameters and no defaults has (60 - 24 - 24) / 4
    // = 3 of them.
    const std::int64_t tail = std::int64_t{cParams} * (hasDefaults ? 16 : 12);
    if (24 + tail > length)
        return false;
    const std::int64_t optionalCount = (length - 24 - tail) / 4;
    auto optional = [&](int i, std::int32_t absent = -1) {
        std::int32_t v = absent;
        // A word past the record's optional part reads as the absent value.
        if (i < optionalCount)
            m_image.I32(record + 24 + 4 * i, v);
        return v;
    };

    FUNCDESC& d = func.desc;
    // Bits 0-2 hold funckind, bits 3-6 invkind and bits 8-11 callconv. Kinds not accepted here
    // fall back to FUNC_PUREVIRTUAL and INVOKE_FUNC.
    const int funckind = fkccic & 7;
    const int invkind = (fkccic >> 3) & 0xF;
    d.funckind = funckind <= FUNC_DISPATCH ? static_cast<FUNCKIND>(funckind) : FUNC_PUREVIRTUAL;
    d.invkind =
        (invkind == INVOKE_PROPERTYGET || invkind == INVOKE_PROPERTYPUT || invkind == INVOKE_PROPERTYPUTREF)
            ? static_cast<INVOKEKIND>(invkind)
            : INVOKE_FUNC;
    d.callconv = static_cast<CALLCONV>((fkccic >> 8) & 0xF);
    d.cParamsOpt = static_cast<short>(cParamsOpt);
    // Vtable offsets are presented in 4-byte slots whatever the library's pointer size, as a
    // 32-bit process sees them; callers turn them into slot numbers by dividing by 4.
    d.oVft = static_cast<short>((oVft & ~1u) / (m_lib.pointerSize / 4));
    d.wFuncFlags = static_cast<WORD>(flags & 0xFFFF);
    if (!TypeWord(dataType, d.elemdescFunc.tdesc, 0))
        return false;

    // A record without optional words has no help context, which reads as 0.
    func.helpContext = static_cast<DWORD>(optional(0, 0));
    func.doc = StringText(optional(1));
    const std::int32_t entry = optional(2);
    // With bit 0x2000 set, the third optional word is an ordinal. Otherwise it is a string offset
    // for the entry name, with -1 for none, and the ordinal is -1.
    m_entry = (fkccic & 0x2000) ? ModuleEntry{Text(), entry}
                                : ModuleEntry{entry != -1 ? StringText(entry) : Text(), -1};

    // The default words come before the parameter entries, so both are located back from the
    // record's end.
    const std::int64_t defaults = record + length - std::int64_t{cParams} * 16;
    const std::int64_t params = record + length - std::int64_t{cParams} * 12;
    m_params.assign(cParams, ELEMDESC{});
    m_paramNames.assign(cParams, Text());
    for (unsigned i = 0; i < cParams; ++i) {
        std::int32_t typeWord, nameOffset;
        std::uint32_t paramFlags;
        m_image.I32(params + 12 * i, typeWord);
        m_image.I32(params + 12 * i + 4, nameOffset);
        m_image.U32(params + 12 * i + 8, paramFlags);
        ELEMDESC& elem = m_params[i];
        // One unreadable parameter type rejects the whole function, which ReadMembers then skips.
        if (!TypeWord(typeWord, elem.tdesc, 0))
            return false;
        elem.paramdesc.pparamdescex = nullptr;
        elem.paramdesc.wParamFlags = static_cast<USHORT>(paramFlags);
        if (nameOffset != -1)
            m_paramNames[i] = NameText(nameOffset);
        if (!(paramFlags & PARAMFLAG_FHASDEFAULT))
            continue;
        std::int32_t valueWord = -1;
        if (hasDefaults)
            m_image.I32(defaults + 4 * i, valueWord);
        PARAMDESCEX* ex = nullptr;
        if (valueWord != -1) {
            ex = m_lib.NewDefault();
            if (!Value(valueWord, ex->varDefaultValue))
                ex = nullptr;
        }
        // The default flag is kept only when a value decoded, so a flag left set here always comes
        // with pparamdescex.
        if (ex)
            elem.paramdesc.pparamdescex = ex;
        else
            elem.paramdesc.wParamFlags &= static_cast<USHORT>(~PARAMFLAG_FHASDEFAULT);
    }
    m_lib.SetParams(func, m_params.data(), m_paramNames.data(), cParams);
    return true;
}

bool MsftReader::ReadVariable(VarData& var, std::int64_t record, std::int64_t length)
{
    std::int32_t typeWord, varFlags, value;
    std::uint16_t varkind;
    // Fixed part: the type word at +4, flags at +8, varkind at +12, and at +16 a value word for a
    // constant or the instance offset otherwise. The help context and doc string are optional
    // words at 0x14 and 0x18.
    if (length < 0x14 || !m_image.I32(record + 4, typeWord) || !m_image.I32(record + 8, varFlags)
        || !m_image.U16(record + 12, varkind) || !m_image.I32(record + 16, value) || varkind > VAR_DISPATCH)
        return false;
    // A word is read only when all 4 of its bytes lie within the record.
    auto optional = [&](int offset, std::int32_t absent = -1) {
        std::int32_t v = absent;
        if (offset + 4 <= length)
            m_image.I32(record + offset, v);
        return v;
    };
    VARDESC& d = var.desc;
    d.varkind = static_cast<VARKIND>(varkind);
    d.wVarFlags = static_cast<WORD>(varFlags);
    if (!TypeWord(typeWord, d.elemdescVar.tdesc, 0))
        return false;
    d.elemdescVar.paramdesc = PARAMDESC{nullptr, 0};
    if (d.varkind == VAR_CONST) {
        d.lpvarValue = m_lib.NewValue();
        // A constant whose value does not decode rejects the variable.
        if (!Value(value, *d.lpvarValue))
            return false;
    } else {
        d.oInst = static_cast<ULONG>(value);
    }
    var.helpContext = static_cast<DWORD>(optional(0x14, 0));
    var.doc = StringText(optional(0x18));
    return true;
}

std::size_t MsftReader::Slot(const std::vector<NamedId>& table, std::int32_t id)
{
    // The mask needs a power-of-two size, which both tables keep by starting at 16 or 1024 and
    // doubling. Linear probing from IdPlace's slot always ends, because neither table is ever
    // full.
    const std::size_t mask = table.size() - 1;
    std::size_t at = IdPlace(id, mask);
    while (table[at].used && table[at].id != id)
        at = (at + 1) & mask;
    return at;
}

// False when the type's member block runs past the end of the file.
bool MsftReader::ReadMembers(TypeData& type, std::int64_t memOffset, int cFuncs, int cVars)
{
    const std::int64_t n = std::int64_t{cFuncs} + cVars;
    std::int32_t infoLen;
    if (n == 0)
        return true;
    // The block starts with the byte length of its records. After the records come three arrays of
    // n words: MEMBERIDs, name offsets and record offsets. With memOffset 1000, infoLen 200 and n
    // 4, the records start at 1004 and the arrays at 1204, 1220 and 1236, ending at 1252.
    if (!m_image.I32(memOffset, infoLen))
        return false;
    // A negative length is taken as no members, not as an error.
    if (infoLen < 0)
        return true;
    const std::int64_t records = memOffset + 4;
    const std::int64_t memids = records + infoLen;
    if (!m_image.Has(records, infoLen) || !m_image.Has(memids, n * 12))
        return false;
    const std::int64_t names = memids + n * 4;
    const std::int64_t offsets = names + n * 4;
    // Once the budget is spent, a type keeps its attributes but loses its members, and reading
    // carries on.
    if (n > m_memberBudget)
        return true;
    m_memberBudget -= n;
    type.funcs.reserve(static_cast<std::size_t>(cFuncs));
    type.vars.reserve(static_cast<std::size_t>(cVars));
    // At most half the table's slots are taken, so that a search always meets a free one.
    std::size_t slots = 16;
    // Sized for functions only, since only functions are entered: 20 functions give 64 slots.
    while (slots < 2 * static_cast<std::size_t>(cFuncs))
        slots *= 2;
    m_namesByMemid.assign(slots, NamedId{});

    for (std::int64_t i = 0; i < n; ++i) {
        std::int32_t memid, nameOffset, recOffset, info;
        m_image.I32(memids + 4 * i, memid);
        m_image.I32(names + 4 * i, nameOffset);
        m_image.I32(offsets + 4 * i, recOffset);
        const std::int64_t record = records + recOffset;
        // The record's 4-byte info word must lie inside the records, and its low 16 bits, the
        // record length, must fit in what remains. A member that fails either test is skipped on
        // its own.
        if (recOffset < 0 || recOffset > infoLen - 4 || !m_image.I32(record, info))
            continue;
        const std::int64_t length = info & 0xFFFF;
        if (length > infoLen - recOffset)
            continue;
        // The first cFuncs entries of each array are functions; the rest are variables.
        if (i < cFuncs) {
            FuncData func;
            if (!ReadFunction(func, record, length))
                continue;
            func.desc.memid = memid;
            NamedId& named = NameSlot(memid);
            if (nameOffset != -1) {
                func.name = NameText(nameOffset);
                // Only the first named function with a given MEMBERID records its name.
                if (!named.used)
                    named = NamedId{memid, func.name, true};
            } else if (named.used) {
                // The second half of a property get/put pair may leave its name out.
                func.name = named.name;
            }
            type.funcs.push_back(std::move(func));
            // Pushed only after the function is kept, so the module's entries line up with funcs
            // index for index.
            if (type.attr.typekind == TKIND_MODULE)
                type.Module().entries.push_back(m_entry);
        } else {
            VarData var;
            if (!ReadVariable(var, record, length))
                continue;
            var.desc.memid = memid;
            // A variable with no name offset (-1) gets an empty Text.
            var.name = NameText(nameOffset);
            type.vars.push_back(std::move(var));
        }
    }
    return true;
}

bool MsftReader::ReadType(int index)
{
    const std::int64_t at = m_segments[kTypeInfoTab].offset + std::int64_t{index} * kTypeInfoSize;
    std::uint32_t kindWord, cElement, flags, version, size;
    std::int32_t memOffset, posGuid, nameOffset, docString, helpContext, dataType1;
    std::uint16_t cbSizeVft;
    // A 100-byte record. Once it is known to lie in the image, none of the fixed-offset reads
    // below can fail.
    if (!m_image.Has(at, kTypeInfoSize))
        return false;
    m_image.U32(at, kindWord);
    m_image.I32(at + 0x04, memOffset);
    m_image.U32(at + 0x18, cElement);
    m_image.I32(at + 0x2C, posGuid);
    m_image.U32(at + 0x30, flags);
    m_image.I32(at + 0x34, nameOffset);
    m_image.U32(at + 0x38, version);
    m_image.I32(at + 0x3C, docString);
    m_image.I32(at + 0x44, helpContext);
    m_image.U16(at + 0x4E, cbSizeVft);
    m_image.U32(at + 0x50, size);
    m_image.I32(at + 0x54, dataType1);
    // The low 4 bits give the kind. An unknown kind fails the whole library, so when Read
    // succeeds, types[i] is type i, the target that Read registers for handle i * 100.
    const unsigned kind = kindWord & 0xF;
    if (kind >= TKIND_MAX)
        return false;

    TypeData& type = m_lib.types.emplace_back();
    TYPEATTR& attr = type.attr;
    Guid(posGuid, attr.guid);
    attr.lcid = m_lib.attr.lcid;
    attr.memidConstructor = MEMBERID_NIL;
    attr.memidDestructor = MEMBERID_NIL;
    attr.cbSizeInstance = size;
    attr.typekind = static_cast<TYPEKIND>(kind);
    // Scaled like each function's oVft, so a 64-bit library reports its vtable size in 4-byte
    // slots.
    attr.cbSizeVft = static_cast<WORD>(cbSizeVft / (m_lib.pointerSize / 4));
    // The alignment is in bits 11-15 of the kind word.
    attr.cbAlignment = static_cast<WORD>((kindWord >> 11) & 0x1F);
    attr.wTypeFlags = static_cast<WORD>(flags);
    attr.wMajorVerNum = static_cast<WORD>(version & 0xFFFF);
    attr.wMinorVerNum = static_cast<WORD>(version >> 16);
    attr.tdescAlias.vt = VT_EMPTY;
    type.name = NameText(nameOffset);
    type.doc = StringText(docString);
    type.helpContext = static_cast<DWORD>(helpContext);

    // dataType1 means something different for each kind: the aliased type word, the handle of a
    // base interface, the head of a coclass's RefTab chain, or the string offset of a module's DLL
    // name.
    switch (attr.typekind) {
    case TKIND_ALIAS:
        // An alias whose type word fails is kept with an empty target rather than failing the
        // library.
        if (!TypeWord(dataType1, attr.tdescAlias, 0)) {
            attr.tdescAlias.lptdesc = nullptr;
            attr.tdescAlias.vt = VT_EMPTY;
        }
        break;
    case TKIND_INTERFACE:
        if (dataType1 != -1)
            type.impls.push_back(ImplData{NormalizeHref(dataType1), 0});
        break;
    case TKIND_DISPATCH:
        // The base of a dual, or the interface a dispinterface wraps.
        if (dataType1 != -1)
            type.impls.push_back(ImplData{NormalizeHref(dataType1), 0});
        break;
    case TKIND_COCLASS:
        ReadImplementedTypes(type, dataType1);
        break;
    case TKIND_MODULE:
        type.Module().dllName = StringText(dataType1);
        break;
    default:
        break;
    }
    // cElement packs the function count in its low 16 bits and the variable count in its high 16
    // bits. A negative member offset means there are no members.
    if (memOffset >= 0
        && !ReadMembers(type, memOffset, static_cast<int>(cElement & 0xFFFF),
                        static_cast<int>(cElement >> 16)))
        return false;
    FinishType(type);
    return true;
}

HRESULT MsftReader::Read()
{
    if (!ReadHeader())
        return TYPE_E_INVDATAREAD;
    // Each local handle is the type's record offset with its index as target: type 2 gets handle
    // 200. They are all registered before any type is read.
    for (std::int64_t i = 0; i < m_typeCount; ++i)
        m_lib.refs.Set(static_cast<HREFTYPE>(i * kTypeInfoSize), RefTarget{static_cast<int>(i)});
    ReadImports();
    m_lib.types.reserve(static_cast<std::size_t>(m_typeCount));
    for (std::int64_t i = 0; i < m_typeCount; ++i)
        if (!ReadType(static_cast<int>(i)))
            return TYPE_E_INVDATAREAD;
    return S_OK;
}

}  // namespace

// Values of defaults and constants: packed into the word (negative) or stored in the
// custom-data segment. Pointer-valued kinds can only hold a null value.
bool DecodeMsftValue(const ByteReader& custData, std::int32_t word, UINT codePage, VARIANT& out)
{
    VariantInit(&out);
    // Zeroing all 8 value bytes leaves the high part clear when only 1, 2 or 4 bytes are written
    // below.
    out.llVal = 0;
    // Packed form: bits 26-30 give the VARTYPE and the low 26 bits the payload, zero-extended.
    // 0x8C000005 gives vt 3 and payload 5.
    if (word < 0) {
        const auto vt = static_cast<VARTYPE>((word >> 26) & 0x1F);
        const auto payload = static_cast<std::uint32_t>(word) & 0x03FFFFFFu;
        switch (vt) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_ERROR:
        case VT_BOOL:
        case VT_I1:
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_I8:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
            out.vt = vt;
            out.ulVal = payload;
            return true;
        case VT_DECIMAL:
            out.vt = vt;
            out.decVal.Lo32 = payload;
            return true;
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_UNKNOWN:
        case VT_VARIANT:
            out.vt = vt;
            return true;
        default:
            return false;
        }
    }
    // Otherwise the word is an offset into the custom-data segment, where a 2-byte VARTYPE is
    // followed by the value at +2.
    const std::int64_t at = word;
    std::uint16_t vt;
    if (!custData.U16(at, vt))
        return false;
    // Checks that the given number of bytes follows the VARTYPE word.
    auto need = [&](std::int64_t bytes) { return custData.Has(at + 2, bytes); };
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2: {
        std::uint16_t v;
        if (!need(2) || !custData.U16(at + 2, v))
            return false;
        out.uiVal = v;
        break;
    }
    case VT_I1:
    case VT_UI1: {
        std::uint8_t v;
        if (!need(1) || !custData.U8(at + 2, v))
            return false;
        out.bVal = v;
        break;
    }
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_HRESULT: {
        std::uint32_t v;
        if (!need(4) || !custData.U32(at + 2, v))
            return false;
        out.ulVal = v;
        if (vt == VT_HRESULT)
            vt = VT_ERROR;  // a VARIANT holds an HRESULT as an error code
        break;
    }
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8: {
        std::uint64_t v;
        if (!need(8) || !custData.U64(at + 2, v))
            return false;
        out.ullVal = v;
        break;
    }
    case VT_DECIMAL: {
        std::uint8_t scale, sign;
        // Layout after the VARTYPE: the scale at +4, the sign at +5, then Hi32, Lo32 and Mid32 at
        // +6, +10 and +14. The 2 bytes at +2 are not read.
        if (!need(16) || !custData.U8(at + 4, scale) || !custData.U8(at + 5, sign)
            || !custData.U32(at + 6, out.decVal.Hi32) || !custData.U32(at + 10, out.decVal.Lo32)
            || !custData.U32(at + 14, out.decVal.Mid32))
            return false;
        out.decVal.scale = scale;
        out.decVal.sign = sign;
        break;
    }
    case VT_BSTR: {
        std::int32_t length;
        std::string_view bytes;
        if (!need(4) || !custData.I32(at + 2, length))
            return false;
        if (length < 0)
            break;  // a null BSTR
        // The 4-byte length word and the bytes after it are checked together.
        if (!need(4 + std::int64_t{length}) || !custData.Bytes(at + 6, length, bytes))
            return false;
        out.bstrVal = SysAllocStringFromUtf8(CodePageToUtf8(bytes, codePage));
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        break;
    default:
        return false;
    }
    // vt is set only on success, so every failure returns with out still VT_EMPTY.
    out.vt = vt;
    return true;
}

bool IsMsft(const ByteReader& image)
{
    std::uint32_t magic;
    // Only the first 4 bytes are tested; ReadMsft still rejects a file whose header or segments do
    // not fit.
    return image.U32(0, magic) && magic == kMsftMagic;
}

HRESULT ReadMsft(const ByteReader& image, LibData& lib)
{
    // A new reader for each call, so no cache or member budget carries over from one library to
    // the next.
    return MsftReader(image, lib).Read();
}

}  // namespace drevik::typelib
