#include "FailureText.h"

CString ExceptionText(const CException& e, const char* fallback)
{
    char buffer[1024] = {};
    if (e.GetErrorMessage(buffer, sizeof buffer) && buffer[0])
        return buffer;
    return fallback;
}

CString ComErrorText(const _com_error& e)
{
    CString text;
    text.Format("Failed to generate proxies: %s (0x%08X)",
                (e.Description().empty() ? e.ErrorMessage() : e.Description()).c_str(),
                static_cast<unsigned>(e.Error()));
    return text;
}
