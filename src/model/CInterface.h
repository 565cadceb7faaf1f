// An interface or dispinterface (the two halves of a dual interface are one object): the view
// the generator works from, the base interface, whether members are callable through the
// vtable, and the members with unique, clash-free Java names at their vtable slots.
#pragma once

#include "CMember.h"
#include "CType.h"

class CInterface : public CType
{
public:
    CInterface();
    ~CInterface() override;

    void Init(ITypeInfo* typeInfo) override;
    // Reads base, flags and members from the held type information; asIs keeps a dual
    // type's view instead of switching to its vtable half.
    void LoadMembers(bool asIs);
    // Sets m_bSourceInterface when a coclass of the array lists this object as a source.
    void MarkIfSourceInterface(CObArray* classes);

    // Slots no member took are null; callers skip them.
    CMember* GetMember(INT_PTR index) const
    {
        return static_cast<CMember*>(m_arrMembers.GetAt(static_cast<int>(index)));
    }

    CObArray m_arrMembers;
    CInterface* m_pBaseInterface = nullptr;
    bool m_bVtable = false;
    bool m_bVtableOnly = false;
    bool m_bSourceInterface = false;
    bool m_bOleAutomation = false;

private:
    class MemberNamer;

    // Reads the members from a dual type's vtable half; false when there is none to read.
    bool LoadVtableHalf();
    // Sets the base interface and the vtable-only flag from the first implemented type;
    // answers whether that base is IDispatch.
    bool ReadBaseInterface();
    // One getter and one setter per variable of a dispinterface.
    void LoadVariableMembers(MemberNamer& namer);
    // The functions at their vtable slots, without the IUnknown and IDispatch methods and,
    // under OmitRestrictedMethods, without the restricted ones.
    void LoadFunctionMembers(MemberNamer& namer, bool baseIsDispatch);

    // The last interface of this interface's base chain, found through these links (kept
    // short as they are followed); a malformed library can make an interface its own base,
    // which must not become a base chain without end.
    CInterface* ChainEnd();
    CInterface* m_pChainLink = nullptr;

    // Function index of the held type information; null when it cannot be read, or when it is
    // restricted and OmitRestrictedMethods leaves such functions out.
    FUNCDESC* ReadFunction(int index);
};
