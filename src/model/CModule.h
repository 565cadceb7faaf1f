// A module: its constants as ready Java text (type, name, literal), one entry per constant at
// the same index.
#pragma once

#include "CType.h"

class CModule : public CType
{
public:
    CModule();
    ~CModule() override;

    void Init(ITypeInfo* typeInfo) override;
    // The Java type and the Java literal of one constant value.
    static void FormatConstant(VARIANT* value, CString* javaType, CString* text);

    CStringArray m_arrTypes;
    CStringArray m_arrNames;
    CStringArray m_arrValues;
};
