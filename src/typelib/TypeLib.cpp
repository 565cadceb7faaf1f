// The loading entry points of the type-information API.
#include "TypeLib.h"

#include "TypeLibLoader.h"

#include <new>

using namespace drevik::typelib;

HRESULT LoadTypeLib(const OLECHAR* szFile, ITypeLib** pptlib)
{
    return LoadTypeLibEx(szFile, REGKIND_NONE, pptlib);
}

HRESULT LoadTypeLibEx(const OLECHAR* szFile, REGKIND regkind, ITypeLib** pptlib)
{
    if (!pptlib)
        return E_POINTER;
    *pptlib = nullptr;
    if (!szFile)
        return E_INVALIDARG;
    TypeLibImpl* lib = nullptr;
    HRESULT hr;
    try {
        hr = LoadTypeLibPath(Utf16ToUtf8(szFile), lib);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;  // a library too large for memory is a failure, not an exception
    }
    if (FAILED(hr))
        return hr;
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
