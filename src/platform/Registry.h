// The registry store: one ".reg" text file ("Windows Registry Editor Version 5.00" export
// format) at $WEMBREL_REGISTRY, else $XDG_CONFIG_HOME/wembrel/registry.reg, else
// ~/.config/wembrel/registry.reg. Reads UTF-16 (with byte-order mark) and 8-bit exports,
// writes UTF-8 through a temporary file and a rename. Key names compare ignoring case.
// Every call reads the file afresh; every change writes it at once (or, in a batch, when the
// batch ends), under an exclusive lock on the sibling file "<store>.lock" so that processes
// side by side keep each other's changes.
// A save keeps the file's permissions and, when the store's path is a symbolic link, replaces
// the link's target. A store that cannot be read or written is reported once on standard
// error; reads then find nothing and changes fail.
#pragma once

#include "CString.h"
#include <string>
#include <vector>

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = long;

extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_USERS;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Results are ERROR_SUCCESS, ERROR_FILE_NOT_FOUND (no such key or value), ERROR_MORE_DATA,
// ERROR_NO_MORE_ITEMS, ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER, ERROR_WRITE_FAULT.
// HKEY_CLASSES_ROOT also sees keys stored under HKEY_CURRENT_USER\Software\Classes and
// HKEY_LOCAL_MACHINE\Software\Classes (as in a Windows export).
LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegOpenKeyA(HKEY key, const char* subKey, PHKEY result);
LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                        REGSAM access, void* securityAttributes, PHKEY result, DWORD* disposition);
LSTATUS RegCreateKeyA(HKEY key, const char* subKey, PHKEY result);
// REG_SZ/REG_EXPAND_SZ data come with their terminating 0 counted in *dataSize. A null `data`
// asks for the size only.
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataSize);
LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize);
// Creates the sub-key when it is missing and sets its value, in one change of the file.
LSTATUS RegSetKeyValueA(HKEY key, const char* subKey, const char* valueName, DWORD type, const void* data,
                        DWORD dataSize);
namespace drevik {
// Text values under sub-keys of `key` (created when missing), set in one change of the file:
// a registration that writes several keys costs one save.
struct RegTextValue {
    std::string subKey;
    std::string name;
    std::string text;
};
LSTATUS RegSetKeyTextValues(HKEY key, const std::vector<RegTextValue>& values);
}  // namespace drevik
// Sub-key names in the order of the file; ERROR_NO_MORE_ITEMS past the last.
LSTATUS RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD nameSize);
LSTATUS RegDeleteValueA(HKEY key, const char* valueName);
LSTATUS RegDeleteKeyA(HKEY key, const char* subKey);  // the key and everything below it
LSTATUS RegCloseKey(HKEY key);

namespace drevik {

// While one lives, the process holds the store's lock and keeps its changes in memory; they
// are written in one save when the last one ends (a save that fails is reported as any other).
// A run that registers many type libraries writes the file once rather than once for each.
class RegistryChangeBatch
{
public:
    RegistryChangeBatch();
    ~RegistryChangeBatch();
    RegistryChangeBatch(const RegistryChangeBatch&) = delete;
    RegistryChangeBatch& operator=(const RegistryChangeBatch&) = delete;
};

// The file that the store reads and writes.
CString GetRegistryFilePath();

}  // namespace drevik
