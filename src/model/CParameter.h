// One typed value of the model: a parameter or return value of a member, or a record field.
// Making it maps the COM type description to everything the writers need: Java type text,
// wrapper class, variant type name, description, default value, VARTYPE, direction and
// array flags, and the model object of a referenced user-defined type.
#pragma once

#include "Platform.h"
#include "TypeLib.h"

class CType;

class CParameter : public CObject
{
public:
    // elem may be null: such a value maps to void.
    CParameter(ELEMDESC* elem, const CString& name, bool optional, ITypeInfo* typeInfo);
    // The void return value.
    CParameter();
    ~CParameter() override;

    CParameter(const CParameter&) = delete;
    CParameter& operator=(const CParameter&) = delete;

    // Pointers, SAFEARRAYs and fixed-size arrays; the argument is only handed on.
    void MapType(int pass);
    // The VARTYPE table and the holder rule for out and by-reference values.
    void MapVarType(VARTYPE vt, CString* javaType, CString* variantType, CString* description,
                    CString* defaultValue);
    // References to enumerations, records, interfaces, dispinterfaces, coclasses, typedefs.
    void MapUserDefinedType(int pass);

    // GUID text of the referenced type, "" when there is none.
    CString GetRefTypeGuid() const;
    // text with every "%T" replaced by the qualified Java name of the referenced type.
    CString ResolveJavaType(const CString& text) const;
    // A reference to a coclass that implements no interface, which gets no Java class, is
    // turned into a reference to a type whose library is not mapped (Object).
    void UnmapClassWithoutInterfaces();

    // Fixed-size arrays record at most this many dimension sizes.
    static constexpr int MaxBounds = 10;

    CString m_strDefaultValue;
    CString m_strName;
    bool m_bOptional = false;
    int m_nVarType = VT_VOID;
    int m_nRefTypeKind = TKIND_MAX;
    CString m_strVariantType;
    CString m_strWrapperClass;
    bool m_bLcid = false;
    bool m_bRetval = false;
    bool m_bArray = false;
    bool m_bOut = false;
    bool m_bIn = false;
    bool m_bInArrayByRef = false;
    bool m_bRefMapped = false;
    bool m_bPrimitive = false;
    int m_anBounds[MaxBounds];
    CType* m_pRefType = nullptr;
    CString m_strRefTypeName;
    CString m_strDescription;
    CString m_strJavaType;
    TYPEDESC* m_pTypeDesc = nullptr;
    ITypeInfo* m_pTypeInfo = nullptr;

private:
    void ReadDefaultValue(const PARAMDESC& paramDesc);
    // The branches of MapType by the form of the type description.
    void MapSafeArray();
    void MapFixedArray();
    void MapPointer();
    // The user-defined type behind at most two pointers, a SAFEARRAY or a fixed-size array;
    // null when there is none.
    const TYPEDESC* UserDefinedTarget() const;
    // Maps a reference to the type the attributes describe, by its kind; answers whether an
    // out value still needs its Java holder (a typedef's own mapping has given it one).
    bool MapReferencedKind(TYPEATTR* attr, ITypeInfo* refInfo);
    void MapAlias(TYPEATTR* attr, ITypeInfo* aliasInfo);

    // Depth of typedef chains being mapped; bounds a malformed library's alias cycle.
    int m_nAliasDepth = 0;
};
