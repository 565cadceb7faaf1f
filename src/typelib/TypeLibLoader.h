// Loading type libraries into the process-wide cache and finding imported libraries.
#pragma once

#include "TypeLibImpl.h"

#include <string>

namespace drevik::typelib {

// LIBID of the OLE Automation standard library (stdole2).
inline constexpr GUID kStdoleLibid = {0x00020430, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Loads the library at a UTF-8 path ("file" or "file\N" for resource N), or returns the copy
// loaded before from the same absolute path. The library stays loaded until the process ends.
HRESULT LoadTypeLibPath(const std::string& path, TypeLibImpl*& lib);

// Loads a library from bytes already in memory (an MSFT/SLTG image or a PE file); `path` only
// names it and locates its imports. Not cached: the caller owns the result (fuzzing, tests).
HRESULT LoadTypeLibImage(const unsigned char* data, std::size_t size, const std::string& path,
                         unsigned resourceId, std::unique_ptr<TypeLibImpl>& lib);

// Keeps a library built in memory loaded for the rest of the process, under `path` when one
// is given (LoadTypeLib of that path then gives it).
TypeLibImpl* AddLoaded(std::unique_ptr<TypeLibImpl> lib, const std::string& path);
// Unloads a library that AddLoaded kept, once nothing refers to it any more (fuzzing runs
// one library after another through the whole generation).
void RemoveLoaded(TypeLibImpl* lib);

// The built-in stdole2.tlb: $DREVIK_STDOLE2 when set, else stdole2.tlb in the folder that
// SetBuiltinStdole2Folder named, else stdole2.tlb beside the executable.
std::string BuiltinStdole2Path();
// A library that another program links names the folder of its own stdole2.tlb here.
void SetBuiltinStdole2Folder(const std::string& folder);
TypeLibImpl* BuiltinStdole2();

// The library an import of `from` names: one loaded in the process already, else the one the
// registry store names, else the import's file name in the folder of `from`, else the
// built-in stdole2. Null when none of them is that library.
TypeLibImpl* ResolveImport(TypeLibImpl& from, const ImportData& import);

// The path registered for LIBID/version/locale in the registry store, with the version and
// locale fallbacks of QueryPathOfRegTypeLib; "" when none is registered.
std::string RegisteredPath(const GUID& libid, WORD major, WORD minor, LCID lcid);

}  // namespace drevik::typelib
