// One typed value of the model: a parameter or return value of a member, or a record field.
// Making it maps the COM type description to everything the writers need: Java type text,
// wrapper class, variant type name, description, default value, VARTYPE, direction and
// array flags, and the model object of a referenced user-defined type. Its derived texts are
// shared with every other value that has the same (SharedText), the dimension sizes of a
// fixed-size array are kept apart, and no pointer into the type information is kept, so that
// a value takes little memory.
#pragma once

#include "Platform.h"
#include "SharedText.h"
#include "TypeLib.h"

#include <cstdint>
#include <string>
#include <string_view>

class CType;

class CParameter : public CObject
{
public:
    // elem may be null: such a value maps to void. name is the COM name.
    CParameter(ELEMDESC* elem, std::string_view name, bool optional, ITypeInfo* typeInfo);
    // The void return value.
    CParameter();
    // One void return value that the members whose method returns nothing share; it never
    // changes, and a member does not delete it.
    static CParameter* SharedVoid();
    ~CParameter() override;

    CParameter(const CParameter&) = delete;
    CParameter& operator=(const CParameter&) = delete;

    // Maps desc (null maps to void), read through typeInfo: pointers, SAFEARRAYs and
    // fixed-size arrays; pass is only handed on.
    void MapType(int pass, const TYPEDESC* desc, ITypeInfo* typeInfo);
    // The VARTYPE table and the holder rule for out and by-reference values.
    void MapVarType(VARTYPE vt, drevik::SharedText* javaType, drevik::SharedText* variantType,
                    drevik::SharedText* description, drevik::SharedText* defaultValue);
    // References to enumerations, records, interfaces, dispinterfaces, coclasses, typedefs.
    void MapUserDefinedType(int pass, const TYPEDESC* desc, ITypeInfo* typeInfo);

    // GUID text of the referenced type, "" when there is none.
    CString GetRefTypeGuid() const;
    // text with every "%T" replaced by the qualified Java name of the referenced type.
    CString ResolveJavaType(const CString& text) const;
    // The same text appended to out, without a text of its own in between.
    void AppendResolved(std::string& out, const CString& text) const;
    // A reference to a coclass that implements no interface, which gets no Java class, is
    // turned into a reference to a type whose library is not mapped (Object).
    void UnmapClassWithoutInterfaces();

    // Fixed-size arrays record at most this many dimension sizes.
    static constexpr int MaxBounds = 10;

    // The element count of each dimension of a fixed-size array, -1 for every dimension that
    // does not exist; held out of line, in a table the process shares, since most values are
    // no such array: a value names its entry by number.
    class Bounds
    {
    public:
        Bounds() = default;
        ~Bounds();
        Bounds(const Bounds&) = delete;
        Bounds& operator=(const Bounds&) = delete;

        int operator[](int dimension) const
        {
            return m_nEntry != 0 && dimension >= 0 && dimension < MaxBounds ? Get(dimension) : -1;
        }
        void Set(int dimension, int count);

    private:
        int Get(int dimension) const;
        std::uint32_t m_nEntry = 0;  // 0: none recorded
    };

    drevik::SharedText m_strDefaultValue;
    drevik::SharedText m_strName;
    int m_nVarType = VT_VOID;
    drevik::SharedText m_strVariantType;
    drevik::SharedText m_strWrapperClass;
    // (The flags are bits side by side, so that the value takes no more memory than it needs.)
    bool m_bOptional : 1 = false;
    bool m_bLcid : 1 = false;
    bool m_bRetval : 1 = false;
    bool m_bArray : 1 = false;
    bool m_bOut : 1 = false;
    bool m_bIn : 1 = false;
    bool m_bInArrayByRef : 1 = false;
    bool m_bRefMapped : 1 = false;
    bool m_bPrimitive : 1 = false;
    // (A TYPEKIND, one byte wide.)
    unsigned char m_nRefTypeKind = TKIND_MAX;

private:
    // Depth of typedef chains being mapped; bounds a malformed library's alias cycle.
    unsigned char m_nAliasDepth = 0;

public:
    drevik::SharedText m_strRefTypeName;
    Bounds m_anBounds;
    drevik::SharedText m_strDescription;
    drevik::SharedText m_strJavaType;
    CType* m_pRefType = nullptr;

private:
    void ReadDefaultValue(const PARAMDESC& paramDesc);
    // The branches of MapType by the form of the type description.
    void MapSafeArray(const TYPEDESC& desc);
    void MapFixedArray(const TYPEDESC& desc);
    void MapPointer(const TYPEDESC& desc);
    // The user-defined type behind at most two pointers, a SAFEARRAY or a fixed-size array;
    // null when there is none.
    static const TYPEDESC* UserDefinedTarget(const TYPEDESC* desc);
    // Maps a reference to the type the attributes describe, by its kind; answers whether an
    // out value still needs its Java holder (a typedef's own mapping has given it one).
    bool MapReferencedKind(TYPEATTR* attr, ITypeInfo* refInfo);
    void MapAlias(TYPEATTR* attr, ITypeInfo* aliasInfo);
};
