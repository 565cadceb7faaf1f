/*
 * Maps a Windows locale to its ANSI code page and turns text in that code page into UTF-8 through
 * iconv. A converter is opened the first time each code page is used and is then kept for the
 * process. When iconv knows neither the code page nor CP1252, each byte above 0x7F is taken as the
 * Latin-1 code point of the same value instead.
 */
#include "CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <map>

namespace drevik::typelib {

UINT CodePageOfLcid(LCID lcid)
{
    // The low 10 bits of a locale are its primary language and the next 6 bits its sublanguage:
    // 0x0804 gives language 0x04 and sublanguage 2, so 936, while 0x0404 gives sublanguage 1, so
    // 950.
    const unsigned language = lcid & 0x3FF;
    const unsigned sublanguage = (lcid >> 10) & 0x3F;
    switch (language) {
    case 0x01:
    case 0x20:
    case 0x29:
    case 0x8C:
        return 1256;  // Arabic script
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x2F:
    case 0x3F:
    case 0x40:
    case 0x43:
    case 0x44:
    case 0x50:
    case 0x6D:
    case 0x85:
        return 1251;  // Cyrillic
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1B:
    case 0x1C:
    case 0x24:
        return 1250;  // Central European
    case 0x1A:
        return sublanguage == 3 || sublanguage == 7 ? 1251 : 1250;  // Serbian Cyrillic
    case 0x08:
        return 1253;  // Greek
    case 0x0D:
        return 1255;  // Hebrew
    case 0x1F:
    case 0x2C:
        return 1254;  // Turkish, Azeri
    case 0x25:
    case 0x26:
    case 0x27:
        return 1257;  // Baltic
    case 0x2A:
        return 1258;  // Vietnamese
    case 0x1E:
        return 874;  // Thai
    case 0x11:
        return 932;  // Japanese
    case 0x12:
        return 949;  // Korean
    case 0x04:
        return sublanguage == 2 || sublanguage == 4 ? 936 : 950;  // Chinese
    default:
        return 1252;
    }
}

namespace {

iconv_t ConverterFor(UINT codePage)
{
    static auto& converters = *new std::map<UINT, iconv_t>;  // kept for the whole process
    auto found = converters.find(codePage);
    if (found != converters.end())
        return found->second;
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    // If that CP1252 open also fails, the failed handle is cached as well, so the open is not
    // retried and CodePageToUtf8 takes its Latin-1 path.
    if (cd == reinterpret_cast<iconv_t>(-1) && codePage != 1252)
        cd = iconv_open("UTF-8", "CP1252");
    converters.emplace(codePage, cd);
    return cd;
}

void AppendLatin1(std::string& out, unsigned char c)
{
    // Two-byte UTF-8 for a byte read as the code point of the same value: 0xE9 becomes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string CodePageToUtf8(std::string_view text, UINT codePage)
{
    bool ascii = true;
    for (unsigned char c : text)
        ascii = ascii && c < 0x80;
    // Text with no byte above 0x7F is returned as a plain copy, without touching iconv.
    if (ascii)
        return std::string(text);

    std::string out;
    iconv_t cd = ConverterFor(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (unsigned char c : text) {
            if (c < 0x80)
                out += static_cast<char>(c);
            else
                AppendLatin1(out, c);
        }
        return out;
    }
    // The cached descriptor is shared by every call for this code page, so its shift state is
    // reset before use.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* dest = buffer;
        size_t destLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &dest, &destLeft);
        out.append(buffer, static_cast<size_t>(dest - buffer));
        // E2BIG only means the 256-byte buffer filled; the loop drains it and goes on. Any other
        // failure skips one byte and resets the state.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // An undefined or cut-off sequence: one replacement character per bad byte.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Code pages with combining marks (1255, 1258) hold the last character back until flushed.
    char* dest = buffer;
    size_t destLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dest, &destLeft);
    out.append(buffer, static_cast<size_t>(dest - buffer));
    return out;
}

}  // namespace drevik::typelib
