/*
 * Reads SLTG type libraries into LibData. Read walks the header's chain of blocks and reads the
 * last block as the library block: library attributes, a list of type entries, the help-string
 * code table and the name table. Each entry is then paired with the type block at the same
 * position when that block's index string matches. A type block gives a header, a reference table
 * that maps ref numbers to handles in LibData::refs, and a member area whose tail locates chained
 * function, variable and implemented-type records. Names and compressed docs draw on one text
 * budget, and type words are cached per type.
 */
#include "SltgReader.h"

#include "CodePage.h"
#include "Uuid.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_map>

namespace drevik::typelib {

namespace {

constexpr std::uint32_t kSltgMagic = 0x47544C53;  // "SLTG"
constexpr int kHeaderSize = 0x24;
constexpr int kBlockEntrySize = 8;
constexpr int kDirMagicSize = 13;  // BYTE 1, "CompObj\0", "dir\0"
constexpr int kIndexStringSize = 11;
constexpr int kIndexPadSize = 9;
constexpr int kTypeHeaderSize = 0x22;
constexpr int kMemberHeaderSize = 9;
constexpr int kTailSize = 0x36;
constexpr int kLibraryFiller = 0x40;
constexpr std::uint16_t kLibraryMagic = 0x51CC;
constexpr std::uint16_t kTypeMagic = 0x0501;
constexpr std::uint16_t kImplMagic = 0x004A;
constexpr std::uint8_t kRefTableMagic = 0xDF;
// Marks an absent offset, name or counted string.
constexpr std::uint16_t kNone = 0xFFFF;
// Limits on type-word nesting and array dimensions, so crafted words cannot nest or allocate
// without bound.
constexpr int kMaxTypeDepth = 32;
constexpr int kMaxArrayDims = 64;
// Longest stretch scanned for a name's terminating NUL.
constexpr std::size_t kMaxNameLength = 4096;
// Cap on a decoded doc when the library block gives 0 as its maximum.
constexpr std::size_t kMaxDocLength = 65535;
// Names and doc strings of one library together hold at most this many bytes per byte of the
// image (plus a fixed allowance): crafted files that point many members at one long text
// lose the texts beyond it instead of growing without bound.
constexpr std::size_t kTextBytesPerImageByte = 16;
constexpr std::size_t kTextAllowance = 1 << 20;
// Record sizes, used both to cap reservations and as the least step between chained records, so
// each chain's offsets must rise.
constexpr int kFuncRecordSize = 0x16;
constexpr int kVarRecordSize = 0x12;
constexpr int kImplRecordSize = 0x0C;

// One block of the chain: where it lies in the image, and the offset of its index string from
// m_dirMagic.
struct Block {
    int entry = 0;            // 0-based block entry
    std::int64_t offset = 0;  // in the image
    std::int64_t length = 0;
    std::uint16_t indexString = 0;
};

// What the library block says of one type.
struct TypeEntry {
    // The index string that the type's block must carry for the two to be paired.
    std::string indexName;
    std::uint16_t nameOffset = kNone;
    std::string_view doc;  // compressed
    DWORD helpContext = 0;
    GUID guid{};
    std::uint16_t typekind = 0;
};

// The member area of a type block: items, and the tail that locates them.
struct Members {
    // Item bytes between the member header and the tail; every offset below counts from the start
    // of these items.
    ByteReader items{nullptr, 0};
    std::uint16_t cFuncs = 0, cVars = 0, cImplTypes = 0;
    std::uint16_t funcsOff = kNone, varsOff = kNone, implsOff = kNone;
    // aliasType is a VARTYPE when simpleAlias is nonzero; otherwise it is an items offset of the
    // alias's type words.
    std::uint16_t aliasType = 0, simpleAlias = 0;
    std::uint16_t cbSizeInstance = 0, cbAlignment = 0, cbSizeVft = 0;
};

// Used once per image. Read fills the state in order (blocks, library attributes, name and code
// tables, code page), and then each type reuses the reference map, the word cache and the
// parameter buffers.
class SltgReader
{
public:
    // Example: a 10000-byte image allows 10000 * 16 + 1048576 = 1208576 bytes of names and docs.
    SltgReader(const ByteReader& image, LibData& lib)
        : m_image(image), m_lib(lib), m_textBudget(image.Size() * kTextBytesPerImageByte + kTextAllowance)
    {}

    HRESULT Read();

private:
    bool ReadBlocks();
    bool ReadLibraryBlock(const Block& block);
    void ReadType(const TypeEntry& entry, const Block* block);
    bool ReadMembers(const Block& block, std::int64_t memberOffset, Members& members) const;
    void ReadReferences(const Block& block, std::uint32_t tableOffset);
    void ReadImplementedTypes(const Members& members, std::int64_t first, TypeData& type);
    void ReadFunctions(const Members& members, TypeData& type);
    void ReadVariables(const Members& members, TypeData& type);
    bool ReadFunction(const ByteReader& items, std::int64_t at, FuncData& func);
    bool ReadVariable(const ByteReader& items, std::int64_t at, VarData& var);
    bool ReadConstant(const ByteReader& items, std::uint8_t flags, std::uint16_t valueWord,
                      VARTYPE elementType, VARIANT& value) const;

    // Type words from `at` in `items` into `out`; `at` moves past the words read.
    bool TypeWords(const ByteReader& items, std::int64_t& at, TYPEDESC& out);
    bool ReadTypeWords(const ByteReader& items, std::int64_t& at, TYPEDESC& out);
    // The type words of an element: flags in the first word, then the type.
    bool Element(const ByteReader& items, std::int64_t& at, ELEMDESC& out, bool withFlags);
    // A type held in a WORD field: the words themselves when `inlined`, else their offset.
    bool FieldType(const ByteReader& items, std::int64_t field, bool inlined, ELEMDESC& out, bool withFlags);

    std::string Name(std::uint16_t offset);
    std::string Doc(std::string_view stream);
    std::string ItemDoc(const ByteReader& items, std::uint16_t offset);
    // Takes `text` from the library's text budget; "" once the budget is spent.
    std::string Budget(std::string text);
    HREFTYPE Href(std::uint16_t refNumber) const;

    const ByteReader& m_image;
    LibData& m_lib;
    std::vector<Block> m_blocks;  // in chain order; the last one is the library block
    std::int64_t m_dirMagic = 0;  // index strings are addressed from here
    std::vector<TypeEntry> m_entries;
    // -1 until the library block has been read; Name returns "" until then.
    std::int64_t m_nameTable = -1;
    // The tree that Doc walks, inside the library block.
    ByteReader m_codeTable{nullptr, 0};
    // Read from the library block; 0 means kMaxDocLength applies.
    std::uint16_t m_maxDocLength = 0;
    // Replaced by the code page of the library's lcid once the library block is read.
    UINT m_codePage = 1252;
    // References of the type being read: ref number -> handle in LibData::refs.
    std::unordered_map<std::uint16_t, HREFTYPE> m_typeRefs;
    // Type words already read, by their position in the image: members that share words
    // share the description.
    struct ReadWords {
        TYPEDESC desc;
        std::int64_t end;
    };
    // Keyed by the address of the first word in the image, and cleared for each type.
    std::unordered_map<const unsigned char*, ReadWords> m_readWords;
    std::size_t m_textBudget = 0;
    // Name-table offset of an import's text -> index in LibData::imports, so every reference to
    // one library shares one import.
    std::unordered_map<std::uint32_t, int> m_importByOffset;
    // The next handle to give out. Handles rise by 4 across all the types of the library, so no
    // two references share one.
    HREFTYPE m_nextHref = 0;
    // The function being read: its parameters and their names, before they are stored.
    std::vector<ELEMDESC> m_params;
    std::vector<Text> m_paramNames;
};

// A 16-bit length followed by that many bytes. 0xFFFF is an absent string: out stays empty and
// only the length word is used up. On failure at may already be past the length word.
bool ReadCounted(const ByteReader& image, std::int64_t& at, std::string_view& out)
{
    std::uint16_t length;
    out = {};
    if (!image.U16(at, length))
        return false;
    at += 2;
    if (length == kNone)
        return true;
    if (!image.Bytes(at, length, out))
        return false;
    at += length;
    return true;
}

bool ReadGuid(const ByteReader& image, std::int64_t at, GUID& guid)
{
    std::uint16_t d2, d3;
    // Has covers all 16 bytes up front, so the Data4 byte reads below cannot fail and are not
    // checked.
    if (!image.Has(at, 16) || !image.U32(at, guid.Data1) || !image.U16(at + 4, d2) || !image.U16(at + 6, d3))
        return false;
    guid.Data2 = d2;
    guid.Data3 = d3;
    for (int i = 0; i < 8; ++i)
        image.U8(at + 8 + i, guid.Data4[i]);
    return true;
}

// Once a text is larger than what is left, the budget drops to zero, so every later nonempty text
// is dropped as well.
std::string SltgReader::Budget(std::string text)
{
    if (text.size() > m_textBudget) {
        m_textBudget = 0;
        return {};
    }
    m_textBudget -= text.size();
    return text;
}

// Both 0xFFFF and 0xFFFE mean no name. The text runs up to a NUL within kMaxNameLength bytes; if
// the scan stops on a nonzero byte, whether because the name is too long or the image ends, the
// name is dropped.
std::string SltgReader::Name(std::uint16_t offset)
{
    if (m_nameTable < 0 || offset == kNone || offset == 0xFFFE)
        return {};
    const std::int64_t at = m_nameTable + offset;
    std::size_t length = 0;
    std::uint8_t c = 1;
    while (length < kMaxNameLength && m_image.U8(at + static_cast<std::int64_t>(length), c) && c)
        ++length;
    if (c != 0)
        return {};  // no terminator in reach
    std::string_view bytes;
    m_image.Bytes(at, static_cast<std::int64_t>(length), bytes);
    return Budget(CodePageToUtf8(bytes, m_codePage));
}

// Compressed text: the stream's bits, most significant first, walk the code table from its
// root; a 0x80 node goes on to the node after it on a 1 and jumps to its target on a 0; any
// other entry is a leaf holding one word, and a leaf with an empty word ends the text.
std::string SltgReader::Doc(std::string_view stream)
{
    const ByteReader& table = m_codeTable;
    if (stream.empty() || table.Size() == 0)
        return {};
    std::string text;
    std::size_t bit = 0;
    const std::size_t bits = stream.size() * 8;
    // The loop runs while the text is at most this long, so it can overshoot by one word, which
    // the end trims.
    const std::size_t limit = m_maxDocLength ? m_maxDocLength : kMaxDocLength;
    while (text.size() <= limit) {
        // Each word is decoded from the table's root again.
        std::int64_t node = 0;
        std::uint8_t mark;
        const std::size_t wordStart = bit;
        while (table.U8(node, mark) && mark == 0x80) {
            // Running out of bits in the middle of a word ends the text with what has been decoded
            // so far.
            if (bit >= bits)
                return Budget(CodePageToUtf8(text, m_codePage));
            // Bit b is taken from byte b / 8 at position 7 - b % 8, so it starts from the top bit
            // of the first byte. Example: the byte 0xA0 gives the bits 1, 0, 1, 0, 0, 0, 0, 0.
            const bool one = (static_cast<std::uint8_t>(stream[bit / 8]) >> (7 - bit % 8)) & 1;
            ++bit;
            if (one) {
                // A 0x80 node takes three bytes, the mark and a two-byte target, so the next node
                // follows it directly.
                node += 3;
            } else {
                std::uint8_t hi, lo;
                if (!table.U8(node + 1, hi) || !table.U8(node + 2, lo))
                    return {};
                // The target is an absolute table offset, high byte first.
                node = hi << 8 | lo;
            }
        }
        // A leaf is a byte other than 0x80 followed by its word, terminated by NUL.
        std::int64_t end = node + 1;
        std::uint8_t c = 1;
        while (table.U8(end, c) && c)
            ++end;
        // A damaged table, the end of the text, or a word that takes no bits (it would repeat
        // for ever).
        if (c != 0 || end == node + 1 || bit == wordStart)
            break;
        std::string_view word;
        table.Bytes(node + 1, end - node - 1, word);
        if (!text.empty())
            text += ' ';
        text += word;
    }
    if (text.size() > limit)
        text.resize(limit);
    return Budget(CodePageToUtf8(text, m_codePage));
}

std::string SltgReader::ItemDoc(const ByteReader& items, std::uint16_t offset)
{
    // The stream runs from offset to the end of the items, since Doc stops on its own at an empty
    // leaf or when its bits run out.
    if (offset == kNone || offset >= items.Size())
        return {};
    std::string_view stream;
    items.Bytes(offset, static_cast<std::int64_t>(items.Size()) - offset, stream);
    return Doc(stream);
}

// Ref numbers missing from the current type's reference table give kNoHref, and the callers drop
// whatever uses them.
HREFTYPE SltgReader::Href(std::uint16_t refNumber) const
{
    auto found = m_typeRefs.find(refNumber);
    return found == m_typeRefs.end() ? kNoHref : found->second;
}

// Failures are cached too, as VT_EMPTY with the start position, so other members pointing at the
// same bad words fail without rereading them. A cached result is judged by its vt.
bool SltgReader::TypeWords(const ByteReader& items, std::int64_t& at, TYPEDESC& out)
{
    if (!items.Has(at, 2))
        return false;
    const unsigned char* key = items.Data() + at;
    if (auto known = m_readWords.find(key); known != m_readWords.end()) {
        out = known->second.desc;
        at = known->second.end;
        return out.vt != VT_EMPTY;
    }
    const std::int64_t start = at;
    const bool ok = ReadTypeWords(items, at, out);
    if (!ok) {
        out.vt = VT_EMPTY;
        out.lptdesc = nullptr;
    }
    m_readWords.emplace(key, ReadWords{out, ok ? at : start});
    return ok;
}

bool SltgReader::ReadTypeWords(const ByteReader& items, std::int64_t& at, TYPEDESC& out)
{
    // The words name the outer types first (pointers, arrays) and end with the innermost; the
    // description is put together from the inside out, each inner part shared with equal ones.
    struct Outer {
        VARTYPE vt;
        ARRAYDESC* array;
    };
    std::vector<Outer> outers;
    TYPEDESC inner{};
    for (int depth = 0;; ++depth) {
        if (depth >= kMaxTypeDepth)
            return false;
        std::uint16_t word;
        if (!items.U16(at, word))
            return false;
        // When all three 0x0E00 bits are set, an extra pointer level is added on top of the word's
        // own type.
        if ((word & 0x0E00) == 0x0E00)
            outers.push_back(Outer{VT_PTR, nullptr});
        // The low six bits hold the VARTYPE.
        const auto vt = static_cast<VARTYPE>(word & 0x3F);
        at += 2;
        if (vt == VT_PTR) {
            outers.push_back(Outer{VT_PTR, nullptr});
            continue;
        }
        if (vt == VT_SAFEARRAY) {
            outers.push_back(Outer{VT_SAFEARRAY, nullptr});
            at += 2;  // a word of its own before the element type
            continue;
        }
        if (vt == VT_USERDEFINED) {
            std::uint16_t ref;
            if (!items.U16(at, ref))
                return false;
            at += 2;
            inner.vt = VT_USERDEFINED;
            // The stored word is four times the ref number. Example: 12 names ref 3.
            inner.hreftype = Href(static_cast<std::uint16_t>(ref / 4));
            if (inner.hreftype == kNoHref)
                return false;
            break;
        }
        if (vt == VT_CARRAY) {
            // The word after it is the offset of an array descriptor laid out like a
            // SAFEARRAY: cDims, features, element size, locks, data pointer, then the bounds.
            std::uint16_t offset, cDims;
            // The descriptor's bounds start 16 bytes in, 8 bytes per dimension: element count,
            // then signed lower bound. Example: cDims 2 needs bytes offset+16 to offset+31.
            if (!items.U16(at, offset) || !items.U16(offset, cDims) || cDims == 0 || cDims > kMaxArrayDims
                || !items.Has(offset + 16, std::int64_t{cDims} * 8))
                return false;
            at += 2;
            // The descriptor is owned by LibData; its element type is filled in later, when the
            // outer levels are built.
            ARRAYDESC* array = m_lib.NewArrayDesc(cDims);
            for (USHORT d = 0; d < cDims; ++d) {
                items.U32(offset + 16 + 8 * d, array->rgbounds[d].cElements);
                std::int32_t lower;
                items.I32(offset + 20 + 8 * d, lower);
                array->rgbounds[d].lLbound = lower;
            }
            outers.push_back(Outer{VT_CARRAY, array});
            continue;
        }
        inner.vt = vt;
        break;
    }
    // The outer levels were pushed outermost first, so walking them backwards wraps the innermost
    // type first. Example: the words PTR, SAFEARRAY, I4 give a SAFEARRAY of I4, then a PTR to it.
    for (auto it = outers.rbegin(); it != outers.rend(); ++it) {
        TYPEDESC outer{};
        outer.vt = it->vt;
        if (it->array) {
            it->array->tdescElem = inner;
            outer.lpadesc = it->array;
        } else {
            outer.lptdesc = m_lib.SharedTypeDesc(inner);
        }
        inner = outer;
    }
    out = inner;
    return true;
}

bool SltgReader::Element(const ByteReader& items, std::int64_t& at, ELEMDESC& out, bool withFlags)
{
    std::uint16_t first;
    if (!items.U16(at, first))
        return false;
    USHORT flags = 0;
    // The top two bits give the direction: both set means no direction flag, 0x8000 alone means in
    // and out, 0x4000 alone means out, and neither means in.
    if ((first & 0xC000) == 0xC000)
        flags = PARAMFLAG_NONE;
    else if (first & 0x8000)
        flags = PARAMFLAG_FIN | PARAMFLAG_FOUT;
    else if (first & 0x4000)
        flags = PARAMFLAG_FOUT;
    else
        flags = PARAMFLAG_FIN;
    if (first & 0x2000)
        flags |= PARAMFLAG_FLCID;
    if (first & 0x0080)
        flags |= PARAMFLAG_FRETVAL;
    out.paramdesc.pparamdescex = nullptr;
    // Return types and fields take the type but keep no flags.
    out.paramdesc.wParamFlags = withFlags ? flags : 0;
    return TypeWords(items, at, out.tdesc);
}

bool SltgReader::FieldType(const ByteReader& items, std::int64_t field, bool inlined, ELEMDESC& out,
                           bool withFlags)
{
    std::int64_t at = field;
    // Otherwise the field holds an items offset of the words; the field's own position is not
    // moved, so callers step past it themselves.
    if (!inlined) {
        std::uint16_t offset;
        if (!items.U16(field, offset))
            return false;
        at = offset;
    }
    return Element(items, at, out, withFlags);
}

bool SltgReader::ReadFunction(const ByteReader& items, std::int64_t at, FuncData& func)
{
    std::uint8_t magic, inv, nacc, retnextopt;
    std::uint16_t name, helpContext, helpString, argOff, vtblpos;
    std::uint32_t memid;
    if (!items.U8(at, magic) || !items.U8(at + 1, inv) || !items.U16(at + 4, name)
        || !items.U32(at + 6, memid) || !items.U16(at + 0x0A, helpContext)
        || !items.U16(at + 0x0C, helpString) || !items.U16(at + 0x0E, argOff) || !items.U8(at + 0x10, nacc)
        || !items.U8(at + 0x11, retnextopt) || !items.U16(at + 0x14, vtblpos))
        return false;
    FUNCDESC& d = func.desc;
    // Bit 0x20 of magic means a flags word follows at 0x16. The remaining bits choose the function
    // kind, and any other value rejects the record.
    switch (magic & ~0x20) {
    case 0x4C:
        d.funckind = FUNC_PUREVIRTUAL;
        break;
    case 0xCB:
        d.funckind = FUNC_DISPATCH;
        break;
    case 0x8B:
        d.funckind = FUNC_STATIC;
        break;
    default:
        return false;
    }
    // From the high nibble of inv only the three property kinds are kept; any other value becomes
    // a plain function.
    const int invkind = inv >> 4;
    d.invkind =
        (invkind == INVOKE_PROPERTYGET || invkind == INVOKE_PROPERTYPUT || invkind == INVOKE_PROPERTYPUTREF)
            ? static_cast<INVOKEKIND>(invkind)
            : INVOKE_FUNC;
    d.memid = static_cast<MEMBERID>(memid);
    // The low three bits of nacc give the calling convention, and the rest give the parameter
    // count.
    d.callconv = static_cast<CALLCONV>(nacc & 7);
    // Bits 1 to 6 of retnextopt give the optional parameter count; bit 7 says the return type's
    // words sit inline at 0x12.
    d.cParamsOpt = static_cast<short>((retnextopt & 0x7E) >> 1);
    // The vtable offset with its low bit cleared.
    d.oVft = static_cast<short>(vtblpos & ~1u);
    if (magic & 0x20) {
        std::uint16_t flags;
        if (!items.U16(at + 0x16, flags))
            return false;
        d.wFuncFlags = flags;
    }
    if (!FieldType(items, at + 0x12, (retnextopt & 0x80) != 0, d.elemdescFunc, false))
        return false;
    func.name = m_lib.text.Intern(Name(name));
    func.helpContext = helpContext;
    func.doc = m_lib.text.Intern(ItemDoc(items, helpString));

    const int cParams = nacc >> 3;
    // Rebuilt for each function and handed to SetParams together with the count.
    m_params.assign(cParams, ELEMDESC{});
    m_paramNames.assign(cParams, Text());
    std::int64_t arg = argOff;
    for (int i = 0; i < cParams; ++i) {
        std::uint16_t nameWord;
        if (!items.U16(arg, nameWord))
            return false;
        arg += 2;
        // A name offset that points one byte into the name (the byte before it is a letter or
        // digit, or NUL for a one-letter name) tells that the type words follow; one that
        // points at the name's start (behind its entry header) is followed by the offset of
        // the type words. 0xFFFF: no name, type words follow; 0xFFFE: no name, offset.
        bool inlined = nameWord == 0xFFFF;
        // Only offsets below 0xFFFE name a parameter. Without a name table, before stays 0xFF and
        // the type is taken as addressed by an offset.
        if (nameWord < 0xFFFE) {
            std::uint8_t before = 0xFF;
            if (m_nameTable >= 0)
                m_image.U8(m_nameTable + nameWord - 1, before);
            inlined = before == 0 || (before < 0x80 && std::isalnum(before));
            m_paramNames[i] =
                m_lib.text.Intern(Name(static_cast<std::uint16_t>(nameWord - (inlined ? 1 : 0))));
        }
        ELEMDESC& elem = m_params[i];
        if (inlined) {
            if (!Element(items, arg, elem, true))
                return false;
        } else {
            if (!FieldType(items, arg, false, elem, true))
                return false;
            arg += 2;
        }
        // The last cParamsOpt parameters are optional. Example: 4 parameters with cParamsOpt 2
        // mark i = 2 and 3, where cParams - i is 2 and 1.
        if (cParams - i <= d.cParamsOpt)
            elem.paramdesc.wParamFlags |= PARAMFLAG_FOPT;
    }
    m_lib.SetParams(func, m_params.data(), m_paramNames.data(), static_cast<std::size_t>(cParams));
    return true;
}

bool SltgReader::ReadConstant(const ByteReader& items, std::uint8_t flags, std::uint16_t valueWord,
                              VARTYPE elementType, VARIANT& value) const
{
    // Integer, real, currency, date, error and bool types keep their type; strings become VT_BSTR
    // and every other type is read as VT_I4.
    VARTYPE vt = elementType;
    switch (elementType) {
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
        break;
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR:
        vt = VT_BSTR;
        break;
    default:
        vt = VT_I4;  // enumeration aliases and the like
        break;
    }
    value.vt = vt;
    // With flag 0x08 the 16-bit word is the value itself, zero-extended through llVal.
    if (flags & 0x08) {  // the value itself, in the word
        if (vt == VT_BSTR)
            return false;
        value.llVal = valueWord;
        return true;
    }
    switch (vt) {
    case VT_BSTR: {
        std::int64_t at = valueWord;
        std::string_view bytes;
        std::uint16_t length;
        if (!items.U16(at, length))
            return false;
        if (length == kNone)
            return true;  // a null BSTR
        if (!ReadCounted(items, at, bytes))
            return false;
        value.bstrVal = SysAllocStringFromUtf8(CodePageToUtf8(bytes, m_codePage));
        return true;
    }
    // Eight-byte types are read at items offset valueWord. The other types read four bytes there,
    // narrowed to the type's width.
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8: {
        std::uint64_t v;
        if (!items.U64(valueWord, v))
            return false;
        value.ullVal = v;
        return true;
    }
    default: {
        std::uint32_t v;
        if (!items.U32(valueWord, v))
            return false;
        if (vt == VT_I2 || vt == VT_UI2 || vt == VT_BOOL)
            value.uiVal = static_cast<USHORT>(v);
        else if (vt == VT_I1 || vt == VT_UI1)
            value.bVal = static_cast<BYTE>(v);
        else
            value.ulVal = v;
        return true;
    }
    }
}

bool SltgReader::ReadVariable(const ByteReader& items, std::int64_t at, VarData& var)
{
    std::uint8_t magic, flags;
    std::uint16_t name, valueWord, helpContext, helpString;
    std::uint32_t memid;
    // Rejects a record whose magic, with bit 0x20 cleared, is not 0x0A.
    if (!items.U8(at, magic) || !items.U8(at + 1, flags) || !items.U16(at + 4, name)
        || !items.U16(at + 6, valueWord) || !items.U32(at + 0x0A, memid) || !items.U16(at + 0x0E, helpContext)
        || !items.U16(at + 0x10, helpString) || (magic & ~0x20) != 0x0A)
        return false;
    VARDESC& d = var.desc;
    d.memid = static_cast<MEMBERID>(memid);
    // Flag 0x02 puts the type words inline at 0x08; otherwise 0x08 holds their offset.
    if (!FieldType(items, at + 8, (flags & 0x02) != 0, d.elemdescVar, false))
        return false;
    // Flag 0x40 marks a dispatch property. Otherwise 0x10 marks a constant, whose value or its
    // offset is valueWord, and any other variable is a field at instance offset valueWord.
    if (flags & 0x40) {
        d.varkind = VAR_DISPATCH;
    } else if (flags & 0x10) {
        d.varkind = VAR_CONST;
        d.lpvarValue = m_lib.NewValue();
        // A constant that cannot be read drops the whole variable.
        if (!ReadConstant(items, flags, valueWord, d.elemdescVar.tdesc.vt, *d.lpvarValue))
            return false;
    } else {
        d.varkind = VAR_PERINSTANCE;
        d.oInst = valueWord;
    }
    if (magic & 0x20) {
        std::uint16_t varFlags;
        if (!items.U16(at + 0x12, varFlags))
            return false;
        d.wVarFlags = varFlags;
    }
    if (flags & 0x80)
        d.wVarFlags |= VARFLAG_FREADONLY;
    var.name = m_lib.text.Intern(Name(name));
    var.helpContext = helpContext;
    var.doc = m_lib.text.Intern(ItemDoc(items, helpString));
    return true;
}

void SltgReader::ReadFunctions(const Members& members, TypeData& type)
{
    // Records follow one another: a chain that goes back ends.
    type.funcs.reserve(std::min<std::size_t>(members.cFuncs, members.items.Size() / kFuncRecordSize));
    std::int64_t at = members.funcsOff;
    // At most cFuncs records are read. A record that fails is skipped, but its next link is still
    // followed.
    for (int i = 0; i < members.cFuncs && at != kNone; ++i) {
        FuncData func;
        if (ReadFunction(members.items, at, func)) {
            if (func.name.empty()) {
                // The second half of a property get/put pair may leave its name out.
                for (const FuncData& earlier : type.funcs)
                    if (earlier.desc.memid == func.desc.memid) {
                        func.name = earlier.name;
                        break;
                    }
            }
            type.funcs.push_back(std::move(func));
        }
        std::uint16_t next;
        // next must point at least one full record past at. Example: at 0x40 needs next >= 0x56,
        // so offsets rise and the walk ends.
        if (!members.items.U16(at + 2, next) || next < at + kFuncRecordSize)
            break;
        at = next;
    }
}

void SltgReader::ReadVariables(const Members& members, TypeData& type)
{
    type.vars.reserve(std::min<std::size_t>(members.cVars, members.items.Size() / kVarRecordSize));
    std::int64_t at = members.varsOff;
    for (int i = 0; i < members.cVars && at != kNone; ++i) {
        VarData var;
        if (ReadVariable(members.items, at, var))
            type.vars.push_back(std::move(var));
        std::uint16_t next;
        if (!members.items.U16(at + 2, next) || next < at + kVarRecordSize)
            break;
        at = next;
    }
}

void SltgReader::ReadImplementedTypes(const Members& members, std::int64_t first, TypeData& type)
{
    std::uint16_t magic;
    // Only the first record's magic is checked. Each record has next at +2, flags at +6 and the
    // ref number at +0x0A, and refs without a handle are dropped.
    if (!members.items.U16(first, magic) || magic != kImplMagic)
        return;
    for (std::int64_t at = first;;) {
        std::uint8_t flags;
        std::uint16_t ref, next;
        if (!members.items.U16(at + 2, next) || !members.items.U8(at + 6, flags)
            || !members.items.U16(at + 0x0A, ref))
            break;
        const HREFTYPE href = Href(ref);
        if (href != kNoHref)
            type.impls.push_back(ImplData{href, flags});
        if (next == kNone || next < at + kImplRecordSize)
            break;
        at = next;
    }
}

// The reference table of one type: each entry "*\R<lib>*#<n>" names type n of this library
// (lib ffff) or of the library whose "*\G{LIBID}#maj.min#lcid#path#" text is at name-table
// offset <lib>.
void SltgReader::ReadReferences(const Block& block, std::uint32_t tableOffset)
{
    // Handles of the previous type must not carry over into this one.
    m_typeRefs.clear();
    // 0xFFFFFFFF means the type has no reference table.
    if (tableOffset == 0xFFFFFFFFu || tableOffset >= block.length)
        return;
    const ByteReader table = m_image.Sub(block.offset + tableOffset, block.length - tableOffset);
    std::uint8_t magic;
    std::uint32_t number;
    // The word at 0x44 sets both where the entries start (0x4F plus the word) and how many there
    // are (the word / 8). Example: 16 gives two entries starting at 0x5F.
    if (!table.U8(0, magic) || magic != kRefTableMagic || !table.U32(0x44, number))
        return;
    std::int64_t at = 0x4F + std::int64_t{number};
    for (std::uint32_t ref = 0; ref < number / 8; ++ref) {
        std::string_view text;
        if (!ReadCounted(table, at, text))
            return;
        unsigned lib = 0, typeNumber = 0;
        char tail = 0;
        const std::string entry(text);
        // Exactly two fields must convert; a third conversion means text follows the number. A
        // skipped entry leaves its ref number without a handle.
        if (std::sscanf(entry.c_str(), "*\\R%x*#%x%c", &lib, &typeNumber, &tail) != 2 || (lib > 0xFFFF)
            || typeNumber > 0xFFFF)
            continue;
        RefTarget target;
        if (lib == 0xFFFF) {
            target.localIndex = static_cast<int>(typeNumber);
        } else {
            auto known = m_importByOffset.find(lib);
            // Each import text is parsed once; later refs to the same offset reuse its index.
            if (known == m_importByOffset.end()) {
                const std::string import = Name(static_cast<std::uint16_t>(lib));
                ImportData data;
                unsigned major = 0, minor = 0, lcid = 0;
                int pathAt = 0;
                // "*\G{" 36 GUID characters "}#" then version, locale and path.
                if (import.size() < 42 || import.compare(0, 4, "*\\G{") != 0
                    || !ParseGuidText(std::string_view(import).substr(4, 36), data.libid)
                    || std::sscanf(import.c_str() + 40, "}#%x.%x#%x#%n", &major, &minor, &lcid, &pathAt) != 3
                    || pathAt == 0)
                    continue;
                data.major = static_cast<WORD>(major);
                data.minor = static_cast<WORD>(minor);
                data.lcid = lcid;
                data.fileName = import.substr(40 + pathAt);
                if (!data.fileName.empty() && data.fileName.back() == '#')
                    data.fileName.pop_back();
                m_lib.imports.push_back(std::move(data));
                known = m_importByOffset.emplace(lib, static_cast<int>(m_lib.imports.size() - 1)).first;
            }
            target.importIndex = known->second;
            target.typeIndex = static_cast<int>(typeNumber);
        }
        // Handles rise by 4 across all types, so references of different types never share one.
        const HREFTYPE href = m_nextHref;
        m_nextHref += 4;
        m_lib.refs.Set(href, target);
        m_typeRefs[static_cast<std::uint16_t>(ref)] = href;
    }
}

bool SltgReader::ReadMembers(const Block& block, std::int64_t memberOffset, Members& members) const
{
    const ByteReader area = m_image.Sub(block.offset, block.length);
    std::uint32_t extra;
    // The word at +5 of the member header gives the items' length. The 0x36-byte tail follows the
    // items, and both must lie inside the block. Example: memberOffset 0x40 and length 0x100 put
    // the items at 0x49 and the tail at 0x149.
    if (!area.U32(memberOffset + 5, extra))
        return false;
    const std::int64_t items = memberOffset + kMemberHeaderSize;
    const std::int64_t tail = items + extra;
    if (!area.Has(items, extra) || !area.Has(tail, kTailSize))
        return false;
    members.items = area.Sub(items, extra);
    // These reads are not checked, since Has already covered all kTailSize bytes of the tail.
    area.U16(tail + 0x00, members.cFuncs);
    area.U16(tail + 0x02, members.cVars);
    area.U16(tail + 0x04, members.cImplTypes);
    area.U16(tail + 0x08, members.funcsOff);
    area.U16(tail + 0x0A, members.varsOff);
    area.U16(tail + 0x0C, members.implsOff);
    area.U16(tail + 0x14, members.aliasType);
    area.U16(tail + 0x1C, members.simpleAlias);
    area.U16(tail + 0x20, members.cbSizeInstance);
    area.U16(tail + 0x22, members.cbAlignment);
    area.U16(tail + 0x28, members.cbSizeVft);
    return true;
}

void SltgReader::ReadType(const TypeEntry& entry, const Block* block)
{
    // The type is appended before any check, so every library entry yields exactly one type, in
    // order, and type indexes match entry positions.
    TypeData& type = m_lib.types.emplace_back();
    TYPEATTR& attr = type.attr;
    attr.guid = entry.guid;
    attr.lcid = m_lib.attr.lcid;
    attr.memidConstructor = MEMBERID_NIL;
    attr.memidDestructor = MEMBERID_NIL;
    attr.typekind = static_cast<TYPEKIND>(entry.typekind);
    attr.tdescAlias.vt = VT_EMPTY;
    type.name = m_lib.text.Intern(Name(entry.nameOffset));
    type.doc = m_lib.text.Intern(Doc(entry.doc));
    type.helpContext = entry.helpContext;

    const ByteReader area = block ? m_image.Sub(block->offset, block->length) : ByteReader(nullptr, 0);
    std::uint16_t magic = 0, major = 0, minor = 0;
    std::uint32_t refTable = 0, memberOffset = 0;
    std::uint8_t tf1 = 0, tf2 = 0, kind = 0;
    // Without a valid type header, the type keeps only what the library entry gives.
    if (!area.Has(0, kTypeHeaderSize) || !area.U16(0, magic) || magic != kTypeMagic) {
        FinishType(type);
        return;
    }
    area.U32(0x02, refTable);
    area.U32(0x0A, memberOffset);
    area.U16(0x12, major);
    area.U16(0x14, minor);
    area.U8(0x1A, tf1);
    area.U8(0x1B, tf2);
    area.U8(0x1D, kind);
    attr.wMajorVerNum = major;
    attr.wMinorVerNum = minor;
    // The type flags are split over two header bytes: the top five bits of tf1, then tf2 shifted
    // above them. Example: tf1 0x08 and tf2 0x01 give 0x01 | 0x20 = 0x21.
    attr.wTypeFlags = static_cast<WORD>((tf1 >> 3) | (tf2 << 5));
    // The block's typekind replaces the entry's only when it is in range.
    if (kind < TKIND_MAX)
        attr.typekind = static_cast<TYPEKIND>(kind);

    Members members;
    // block cannot be null here, since a null block gives an empty area and returns above.
    if (!ReadMembers(*block, memberOffset, members)) {
        FinishType(type);
        return;
    }
    attr.cbSizeInstance = members.cbSizeInstance;
    attr.cbAlignment = members.cbAlignment;
    attr.cbSizeVft = members.cbSizeVft;
    // The references must be in place before any type words are read, since Href looks them up.
    ReadReferences(*block, refTable);
    // Type words are found by their place in this type's own block: what earlier blocks read
    // cannot be asked for again.
    m_readWords.clear();

    switch (attr.typekind) {
    case TKIND_ALIAS:
        if (members.simpleAlias) {
            attr.tdescAlias.vt = members.aliasType;
        } else {
            std::int64_t at = members.aliasType;
            if (!TypeWords(members.items, at, attr.tdescAlias)) {
                attr.tdescAlias.vt = VT_EMPTY;
                attr.tdescAlias.lptdesc = nullptr;
            }
        }
        break;
    case TKIND_INTERFACE:
    case TKIND_COCLASS:
        // Interfaces and coclasses list their implemented types from items offset 0; an interface
        // keeps only the first.
        ReadImplementedTypes(members, 0, type);
        if (attr.typekind == TKIND_INTERFACE && type.impls.size() > 1)
            type.impls.resize(1);
        ReadFunctions(members, type);
        break;
    case TKIND_DISPATCH:
        if (members.implsOff != kNone)
            ReadImplementedTypes(members, members.implsOff, type);
        ReadFunctions(members, type);
        ReadVariables(members, type);
        break;
    case TKIND_ENUM:
    case TKIND_RECORD:
    case TKIND_UNION:
        ReadVariables(members, type);
        break;
    case TKIND_MODULE:
        ReadFunctions(members, type);
        ReadVariables(members, type);
        break;
    default:
        break;
    }
    // A dual interface is kept as its dispatch type holding the interface's own functions,
    // its base first among the implemented types; a pure dispinterface implies IDispatch.
    if (attr.wTypeFlags & TYPEFLAG_FDUAL) {
        attr.typekind = TKIND_DISPATCH;
        if (type.impls.size() > 1)
            type.impls.resize(1);
    } else if (attr.typekind == TKIND_DISPATCH) {
        type.impls.clear();
    }
    // Only coclasses keep the flags of their implemented types.
    if (attr.typekind != TKIND_COCLASS)
        for (ImplData& impl : type.impls)
            impl.flags = 0;
    FinishType(type);
}

bool SltgReader::ReadLibraryBlock(const Block& block)
{
    const ByteReader lib = m_image.Sub(block.offset, block.length);
    std::uint16_t magic, nameOffset;
    // The library block holds the magic, the name offset at 4, then three counted strings from 6,
    // the first of which is unused.
    if (!lib.U16(0, magic) || magic != kLibraryMagic || !lib.U16(4, nameOffset))
        return false;
    std::int64_t at = 6;
    std::string_view ignored, doc, helpFile;
    if (!ReadCounted(lib, at, ignored) || !ReadCounted(lib, at, doc) || !ReadCounted(lib, at, helpFile))
        return false;
    std::uint32_t helpContext;
    std::uint16_t syskind, lcid, libFlags, major, minor, typeCount;
    if (!lib.U32(at, helpContext) || !lib.U16(at + 4, syskind) || !lib.U16(at + 6, lcid)
        || !lib.U16(at + 12, libFlags) || !lib.U16(at + 14, major) || !lib.U16(at + 16, minor)
        || !ReadGuid(lib, at + 18, m_lib.attr.guid) || !lib.U16(at + 34 + kLibraryFiller, typeCount))
        return false;
    // Moves past the fixed fields, the 0x40-byte filler and the type count.
    at += 34 + kLibraryFiller + 2;

    TLIBATTR& attr = m_lib.attr;
    attr.lcid = lcid;
    // A syskind beyond SYS_WIN64 falls back to SYS_WIN32.
    attr.syskind = syskind <= SYS_WIN64 ? static_cast<SYSKIND>(syskind) : SYS_WIN32;
    attr.wMajorVerNum = major;
    attr.wMinorVerNum = minor;
    attr.wLibFlags = libFlags;
    m_lib.pointerSize = attr.syskind == SYS_WIN64 ? 8 : 4;
    m_lib.helpContext = helpContext;
    m_codePage = CodePageOfLcid(lcid);

    for (unsigned i = 0; i < typeCount; ++i) {
        TypeEntry entry;
        std::string_view indexName, otherName;
        std::uint16_t docLength;
        // Each entry holds two counted strings, then a name offset at +2 and a doc length at +4
        // followed by that many compressed bytes, then 26 bytes with the help context at +2, the
        // GUID at +8 and the typekind at +24. Any short or out-of-range entry fails the whole
        // library.
        if (!ReadCounted(lib, at, indexName) || !ReadCounted(lib, at, otherName)
            || !lib.U16(at + 2, entry.nameOffset) || !lib.U16(at + 4, docLength)
            || !lib.Bytes(at + 6, docLength, entry.doc))
            return false;
        at += 6 + docLength;
        if (!lib.U32(at + 2, entry.helpContext) || !ReadGuid(lib, at + 8, entry.guid)
            || !lib.U16(at + 24, entry.typekind) || entry.typekind >= TKIND_MAX)
            return false;
        at += 26;
        entry.indexName = indexName;
        m_entries.push_back(std::move(entry));
    }

    // The help-string code table, then the name table at a fixed distance behind the point
    // the library block gives.
    std::uint32_t nameBase, tableSize;
    if (!lib.U32(at, nameBase) || !lib.U16(at + 4, m_maxDocLength) || !lib.U32(at + 6, tableSize))
        return false;
    m_codeTable = lib.Sub(at + 10, tableSize);
    std::int64_t names = block.offset + nameBase;
    std::uint16_t marker;
    // A 0x0200 word at that point moves the table a further 0x20 bytes before the fixed distance
    // is added.
    if (m_image.U16(names, marker) && marker == 0x0200)
        names += 0x20;
    names += 0x218;
    if (!m_image.Has(names, 1))
        return false;
    m_nameTable = names;
    // Read after m_nameTable is set, since Name returns "" before that.
    m_lib.name = Name(nameOffset);
    m_lib.doc = CodePageToUtf8(doc, m_codePage);
    m_lib.helpFile = CodePageToUtf8(helpFile, m_codePage);
    return true;
}

bool SltgReader::ReadBlocks()
{
    std::uint16_t count, firstBlock;
    // At least two block entries are needed; firstBlock is 1-based and must name one of the count
    // - 1 entries.
    if (!m_image.Has(0, kHeaderSize) || !m_image.U16(4, count) || !m_image.U16(10, firstBlock) || count < 2
        || firstBlock == 0 || firstBlock >= count)
        return false;
    const int entries = count - 1;
    m_dirMagic = kHeaderSize + std::int64_t{entries} * kBlockEntrySize;
    // Block entries of 8 bytes (length, index-string offset, next) follow the 0x24-byte header.
    // Then come the directory magic, count - 2 index strings of 11 bytes and 9 bytes of padding,
    // after which block data starts. Example: count 4 puts m_dirMagic at 0x3C and the data at
    // 0x68.
    std::int64_t at = m_dirMagic + kDirMagicSize + std::int64_t{count - 2} * kIndexStringSize + kIndexPadSize;
    if (!m_image.Has(0, at))
        return false;
    std::vector<bool> used(entries, false);
    // The blocks lie back to back in chain order. used stops a chain that comes back to an entry,
    // so at most count - 1 blocks are read.
    for (int entry = firstBlock - 1;;) {
        if (entry < 0 || entry >= entries || used[entry])
            return false;
        used[entry] = true;
        const std::int64_t e = kHeaderSize + std::int64_t{entry} * kBlockEntrySize;
        std::uint32_t length;
        std::uint16_t index, next;
        // Not checked, because every entry lies before at, which Has covered above.
        m_image.U32(e, length);
        m_image.U16(e + 4, index);
        m_image.U16(e + 6, next);
        if (!m_image.Has(at, length))
            return false;
        m_blocks.push_back(Block{entry, at, length, index});
        at += length;
        // next 0 ends the chain; any other value is a 1-based entry.
        if (next == 0)
            break;
        entry = next - 1;
    }
    return true;
}

HRESULT SltgReader::Read()
{
    // The last block of the chain is the library block, and without it nothing is read.
    if (!IsSltg(m_image) || !ReadBlocks() || !ReadLibraryBlock(m_blocks.back()))
        return TYPE_E_INVDATAREAD;
    // Type blocks come in the order of the library block's list, each named by its index
    // string; a block that does not match leaves its type without members.
    const std::size_t typeBlocks = m_blocks.size() - 1;
    m_lib.types.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Block* block = i < typeBlocks ? &m_blocks[i] : nullptr;
        if (block) {
            std::string_view index;
            const std::int64_t at = m_dirMagic + block->indexString;
            // The bytes at m_dirMagic + indexString must equal the entry's index name followed by
            // a NUL.
            if (!m_image.Bytes(at, static_cast<std::int64_t>(m_entries[i].indexName.size()) + 1, index)
                || index.substr(0, index.size() - 1) != m_entries[i].indexName || index.back() != '\0')
                block = nullptr;
        }
        ReadType(m_entries[i], block);
    }
    return S_OK;
}

}  // namespace

bool IsSltg(const ByteReader& image)
{
    std::uint32_t magic;
    // Only the four-byte signature is checked.
    return image.U32(0, magic) && magic == kSltgMagic;
}

HRESULT ReadSltg(const ByteReader& image, LibData& lib)
{
    // A fresh reader for each call, so no state carries from one image to the next.
    return SltgReader(image, lib).Read();
}

}  // namespace drevik::typelib
