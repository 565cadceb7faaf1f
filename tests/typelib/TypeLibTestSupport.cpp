#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {

HRESULT TryLoad(const std::string& path, ITypeLib** lib)
{
    const std::u16string wide = Utf8ToUtf16(path);
    return LoadTypeLib(wide.c_str(), lib);
}

ITypeLib* Load(const fs::path& path)
{
    ITypeLib* lib = nullptr;
    const HRESULT hr = TryLoad(path.string(), &lib);
    EXPECT_EQ(hr, S_OK) << path;
    return lib;
}

std::string NameOf(ITypeInfo* info)
{
    BSTR name = nullptr;
    if (!info || FAILED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)))
        return "?";
    std::string text = BstrToUtf8(name);
    SysFreeString(name);
    return text;
}

TYPEKIND KindOf(ITypeInfo* info)
{
    TYPEATTR* attr = nullptr;
    if (!info || FAILED(info->GetTypeAttr(&attr))) return TKIND_MAX;
    const TYPEKIND kind = attr->typekind;
    info->ReleaseTypeAttr(attr);
    return kind;
}

ITypeInfo* TypeNamed(ITypeLib* lib, const std::string& name)
{
    for (UINT i = 0; lib && i < lib->GetTypeInfoCount(); ++i) {
        ITypeInfo* info = nullptr;
        if (SUCCEEDED(lib->GetTypeInfo(i, &info)) && NameOf(info) == name) return info;
        if (info) info->Release();
    }
    ADD_FAILURE() << "no type " << name;
    return nullptr;
}

ITypeInfo* ImplType(ITypeInfo* info, UINT index, HRESULT* result)
{
    HREFTYPE href = 0;
    ITypeInfo* target = nullptr;
    HRESULT hr = info->GetRefTypeOfImplType(index, &href);
    if (SUCCEEDED(hr)) hr = info->GetRefTypeInfo(href, &target);
    if (result) *result = hr;
    return SUCCEEDED(hr) ? target : nullptr;
}

}  // namespace drevik::typelib::test
