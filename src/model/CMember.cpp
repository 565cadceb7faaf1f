#include "CMember.h"

#include "CParameter.h"
#include "ClashRules.h"
#include "FixedSlots.h"
#include "ModelText.h"
#include "OptionState.h"

#include <cctype>
#include <vector>

namespace {

void UpperFirst(CString& name)
{
    if (!name.IsEmpty())
        name.SetAt(0, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
}

void LowerFirst(CString& name)
{
    if (!name.IsEmpty())
        name.SetAt(0, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
}

// How many of the function's parameters can be read when the caller wants this many: never
// more than the function describes.
int ParamCount(const FUNCDESC& funcDesc, int wanted)
{
    const int available = funcDesc.lprgelemdescParam != nullptr ? funcDesc.cParams : 0;
    const int count = wanted < available ? wanted : available;
    return count > 0 ? count : 0;
}

// The names GetNames gives for a function: the function's own first, then its parameters.
class FunctionNames
{
public:
    FunctionNames(ITypeInfo* typeInfo, MEMBERID memid, int wanted)
    {
        // Most functions' names fit the array kept in place; only longer lists take the heap.
        const auto size = static_cast<UINT>(wanted + 1);
        BSTR* names = m_inPlace;
        if (size > kInPlace) {
            m_more.assign(size, nullptr);
            names = m_more.data();
        }
        UINT count = 0;
        if (FAILED(typeInfo->GetNames(memid, names, size, &count)) || count > size)
            count = 0;
        m_names = names;
        m_nCount = static_cast<int>(count);
    }
    ~FunctionNames()
    {
        for (int i = 0; i < m_nCount; ++i)
            SysFreeString(m_names[i]);
    }
    FunctionNames(const FunctionNames&) = delete;
    FunctionNames& operator=(const FunctionNames&) = delete;

    // Name number index (0 is the function's own), empty when there is none.
    CString Get(int index) const { return index < m_nCount ? BstrText(m_names[index]) : CString(); }

private:
    static constexpr UINT kInPlace = 16;
    BSTR m_inPlace[kInPlace] = {};
    std::vector<BSTR> m_more;
    BSTR* m_names = nullptr;
    int m_nCount = 0;
};

}  // namespace

CMember::CMember() {}

void* CMember::operator new(size_t size)
{
    return FixedSlots::New<CMember>(size);
}

void CMember::operator delete(void* object, size_t size)
{
    FixedSlots::Delete<CMember>(object, size);
}

CMember::CMember(ITypeInfo* typeInfo, FUNCDESC* funcDesc, void* /*unused*/)
{
    LoadDocumentation(typeInfo, funcDesc->memid);
    m_memid = funcDesc->memid;
    m_nVtblIndex = funcDesc->oVft / 4;
    m_invkind = funcDesc->invkind;

    m_pReturn = new CParameter(&funcDesc->elemdescFunc, "returnValue", false, typeInfo);
    m_pReturn->m_bRetval = true;
    if (m_pReturn->m_nVarType == VT_NULL)
        m_pReturn->m_nVarType = VT_VOID;

    const int paramCount = ParamCount(*funcDesc, funcDesc->cParams);
    m_arrParams.SetSize(paramCount);
    {
        const FunctionNames names(typeInfo, m_memid, paramCount);
        for (int h = 1; h <= paramCount; ++h) {
            CString name = names.Get(h);
            if (name.IsEmpty())
                name = CString("rhs" + std::to_string(h));
            auto* param = new CParameter(&funcDesc->lprgelemdescParam[h - 1], name, false, typeInfo);
            if (!param->m_bIn && !param->m_bOut && !param->m_bRetval) {
                if (!g_bParamDirectionWarned) {
                    CString text;
                    text.FormatMessage(10008, m_strName.GetString(), param->m_strName.GetString());
                    CString caption;
                    caption.LoadString(10009);
                    MessageBoxA(nullptr, text, caption, MB_OK);
                    g_bParamDirectionWarned = true;
                }
                param->m_bIn = true;
            }
            m_arrParams.SetAt(h - 1, param);
        }
    }

    // A trailing [retval] parameter is the value the Java method returns.
    if (!m_arrParams.IsEmpty()) {
        const int last = m_arrParams.GetSize() - 1;
        CParameter* param = GetParam(last);
        if (param->m_bRetval) {
            delete m_pReturn;
            m_pReturn = param;
            m_arrParams.RemoveAt(last);
        }
    }

    if (m_pReturn->m_nVarType == VT_HRESULT || m_pReturn->m_nVarType == VT_VOID) {
        delete m_pReturn;
        m_pReturn = CParameter::SharedVoid();
    }

    // The Java name is made from the COM name.
    CString name = m_strName;
    if (GetLowerCaseMemberNames())
        LowerFirst(name);

    switch (m_invkind) {
    case INVOKE_PROPERTYPUT:
        m_bProperty = m_arrParams.GetSize() == 1;
        UpperFirst(name);
        name = "set" + name;
        break;
    case INVOKE_PROPERTYGET:
        m_bProperty = m_arrParams.IsEmpty();
        UpperFirst(name);
        if (m_pReturn->m_nVarType == VT_BOOL) {
            if (name.Left(2) != "Is")
                name = "is" + name;
            else
                LowerFirst(name);
        } else {
            name = "get" + name;
        }
        break;
    case INVOKE_PROPERTYPUTREF:
        m_bProperty = true;
        UpperFirst(name);
        name = "set" + name + "ByRef";
        break;
    default:
        break;
    }

    m_strName = name;
    MapNewEnum();
    AvoidJavaNameClash(name);
    m_strName = name;
}

CMember::CMember(ITypeInfo* typeInfo, VARDESC* varDesc, bool get) : m_bProperty(true)
{
    LoadDocumentation(typeInfo, varDesc->memid);
    CString name = m_strName;
    UpperFirst(name);
    name = (get ? "get" : "set") + name;
    AvoidJavaNameClash(name);
    m_strName = name;

    m_memid = varDesc->memid;
    m_nVtblIndex = 0;
    m_invkind = get ? INVOKE_PROPERTYGET : INVOKE_PROPERTYPUT;

    if (get) {
        m_pReturn = new CParameter(&varDesc->elemdescVar, "return value", false, typeInfo);
    } else {
        m_pReturn = new CParameter(nullptr, "return value", false, nullptr);
        m_arrParams.Add(new CParameter(&varDesc->elemdescVar, "rhs", false, typeInfo));
    }

    MapNewEnum();
}

CMember::CMember(ITypeInfo* typeInfo, FUNCDESC* funcDesc, int paramCount)
{
    m_nOmittedParams = funcDesc->cParams - paramCount;
    LoadDocumentation(typeInfo, funcDesc->memid);
    m_memid = funcDesc->memid;
    m_nVtblIndex = funcDesc->oVft / 4;
    m_invkind = funcDesc->invkind;

    CString name = m_strName;
    if (m_invkind == INVOKE_PROPERTYPUT) {
        m_bProperty = paramCount == 1;
        UpperFirst(name);
        name = "set" + name;
    } else if (m_invkind == INVOKE_PROPERTYGET) {
        m_bProperty = paramCount == 0;
        UpperFirst(name);
        name = (funcDesc->elemdescFunc.tdesc.vt == VT_BOOL ? "is" : "get") + name;
    }
    AvoidJavaNameClash(name);
    m_strName = name;

    m_pReturn = new CParameter(&funcDesc->elemdescFunc, "", false, typeInfo);

    const int count = ParamCount(*funcDesc, paramCount);
    const FunctionNames names(typeInfo, m_memid, count);
    for (int h = 1; h <= count; ++h) {
        const CString name = m_invkind == INVOKE_PROPERTYPUT ? CString("rhs") : names.Get(h);
        m_arrParams.Add(new CParameter(&funcDesc->lprgelemdescParam[h - 1], name, false, typeInfo));
    }

    MapNewEnum();
}

CMember::~CMember()
{
    for (int i = 0; i < m_arrParams.GetSize(); ++i)
        delete GetParam(i);
    if (m_pReturn != CParameter::SharedVoid())
        delete m_pReturn;
    m_arrParams.RemoveAll();
}

CParameter* CMember::GetParam(int index) const
{
    return m_arrParams.GetAt(index);
}

void CMember::LoadDocumentation(ITypeInfo* typeInfo, MEMBERID memid)
{
    BSTR name = nullptr;
    BSTR doc = nullptr;
    typeInfo->GetDocumentation(memid, &name, &doc, nullptr, nullptr);
    m_strComName = BstrText(name);
    m_strDoc = CString(doc);
    SysFreeString(name);
    SysFreeString(doc);

    m_strName = m_strComName;
    // A member without a readable name still needs a Java identifier.
    if (m_strName.IsEmpty()) {
        CString name;
        name.Format("member%X", static_cast<unsigned>(memid));
        m_strName = name;
    }
}

void CMember::MapNewEnum()
{
    if (m_strName == "_NewEnum" || m_strName == "get_NewEnum") {
        // The shared void value stays as it is: this member gets a value of its own.
        if (m_pReturn == CParameter::SharedVoid())
            m_pReturn = new CParameter();
        m_pReturn->m_strJavaType = "java.util.Enumeration";
        m_pReturn->m_strDescription = "An enumeration.";
    }
}
