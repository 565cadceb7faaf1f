// The generator options that the options dialog and the main dialog's check box edit,
// by their settings keys.
#pragma once

#include "Platform.h"

#include <map>
#include <string>

namespace drevik {

struct COptionValues {
    CString clashPrefix;
    std::map<std::string, bool> checks;  // by settings key; a missing key is unchecked

    bool IsChecked(const char* key) const
    {
        auto found = checks.find(key);
        return found != checks.end() && found->second;
    }
    bool operator==(const COptionValues&) const = default;
};

}  // namespace drevik
