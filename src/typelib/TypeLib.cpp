// The loading entry points of the type-information API.
#include "TypeLib.h"

#include "TypeLibLoader.h"

#include <deque>
#include <new>
#include <string>
#include <vector>

using namespace drevik::typelib;

HRESULT LoadTypeLib(const OLECHAR* szFile, ITypeLib** pptlib)
{
    return LoadTypeLibEx(szFile, REGKIND_NONE, pptlib);
}

HRESULT LoadTypeLibEx(const OLECHAR* szFile, REGKIND regkind, ITypeLib** pptlib)
{
    // The out pointer is checked and cleared before szFile, so every later failure leaves *pptlib
    // null.
    if (!pptlib)
        return E_POINTER;
    *pptlib = nullptr;
    if (!szFile)
        return E_INVALIDARG;
    TypeLibImpl* lib = nullptr;
    HRESULT hr;
    try {
        // The loader takes a UTF-8 path; lib is read only once hr succeeds.
        hr = LoadTypeLibPath(Utf16ToUtf8(szFile), lib);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;  // a library too large for memory is a failure, not an exception
    }
    if (FAILED(hr))
        return hr;
    // Registration uses the library's own stored path, and its result does not change the load's.
    if (regkind == REGKIND_REGISTER) {
        const std::u16string path = Utf8ToUtf16(lib->Data().path);
        RegisterTypeLib(lib, path.c_str(), nullptr);
    }
    lib->AddRef();
    *pptlib = lib;
    return S_OK;
}

HRESULT LoadRegTypeLib(const GUID& rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib)
{
    if (!pptlib)
        return E_POINTER;
    *pptlib = nullptr;
    // An empty path means no registration matched the LIBID, version and locale, fallbacks
    // included.
    const std::string path = RegisteredPath(rguid, wVerMajor, wVerMinor, lcid);
    if (path.empty())
        return TYPE_E_LIBNOTREGISTERED;
    TypeLibImpl* lib = nullptr;
    const HRESULT hr = LoadTypeLibPath(path, lib);
    if (FAILED(hr))
        return hr;
    lib->AddRef();
    *pptlib = lib;
    return S_OK;
}

HRESULT ITypeInfo::GetMemberTexts(MEMBERID memid, std::string_view* pName, std::string_view* pDoc,
                                  std::string_view* rgParamNames, UINT cMaxParams, UINT* pcParams)
{
    // A deque: the texts keep their place while more are added.
    thread_local std::deque<std::string> kept;
    // Clearing drops the texts of this thread's previous call, ending their views.
    kept.clear();
    const auto keep = [](BSTR text) {
        kept.push_back(BstrToUtf8(text));
        SysFreeString(text);
        return std::string_view(kept.back());
    };
    BSTR name = nullptr;
    BSTR doc = nullptr;
    const HRESULT hr = GetDocumentation(memid, &name, &doc, nullptr, nullptr);
    *pName = keep(name);
    *pDoc = keep(doc);
    // GetNames puts the member's name first, hence one extra slot: with cMaxParams 2 and a count
    // of 3, names[1] and names[2] become the parameters and *pcParams is 2.
    std::vector<BSTR> names(std::size_t{cMaxParams} + 1, nullptr);
    UINT count = 0;
    if (FAILED(GetNames(memid, names.data(), cMaxParams + 1, &count)) || count > cMaxParams + 1)
        count = 0;
    // The member name repeats GetDocumentation's, so it is only freed.
    if (count > 0)
        SysFreeString(names[0]);
    for (UINT i = 1; i < count; ++i)
        rgParamNames[i - 1] = keep(names[i]);
    *pcParams = count > 0 ? count - 1 : 0;
    // A GetNames failure shows only as zero parameters; the result is GetDocumentation's.
    return hr;
}
