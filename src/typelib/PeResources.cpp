/*
 * Locates a TYPELIB resource in a PE image by walking the resource directory tree three levels
 * deep. The first level takes a type entry named TYPELIB (compared case-insensitively), the second
 * the entry with the requested numeric id, and the third the first language entry, whose data
 * entry gives the resource's RVA and size. PeImage checks the headers and maps RVAs to file
 * offsets through the section table. FindEntry scans one directory with a predicate supplied by
 * the caller. Any read that fails ends the search with NotFound, or with NotPe while the headers
 * are still being checked.
 */
#include "PeResources.h"

#include <cstdint>

namespace drevik::typelib {

namespace {

// In a directory entry's name word this bit marks an offset to a name string instead of a numeric
// id. In its value word it marks a subdirectory instead of a data entry. Both offsets count from
// the resource root.
constexpr std::uint32_t kHighBit = 0x80000000u;

// Only the fields of one 40-byte section-table entry that FileOffset needs; it is filled anew on
// each lookup.
struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

class PeImage
{
public:
    explicit PeImage(const ByteReader& image) : m_image(image) {}

    // Checks the DOS signature, the PE signature at the offset stored at 0x3C, and the optional
    // header's magic (PE32 or PE32+, whose data directories start at different offsets). It then
    // keeps the resource directory's RVA (data directory 2, 8 bytes per directory) and where the
    // section table lies. The other members are meaningful only after this returns true.
    bool Open()
    {
        std::uint16_t mz;
        std::uint32_t peOffset, signature;
        if (!m_image.U16(0, mz) || mz != 0x5A4D)
            return false;
        if (!m_image.U32(0x3C, peOffset) || !m_image.U32(peOffset, signature) || signature != 0x00004550)
            return false;
        std::uint16_t sectionCount, optionalSize, magic;
        // The optional header follows the 4-byte signature and the 20-byte file header; the sum is
        // computed in 64 bits so a large peOffset cannot wrap.
        const std::int64_t optional = std::int64_t{peOffset} + 24;
        if (!m_image.U16(peOffset + 6, sectionCount) || !m_image.U16(peOffset + 20, optionalSize)
            || !m_image.U16(optional, magic))
            return false;
        std::int64_t directories;
        if (magic == 0x10B)
            directories = optional + 96;
        else if (magic == 0x20B)
            directories = optional + 112;
        else
            return false;
        if (!m_image.U32(directories + 2 * 8, m_resourceRva))
            return false;
        // The section table starts after the optional header, whose size comes from the file
        // header rather than from the magic.
        m_sectionTable = optional + optionalSize;
        m_sectionCount = sectionCount;
        return true;
    }

    // File offset of `length` bytes at `rva`, -1 when they are not all in the file.
    std::int64_t FileOffset(std::uint32_t rva, std::uint32_t length) const
    {
        for (unsigned i = 0; i < m_sectionCount; ++i) {
            const std::int64_t entry = m_sectionTable + std::int64_t{i} * 40;
            Section s;
            // An unreadable section entry ends the lookup with -1 rather than being skipped.
            if (!m_image.U32(entry + 8, s.virtualSize) || !m_image.U32(entry + 12, s.virtualAddress)
                || !m_image.U32(entry + 16, s.rawSize) || !m_image.U32(entry + 20, s.rawOffset))
                return -1;
            // Only bytes backed by raw data count, so addresses past rawSize never match. Example:
            // virtualAddress 0x1000, rawSize 0x200 and rva 0x1250 give 0x250 >= 0x200, so the next
            // section is tried.
            if (rva < s.virtualAddress || rva - s.virtualAddress >= s.rawSize)
                continue;
            const std::uint64_t inSection = rva - s.virtualAddress;
            // The first section holding rva decides: a range that starts inside it but runs past
            // its raw data fails instead of being looked for elsewhere.
            if (inSection + length > s.rawSize)
                return -1;
            const std::int64_t offset = static_cast<std::int64_t>(s.rawOffset + inSection);
            return m_image.Has(offset, length) ? offset : -1;
        }
        return -1;
    }

    std::uint32_t ResourceRva() const { return m_resourceRva; }

private:
    // Held by reference: the ByteReader must outlive this PeImage.
    const ByteReader& m_image;
    std::uint32_t m_resourceRva = 0;
    std::int64_t m_sectionTable = 0;
    unsigned m_sectionCount = 0;
};

// A resource name is a 16-bit length followed by that many UTF-16 units. It matches only when the
// length is 7 and each unit, after ASCII lowercase is folded to uppercase, equals the matching
// letter of TYPELIB; units outside ASCII never match.
bool NameIsTypeLib(const ByteReader& image, std::int64_t name)
{
    static constexpr char kTypeLib[] = "TYPELIB";
    std::uint16_t length;
    if (!image.U16(name, length) || length != sizeof kTypeLib - 1)
        return false;
    for (unsigned i = 0; i < length; ++i) {
        std::uint16_t c;
        if (!image.U16(name + 2 + 2 * i, c))
            return false;
        if (c >= 'a' && c <= 'z')
            c = static_cast<std::uint16_t>(c - 'a' + 'A');
        if (c != static_cast<unsigned char>(kTypeLib[i]))
            return false;
    }
    return true;
}

// Finds an entry of the directory at `directory` (offsets from `root`); returns its target.
template <typename Match>
bool FindEntry(const ByteReader& image, std::int64_t root, std::int64_t directory, Match match,
               std::uint32_t& target)
{
    std::uint16_t named, ids;
    if (!image.U16(directory + 12, named) || !image.U16(directory + 14, ids))
        return false;
    // Named and id entries are searched in one pass at 8 bytes each after the 16-byte header, name
    // word then value word. The predicate decides what counts, and the first match wins.
    const unsigned count = unsigned{named} + ids;
    for (unsigned i = 0; i < count; ++i) {
        std::uint32_t name, value;
        if (!image.U32(directory + 16 + 8 * std::int64_t{i}, name)
            || !image.U32(directory + 20 + 8 * std::int64_t{i}, value))
            return false;
        if (match(name, root)) {
            target = value;
            return true;
        }
    }
    return false;
}

}  // namespace

PeLookup FindTypeLibResource(const ByteReader& image, unsigned id, std::string_view& bytes)
{
    PeImage pe(image);
    if (!pe.Open())
        return PeLookup::NotPe;
    const std::int64_t root = pe.FileOffset(pe.ResourceRva(), 16);
    // RVA 0 means the image has no resource directory; the root must also map to at least the
    // 16-byte directory header.
    if (pe.ResourceRva() == 0 || root < 0)
        return PeLookup::NotFound;

    std::uint32_t target;
    // Level one: only named entries are considered, since the type is looked for by its name.
    auto typeLib = [&image](std::uint32_t name, std::int64_t base) {
        return (name & kHighBit) && NameIsTypeLib(image, base + (name & ~kHighBit));
    };
    // The first two levels must lead to a subdirectory (high bit set); the language level must
    // instead lead to a data entry.
    if (!FindEntry(image, root, root, typeLib, target) || !(target & kHighBit))
        return PeLookup::NotFound;
    const std::int64_t names = root + (target & ~kHighBit);
    // Level two: only id entries, so a named entry whose low bits equal id is not taken.
    auto byId = [id](std::uint32_t name, std::int64_t) { return !(name & kHighBit) && name == id; };
    if (!FindEntry(image, root, names, byId, target) || !(target & kHighBit))
        return PeLookup::NotFound;
    const std::int64_t languages = root + (target & ~kHighBit);
    // Level three: whichever language is listed first is taken.
    auto any = [](std::uint32_t, std::int64_t) { return true; };
    if (!FindEntry(image, root, languages, any, target) || (target & kHighBit))
        return PeLookup::NotFound;
    std::uint32_t dataRva, dataSize;
    // The data entry holds the data's RVA and size. Unlike the directory offsets, the RVA is
    // mapped through the section table, and the whole size must lie in the file.
    if (!image.U32(root + target, dataRva) || !image.U32(root + target + 4, dataSize))
        return PeLookup::NotFound;
    const std::int64_t data = pe.FileOffset(dataRva, dataSize);
    if (data < 0 || !image.Bytes(data, dataSize, bytes))
        return PeLookup::NotFound;
    return PeLookup::Found;
}

}  // namespace drevik::typelib
