// Text between the program's narrow strings (UTF-8) and wxWidgets.
#pragma once

#include "Platform.h"

#include <wx/string.h>

namespace drevik {

inline wxString ToWx(const CString& text)
{
    return wxString::FromUTF8(text.GetString());
}

inline CString FromWx(const wxString& text)
{
    return CString(text.utf8_string());
}

}  // namespace drevik
