// Common base of the model's type objects (coclass, interface, enumeration, record, module),
// the factory that makes exactly one object per type for a whole run, and the type registries
// (one array and one map per kind) that own those objects.
#pragma once

#include "Platform.h"
#include "TypeLib.h"

class CType : public CObject
{
public:
    CType();
    ~CType() override;

    CType(const CType&) = delete;
    CType& operator=(const CType&) = delete;

    // Reads what every kind shares. Takes over one reference on typeInfo, which the object
    // keeps until ReleaseTypeInfo. Every kind overrides it and calls it first.
    virtual void Init(ITypeInfo* typeInfo);
    // Gives the held type attributes and type information back.
    void ReleaseTypeInfo();
    // Variable index of the held type information with its name; null (and no name) when
    // its description cannot be read.
    VARDESC* ReadVariable(int index, CString* name);

    // The path registered for this type's library ("" when there is none).
    CString GetLibraryPath() const;
    // package + "." + name, or the bare name when the package is empty.
    CString GetQualifiedName() const;
    CString GetName() const { return m_strName; }

    // The factory: the one object standing for the type, made and registered on first
    // meeting; null for aliases, unions and refused interfaces. Always consumes the caller's
    // reference on typeInfo.
    static CType* Create(ITypeInfo* typeInfo);
    // While one lives (a load), the factory remembers the object each type information it
    // found stands for, and finds it again without a look-up by GUID. The registries must
    // not lose an object meanwhile except through ClearTypeRegistries.
    class FoundTypesScope
    {
    public:
        FoundTypesScope();
        ~FoundTypesScope();
        FoundTypesScope(const FoundTypesScope&) = delete;
        FoundTypesScope& operator=(const FoundTypesScope&) = delete;
    };

    int m_nTypeKind = 0;
    CString m_strName;
    CString m_strDoc;
    CString m_strGuid;
    CString m_strJavaPackage;
    CString m_strLibId;
    ITypeInfo* m_pTypeInfo = nullptr;
    TYPEATTR* m_pTypeAttr = nullptr;
    int m_nLibMajor = 0;
    int m_nLibMinor = 0;
    bool m_bMapped = false;
    bool m_bHidden = false;
    // The type information could not be read (no name or no attributes); the factory then
    // gives no object.
    bool m_bReadFailed = false;
};

// Type registries. Arrays hold the objects in creation order (the interface array can hold
// null entries for refused interfaces; readers skip them); maps are keyed by the GUID text, or
// by the type library's own type name when the GUID is all zeros.
extern CObArray g_arrClasses;
extern CMapStringToOb g_mapClasses;
extern CObArray g_arrEnums;
extern CMapStringToOb g_mapEnums;
extern CObArray g_arrInterfaces;
extern CMapStringToOb g_mapInterfaces;
extern CObArray g_arrModules;
extern CMapStringToOb g_mapModules;
extern CObArray g_arrStructs;
extern CMapStringToOb g_mapStructs;

// Hands out the five registry arrays themselves.
void GetTypeRegistries(CObArray** enums, CObArray** classes, CObArray** interfaces, CObArray** structs,
                       CObArray** modules);
// Empties the registries and deletes every type object.
void ClearTypeRegistries();
// Empties the registries but leaves their type objects to the end of the process, reachable
// (so that leak checkers count them as held): for the last run of a process, where freeing the
// whole model object by object only costs time.
void AbandonTypeRegistries();
