// In-memory form of a loaded type library, independent of the file format. The format readers
// (MSFT, SLTG) fill a LibData; the ITypeLib/ITypeInfo objects present it. Every description
// (TYPEDESC chains, ELEMDESC arrays, default and constant values) lives in the LibData's
// storage and keeps its address for as long as the LibData exists.
#pragma once

#include "TypeLib.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drevik::typelib {

// Handles with a meaning of their own, outside any value a reader stores.
constexpr HREFTYPE kNoHref = 0xFFFFFFFFu;
// IDispatch of the built-in stdole2, for libraries that do not refer to it themselves.
constexpr HREFTYPE kStdoleDispatchHref = 0xFFFFFFF0u;
// The other view of the dual type at index i: kViewHrefBase | i << 1 | (1 for the interface
// view, 0 for the dispatch view).
constexpr HREFTYPE kViewHrefBase = 0xC0000000u;
// A type of another library that a function shown in this library refers to (the inherited
// functions of a dual's dispatch view): kForeignHrefBase | n << 2.
constexpr HREFTYPE kForeignHrefBase = 0x80000000u;
constexpr HREFTYPE kSpecialHrefMask = 0xC0000000u;

struct FuncData {
    FUNCDESC desc{};                      // lprgelemdescParam points into params
    std::vector<ELEMDESC> params;
    std::string name;                     // UTF-8
    std::vector<std::string> paramNames;  // one per parameter; "" where none is stored
    std::string doc;
    DWORD helpContext = 0;
    std::string entryName;                // module functions: DLL entry name, or
    int entryOrdinal = -1;                // its ordinal (-1 none)
};

struct VarData {
    VARDESC desc{};  // lpvarValue (VAR_CONST) points into the library's storage
    std::string name;
    std::string doc;
    DWORD helpContext = 0;
};

struct ImplData {
    HREFTYPE href = kNoHref;
    INT flags = 0;  // IMPLTYPEFLAG_F*
};

// One type as stored. A dual interface is kept once, as TKIND_DISPATCH with TYPEFLAG_FDUAL,
// its own functions in interface form (FUNC_PUREVIRTUAL, HRESULT returns) and impls[0] its
// base interface; the ITypeInfo layer derives both views from it. A dispinterface that wraps
// an interface ("dispinterface D { interface I; }") has impls[0] = I and no functions of its
// own; a pure dispinterface has no impls (IDispatch is implied).
struct TypeData {
    TYPEATTR attr{};  // cFuncs/cVars/cImplTypes are set from the vectors below
    std::string name;
    std::string doc;
    DWORD helpContext = 0;
    std::vector<FuncData> funcs;
    std::vector<VarData> vars;
    std::vector<ImplData> impls;
    std::string dllName;  // TKIND_MODULE
};

// An imported library as the importing file names it.
struct ImportData {
    GUID libid{};
    LCID lcid = 0;
    WORD major = 0;
    WORD minor = 0;
    std::string fileName;
};

// Where a stored HREFTYPE leads: a type of this library, or a type of an imported one (found
// by GUID or, for types without one, by index).
struct RefTarget {
    int localIndex = -1;
    int importIndex = -1;
    bool byGuid = false;
    GUID guid{};
    int typeIndex = -1;
};

struct LibData {
    std::string path;  // absolute path, with "\N" when a resource other than 1 was chosen
    TLIBATTR attr{};
    std::string name;
    std::string doc;
    std::string helpFile;
    DWORD helpContext = 0;
    int pointerSize = 4;
    std::vector<TypeData> types;
    std::vector<ImportData> imports;
    std::map<HREFTYPE, RefTarget> refs;
    HREFTYPE dispatchHref = kNoHref;  // IDispatch as this library refers to it
    // How many inherited functions all dispatch views together may copy; a crafted library
    // with many types deriving from one large interface stops there (views then list only
    // their own functions). Real libraries stay far below it.
    std::size_t inheritedCopyBudget = std::size_t{1} << 20;

    // Storage behind the pointers inside the descriptions. Deques keep addresses stable.
    std::deque<TYPEDESC> typeDescs;
    std::deque<std::unique_ptr<unsigned char[]>> arrayDescs;
    std::deque<VARIANT> values;
    std::deque<PARAMDESCEX> defaults;

    TYPEDESC* NewTypeDesc(VARTYPE vt);
    ARRAYDESC* NewArrayDesc(USHORT cDims);
    VARIANT* NewValue();  // VT_EMPTY; a BSTR put in it belongs to the library
    PARAMDESCEX* NewDefault();

    LibData() = default;
    LibData(const LibData&) = delete;
    LibData& operator=(const LibData&) = delete;
    ~LibData();
};

// Points each description's inner arrays at its vectors and sets the counts in TYPEATTR;
// readers call it once they have filled a type.
void FinishType(TypeData& type);

}  // namespace drevik::typelib
