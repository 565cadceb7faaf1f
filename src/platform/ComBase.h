// Basic COM types: integer typedefs, HRESULT codes, GUID, BSTR, VARIANT and the COM support
// library's error exception. Narrow text is UTF-8; wide text (OLECHAR, BSTR) is UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// What the automation library exports, built as it is with hidden visibility: its interface,
// and those functions here that make, convert, read and free BSTRs and VARIANTs. The other
// functions declared here are the program's own and not for a client.
#define DREVIK_API __attribute__((visibility("default")))

// ---- integer and character types -----------------------------------------------------------

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using USHORT = std::uint16_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using INT = int;
using UINT = unsigned int;
using BOOL = int;
using SHORT = std::int16_t;
using CHAR = char;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using LONG64 = std::int64_t;
using ULONG64 = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using LCID = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using TCHAR = char;
using LPVOID = void*;
using PVOID = void*;

using OLECHAR = char16_t;
using WCHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using BSTR = OLECHAR*;

using VARIANT_BOOL = std::int16_t;
using DATE = double;
using VARTYPE = std::uint16_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_NEUTRAL = 0x0000;
constexpr LCID LOCALE_INVARIANT = 0x007F;

// ---- HRESULT -------------------------------------------------------------------------------

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}
constexpr HRESULT MAKE_HRESULT(unsigned sev, unsigned fac, unsigned code)
{
    return static_cast<HRESULT>((sev << 31) | (fac << 16) | (code & 0xFFFF));
}
constexpr unsigned FACILITY_WIN32 = 7;
constexpr HRESULT HRESULT_FROM_WIN32(unsigned long err)
{
    return static_cast<long>(err) <= 0
               ? static_cast<HRESULT>(err)
               : static_cast<HRESULT>((err & 0xFFFF) | (FACILITY_WIN32 << 16) | 0x80000000u);
}
constexpr unsigned HRESULT_CODE(HRESULT hr)
{
    return static_cast<unsigned>(hr) & 0xFFFF;
}

#define DREVIK_HR(name, value) constexpr HRESULT name = static_cast<HRESULT>(value##u)
DREVIK_HR(S_OK, 0x00000000);
DREVIK_HR(S_FALSE, 0x00000001);
DREVIK_HR(E_NOTIMPL, 0x80004001);
DREVIK_HR(E_NOINTERFACE, 0x80004002);
DREVIK_HR(E_POINTER, 0x80004003);
DREVIK_HR(E_ABORT, 0x80004004);
DREVIK_HR(E_FAIL, 0x80004005);
DREVIK_HR(E_UNEXPECTED, 0x8000FFFF);
DREVIK_HR(E_ACCESSDENIED, 0x80070005);
DREVIK_HR(E_HANDLE, 0x80070006);
DREVIK_HR(E_OUTOFMEMORY, 0x8007000E);
DREVIK_HR(E_INVALIDARG, 0x80070057);
DREVIK_HR(CLASS_E_CLASSNOTAVAILABLE, 0x80040111);
DREVIK_HR(REGDB_E_CLASSNOTREG, 0x80040154);
DREVIK_HR(RPC_E_SERVERFAULT, 0x80010105);

DREVIK_HR(DISP_E_UNKNOWNINTERFACE, 0x80020001);
DREVIK_HR(DISP_E_MEMBERNOTFOUND, 0x80020003);
DREVIK_HR(DISP_E_PARAMNOTFOUND, 0x80020004);
DREVIK_HR(DISP_E_TYPEMISMATCH, 0x80020005);
DREVIK_HR(DISP_E_UNKNOWNNAME, 0x80020006);
DREVIK_HR(DISP_E_NONAMEDARGS, 0x80020007);
DREVIK_HR(DISP_E_BADVARTYPE, 0x80020008);
DREVIK_HR(DISP_E_EXCEPTION, 0x80020009);
DREVIK_HR(DISP_E_OVERFLOW, 0x8002000A);
DREVIK_HR(DISP_E_BADINDEX, 0x8002000B);
DREVIK_HR(DISP_E_UNKNOWNLCID, 0x8002000C);
DREVIK_HR(DISP_E_ARRAYISLOCKED, 0x8002000D);
DREVIK_HR(DISP_E_BADPARAMCOUNT, 0x8002000E);
DREVIK_HR(DISP_E_PARAMNOTOPTIONAL, 0x8002000F);
DREVIK_HR(DISP_E_BADCALLEE, 0x80020010);
DREVIK_HR(DISP_E_NOTACOLLECTION, 0x80020011);
DREVIK_HR(DISP_E_DIVBYZERO, 0x80020012);

DREVIK_HR(TYPE_E_BUFFERTOOSMALL, 0x80028016);
DREVIK_HR(TYPE_E_FIELDNOTFOUND, 0x80028017);
DREVIK_HR(TYPE_E_INVDATAREAD, 0x80028018);
DREVIK_HR(TYPE_E_UNSUPFORMAT, 0x80028019);
DREVIK_HR(TYPE_E_REGISTRYACCESS, 0x8002801C);
DREVIK_HR(TYPE_E_LIBNOTREGISTERED, 0x8002801D);
DREVIK_HR(TYPE_E_UNDEFINEDTYPE, 0x80028027);
DREVIK_HR(TYPE_E_QUALIFIEDNAMEDISALLOWED, 0x80028028);
DREVIK_HR(TYPE_E_INVALIDSTATE, 0x80028029);
DREVIK_HR(TYPE_E_WRONGTYPEKIND, 0x8002802A);
DREVIK_HR(TYPE_E_ELEMENTNOTFOUND, 0x8002802B);
DREVIK_HR(TYPE_E_AMBIGUOUSNAME, 0x8002802C);
DREVIK_HR(TYPE_E_NAMECONFLICT, 0x8002802D);
DREVIK_HR(TYPE_E_UNKNOWNLCID, 0x8002802E);
DREVIK_HR(TYPE_E_DLLFUNCTIONNOTFOUND, 0x8002802F);
DREVIK_HR(TYPE_E_BADMODULEKIND, 0x800288BD);
DREVIK_HR(TYPE_E_SIZETOOBIG, 0x800288C5);
DREVIK_HR(TYPE_E_DUPLICATEID, 0x800288C6);
DREVIK_HR(TYPE_E_INVALIDID, 0x800288CF);
DREVIK_HR(TYPE_E_TYPEMISMATCH, 0x80028CA0);
DREVIK_HR(TYPE_E_OUTOFBOUNDS, 0x80028CA1);
DREVIK_HR(TYPE_E_IOERROR, 0x80028CA2);
DREVIK_HR(TYPE_E_CANTCREATETMPFILE, 0x80028CA3);
DREVIK_HR(TYPE_E_CANTLOADLIBRARY, 0x80029C4A);
DREVIK_HR(TYPE_E_INCONSISTENTPROPFUNCS, 0x80029C83);
DREVIK_HR(TYPE_E_CIRCULARTYPE, 0x80029C84);

DREVIK_HR(STG_E_INVALIDFUNCTION, 0x80030001);
DREVIK_HR(STG_E_FILENOTFOUND, 0x80030002);
DREVIK_HR(STG_E_PATHNOTFOUND, 0x80030003);
DREVIK_HR(STG_E_ACCESSDENIED, 0x80030005);
DREVIK_HR(STG_E_INSUFFICIENTMEMORY, 0x80030008);
DREVIK_HR(STG_E_READFAULT, 0x8003001E);
DREVIK_HR(STG_E_FILEALREADYEXISTS, 0x80030050);
DREVIK_HR(STG_E_INVALIDNAME, 0x800300FC);
#undef DREVIK_HR

// ---- system error codes (GetLastError, registry and shell results) ---------------------------

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_PATH_NOT_FOUND = 3;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr long ERROR_INVALID_DATA = 13;
constexpr long ERROR_WRITE_PROTECT = 19;
constexpr long ERROR_WRITE_FAULT = 29;
constexpr long ERROR_FILE_EXISTS = 80;
constexpr long ERROR_INVALID_PARAMETER = 87;
constexpr long ERROR_MOD_NOT_FOUND = 126;
constexpr long ERROR_BAD_PATHNAME = 161;
constexpr long ERROR_ALREADY_EXISTS = 183;
constexpr long ERROR_BAD_EXE_FORMAT = 193;
constexpr long ERROR_FILENAME_EXCED_RANGE = 206;
constexpr long ERROR_MORE_DATA = 234;
constexpr long ERROR_NO_MORE_ITEMS = 259;
constexpr long ERROR_CANCELLED = 1223;
constexpr long ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr long ERROR_CANT_RESOLVE_FILENAME = 1921;

// The calling thread's last error code, as set by the stand-ins that report one.
DWORD GetLastError();
void SetLastError(DWORD error);

// ---- GUID ----------------------------------------------------------------------------------

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using UUID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b)
{
    return !(a == b);
}
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// ---- interfaces a VARIANT can hold -----------------------------------------------------------

class IUnknown
{
public:
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

class IDispatch : public IUnknown
{
};

struct SAFEARRAY;

// ---- currency and decimal --------------------------------------------------------------------

// Currency: a 64-bit integer scaled by 10000.
union CY {
    struct {
        std::uint32_t Lo;
        std::int32_t Hi;
    };
    LONGLONG int64;
};

constexpr BYTE DECIMAL_NEG = 0x80;
// Decimal: a 96-bit unsigned integer (Hi32:Mid32:Lo32) divided by 10^scale, with a sign byte.
struct DECIMAL {
    USHORT wReserved;
    BYTE scale;
    BYTE sign;
    ULONG Hi32;
    ULONG Lo32;
    ULONG Mid32;
};

// ---- BSTR ----------------------------------------------------------------------------------

// A BSTR points at UTF-16 text that is preceded by its length in bytes (4 bytes) and followed
// by a terminating 0. A null BSTR counts as the empty text.
DREVIK_API BSTR SysAllocString(const OLECHAR* text);
DREVIK_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);  // text may be null: zero-filled
DREVIK_API UINT SysStringLen(BSTR text);
DREVIK_API UINT SysStringByteLen(BSTR text);
DREVIK_API void SysFreeString(BSTR text);

// ---- text conversions (narrow text is UTF-8) -------------------------------------------------

DREVIK_API std::u16string Utf8ToUtf16(std::string_view text);
// Whether every byte of text is an ASCII character.
bool IsAscii(std::string_view text);
DREVIK_API std::string Utf16ToUtf8(std::u16string_view text);
// Appends one Unicode code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
DREVIK_API BSTR SysAllocStringFromUtf8(std::string_view text);  // never null
DREVIK_API std::string BstrToUtf8(BSTR text);                   // "" for a null BSTR

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
// Both code pages convert UTF-8; cbMultiByte/cchWideChar -1 means "up to and including the
// terminating 0". With a zero output size they return the size needed.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int cbMultiByte, WCHAR* out,
                        int cchWideChar);

// ---- VARIANT -------------------------------------------------------------------------------

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_INT_PTR = 37,
    VT_UINT_PTR = 38,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_STREAM = 66,
    VT_STORAGE = 67,
    VT_STREAMED_OBJECT = 68,
    VT_STORED_OBJECT = 69,
    VT_BLOB_OBJECT = 70,
    VT_CF = 71,
    VT_CLSID = 72,
    VT_VERSIONED_STREAM = 73,
    VT_BSTR_BLOB = 0x0FFF,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_RESERVED = 0x8000,
    VT_ILLEGAL = 0xFFFF,
    VT_ILLEGALMASKED = 0x0FFF,
    VT_TYPEMASK = 0x0FFF
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        char cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        DECIMAL decVal;
        void* byref;
        VARIANT* pvarVal;
    };
};
using VARIANTARG = VARIANT;

// VariantChangeType flags.
constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
constexpr USHORT VARIANT_ALPHABOOL = 0x02;  // VT_BOOL to text as "True"/"False" (else "-1"/"0")
constexpr USHORT VARIANT_NOUSEROVERRIDE = 0x04;
constexpr USHORT VARIANT_LOCALBOOL = 0x10;

DREVIK_API void VariantInit(VARIANT* v);
// Frees what the variant owns (BSTR, interface reference) and leaves it VT_EMPTY.
DREVIK_API HRESULT VariantClear(VARIANT* v);
// Deep copy: a BSTR is duplicated, an interface gets AddRef. dest is cleared first.
DREVIK_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Conversion to VT_BSTR of every value type a type library can hold (VT_EMPTY and VT_NULL give "",
// integers in decimal, R4/R8 with '.' as decimal point, CY and DECIMAL as plain decimal text,
// DATE as "M/D/YYYY h:mm:ss AM", BOOL as "-1"/"0" or with VARIANT_ALPHABOOL "True"/"False",
// ERROR as its decimal code). Interfaces give DISP_E_TYPEMISMATCH, by-reference and array
// types DISP_E_BADVARTYPE; conversions to anything but VT_BSTR (or the same type)
// DISP_E_TYPEMISMATCH.
// dest may be src.
DREVIK_API HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);

// ---- COM support library errors --------------------------------------------------------------

class _com_error
{
public:
    explicit _com_error(HRESULT hr) noexcept : m_hr(hr) {}
    // With the text of the error's description (as an error object would give it).
    _com_error(HRESULT hr, std::string description) : m_hr(hr), m_description(std::move(description)) {}
    HRESULT Error() const noexcept { return m_hr; }
    // "Unknown error 0x%08X" style description, narrow.
    std::string ErrorMessage() const;
    // The description given when raised; "" when none.
    const std::string& Description() const noexcept { return m_description; }

private:
    HRESULT m_hr;
    std::string m_description;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
