/*
 * Walks a loaded type library through ITypeLib and ITypeInfo and fills a WalkReport with one line
 * per failed call and, when asked, a readable listing. WalkTypeLib builds a Walker. Library reads
 * the library's attributes and then hands each type index to Type, which visits the type and, for
 * a dual, also its interface view. Members then goes through implemented types, functions
 * (Function) and variables (Variable). Type sets m_where before it touches a type, so every
 * problem raised while that type is walked starts with its index. TypeDescText and VariantText
 * turn type descriptions and values into the listing's text and are exported for other callers
 * too.
 */
#include "TypeLibWalk.h"

#include "Uuid.h"

#include <cinttypes>
#include <cstdio>

namespace drevik::typelib {

namespace {

// Bounds TypeDescText's loop over nested PTR, SAFEARRAY and CARRAY descriptions. A chain deeper
// than this, or one that points back into itself, ends as TOO_DEEP instead of looping without end.
constexpr int kMaxTypeDepth = 64;

// Lowercase hex with a 0x prefix, e.g. 255 gives "0xff". The 24 bytes hold the longest 64-bit
// value (18 characters with the prefix) plus the terminator.
std::string Hex(unsigned long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", value);
    return text;
}

// Converts a BSTR to UTF-8 and frees it, so each BSTR the API hands back is released once it
// passes through here; the caller must not use it afterwards.
std::string TakeText(BSTR text)
{
    std::string result = BstrToUtf8(text);
    SysFreeString(text);
    return result;
}

// Escapes embedded double quotes and backslashes with a backslash, so a"b becomes "a\"b" with the
// outer quotes added.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A help context is listed only when there is one, as most libraries have none.
std::string HelpContextText(DWORD helpContext)
{
    return helpContext ? " helpcontext " + std::to_string(helpContext) : std::string();
}

// Gives the base name without the VT_ prefix. Any other value, including one with VT_ARRAY or
// VT_BYREF bits set, gives null, which callers print as "VT" plus the number.
const char* VtName(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
        return "EMPTY";
    case VT_NULL:
        return "NULL";
    case VT_I2:
        return "I2";
    case VT_I4:
        return "I4";
    case VT_R4:
        return "R4";
    case VT_R8:
        return "R8";
    case VT_CY:
        return "CY";
    case VT_DATE:
        return "DATE";
    case VT_BSTR:
        return "BSTR";
    case VT_DISPATCH:
        return "DISPATCH";
    case VT_ERROR:
        return "ERROR";
    case VT_BOOL:
        return "BOOL";
    case VT_VARIANT:
        return "VARIANT";
    case VT_UNKNOWN:
        return "UNKNOWN";
    case VT_DECIMAL:
        return "DECIMAL";
    case VT_I1:
        return "I1";
    case VT_UI1:
        return "UI1";
    case VT_UI2:
        return "UI2";
    case VT_UI4:
        return "UI4";
    case VT_I8:
        return "I8";
    case VT_UI8:
        return "UI8";
    case VT_INT:
        return "INT";
    case VT_UINT:
        return "UINT";
    case VT_VOID:
        return "VOID";
    case VT_HRESULT:
        return "HRESULT";
    case VT_PTR:
        return "PTR";
    case VT_SAFEARRAY:
        return "SAFEARRAY";
    case VT_CARRAY:
        return "CARRAY";
    case VT_USERDEFINED:
        return "USERDEFINED";
    case VT_LPSTR:
        return "LPSTR";
    case VT_LPWSTR:
        return "LPWSTR";
    case VT_RECORD:
        return "RECORD";
    case VT_INT_PTR:
        return "INT_PTR";
    case VT_UINT_PTR:
        return "UINT_PTR";
    default:
        return nullptr;
    }
}

// Indexed by the TYPEKIND value, so the names must stay in the enum's order from TKIND_ENUM to
// TKIND_UNION. An out-of-range kind, such as the TKIND_MAX that Type starts from, gives "?".
const char* KindName(TYPEKIND kind)
{
    static const char* const names[] = {"enum",     "record",  "module", "interface",
                                        "dispatch", "coclass", "alias",  "union"};
    return kind >= 0 && kind < TKIND_MAX ? names[kind] : "?";
}

// Indexed by FUNCKIND, from FUNC_VIRTUAL up to FUNC_DISPATCH, in the enum's order.
const char* FuncKindName(FUNCKIND kind)
{
    static const char* const names[] = {"virtual", "purevirtual", "nonvirtual", "static", "dispatch"};
    return kind >= 0 && kind <= FUNC_DISPATCH ? names[kind] : "?";
}

// A switch rather than an array, because the INVOKEKIND values are single bits (1, 2, 4, 8) and
// not consecutive indexes.
const char* InvokeName(INVOKEKIND kind)
{
    switch (kind) {
    case INVOKE_FUNC:
        return "func";
    case INVOKE_PROPERTYGET:
        return "propget";
    case INVOKE_PROPERTYPUT:
        return "propput";
    case INVOKE_PROPERTYPUTREF:
        return "propputref";
    }
    return "?";
}

// Indexed by VARKIND, from VAR_PERINSTANCE up to VAR_DISPATCH, in the enum's order.
const char* VarKindName(VARKIND kind)
{
    static const char* const names[] = {"perinstance", "static", "const", "dispatch"};
    return kind >= 0 && kind <= VAR_DISPATCH ? names[kind] : "?";
}

// Lists the set flags in table order, comma-separated, inside brackets. In, out and retval
// together give "[in,out,retval]", and no flags give "[]". Bits that are not in the table are not
// shown.
std::string ParamFlagsText(USHORT flags)
{
    static const struct {
        USHORT flag;
        const char* name;
    } names[] = {{PARAMFLAG_FIN, "in"},
                 {PARAMFLAG_FOUT, "out"},
                 {PARAMFLAG_FLCID, "lcid"},
                 {PARAMFLAG_FRETVAL, "retval"},
                 {PARAMFLAG_FOPT, "optional"},
                 {PARAMFLAG_FHASDEFAULT, "hasdefault"},
                 {PARAMFLAG_FHASCUSTDATA, "hascustdata"}};
    std::string text;
    for (const auto& entry : names)
        if (flags & entry.flag)
            text += (text.empty() ? "" : ",") + std::string(entry.name);
    return "[" + text + "]";
}

// Holds the state of one walk: whether the listing is built, the report being filled, and m_where,
// the label that every Problem line starts with.
class Walker
{
public:
    Walker(bool withListing) : m_listing(withListing) {}

    void Library(ITypeLib* lib);
    // Returned by reference so that WalkTypeLib can move the report out once the walk is done.
    WalkReport& Report() { return m_report; }

private:
    void Type(ITypeLib* lib, UINT index);
    void Members(ITypeInfo* info, const TYPEATTR& attr, const std::string& indent);
    void Function(ITypeInfo* info, UINT index, const std::string& indent);
    void Variable(ITypeInfo* info, UINT index, const std::string& indent);
    // The type as text; a reference that leads nowhere is a problem.
    std::string Typed(ITypeInfo* info, const TYPEDESC& desc)
    {
        // TypeDescText writes "USERDEFINED(?)" for a reference it cannot resolve. Searching the
        // whole text also catches one nested under PTR or SAFEARRAY. The problem is recorded as
        // TYPE_E_ELEMENTNOTFOUND because TypeDescText returns no HRESULT.
        std::string text = TypeDescText(info, desc);
        if (text.find("USERDEFINED(?)") != std::string::npos)
            Problem(m_where, "GetRefTypeInfo", TYPE_E_ELEMENTNOTFOUND);
        return text;
    }
    void Line(const std::string& text)
    {
        // Problems are always collected; only the listing depends on the flag.
        if (m_listing)
            m_report.listing += text + "\n";
    }
    void Problem(const std::string& where, const char* call, HRESULT hr)
    {
        // Gives lines such as "type 3: GetFuncDesc failed 0x80004005". The cast to DWORD makes a
        // negative HRESULT print as unsigned hex.
        m_report.problems.push_back(where + ": " + call + " failed " + Hex(static_cast<DWORD>(hr)));
    }

    bool m_listing;
    WalkReport m_report;
    // Set by Type for each index and read by every later Problem call on that type's views and
    // members. It is empty before the first type.
    std::string m_where;
};

void Walker::Library(ITypeLib* lib)
{
    TLIBATTR* attr = nullptr;
    HRESULT hr = lib->GetLibAttr(&attr);
    if (FAILED(hr))
        return Problem("library", "GetLibAttr", hr);
    BSTR name = nullptr, doc = nullptr, helpFile = nullptr;
    DWORD helpContext = 0;
    // Index -1 asks for the library's own documentation rather than for one of its types.
    hr = lib->GetDocumentation(-1, &name, &doc, &helpContext, &helpFile);
    if (FAILED(hr))
        Problem("library", "GetDocumentation", hr);
    // Masking to two bits keeps any syskind inside the four names, which follow SYSKIND's order
    // from SYS_WIN16 to SYS_WIN64.
    static const char* const syskinds[] = {"win16", "win32", "mac", "win64"};
    Line("library " + TakeText(name) + " " + UuidText(attr->guid) + " " + std::to_string(attr->wMajorVerNum)
         + "." + std::to_string(attr->wMinorVerNum) + " lcid " + Hex(attr->lcid) + " "
         + syskinds[attr->syskind & 3] + " flags " + Hex(attr->wLibFlags) + " doc " + Quoted(TakeText(doc))
         + " helpfile " + Quoted(TakeText(helpFile)) + HelpContextText(helpContext));
    // Released only after the line is built, because the line reads the guid, versions, lcid and
    // flags from attr.
    lib->ReleaseTLibAttr(attr);
    const UINT count = lib->GetTypeInfoCount();
    for (UINT i = 0; i < count; ++i)
        Type(lib, i);
}

void Walker::Type(ITypeLib* lib, UINT index)
{
    // Set first, so that a failed GetTypeInfo for this index is also reported under its label.
    m_where = "type " + std::to_string(index);
    ITypeInfo* info = nullptr;
    HRESULT hr = lib->GetTypeInfo(index, &info);
    // A null info returned with a success code is reported as well, and that success code is the
    // value printed.
    if (FAILED(hr) || !info)
        return Problem(m_where, "GetTypeInfo", hr);
    // The start value matches no real typekind. When GetTypeInfoType fails, hr keeps the failure
    // and the kind comparison below is skipped.
    TYPEKIND kind = TKIND_MAX;
    if (FAILED(hr = lib->GetTypeInfoType(index, &kind)))
        Problem(m_where, "GetTypeInfoType", hr);

    // The type and, for a dual, its interface view.
    ITypeInfo* views[2] = {info, nullptr};
    HREFTYPE other;
    TYPEATTR* attr = nullptr;
    // This first GetTypeAttr only checks the kind and finds the dual's interface view. Its failure
    // goes unreported here because the loop below calls GetTypeAttr on the same view again and
    // reports it there.
    if (SUCCEEDED(info->GetTypeAttr(&attr))) {
        // The library names the kind of the type's default view.
        if (SUCCEEDED(hr) && kind != attr->typekind)
            Problem(m_where, "GetTypeInfoType", E_FAIL);
        // Index -1 on a dual dispinterface gives the reference to its vtable interface. The second
        // view obtained from it is owned here and released at the end of Type.
        if ((attr->wTypeFlags & TYPEFLAG_FDUAL) && SUCCEEDED(info->GetRefTypeOfImplType(-1, &other))) {
            hr = info->GetRefTypeInfo(other, &views[1]);
            if (FAILED(hr))
                Problem(m_where, "GetRefTypeInfo(-1)", hr);
        }
        info->ReleaseTypeAttr(attr);
    }
    for (ITypeInfo* view : views) {
        if (!view)
            continue;
        if (FAILED(hr = view->GetTypeAttr(&attr))) {
            Problem(m_where, "GetTypeAttr", hr);
            continue;
        }
        BSTR name = nullptr, doc = nullptr;
        DWORD helpContext = 0;
        if (FAILED(hr = view->GetDocumentation(MEMBERID_NIL, &name, &doc, &helpContext, nullptr)))
            Problem(m_where, "GetDocumentation", hr);
        ITypeLib* container = nullptr;
        UINT containerIndex = 0;
        // Each view must name this library and this same index as its container, so a dual's
        // interface view must share its index with the dispatch view. A success with no library or
        // another index is reported as E_FAIL.
        if (FAILED(hr = view->GetContainingTypeLib(&container, &containerIndex)) || !container
            || containerIndex != index)
            Problem(m_where, "GetContainingTypeLib", FAILED(hr) ? hr : E_FAIL);
        if (container)
            container->Release();
        // The main view begins with "type " and the interface view with "  view ". Its members are
        // indented one level deeper than the header: two spaces under a type, four under a view.
        std::string line = std::string(view == info ? "type " : "  view ") + KindName(attr->typekind) + " "
                           + TakeText(name) + " " + UuidText(attr->guid) + " "
                           + std::to_string(attr->wMajorVerNum) + "." + std::to_string(attr->wMinorVerNum)
                           + " flags " + Hex(attr->wTypeFlags) + " size "
                           + std::to_string(attr->cbSizeInstance) + " align "
                           + std::to_string(attr->cbAlignment) + " vft " + std::to_string(attr->cbSizeVft);
        if (attr->typekind == TKIND_ALIAS)
            line += " = " + Typed(view, attr->tdescAlias);
        // Empty documentation is left off the line, while a zero help context is left off by
        // HelpContextText.
        const std::string docText = TakeText(doc);
        if (!docText.empty())
            line += " doc " + Quoted(docText);
        line += HelpContextText(helpContext);
        Line(line);
        // Called before ReleaseTypeAttr, since Members reads the counts through the attr it is
        // given.
        Members(view, *attr, view == info ? "  " : "    ");
        view->ReleaseTypeAttr(attr);
    }
    if (views[1])
        views[1]->Release();
    info->Release();
}

void Walker::Members(ITypeInfo* info, const TYPEATTR& attr, const std::string& indent)
{
    // Each implemented type's HREFTYPE is wrapped in a USERDEFINED TYPEDESC, so TypeDescText
    // resolves its name and Typed reports one that leads nowhere.
    for (UINT i = 0; i < attr.cImplTypes; ++i) {
        HREFTYPE href;
        INT flags = 0;
        HRESULT hr = info->GetRefTypeOfImplType(i, &href);
        if (FAILED(hr)) {
            Problem(m_where, "GetRefTypeOfImplType", hr);
            continue;
        }
        // When the flags cannot be read the line is still written, with flags 0.
        if (FAILED(hr = info->GetImplTypeFlags(i, &flags)))
            Problem(m_where, "GetImplTypeFlags", hr);
        TYPEDESC ref{};
        ref.vt = VT_USERDEFINED;
        ref.hreftype = href;
        const std::string target = Typed(info, ref);
        Line(indent + "impl " + std::to_string(i) + " flags " + Hex(static_cast<DWORD>(flags)) + " "
             + target);
    }
    for (UINT i = 0; i < attr.cFuncs; ++i)
        Function(info, i, indent);
    for (UINT i = 0; i < attr.cVars; ++i)
        Variable(info, i, indent);
}

void Walker::Function(ITypeInfo* info, UINT index, const std::string& indent)
{
    FUNCDESC* func = nullptr;
    HRESULT hr = info->GetFuncDesc(index, &func);
    if (FAILED(hr))
        return Problem(m_where, "GetFuncDesc", hr);
    // One slot for the member's name plus one per parameter, e.g. cParams 2 gives 3 slots: name,
    // first parameter, second parameter. GetNames reports in count how many it filled, which can
    // be fewer.
    std::vector<BSTR> names(static_cast<std::size_t>(func->cParams) + 1, nullptr);
    UINT count = 0;
    if (FAILED(hr = info->GetNames(func->memid, names.data(), static_cast<UINT>(names.size()), &count)))
        Problem(m_where, "GetNames", hr);
    std::vector<std::string> texts;
    // Only the filled slots are converted and freed; the others stay null.
    for (UINT i = 0; i < count; ++i)
        texts.push_back(TakeText(names[i]));
    BSTR doc = nullptr;
    DWORD helpContext = 0;
    if (FAILED(hr = info->GetDocumentation(func->memid, nullptr, &doc, &helpContext, nullptr)))
        Problem(m_where, "GetDocumentation(member)", hr);
    // texts[0] is the function's own name; "?" is printed when GetNames gave no names at all.
    std::string line = indent + "func " + Hex(static_cast<DWORD>(func->memid)) + " "
                       + (texts.empty() ? std::string("?") : texts[0]) + " " + FuncKindName(func->funckind)
                       + " " + InvokeName(func->invkind) + " vft " + std::to_string(func->oVft) + " opt "
                       + std::to_string(func->cParamsOpt) + " flags " + Hex(func->wFuncFlags) + " returns "
                       + Typed(info, func->elemdescFunc.tdesc);
    const std::string docText = TakeText(doc);
    if (!docText.empty())
        line += " doc " + Quoted(docText);
    line += HelpContextText(helpContext);
    Line(line);
    for (int p = 0; p < func->cParams; ++p) {
        const ELEMDESC& elem = func->lprgelemdescParam[p];
        const USHORT flags = elem.paramdesc.wParamFlags;
        // Parameter p takes name p + 1. A parameter beyond the names that GetNames returned prints
        // with an empty name.
        std::string param = indent + "  param "
                            + (static_cast<std::size_t>(p) + 1 < texts.size() ? texts[p + 1] : "") + " "
                            + ParamFlagsText(flags) + " " + Typed(info, elem.tdesc);
        // A default is shown only when the flag is set and the extended description is present;
        // either one alone shows nothing.
        if ((flags & PARAMFLAG_FHASDEFAULT) && elem.paramdesc.pparamdescex)
            param += " = " + VariantText(elem.paramdesc.pparamdescex->varDefaultValue);
        Line(param);
    }
    // Released last, because elem points into the FUNCDESC's parameter array.
    info->ReleaseFuncDesc(func);
}

void Walker::Variable(ITypeInfo* info, UINT index, const std::string& indent)
{
    VARDESC* var = nullptr;
    HRESULT hr = info->GetVarDesc(index, &var);
    if (FAILED(hr))
        return Problem(m_where, "GetVarDesc", hr);
    BSTR name = nullptr;
    UINT count = 0;
    // Only the variable's own name is asked for. Any count other than 1 is a problem even when the
    // call succeeds.
    if (FAILED(hr = info->GetNames(var->memid, &name, 1, &count)) || count != 1)
        Problem(m_where, "GetNames(var)", FAILED(hr) ? hr : E_FAIL);
    BSTR doc = nullptr;
    if (FAILED(hr = info->GetDocumentation(var->memid, nullptr, &doc, nullptr, nullptr)))
        Problem(m_where, "GetDocumentation(var)", hr);
    std::string line = indent + "var " + Hex(static_cast<DWORD>(var->memid)) + " "
                       + (count ? TakeText(name) : std::string("?")) + " " + VarKindName(var->varkind)
                       + " flags " + Hex(var->wVarFlags) + " " + Typed(info, var->elemdescVar.tdesc);
    // Constants show their value; the other kinds show their instance offset oInst from the same
    // union.
    if (var->varkind == VAR_CONST)
        line += " = " + (var->lpvarValue ? VariantText(*var->lpvarValue) : "?");
    else
        line += " at " + std::to_string(var->oInst);
    const std::string docText = TakeText(doc);
    if (!docText.empty())
        line += " doc " + Quoted(docText);
    Line(line);
    info->ReleaseVarDesc(var);
}

}  // namespace

// Reads one chain of TYPEDESCs from the outside in. Each PTR, SAFEARRAY or CARRAY adds an opening
// part to prefix and a closing part to suffix, and the first other type fills the middle and ends
// the chain. For example, PTR to SAFEARRAY of BSTR gives "PTR(SAFEARRAY(" + "BSTR" + "))".
std::string TypeDescText(ITypeInfo* context, const TYPEDESC& desc)
{
    std::string prefix, suffix;
    const TYPEDESC* at = &desc;
    for (int depth = 0; at && depth < kMaxTypeDepth; ++depth) {
        switch (at->vt) {
        case VT_PTR:
        case VT_SAFEARRAY:
            prefix += std::string(VtName(at->vt)) + "(";
            // The closing parenthesis goes in front of the suffix so that the innermost wrapper
            // closes first.
            suffix = ")" + suffix;
            at = at->lptdesc;
            continue;
        case VT_CARRAY: {
            if (!at->lpadesc)
                return prefix + "CARRAY(?)" + suffix;
            std::string bounds;
            for (USHORT d = 0; d < at->lpadesc->cDims; ++d) {
                const SAFEARRAYBOUND& b = at->lpadesc->rgbounds[d];
                // A zero lower bound is left out. Bounds {0, 2 elements} and {1, 3 elements} give
                // "[2][1:3]", and an I2 element then reads "CARRAY(I2[2][1:3])".
                bounds += "[" + (b.lLbound ? std::to_string(b.lLbound) + ":" : std::string())
                          + std::to_string(b.cElements) + "]";
            }
            prefix += "CARRAY(";
            suffix = bounds + ")" + suffix;
            at = &at->lpadesc->tdescElem;
            continue;
        }
        case VT_USERDEFINED: {
            ITypeInfo* target = nullptr;
            std::string name = "?";
            // A reference resolves only through the context type. With no context, a failed lookup
            // or an unreadable name it stays "?", which the walker's Typed reports.
            if (context && SUCCEEDED(context->GetRefTypeInfo(at->hreftype, &target)) && target) {
                BSTR text = nullptr;
                if (SUCCEEDED(target->GetDocumentation(MEMBERID_NIL, &text, nullptr, nullptr, nullptr)))
                    name = TakeText(text);
                target->Release();
            }
            return prefix + "USERDEFINED(" + name + ")" + suffix;
        }
        default: {
            const char* name = VtName(at->vt);
            // A vt that VtName does not know prints as its number, e.g. "VT" followed by the
            // decimal value.
            return prefix + (name ? std::string(name) : "VT" + std::to_string(at->vt)) + suffix;
        }
        }
    }
    // Reached when 64 wrappers are read without an end. It is also reached when a PTR or SAFEARRAY
    // has a null inner description, since the loop stops when at is null.
    return prefix + "TOO_DEEP" + suffix;
}

// The result is the type name, a space and the value. Kinds that are not handled print the name
// alone, e.g. VT_EMPTY gives "EMPTY".
std::string VariantText(const VARIANT& v)
{
    char text[96];
    const char* name = VtName(v.vt);
    const std::string kind = name ? name : "VT" + std::to_string(v.vt);
    switch (v.vt) {
    case VT_I1:
        // Cast to signed char so that values of 128 and above print as negative.
        std::snprintf(text, sizeof text, "%d", static_cast<signed char>(v.cVal));
        break;
    case VT_I2:
        std::snprintf(text, sizeof text, "%d", v.iVal);
        break;
    case VT_I4:
    case VT_INT:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(v.lVal));
        break;
    case VT_ERROR:
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(v.scode));
        break;
    case VT_UI1:
        std::snprintf(text, sizeof text, "%u", v.bVal);
        break;
    case VT_UI2:
        std::snprintf(text, sizeof text, "%u", v.uiVal);
        break;
    case VT_UI4:
    case VT_UINT:
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(v.ulVal));
        break;
    case VT_I8:
        std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(v.llVal));
        break;
    case VT_UI8:
        std::snprintf(text, sizeof text, "%" PRIu64, static_cast<std::uint64_t>(v.ullVal));
        break;
    case VT_R4:
        // Nine and seventeen significant digits are enough for a float and a double to read back
        // as the same value.
        std::snprintf(text, sizeof text, "%.9g", v.fltVal);
        break;
    case VT_R8:
    case VT_DATE:
        // A DATE prints as its raw double day count, not as a calendar date.
        std::snprintf(text, sizeof text, "%.17g", v.dblVal);
        break;
    case VT_CY:
        // Currency is a 64-bit count of ten-thousandths and prints as that count over 10000, e.g.
        // 1.5 gives "15000/10000".
        std::snprintf(text, sizeof text, "%" PRId64 "/10000", static_cast<std::int64_t>(v.cyVal.int64));
        break;
    case VT_BOOL:
        // VARIANT_TRUE is -1, so true prints as "-1" and false as "0".
        std::snprintf(text, sizeof text, "%d", v.boolVal);
        break;
    case VT_DECIMAL:
        // The 96-bit magnitude prints as 24 hex digits, high part first, after its sign and scale.
        std::snprintf(text, sizeof text, "sign %u scale %u %08x%08x%08x", v.decVal.sign, v.decVal.scale,
                      static_cast<unsigned>(v.decVal.Hi32), static_cast<unsigned>(v.decVal.Mid32),
                      static_cast<unsigned>(v.decVal.Lo32));
        break;
    case VT_BSTR:
        // Returns directly so that a long string is not limited by the fixed buffer.
        return kind + " " + (v.bstrVal ? Quoted(BstrToUtf8(v.bstrVal)) : "null");
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return kind + (v.punkVal ? " set" : " null");
    default:
        return kind;
    }
    return kind + " " + text;
}

WalkReport WalkTypeLib(ITypeLib* lib, bool withListing)
{
    Walker walker(withListing);
    // A null library gives an empty report with no problems.
    if (lib)
        walker.Library(lib);
    return std::move(walker.Report());
}

}  // namespace drevik::typelib
