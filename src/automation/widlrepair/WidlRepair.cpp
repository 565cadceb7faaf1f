// widl_repair IN OUT LIBID: copies a type library that widl wrote, mending what widl 7 spoils
// in a library that imports stdole2 and holds a dispinterface before its first interface
// derived from IDispatch.
//
// widl enters IDispatch's import twice then: once for the dispinterfaces (with stdole2's
// LIBID and IDispatch's IID as GUID entries) and once for the derived interface, which finds
// both GUIDs taken, gets no GUID entry (offset -1) and writes its reference number through
// that offset, into the last byte of the GUID entry at offset 0: the library's own LIBID.
// The second import entry, through which the header's IDispatch reference goes, names no GUID.
//
// The copy carries LIBID as the library's GUID, and every interface import entry without a
// GUID entry names IDispatch's. Any other import entry without a GUID fails the build.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOffsetIsGuid = 0x10000;
constexpr std::uint32_t kTkindInterface = 3;
const unsigned char kIidIDispatch[16] = {0x00, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

std::int32_t ReadInt(const std::vector<unsigned char>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(value);
}

void WriteInt(std::vector<unsigned char>& bytes, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) =
            static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" as the 16 bytes a GUID entry stores.
bool ParseGuid(const std::string& text, unsigned char out[16])
{
    std::string hex;
    for (char c : text)
        if (c != '-' && c != '{' && c != '}')
            hex += c;
    if (hex.size() != 32)
        return false;
    unsigned char raw[16];
    for (int i = 0; i < 16; ++i) {
        unsigned value = 0;
        if (std::sscanf(hex.substr(static_cast<std::size_t>(2 * i), 2).c_str(), "%2x", &value) != 1)
            return false;
        raw[i] = static_cast<unsigned char>(value);
    }
    const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 16; ++i)
        out[i] = raw[order[i]];
    return true;
}

int Fail(const char* why)
{
    std::fprintf(stderr, "widl_repair: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return Fail("usage: widl_repair IN OUT LIBID");
    unsigned char libid[16];
    if (!ParseGuid(argv[3], libid))
        return Fail("the LIBID is not a GUID");
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 0x54 || std::memcmp(bytes.data(), "MSFT", 4) != 0)
        return Fail("the input is not an MSFT type library");
    try {
        const std::int32_t posguid = ReadInt(bytes, 0x08);
        const std::int32_t varflags = ReadInt(bytes, 0x14);
        const std::int32_t typeCount = ReadInt(bytes, 0x20);
        const std::size_t directory =
            0x54 + ((varflags & 0x100) ? 4u : 0u) + 4u * static_cast<std::size_t>(typeCount);
        auto segment = [&](int index, std::int32_t& offset, std::int32_t& length) {
            offset = ReadInt(bytes, directory + 16u * static_cast<std::size_t>(index));
            length = ReadInt(bytes, directory + 16u * static_cast<std::size_t>(index) + 4);
        };
        std::int32_t impOffset = 0, impLength = 0, guidOffset = 0, guidLength = 0;
        segment(1, impOffset, impLength);
        segment(5, guidOffset, guidLength);
        if (posguid < 0 || posguid + 16 > guidLength)
            return Fail("the library has no GUID entry");
        std::memcpy(&bytes.at(static_cast<std::size_t>(guidOffset + posguid)), libid, 16);

        std::int32_t dispatchGuid = -1;
        for (std::int32_t at = 0; at + 24 <= guidLength; at += 24)
            if (std::memcmp(&bytes.at(static_cast<std::size_t>(guidOffset + at)), kIidIDispatch, 16) == 0)
                dispatchGuid = at;
        for (std::int32_t at = 0; impOffset >= 0 && at + 12 <= impLength; at += 12) {
            const std::size_t entry = static_cast<std::size_t>(impOffset + at);
            const auto flags = static_cast<std::uint32_t>(ReadInt(bytes, entry));
            if (!(flags & kOffsetIsGuid) || ReadInt(bytes, entry + 8) != -1)
                continue;
            if (flags >> 24 != kTkindInterface || dispatchGuid < 0)
                return Fail("an import entry names no GUID and is not IDispatch's");
            WriteInt(bytes, entry + 8, dispatchGuid);
        }
    } catch (const std::out_of_range&) {
        return Fail("the input is cut short");
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : Fail("the output cannot be written");
}
