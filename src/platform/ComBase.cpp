/*
 * Implements the COM basics declared in ComBase.h: a per-thread last-error code, BSTR allocation,
 * UTF-8/UTF-16 conversion, and VARIANT init, clear, copy and conversion to text. Each BSTR is one
 * malloc'd block whose first 4 bytes record the rounded block size, so SysFreeString can hand the
 * block to the calling thread's cache for reuse. A string freed on a different thread from the one
 * that made it joins the freeing thread's cache. VariantChangeType only converts to VT_BSTR:
 * ValueText renders each scalar type as UTF-8 text, and SysAllocStringFromUtf8 widens that text
 * into a new BSTR. Failures are returned as HRESULTs; _com_issue_error turns one into a thrown
 * _com_error.
 */
#include "ComBase.h"

#include "DateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Thread-local, so each thread reads back only the code it set last; it starts at 0.
thread_local DWORD t_lastError = 0;

// A BSTR block: 4 bytes of padding, the byte length, the text, a terminating 0.
constexpr std::size_t kBstrHeader = 8;

// The 4 bytes just before the text hold the text's length in bytes, not in characters.
std::uint32_t* BstrLengthField(BSTR text)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - sizeof(std::uint32_t));
}

// The padding holds the block's size, so that a freed block can be kept for the next string.
std::uint32_t* BstrBlockField(char* block)
{
    return reinterpret_cast<std::uint32_t*>(block);
}

// Freed small blocks kept by each thread, by size in steps of kBstrStep bytes, and handed out
// again: strings are mostly made to be read and freed at once.
constexpr std::size_t kBstrStep = 32;
constexpr std::size_t kBstrCachedSizes = 16;  // blocks of up to 512 bytes
// At most 8 blocks per size, so a thread keeps no more than 128 blocks.
constexpr std::size_t kBstrCachedPerSize = 8;

class BstrCache
{
public:
    BstrCache() = default;
    BstrCache(const BstrCache&) = delete;
    BstrCache& operator=(const BstrCache&) = delete;
    // Strings freed later in the thread's exit go straight back to the heap.
    ~BstrCache()
    {
        // Set first, so a Keep called during a later thread-exit destructor returns false and the
        // block is freed rather than stored in arrays nobody will empty again.
        m_closed = true;
        for (std::size_t size = 0; size < kBstrCachedSizes; ++size) {
            for (std::size_t i = 0; i < m_count[size]; ++i)
                std::free(m_blocks[size][i]);
            m_count[size] = 0;
        }
    }

    // A block of exactly size bytes (a multiple of kBstrStep), or null when none is kept.
    char* Take(std::size_t size)
    {
        // A size of 32 maps to index 0, 64 to 1 and 512 to 15; anything larger gives 16 or more
        // and is refused. SysAllocStringLen never asks for less than 32, so the subtraction never
        // wraps.
        const std::size_t index = size / kBstrStep - 1;
        if (index >= kBstrCachedSizes || m_count[index] == 0)
            return nullptr;
        // Last in, first out: the block of this size freed most recently is handed out first.
        return m_blocks[index][--m_count[index]];
    }

    // Keeps block for later; false when it is to be freed.
    bool Keep(char* block, std::size_t size)
    {
        const std::size_t index = size / kBstrStep - 1;
        // A closed cache, an oversized block or a full slot row returns false, and the caller
        // frees the block.
        if (m_closed || index >= kBstrCachedSizes || m_count[index] == kBstrCachedPerSize)
            return false;
        m_blocks[index][m_count[index]++] = block;
        return true;
    }

private:
    char* m_blocks[kBstrCachedSizes][kBstrCachedPerSize] = {};
    std::size_t m_count[kBstrCachedSizes] = {};
    bool m_closed = false;
};

// One cache per thread, so Take and Keep need no locking.
thread_local BstrCache t_bstrCache;

}  // namespace

DWORD GetLastError()
{
    return t_lastError;
}
void SetLastError(DWORD error)
{
    t_lastError = error;
}

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3
           && std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// ---- BSTR ----------------------------------------------------------------------------------

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Keeps the byte count plus header and rounding below 2^31, so the 4-byte size and length
    // fields can hold it.
    if (length > 0x3FFFFFF0u)
        return nullptr;
    std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
    // Rounded up to a multiple of 32. For example, length 5 needs 8+10+2 = 20 bytes, giving 32;
    // length 12 needs 8+24+2 = 34, giving 64.
    const std::size_t size = (kBstrHeader + bytes + sizeof(OLECHAR) + kBstrStep - 1) / kBstrStep * kBstrStep;
    char* block = t_bstrCache.Take(size);
    if (!block)
        block = static_cast<char*>(std::malloc(size));
    if (!block)
        return nullptr;
    *BstrBlockField(block) = static_cast<std::uint32_t>(size);
    // The block holds its size at offset 0 and the length at offset 4; the text starts at offset
    // 8.
    BSTR result = reinterpret_cast<BSTR>(block + kBstrHeader);
    *BstrLengthField(result) = static_cast<std::uint32_t>(bytes);
    if (text)
        std::memcpy(result, text, bytes);
    else
        std::memset(result, 0, bytes);
    // The terminator sits after the counted bytes and is not part of the stored length.
    result[length] = 0;
    return result;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    // Counts units up to the first 0; the terminator is not copied, since SysAllocStringLen writes
    // its own.
    UINT length = 0;
    while (text[length])
        ++length;
    return SysAllocStringLen(text, length);
}

UINT SysStringByteLen(BSTR text)
{
    // A null BSTR reads as length 0.
    return text ? *BstrLengthField(text) : 0;
}
UINT SysStringLen(BSTR text)
{
    return SysStringByteLen(text) / sizeof(OLECHAR);
}

void SysFreeString(BSTR text)
{
    if (!text)
        return;
    // Steps back from the text to the start of the block; the size stored there picks the cache
    // slot.
    char* block = reinterpret_cast<char*>(text) - kBstrHeader;
    if (!t_bstrCache.Keep(block, *BstrBlockField(block)))
        std::free(block);
}

// ---- text conversions ------------------------------------------------------------------------

bool IsAscii(std::string_view text)
{
    // ORs all the bytes together: any byte with its high bit set lifts the result to 0x80 or more.
    // Empty text counts as ASCII.
    unsigned char any = 0;
    for (const char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Starts as U+FFFD. A byte that cannot lead a sequence (0x80–0xC1 or 0xF5–0xFF) keeps that
        // value and consumes one byte.
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            // Lead bytes 0xC2–0xDF start 2-byte sequences, 0xE0–0xEF 3-byte ones, and 0xF0–0xF4
            // 4-byte ones.
            len = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            if (i + len <= text.size()) {
                // Keeps only the lead's payload bits: mask 0x1F for 2 bytes, 0x0F for 3, 0x07 for
                // 4. For C3 A9 this gives 0x03, then (0x03<<6)|0x29 = 0xE9.
                cp = c & (0xFF >> (len + 1));
                for (std::size_t k = 1; k < len; ++k) {
                    unsigned char cc = static_cast<unsigned char>(text[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        // Only the bytes read so far are consumed, so the bad byte begins the next
                        // sequence.
                        len = k;
                        break;
                    }
                    cp = (cp << 6) | (cc & 0x3F);
                }
                // Overlong forms, surrogates and values past U+10FFFF are not text.
                if (cp != 0xFFFD
                    && ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
                        || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
                    cp = 0xFFFD;
            } else {
                // A sequence cut off by the end of the text yields one U+FFFD per remaining byte.
                len = 1;
            }
        }
        // Above the BMP a surrogate pair is written. U+1F600 becomes 0xF600 after the subtraction,
        // giving 0xD83D then 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    // Plain ASCII, the usual text, narrows in one step.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }))
        return std::string(text.begin(), text.end());
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // Joins a pair back into one code point: 0xD83D,0xDE00 gives 0x10000 + (0x3D<<10) +
            // 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A lone high or low surrogate is written as U+FFFD instead of being encoded.
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // Emits 1 to 4 bytes by range; for example, 0xE9 becomes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

BSTR SysAllocStringFromUtf8(std::string_view text)
{
    // Plain ASCII, the usual text, widens straight into the string.
    if (IsAscii(text)) {
        if (text.size() > 0x3FFFFFF0u)
            return nullptr;
        // Allocates zero-filled text, then copies each byte into one UTF-16 unit; ASCII bytes
        // equal their UTF-16 values.
        BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(text.size()));
        if (result)
            std::copy(text.begin(), text.end(), result);
        return result;
    }
    std::u16string wide = Utf8ToUtf16(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string BstrToUtf8(BSTR text)
{
    // The length comes from the header rather than a scan for 0, so embedded zeros are kept.
    return text ? Utf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : std::string();
}

int MultiByteToWideChar(UINT, DWORD, const char* text, int cbMultiByte, WCHAR* out, int cchWideChar)
{
    if (!text || cchWideChar < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With a negative count, the terminating 0 is part of the input, so the returned count
    // includes it.
    std::string_view in =
        cbMultiByte < 0 ? std::string_view(text, std::strlen(text) + 1) : std::string_view(text, cbMultiByte);
    std::u16string wide = Utf8ToUtf16(in);
    // Size query: the whole conversion runs just to count the output units.
    if (cchWideChar == 0)
        return static_cast<int>(wide.size());
    // When the buffer is too small, nothing is written; the call returns 0 with ERROR_MORE_DATA.
    if (wide.size() > static_cast<std::size_t>(cchWideChar)) {
        SetLastError(ERROR_MORE_DATA);
        return 0;
    }
    std::copy(wide.begin(), wide.end(), out);
    return static_cast<int>(wide.size());
}

// ---- VARIANT -------------------------------------------------------------------------------

void VariantInit(VARIANT* v)
{
    // Zeroes the whole union as well, so a cleared variant holds no stale pointer.
    std::memset(v, 0, sizeof *v);
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    // Only BSTR and interface values own something; every other type, including by-reference ones,
    // is just reset.
    switch (v->vt) {
    case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (v->punkVal)
            v->punkVal->Release();
        break;
    default:
        break;
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    // Copying onto itself would otherwise clear the source before reading it.
    if (dest == src)
        return S_OK;
    // Starts as a bitwise copy, and only the owned parts are then duplicated. dest is cleared only
    // once that succeeds, so a failed copy leaves dest untouched.
    VARIANT copy = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    } else if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal) {
        src->punkVal->AddRef();
    } else if ((src->vt & VT_ARRAY) != 0) {
        return DISP_E_BADVARTYPE;  // arrays are never copied by this program
    }
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

namespace {

// Decimal text of value / 10^scale, without trailing zeros after the point.
std::string ScaledDecimalText(bool negative, std::string digits, unsigned scale)
{
    // Pads so at least one integer digit remains. With "5" and scale 4 the digits become "00005",
    // split into "0" and "0005", giving "0.0005".
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    // When every digit is zero the sign is dropped, so no "-0" appears.
    bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (negative && !zero ? "-" : "") + text;
}

std::string DecimalDigits(DECIMAL d)
{
    // 96-bit unsigned integer as 32-bit limbs, most significant first; repeated division by 10.
    std::uint32_t limbs[3] = {d.Hi32, d.Mid32, d.Lo32};
    std::string digits;
    // Starts true so that a zero value still produces one digit, "0".
    bool nonzero = true;
    while (nonzero) {
        std::uint64_t rest = 0;
        nonzero = false;
        for (std::uint32_t& limb : limbs) {
            // Long division of the 96-bit value by 10, limb by limb; rest carries each remainder
            // down and ends as the lowest digit.
            std::uint64_t cur = (rest << 32) | limb;
            limb = static_cast<std::uint32_t>(cur / 10);
            rest = cur % 10;
            nonzero = nonzero || limb != 0;
        }
        // Digits come out least significant first, so each one is prepended.
        digits.insert(digits.begin(), static_cast<char>('0' + rest));
    }
    return digits;
}

// Floating-point text with '.' as decimal point and the given number of significant digits,
// as printf's "%.*G" writes it in the C locale, whatever locale the process has set.
std::string FloatText(double value, int digits)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    // to_chars does not depend on the locale. For example, 1e20 at 15 digits gives "1e+20", which
    // the next step turns into "1E+20".
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, written.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

bool ValueText(const VARIANT& v, USHORT flags, std::string& text)
{
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        text.clear();
        return true;  // no value: a type library may still hold one
    case VT_I1:
        // cVal is a plain char, whose signedness varies by platform; the cast reads it as
        // -128..127.
        text = std::to_string(static_cast<int>(static_cast<signed char>(v.cVal)));
        return true;
    case VT_UI1:
        text = std::to_string(v.bVal);
        return true;
    case VT_I2:
        text = std::to_string(v.iVal);
        return true;
    case VT_UI2:
        text = std::to_string(v.uiVal);
        return true;
    case VT_I4:
        text = std::to_string(v.lVal);
        return true;
    case VT_UI4:
        text = std::to_string(v.ulVal);
        return true;
    case VT_I8:
        text = std::to_string(v.llVal);
        return true;
    case VT_UI8:
        text = std::to_string(v.ullVal);
        return true;
    case VT_INT:
        text = std::to_string(v.intVal);
        return true;
    case VT_UINT:
        text = std::to_string(v.uintVal);
        return true;
    case VT_ERROR:
        text = std::to_string(v.scode);
        return true;
    case VT_R4:
        // Floats get 7 significant digits and doubles 15.
        text = FloatText(v.fltVal, 7);
        return true;
    case VT_R8:
        text = FloatText(v.dblVal, 15);
        return true;
    case VT_BOOL:
        text = (flags & VARIANT_ALPHABOOL) ? (v.boolVal ? "True" : "False") : (v.boolVal ? "-1" : "0");
        return true;
    case VT_CY: {
        std::int64_t value = v.cyVal.int64;
        // The negation is done unsigned, so the magnitude of the most negative value stays
        // representable.
        std::uint64_t magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        text = ScaledDecimalText(value < 0, std::to_string(magnitude), 4);
        return true;
    }
    case VT_DECIMAL:
        // A scale above 28 is refused, and VariantChangeType reports the failure.
        if (v.decVal.scale > 28)
            return false;
        text = ScaledDecimalText((v.decVal.sign & DECIMAL_NEG) != 0, DecimalDigits(v.decVal), v.decVal.scale);
        return true;
    case VT_DATE:
        text = drevik::FormatDateText(v.date).GetString();
        return true;
    case VT_BSTR:
        text = BstrToUtf8(v.bstrVal);
        return true;
    default:
        return false;
    }
}

}  // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt)
{
    if (!dest || !src)
        return E_INVALIDARG;
    // The same type needs no text: it becomes a plain deep copy.
    if (vt == src->vt)
        return VariantCopy(dest, src);
    if (vt != VT_BSTR)
        return DISP_E_TYPEMISMATCH;
    std::string text;
    // Types with flag bits (by-reference, array or vector) or past VT_CLSID give
    // DISP_E_BADVARTYPE. Known but unconvertible types, such as interfaces, give
    // DISP_E_TYPEMISMATCH.
    if (!ValueText(*src, flags, text))
        return (src->vt & ~VT_TYPEMASK) != 0 || src->vt > VT_CLSID ? DISP_E_BADVARTYPE : DISP_E_TYPEMISMATCH;
    BSTR result = SysAllocStringFromUtf8(text);
    if (!result)
        return E_OUTOFMEMORY;
    // The source is fully read and the new string made before dest is cleared. This keeps dest ==
    // src working and leaves dest unchanged on failure.
    VariantClear(dest);
    dest->vt = VT_BSTR;
    dest->bstrVal = result;
    return S_OK;
}

// ---- _com_error ----------------------------------------------------------------------------

std::string _com_error::ErrorMessage() const
{
    char buffer[48];
    // Printed as unsigned, so a failure code shows as eight hex digits such as 0x80004005.
    std::snprintf(buffer, sizeof buffer, "Unknown error 0x%08X", static_cast<unsigned>(m_hr));
    return buffer;
}

void _com_issue_error(HRESULT hr)
{
    throw _com_error(hr);
}
