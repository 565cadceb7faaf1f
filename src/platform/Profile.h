// The application profile: sections of the registry store below the application's key, so
// that profile section X is the key HKEY_CURRENT_USER\Software\Calleth\Pondrel\1.1\wembrel\X
// and what the profile writes is what a registry read of that key finds.
#pragma once

#include "Registry.h"

// The application's key below HKEY_CURRENT_USER.
constexpr const char* PROFILE_REGISTRY_KEY = "Software\\Calleth\\Pondrel\\1.1\\wembrel";

namespace drevik {

// The text value `name` of the key `subKey` below `root`, whole whatever its length. False
// (and the text emptied) when the key or the value is missing or the value is no text.
bool ReadRegistryText(HKEY root, const char* subKey, const char* name, CString& text);

}  // namespace drevik

// The text of the entry, or defaultValue ("" when null) when it is missing or no text.
CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
// Stores the text (the section is created when missing); a null value deletes the entry.
BOOL WriteProfileString(const char* section, const char* entry, const char* value);
// The integer entry, or defaultValue when it is missing or no integer value.
UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
BOOL WriteProfileInt(const char* section, const char* entry, int value);
