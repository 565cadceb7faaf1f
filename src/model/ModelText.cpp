/*
 * Converts text between the model's narrow form and COM's wide BSTRs, and turns a GUID into its
 * registry text. The UTF-8 helpers pass pure ASCII through as a view and send anything else round
 * through UTF-16 into a scratch string that the caller owns.
 */
#include "ModelText.h"

CString GuidText(const GUID& guid)
{
    return CString(drevik::UuidText(guid));
}

BSTR AllocBstr(const CString& text)
{
    const int length = text.GetLength();
    if (length == 0)
        return SysAllocStringLen(nullptr, 0);
    // A first pass with no buffer only measures, so the BSTR is allocated at the exact wide
    // length.
    const int wide = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (wide <= 0)
        return nullptr;
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (result != nullptr)
        MultiByteToWideChar(CP_ACP, 0, text, length, result, wide);
    return result;
}

CString BstrText(BSTR text)
{
    return CString(BstrToUtf8(text));
}

std::string_view ComText(std::string_view utf8, std::string& scratch)
{
    if (IsAscii(utf8))
        return utf8;
    scratch = Utf16ToUtf8(Utf8ToUtf16(utf8));
    return scratch;
}

std::string_view ComTextToNul(std::string_view utf8, std::string& scratch)
{
    if (IsAscii(utf8))
        return utf8.substr(0, utf8.find('\0'));
    const std::u16string wide = Utf8ToUtf16(utf8);
    scratch = Utf16ToUtf8(std::u16string_view(wide).substr(0, wide.find(u'\0')));
    return scratch;
}
