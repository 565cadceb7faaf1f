#include "CMember.h"

#include "CParameter.h"
#include "ClashRules.h"
#include "JoinedText.h"
#include "ModelText.h"
#include "OptionState.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

void UpperFirst(CString& name)
{
    if (!name.IsEmpty())
        name.SetAt(0, drevik::AsciiUpper(name[0]));
}

// How many of the function's parameters can be read when the caller wants this many: never
// more than the function describes.
int ParamCount(const FUNCDESC& funcDesc, int wanted)
{
    const int available = funcDesc.lprgelemdescParam != nullptr ? funcDesc.cParams : 0;
    const int count = wanted < available ? wanted : available;
    return count > 0 ? count : 0;
}

// A member's texts from the type information (GetMemberTexts): its name and its documentation
// string, viewed where the type information keeps them, and the names of its first
// parameters, copied end to end into one text at once: making a parameter can load another
// type's members, and a type information may keep the texts it hands over only until its next
// call.
class MemberTexts
{
public:
    MemberTexts(ITypeInfo* typeInfo, MEMBERID memid, int wanted)
    {
        // Most functions' names fit the arrays kept in place; only longer lists take the heap.
        const auto size = static_cast<UINT>(wanted > 0 ? wanted : 0);
        std::string_view inPlace[kInPlace];
        std::vector<std::string_view> more;
        std::string_view* params = inPlace;
        if (size > kInPlace) {
            more.resize(size);
            params = more.data();
            m_moreEnds.resize(size - kInPlace);
        }
        UINT count = 0;
        typeInfo->GetMemberTexts(memid, &m_name, &m_doc, params, size, &count);
        m_nCount = static_cast<int>(count < size ? count : size);
        std::string room;
        for (int h = 1; h <= m_nCount; ++h) {
            m_params += ComText(params[h - 1], room);
            End(h) = m_params.size();
        }
    }
    MemberTexts(const MemberTexts&) = delete;
    MemberTexts& operator=(const MemberTexts&) = delete;

    std::string_view Name() const { return m_name; }
    std::string_view Doc() const { return m_doc; }
    // Parameter name number h (1 is the first), empty when there is none.
    std::string_view Param(int h) const
    {
        if (h < 1 || h > m_nCount)
            return {};
        const std::size_t begin = h > 1 ? End(h - 1) : 0;
        return std::string_view(m_params).substr(begin, End(h) - begin);
    }

private:
    static constexpr UINT kInPlace = 6;

    // Where parameter name number h ends in m_params.
    std::size_t& End(int h)
    {
        return h <= static_cast<int>(kInPlace) ? m_ends[h - 1] : m_moreEnds[h - 1 - kInPlace];
    }
    std::size_t End(int h) const { return const_cast<MemberTexts*>(this)->End(h); }

    std::string_view m_name;
    std::string_view m_doc;
    std::string m_params;
    std::size_t m_ends[kInPlace] = {};
    std::vector<std::size_t> m_moreEnds;
    int m_nCount = 0;
};

}  // namespace

CMember::CMember() {}

CMember::CMember(ITypeInfo* typeInfo, FUNCDESC* funcDesc, void* /*unused*/)
{
    const int paramCount = ParamCount(*funcDesc, funcDesc->cParams);
    const MemberTexts texts(typeInfo, funcDesc->memid, paramCount);
    TakeDocumentation(texts.Name(), texts.Doc(), funcDesc->memid);
    m_memid = funcDesc->memid;
    m_nVtblIndex = funcDesc->oVft / 4;
    m_invkind = funcDesc->invkind;

    // An HRESULT or void return ends as the shared void value whatever the parameters hold
    // (a [retval] one takes its place): it is not made only to be dropped.
    const VARTYPE returned = funcDesc->elemdescFunc.tdesc.vt;
    if (returned == VT_HRESULT || returned == VT_VOID) {
        m_pReturn = CParameter::SharedVoid();
    } else {
        m_pReturn = new CParameter(&funcDesc->elemdescFunc, "returnValue", false, typeInfo);
        m_pReturn->m_bRetval = true;
        if (m_pReturn->m_nVarType == VT_NULL)
            m_pReturn->m_nVarType = VT_VOID;
    }

    m_arrParams.SetSize(paramCount);
    for (int h = 1; h <= paramCount; ++h) {
        std::string unnamed;
        std::string_view name = texts.Param(h);
        if (name.empty())
            name = unnamed = "rhs" + std::to_string(h);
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

    // A trailing [retval] parameter is the value the Java method returns.
    if (!m_arrParams.IsEmpty()) {
        const int last = m_arrParams.GetSize() - 1;
        CParameter* param = GetParam(last);
        if (param->m_bRetval) {
            if (m_pReturn != CParameter::SharedVoid())
                delete m_pReturn;
            m_pReturn = param;
            m_arrParams.RemoveAt(last);
        }
    }

    if (m_pReturn != CParameter::SharedVoid()
        && (m_pReturn->m_nVarType == VT_HRESULT || m_pReturn->m_nVarType == VT_VOID)) {
        delete m_pReturn;
        m_pReturn = CParameter::SharedVoid();
    }

    // The Java name is made from the COM name: an accessor's from a prefix, the name with its
    // first letter made upper case, and a suffix; a method's is the name, its first letter made
    // lower case under LowerCaseMemberNames.
    const std::string_view comName = m_strName.Text().str();
    const char* prefix = "";
    const char* suffix = "";
    using FirstLetter = drevik::JoinedText::FirstLetter;
    FirstLetter letter = GetLowerCaseMemberNames() ? FirstLetter::Lower : FirstLetter::AsItIs;
    switch (m_invkind) {
    case INVOKE_PROPERTYPUT:
        m_bProperty = m_arrParams.GetSize() == 1;
        prefix = "set";
        letter = FirstLetter::Upper;
        break;
    case INVOKE_PROPERTYGET:
        m_bProperty = m_arrParams.IsEmpty();
        letter = FirstLetter::Upper;
        if (m_pReturn->m_nVarType != VT_BOOL) {
            prefix = "get";
        } else if (comName.size() >= 2 && drevik::AsciiUpper(comName[0]) == 'I' && comName[1] == 's') {
            letter = FirstLetter::Lower;  // "IsVisible" and "isVisible" give "isVisible"
        } else {
            prefix = "is";
        }
        break;
    case INVOKE_PROPERTYPUTREF:
        m_bProperty = true;
        prefix = "set";
        suffix = "ByRef";
        letter = FirstLetter::Upper;
        break;
    default:
        break;
    }
    const drevik::JoinedText name(prefix, comName, suffix, letter);

    // The enumeration is known by the name before clashes are avoided. A name that needs no
    // change stays the shared text it is.
    const bool newEnum = IsNewEnumName(name.Text());
    if (ClashesWithJava(name.Text())) {
        CString clashing(name.Text());
        AvoidJavaNameClash(clashing);
        m_strName = clashing;
    } else if (name.Text() != comName) {
        m_strName = drevik::SharedText(name.Text());
    }
    if (newEnum)
        MapNewEnum(true);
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
    const int count = ParamCount(*funcDesc, paramCount);
    const MemberTexts texts(typeInfo, funcDesc->memid, count);
    TakeDocumentation(texts.Name(), texts.Doc(), funcDesc->memid);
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

    for (int h = 1; h <= count; ++h) {
        const std::string_view name = m_invkind == INVOKE_PROPERTYPUT ? "rhs" : texts.Param(h);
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

void CMember::LoadDocumentation(ITypeInfo* typeInfo, MEMBERID memid)
{
    const MemberTexts texts(typeInfo, memid, 0);
    TakeDocumentation(texts.Name(), texts.Doc(), memid);
}

void CMember::TakeDocumentation(std::string_view name, std::string_view doc, MEMBERID memid)
{
    std::string room;
    m_strComName = drevik::SharedText(ComText(name, room));
    m_strDoc = drevik::SharedText(ComTextToNul(doc, room));

    m_strName = m_strComName;
    // A member without a readable name still needs a Java identifier.
    if (m_strName.IsEmpty()) {
        CString text;
        text.Format("member%X", static_cast<unsigned>(memid));
        m_strName = text;
    }
}

bool CMember::IsNewEnumName(std::string_view name)
{
    // Up to the first NUL, as a comparison with a C text reads the name.
    const auto is = [name](std::string_view word) {
        return name.starts_with(word) && (name.size() == word.size() || name[word.size()] == '\0');
    };
    return is("_NewEnum") || is("get_NewEnum");
}

void CMember::MapNewEnum()
{
    MapNewEnum(IsNewEnumName(m_strName.Text().str()));
}

void CMember::MapNewEnum(bool newEnum)
{
    if (newEnum) {
        // The shared void value stays as it is: this member gets a value of its own.
        if (m_pReturn == CParameter::SharedVoid())
            m_pReturn = new CParameter();
        m_pReturn->m_strJavaType = "java.util.Enumeration";
        m_pReturn->m_strDescription = "An enumeration.";
    }
}
