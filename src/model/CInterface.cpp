#include "CInterface.h"

#include "CClass.h"
#include "CMember.h"
#include "CParameter.h"
#include "FlatSet.h"
#include "OptionState.h"
#include "TextBlocks.h"
#include "TextHash.h"

#include <string>
#include <string_view>
#include <vector>

using drevik::FlatSet;
using drevik::HashedText;
using drevik::SharedText;
using drevik::TextBlocks;
using drevik::TextHash;

namespace {

// {00020400-0000-0000-C000-000000000046} and {00000000-0000-0000-C000-000000000046}.
constexpr GUID kIidDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidUnknown = {0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// True when text with its ASCII letters made lower case is lower.
bool IsLowered(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i])
            return false;
    }
    return true;
}

}  // namespace

CInterface::CInterface() = default;

CInterface::~CInterface()
{
    for (int i = 0; i < m_arrMembers.GetSize(); ++i)
        delete GetMember(i);
    m_arrMembers.RemoveAll();
}

CInterface* CInterface::ChainEnd()
{
    CInterface* end = this;
    while (end->m_pChainLink != nullptr)
        end = end->m_pChainLink;
    for (CInterface* step = this; step != end;) {
        CInterface* next = step->m_pChainLink;
        step->m_pChainLink = end;
        step = next;
    }
    return end;
}

void CInterface::Init(ITypeInfo* typeInfo)
{
    CType::Init(typeInfo);
    if (m_bReadFailed)
        return;
    if (g_bIDispatchOnly) {
        LoadMembers(true);
        m_bVtable = false;
    } else {
        LoadMembers(false);
    }
    ReleaseTypeInfo();
}

// Gives every member of one interface a name that no earlier member holds and a Java
// signature (name and parameter types) that no earlier member has: Java cannot hold two
// methods with one signature. The names are held by their shared texts' numbers; the
// signatures as views of the copies the namer keeps in blocks of its own.
//
// A signature starts with the member's name, so two members of different names have different
// signatures, as long as no name holds the ';' that parts a signature: a member's signature is
// made only once a second member meets its name. From the first name that holds a ';' on,
// every member's signature is made.
class CInterface::MemberNamer
{
public:
    // Few signatures are made: their set grows as they come.
    explicit MemberNamer(size_t expected) { m_given.reserve(expected); }

    // A repeated name gets "2"; a name that still gives an earlier member's signature (a
    // third member of one name, or any repeat under DontRenameSameMethods) takes the first
    // free number.
    void Name(CMember* member)
    {
        const SharedText name = member->m_strName;
        if (m_given.contains(Given{name.Number()}) && !g_bDontRenameSameMethods)
            member->m_strName += "2";
        for (int number = 2; Taken(member); ++number) {
            CString numbered;
            numbered.Format("%s%d", name.GetString(), number);
            member->m_strName = numbered;
        }
        if (m_signed) {
            m_given.insert(Given{member->m_strName.Number()});
            m_signatures.insert(HashedText{m_kept.Keep(m_key.text), m_key.hash});
        } else {
            m_unsigned.push_back(member);
            m_given.insert(Given{member->m_strName.Number(), static_cast<std::uint32_t>(m_unsigned.size())});
        }
    }

private:
    // A given name, and the member that holds it while its signature is not made yet (its
    // place in m_unsigned, from 1; 0 for none). Equal and hashed by the name alone.
    struct Given {
        std::uint32_t name = 0;
        mutable std::uint32_t holder = 0;
        bool operator==(const Given& other) const { return name == other.name; }
    };
    struct GivenHash {
        std::size_t operator()(const Given& given) const { return given.name; }
    };

    // Whether the member's signature under its present name is an earlier member's; m_signed
    // tells whether it was made, into m_key.
    bool Taken(const CMember* member)
    {
        if (!m_signAll && member->m_strName.Text().str().find(';') != std::string::npos) {
            m_signAll = true;
            for (const CMember* earlier : m_unsigned)
                Sign(*m_given.find(Given{earlier->m_strName.Number()}));
        }
        if (!m_signAll) {
            const Given* given = m_given.find(Given{member->m_strName.Number()});
            m_signed = given != nullptr;
            if (!m_signed)
                return false;
            Sign(*given);
        }
        SignatureOf(member);
        m_signed = true;
        return m_signatures.contains(m_key);
    }

    // The signature of the member that holds a given name, into the set, when it was not made.
    void Sign(const Given& given)
    {
        if (given.holder == 0)
            return;
        SignatureOf(m_unsigned[given.holder - 1]);
        m_signatures.insert(HashedText{m_kept.Keep(m_key.text), m_key.hash});
        given.holder = 0;
    }

    // The member's name and the Java types of its parameters, into m_text, and m_key.
    void SignatureOf(const CMember* member)
    {
        m_text.assign(member->m_strName.Text().str());
        for (int p = 0; p < member->m_arrParams.GetSize(); ++p) {
            const CParameter* param = member->GetParam(p);
            if (!param->m_bLcid) {
                m_text += ';';
                param->AppendResolved(m_text, param->m_strJavaType);
            }
        }
        m_key = HashedText{m_text, TextHash(m_text)};
    }

    FlatSet<Given, GivenHash> m_given;
    FlatSet<HashedText> m_signatures;
    std::vector<const CMember*> m_unsigned;  // every member named without its signature
    bool m_signAll = false;
    bool m_signed = false;
    std::string m_text;
    HashedText m_key;
    TextBlocks m_kept;
};

void CInterface::LoadMembers(bool asIs)
{
    m_pBaseInterface = nullptr;
    m_pChainLink = nullptr;
    m_bVtableOnly = false;
    m_bSourceInterface = false;

    // A dual type is read from its vtable half. When the platform cannot give that half,
    // the dispatch view is read as it is.
    if (!asIs && (m_pTypeAttr->wTypeFlags & TYPEFLAG_FDUAL) != 0 && LoadVtableHalf())
        return;

    const bool baseIsDispatch = ReadBaseInterface();
    const WORD typeFlags = m_pTypeAttr->wTypeFlags;
    m_bVtable = (typeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION)) != 0
                || (baseIsDispatch && m_nTypeKind == TKIND_INTERFACE)
                || (m_pBaseInterface != nullptr && m_pBaseInterface->m_bVtable);

    MemberNamer namer(static_cast<size_t>(m_pTypeAttr->cFuncs) + 2u * m_pTypeAttr->cVars);
    LoadVariableMembers(namer);
    LoadFunctionMembers(namer, baseIsDispatch);
}

FUNCDESC* CInterface::ReadFunction(int index)
{
    FUNCDESC* funcDesc = nullptr;
    if (FAILED(m_pTypeInfo->GetFuncDesc(static_cast<UINT>(index), &funcDesc)) || funcDesc == nullptr)
        return nullptr;
    if ((funcDesc->wFuncFlags & FUNCFLAG_FRESTRICTED) != 0 && g_bOmitRestrictedMethods) {
        m_pTypeInfo->ReleaseFuncDesc(funcDesc);
        return nullptr;
    }
    return funcDesc;
}

bool CInterface::LoadVtableHalf()
{
    HREFTYPE pairedRef = 0;
    ITypeInfo* paired = nullptr;
    if (FAILED(m_pTypeInfo->GetRefTypeOfImplType(static_cast<UINT>(-1), &pairedRef))
        || FAILED(m_pTypeInfo->GetRefTypeInfo(pairedRef, &paired)) || paired == nullptr)
        return false;
    CType::Init(paired);
    if (!m_bReadFailed)
        LoadMembers(true);
    return true;
}

bool CInterface::ReadBaseInterface()
{
    HREFTYPE baseRef = 0;
    if (FAILED(m_pTypeInfo->GetRefTypeOfImplType(0, &baseRef)))
        return false;
    ITypeInfo* baseInfo = nullptr;
    TYPEATTR* baseAttr = nullptr;
    if (FAILED(m_pTypeInfo->GetRefTypeInfo(baseRef, &baseInfo)) || baseInfo == nullptr) {
        m_bVtableOnly = true;
        return false;
    }
    if (FAILED(baseInfo->GetTypeAttr(&baseAttr)) || baseAttr == nullptr) {
        m_bVtableOnly = true;
        baseInfo->Release();
        return false;
    }

    BSTR nameText = nullptr;
    baseInfo->GetDocumentation(MEMBERID_NIL, &nameText, nullptr, nullptr, nullptr);
    const CString baseName(nameText);
    SysFreeString(nameText);

    if (baseName != "IDispatch" && baseAttr->guid != kIidDispatch) {
        baseInfo->AddRef();
        auto* base = dynamic_cast<CInterface*>(CType::Create(baseInfo));
        if (base != nullptr && base->ChainEnd() == this)
            base = nullptr;
        if (base != nullptr)
            m_pChainLink = base->ChainEnd();
        m_pBaseInterface = base;
        m_bVtableOnly = base != nullptr && base->m_bVtableOnly;
    }
    if (baseAttr->guid == kIidUnknown) {
        m_bVtableOnly = true;
        m_pBaseInterface = nullptr;
        m_pChainLink = nullptr;
    }
    const bool baseIsDispatch = baseAttr->guid == kIidDispatch;
    baseInfo->ReleaseTypeAttr(baseAttr);
    baseInfo->Release();
    return baseIsDispatch;
}

void CInterface::LoadVariableMembers(MemberNamer& namer)
{
    const int varCount = m_pTypeAttr->cVars;
    for (int i = 0; i < varCount; ++i) {
        VARDESC* varDesc = nullptr;
        if (FAILED(m_pTypeInfo->GetVarDesc(static_cast<UINT>(i), &varDesc)) || varDesc == nullptr)
            continue;
        for (const bool get : {true, false}) {
            auto* member = new CMember(m_pTypeInfo, varDesc, get);
            namer.Name(member);
            m_arrMembers.Add(member);
        }
        // Members keep nothing of the descriptions they are made from.
        m_pTypeInfo->ReleaseVarDesc(varDesc);
    }
}

void CInterface::LoadFunctionMembers(MemberNamer& namer, bool baseIsDispatch)
{
    CString prefix = g_strClashPrefix;
    prefix.MakeLower();
    const CString droppedNames[] = {"queryinterface",   "addref",      prefix + "release",
                                    "gettypeinfocount", "gettypeinfo", "getidsofnames",
                                    prefix + "invoke",  "release",     "invoke"};
    // The IUnknown and IDispatch methods that a dispatch view lists among its functions.
    const auto isDropped = [&](const CMember* member) {
        const std::string_view name = member->m_strName.Text().str();
        for (const CString& word : droppedNames) {
            if (&word == &droppedNames[4] && !baseIsDispatch)
                continue;
            if (IsLowered(name, word.str()))
                return true;
        }
        return false;
    };

    const int funcCount = m_pTypeAttr->cFuncs;
    for (int i = 0; i < funcCount; ++i) {
        FUNCDESC* funcDesc = ReadFunction(i);
        if (funcDesc == nullptr)
            continue;
        auto* member = new CMember(m_pTypeInfo, funcDesc);
        m_pTypeInfo->ReleaseFuncDesc(funcDesc);
        if (isDropped(member)) {
            delete member;
            continue;
        }

        if (member->m_strName == m_strName)
            member->m_strName = g_strClashPrefix + member->m_strName;
        namer.Name(member);

        // A function stands at its vtable slot; a slot that is already taken (a malformed or
        // unusual library) does not lose its member: the newcomer is appended instead.
        int index = member->m_nVtblIndex;
        if (index <= 0 || (index < m_arrMembers.GetSize() && m_arrMembers.GetAt(index) != nullptr))
            index = m_arrMembers.GetSize();
        m_arrMembers.SetAtGrow(index, member);
    }
}

void CInterface::MarkIfSourceInterface(CObArray* classes)
{
    for (int i = 0; i < classes->GetSize(); ++i) {
        const auto* coclass = static_cast<const CClass*>(classes->GetAt(i));
        if (coclass == nullptr)
            continue;
        for (int s = 0; s < coclass->m_arrSourceInterfaces.GetSize(); ++s) {
            if (coclass->m_arrSourceInterfaces.GetAt(s) == this) {
                m_bSourceInterface = true;
                return;
            }
        }
    }
}
