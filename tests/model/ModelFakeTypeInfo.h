// A type held in memory behind the ITypeInfo interface, for the cases a compiled library
// cannot give: module constants, calls that fail, members that share a vtable slot. It counts
// its references (and never deletes itself) and the descriptions it hands out, so tests can
// check that every reference and description handed to the model is given back.
#pragma once

#include "Platform.h"
#include "TypeLib.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace model_test {

class FakeTypeInfo : public ITypeInfo
{
public:
    FakeTypeInfo(TYPEKIND kind, const char* name, GUID guid)
    {
        m_attr.typekind = kind;
        m_attr.guid = guid;
        m_name = name;
    }

    ULONG AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG Release() override { return static_cast<ULONG>(--refs); }

    HRESULT GetTypeAttr(TYPEATTR** attr) override
    {
        if (failTypeAttr)
            return E_FAIL;
        m_attr.cVars = static_cast<WORD>(m_vars.size());
        m_attr.cFuncs = static_cast<WORD>(m_funcs.size());
        m_attr.cImplTypes = static_cast<WORD>(m_impls.size());
        *attr = &m_attr;
        ++openAttrs;
        return S_OK;
    }
    void ReleaseTypeAttr(TYPEATTR*) override { --openAttrs; }

    HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override
    {
        if (index >= m_funcs.size() || failFuncs.count(index) != 0)
            return TYPE_E_ELEMENTNOTFOUND;
        *desc = &m_funcs[index]->desc;
        ++openDescs;
        return S_OK;
    }
    void ReleaseFuncDesc(FUNCDESC*) override { --openDescs; }
    HRESULT GetVarDesc(UINT index, VARDESC** desc) override
    {
        if (index >= m_vars.size() || failVars.count(index) != 0)
            return TYPE_E_ELEMENTNOTFOUND;
        *desc = &m_vars[index]->desc;
        ++openDescs;
        return S_OK;
    }
    void ReleaseVarDesc(VARDESC*) override { --openDescs; }

    HRESULT GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) override
    {
        const std::string* name = NameOf(memid);
        *count = 0;
        if (name == nullptr)
            return TYPE_E_ELEMENTNOTFOUND;
        if (maxNames > 0) {
            names[0] = CString(*name).AllocSysString();
            *count = 1;
        }
        return S_OK;
    }
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override
    {
        if (index >= m_impls.size() || m_impls[index].failRef)
            return TYPE_E_ELEMENTNOTFOUND;
        *ref = index;
        return S_OK;
    }
    HRESULT GetImplTypeFlags(UINT index, INT* flags) override
    {
        if (index >= m_impls.size() || m_impls[index].failFlags)
            return TYPE_E_ELEMENTNOTFOUND;
        *flags = m_impls[index].flags;
        return S_OK;
    }
    HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) override
    {
        if (ref >= m_impls.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *info = m_impls[ref].info;
        (*info)->AddRef();
        return S_OK;
    }
    HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD*, BSTR*) override
    {
        if (failDocumentation)
            return E_FAIL;
        const std::string* text = NameOf(memid);
        if (text == nullptr)
            return TYPE_E_ELEMENTNOTFOUND;
        if (name != nullptr)
            *name = CString(*text).AllocSysString();
        if (doc != nullptr)
            *doc = nullptr;
        return S_OK;
    }
    HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
    // Belongs to no library: the type has no LIBID and does not map to Java.
    HRESULT GetContainingTypeLib(ITypeLib**, UINT*) override { return E_NOTIMPL; }

    // A variable with a value (kind VAR_CONST unless told otherwise).
    void AddVariable(const char* name, const VARIANT& value, VARKIND kind = VAR_CONST)
    {
        auto var = std::make_unique<Variable>();
        var->name = name;
        var->value = value;
        var->desc.memid = static_cast<MEMBERID>(100 + m_vars.size());
        var->desc.varkind = kind;
        var->desc.elemdescVar.tdesc.vt = value.vt;
        var->desc.lpvarValue = kind == VAR_CONST ? &var->value : nullptr;
        m_vars.push_back(std::move(var));
    }
    // A method returning HRESULT, at vtable slot `slot`, with unnamed [in] parameters of the
    // given types.
    void AddFunction(const char* name, int slot, const std::vector<VARTYPE>& params = {})
    {
        auto func = std::make_unique<Function>();
        func->name = name;
        func->desc.memid = static_cast<MEMBERID>(200 + m_funcs.size());
        func->desc.funckind = FUNC_PUREVIRTUAL;
        func->desc.invkind = INVOKE_FUNC;
        func->desc.oVft = static_cast<short>(slot * 4);
        func->desc.elemdescFunc.tdesc.vt = VT_HRESULT;
        for (const VARTYPE vt : params) {
            ELEMDESC& param = func->params.emplace_back();
            param.tdesc.vt = vt;
            param.paramdesc.wParamFlags = PARAMFLAG_FIN;
        }
        func->desc.lprgelemdescParam = func->params.empty() ? nullptr : func->params.data();
        func->desc.cParams = static_cast<short>(func->params.size());
        m_funcs.push_back(std::move(func));
    }
    void AddImplemented(ITypeInfo* info, int flags, bool failRef = false, bool failFlags = false)
    {
        m_impls.push_back({info, flags, failRef, failFlags});
    }
    TYPEATTR& Attr() { return m_attr; }

    int refs = 1;
    int openAttrs = 0;
    int openDescs = 0;  // function and variable descriptions handed out and not given back
    bool failTypeAttr = false;
    bool failDocumentation = false;
    std::set<UINT> failVars;
    std::set<UINT> failFuncs;

private:
    struct Variable {
        VARDESC desc{};
        VARIANT value{};
        std::string name;
    };
    struct Function {
        FUNCDESC desc{};
        std::string name;
        std::vector<ELEMDESC> params;
    };
    struct Implemented {
        ITypeInfo* info;
        int flags;
        bool failRef;
        bool failFlags;
    };

    const std::string* NameOf(MEMBERID memid) const
    {
        if (memid == MEMBERID_NIL)
            return &m_name;
        for (const auto& var : m_vars)
            if (var->desc.memid == memid)
                return &var->name;
        for (const auto& func : m_funcs)
            if (func->desc.memid == memid)
                return &func->name;
        return nullptr;
    }

    TYPEATTR m_attr{};
    std::string m_name;
    std::vector<std::unique_ptr<Variable>> m_vars;
    std::vector<std::unique_ptr<Function>> m_funcs;
    std::vector<Implemented> m_impls;
};

// A GUID that differs from every other one of a test by its last byte.
inline GUID TestGuid(unsigned char last)
{
    return GUID{0x5E0D9000, 0x2C3B, 0x4A5F, {0x8E, 0x71, 0x4B, 0x6C, 0x7D, 0x8E, 0x9F, last}};
}

}  // namespace model_test
