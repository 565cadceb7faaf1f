// Type-library registration in the registry store:
// HKEY_CLASSES_ROOT\TypeLib\{LIBID}\<major>.<minor>\<lcid>\win32|win64 = path, version and
// locale in hexadecimal as on Windows.
#include "TypeLib.h"

#include "Registry.h"
#include "TypeLibLoader.h"
#include "Uuid.h"

#include <cstdio>
#include <cstdlib>

namespace drevik::typelib {

namespace {

// Builds "TypeLib\{...}" from the braced GUID text. It returns "" when conversion fails, and
// RegisteredPath then skips the registry.
std::string LibidKey(const GUID& libid)
{
    OLECHAR text[40];
    if (!StringFromGUID2(libid, text, 40))
        return {};
    return "TypeLib\\" + Utf16ToUtf8(text);
}

std::string Hex(unsigned value)
{
    char text[16];
    // Lowercase hexadecimal without leading zeros, as the registry keys use: version 1.10 becomes
    // "1.a" and LCID 0x409 becomes "409".
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// The default value of a key, "" when absent.
std::string DefaultValue(HKEY parent, const std::string& subKey)
{
    HKEY key;
    if (RegOpenKeyExA(parent, subKey.c_str(), 0, KEY_READ, &key) != 0)
        return {};
    std::string value;
    DWORD type = 0, size = 0;
    // The first query only learns the type and byte size. Values that are not strings, or are
    // empty, give "".
    if (RegQueryValueExA(key, "", nullptr, &type, nullptr, &size) == 0
        && (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
        value.resize(size);
        if (RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != 0)
            value.clear();
        // The stored size includes the terminating NUL, so trailing NULs are trimmed from the
        // result.
        while (!value.empty() && value.back() == '\0')
            value.pop_back();
    }
    RegCloseKey(key);
    return value;
}

// The version key for major.minor: the exact one, else the highest minor of that major at or
// above the one asked for.
std::string VersionKey(const std::string& libKey, WORD major, WORD minor)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, libKey.c_str(), 0, KEY_READ, &key) != 0)
        return {};
    std::string exact = Hex(major) + "." + Hex(minor), best;
    long bestMinor = -1;
    char name[256];
    for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == 0; ++i) {
        char* end = nullptr;
        // Subkey names that are not "hex.hex" are skipped. Names with another major, or with extra
        // text after the minor, are skipped too.
        const unsigned long keyMajor = std::strtoul(name, &end, 16);
        if (!end || *end != '.')
            continue;
        const unsigned long keyMinor = std::strtoul(end + 1, &end, 16);
        if (*end != '\0' || keyMajor != major)
            continue;
        if (keyMinor == minor) {
            best = name;
            break;
        }
        // Minors below the requested one are never chosen. Example: asking for 1.2 with keys 1.0,
        // 1.5 and 1.9 gives 1.9; with only 1.0, it gives "".
        if (keyMinor > minor && static_cast<long>(keyMinor) > bestMinor) {
            bestMinor = static_cast<long>(keyMinor);
            best = name;
        }
    }
    RegCloseKey(key);
    return best.empty() ? std::string() : libKey + "\\" + best;
}

}  // namespace

std::string RegisteredPath(const GUID& libid, WORD major, WORD minor, LCID lcid)
{
    const std::string libKey = LibidKey(libid);
    const std::string versionKey = libKey.empty() ? std::string() : VersionKey(libKey, major, minor);
    if (!versionKey.empty()) {
        // Locale fallback: the exact LCID, then its primary language (0x409 & 0x3FF = 0x9), then
        // 0. Each is tried with win32 before win64.
        for (LCID candidate : {lcid, static_cast<LCID>(lcid & 0x3FF), LCID{0}})
            for (const char* platform : {"win32", "win64"}) {
                std::string path =
                    DefaultValue(HKEY_CLASSES_ROOT, versionKey + "\\" + Hex(candidate) + "\\" + platform);
                if (!path.empty())
                    return path;
            }
    }
    // stdole2 version 2 resolves to the built-in file even when nothing is registered.
    if (libid == kStdoleLibid && major == 2)
        return BuiltinStdole2Path();
    return {};
}

}  // namespace drevik::typelib

using namespace drevik::typelib;

HRESULT RegisterTypeLib(ITypeLib* ptlib, const OLECHAR* szFullPath, const OLECHAR* szHelpDir)
{
    if (!ptlib || !szFullPath)
        return E_INVALIDARG;
    TLIBATTR* attr = nullptr;
    if (FAILED(ptlib->GetLibAttr(&attr)))
        return E_INVALIDARG;
    BSTR name = nullptr, doc = nullptr;
    ptlib->GetDocumentation(-1, &name, &doc, nullptr, nullptr);
    // The library's doc string becomes the title when it is non-empty; otherwise the name is used.
    const std::string title = BstrToUtf8(SysStringLen(doc) ? doc : name);
    SysFreeString(name);
    SysFreeString(doc);

    const std::string versionKey =
        LibidKey(attr->guid) + "\\" + Hex(attr->wMajorVerNum) + "." + Hex(attr->wMinorVerNum);
    const char* platform = attr->syskind == SYS_WIN64 ? "win64" : "win32";
    // The keys of a registration are written in one change of the registry file.
    std::vector<drevik::RegTextValue> values = {
        {versionKey, "", title},
        {versionKey + "\\" + Hex(attr->lcid) + "\\" + platform, "", Utf16ToUtf8(szFullPath)},
        {versionKey + "\\FLAGS", "", Hex(attr->wLibFlags)},
    };
    if (szHelpDir)
        values.push_back({versionKey + "\\HELPDIR", "", Utf16ToUtf8(szHelpDir)});
    // Released only after every needed attribute has been copied into the key strings above.
    ptlib->ReleaseTLibAttr(attr);
    return drevik::RegSetKeyTextValues(HKEY_CLASSES_ROOT, values) == 0 ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT QueryPathOfRegTypeLib(const GUID& guid, WORD wMaj, WORD wMin, LCID lcid, BSTR* lpbstrPathName)
{
    if (!lpbstrPathName)
        return E_INVALIDARG;
    *lpbstrPathName = nullptr;
    const std::string path = RegisteredPath(guid, wMaj, wMin, lcid);
    if (path.empty())
        return TYPE_E_LIBNOTREGISTERED;
    *lpbstrPathName = SysAllocStringFromUtf8(path);
    return S_OK;
}
