#include "CType.h"

#include "CClass.h"
#include "CEnum.h"
#include "CInterface.h"
#include "CLibrary.h"
#include "CModule.h"
#include "CStruct.h"
#include "ClashRules.h"
#include "LibraryRegistration.h"
#include "ModelText.h"
#include "OptionState.h"

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

CObArray g_arrClasses;
CMapStringToOb g_mapClasses;
CObArray g_arrEnums;
CMapStringToOb g_mapEnums;
CObArray g_arrInterfaces;
CMapStringToOb g_mapInterfaces;
CObArray g_arrModules;
CMapStringToOb g_mapModules;
CObArray g_arrStructs;
CMapStringToOb g_mapStructs;

namespace {

const char* const kNullGuidText = "00000000-0000-0000-0000-000000000000";

struct Registry {
    CObArray* array;
    CMapStringToOb* map;
};

Registry RegistryOfKind(int typeKind)
{
    switch (typeKind) {
    case TKIND_ENUM:
        return {&g_arrEnums, &g_mapEnums};
    case TKIND_RECORD:
        return {&g_arrStructs, &g_mapStructs};
    case TKIND_MODULE:
        return {&g_arrModules, &g_mapModules};
    case TKIND_INTERFACE:
    case TKIND_DISPATCH:
        return {&g_arrInterfaces, &g_mapInterfaces};
    case TKIND_COCLASS:
        return {&g_arrClasses, &g_mapClasses};
    default:
        return {nullptr, nullptr};
    }
}

// The registry key of a type: its GUID text, or its own name when the GUID is all zeros.
// Empty when neither can be read.
CString RegistryKey(ITypeInfo* typeInfo, const TYPEATTR* attr)
{
    CString key = GuidText(attr->guid);
    if (key == kNullGuidText) {
        BSTR name = nullptr;
        if (FAILED(typeInfo->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)))
            return CString();
        key = BstrText(name);
        SysFreeString(name);
    }
    return key;
}

// Takes a type that could not be read out of its registry again and deletes it. Nothing else
// can refer to it yet: reading fails before the type refers to any other type.
void Unregister(const Registry& registry, const CString& key, CType* object)
{
    registry.map->RemoveKey(key);
    for (int i = registry.array->GetUpperBound(); i >= 0; --i) {
        if (registry.array->GetAt(i) == object) {
            registry.array->RemoveAt(i);
            break;
        }
    }
    delete object;
}

// Reading a type reads the types it refers to, and so on; a crafted library can chain far
// more types than the stack holds. Beyond this depth a new type is registered at once and
// read later, by the outermost Create, like a type met again inside a cycle.
constexpr int kMaxNesting = 200;
int g_nesting = 0;
std::deque<std::pair<CType*, ITypeInfo*>> g_deferred;

class NestingGuard
{
public:
    NestingGuard() { ++g_nesting; }
    ~NestingGuard() { --g_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// The object each type information handed to the factory stands for, while a load lasts
// (FoundTypesScope): the types' members meet the same types over and over, and finding them by
// the type information takes no GUID text.
struct FoundTypes {
    bool active = false;
    std::unordered_map<ITypeInfo*, CType*> objects;
};
FoundTypes g_found;

void ReadDeferredTypes()
{
    while (!g_deferred.empty()) {
        const auto [object, typeInfo] = g_deferred.front();
        g_deferred.pop_front();
        NestingGuard guard;
        object->Init(typeInfo);
    }
}

// Types registered but not read yet give their type information back; the registries own
// the objects.
void ForgetDeferredTypes()
{
    for (const auto& deferred : g_deferred)
        deferred.second->Release();
    g_deferred.clear();
}

// Deletes the objects from the first to the last, then empties the array.
void EmptyRegistry(CObArray& array)
{
    for (int i = 0; i < array.GetSize(); ++i)
        delete array.GetAt(i);
    array.RemoveAll();
}

}  // namespace

CType::CType() = default;

CType::~CType()
{
    ReleaseTypeInfo();
}

void CType::Init(ITypeInfo* typeInfo)
{
    ReleaseTypeInfo();
    m_pTypeInfo = typeInfo;

    BSTR name = nullptr;
    BSTR doc = nullptr;
    TYPEATTR* attr = nullptr;
    if (FAILED(typeInfo->GetDocumentation(MEMBERID_NIL, &name, &doc, nullptr, nullptr))
        || FAILED(typeInfo->GetTypeAttr(&attr)) || attr == nullptr) {
        SysFreeString(name);
        SysFreeString(doc);
        ReleaseTypeInfo();
        m_bReadFailed = true;
        return;
    }
    m_strName = BstrText(name);
    AvoidJavaNameClash(m_strName);
    m_strDoc = CString(doc);
    SysFreeString(name);
    SysFreeString(doc);

    m_pTypeAttr = attr;
    m_bHidden = (attr->wTypeFlags & TYPEFLAG_FHIDDEN) != 0;
    m_strGuid = GuidText(attr->guid);
    m_nTypeKind = attr->typekind;

    ITypeLib* library = nullptr;
    UINT index = 0;
    if (FAILED(typeInfo->GetContainingTypeLib(&library, &index)) || library == nullptr)
        return;
    TLIBATTR* libAttr = nullptr;
    if (SUCCEEDED(library->GetLibAttr(&libAttr)) && libAttr != nullptr) {
        m_strLibId = GuidText(libAttr->guid);
        m_nLibMajor = libAttr->wMajorVerNum;
        m_nLibMinor = libAttr->wMinorVerNum;
        library->ReleaseTLibAttr(libAttr);
    }
    m_strJavaPackage = CLibrary::GetLibraryPackage(library, &m_bMapped);
    library->Release();
}

void CType::ReleaseTypeInfo()
{
    if (m_pTypeAttr != nullptr && m_pTypeInfo != nullptr)
        m_pTypeInfo->ReleaseTypeAttr(m_pTypeAttr);
    m_pTypeAttr = nullptr;
    if (m_pTypeInfo != nullptr)
        m_pTypeInfo->Release();
    m_pTypeInfo = nullptr;
}

VARDESC* CType::ReadVariable(int index, CString* name)
{
    VARDESC* varDesc = nullptr;
    if (FAILED(m_pTypeInfo->GetVarDesc(static_cast<UINT>(index), &varDesc)) || varDesc == nullptr)
        return nullptr;
    BSTR nameText = nullptr;
    if (FAILED(m_pTypeInfo->GetDocumentation(varDesc->memid, &nameText, nullptr, nullptr, nullptr)))
        nameText = nullptr;
    *name = BstrText(nameText);
    SysFreeString(nameText);
    return varDesc;
}

CString CType::GetLibraryPath() const
{
    // Only looks: writers on several threads ask at once, so the map is never changed here.
    CString path;
    g_mapLibIdToPath.Lookup(m_strLibId, path);
    return path;
}

CString CType::GetQualifiedName() const
{
    if (m_strJavaPackage.IsEmpty())
        return m_strName;
    return m_strJavaPackage + "." + m_strName;
}

CType::FoundTypesScope::FoundTypesScope()
{
    g_found.active = true;
}

CType::FoundTypesScope::~FoundTypesScope()
{
    g_found.active = false;
    g_found.objects.clear();
}

CType* CType::Create(ITypeInfo* typeInfo)
{
    if (typeInfo == nullptr)
        return nullptr;
    if (g_found.active) {
        if (const auto known = g_found.objects.find(typeInfo); known != g_found.objects.end()) {
            typeInfo->Release();
            return known->second;
        }
    }
    TYPEATTR* attr = nullptr;
    if (FAILED(typeInfo->GetTypeAttr(&attr)) || attr == nullptr) {
        typeInfo->Release();
        return nullptr;
    }
    const int typeKind = attr->typekind;
    const CString key = RegistryKey(typeInfo, attr);
    const Registry registry = RegistryOfKind(typeKind);
    if (key.IsEmpty() || registry.array == nullptr) {
        typeInfo->ReleaseTypeAttr(attr);
        typeInfo->Release();
        return nullptr;
    }

    CObject* found = nullptr;
    if (registry.map->Lookup(key, found) && found != nullptr) {
        typeInfo->ReleaseTypeAttr(attr);
        if (g_found.active)
            g_found.objects.emplace(typeInfo, static_cast<CType*>(found));
        typeInfo->Release();
        return static_cast<CType*>(found);
    }

    CType* object = nullptr;
    bool registerRefusal = false;
    switch (typeKind) {
    case TKIND_ENUM:
        object = new CEnum();
        break;
    case TKIND_RECORD:
        object = new CStruct();
        break;
    case TKIND_MODULE:
        object = new CModule();
        break;
    case TKIND_DISPATCH:
        object = new CInterface();
        break;
    case TKIND_COCLASS:
        object = new CClass();
        break;
    case TKIND_INTERFACE:
        if (g_bIDispatchOnly)
            break;
        if ((attr->wTypeFlags & TYPEFLAG_FOLEAUTOMATION) != 0) {
            auto* itf = new CInterface();
            itf->m_bOleAutomation = true;
            object = itf;
        } else if (GetAttemptNonDual()) {
            object = new CInterface();
        } else {
            registerRefusal = true;
        }
        break;
    default:
        break;
    }

    // Registration comes before Init, so that types met again while this one is read (cycles
    // through members, bases and fields) find this object.
    if (object != nullptr || registerRefusal) {
        registry.array->Add(object);
        registry.map->SetAt(key, object);
    }
    typeInfo->ReleaseTypeAttr(attr);
    if (object == nullptr) {
        typeInfo->Release();
        return nullptr;
    }
    if (g_nesting >= kMaxNesting) {
        BSTR name = nullptr;
        const bool readable =
            SUCCEEDED(typeInfo->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr));
        SysFreeString(name);
        if (!readable) {
            Unregister(registry, key, object);
            typeInfo->Release();
            return nullptr;
        }
        g_deferred.emplace_back(object, typeInfo);
        return object;
    }
    {
        NestingGuard guard;
        object->Init(typeInfo);
    }
    if (object->m_bReadFailed) {
        Unregister(registry, key, object);
        return nullptr;
    }
    if (g_nesting == 0)
        ReadDeferredTypes();
    return object;
}

void GetTypeRegistries(CObArray** enums, CObArray** classes, CObArray** interfaces, CObArray** structs,
                       CObArray** modules)
{
    *enums = &g_arrEnums;
    *classes = &g_arrClasses;
    *interfaces = &g_arrInterfaces;
    *structs = &g_arrStructs;
    *modules = &g_arrModules;
}

void AbandonTypeRegistries()
{
    static auto* const kept = new std::vector<CObject*>;
    ForgetDeferredTypes();
    g_found.objects.clear();
    for (CMapStringToOb* map : {&g_mapModules, &g_mapClasses, &g_mapInterfaces, &g_mapStructs, &g_mapEnums})
        map->RemoveAll();
    for (CObArray* array : {&g_arrModules, &g_arrClasses, &g_arrInterfaces, &g_arrStructs, &g_arrEnums}) {
        for (int i = 0; i < array->GetSize(); ++i)
            kept->push_back(array->GetAt(i));
        array->RemoveAll();
    }
}

void ClearTypeRegistries()
{
    ForgetDeferredTypes();
    g_found.objects.clear();
    g_mapModules.RemoveAll();
    g_mapClasses.RemoveAll();
    g_mapInterfaces.RemoveAll();
    g_mapStructs.RemoveAll();
    g_mapEnums.RemoveAll();

    EmptyRegistry(g_arrModules);
    EmptyRegistry(g_arrClasses);
    EmptyRegistry(g_arrInterfaces);
    EmptyRegistry(g_arrStructs);
    EmptyRegistry(g_arrEnums);
}
