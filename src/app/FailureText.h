// The texts that report a failed generation run, shared by the front ends.
#pragma once

#include "Platform.h"

// The exception's own description, or fallback when it has none.
CString ExceptionText(const CException& e, const char* fallback);
// "Failed to generate proxies: <description> (0x<HRESULT>)".
CString ComErrorText(const _com_error& e);
