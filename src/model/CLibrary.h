// The loader of one generation run (it loads every registered type library into the model and
// runs the passes over the whole model), the registration of type libraries by the front ends
// and the resolution of a library's Java package.
#pragma once

#include "Platform.h"
#include "TypeLib.h"

class COutputEvents;
class CDatabaseDoc;

class CLibrary : public CObject
{
public:
    // Fills the built-in package table.
    CLibrary();
    ~CLibrary() override;

    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    // Loads every library of g_arrLibraryPaths into the model, reporting progress to events
    // (which may be null), then marks source interfaces and runs the renaming passes. S_OK,
    // or the load failure when exactly one library is listed and it does not load.
    HRESULT Load(COutputEvents* events);

    // The Java package of a library's types; *mapped tells whether they map to Java at all.
    static CString GetLibraryPackage(ITypeLib* library, bool* mapped);

    // Loads the type library, registers it with the system and returns its LIBID text; ""
    // when it does not load or has no readable LIBID.
    static CString RegisterTypeLibrary(CString path);
    // Registers a library with the Java package of its types and returns its LIBID text.
    // Throws _com_error 0x80022222 when the library has no readable LIBID.
    static CString SetLibraryPackage(CString typeLibrary, CString packageName);
    // Marks a library for generation into outputPath; nothing when outputPath is empty.
    // Throws _com_error 0x80022222 when the library has no readable LIBID.
    static void AddLibraryToGenerate(CString typeLibrary, CString outputPath);
    // Output directory and package of one library marked for generation; both are left
    // unchanged when there is none.
    static void GetFirstLibraryToGenerate(CString* package, CString* outputDir);
    // The output directory registered for the LIBID, "" when it is not to be generated.
    static CString GetLibraryOutputDir(const CString& libId);
    // The registered path of a library that the last load mapped with the empty package
    // although the user gave it no package (a registered library outside the built-in table):
    // the Java refers to its types without a package. "" for every other library.
    static CString GetUnmappedLibraryPath(const CString& libId);
    // Whether the type library at path loads (nothing is registered).
    static bool IsTypeLibLoadable(const CString& path);
    // Whether two types belong to libraries with the same LIBID.
    static bool IsSameLibrary(ITypeInfo* first, ITypeInfo* second);
    // Whether the type belongs to the library.
    static bool IsTypeInLibrary(ITypeLib* library, ITypeInfo* typeInfo);

    // Writes "package.html" for every library marked for generation; defined by the
    // documentation layer.
    static void WriteLibraryDocs(CDatabaseDoc* docDatabase);
};

// Type-library file base name (lower case, no folder, no extension) -> Java package.
extern CMapStringToString g_mapBuiltinPackages;
// The library CLibrary::Load loaded last.
extern ITypeLib* g_pTypeLib;
