// Shared text pieces and model look-ups of the interface writer family.
#include "InterfaceText.h"

#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"

#include <string>

namespace InterfaceText {
CMember* MemberAt(const CInterface* iface, INT_PTR index)
{
    // Returns whatever GetMember gives, which may be null; the callers in this code skip null
    // members.
    return iface->GetMember(index);
}

INT_PTR MemberCount(const CInterface* iface)
{
    return iface->m_arrMembers.GetSize();
}

CMember* FirstMember(const CInterface* iface)
{
    // The first non-null member, or nullptr when the interface has no members or only null
    // entries.
    for (INT_PTR i = 0; i < MemberCount(iface); ++i)
        if (CMember* member = MemberAt(iface, i))
            return member;
    return nullptr;
}

CParameter* ParamAt(const CMember* member, INT_PTR index)
{
    return member->GetParam(index);
}

INT_PTR ParamCount(const CMember* member)
{
    return member->m_arrParams.GetSize();
}

CString UpperFirst(const CString& text)
{
    CString result = text;
    // Only the first byte is changed, by ASCII rules: "click" becomes "Click", and an empty text
    // is returned unchanged.
    if (!result.IsEmpty())
        result.SetAt(0, drevik::AsciiUpper(result[0]));
    return result;
}

const CString& ResolvedTypeOfReference(const CParameter* param, const CString& text, CString& scratch)
{
    // A text without "%T" is returned itself and scratch is left untouched, so the result then
    // refers to the argument.
    if (text.str().find("%T") == std::string::npos)
        return text;
    thread_local std::string resolved;
    // The thread's buffer is cleared so that each call resolves from empty; the copy in scratch
    // keeps the returned reference valid until scratch changes.
    resolved.clear();
    param->AppendResolved(resolved, text);
    scratch.Empty();
    scratch.Append(resolved.data(), static_cast<int>(resolved.size()));
    return scratch;
}

bool ReturnsVoid(const CMember* member)
{
    // A type without "%T" is the Java type as it stands; another is resolved into a text kept
    // by the thread.
    const std::string_view type = member->m_pReturn->m_strJavaType.Text().str();
    // "void" matches without resolving, and any other text without "%T" is not void; only a text
    // with "%T" is resolved.
    if (type == "void")
        return true;
    if (type.find("%T") == std::string::npos)
        return false;
    thread_local std::string resolved;
    resolved.clear();
    member->m_pReturn->AppendResolved(resolved, member->m_pReturn->m_strJavaType);
    // The resolved text is compared whole; m_pReturn must not be null here.
    return resolved == "void";
}

bool IsPureDispinterface(const CInterface* iface)
{
    // A pure dispinterface has neither vtable flag set.
    return !iface->m_bVtable && !iface->m_bVtableOnly;
}

CString JavaIid(const CInterface* iface)
{
    // A pure dispinterface gets this fixed IID instead of its own GUID.
    return IsPureDispinterface(iface) ? CString("00020400-0000-0000-C000-000000000046") : iface->m_strGuid;
}

CString EventClassName(const CInterface* iface, const CMember* member)
{
    // Interface "Events" and member "click" give "EventsClickEvent".
    return iface->m_strName + UpperFirst(member->m_strName) + "Event";
}

CString QualifiedEventClassName(const CInterface* iface, const CMember* member)
{
    return iface->GetQualifiedName() + UpperFirst(member->m_strName) + "Event";
}
}  // namespace InterfaceText
