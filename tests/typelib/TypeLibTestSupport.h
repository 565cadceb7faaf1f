// Shared helpers of the type-library reader tests.
#pragma once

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
