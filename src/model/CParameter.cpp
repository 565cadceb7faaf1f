/*
 * Maps one COM parameter or return value onto Java: its Java name, Java type text, wrapper class,
 * variant type name, description, default value, array bounds and flags. The constructor reads the
 * parameter flags first, because MapType and its helpers consult m_bOut and m_bRetval. MapType
 * then takes one of four paths (safe array, fixed array, pointer or plain VARTYPE), each ending in
 * MapVarType's table lookup. MapUserDefinedType then follows a user-defined reference, recursing
 * through MapAlias for typedefs. A referenced type mapped to Java appears as the mark %T, which
 * ResolveJavaType later replaces by its qualified name; the common texts, the VARTYPE table and
 * the bounds table are built once and shared by every parameter.
 */
#include "CParameter.h"

#include "CClass.h"
#include "CType.h"
#include "ClashRules.h"
#include "JoinedText.h"
#include "OptionState.h"

#include <array>
#include <deque>
#include <mutex>
#include <vector>
#include <string>

using drevik::JoinedText;
using drevik::SharedText;

namespace {

// Typedef chains deeper than this are treated as broken (a malformed library can make a cycle).
constexpr int kMaxAliasDepth = 32;

// The pointee or element description of a VT_PTR or VT_SAFEARRAY; a missing one reads as
// VT_EMPTY so a damaged library cannot make the mapping follow a null pointer.
const TYPEDESC& Target(const TYPEDESC& desc)
{
    static const TYPEDESC empty = {};
    return desc.lptdesc != nullptr ? *desc.lptdesc : empty;
}

// The texts the mapping gives most often, made once: giving one to a value takes no look-up.
struct MappingTexts {
    SharedText Void{"void"};
    SharedText Null{"null"};
    SharedText Int{"int"};
    SharedText Integer{"Integer"};
    SharedText I4{"I4"};
    SharedText Zero{"0"};
    SharedText Object{"Object"};
    SharedText ObjectArray{"Object[]"};
    SharedText Array{"Array"};
    SharedText Variant{"VARIANT"};
    SharedText Record{"RECORD"};
    SharedText Dispatch{"DISPATCH"};
    SharedText Unknown{"UNKNOWN"};
    SharedText ComVoid{"A COM void*"};
    SharedText RefTypeMark{"%T"};
};

const MappingTexts& Texts()
{
    // The function-local static is built on first use, so the texts exist before any parameter is
    // mapped, whatever the order of static initialisation.
    static const MappingTexts texts;
    return texts;
}

// One row of the VARTYPE table; an empty text leaves that value as it is, and a row without
// a wrapper class is no primitive. A VARTYPE that the table does not map keeps the texts that
// name it unsupported instead (its Java type and description), made once as well.
struct TypeRow {
    SharedText javaType;
    SharedText wrapper;
    SharedText variantType;
    SharedText description;
    SharedText defaultValue;
    SharedText unsupportedJavaType;
    SharedText unsupportedDescription;
};

// The shared text the pieces make together, joined without a text of its own.
SharedText Joined(std::string_view first, std::string_view middle, std::string_view last = {})
{
    return SharedText(JoinedText(first, middle, last).Text());
}

CString FormatNumber(const char* format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

const char* const kUnsupportedJavaType = "/* UNSUPPORTED TYPE: %d */ Object";
const char* const kUnsupportedDescription = "An UNSUPPORTED non-automation type: %d";

// The rows by VARTYPE, made once (a type without a row has an empty Java type); the string
// pointer types by reference stand after the last VARTYPE.
constexpr int kByRefLpstrRow = VT_LPWSTR + 1;
constexpr int kByRefLpwstrRow = VT_LPWSTR + 2;

const TypeRow* TypeRows()
{
    static const auto rows = [] {
        std::array<TypeRow, VT_LPWSTR + 3> table{};
        // A field passed as nullptr becomes an empty text, which MapVarType reads as leaving that
        // value as it is.
        const auto row = [&table](int vt, const char* javaType, const char* wrapper, const char* variantType,
                                  const char* description, const char* defaultValue) {
            table[static_cast<std::size_t>(vt)] = TypeRow{SharedText(javaType),
                                                          SharedText(wrapper),
                                                          SharedText(variantType),
                                                          SharedText(description),
                                                          SharedText(defaultValue),
                                                          SharedText(),
                                                          SharedText()};
        };
        row(VT_I2, "short", "Short", "I2", nullptr, "0");
        row(VT_I4, "int", "Integer", "I4", nullptr, "0");
        row(VT_R4, "float", "Float", "R4", nullptr, "0.0F");
        row(VT_R8, "double", "Double", "R8", nullptr, "0.0");
        row(VT_CY, "long", "Long", "CY", "Automation Currency type", "0");
        row(VT_DATE, "java.util.Date", nullptr, "DATE", nullptr, "null");
        row(VT_BSTR, "String", nullptr, "BSTR", nullptr, "null");
        row(VT_DISPATCH, "Object", nullptr, "DISPATCH",
            "A reference to another Automation Object (IDispatch)", "null");
        row(VT_ERROR, "long", "Long", "ERROR", "An error code", "0");
        row(VT_HRESULT, "long", "Long", "ERROR", "An error code", "0");
        row(VT_BOOL, "boolean", "Boolean", "BOOL", nullptr, "false");
        row(VT_VARIANT, "Object", nullptr, "VARIANT", "A Variant", "null");
        row(VT_UNKNOWN, "Object", nullptr, "DISPATCH", "A reference to another Object (IUnknown)", "null");
        row(VT_I1, "byte", "Byte", "I1", "An signed byte", "0");
        row(VT_UI1, "byte", "Byte", "UI1", "An unsigned byte", "0");
        row(VT_UI2, "short", "Short", "UI2", nullptr, "0");
        row(VT_UI4, "int", "Integer", "UI4", nullptr, "0");
        row(VT_I8, "long", "Long", "I8", "Signed 64-bit int", "0");
        row(VT_UI8, "long", "Long", "UI8", "Unsigned 64-bit int", "0");
        row(VT_INT, "int", "Integer", "INT", nullptr, "0");
        row(VT_UINT, "int", "Integer", "UINT", nullptr, "0");
        row(VT_SAFEARRAY, "Object", nullptr, "VARIANT",
            "A SAFEARRAY (UNSUPPORTED: arrays are currently only supported in VARIANTs.  "
            "Contact Calleth if you would like to see this type supported)",
            "null");
        row(VT_LPSTR, "String", nullptr, "LPSTR", "A String", "null");
        row(VT_LPWSTR, "String", nullptr, "LPWSTR", "A String", "null");
        row(kByRefLpstrRow, "String", nullptr, "LPLPSTR", "A String", "null");
        row(kByRefLpwstrRow, "String", nullptr, "LPLPWSTR", "A String", "null");
        // Each VARTYPE up to VT_LPWSTR without a row gets its unsupported texts now, so MapVarType
        // does not format them on every call; larger VARTYPEs are formatted when they are met.
        for (int vt = 0; vt <= VT_LPWSTR; ++vt) {
            TypeRow& unmapped = table[static_cast<std::size_t>(vt)];
            if (unmapped.javaType.IsEmpty()) {
                unmapped.unsupportedJavaType = FormatNumber(kUnsupportedJavaType, vt);
                unmapped.unsupportedDescription = FormatNumber(kUnsupportedDescription, vt);
            }
        }
        return table;
    }();
    return rows.data();
}

}  // namespace

CParameter::CParameter(ELEMDESC* elem, std::string_view name, bool optional, ITypeInfo* typeInfo)
    : m_bOptional(optional)
{
    // The Java name: the first letter made lower case, clear of Java's own words. Most names
    // need neither, and are taken as they are.
    const char first = name.empty() ? '\0' : drevik::AsciiLower(name[0]);
    // Example: "Count" lowers to "count" and takes the else branch; "index", if it does not clash,
    // is kept as the shared text unchanged.
    if ((name.empty() || first == name[0]) && !ClashesWithJava(name)) {
        m_strName = SharedText(name);
    } else {
        CString javaName(name);
        javaName.SetAt(0, first);
        AvoidJavaNameClash(javaName);
        m_strName = javaName;
    }

    // The flags are set before MapType because the pointer and holder rules read m_bOut and
    // m_bRetval. With no element description, the optional flag passed in stays.
    if (elem != nullptr) {
        const USHORT flags = elem->paramdesc.wParamFlags;
        m_bIn = (flags & PARAMFLAG_FIN) != 0;
        m_bOut = (flags & PARAMFLAG_FOUT) != 0;
        m_bLcid = (flags & PARAMFLAG_FLCID) != 0;
        m_bRetval = (flags & PARAMFLAG_FRETVAL) != 0;
        m_bOptional = (flags & PARAMFLAG_FOPT) != 0;
    }

    // The name is already set here, since a type without its own description gets "The <name>". A
    // null description maps as void.
    MapType(1, elem != nullptr ? &elem->tdesc : nullptr, typeInfo);

    // The default value is read after the mapping, so a declared default replaces the type's
    // default.
    if (elem != nullptr)
        ReadDefaultValue(elem->paramdesc);
}

CParameter::CParameter()
{
    // TKIND_MAX stands for no referenced type, the same value MapUserDefinedType resets to.
    m_nRefTypeKind = TKIND_MAX;
    m_nVarType = VT_VOID;
    MapVarType(VT_VOID, &m_strJavaType, &m_strVariantType, &m_strDescription, &m_strDefaultValue);
}

CParameter::~CParameter() = default;

CParameter* CParameter::SharedVoid()
{
    // Never deleted: members released late in the process's exit may still point at it.
    static CParameter* const value = new CParameter();
    return value;
}

namespace {

// The dimension sizes of the fixed-size array values, by entry number (from 1); an entry
// given back is used again. Values are made and read on any thread.
class BoundsTable
{
public:
    using Counts = std::array<int, CParameter::MaxBounds>;

    // Entries are numbered from 1 so that 0 can mean no entry in Bounds, and a returned entry is
    // reused before the table grows. Example: Make gives 1 and 2; after Give(1), the next Make
    // gives 1 again, refilled with -1.
    std::uint32_t Make()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::uint32_t entry = 0;
        if (!m_free.empty()) {
            entry = m_free.back();
            m_free.pop_back();
        } else {
            // A deque keeps the existing entries in place when it grows.
            m_entries.emplace_back();
            entry = static_cast<std::uint32_t>(m_entries.size());
        }
        // -1 marks a dimension whose size was never set.
        m_entries[entry - 1].fill(-1);
        return entry;
    }
    void Give(std::uint32_t entry)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(entry);
    }
    int Get(std::uint32_t entry, int dimension)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries[entry - 1][static_cast<std::size_t>(dimension)];
    }
    void Set(std::uint32_t entry, int dimension, int count)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_entries[entry - 1][static_cast<std::size_t>(dimension)] = count;
    }

private:
    std::mutex m_mutex;
    std::deque<Counts> m_entries;
    std::vector<std::uint32_t> m_free;
};

BoundsTable& TheBounds()
{
    // Never deleted: values released late in the process's exit may still give entries back.
    static BoundsTable* const table = new BoundsTable;
    return *table;
}

}  // namespace

CParameter::Bounds::~Bounds()
{
    // The entry goes onto the free list for reuse.
    if (m_nEntry != 0)
        TheBounds().Give(m_nEntry);
}

int CParameter::Bounds::Get(int dimension) const
{
    return TheBounds().Get(m_nEntry, dimension);
}

void CParameter::Bounds::Set(int dimension, int count)
{
    // Dimensions outside 0 to MaxBounds-1 are dropped.
    if (dimension < 0 || dimension >= MaxBounds)
        return;
    // An entry is made only on the first Set, so parameters that are not fixed arrays take none.
    if (m_nEntry == 0)
        m_nEntry = TheBounds().Make();
    TheBounds().Set(m_nEntry, dimension, count);
}

// The default value of an optional parameter. Only a parameter flagged as having one is read;
// a value that cannot be turned into text keeps the type's default.
void CParameter::ReadDefaultValue(const PARAMDESC& paramDesc)
{
    if ((paramDesc.wParamFlags & PARAMFLAG_FHASDEFAULT) == 0 || paramDesc.pparamdescex == nullptr)
        return;

    const VARIANT& value = paramDesc.pparamdescex->varDefaultValue;
    // VARIANT_TRUE is -1, so any nonzero boolean is written as true. Interface defaults are
    // written as the interface name.
    switch (value.vt) {
    case VT_DISPATCH:
        m_strDefaultValue = "IDispatch";
        return;
    case VT_UNKNOWN:
        m_strDefaultValue = "IUnknown";
        return;
    case VT_BOOL:
        m_strDefaultValue = value.boolVal != 0 ? "true" : "false";
        return;
    default:
        break;
    }

    VARIANT text;
    VariantInit(&text);
    // The value is copied so the type information's VARIANT stays unchanged, and the copy is
    // converted in place. Example: VT_I4 5 gives the text 5, and a string default is taken without
    // quotes. On failure, the type's default from MapType stays.
    HRESULT hr = VariantCopy(&text, &value);
    if (SUCCEEDED(hr) && text.vt != VT_BSTR)
        hr = VariantChangeType(&text, &text, 0, VT_BSTR);
    if (SUCCEEDED(hr))
        m_strDefaultValue = CString(text.bstrVal);
    // Frees the BSTR that the copy or the conversion allocated.
    VariantClear(&text);
}

void CParameter::MapType(int pass, const TYPEDESC* desc, ITypeInfo* typeInfo)
{
    // Reset for every mapping, including the nested ones that MapAlias starts, which is why
    // MapAlias saves it.
    m_bInArrayByRef = false;

    if (desc == nullptr) {
        m_nVarType = VT_VOID;
        MapVarType(VT_VOID, &m_strJavaType, &m_strVariantType, &m_strDescription, &m_strDefaultValue);
    } else if (desc->vt == VT_SAFEARRAY) {
        MapSafeArray(*desc);
    } else if (desc->vt == VT_CARRAY) {
        MapFixedArray(*desc);
    } else if (desc->vt == VT_PTR) {
        MapPointer(*desc);
    } else {
        m_nVarType = desc->vt;
        MapVarType(desc->vt, &m_strJavaType, &m_strVariantType, &m_strDescription, &m_strDefaultValue);
    }

    // Example: a VT_I4 parameter named count, whose row has no description, gets "The count".
    if (m_nVarType != VT_VOID && m_strDescription.IsEmpty())
        m_strDescription = Joined("The ", m_strName.Text().str());

    // Called in every case: it resets the referenced kind and, for a user-defined type, replaces
    // the interim texts from MapVarType. A VT_USERDEFINED has no row, so it first maps as
    // unsupported.
    MapUserDefinedType(pass, desc, typeInfo);
}

void CParameter::MapSafeArray(const TYPEDESC& desc)
{
    const TYPEDESC& element = Target(desc);
    MapVarType(element.vt, &m_strJavaType, &m_strVariantType, &m_strDescription, &m_strDefaultValue);
    m_bArray = true;
    m_strDefaultValue = Texts().Null;
    m_strWrapperClass.Empty();
    // Example: SAFEARRAY(BSTR) gives Object with variant type Array and VT_BSTR|VT_ARRAY here, or
    // String[] with BSTRArray and VT_BSTR otherwise.
    if (GetArraysAsObjects()) {
        // m_bPrimitive keeps what the element's row gave: the proxy writer relies on it.
        m_strJavaType = Texts().Object;
        m_strVariantType = Texts().Array;
        m_nVarType = element.vt | VT_ARRAY;
    } else {
        m_bPrimitive = false;
        m_strJavaType += "[]";
        m_strVariantType += "Array";
        m_nVarType = element.vt;
    }
}

void CParameter::MapFixedArray(const TYPEDESC& desc)
{
    static const ARRAYDESC noArray = {};
    const ARRAYDESC& array = desc.lpadesc != nullptr ? *desc.lpadesc : noArray;
    MapVarType(array.tdescElem.vt, &m_strJavaType, &m_strVariantType, &m_strDescription, &m_strDefaultValue);
    m_bPrimitive = false;
    // Only ten dimension sizes can be recorded; the Java type keeps the same count so that
    // it agrees with the recorded bounds.
    const int dims = array.cDims < MaxBounds ? array.cDims : MaxBounds;
    for (int d = 0; d < dims; ++d) {
        m_anBounds.Set(d, static_cast<int>(array.rgbounds[d].cElements));
        m_strJavaType += "[]";
    }
    m_strVariantType += "Array";
    m_bArray = true;
    m_nVarType = array.tdescElem.vt;
    m_strDefaultValue = Texts().Null;
    m_strWrapperClass.Empty();
}

void CParameter::MapPointer(const TYPEDESC& desc)
{
    const TYPEDESC& pointee = Target(desc);
    const bool safeArray = pointee.vt == VT_SAFEARRAY;
    // An out value names what the pointer points to, and a pointer to a pointer takes the inner
    // type. Example: [out] long* gives VT_I4|VT_BYREF, and MapVarType's holder rule then makes it
    // int[].
    if (m_bOut) {
        m_nVarType = pointee.vt | VT_BYREF;
        if (pointee.vt == VT_PTR)
            m_nVarType = Target(pointee).vt | VT_BYREF;
        if (safeArray) {
            const TYPEDESC& element = Target(pointee);
            m_bArray = true;
            m_nVarType = element.vt == VT_PTR ? Target(element).vt : (element.vt | VT_BYREF);
            m_strDefaultValue = Texts().Null;
        }
        // Neither the by-reference flag nor the holder rule applies to a retval: [out, retval]
        // BSTR* maps to String.
        if (m_bRetval)
            m_nVarType &= ~VT_BYREF;
    } else if (safeArray) {
        m_bArray = true;
        m_bInArrayByRef = true;
        m_nVarType = Target(pointee).vt;
        m_strDefaultValue = Texts().Null;
    } else {
        m_nVarType = pointee.vt | VT_BYREF;
    }

    MapVarType(static_cast<VARTYPE>(m_nVarType), &m_strJavaType, &m_strVariantType, &m_strDescription,
               &m_strDefaultValue);

    if (safeArray) {
        m_bPrimitive = false;
        if (GetArraysAsObjects()) {
            m_nVarType |= VT_ARRAY;
            // A retval array is one Object; any other is an Object[].
            m_strJavaType = m_bRetval ? Texts().Object : Texts().ObjectArray;
            m_strVariantType = Texts().Array;
        } else {
            m_strJavaType += "[]";
            m_strVariantType += "Array";
        }
        m_strDefaultValue = Texts().Null;
        m_strWrapperClass.Empty();
    }
}

void CParameter::MapVarType(VARTYPE vt, SharedText* javaType, SharedText* variantType,
                            SharedText* description, SharedText* defaultValue)
{
    // The by-reference bit is handled by the holder rule below, not by the table.
    const VARTYPE t = static_cast<VARTYPE>(vt & ~VT_BYREF);
    const bool byRef = (vt & VT_BYREF) != 0;

    const MappingTexts& texts = Texts();
    m_bPrimitive = false;
    const TypeRow* row = nullptr;
    // By-reference and returned string pointers use their own rows, LPLPSTR and LPLPWSTR.
    if (t == VT_LPSTR && (byRef || m_bRetval))
        row = &TypeRows()[kByRefLpstrRow];
    else if (t == VT_LPWSTR && (byRef || m_bRetval))
        row = &TypeRows()[kByRefLpwstrRow];
    else if (t <= VT_LPWSTR && !TypeRows()[t].javaType.IsEmpty())
        row = &TypeRows()[t];
    // Void takes no row. Its wrapper is the text null, and its other texts stay as they were.
    if (t == VT_EMPTY || t == VT_NULL || t == VT_VOID) {
        *javaType = texts.Void;
        m_strWrapperClass = texts.Null;
    } else if (row != nullptr) {
        *javaType = row->javaType;
        if (!row->wrapper.IsEmpty()) {
            m_strWrapperClass = row->wrapper;
            m_bPrimitive = true;
        }
        if (!row->variantType.IsEmpty())
            *variantType = row->variantType;
        if (!row->description.IsEmpty())
            *description = row->description;
        if (!row->defaultValue.IsEmpty())
            *defaultValue = row->defaultValue;
    } else {
        // Outside the table, the unsupported texts are formatted on each call.
        if (t <= VT_LPWSTR) {
            *javaType = TypeRows()[t].unsupportedJavaType;
            *description = TypeRows()[t].unsupportedDescription;
        } else {
            *javaType = FormatNumber(kUnsupportedJavaType, t);
            *description = FormatNumber(kUnsupportedDescription, t);
        }
        *variantType = texts.Variant;
        *defaultValue = texts.Null;
    }

    // Holder rule: out values and by-reference values travel in one-element arrays.
    if ((m_bOut && !m_bRetval) || byRef) {
        // A void* maps to an int with variant type I4 rather than to a holder array, and it loses
        // its by-reference flag.
        if (t == VT_VOID) {
            *javaType = texts.Int;
            m_strWrapperClass = texts.Integer;
            m_bPrimitive = true;
            *variantType = texts.I4;
            *defaultValue = texts.Zero;
            *description = texts.ComVoid;
            m_nVarType &= ~VT_BYREF;
        } else if (m_bOut || (!g_bTreatInStarAsIn && t != VT_VARIANT)) {
            *javaType += "[]";
            m_strWrapperClass.Empty();
            m_bPrimitive = false;
        }
    }
}

void CParameter::MapUserDefinedType(int /*pass*/, const TYPEDESC* desc, ITypeInfo* typeInfo)
{
    m_nRefTypeKind = TKIND_MAX;
    // Walks through up to two pointers, a safe array with an optional pointer element, and a fixed
    // array to reach a VT_USERDEFINED. Anything else ends the mapping here.
    desc = UserDefinedTarget(desc);
    if (desc == nullptr)
        return;

    ITypeInfo* refInfo = nullptr;
    // Without the referenced type information, the value maps as Object with an error description.
    if (typeInfo == nullptr || FAILED(typeInfo->GetRefTypeInfo(desc->hreftype, &refInfo))
        || refInfo == nullptr) {
        m_nVarType = VT_VOID;
        m_strJavaType = Texts().Object;
        m_strDescription = "Error: Unable to open type library which describes this type";
        return;
    }

    refInfo->AddRef();
    m_pRefType = CType::Create(refInfo);
    // A referenced type mapped to Java is named by the mark %T, which ResolveJavaType resolves
    // later.
    if (m_pRefType != nullptr && m_pRefType->m_bMapped) {
        m_bRefMapped = true;
        m_strRefTypeName = Texts().RefTypeMark;
    }

    bool holderStep = true;
    TYPEATTR* attr = nullptr;
    // If the attributes cannot be read, the texts from MapVarType stay and the holder step still
    // applies.
    if (SUCCEEDED(refInfo->GetTypeAttr(&attr)) && attr != nullptr) {
        holderStep = MapReferencedKind(attr, refInfo);
        refInfo->ReleaseTypeAttr(attr);
    }
    refInfo->Release();

    // Holder step for user-defined types: an out value becomes a one-element array and travels by
    // reference, as MapVarType does for plain types. It is skipped after a typedef, whose mapping
    // already did it.
    if (holderStep && m_bOut && !m_bRetval) {
        m_strJavaType += "[]";
        m_nVarType |= VT_BYREF;
        m_strWrapperClass.Empty();
        m_bPrimitive = false;
    }
}

const TYPEDESC* CParameter::UserDefinedTarget(const TYPEDESC* desc)
{
    if (desc == nullptr)
        return nullptr;
    // Walk to the user-defined type behind pointers and arrays.
    for (int level = 0; level < 2 && desc->vt == VT_PTR; ++level)
        desc = &Target(*desc);
    if (desc->vt == VT_SAFEARRAY) {
        desc = &Target(*desc);
        if (desc->vt == VT_PTR && desc->lptdesc != nullptr)
            desc = desc->lptdesc;
    }
    if (desc->vt == VT_CARRAY) {
        if (desc->lpadesc == nullptr)
            return nullptr;
        desc = &desc->lpadesc->tdescElem;
    }
    return desc->vt == VT_USERDEFINED ? desc : nullptr;
}

bool CParameter::MapReferencedKind(TYPEATTR* attr, ITypeInfo* refInfo)
{
    // A view of the shared text, which stays as it is when the name is emptied.
    const std::string_view refName = m_strRefTypeName.Text().str();
    m_nRefTypeKind = attr->typekind;
    switch (attr->typekind) {
    // An enum maps as a plain int constant and keeps no Java class name. Its description is "A %T
    // constant", or "A  constant" when the enum is not mapped.
    case TKIND_ENUM:
        m_nVarType = VT_I4;
        m_strDescription = Joined("A ", refName, " constant");
        m_strJavaType = Texts().Int;
        m_strWrapperClass = Texts().Integer;
        m_strVariantType = Texts().I4;
        m_strDefaultValue = Texts().Zero;
        m_strRefTypeName.Empty();
        if (m_bArray) {
            m_strJavaType += "[]";
            m_strDescription += " array";
            m_strWrapperClass.Empty();
            m_strDefaultValue = Texts().Null;
        }
        return true;
    case TKIND_RECORD:
        // A structure uses its Java class when mapped, otherwise Object, and is passed as a
        // record.
        m_strDescription = Joined("A Structure: ", refName);
        m_strJavaType = m_strRefTypeName.IsEmpty() ? Texts().Object : m_strRefTypeName;
        if (m_bArray)
            m_strJavaType += "[]";
        m_strVariantType = Texts().Record;
        m_nVarType = VT_RECORD;
        m_strDefaultValue = Texts().Null;
        return true;
    case TKIND_INTERFACE:
    case TKIND_DISPATCH: {
        const bool dispatch = attr->typekind == TKIND_DISPATCH;
        m_strDescription = Joined("A reference to a ", refName);
        m_strJavaType = m_strRefTypeName.IsEmpty() ? Texts().Object : m_strRefTypeName;
        m_strVariantType = dispatch ? Texts().Dispatch : Texts().Unknown;
        m_strDefaultValue = Texts().Null;
        const int plain = dispatch ? VT_DISPATCH : VT_UNKNOWN;
        // A mapped interface is marked VT_USERDEFINED, and an unmapped one VT_DISPATCH or
        // VT_UNKNOWN. Arrays always take the plain type.
        m_nVarType = m_bRefMapped ? VT_USERDEFINED : plain;
        if (m_bArray) {
            m_nVarType = plain;
            m_strJavaType += "[]";
            m_strDescription += " array";
        }
        return true;
    }
    case TKIND_COCLASS:
        m_strDescription = Joined("A reference to a ", refName);
        m_strJavaType = m_strRefTypeName.IsEmpty() ? Texts().Object : m_strRefTypeName;
        m_strVariantType = Texts().Dispatch;
        m_nVarType = m_bRefMapped ? VT_USERDEFINED : VT_DISPATCH;
        m_strDefaultValue = Texts().Null;
        return true;
    case TKIND_ALIAS:
        // Typedefs nested deeper than kMaxAliasDepth fall through to the unsupported mapping
        // below, so a cycle such as A to B to A ends after 32 levels.
        if (m_nAliasDepth < kMaxAliasDepth) {
            // The typedef's mapping has given an out value its holder already.
            MapAlias(attr, refInfo);
            return false;
        }
        break;
    default:
        break;
    }
    // Any other kind maps as an Object in a VARIANT, with the kind number in the description.
    m_strDescription = Joined(FormatNumber("An UNSUPPORTED Tkind '%d': ", attr->typekind).str(), refName);
    m_strJavaType = Texts().Object;
    m_strVariantType = Texts().Variant;
    m_nVarType = VT_VARIANT;
    m_strDefaultValue = Texts().Null;
    return true;
}

// A typedef: its target is mapped in its place, then marked as coming from the typedef.
void CParameter::MapAlias(TYPEATTR* attr, ITypeInfo* aliasInfo)
{
    // The array flags belong to the outer declaration. They are cleared so the target maps as a
    // single value, then put back so the array suffix is added only once.
    const bool array = m_bArray;
    const bool inArrayByRef = m_bInArrayByRef;
    m_bArray = false;
    m_bInArrayByRef = false;

    // Emptied so the target's mapping can give its own description, or "The <name>", before the
    // typedef note is added.
    m_strDescription.Empty();
    ++m_nAliasDepth;
    // MapReferencedKind checks the depth count, which is raised around this recursion.
    MapType(0, &attr->tdescAlias, aliasInfo);
    --m_nAliasDepth;

    m_bArray = array;
    m_bInArrayByRef = inArrayByRef;
    // The target's mapping already gave an out value its Java holder; it also travels by
    // reference, as it would without the typedef.
    if (m_bOut && !m_bRetval && m_nVarType != VT_VOID)
        m_nVarType |= VT_BYREF;
    if (m_bArray) {
        m_strJavaType += "[]";
        m_bPrimitive = false;
        m_strVariantType += "Array";
        m_strDefaultValue = Texts().Null;
        m_strWrapperClass.Empty();
        m_strDescription += " (An array of " + m_strRefTypeName + " COM typedef) ";
    } else {
        m_strDescription += " (A " + m_strRefTypeName + " COM typedef) ";
    }
}

CString CParameter::GetRefTypeGuid() const
{
    // Empty when no type is referenced.
    return m_pRefType != nullptr ? m_pRefType->m_strGuid : CString("");
}

CString CParameter::ResolveJavaType(const CString& text) const
{
    // Most texts hold no mark and are returned without building a new string.
    if (m_pRefType == nullptr || text.str().find("%T") == std::string::npos)
        return text;
    std::string resolved;
    AppendResolved(resolved, text);
    return CString(std::move(resolved));
}

void CParameter::AppendResolved(std::string& out, const CString& text) const
{
    const std::string& source = text.str();
    size_t mark = m_pRefType != nullptr ? source.find("%T") : std::string::npos;
    if (mark == std::string::npos) {
        out += source;
        return;
    }
    // The qualified name (package, ".", name) in place of every "%T".
    const std::string& package = m_pRefType->m_strJavaPackage.str();
    const std::string& name = m_pRefType->m_strName.str();
    // Room for one replacement is reserved; further marks grow the string as usual.
    out.reserve(out.size() + source.size() + package.size() + 1 + name.size());
    size_t done = 0;
    // Example: %T[] with package lib and name Doc gives lib.Doc[]; with no package, it gives
    // Doc[].
    for (; mark != std::string::npos; mark = source.find("%T", done)) {
        out.append(source, done, mark - done);
        if (!package.empty())
            out.append(package).append(1, '.');
        out.append(name);
        done = mark + 2;
    }
    out.append(source, done, std::string::npos);
}

void CParameter::UnmapClassWithoutInterfaces()
{
    const auto* coclass = dynamic_cast<const CClass*>(m_pRefType);
    // Only a mapped coclass reference whose class lists no interfaces is changed; it falls back to
    // Object and VT_DISPATCH.
    if (!m_bRefMapped || m_nRefTypeKind != TKIND_COCLASS || coclass == nullptr
        || coclass->m_arrInterfaces.GetSize() != 0)
        return;
    m_bRefMapped = false;
    m_strRefTypeName.Empty();
    // Example: %T[] becomes Object[], and "A reference to a %T" loses the mark.
    m_strJavaType.Replace("%T", "Object");
    m_strDescription.Replace("%T", "");
    // The flags outside VT_TYPEMASK, such as VT_BYREF, are kept.
    if ((m_nVarType & VT_TYPEMASK) == VT_USERDEFINED)
        m_nVarType = (m_nVarType & ~VT_TYPEMASK) | VT_DISPATCH;
}
