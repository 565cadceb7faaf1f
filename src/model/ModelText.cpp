#include "ModelText.h"

CString GuidText(const GUID& guid)
{
    RPC_CSTR text = nullptr;
    if (UuidToStringA(&guid, &text) != RPC_S_OK || text == nullptr)
        return CString();
    CString result(reinterpret_cast<const char*>(text));
    RpcStringFreeA(&text);
    return result;
}

BSTR AllocBstr(const CString& text)
{
    const int length = text.GetLength();
    if (length == 0)
        return SysAllocStringLen(nullptr, 0);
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
