// An enumeration: names (after the Java clash rules), documentation strings and values of its
// constants, one entry per constant at the same index.
#pragma once

#include "CType.h"

class CEnum : public CType
{
public:
    CEnum();
    ~CEnum() override;

    void Init(ITypeInfo* typeInfo) override;

    INT_PTR GetCount() const { return m_arrNames.GetSize(); }
    const CString& GetConstantName(INT_PTR index) const;
    const CString& GetConstantDoc(INT_PTR index) const;
    int GetValue(INT_PTR index) const { return m_pValues[index]; }

    int* m_pValues = nullptr;
    CPtrArray m_arrNames;  // CString*
    CPtrArray m_arrDocs;   // CString*
};
