// The application profile over the registry store.
#include "Profile.h"

#include <vector>

namespace {

CString SectionKey(const char* section)
{
    // Section "Options" becomes the key PROFILE_REGISTRY_KEY followed by "\Options".
    return CString(PROFILE_REGISTRY_KEY) + "\\" + section;
}

}  // namespace

bool drevik::ReadRegistryText(HKEY root, const char* subKey, const char* name, CString& text)
{
    text.Empty();
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // This first query passes no buffer and learns only the type and the size.
    LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    std::vector<BYTE> data;
    // The value may grow between asking its size and reading it: ask again then.
    while (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        data.resize(size);
        status = RegQueryValueExA(key, name, nullptr, &type, data.data(), &size);
        if (status != ERROR_MORE_DATA)
            break;
        // ERROR_MORE_DATA has already set size to the larger need, so the next pass resizes to it.
        status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    const char* chars = reinterpret_cast<const char*>(data.data());
    std::size_t length = 0;
    // The text ends at its first zero or at size, whichever comes first, so a value stored without
    // a terminator still reads.
    while (length < size && chars[length] != 0)
        ++length;
    text = CString(std::string_view(chars, length));
    return true;
}

CString GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    CString text;
    // A null section or entry gives the default, as does any failed read.
    if (!section || !entry || !drevik::ReadRegistryText(HKEY_CURRENT_USER, SectionKey(section), entry, text))
        return CString(defaultValue);
    return text;
}

BOOL WriteProfileString(const char* section, const char* entry, const char* value)
{
    if (!section || !entry)
        return FALSE;
    const CString key = SectionKey(section);
    if (!value) {
        HKEY opened = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS)
            return TRUE;  // nothing to delete
        const LSTATUS status = RegDeleteValueA(opened, entry);
        RegCloseKey(opened);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    const std::string_view text(value);
    // The size includes the terminating zero.
    return RegSetKeyValueA(HKEY_CURRENT_USER, key, entry, REG_SZ, value, static_cast<DWORD>(text.size() + 1))
           == ERROR_SUCCESS;
}

UINT GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    HKEY key = nullptr;
    if (!section || !entry
        || RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return static_cast<UINT>(defaultValue);
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // Only a REG_DWORD of exactly four bytes is taken. A text value "5" gives the default, and so
    // does a longer value, since its query fails with ERROR_MORE_DATA.
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(defaultValue);
    return value;
}

BOOL WriteProfileInt(const char* section, const char* entry, int value)
{
    if (!section || !entry)
        return FALSE;
    // A negative value keeps its bit pattern: -1 is stored as 0xFFFFFFFF, and GetProfileInt
    // returns it as that UINT.
    const DWORD data = static_cast<DWORD>(value);
    return RegSetKeyValueA(HKEY_CURRENT_USER, SectionKey(section), entry, REG_DWORD, &data, sizeof data)
           == ERROR_SUCCESS;
}
