/*
 * Converts GUIDs to and from the 36-character hyphenated hexadecimal form, and offers RPC- and
 * OLE-style entry points over that conversion. ParseBare reads 16 bytes as digit pairs, stepping
 * over hyphens at fixed offsets, and GuidDigits writes the fields back in the same order.
 * UuidToStringA hands out a malloc'd string that RpcStringFreeA releases with free. A null UUID
 * pointer stands for GUID_NULL when converting to text and when comparing.
 */
#include "Uuid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The 36-character form: 8-4-4-4-12 hexadecimal digits.
bool ParseBare(std::string_view text, GUID& guid)
{
    if (text.size() != 36)
        return false;
    std::uint8_t bytes[16];
    std::size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        // Hyphens sit at offsets 8, 13, 18 and 23. For example, at i = 4, at is 8: the '-' is
        // checked, and the byte is then read from offsets 9 and 10.
        if (at == 8 || at == 13 || at == 18 || at == 23) {
            if (text[at] != '-')
                return false;
            ++at;
        }
        int hi = HexValue(text[at]);
        // The exact length of 36 keeps at + 1 in range, because the last pair is read at offsets
        // 34 and 35.
        int lo = HexValue(text[at + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        at += 2;
    }
    // The first four bytes are packed most significant first, so "01234567-..." gives Data1 =
    // 0x01234567. Data4 keeps the text's byte order.
    guid.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
                 | (std::uint32_t(bytes[2]) << 8) | bytes[3];
    guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    std::memcpy(guid.Data4, bytes + 8, 8);
    return true;
}

// The 36 characters xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx, hexadecimal digits in the given case.
std::string GuidDigits(const GUID& g, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(36);
    auto hex = [&](std::uint32_t value, int count) {
        // Nibbles are taken from the most significant one down; for count 8 the shifts run 28, 24,
        // and so on down to 0.
        for (int shift = 4 * (count - 1); shift >= 0; shift -= 4)
            text += digits[(value >> shift) & 0xF];
    };
    hex(g.Data1, 8);
    text += '-';
    hex(g.Data2, 4);
    text += '-';
    hex(g.Data3, 4);
    text += '-';
    for (int i = 0; i < 8; ++i) {
        // A hyphen after the second Data4 byte splits its 16 digits into groups of 4 and 12.
        if (i == 2)
            text += '-';
        hex(g.Data4[i], 2);
    }
    return text;
}

}  // namespace

std::string drevik::UuidText(const GUID& guid)
{
    return GuidDigits(guid, false);
}

bool drevik::ParseGuidText(std::string_view text, GUID& guid)
{
    // Braces are stripped only when both are present around exactly 36 characters. Any other
    // braced text fails the length check in ParseBare.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    return ParseBare(text, guid);
}

RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* text)
{
    if (!text)
        return RPC_S_INVALID_STRING_UUID;
    std::string s = drevik::UuidText(uuid ? *uuid : GUID_NULL);
    char* copy = static_cast<char*>(std::malloc(s.size() + 1));
    if (!copy)
        return RPC_S_OUT_OF_MEMORY;
    std::memcpy(copy, s.c_str(), s.size() + 1);
    *text = reinterpret_cast<RPC_CSTR>(copy);
    return RPC_S_OK;
}

RPC_STATUS UuidFromStringA(RPC_CSTR text, UUID* uuid)
{
    if (!uuid)
        return RPC_S_INVALID_STRING_UUID;
    // A null text is not an error: it yields the nil UUID with RPC_S_OK.
    if (!text) {
        *uuid = GUID_NULL;
        return RPC_S_OK;
    }
    // Unlike ParseGuidText, no braces are accepted here. The text is measured up to its NUL.
    return ParseBare(reinterpret_cast<const char*>(text), *uuid) ? RPC_S_OK : RPC_S_INVALID_STRING_UUID;
}

int UuidEqual(const UUID* a, const UUID* b, RPC_STATUS* status)
{
    if (status)
        *status = RPC_S_OK;
    return (a ? *a : GUID_NULL) == (b ? *b : GUID_NULL) ? 1 : 0;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* text)
{
    if (text) {
        std::free(*text);
        *text = nullptr;
    }
    return RPC_S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR out, int max)
{
    std::string s = "{" + GuidDigits(guid, true) + "}";
    // The buffer must hold 39 characters: 38 for the braced form plus the terminator. With max =
    // 38, nothing is written and 0 is returned.
    if (!out || max < static_cast<int>(s.size()) + 1)
        return 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<OLECHAR>(s[i]);
    out[s.size()] = 0;
    return static_cast<int>(s.size()) + 1;
}
