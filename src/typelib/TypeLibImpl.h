// ITypeLib and ITypeInfo over a loaded LibData. Objects live as long as the process; AddRef and
// Release only count.
#pragma once

#include "TypeLibData.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace drevik::typelib {

class TypeLibImpl;

// A function as an ITypeInfo lists it: its description (the stored one, or a dispatch form)
// and the stored function that holds its names and documentation.
struct FuncView {
    const FUNCDESC* desc;
    const FuncData* data;
};

// The functions of one stored type as a view lists them, in dispatch form: forms[i] shows
// type->funcs[i]. The last run of a list may be cut short (the list holds at most 0xFFFF).
struct FunctionRun {
    const FUNCDESC* forms;
    const TypeData* type;
};

// Which face of a stored type an ITypeInfo shows. Non-dual types have only `Stored`; a dual
// interface has `Dispatch` (its default) and `Interface`.
enum class TypeView : std::uint8_t { Stored, Dispatch, Interface };

class TypeInfoImpl final : public ITypeInfo
{
public:
    TypeInfoImpl(TypeLibImpl& lib, int index, TypeView view);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) override;
    void ReleaseTypeAttr(TYPEATTR* pTypeAttr) override;
    HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override;
    void ReleaseFuncDesc(FUNCDESC* pFuncDesc) override;
    HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) override;
    void ReleaseVarDesc(VARDESC* pVarDesc) override;
    HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override;
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) override;
    HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) override;
    HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
    HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override;
    HRESULT GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName, BSTR* pBstrName,
                        WORD* pwOrdinal) override;
    HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override;
    HRESULT GetMemberTexts(MEMBERID memid, std::string_view* pName, std::string_view* pDoc,
                           std::string_view* rgParamNames, UINT cMaxParams, UINT* pcParams) override;

    const TypeData& Data() const;
    TypeView View() const { return m_view; }
    TypeLibImpl& Library() const { return m_lib; }

private:
    // True where the view shows a dispatch interface: a dual's dispatch view or a dispinterface.
    bool ShowsDispatch() const;
    // True where GetFuncDesc lists inherited functions first, in dispatch form: a dual's
    // dispatch view and a dispinterface that wraps an interface.
    bool ListsInherited() const;
    // The functions GetFuncDesc lists, gathered on first use (GatherFunctions), and the one at
    // `index`.
    std::size_t FunctionCount() { return m_functionsReady ? m_functionCount : GatherFunctions(); }
    std::size_t GatherFunctions();
    FuncView Function(std::size_t index);
    // Takes m_prefix in place of `runs` where the base view's list is this list's beginning;
    // false when it is not.
    bool ShareBaseList(const TypeData* baseType, const std::vector<FunctionRun>& runs);
    bool FindFunction(MEMBERID memid, FuncView& found);
    // How many parameter names GetNames gives for a function it found.
    static std::size_t NamedParamCount(const FuncView& func);
    // The position FindFunction answers with for every MEMBERID: a table of (MEMBERID, position
    // plus one) pairs by open addressing, a power of two in size and never full; a pair
    // with position 0 marks a free place.
    std::vector<std::pair<MEMBERID, std::uint32_t>> IndexMemberIds();
    const VarData* FindVariable(MEMBERID memid) const;

    // Calls visit(run, entries) for the runs of a list with inherited functions, in order,
    // until it returns true; true if it did.
    template <typename Visit>
    bool VisitRuns(Visit&& visit) const;

    // Laid out without gaps: a library holds one or two of these per type.
    TypeLibImpl& m_lib;
    int m_index;
    TypeView m_view;
    bool m_functionsReady = false;
    std::uint8_t m_runCount = 0;   // entries of m_runs
    std::atomic<ULONG> m_refs{1};  // counted from several threads at once
    std::uint32_t m_functionCount = 0;
    // What GetTypeAttr hands out, found on first use: the stored attributes, or for a dispatch
    // view a derived copy kept by the library.
    TYPEATTR* m_attr = nullptr;
    // Lists with inherited functions, kept by the library; else the stored ones.
    const FunctionRun* m_runs = nullptr;
    // A list that is its base view's list followed by this type's own functions keeps only
    // that view (m_runs stays null): the lists of a chain share their common part.
    const TypeInfoImpl* m_prefix = nullptr;
};

class TypeLibImpl final : public ITypeLib
{
public:
    explicit TypeLibImpl(std::unique_ptr<LibData> data);

    ULONG AddRef() override;
    ULONG Release() override;
    UINT GetTypeInfoCount() override;
    HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) override;
    HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) override;
    HRESULT GetTypeInfoOfGuid(const GUID& guid, ITypeInfo** ppTInfo) override;
    HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) override;
    void ReleaseTLibAttr(TLIBATTR* pTLibAttr) override;
    HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override;

    const LibData& Data() const { return *m_data; }
    // The default view of type `index` (the dispatch view of a dual), or its interface view.
    TypeInfoImpl* Type(int index, TypeView view = TypeView::Stored);
    // Where a handle stored in this library leads; false when it leads nowhere.
    bool Resolve(HREFTYPE href, TypeInfoImpl*& target);
    // The library an import names, loaded on first use; null when it cannot be found.
    TypeLibImpl* Import(int importIndex);
    int FindGuid(const GUID& guid) const;
    // The functions of `type`, a type of `owner`, in dispatch form as this library shows them
    // (one per stored function, in order; null for none): made once per type and shared by
    // every view that lists them. Their parameters are the first ones of the stored function's; references in
    // another library's functions get handles of this library, in copies of the parameters.
    const FUNCDESC* DispatchForms(TypeLibImpl& owner, const TypeData& type);
    // A lasting copy of `attr`.
    TYPEATTR* KeepAttr(const TYPEATTR& attr);
    // A lasting copy of a view's runs of functions.
    const FunctionRun* KeepRuns(const FunctionRun* runs, std::size_t count);
    // Reserves space in inherited-function lists; false once the library has used its budget.
    bool TakeCopyBudget(std::size_t functions);
    // A handle of this library that leads to a type of any library.
    HREFTYPE ForeignHref(TypeInfoImpl* target);
    // The TYPEDESC with every reference it holds, made in `from`, turned into handles of this
    // library; new descriptions are kept in this library's storage.
    TYPEDESC Adopt(TypeLibImpl& from, const TYPEDESC& desc, int depth = 0);

private:
    std::unique_ptr<LibData> m_data;
    std::deque<TypeInfoImpl> m_infos;
    std::vector<TypeInfoImpl*> m_types;
    std::vector<TypeInfoImpl*> m_interfaceViews;  // duals only
    std::vector<TypeLibImpl*> m_imports;
    std::vector<bool> m_importsTried;
    std::vector<TypeInfoImpl*> m_foreign;
    RunStore<TYPEATTR, 64> m_attrs;                              // the dispatch views' attributes
    RunStore<FunctionRun, 256> m_runs;                           // the views' runs of functions
    RunStore<FUNCDESC, 256> m_forms;                             // the dispatch forms below
    std::vector<const FUNCDESC*> m_ownForms;                     // by type index
    std::map<const TypeData*, const FUNCDESC*> m_dispatchForms;  // other libraries' types
    std::size_t m_copyBudget;      // what is left of LibData::inheritedCopyBudget
    std::atomic<ULONG> m_refs{1};  // counted from several threads at once
};

inline const TypeData& TypeInfoImpl::Data() const
{
    return m_lib.Data().types[m_index];
}

// A dual interface as the readers store it (TYPEFLAG_FDUAL on TKIND_DISPATCH); a TypeLibImpl
// then keeps it in its interface view's form.
bool IsDual(const TypeData& type);

}  // namespace drevik::typelib
