// A hand-made type information for the cases a compiled type library cannot hold: broken
// typedef chains, members whose names cannot be read.
#pragma once

#include "TypeLib.h"

namespace mapping_test {

class MapFakeTypeInfo : public ITypeInfo
{
public:
    MapFakeTypeInfo() = default;
    ~MapFakeTypeInfo() override = default;
    MapFakeTypeInfo(const MapFakeTypeInfo&) = delete;
    MapFakeTypeInfo& operator=(const MapFakeTypeInfo&) = delete;

    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    HRESULT GetTypeAttr(TYPEATTR** attr) override
    {
        *attr = &m_attr;
        return S_OK;
    }
    void ReleaseTypeAttr(TYPEATTR*) override {}
    HRESULT GetFuncDesc(UINT, FUNCDESC**) override { return E_NOTIMPL; }
    void ReleaseFuncDesc(FUNCDESC*) override {}
    HRESULT GetVarDesc(UINT, VARDESC**) override { return E_NOTIMPL; }
    void ReleaseVarDesc(VARDESC*) override {}
    HRESULT GetNames(MEMBERID, BSTR*, UINT, UINT* count) override
    {
        *count = 0;
        return E_NOTIMPL;
    }
    HRESULT GetRefTypeOfImplType(UINT, HREFTYPE*) override { return E_NOTIMPL; }
    HRESULT GetImplTypeFlags(UINT, INT*) override { return E_NOTIMPL; }
    // Every reference leads back to this type.
    HRESULT GetRefTypeInfo(HREFTYPE, ITypeInfo** info) override
    {
        AddRef();
        *info = this;
        return S_OK;
    }
    // The type's own name reads as m_name; members have no readable name.
    HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD*, BSTR*) override
    {
        if (memid != MEMBERID_NIL)
            return E_FAIL;
        if (name != nullptr)
            *name = SysAllocStringFromUtf8(m_name);
        if (doc != nullptr)
            *doc = nullptr;
        return S_OK;
    }
    HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
    HRESULT GetContainingTypeLib(ITypeLib**, UINT*) override { return E_NOTIMPL; }

    TYPEATTR m_attr = {};
    const char* m_name = "Fake";
    ULONG m_nRefs = 1;
};

}  // namespace mapping_test
