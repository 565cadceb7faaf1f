// Small pieces of text and model look-ups shared by the interface, proxy, method body,
// signature and event writers.
#pragma once

#include "CParameter.h"
#include "Platform.h"

class CInterface;
class CMember;

namespace InterfaceText {
// Member at an index of the interface's member array; null for empty vtable slots.
CMember* MemberAt(const CInterface* iface, INT_PTR index);
INT_PTR MemberCount(const CInterface* iface);
// First member of the array that is not null, or null.
CMember* FirstMember(const CInterface* iface);

// Parameter at an index of the member's parameter list.
CParameter* ParamAt(const CMember* member, INT_PTR index);
INT_PTR ParamCount(const CMember* member);

// text with its first character upper-cased.
CString UpperFirst(const CString& text);

// A text of param (its Java type, its description) with "%T" standing for the qualified name of
// the type it refers to: text itself when there is nothing to resolve, else the text resolved
// into scratch (whose buffer is kept from one call to the next). Most parameters refer to no
// type, which is told without a call.
const CString& ResolvedTypeOfReference(const CParameter* param, const CString& text, CString& scratch);
inline const CString& ResolvedType(const CParameter* param, const CString& text, CString& scratch)
{
    return param->m_pRefType == nullptr ? text : ResolvedTypeOfReference(param, text, scratch);
}
// A member returns nothing when its Java return type is void.
bool ReturnsVoid(const CMember* member);

// An interface whose members cannot be called through the vtable: called by name and DISPID.
bool IsPureDispinterface(const CInterface* iface);

// The IID a generated Java interface declares: that of IDispatch for a pure dispinterface,
// its own otherwise.
CString JavaIid(const CInterface* iface);

// Event class of a member of a source interface: interface name + member name + "Event".
CString EventClassName(const CInterface* iface, const CMember* member);
// The same class with the interface's package in front.
CString QualifiedEventClassName(const CInterface* iface, const CMember* member);
}  // namespace InterfaceText
