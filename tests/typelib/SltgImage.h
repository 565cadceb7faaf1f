// Writes SLTG type-library images for tests and fuzz seeds: a library described field by field
// is laid out as the SLTG format stores it (header, block list, type blocks with reference
// tables and member areas, the library block with its compressed-text code table and the
// name table).
#pragma once

#include "ComBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace drevik::typelib::sltg {

// Type words: low 6 bits VT; 0x0E00 wraps the type in a pointer; VT_PTR and VT_SAFEARRAY go
// on with the next words (VT_SAFEARRAY skips one); VT_USERDEFINED is followed by 4 * reference
// number; VT_CARRAY by the index of one of the type's `arrays`. In a parameter the first word
// also carries the flags (0x8000 in/out, 0x4000 out, 0xC000 none, 0x2000 lcid, 0x0080 retval).
using Words = std::vector<std::uint16_t>;

struct Param {
    Param(std::string n, Words t, bool byOffset = false)
        : name(std::move(n)), type(std::move(t)), typeByOffset(byOffset)
    {}
    std::string name;  // "" for none
    Words type;
    bool typeByOffset = false;
};

struct Func {
    explicit Func(std::string n, std::uint8_t m = 0x4C) : name(std::move(n)), magic(m) {}
    std::string name;
    std::uint8_t magic = 0x4C;  // 0x4C vtable, 0xCB dispatch, 0x8B static
    std::uint8_t invkind = 1;
    std::uint32_t memid = 0;
    std::uint8_t callconv = 4;
    Words ret{24};  // VT_VOID
    std::vector<Param> params;
    std::uint8_t optionalCount = 0;
    std::uint16_t vtblpos = 0;
    std::string doc;
    int funcFlags = -1;  // written when not -1
    int next = -1;       // crafted images: the next-record offset to write in place of the real one
};

struct Var {
    explicit Var(std::string n, Words t = {3}) : name(std::move(n)), type(std::move(t)) {}
    std::string name;
    Words type{3};
    std::uint8_t flags = 0;    // 0x10 constant, 0x40 dispatch, 0x80 read-only
    std::uint16_t value = 0;   // oInst, or the constant itself with flags 0x08
    bool storedValue = false;  // a constant kept behind its offset
    std::uint64_t number = 0;
    bool isText = false;
    std::string text;
    std::uint32_t memid = 0;
    std::string doc;
};

struct Impl {
    std::uint16_t ref;
    std::uint8_t flags;
};

struct Ref {
    int import;  // index into Lib::imports, -1 for this library
    std::uint16_t type;
};

struct Type {
    std::string name;
    GUID guid{};
    std::uint8_t kind = 0;
    std::uint16_t typeFlags = 0;
    std::string doc;
    std::uint32_t helpContext = 0;
    std::vector<Func> funcs;
    std::vector<Var> vars;
    std::vector<Impl> impls;
    std::vector<Ref> refs;
    std::vector<std::vector<std::pair<std::uint32_t, std::int32_t>>> arrays;  // bounds
    Words alias;  // TKIND_ALIAS: one plain VT is stored as a simple alias
    std::uint16_t cbSizeInstance = 0, cbAlignment = 4, cbSizeVft = 0;
    std::uint16_t major = 0, minor = 0;
};

struct Lib {
    std::string name = "SltgLib";
    std::string doc;
    std::string helpFile;
    std::uint32_t helpContext = 0;
    std::uint16_t syskind = 1;
    std::uint16_t lcid = 0x409;
    std::uint16_t libFlags = 0;
    std::uint16_t major = 1, minor = 0;
    GUID libid{};
    std::vector<Type> types;
    std::vector<std::string> imports;  // "*\G{LIBID}#maj.min#lcid#path#"
    std::string codeTable;             // crafted images: written in place of the real code table
};

namespace detail {

inline void Put8(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
}
inline void Put16(std::string& out, unsigned v)
{
    Put8(out, v);
    Put8(out, v >> 8);
}
inline void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void Set16(std::string& out, std::size_t at, unsigned v)
{
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void PutGuid(std::string& out, const GUID& g)
{
    Put32(out, g.Data1);
    Put16(out, g.Data2);
    Put16(out, g.Data3);
    for (unsigned char b : g.Data4)
        Put8(out, b);
}
inline void PutCounted(std::string& out, const std::string& text)
{
    Put16(out, static_cast<unsigned>(text.size()));
    out += text;
}

// The name table: each name NUL-terminated behind an 8-byte entry header, padded to an even
// length, addressed by the offset of its text counted from the text of the first entry. The
// offsets are 16 bits, 0xFFFE and 0xFFFF mean "no name" and a parameter's may be one more: a
// name that would start past 0xFFFC cannot be addressed, and the library is refused.
struct Names {
    static constexpr std::size_t kLastOffset = 0xFFFC;
    std::string bytes;
    std::map<std::string, std::uint16_t> offsets;
    std::uint16_t Add(const std::string& name)
    {
        if (auto found = offsets.find(name); found != offsets.end())
            return found->second;
        if (bytes.size() > kLastOffset)
            throw std::length_error("the SLTG name table passes 64 KiB (" + std::to_string(bytes.size())
                                    + " bytes before \"" + name + "\"); its offsets are 16 bits");
        bytes += std::string(8, '\xFF');
        const auto at = static_cast<std::uint16_t>(bytes.size() - 8);
        bytes += name;
        bytes += '\0';
        if (bytes.size() % 2)
            bytes += '\0';  // entries keep an even length
        offsets.emplace(name, at);
        return at;
    }
};

inline std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c != ' ') {
            word += c;
            continue;
        }
        if (!word.empty())
            words.push_back(word);
        word.clear();
    }
    return words;
}

// A code table over every word of the texts: a balanced tree of 0x80 nodes (a 1 bit goes on
// to the node after, a 0 bit jumps) with one leaf per word and an empty leaf that ends a text.
struct Codes {
    std::string table;
    std::map<std::string, std::string> bits;
    std::size_t maxLength = 0;

    void Build(const std::vector<std::string>& texts)
    {
        std::vector<std::string> leaves{""};
        for (const std::string& text : texts) {
            maxLength = std::max(maxLength, text.size() + 1);  // with the terminating NUL
            for (const std::string& w : SplitWords(text))
                if (std::find(leaves.begin(), leaves.end(), w) == leaves.end())
                    leaves.push_back(w);
        }
        Emit(leaves, 0, leaves.size(), "");
    }
    void Emit(const std::vector<std::string>& leaves, std::size_t lo, std::size_t hi, const std::string& path)
    {
        if (hi - lo == 1) {
            table += '\x01';
            table += leaves[lo];
            table += '\0';
            bits[leaves[lo]] = path;
            return;
        }
        const std::size_t node = table.size();
        table += std::string("\x80\0\0", 3);
        const std::size_t mid = (lo + hi) / 2;
        Emit(leaves, lo, mid, path + "1");
        table[node + 1] = static_cast<char>(table.size() >> 8);
        table[node + 2] = static_cast<char>(table.size() & 0xFF);
        Emit(leaves, mid, hi, path + "0");
    }
    std::string Encode(const std::string& text) const
    {
        if (text.empty())
            return {};
        std::string path;
        for (const std::string& w : SplitWords(text))
            path += bits.at(w);
        path += bits.at("");
        std::string out((path.size() + 7) / 8, '\0');
        for (std::size_t i = 0; i < path.size(); ++i)
            if (path[i] == '1')
                out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
        return out;
    }
};

inline std::string IndexString(std::size_t n)
{
    std::string s = "B";
    for (int i = 0; i < 9; ++i) {
        s += static_cast<char>('A' + n % 26);
        n /= 26;
    }
    return s;
}

// The member area and reference table of one type block.
inline std::string TypeBlock(const Type& type, Names& names, const Codes& codes,
                             const std::vector<std::uint16_t>& importOffsets)
{
    std::string items;
    auto blob = [&items](const std::string& bytes) {
        const auto at = static_cast<std::uint16_t>(items.size());
        items += bytes;
        if (items.size() % 2)
            items += '\0';
        return at;
    };
    // Records first (implemented types at 0), their blobs behind them.
    const std::size_t implsAt = 0;
    std::size_t at = type.impls.size() * 0x16;
    const std::size_t funcsAt = at;
    std::vector<std::size_t> funcAt;
    for (const Func& f : type.funcs) {
        funcAt.push_back(at);
        at += f.funcFlags >= 0 ? 0x18 : 0x16;
    }
    const std::size_t varsAt = at;
    std::vector<std::size_t> varAt;
    for (std::size_t i = 0; i < type.vars.size(); ++i, at += 0x12)
        varAt.push_back(at);
    items.assign(at, '\0');

    std::map<std::size_t, std::uint16_t> arrayOffsets;
    for (std::size_t i = 0; i < type.arrays.size(); ++i) {
        std::string d;
        Put16(d, static_cast<unsigned>(type.arrays[i].size()));
        Put16(d, 0);
        Put32(d, 4);
        Put32(d, 0);
        Put32(d, 0);
        for (auto [count, lower] : type.arrays[i]) {
            Put32(d, count);
            Put32(d, static_cast<std::uint32_t>(lower));
        }
        arrayOffsets[i] = blob(d);
    }
    auto words = [&](const Words& w) {
        std::string out;
        for (std::size_t i = 0; i < w.size(); ++i) {
            Put16(out, w[i]);
            if ((w[i] & 0x3F) == 28 && i + 1 < w.size())
                Put16(out, arrayOffsets[w[++i]]);
        }
        return out;
    };
    auto doc = [&](const std::string& text) -> unsigned {
        return text.empty() ? 0xFFFF : blob(codes.Encode(text));
    };

    for (std::size_t i = 0; i < type.impls.size(); ++i) {
        std::string r;
        Put16(r, 0x004A);
        Put16(r, i + 1 < type.impls.size() ? static_cast<unsigned>(implsAt + (i + 1) * 0x16) : 0xFFFF);
        Put16(r, 0xFFFF);
        Put8(r, type.impls[i].flags);
        Put8(r, 0x80);
        Put16(r, 0x12);
        Put16(r, type.impls[i].ref);
        Put16(r, 0x4000);
        Put16(r, 0xFFFE);
        Put16(r, 0xFFFF);
        Put16(r, 0x1D);
        Put16(r, 0);
        items.replace(implsAt + i * 0x16, r.size(), r);
    }
    for (std::size_t i = 0; i < type.funcs.size(); ++i) {
        const Func& f = type.funcs[i];
        std::string args;
        for (const Param& p : f.params) {
            // A name offset one past the text's start tells that the type words follow.
            unsigned name = p.name.empty() ? 0xFFFE : names.Add(p.name);
            if (!p.typeByOffset)
                name += 1;
            Put16(args, name);
            if (p.typeByOffset)
                Put16(args, blob(words(p.type)));
            else
                args += words(p.type);
        }
        const std::uint16_t argOff = blob(args);
        const bool retInline = f.ret.size() == 1;
        const unsigned ret = retInline ? f.ret[0] : blob(words(f.ret));
        const unsigned help = doc(f.doc);
        std::string r;
        Put8(r, f.magic | (f.funcFlags >= 0 ? 0x20 : 0));
        Put8(r, f.invkind << 4 | 2);
        Put16(r, f.next >= 0                 ? static_cast<unsigned>(f.next)
                 : i + 1 < type.funcs.size() ? static_cast<unsigned>(funcAt[i + 1])
                                             : 0xFFFFu);
        Put16(r, names.Add(f.name));
        Put32(r, f.memid);
        Put16(r, 0);
        Put16(r, help);
        Put16(r, argOff);
        Put8(r, (f.callconv & 7) | f.params.size() << 3);
        Put8(r, (retInline ? 0x80 : 0) | (f.optionalCount & 0x3F) << 1);
        Put16(r, ret);
        Put16(r, f.vtblpos);
        if (f.funcFlags >= 0)
            Put16(r, static_cast<unsigned>(f.funcFlags));
        items.replace(funcAt[i], r.size(), r);
    }
    for (std::size_t i = 0; i < type.vars.size(); ++i) {
        const Var& v = type.vars[i];
        std::uint8_t flags = v.flags;
        unsigned value = v.value;
        if (v.storedValue) {
            std::string bytes;
            if (v.isText)
                PutCounted(bytes, v.text);
            else {
                Put32(bytes, static_cast<std::uint32_t>(v.number));
                Put32(bytes, static_cast<std::uint32_t>(v.number >> 32));
            }
            value = blob(bytes);
        } else if (v.flags & 0x10) {
            flags |= 0x08;
        }
        const bool typeInline = v.type.size() == 1;
        if (typeInline)
            flags |= 0x02;
        const unsigned typeWord = typeInline ? v.type[0] : blob(words(v.type));
        const unsigned help = doc(v.doc);
        std::string r;
        Put8(r, 0x0A);
        Put8(r, flags);
        Put16(r, i + 1 < type.vars.size() ? static_cast<unsigned>(varAt[i + 1]) : 0xFFFF);
        Put16(r, names.Add(v.name));
        Put16(r, value);
        Put16(r, typeWord);
        Put32(r, v.memid);
        Put16(r, 0);
        Put16(r, help);
        items.replace(varAt[i], r.size(), r);
    }
    const bool simpleAlias = type.alias.size() == 1;
    const unsigned aliasWord = type.alias.empty() ? 0 : simpleAlias ? type.alias[0] : blob(words(type.alias));

    std::string refs;
    if (!type.refs.empty()) {
        Put8(refs, 0xDF);
        refs += std::string(0x43, '\0');
        Put32(refs, static_cast<std::uint32_t>(8 * type.refs.size()));
        Put16(refs, 0xFFFF);
        Put8(refs, 1);
        Put32(refs, 0);
        refs += std::string(8 * type.refs.size(), '\xFF');
        for (const Ref& ref : type.refs) {
            char text[64];
            // An imported type names the import's text by its name-table offset.
            const unsigned lib = ref.import < 0 ? 0xFFFFu : importOffsets.at(ref.import);
            std::snprintf(text, sizeof text, "*\\R%x*#%x", lib, ref.type);
            PutCounted(refs, text);
        }
        Put8(refs, 0xDF);
    }

    std::string block;
    const std::uint32_t refTable = refs.empty() ? 0xFFFFFFFFu : 0x22;
    const std::uint32_t memberOffset = static_cast<std::uint32_t>(0x22 + refs.size());
    Put16(block, 0x0501);
    Put32(block, refTable);
    Put32(block, 0);
    Put32(block, memberOffset);
    Put32(block, 0);
    Put16(block, type.major);
    Put16(block, type.minor);
    Put32(block, 0);
    Put8(block, (type.typeFlags & 0x1F) << 3);
    Put8(block, type.typeFlags >> 5);
    Put8(block, 0);
    Put8(block, type.kind);
    Put32(block, 0);
    block += refs;
    Put16(block, 0);
    Put16(block, 0);
    Put8(block, 0);
    Put32(block, static_cast<std::uint32_t>(items.size()));
    block += items;
    const unsigned tail[27] = {static_cast<unsigned>(type.funcs.size()),
                               static_cast<unsigned>(type.vars.size()),
                               static_cast<unsigned>(type.impls.size()),
                               0,
                               type.funcs.empty() ? 0xFFFFu : static_cast<unsigned>(funcsAt),
                               type.vars.empty() ? 0xFFFFu : static_cast<unsigned>(varsAt),
                               type.impls.empty() ? 0xFFFFu : static_cast<unsigned>(implsAt),
                               0,
                               0,
                               0,
                               aliasWord,
                               0xFFFF,
                               0,
                               0,
                               simpleAlias ? 1u : 0u,
                               0,
                               type.cbSizeInstance,
                               type.cbAlignment,
                               0,
                               0,
                               type.cbSizeVft,
                               0xFFFF,
                               0xFFFF,
                               0xFFFF,
                               0xFFFF,
                               0,
                               0};
    for (unsigned v : tail)
        Put16(block, v);
    return block;
}

}  // namespace detail

// The whole SLTG image of `lib`.
inline std::string Build(const Lib& lib)
{
    using namespace detail;
    Names names;
    names.Add(lib.name);  // the library's name opens the name table
    std::vector<std::string> texts;
    for (const Type& t : lib.types) {
        texts.push_back(t.doc);
        for (const Func& f : t.funcs)
            texts.push_back(f.doc);
        for (const Var& v : t.vars)
            texts.push_back(v.doc);
    }
    Codes codes;
    codes.Build(texts);
    std::vector<std::uint16_t> importOffsets;
    for (const std::string& import : lib.imports)
        importOffsets.push_back(names.Add(import));

    std::vector<std::string> blocks;
    for (const Type& t : lib.types) {
        blocks.push_back(TypeBlock(t, names, codes, importOffsets));
    }

    std::string libBlock;
    Put16(libBlock, 0x51CC);
    Put16(libBlock, 0);
    Put16(libBlock, names.Add(lib.name));
    Put16(libBlock, 0xFFFF);
    PutCounted(libBlock, lib.doc);
    PutCounted(libBlock, lib.helpFile);
    Put32(libBlock, lib.helpContext);
    Put16(libBlock, lib.syskind);
    Put16(libBlock, lib.lcid);
    Put32(libBlock, 0);
    Put16(libBlock, lib.libFlags);
    Put16(libBlock, lib.major);
    Put16(libBlock, lib.minor);
    PutGuid(libBlock, lib.libid);
    libBlock += std::string(0x40, '\xFF');
    Put16(libBlock, static_cast<unsigned>(lib.types.size()));
    for (std::size_t i = 0; i < lib.types.size(); ++i) {
        const Type& t = lib.types[i];
        PutCounted(libBlock, IndexString(i));
        Put16(libBlock, 0xFFFF);
        Put16(libBlock, 0xFFFF);
        Put16(libBlock, names.Add(t.name));
        const std::string docStream = codes.Encode(t.doc);
        PutCounted(libBlock, docStream);
        Put16(libBlock, 0);
        Put32(libBlock, t.helpContext);
        Put16(libBlock, 0);
        PutGuid(libBlock, t.guid);
        Put16(libBlock, t.kind);
    }
    const std::size_t nameBaseAt = libBlock.size();
    Put32(libBlock, 0);
    Put16(libBlock, static_cast<unsigned>(codes.maxLength));
    const std::string& table = lib.codeTable.empty() ? codes.table : lib.codeTable;
    Put32(libBlock, static_cast<std::uint32_t>(table.size()));
    libBlock += table;
    const auto nameBase = static_cast<std::uint32_t>(libBlock.size());
    libBlock[nameBaseAt] = static_cast<char>(nameBase & 0xFF);
    libBlock[nameBaseAt + 1] = static_cast<char>((nameBase >> 8) & 0xFF);
    libBlock[nameBaseAt + 2] = static_cast<char>((nameBase >> 16) & 0xFF);
    // At the name base: a WORD 0xFFFF, filler, the size of the name table and the table (its
    // first text 0x218 bytes behind the base); then an empty trailing record.
    Put16(libBlock, 0xFFFF);
    libBlock += std::string(0x20C - 2, '\0');
    Put32(libBlock, static_cast<std::uint32_t>(names.bytes.size()));
    libBlock += names.bytes;
    Put32(libBlock, 0x01FFFF01u);
    Put32(libBlock, 0);
    blocks.push_back(libBlock);

    const std::size_t count = blocks.size() + 1;
    std::string out = "SLTG";
    Put16(out, static_cast<unsigned>(count));
    Put16(out, 9);
    Put16(out, static_cast<unsigned>(13 + lib.types.size() * 11));
    Put16(out, 1);
    PutGuid(out, GUID{0x000204FF, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}});
    Put32(out, 0x44);
    Put32(out, 0xFFFF0000u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Put32(out, static_cast<std::uint32_t>(blocks[i].size()));
        Put16(out, i + 1 < blocks.size() ? static_cast<unsigned>(13 + 11 * i) : 9u);
        Put16(out, i + 1 < blocks.size() ? static_cast<unsigned>(i + 2) : 0u);
    }
    out += std::string("\x01"
                       "CompObj\0dir\0",
                       13);
    for (std::size_t i = 0; i < lib.types.size(); ++i)
        out += IndexString(i) + '\0';
    out += std::string(9, '\0');
    for (const std::string& block : blocks)
        out += block;
    out += std::string(12 + 16, '\0');  // the file's closing bytes, behind the last block
    return out;
}

}  // namespace drevik::typelib::sltg
