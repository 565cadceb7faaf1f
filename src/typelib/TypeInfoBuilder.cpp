/*
 * Accumulates a LibData for an in-memory type library and turns it into a loaded TypeLibImpl. The
 * constructor fills the library attributes. AddType appends a type and registers its local href,
 * and the member calls append variables and functions to a type chosen by index. The TYPEDESC
 * helpers allocate nested descriptions inside LibData. Build finishes every type, drops the
 * indexes and moves LibData into the loaded library, leaving m_lib empty.
 */
#include "TypeInfoBuilder.h"

#include "TypeLibLoader.h"

namespace drevik::typelib {

namespace {

// Local types are referred to by index * 4, imported ones from m_nextImportHref on.
HREFTYPE LocalHref(int type)
{
    // Type 3 gives href 12. Local hrefs are multiples of 4, while import hrefs start at 0x10000001
    // and step by 4, so they stay odd and never collide with a local one.
    return static_cast<HREFTYPE>(type) * 4;
}

}  // namespace

TypeLibBuilder::TypeLibBuilder(const std::string& name, const GUID& libid, WORD major, WORD minor, LCID lcid,
                               SYSKIND syskind)
    : m_lib(std::make_unique<LibData>())
{
    m_lib->name = name;
    m_lib->attr.guid = libid;
    m_lib->attr.lcid = lcid;
    m_lib->attr.syskind = syskind;
    m_lib->attr.wMajorVerNum = major;
    m_lib->attr.wMinorVerNum = minor;
    // The pointer size chosen here becomes the default instance size and alignment of every
    // non-enum type in AddType.
    m_lib->pointerSize = syskind == SYS_WIN64 ? 8 : 4;
}

TypeLibBuilder::~TypeLibBuilder() = default;

void TypeLibBuilder::SetLibraryDoc(const std::string& doc, const std::string& helpFile)
{
    m_lib->doc = doc;
    m_lib->helpFile = helpFile;
}

int TypeLibBuilder::AddType(TYPEKIND kind, const std::string& name, const GUID& guid, WORD typeFlags,
                            const std::string& doc)
{
    TypeData& type = m_lib->types.emplace_back();
    // The index is the new type's position, so the first type added is 0.
    const int index = static_cast<int>(m_lib->types.size() - 1);
    TYPEATTR& attr = type.attr;
    attr.guid = guid;
    attr.lcid = m_lib->attr.lcid;
    attr.memidConstructor = MEMBERID_NIL;
    attr.memidDestructor = MEMBERID_NIL;
    attr.typekind = kind;
    attr.wTypeFlags = typeFlags;
    // Enums are 4 bytes; every other kind starts at the pointer size until SetSize overrides it.
    attr.cbSizeInstance = kind == TKIND_ENUM ? 4 : static_cast<ULONG>(m_lib->pointerSize);
    attr.cbAlignment = static_cast<WORD>(kind == TKIND_ENUM ? 4 : m_lib->pointerSize);
    // Only dispatch types get a vtable size: seven 4-byte slots, 28 bytes.
    attr.cbSizeVft = static_cast<WORD>(kind == TKIND_DISPATCH ? 7 * 4 : 0);
    attr.tdescAlias.vt = VT_EMPTY;
    type.name = m_lib->text.Intern(name);
    type.doc = m_lib->text.Intern(doc);
    // This registration lets UserDefined(index) resolve back to this type.
    m_lib->refs.Set(LocalHref(index), RefTarget{index});
    return index;
}

void TypeLibBuilder::SetSize(int type, ULONG cbSizeInstance, WORD cbAlignment)
{
    // at() throws std::out_of_range for an index that AddType never returned.
    m_lib->types.at(type).attr.cbSizeInstance = cbSizeInstance;
    m_lib->types.at(type).attr.cbAlignment = cbAlignment;
}

void TypeLibBuilder::SetDllName(int type, const std::string& dllName)
{
    m_lib->types.at(type).Module().dllName = m_lib->text.Intern(dllName);
}

void TypeLibBuilder::AddImplemented(int type, const TYPEDESC& userDefined, INT implTypeFlags)
{
    m_lib->types.at(type).impls.push_back(ImplData{userDefined.hreftype, implTypeFlags});
}

void TypeLibBuilder::AddConstant(int type, const std::string& name, const VARIANT& value,
                                 const std::string& doc, MEMBERID memid)
{
    TypeData& t = m_lib->types.at(type);
    VarData& var = t.vars.emplace_back();
    var.name = m_lib->text.Intern(name);
    var.doc = m_lib->text.Intern(doc);
    // An explicit memid is kept; with MEMBERID_NIL the third variable of a type (index 2) gets
    // 0x40000002.
    var.desc.memid = memid != MEMBERID_NIL ? memid : 0x40000000 + static_cast<MEMBERID>(t.vars.size() - 1);
    var.desc.varkind = VAR_CONST;
    var.desc.elemdescVar.tdesc.vt = value.vt;
    // The value is copied into a VARIANT allocated by LibData, so the caller's VARIANT stays its
    // own.
    var.desc.lpvarValue = m_lib->NewValue();
    VariantCopy(var.desc.lpvarValue, &value);
}

void TypeLibBuilder::AddField(int type, const std::string& name, const TYPEDESC& fieldType, ULONG offset,
                              const std::string& doc)
{
    TypeData& t = m_lib->types.at(type);
    VarData& var = t.vars.emplace_back();
    var.name = m_lib->text.Intern(name);
    var.doc = m_lib->text.Intern(doc);
    // Fields always take the automatic memid, counted over all variables of the type, constants
    // included.
    var.desc.memid = 0x40000000 + static_cast<MEMBERID>(t.vars.size() - 1);
    var.desc.varkind = VAR_PERINSTANCE;
    var.desc.elemdescVar.tdesc = fieldType;
    var.desc.oInst = offset;
}

void TypeLibBuilder::AddFunction(int type, const Function& function)
{
    TypeData& t = m_lib->types.at(type);
    FuncData& func = t.funcs.emplace_back();
    // Every function of a module pushes one entry, so entries line up position for position with
    // funcs.
    if (t.attr.typekind == TKIND_MODULE)
        t.Module().entries.push_back(
            ModuleEntry{m_lib->text.Intern(function.entryName), function.entryOrdinal});
    func.name = m_lib->text.Intern(function.name);
    func.doc = m_lib->text.Intern(function.doc);
    FUNCDESC& d = func.desc;
    d.memid = function.memid;
    d.funckind = function.funckind;
    d.invkind = function.invkind;
    d.callconv = CC_STDCALL;
    d.oVft = function.oVft;
    d.wFuncFlags = function.funcFlags;
    d.elemdescFunc.tdesc = function.result;
    std::vector<ELEMDESC> params;
    std::vector<Text> names;
    for (const Param& param : function.params) {
        ELEMDESC& elem = params.emplace_back();
        elem.tdesc = param.type;
        elem.paramdesc.wParamFlags = param.flags;
        elem.paramdesc.pparamdescex = nullptr;
        // A default value gets its own PARAMDESCEX and forces PARAMFLAG_FHASDEFAULT even if the
        // caller's flags lacked it.
        if (param.defaultValue) {
            PARAMDESCEX* ex = m_lib->NewDefault();
            VariantCopy(&ex->varDefaultValue, &*param.defaultValue);
            elem.paramdesc.pparamdescex = ex;
            elem.paramdesc.wParamFlags |= PARAMFLAG_FHASDEFAULT;
        }
        // Only PARAMFLAG_FOPT counts as optional; a default value alone does not raise cParamsOpt.
        if (param.flags & PARAMFLAG_FOPT)
            ++d.cParamsOpt;
        names.push_back(m_lib->text.Intern(param.name));
    }
    // names[i] belongs to params[i]; both vectors end with this call.
    m_lib->SetParams(func, params.data(), names.data(), params.size());
}

TYPEDESC TypeLibBuilder::Simple(VARTYPE vt)
{
    TYPEDESC desc{};
    desc.vt = vt;
    return desc;
}

TYPEDESC TypeLibBuilder::Ptr(const TYPEDESC& to)
{
    TYPEDESC desc{};
    desc.vt = VT_PTR;
    desc.lptdesc = m_lib->NewTypeDesc(VT_EMPTY);
    *desc.lptdesc = to;
    return desc;
}

TYPEDESC TypeLibBuilder::SafeArray(const TYPEDESC& of)
{
    // A safe array uses the same single-pointer layout as Ptr, differing only in vt.
    TYPEDESC desc = Ptr(of);
    desc.vt = VT_SAFEARRAY;
    return desc;
}

TYPEDESC TypeLibBuilder::CArray(const TYPEDESC& of, const std::vector<SAFEARRAYBOUND>& bounds)
{
    TYPEDESC desc{};
    desc.vt = VT_CARRAY;
    // The array description is sized by the bound count, narrowed to USHORT.
    desc.lpadesc = m_lib->NewArrayDesc(static_cast<USHORT>(bounds.size()));
    desc.lpadesc->tdescElem = of;
    for (std::size_t i = 0; i < bounds.size(); ++i)
        desc.lpadesc->rgbounds[i] = bounds[i];
    return desc;
}

TYPEDESC TypeLibBuilder::UserDefined(int type)
{
    TYPEDESC desc{};
    desc.vt = VT_USERDEFINED;
    desc.hreftype = LocalHref(type);
    return desc;
}

TYPEDESC TypeLibBuilder::UserDefined(ITypeInfo* external)
{
    TYPEDESC desc{};
    desc.vt = VT_USERDEFINED;
    // kNoHref is what callers get for a null type info or one without a containing library.
    desc.hreftype = kNoHref;
    ITypeLib* lib = nullptr;
    UINT index = 0;
    TYPEATTR* typeAttr = nullptr;
    TLIBATTR* libAttr = nullptr;
    if (!external || FAILED(external->GetContainingTypeLib(&lib, &index)))
        return desc;
    if (SUCCEEDED(lib->GetLibAttr(&libAttr)) && SUCCEEDED(external->GetTypeAttr(&typeAttr))) {
        ImportData import;
        import.libid = libAttr->guid;
        import.lcid = libAttr->lcid;
        import.major = libAttr->wMajorVerNum;
        import.minor = libAttr->wMinorVerNum;
        // Each call appends a fresh import, even for a library already imported.
        m_lib->imports.push_back(import);
        RefTarget target;
        target.importIndex = static_cast<int>(m_lib->imports.size() - 1);
        // With a GUID_NULL type, the reference falls back to the type's index in its library.
        target.byGuid = typeAttr->guid != GUID_NULL;
        target.guid = typeAttr->guid;
        target.typeIndex = static_cast<int>(index);
        // The first import gets 0x10000001, the next 0x10000005.
        desc.hreftype = m_nextImportHref;
        m_nextImportHref += 4;
        m_lib->refs.Set(desc.hreftype, target);
        external->ReleaseTypeAttr(typeAttr);
    }
    // libAttr is released whenever it was obtained, even if GetTypeAttr failed.
    if (libAttr)
        lib->ReleaseTLibAttr(libAttr);
    lib->Release();
    return desc;
}

ITypeLib* TypeLibBuilder::Build(const std::string& path)
{
    // Every type is finished before the lookup indexes are dropped.
    for (TypeData& type : m_lib->types)
        FinishType(type);
    m_lib->DropIndexes();
    m_lib->path = path;
    TypeLibImpl* lib = AddLoaded(std::make_unique<TypeLibImpl>(std::move(m_lib)), path);
    // The caller receives its own reference; the loaded list keeps the library alive.
    lib->AddRef();
    return lib;
}

}  // namespace drevik::typelib
