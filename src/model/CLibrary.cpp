#include "CLibrary.h"

#include "CClass.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "CStruct.h"
#include "COutputEvents.h"
#include "CType.h"
#include "LibraryRegistration.h"
#include "ModelText.h"
#include "OptionState.h"

#include <unordered_map>

// The built-in package table maps type-library file base names of one component family to
// their Java packages. It is deliberately empty: every registered library that the user did
// not map is mapped with the empty package.
CMapStringToString g_mapBuiltinPackages;

CStringArray g_arrLibraryPaths;
CMapStringToString g_mapLibIdToPath;
CMapStringToString g_mapLibIdToOutputDir;
CMapStringToString g_mapLibIdToPackage;
// LIBID -> registered path of the libraries that the current load mapped with the empty
// package without the user's word.
CMapStringToString g_mapUnmappedLibraryPaths;

ITypeLib* g_pTypeLib = nullptr;

namespace {

constexpr HRESULT kNoLibId = static_cast<HRESULT>(0x80022222u);

std::string NoLibIdText(const CString& typeLibrary)
{
    return "The type library " + typeLibrary.str() + " does not load or has no library identifier.";
}

// The registered paths of the libraries met while the types are loaded. Every type asks for
// its library's, and loading registers nothing, so each library's is read once per load.
struct LoadPathCache {
    bool active = false;
    std::unordered_map<ITypeLib*, CString> paths;
};
LoadPathCache g_loadPaths;

// Keeps the cache for the length of one load.
struct LoadPathScope {
    LoadPathScope() { g_loadPaths.active = true; }
    ~LoadPathScope()
    {
        g_loadPaths.active = false;
        g_loadPaths.paths.clear();
    }
    LoadPathScope(const LoadPathScope&) = delete;
    LoadPathScope& operator=(const LoadPathScope&) = delete;
};

// The path under which the library is registered, "" when it is not.
CString RegisteredPathOf(ITypeLib* library, const TLIBATTR& attr)
{
    if (g_loadPaths.active)
        if (auto found = g_loadPaths.paths.find(library); found != g_loadPaths.paths.end())
            return found->second;
    CString path;
    BSTR pathText = nullptr;
    if (SUCCEEDED(
            QueryPathOfRegTypeLib(attr.guid, attr.wMajorVerNum, attr.wMinorVerNum, attr.lcid, &pathText)))
        path = CString(pathText);
    SysFreeString(pathText);
    if (g_loadPaths.active)
        g_loadPaths.paths.emplace(library, path);
    return path;
}

// The LIBID text of a loaded library, "" when its attributes cannot be read.
CString LibIdOf(ITypeLib* library)
{
    TLIBATTR* attr = nullptr;
    if (FAILED(library->GetLibAttr(&attr)) || attr == nullptr)
        return CString();
    CString libId = GuidText(attr->guid);
    library->ReleaseTLibAttr(attr);
    return libId;
}

// The LIBID of the library that holds the type; false when it cannot be read.
bool ContainingLibId(ITypeInfo* typeInfo, GUID* libId)
{
    ITypeLib* library = nullptr;
    UINT index = 0;
    if (FAILED(typeInfo->GetContainingTypeLib(&library, &index)) || library == nullptr)
        return false;
    TLIBATTR* attr = nullptr;
    const bool ok = SUCCEEDED(library->GetLibAttr(&attr)) && attr != nullptr;
    if (ok) {
        *libId = attr->guid;
        library->ReleaseTLibAttr(attr);
    }
    library->Release();
    return ok;
}

bool SameGuid(GUID first, GUID second)
{
    RPC_STATUS status = RPC_S_OK;
    return UuidEqual(&first, &second, &status) != 0 && status == RPC_S_OK;
}

// The text after the last "/" or "\" (our paths use "/"), cut before its first ".".
CString FileBaseName(const CString& path)
{
    const int slash = path.ReverseFind('/');
    const int backslash = path.ReverseFind('\\');
    CString name = path.Mid((slash > backslash ? slash : backslash) + 1);
    const int dot = name.Find('.');
    return dot >= 0 ? name.Left(dot) : name;
}

// Puts a path on the load list unless its LIBID is registered already.
void RegisterPath(const CString& typeLibrary, const CString& libId)
{
    CString known;
    if (!g_mapLibIdToPackage.Lookup(libId, known) && !g_mapLibIdToOutputDir.Lookup(libId, known))
        g_arrLibraryPaths.Add(typeLibrary);
}

}  // namespace

CLibrary::CLibrary()
{
    // The built-in package table has no rows (see g_mapBuiltinPackages).
}

// The registries are emptied on every way out of a generation run, also when an exception
// leaves it, so that no later run in the process meets a half-built type of this one.
CLibrary::~CLibrary()
{
    ClearTypeRegistries();
}

namespace {

// Creates the types of every listed library, reporting to events (which may be null). S_OK,
// or the load failure when exactly one library is listed and it does not load.
HRESULT LoadTypes(COutputEvents* events)
{
    LoadPathScope pathCache;
    const int count = g_arrLibraryPaths.GetSize();
    for (int i = 0; i < count; ++i) {
        const CString path = g_arrLibraryPaths.GetAt(i);
        BSTR pathText = AllocBstr(path);
        const HRESULT hr = LoadTypeLib(pathText, &g_pTypeLib);
        SysFreeString(pathText);
        if (FAILED(hr) || g_pTypeLib == nullptr) {
            if (count == 1)
                return FAILED(hr) ? hr : E_FAIL;
            continue;
        }

        const UINT typeCount = g_pTypeLib->GetTypeInfoCount();
        if (events != nullptr) {
            // The progress text comes from the satellite library and is used as a format:
            // one that is not a format for exactly one text counts as missing.
            CString format;
            if (!format.LoadString(10017))
                AfxThrowOleException(E_FAIL, drevik::ResourceStringProblem(10017));
            if (!IsSingleTextFormat(format))
                AfxThrowOleException(E_FAIL, drevik::ResourceStringProblem(10017, true));
            CString message;
            message.Format(format, path.GetString());
            events->Message(false, message, "");
            events->SetNrItemsToProcess(static_cast<int>(typeCount));
        }
        for (UINT index = 0; index < typeCount; ++index) {
            if (events != nullptr)
                events->ItemProcessed();
            ITypeInfo* typeInfo = nullptr;
            if (SUCCEEDED(g_pTypeLib->GetTypeInfo(index, &typeInfo)) && typeInfo != nullptr)
                CType::Create(typeInfo);
        }
    }
    return S_OK;
}

// Marks source interfaces and runs the renaming passes over the whole model.
void RunModelPasses()
{
    CObArray* enums = nullptr;
    CObArray* classes = nullptr;
    CObArray* interfaces = nullptr;
    CObArray* structs = nullptr;
    CObArray* modules = nullptr;
    GetTypeRegistries(&enums, &classes, &interfaces, &structs, &modules);

    // A coclass without interfaces gets no Java class, so nothing may name it as a type.
    for (int i = 0; i < interfaces->GetSize(); ++i) {
        auto* itf = static_cast<CInterface*>(interfaces->GetAt(i));
        for (int m = 0; itf != nullptr && m < itf->m_arrMembers.GetSize(); ++m) {
            CMember* member = itf->GetMember(m);
            if (member == nullptr)
                continue;
            if (member->m_pReturn != nullptr)
                member->m_pReturn->UnmapClassWithoutInterfaces();
            for (int p = 0; p < member->m_arrParams.GetSize(); ++p)
                member->GetParam(p)->UnmapClassWithoutInterfaces();
        }
    }
    for (int i = 0; i < structs->GetSize(); ++i) {
        auto* record = static_cast<CStruct*>(structs->GetAt(i));
        for (int f = 0; record != nullptr && f < record->m_arrFields.GetSize(); ++f)
            record->GetField(f)->UnmapClassWithoutInterfaces();
    }

    for (int i = 0; i < interfaces->GetSize(); ++i) {
        auto* itf = static_cast<CInterface*>(interfaces->GetAt(i));
        if (itf != nullptr)
            itf->MarkIfSourceInterface(classes);
    }
    for (int i = 0; i < classes->GetSize(); ++i)
        static_cast<CClass*>(classes->GetAt(i))->RenameAwtClashes();
    if (g_bRenameConflictingInterfaceMethods) {
        for (int i = 0; i < classes->GetSize(); ++i)
            static_cast<CClass*>(classes->GetAt(i))->RenameConflictingMethods();
    }
}

}  // namespace

HRESULT CLibrary::Load(COutputEvents* events)
{
    const CType::FoundTypesScope foundTypes;
    g_mapUnmappedLibraryPaths.RemoveAll();
    const HRESULT hr = LoadTypes(events);
    if (FAILED(hr))
        return hr;
    RunModelPasses();
    return S_OK;
}

CString CLibrary::GetLibraryPackage(ITypeLib* library, bool* mapped)
{
    TLIBATTR* attr = nullptr;
    if (FAILED(library->GetLibAttr(&attr)) || attr == nullptr) {
        *mapped = false;
        return CString();
    }
    const CString libId = GuidText(attr->guid);
    CString path = RegisteredPathOf(library, *attr);
    library->ReleaseTLibAttr(attr);

    CString package;
    if (g_mapLibIdToPackage.Lookup(libId, package)) {
        *mapped = true;
        return package;
    }
    if (path.IsEmpty() || (g_bInteractiveMode && !g_bPromptForTypeLibraries)) {
        *mapped = false;
        return CString();
    }
    *mapped = true;
    const CString registeredPath = path;
    path.MakeLower();
    CString builtin;
    if (g_mapBuiltinPackages.Lookup(FileBaseName(path), builtin) && !builtin.IsEmpty())
        return builtin;
    g_mapUnmappedLibraryPaths[libId] = registeredPath;
    return builtin;
}

CString CLibrary::RegisterTypeLibrary(CString path)
{
    BSTR pathText = AllocBstr(path);
    ITypeLib* library = nullptr;
    if (FAILED(LoadTypeLib(pathText, &library)))
        library = nullptr;
    if (library != nullptr)
        RegisterTypeLib(library, pathText, nullptr);
    SysFreeString(pathText);
    if (library == nullptr)
        return CString();
    const CString libId = LibIdOf(library);
    library->Release();
    return libId;
}

CString CLibrary::SetLibraryPackage(CString typeLibrary, CString packageName)
{
    const CString libId = RegisterTypeLibrary(typeLibrary);
    if (libId.IsEmpty())
        throw _com_error(kNoLibId, NoLibIdText(typeLibrary));
    RegisterPath(typeLibrary, libId);
    g_mapLibIdToPackage[libId] = packageName;
    g_mapLibIdToPath[libId] = typeLibrary;
    return libId;
}

void CLibrary::AddLibraryToGenerate(CString typeLibrary, CString outputPath)
{
    if (outputPath.IsEmpty())
        return;
    const CString libId = RegisterTypeLibrary(typeLibrary);
    if (libId.IsEmpty())
        throw _com_error(kNoLibId, NoLibIdText(typeLibrary));
    RegisterPath(typeLibrary, libId);
    g_mapLibIdToOutputDir[libId] = outputPath;
    g_mapLibIdToPath[libId] = typeLibrary;
}

void CLibrary::GetFirstLibraryToGenerate(CString* package, CString* outputDir)
{
    if (g_mapLibIdToOutputDir.IsEmpty())
        return;
    POSITION pos = g_mapLibIdToOutputDir.GetStartPosition();
    CString libId;
    CString dir;
    g_mapLibIdToOutputDir.GetNextAssoc(pos, libId, dir);
    *outputDir = dir;
    *package = CString();
    CString userPackage;
    if (g_mapLibIdToPackage.Lookup(libId, userPackage))
        *package = userPackage;
}

CString CLibrary::GetLibraryOutputDir(const CString& libId)
{
    CString dir;
    if (g_mapLibIdToOutputDir.Lookup(libId, dir))
        return dir;
    return CString();
}

CString CLibrary::GetUnmappedLibraryPath(const CString& libId)
{
    CString path;
    g_mapUnmappedLibraryPaths.Lookup(libId, path);
    return path;
}

bool CLibrary::IsTypeLibLoadable(const CString& path)
{
    BSTR pathText = AllocBstr(path);
    ITypeLib* library = nullptr;
    const HRESULT hr = LoadTypeLib(pathText, &library);
    SysFreeString(pathText);
    if (hr == S_OK && library != nullptr) {
        library->Release();
        return true;
    }
    return false;
}

bool CLibrary::IsSameLibrary(ITypeInfo* first, ITypeInfo* second)
{
    GUID firstId{};
    GUID secondId{};
    return ContainingLibId(first, &firstId) && ContainingLibId(second, &secondId)
           && SameGuid(firstId, secondId);
}

bool CLibrary::IsTypeInLibrary(ITypeLib* library, ITypeInfo* typeInfo)
{
    TLIBATTR* attr = nullptr;
    if (FAILED(library->GetLibAttr(&attr)) || attr == nullptr)
        return false;
    const GUID libraryId = attr->guid;
    library->ReleaseTLibAttr(attr);
    GUID typeLibId{};
    return ContainingLibId(typeInfo, &typeLibId) && SameGuid(libraryId, typeLibId);
}
