// A record: its fields as parameters (Java types, variant types) and its size in bytes.
#pragma once

#include "CType.h"

class CParameter;

class CStruct : public CType
{
public:
    CStruct();
    ~CStruct() override;

    void Init(ITypeInfo* typeInfo) override;

    CParameter* GetField(INT_PTR index) const;

    CObArray m_arrFields;  // CParameter*
    int m_nSize = 0;
};
