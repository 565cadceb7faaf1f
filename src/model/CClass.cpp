#include "CClass.h"

#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "ClashRules.h"
#include "FlatSet.h"
#include "OptionState.h"
#include "TextBlocks.h"
#include "TextHash.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using drevik::FlatSet;
using drevik::FlatSetHash;
using drevik::HashedText;
using drevik::TextBlocks;
using drevik::TextHash;

namespace {

// IID of IDispatch, {00020400-0000-0000-C000-000000000046}.
constexpr GUID kIidDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// One implemented interface and its bases up to the first base outside the mapped libraries (a
// base met again ends the chain too).
std::vector<CInterface*> DelegatedChain(CInterface* implemented)
{
    std::vector<CInterface*> chain;
    for (CInterface* itf = implemented; itf != nullptr; itf = itf->m_pBaseInterface) {
        if ((!chain.empty() && !itf->m_bMapped) || std::find(chain.begin(), chain.end(), itf) != chain.end())
            break;
        chain.push_back(itf);
    }
    return chain;
}

// Calls visit(interface, member) for the members of an interface's delegated chain, skipping
// null slots, until visit answers false.
template <class Visit>
void ForEachChainMember(CInterface* implemented, Visit visit)
{
    for (CInterface* itf : DelegatedChain(implemented)) {
        for (int m = 0; m < itf->m_arrMembers.GetSize(); ++m) {
            CMember* member = itf->GetMember(m);
            if (member != nullptr && !visit(itf, member))
                return;
        }
    }
}

// Calls visit(interface, member) for every member that the coclass's class delegates: those of
// each implemented interface and of its bases (see ForEachChainMember), skipping null entries.
template <class Visit>
void ForEachDelegatedMember(const CClass& coclass, Visit visit)
{
    for (int i = 0; i < coclass.m_arrInterfaces.GetSize(); ++i) {
        ForEachChainMember(coclass.GetInterface(i), [&visit](CInterface* itf, CMember* member) {
            visit(itf, member);
            return true;
        });
    }
}

}  // namespace

template <class Visit>
void CClass::ForEachMember(Visit visit) const
{
    for (int i = 0; i < m_arrInterfaces.GetSize(); ++i) {
        CInterface* itf = GetInterface(i);
        ForEachChainMember(itf, [&](CInterface*, CMember* member) { return visit(itf, member); });
    }
}

CClass::CClass() = default;

CClass::~CClass()
{
    m_arrInterfaces.RemoveAll();
    m_listConflictingInterfaces.RemoveAll();
    m_arrSourceInterfaces.RemoveAll();
}

void CClass::RemoveUnknownInterface()
{
    if (m_pRemovedUnknown)
        return;
    for (INT_PTR i = 0; i < m_arrInterfaces.GetSize(); ++i) {
        CInterface* itf = GetInterface(i);
        if (itf && itf->m_strName == "IUnknown") {
            m_arrInterfaces.RemoveAt(i);
            m_pRemovedUnknown = itf;
            m_nRemovedUnknownAt = i;
            return;
        }
    }
}

std::vector<CInterface*> CClass::LoadedInterfaces() const
{
    std::vector<CInterface*> loaded;
    for (INT_PTR i = 0; i < m_arrInterfaces.GetSize(); ++i)
        loaded.push_back(GetInterface(i));
    if (m_pRemovedUnknown)
        loaded.insert(loaded.begin() + m_nRemovedUnknownAt, m_pRemovedUnknown);
    return loaded;
}

CInterface* CClass::GetInterface(INT_PTR index) const
{
    return static_cast<CInterface*>(m_arrInterfaces.GetAt(static_cast<int>(index)));
}

CInterface* CClass::GetSourceInterface(INT_PTR index) const
{
    return static_cast<CInterface*>(m_arrSourceInterfaces.GetAt(static_cast<int>(index)));
}

bool CClass::IsConflictingInterface(const CInterface* itf) const
{
    return m_listConflictingInterfaces.Find(const_cast<CInterface*>(itf)) != nullptr;
}

void CClass::Init(ITypeInfo* typeInfo)
{
    CType::Init(typeInfo);
    if (m_bReadFailed)
        return;
    m_bCanCreate = (m_pTypeAttr->wTypeFlags & TYPEFLAG_FCANCREATE) != 0;

    const int implCount = m_pTypeAttr->cImplTypes;
    for (int i = 0; i < implCount; ++i) {
        // An implemented type whose reference, flags or attributes cannot be read is skipped.
        HREFTYPE refType = 0;
        INT flags = 0;
        ITypeInfo* implInfo = nullptr;
        if (FAILED(m_pTypeInfo->GetRefTypeOfImplType(static_cast<UINT>(i), &refType))
            || FAILED(m_pTypeInfo->GetImplTypeFlags(static_cast<UINT>(i), &flags))
            || FAILED(m_pTypeInfo->GetRefTypeInfo(refType, &implInfo)) || implInfo == nullptr)
            continue;
        TYPEATTR* implAttr = nullptr;
        if (FAILED(implInfo->GetTypeAttr(&implAttr)) || implAttr == nullptr) {
            implInfo->Release();
            continue;
        }
        const GUID implGuid = implAttr->guid;
        const int implKind = implAttr->typekind;
        // Released before the type information goes to the factory, which may let go of it.
        implInfo->ReleaseTypeAttr(implAttr);

        if (implGuid == kIidDispatch) {
            implInfo->Release();
            continue;
        }
        const bool source = (flags & IMPLTYPEFLAG_FSOURCE) != 0;
        if (implKind == TKIND_DISPATCH) {
            auto* itf = dynamic_cast<CInterface*>(CType::Create(implInfo));
            if (itf == nullptr || (!itf->m_bVtable && GetDontGenerateDisp()))
                continue;
            if (source) {
                m_arrSourceInterfaces.Add(itf);
                if ((flags & IMPLTYPEFLAG_FDEFAULT) != 0)
                    m_pDefaultSource = itf;
            } else {
                m_arrInterfaces.Add(itf);
            }
        } else if (GetAttemptNonDual()) {
            // Refused interfaces (and anything that is no interface) stay as null entries.
            auto* itf = dynamic_cast<CInterface*>(CType::Create(implInfo));
            (source ? m_arrSourceInterfaces : m_arrInterfaces).Add(itf);
        } else {
            implInfo->Release();
        }
    }

    if (!g_bImplementConflictingInterfaces)
        MarkConflictingInterfaces();

    // Controls are marked in the registry store (imported there from a Windows export).
    m_bControl = false;
    if (g_bAwtForOcxs) {
        CString key;
        key.Format("CLSID\\{%s}\\Control", m_strGuid.GetString());
        HKEY control = nullptr;
        if (RegOpenKeyA(HKEY_CLASSES_ROOT, key, &control) == ERROR_SUCCESS) {
            m_bControl = true;
            RegCloseKey(control);
        }
    }

    ReleaseTypeInfo();
}

void CClass::MarkConflictingInterfaces()
{
    // Inherited members count too: the class delegates them as well. A base that two
    // interfaces share brings the same members twice, which is no conflict.
    CStringList names;
    std::set<const CMember*> seen;
    ForEachMember([&](CInterface* itf, CMember* member) {
        if (!seen.insert(member).second)
            return true;
        if (names.Find(member->m_strName) != nullptr) {
            m_listConflictingInterfaces.AddTail(itf);
            return false;
        }
        names.AddTail(member->m_strName);
        return true;
    });
}

void CClass::RenameAwtClashes()
{
    if (!m_bControl)
        return;
    ForEachDelegatedMember(*this, [](CInterface*, CMember* member) {
        CString name = member->m_strName;
        AvoidAwtNameClash(name);
        member->m_strName = name;
    });
}

void CClass::RenameConflictingMethods()
{
    // Signature (name and resolved parameter types) -> return types seen with it: the first, as
    // the value that has it, and any others as texts. The texts are kept in blocks; key and the
    // return types are made in place, a return type only when it may differ from the first.
    struct ReturnTypes {
        const CParameter* first;
        std::vector<std::string_view> others;
    };
    // A signature and the number of its entry in returnTypesOf; signatures are equal by text.
    struct Signature {
        HashedText text;
        std::size_t returnTypes;
        bool operator==(const Signature& other) const { return text == other.text; }
    };
    struct SignatureHash {
        std::size_t operator()(const Signature& signature) const
        {
            return FlatSetHash<HashedText>{}(signature.text);
        }
    };
    // Space for every member the class may delegate, so that the set is made once.
    std::size_t members = 0;
    for (int i = 0; i < m_arrInterfaces.GetSize(); ++i)
        for (const CInterface* itf : DelegatedChain(GetInterface(i)))
            members += static_cast<std::size_t>(itf->m_arrMembers.GetSize());
    FlatSet<Signature, SignatureHash> seen;
    seen.reserve(members);
    std::vector<ReturnTypes> returnTypesOf;
    returnTypesOf.reserve(members);
    TextBlocks kept;
    std::string key;
    std::string returnType;
    std::string firstType;
    const auto visit = [&](CInterface* itf, CMember* member) {
        key.assign(member->m_strName.Text().str());
        for (int p = 0; p < member->m_arrParams.GetSize(); ++p) {
            const CParameter* param = member->GetParam(p);
            key += ';';
            param->AppendResolved(key, param->m_strJavaType);
        }

        const std::uint64_t hash = TextHash(key);
        const CParameter* returned = member->m_pReturn;
        const Signature* found = seen.find(Signature{HashedText{key, hash}, 0});
        if (found == nullptr) {
            seen.insert(Signature{HashedText{kept.Keep(key), hash}, returnTypesOf.size()});
            returnTypesOf.push_back(ReturnTypes{returned, {}});
            return;
        }
        // Values of one Java type that refer to one type resolve alike.
        ReturnTypes& returnTypes = returnTypesOf[found->returnTypes];
        const CParameter* first = returnTypes.first;
        if (first == returned
            || (first->m_strJavaType == returned->m_strJavaType && first->m_pRefType == returned->m_pRefType))
            return;
        returnType.clear();
        returned->AppendResolved(returnType, returned->m_strJavaType);
        firstType.clear();
        first->AppendResolved(firstType, first->m_strJavaType);
        if (firstType == returnType)
            return;
        for (const std::string_view type : returnTypes.others) {
            if (type == returnType)
                return;
        }
        returnTypes.others.push_back(kept.Keep(returnType));
        member->m_strName = itf->m_strName + "_" + member->m_strName;
    };
    // Every member the coclass class delegates, inherited ones included, has to fit into it.
    ForEachDelegatedMember(*this, visit);
}
