// Library registration: what the front ends recorded about the type libraries of a run, keyed
// by LIBID text (as UuidToStringA writes it: 36 characters, lower case, no braces). Filled by
// CLibrary::SetLibraryPackage and CLibrary::AddLibraryToGenerate, never emptied.
#pragma once

#include "Platform.h"

// The paths CLibrary::Load loads, in registration order; one per LIBID, the first registered.
extern CStringArray g_arrLibraryPaths;
// LIBID -> type-library path of its latest registration.
extern CMapStringToString g_mapLibIdToPath;
// LIBID -> output directory of a library that is to be generated (only non-empty ones).
extern CMapStringToString g_mapLibIdToOutputDir;
// LIBID -> Java package that the user gave (may be empty).
extern CMapStringToString g_mapLibIdToPackage;

// Takes every library's mark for generation (g_mapLibIdToOutputDir) out of the registration
// for the object's life, then puts the earlier marks back in their order and drops those made
// meanwhile: a run that is to generate only the libraries it marks itself runs while one
// lives. Packages and load paths stay as registered.
class CGenerationMarksScope
{
public:
    CGenerationMarksScope();
    ~CGenerationMarksScope();
    CGenerationMarksScope(const CGenerationMarksScope&) = delete;
    CGenerationMarksScope& operator=(const CGenerationMarksScope&) = delete;

private:
    CStringArray m_libIds;  // in the map's order
    CStringArray m_outputDirs;
};
