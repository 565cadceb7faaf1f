// Shared helpers of the type-library reader tests.
#pragma once

#include "Golden.h"
#include "TestSupport.h"
#include "TypeLib.h"
#include "TypeLibWalk.h"

#include <string>

namespace drevik::typelib::test {

using namespace drevik::test;

// Loads a library through LoadTypeLib; fails the test when it does not load.
ITypeLib* Load(const fs::path& path);
HRESULT TryLoad(const std::string& path, ITypeLib** lib);

// The type of the library with the given name (its default view); fails the test when absent.
ITypeInfo* TypeNamed(ITypeLib* lib, const std::string& name);

// Name of a type (GetDocumentation MEMBERID_NIL).
std::string NameOf(ITypeInfo* info);
TYPEKIND KindOf(ITypeInfo* info);

// The referenced type of implemented type `index` (-1 for the other view of a dual), or null.
ITypeInfo* ImplType(ITypeInfo* info, UINT index, HRESULT* result = nullptr);

}  // namespace drevik::typelib::test

namespace drevik::typelib::test {

// A PE image (PE32, or PE32+ with `wide`) whose only section holds a resource directory with
// the given TYPELIB resources, numbered by their ids.
std::string MakePeImage(const std::vector<std::pair<unsigned, std::string>>& typeLibs, bool wide);

}  // namespace drevik::typelib::test
