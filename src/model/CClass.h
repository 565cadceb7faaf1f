// A coclass: the interfaces it implements, the source (event) interfaces it fires, its
// default source, the implemented interfaces whose member names collide with an earlier one,
// and whether it is a control.
#pragma once

#include "CType.h"

#include <vector>

class CInterface;

class CClass : public CType
{
public:
    CClass();
    ~CClass() override;

    void Init(ITypeInfo* typeInfo) override;
    // For a control: every member name of every implemented interface passes through the AWT
    // clash rule.
    void RenameAwtClashes();
    // Members that differ from an earlier member of the coclass only in their return type
    // are renamed to interface name + "_" + member name.
    void RenameConflictingMethods();
    // Entries can be null (a refused implemented interface); callers skip them.
    CInterface* GetInterface(INT_PTR index) const;
    CInterface* GetSourceInterface(INT_PTR index) const;
    // The interface is in m_listConflictingInterfaces.
    bool IsConflictingInterface(const CInterface* itf) const;

    // Takes the first implemented interface named "IUnknown" out of m_arrInterfaces. The
    // generation driver calls it once for every coclass it writes, before any writer runs, so
    // that writers only read the model; later readers see the shortened array.
    void RemoveUnknownInterface();
    // m_arrInterfaces as loaded: with the removed "IUnknown" back in its place.
    std::vector<CInterface*> LoadedInterfaces() const;
    // m_arrInterfaces held at least one entry when loaded.
    bool HadInterfaces() const { return m_arrInterfaces.GetSize() > 0 || m_pRemovedUnknown; }

    CInterface* m_pDefaultSource = nullptr;
    CObArray m_arrInterfaces;
    CObList m_listConflictingInterfaces;
    CObArray m_arrSourceInterfaces;
    bool m_bControl = false;
    bool m_bCanCreate = false;

private:
    // The entry RemoveUnknownInterface took out, and its index then.
    CInterface* m_pRemovedUnknown = nullptr;
    INT_PTR m_nRemovedUnknownAt = -1;

    // Puts each implemented interface with a member name that an earlier delegated member
    // has in m_listConflictingInterfaces (Init, unless ImplementConflictingInterfaces is on).
    void MarkConflictingInterfaces();

    // Calls visit(interface, member) for every member of every implemented interface and of
    // its bases (as far as the class delegates them), in order, skipping null entries; visit
    // returns false to leave the rest of that interface. The interface passed is the
    // implemented one.
    template <class Visit>
    void ForEachMember(Visit visit) const;
};
