/*
 * Implements the COM ITypeLib and ITypeInfo interfaces over a loaded LibData. Each stored type
 * gets one listed TypeInfoImpl view. A dual also gets a hidden interface view, reached through
 * special hrefs, while its listed view shows the dispatch form. A dispatch view that lists
 * inherited functions walks its base chain once (GatherFunctions) and lays those functions out as
 * runs of dispatch-form FUNCDESCs, base first. Such a view may reuse its direct base view's list
 * as a prefix. Member lookups by MEMBERID go through a small per-thread index when lists are long.
 * Hrefs are decoded in Resolve, which may load imported libraries lazily. Descriptors are handed
 * out as pointers into library-held data, so the Release* calls free nothing.
 */
#include "TypeLibImpl.h"

#include "TypeLibLoader.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>

namespace drevik::typelib {

namespace {

// Base interfaces followed when a dual's dispatch view lists inherited functions.
constexpr int kMaxInheritanceDepth = 64;

// IDispatch's IID, looked up in the built-in stdole library when a dispatch view's base href is
// kStdoleDispatchHref.
constexpr GUID kIID_IDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// A null out-pointer means the caller does not want this text, so nothing is allocated for it.
void PutText(BSTR* out, std::string_view text)
{
    if (out)
        *out = SysAllocStringFromUtf8(text);
}

// The dispatch form of an interface function: FUNC_DISPATCH, a trailing [retval] parameter
// as the return type, else an HRESULT return as void, and a trailing [lcid] parameter dropped.
// The parameters that remain are the first ones of the source's, so their array is shared.
FUNCDESC DispatchForm(const FuncData& source)
{
    // The copy still points at the source's parameter array, so trimming can only shorten the
    // count; it can never reorder or replace entries.
    FUNCDESC d = source.desc;
    if (d.funckind == FUNC_DISPATCH)
        return d;
    d.funckind = FUNC_DISPATCH;
    const ELEMDESC* params = source.desc.lprgelemdescParam;
    // A null array or a negative cParams counts as no parameters.
    std::size_t count = params ? static_cast<std::size_t>(std::max<short>(source.desc.cParams, 0)) : 0;
    if (count > 0 && (params[count - 1].paramdesc.wParamFlags & PARAMFLAG_FRETVAL)) {
        const TYPEDESC& type = params[count - 1].tdesc;
        // The retval parameter is an out pointer, so its pointee becomes the return type: a VT_PTR
        // to VT_BSTR returns VT_BSTR. A non-pointer type is used as it stands.
        d.elemdescFunc.tdesc = (type.vt == VT_PTR && type.lptdesc) ? *type.lptdesc : type;
        d.elemdescFunc.paramdesc = PARAMDESC{nullptr, 0};
        --count;
    } else if (d.elemdescFunc.tdesc.vt == VT_HRESULT) {
        d.elemdescFunc.tdesc.vt = VT_VOID;
    }
    // This is checked after the retval is removed, so with parameters (x, lcid, retval) both
    // trailing ones go and 3 parameters become 1.
    if (count > 0 && (params[count - 1].paramdesc.wParamFlags & PARAMFLAG_FLCID))
        --count;
    d.cParams = static_cast<short>(count);
    // For example, cParams 3 and cParamsOpt 2 trimmed to cParams 1 leave cParamsOpt 1.
    if (d.cParamsOpt > d.cParams)
        d.cParamsOpt = d.cParams;
    return d;
}

// MEMBERID -> position indexes of the few function lists searched last. Kept for a while
// only, so that a library holds no index of its own for every type; each thread keeps its own,
// so that threads reading types side by side neither wait for each other nor push each other's
// indexes out.
class RecentMemberIds
{
public:
    using Index = std::vector<std::pair<MEMBERID, std::uint32_t>>;

    // The position of memid in owner's list; build() makes the list's index when it is not
    // among the recent ones.
    template <typename Build>
    bool Find(const void* owner, MEMBERID memid, std::uint32_t& position, Build&& build)
    {
        // The four slots are scanned linearly; owner is the asking view's address.
        Entry* entry = nullptr;
        for (Entry& candidate : m_entries)
            if (candidate.owner == owner)
                entry = &candidate;
        // On a miss the slot at m_next is overwritten round-robin, which evicts the oldest built
        // index whether or not it was used lately.
        if (!entry) {
            entry = &m_entries[m_next];
            m_next = (m_next + 1) % m_entries.size();
            entry->owner = owner;
            entry->ids = build();
        }
        const Index& ids = entry->ids;
        // Tables are built with a power-of-two size, so the mask wraps probes; a size of 64 gives
        // mask 63.
        const std::size_t mask = ids.size() - 1;
        // Linear probing from the hashed place. A slot with position 0 is empty and ends the
        // chain, which relies on the table never being full.
        for (std::size_t at = IdPlace(memid, mask); ids[at].second != 0; at = (at + 1) & mask) {
            if (ids[at].first == memid) {
                // Stored positions are one-based so that 0 can mark an empty slot.
                position = ids[at].second - 1;
                return true;
            }
        }
        return false;
    }

private:
    // An owner of nullptr marks a slot that has not been used yet.
    struct Entry {
        const void* owner = nullptr;
        Index ids;
    };
    std::array<Entry, 4> m_entries;
    std::size_t m_next = 0;
};

RecentMemberIds& RecentIndexes()
{
    // Being thread_local, each thread has its own table, and Find needs no locking.
    thread_local RecentMemberIds recent;
    return recent;
}

}  // namespace

// Reads the stored attributes. After the TypeLibImpl constructor rewrites a dual's typekind to
// TKIND_INTERFACE, this returns false for that type.
bool IsDual(const TypeData& type)
{
    return type.attr.typekind == TKIND_DISPATCH && (type.attr.wTypeFlags & TYPEFLAG_FDUAL);
}

// ---- TypeInfoImpl ----------------------------------------------------------------------------

TypeInfoImpl::TypeInfoImpl(TypeLibImpl& lib, int index, TypeView view)
    : m_lib(lib), m_index(index), m_view(view)
{}

ULONG TypeInfoImpl::AddRef()
{
    return ++m_refs;
}

// The count is lowered by a compare-exchange loop that stops at 1. It therefore never reaches zero
// and nothing is deleted here. A result of 1 may mean the count was already 1.
ULONG TypeInfoImpl::Release()
{
    ULONG refs = m_refs.load();
    while (refs > 1 && !m_refs.compare_exchange_weak(refs, refs - 1)) {
    }
    return refs > 1 ? refs - 1 : 1;
}

// Attributes are built once per view and cached in m_attr. The pointer refers either to the stored
// attributes or to a copy kept through KeepAttr, which is why ReleaseTypeAttr is empty.
HRESULT TypeInfoImpl::GetTypeAttr(TYPEATTR** ppTypeAttr)
{
    if (!ppTypeAttr)
        return E_INVALIDARG;
    if (!m_attr) {
        const TypeData& type = Data();
        if (!ShowsDispatch()) {
            // The stored attributes are this view's (a dual's are its interface view's).
            m_attr = const_cast<TYPEATTR*>(&type.attr);
        } else {
            // Every dispatch view implements IDispatch and shows its seven slots.
            TYPEATTR attr = type.attr;
            attr.typekind = TKIND_DISPATCH;
            attr.cImplTypes = 1;
            attr.cbSizeVft = 7 * 4;  // vtable sizes count 4-byte slots
            // When inherited functions are listed, cFuncs counts the whole list: 3 own functions
            // plus 2 inherited ones gives 5.
            if (ListsInherited()) {
                attr.cFuncs = static_cast<WORD>(FunctionCount());
                attr.wTypeFlags &= static_cast<WORD>(~TYPEFLAG_FOLEAUTOMATION);
            }
            m_attr = m_lib.KeepAttr(attr);
        }
    }
    *ppTypeAttr = m_attr;
    return S_OK;
}

void TypeInfoImpl::ReleaseTypeAttr(TYPEATTR*) {}

// True for a dual's dispatch view and for a stored dispinterface; the interface view of a dual is
// not included.
bool TypeInfoImpl::ShowsDispatch() const
{
    return m_view == TypeView::Dispatch
           || (m_view == TypeView::Stored && Data().attr.typekind == TKIND_DISPATCH);
}

// A dual's dispatch view always lists inherited functions. A stored dispinterface does so only
// when it names a base in impls. Every other view lists only its own functions.
bool TypeInfoImpl::ListsInherited() const
{
    if (m_view == TypeView::Dispatch)
        return true;
    const TypeData& type = Data();
    return m_view == TypeView::Stored && type.attr.typekind == TKIND_DISPATCH && !type.impls.empty();
}

std::size_t TypeInfoImpl::GatherFunctions()
{
    // The view is marked ready before the list is built; ShareBaseList reads this flag on base
    // views.
    m_functionsReady = true;
    const TypeData& own = Data();
    if (!ListsInherited()) {
        m_functionCount = static_cast<std::uint32_t>(own.funcs.size());
        return m_functionCount;
    }

    // This interface and its bases, nearest first, across libraries; loops end the walk.
    std::vector<std::pair<TypeLibImpl*, const TypeData*>> chain;
    // Records types already visited, so that a cycle of bases ends the walk instead of repeating
    // it.
    std::set<const TypeData*> seen;
    TypeLibImpl* lib = &m_lib;
    const TypeData* type = &own;
    while (type && static_cast<int>(chain.size()) < kMaxInheritanceDepth && seen.insert(type).second) {
        chain.emplace_back(lib, type);
        // Only interfaces and dispatch types follow impls[0] as their base.
        const bool hasBase = type->attr.typekind == TKIND_INTERFACE || type->attr.typekind == TKIND_DISPATCH;
        TypeInfoImpl* base = nullptr;
        if (!hasBase || type->impls.empty() || !lib->Resolve(type->impls[0].href, base))
            break;
        const TypeData& baseData = base->Data();
        // Duals were rewritten to TKIND_INTERFACE, so a dual base passes and joins the chain,
        // while a pure dispinterface base ends it.
        if (baseData.attr.typekind != TKIND_INTERFACE)
            break;  // a dual's too
        // The base may live in an imported library; later hrefs must be resolved there.
        lib = &base->Library();
        type = &baseData;
    }
    // Entries of inherited-function lists are budgeted per library
    // (LibData::inheritedCopyBudget).
    std::size_t entries = 0;
    for (const auto& link : chain)
        entries += link.second->funcs.size();
    // The total is capped at the largest value a WORD cFuncs can hold.
    entries = std::min<std::size_t>(entries, 0xFFFF);
    // Taking the budget is all or nothing. When it is refused, the chain is cut to this type alone
    // and only its own functions are listed.
    if (!m_lib.TakeCopyBudget(entries))
        chain.resize(1);
    std::vector<FunctionRun> runs;
    runs.reserve(chain.size());
    // Walks from the farthest base toward this type, so base functions come first. With a chain
    // [own(2), base(3)], positions 0-2 are the base's and 3-4 are the own ones.
    for (auto it = chain.rbegin(); it != chain.rend() && m_functionCount < 0xFFFF; ++it) {
        const FUNCDESC* forms = m_lib.DispatchForms(*it->first, *it->second);
        // cFuncs is a WORD
        const auto count = static_cast<std::uint32_t>(
            std::min<std::size_t>(it->second->funcs.size(), 0xFFFF - m_functionCount));
        // A type with no functions adds no run, and its DispatchForms result is null.
        if (count == 0)
            continue;
        runs.push_back(FunctionRun{forms, it->second});
        m_functionCount += count;
    }
    static_assert(kMaxInheritanceDepth <= 0xFF, "a list's runs are counted in a byte");
    // Sharing is tried only when the direct base lives in this library. Otherwise the runs are
    // copied into library storage.
    if (!ShareBaseList(chain.size() >= 2 && chain[1].first == &m_lib ? chain[1].second : nullptr, runs)) {
        m_runs = m_lib.KeepRuns(runs.data(), runs.size());
        m_runCount = static_cast<std::uint8_t>(runs.size());
    }
    return m_functionCount;
}

bool TypeInfoImpl::ShareBaseList(const TypeData* baseType, const std::vector<FunctionRun>& runs)
{
    const auto& types = m_lib.Data().types;
    const TypeData& own = Data();
    // Sharing needs at least two runs, this type's own run last, and a base whose TypeData lies in
    // this library's types array.
    if (!baseType || runs.size() < 2 || runs.back().type != &own || baseType < types.data()
        || baseType >= types.data() + types.size())
        return false;
    // Only a view whose list is complete already is taken, so lists are made in the same
    // order as without sharing.
    const TypeInfoImpl* base = m_lib.Type(static_cast<int>(baseType - types.data()));
    // The base view must be a finished inherited list whose count plus this type's own functions
    // equals this list's count: base 10 plus own 4 must give 14.
    if (!base || base == this || !base->m_functionsReady || !base->ListsInherited()
        || std::size_t{base->m_functionCount} + own.funcs.size() != m_functionCount)
        return false;
    std::size_t i = 0;
    // Compares each of the base's runs with the same run here, excluding the last. Returning true
    // stops at the first mismatch.
    const bool differs = base->VisitRuns([&runs, &i](const FunctionRun& run, std::size_t entries) {
        const bool same = i + 1 < runs.size() && runs[i].forms == run.forms && runs[i].type == run.type
                          && entries == run.type->funcs.size();
        ++i;
        return !same;
    });
    // The base must have had exactly one run fewer than this view, with every run matching.
    if (differs || i + 1 != runs.size())
        return false;
    // From now on VisitRuns walks the base's runs and then adds this type's own run; m_runs stays
    // empty.
    m_prefix = base;
    return true;
}

template <typename Visit>
bool TypeInfoImpl::VisitRuns(Visit&& visit) const
{
    std::size_t left = m_functionCount;
    if (m_prefix) {
        if (m_prefix->VisitRuns(visit))
            return true;
        // What remains after the base's count is this view's own run, which may be clamped by the
        // 0xFFFF cap.
        left -= m_prefix->m_functionCount;
        const TypeData& own = Data();
        return left > 0 && visit(FunctionRun{m_lib.DispatchForms(m_lib, own), &own}, left);
    }
    for (const FunctionRun& run : std::span(m_runs, m_runCount)) {
        // Clamps the last run to the total, matching the clamp applied in GatherFunctions.
        const std::size_t entries = std::min(run.type->funcs.size(), left);
        if (visit(run, entries))
            return true;
        left -= entries;
    }
    return false;
}

// Maps a list position to its descriptor and source function. An out-of-range position gives a
// pair of nulls.
FuncView TypeInfoImpl::Function(std::size_t index)
{
    if (index >= FunctionCount())
        return FuncView{nullptr, nullptr};
    // With no runs, the list is exactly the stored functions, and their stored descriptors are
    // used directly.
    if (m_runCount == 0 && !m_prefix)
        return FuncView{&Data().funcs[index].desc, &Data().funcs[index]};
    FuncView found{nullptr, nullptr};
    // Run sizes are subtracted until the run holding index is reached. With runs of 3 and 4, index
    // 5 lands at entry 2 of the second run.
    VisitRuns([&index, &found](const FunctionRun& run, std::size_t entries) {
        if (index >= entries) {
            index -= entries;
            return false;
        }
        found = FuncView{&run.forms[index], &run.type->funcs[index]};
        return true;
    });
    return found;
}

HRESULT TypeInfoImpl::GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc)
{
    if (!ppFuncDesc)
        return E_INVALIDARG;
    if (index >= FunctionCount())
        return TYPE_E_ELEMENTNOTFOUND;
    *ppFuncDesc = const_cast<FUNCDESC*>(Function(index).desc);
    return S_OK;
}

void TypeInfoImpl::ReleaseFuncDesc(FUNCDESC*) {}

HRESULT TypeInfoImpl::GetVarDesc(UINT index, VARDESC** ppVarDesc)
{
    if (!ppVarDesc)
        return E_INVALIDARG;
    const auto& vars = Data().vars;
    if (index >= vars.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *ppVarDesc = const_cast<VARDESC*>(&vars[index].desc);
    return S_OK;
}

void TypeInfoImpl::ReleaseVarDesc(VARDESC*) {}

bool TypeInfoImpl::FindFunction(MEMBERID memid, FuncView& found)
{
    const std::size_t total = FunctionCount();
    // Callers ask for the names and documentation of every function of a type by MEMBERID,
    // one type after another: searching a long list for each of its functions would take time
    // growing with its square. The lists searched last keep an index for a while.
    constexpr std::size_t kIndexedFunctions = 32;
    // Lists longer than 32 functions go through the per-thread index; shorter ones are scanned
    // directly.
    if (total > kIndexedFunctions) {
        std::uint32_t position = 0;
        // IndexMemberIds runs only when this view's index is not among the thread's recent four.
        if (!RecentIndexes().Find(this, memid, position, [this] { return IndexMemberIds(); }))
            return false;
        found = Function(position);
        return found.desc != nullptr;
    }
    // In a dual's dispatch view the type's own functions come last; they answer first, then
    // the inherited ones. Of a property get/put pair, the first stored answers.
    const std::size_t own = total - std::min(total, Data().funcs.size());
    if (m_runCount == 0 && !m_prefix) {
        for (const FuncData& func : Data().funcs)
            if (func.desc.memid == memid) {
                found = FuncView{&func.desc, &func};
                return true;
            }
        return false;
    }
    auto scan = [this, memid, &found](std::size_t from, std::size_t to) {
        std::size_t first = 0;
        return VisitRuns([&](const FunctionRun& run, std::size_t entries) {
            const std::size_t begin = std::max(from, first);
            const std::size_t end = std::min(to, first + entries);
            for (std::size_t i = begin; i < end; ++i) {
                if (run.forms[i - first].memid == memid) {
                    found = FuncView{&run.forms[i - first], &run.type->funcs[i - first]};
                    return true;
                }
            }
            first += entries;
            return false;
        });
    };
    // Own functions are searched first and inherited ones second, the order that IndexMemberIds
    // reproduces.
    return scan(own, total) || scan(0, own);
}

std::vector<std::pair<MEMBERID, std::uint32_t>> TypeInfoImpl::IndexMemberIds()
{
    // FindFunction searches the own functions first, then the inherited ones, each from the
    // first on: of one MEMBERID, the first own function answers, else the first inherited one.
    // The list is read in order, so a later function takes a MEMBERID's place only when it is
    // the first own one after inherited ones.
    const std::size_t total = FunctionCount();
    const std::size_t inherited = total - std::min(total, Data().funcs.size());
    // At most three quarters full: a short table, as it is kept for a while by every thread.
    std::size_t size = 16;
    // Doubles the size until the table is at most three quarters full. For 40 functions, 16 and 32
    // are too small (48 and 96 are below 160), so 64 is used.
    while (size * 3 < total * 4)
        size *= 2;
    std::vector<std::pair<MEMBERID, std::uint32_t>> ids(size, {0, 0});
    const std::size_t mask = size - 1;
    std::uint32_t next = 0;  // the position of the function read last, plus one
    const auto add = [&](MEMBERID memid) {
        // next becomes this function's one-based position.
        ++next;
        std::size_t at = IdPlace(memid, mask);
        // Probes until it reaches an empty slot or the slot already holding this MEMBERID.
        while (ids[at].second != 0 && ids[at].first != memid)
            at = (at + 1) & mask;
        // Takes the slot when it is empty, or when it holds an inherited function and this is an
        // own one. With 5 inherited entries and a MEMBERID first seen at position 2, an own one at
        // position 7 replaces it, and a later own one does not.
        if (ids[at].second == 0 || (ids[at].second <= inherited && next > inherited))
            ids[at] = {memid, next};
    };
    if (m_runCount == 0 && !m_prefix) {
        for (std::size_t i = 0; i < std::min(total, Data().funcs.size()); ++i)
            add(Data().funcs[i].desc.memid);
    } else {
        VisitRuns([&](const FunctionRun& run, std::size_t entries) {
            for (std::size_t i = 0; i < entries; ++i)
                add(run.forms[i].memid);
            return false;
        });
    }
    return ids;
}

const VarData* TypeInfoImpl::FindVariable(MEMBERID memid) const
{
    // Linear scan in which the first variable with the MEMBERID answers.
    for (const VarData& var : Data().vars)
        if (var.desc.memid == memid)
            return &var;
    return nullptr;
}

HRESULT TypeInfoImpl::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames)
{
    if (!rgBstrNames || !pcNames)
        return E_INVALIDARG;
    *pcNames = 0;
    // The names go straight into the caller's array, as many as it holds.
    UINT n = 0;
    const auto give = [&](std::string_view name) {
        // Names beyond cMaxNames are dropped without an error; pcNames reports how many were
        // written.
        if (n < cMaxNames)
            rgBstrNames[n++] = SysAllocStringFromUtf8(name);
    };
    FuncView func;
    // Functions are searched before variables, so a function shadows a variable with the same
    // MEMBERID.
    if (FindFunction(memid, func)) {
        const FuncData& data = *func.data;
        give(data.name);
        const std::size_t count = NamedParamCount(func);
        for (std::size_t i = 0; i < count && n < cMaxNames; ++i)
            give(data.paramNames.RunAt(i));
    } else if (const VarData* var = FindVariable(memid)) {
        give(var->name);
    } else {
        return TYPE_E_ELEMENTNOTFOUND;
    }
    *pcNames = n;
    return S_OK;
}

std::size_t TypeInfoImpl::NamedParamCount(const FuncView& func)
{
    // The parameters the description lists, up to the last named one; an unnamed value
    // parameter of a property setter is not listed.
    const FuncData& data = *func.data;
    // Bounded by the stored names, the stored cParams and the view's cParams, which may be smaller
    // after retval or lcid were dropped. Stored names [a, b, ""] with a dispatch cParams of 2 give
    // 2.
    std::size_t count = std::min<std::size_t>(
        data.paramNames.RunSize(),
        static_cast<std::size_t>(std::max<short>(std::min(data.desc.cParams, func.desc->cParams), 0)));
    // Trailing empty names are trimmed, so a count of 0 is possible.
    while (count > 0 && data.paramNames.RunAt(count - 1).empty())
        --count;
    return count;
}

HRESULT TypeInfoImpl::GetMemberTexts(MEMBERID memid, std::string_view* pName, std::string_view* pDoc,
                                     std::string_view* rgParamNames, UINT cMaxParams, UINT* pcParams)
{
    // As GetDocumentation and GetNames answer, with the function searched for once.
    *pName = {};
    *pDoc = {};
    *pcParams = 0;
    FuncView func;
    const bool function = FindFunction(memid, func);
    const VarData* var = nullptr;
    // MEMBERID_NIL gives the type's own texts, while parameter names still come from a function
    // found under that MEMBERID.
    if (memid == MEMBERID_NIL) {
        *pName = Data().name;
        *pDoc = Data().doc;
    } else if (function) {
        *pName = func.data->name;
        *pDoc = func.data->doc;
    } else if ((var = FindVariable(memid)) != nullptr) {
        *pName = var->name;
        *pDoc = var->doc;
    }
    if (function) {
        const std::size_t count = std::min<std::size_t>(NamedParamCount(func), cMaxParams);
        for (std::size_t i = 0; i < count; ++i)
            rgParamNames[i] = func.data->paramNames.RunAt(i);
        *pcParams = static_cast<UINT>(count);
    }
    return memid == MEMBERID_NIL || function || var ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeInfoImpl::GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType)
{
    if (!pRefType)
        return E_INVALIDARG;
    const TypeData& type = Data();
    // Index -1 gives the href of the dual's other view. Bit 0 is set for the dispatch view, which
    // Resolve maps to the interface view, and the reverse also holds: type 3's dispatch view
    // yields kViewHrefBase|7, which resolves to its interface view.
    if (index == static_cast<UINT>(-1)) {
        // Only the views of duals are not Stored, so other types have no counterpart.
        if (m_view == TypeView::Stored)
            return TYPE_E_ELEMENTNOTFOUND;
        *pRefType =
            kViewHrefBase | static_cast<HREFTYPE>(m_index) << 1 | (m_view == TypeView::Interface ? 0u : 1u);
        return S_OK;
    }
    if (ShowsDispatch()) {
        if (index != 0)
            return TYPE_E_ELEMENTNOTFOUND;
        // Uses the library's own IDispatch href when it has one, else the marker that Resolve maps
        // to stdole's IDispatch.
        const HREFTYPE dispatch = m_lib.Data().dispatchHref;
        *pRefType = dispatch != kNoHref ? dispatch : kStdoleDispatchHref;
        return S_OK;
    }
    if (index >= type.impls.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *pRefType = type.impls[index].href;
    return S_OK;
}

HRESULT TypeInfoImpl::GetImplTypeFlags(UINT index, INT* pImplTypeFlags)
{
    if (!pImplTypeFlags)
        return E_INVALIDARG;
    const TypeData& type = Data();
    // Index -1 follows the same rule as in GetRefTypeOfImplType, and a counterpart view carries no
    // flags.
    if (index == static_cast<UINT>(-1)) {
        if (m_view == TypeView::Stored)
            return TYPE_E_ELEMENTNOTFOUND;
        *pImplTypeFlags = 0;
        return S_OK;
    }
    if (ShowsDispatch()) {
        if (index != 0)
            return TYPE_E_ELEMENTNOTFOUND;
        *pImplTypeFlags = 0;
        return S_OK;
    }
    if (index >= type.impls.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *pImplTypeFlags = type.impls[index].flags;
    return S_OK;
}

HRESULT TypeInfoImpl::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_INVALIDARG;
    *ppTInfo = nullptr;
    TypeInfoImpl* target = nullptr;
    if (!m_lib.Resolve(hRefType, target))
        return TYPE_E_ELEMENTNOTFOUND;
    // The reference is added before the pointer is handed out, as the interface's callers expect.
    target->AddRef();
    *ppTInfo = target;
    return S_OK;
}

HRESULT TypeInfoImpl::GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                       DWORD* pdwHelpContext, BSTR* pBstrHelpFile)
{
    std::string_view name;
    std::string_view doc;
    // Set on each path that reaches the output step; the not-found path returns before it is read.
    DWORD helpContext;
    FuncView func;
    if (memid == MEMBERID_NIL) {
        const TypeData& type = Data();
        name = type.name;
        doc = type.doc;
        helpContext = type.helpContext;
    } else if (FindFunction(memid, func)) {
        name = func.data->name;
        doc = func.data->doc;
        helpContext = func.data->helpContext;
    } else if (const VarData* var = FindVariable(memid)) {
        name = var->name;
        doc = var->doc;
        helpContext = var->helpContext;
    } else {
        return TYPE_E_ELEMENTNOTFOUND;
    }
    PutText(pBstrName, name);
    PutText(pBstrDocString, doc);
    if (pdwHelpContext)
        *pdwHelpContext = helpContext;
    // Every member reports the library's help file.
    PutText(pBstrHelpFile, m_lib.Data().helpFile);
    return S_OK;
}

HRESULT TypeInfoImpl::GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName, BSTR* pBstrName,
                                  WORD* pwOrdinal)
{
    const TypeData& type = Data();
    if (type.attr.typekind != TKIND_MODULE)
        return TYPE_E_BADMODULEKIND;
    const ModuleData empty;
    // A module type without module data behaves as if it had no DLL name and no entries.
    const ModuleData& module = type.module ? *type.module : empty;
    for (std::size_t i = 0; i < type.funcs.size(); ++i) {
        const FuncData& func = type.funcs[i];
        if (func.desc.memid != memid || func.desc.invkind != invKind)
            continue;
        PutText(pBstrDllName, module.dllName);
        // Entries run parallel to funcs by position. A missing entry is default-constructed.
        const ModuleEntry entry = i < module.entries.size() ? module.entries[i] : ModuleEntry{};
        // A non-negative ordinal means the function is exported by ordinal, so the name is set to
        // null; otherwise it is exported by name with ordinal 0.
        if (entry.ordinal >= 0) {
            if (pBstrName)
                *pBstrName = nullptr;
            if (pwOrdinal)
                *pwOrdinal = static_cast<WORD>(entry.ordinal);
        } else {
            PutText(pBstrName, entry.name);
            if (pwOrdinal)
                *pwOrdinal = 0;
        }
        return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeInfoImpl::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex)
{
    if (ppTLib) {
        m_lib.AddRef();
        *ppTLib = &m_lib;
    }
    if (pIndex)
        *pIndex = static_cast<UINT>(m_index);
    return S_OK;
}

// ---- TypeLibImpl -----------------------------------------------------------------------------

TypeLibImpl::TypeLibImpl(std::unique_ptr<LibData> data)
    : m_data(std::move(data)), m_copyBudget(m_data->inheritedCopyBudget)
{
    const int count = static_cast<int>(m_data->types.size());
    m_types.reserve(count);
    m_interfaceViews.resize(count);
    m_ownForms.resize(count);
    for (int i = 0; i < count; ++i) {
        TypeData& type = m_data->types[i];
        const bool dual = IsDual(type);
        // A dual is listed by its dispatch view, so GetTypeInfo and GetTypeInfoOfGuid hand out
        // that view.
        m_types.push_back(&m_infos.emplace_back(*this, i, dual ? TypeView::Dispatch : TypeView::Stored));
        if (!dual)
            continue;
        // Only duals get an interface view; for other types the slot stays null.
        m_interfaceViews[i] = &m_infos.emplace_back(*this, i, TypeView::Interface);
        // From here on a dual's attributes are its interface view's, which that view hands out
        // as they are; the dispatch view derives its own.
        type.attr.typekind = TKIND_INTERFACE;
        type.attr.cImplTypes = 1;
    }
    // Imported libraries are resolved on first use by Import.
    m_imports.resize(m_data->imports.size(), nullptr);
    m_importsTried.resize(m_data->imports.size(), false);
}

ULONG TypeLibImpl::AddRef()
{
    return ++m_refs;
}

ULONG TypeLibImpl::Release()
{
    ULONG refs = m_refs.load();
    while (refs > 1 && !m_refs.compare_exchange_weak(refs, refs - 1)) {
    }
    return refs > 1 ? refs - 1 : 1;
}

UINT TypeLibImpl::GetTypeInfoCount()
{
    return static_cast<UINT>(m_types.size());
}

TypeInfoImpl* TypeLibImpl::Type(int index, TypeView view)
{
    if (index < 0 || index >= static_cast<int>(m_types.size()))
        return nullptr;
    // Asking for the interface view of a non-dual type returns null.
    if (view == TypeView::Interface)
        return m_interfaceViews[index];
    return m_types[index];
}

HRESULT TypeLibImpl::GetTypeInfo(UINT index, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_INVALIDARG;
    *ppTInfo = nullptr;
    if (index >= m_types.size())
        return TYPE_E_ELEMENTNOTFOUND;
    m_types[index]->AddRef();
    *ppTInfo = m_types[index];
    return S_OK;
}

HRESULT TypeLibImpl::GetTypeInfoType(UINT index, TYPEKIND* pTKind)
{
    if (!pTKind)
        return E_INVALIDARG;
    if (index >= m_types.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *pTKind =
        m_types[index]->View() == TypeView::Dispatch ? TKIND_DISPATCH : m_data->types[index].attr.typekind;
    return S_OK;
}

int TypeLibImpl::FindGuid(const GUID& guid) const
{
    // GUID_NULL never matches. Otherwise the first type with the GUID answers.
    if (guid == GUID_NULL)
        return -1;
    for (std::size_t i = 0; i < m_data->types.size(); ++i)
        if (m_data->types[i].attr.guid == guid)
            return static_cast<int>(i);
    return -1;
}

HRESULT TypeLibImpl::GetTypeInfoOfGuid(const GUID& guid, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_INVALIDARG;
    *ppTInfo = nullptr;
    const int index = FindGuid(guid);
    if (index < 0)
        return TYPE_E_ELEMENTNOTFOUND;
    return GetTypeInfo(static_cast<UINT>(index), ppTInfo);
}

HRESULT TypeLibImpl::GetLibAttr(TLIBATTR** ppTLibAttr)
{
    if (!ppTLibAttr)
        return E_INVALIDARG;
    *ppTLibAttr = &m_data->attr;
    return S_OK;
}

void TypeLibImpl::ReleaseTLibAttr(TLIBATTR*) {}

HRESULT TypeLibImpl::GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                      BSTR* pBstrHelpFile)
{
    std::string_view name = m_data->name;
    std::string_view doc = m_data->doc;
    DWORD helpContext = m_data->helpContext;
    // Index -1 asks about the library itself; any other negative index is rejected.
    if (index != -1) {
        if (index < 0 || index >= static_cast<INT>(m_data->types.size()))
            return TYPE_E_ELEMENTNOTFOUND;
        const TypeData& type = m_data->types[index];
        name = type.name;
        doc = type.doc;
        helpContext = type.helpContext;
    }
    PutText(pBstrName, name);
    PutText(pBstrDocString, doc);
    if (pdwHelpContext)
        *pdwHelpContext = helpContext;
    PutText(pBstrHelpFile, m_data->helpFile);
    return S_OK;
}

TypeLibImpl* TypeLibImpl::Import(int importIndex)
{
    if (importIndex < 0 || importIndex >= static_cast<int>(m_imports.size()))
        return nullptr;
    // Each import is tried only once. A failed load stays null and is not retried.
    if (!m_importsTried[importIndex]) {
        m_importsTried[importIndex] = true;
        m_imports[importIndex] = ResolveImport(*this, m_data->imports[importIndex]);
    }
    return m_imports[importIndex];
}

const FUNCDESC* TypeLibImpl::DispatchForms(TypeLibImpl& owner, const TypeData& type)
{
    const auto& types = m_data->types;
    const bool own = &owner == this && &type >= types.data() && &type < types.data() + types.size();
    const FUNCDESC*& forms = own ? m_ownForms[&type - types.data()] : m_dispatchForms[&type];
    // A type without functions always returns null here.
    if (forms || type.funcs.empty())
        return forms;  // made before, or none to make
    std::vector<FUNCDESC> made;
    made.reserve(type.funcs.size());
    std::vector<ELEMDESC> adopted;
    for (const FuncData& source : type.funcs) {
        FUNCDESC& desc = made.emplace_back(DispatchForm(source));
        // Hrefs inside another library's descriptors index that library's tables, so they are
        // rewritten into foreign hrefs of this one.
        if (&owner != this) {
            // Types named by another library's functions get handles of this one.
            desc.elemdescFunc.tdesc = Adopt(owner, desc.elemdescFunc.tdesc);
            // Copies only the parameters left after trimming, so retval and lcid parameters are
            // not copied.
            adopted.assign(source.desc.lprgelemdescParam, source.desc.lprgelemdescParam + desc.cParams);
            for (ELEMDESC& param : adopted)
                param.tdesc = Adopt(owner, param.tdesc);
            desc.lprgelemdescParam = m_data->StoreParams(adopted.data(), adopted.size());
        }
    }
    forms = m_forms.Add(made.data(), made.size());
    return forms;
}

TYPEATTR* TypeLibImpl::KeepAttr(const TYPEATTR& attr)
{
    return m_attrs.Add(&attr, 1);
}

const FunctionRun* TypeLibImpl::KeepRuns(const FunctionRun* runs, std::size_t count)
{
    return m_runs.Add(runs, count);
}

// All or nothing: a request larger than what is left takes nothing and returns false.
bool TypeLibImpl::TakeCopyBudget(std::size_t functions)
{
    if (functions > m_copyBudget)
        return false;
    m_copyBudget -= functions;
    return true;
}

HREFTYPE TypeLibImpl::ForeignHref(TypeInfoImpl* target)
{
    for (std::size_t i = 0; i < m_foreign.size(); ++i)
        if (m_foreign[i] == target)
            return kForeignHrefBase | static_cast<HREFTYPE>(i << 2);
    m_foreign.push_back(target);
    return kForeignHrefBase | static_cast<HREFTYPE>((m_foreign.size() - 1) << 2);
}

TYPEDESC TypeLibImpl::Adopt(TypeLibImpl& from, const TYPEDESC& desc, int depth)
{
    TYPEDESC result = desc;
    // Nesting deeper than 32 levels is replaced by VT_EMPTY rather than followed.
    if (depth > 32) {
        result.vt = VT_EMPTY;
        result.lptdesc = nullptr;
        return result;
    }
    switch (desc.vt) {
    case VT_PTR:
    case VT_SAFEARRAY:
        if (desc.lptdesc) {
            // A fresh descriptor is allocated in this library and filled with the adopted pointee.
            result.lptdesc = m_data->NewTypeDesc(VT_EMPTY);
            *result.lptdesc = Adopt(from, *desc.lptdesc, depth + 1);
        }
        break;
    case VT_CARRAY:
        if (desc.lpadesc) {
            const USHORT dims = desc.lpadesc->cDims;
            result.lpadesc = m_data->NewArrayDesc(dims);
            for (USHORT i = 0; i < dims; ++i)
                result.lpadesc->rgbounds[i] = desc.lpadesc->rgbounds[i];
            result.lpadesc->tdescElem = Adopt(from, desc.lpadesc->tdescElem, depth + 1);
        }
        break;
    case VT_USERDEFINED: {
        TypeInfoImpl* target = nullptr;
        // A reference the source library cannot resolve becomes kNoHref.
        result.hreftype = from.Resolve(desc.hreftype, target) ? ForeignHref(target) : kNoHref;
        break;
    }
    default:
        break;
    }
    return result;
}

bool TypeLibImpl::Resolve(HREFTYPE href, TypeInfoImpl*& target)
{
    target = nullptr;
    if (href == kNoHref)
        return false;
    if (href == kStdoleDispatchHref) {
        TypeLibImpl* stdole = BuiltinStdole2();
        target = stdole ? stdole->Type(stdole->FindGuid(kIID_IDispatch)) : nullptr;
        return target != nullptr;
    }
    if ((href & kSpecialHrefMask) == kForeignHrefBase) {
        const std::size_t index = (href & ~kSpecialHrefMask) >> 2;
        target = index < m_foreign.size() ? m_foreign[index] : nullptr;
        return target != nullptr;
    }
    if ((href & kSpecialHrefMask) == kViewHrefBase) {
        const int index = static_cast<int>((href & ~kViewHrefBase) >> 1);
        // View hrefs exist only for duals; an index without an interface view is rejected.
        if (index >= static_cast<int>(m_types.size()) || !m_interfaceViews[index])
            return false;
        target = Type(index, (href & 1) ? TypeView::Interface : TypeView::Dispatch);
        return target != nullptr;
    }
    const RefTarget* found = m_data->refs.Find(href);
    if (!found)
        return false;
    const RefTarget& ref = *found;
    // A non-negative localIndex names a type of this library. Otherwise the type is found in an
    // import, by GUID or by position.
    if (ref.localIndex >= 0) {
        target = Type(ref.localIndex);
        return target != nullptr;
    }
    TypeLibImpl* other = Import(ref.importIndex);
    if (!other)
        return false;
    target = other->Type(ref.byGuid ? other->FindGuid(ref.guid) : ref.typeIndex);
    return target != nullptr;
}

}  // namespace drevik::typelib
