// Builds a type library in memory, for tests that need what compilers cannot write into a
// file (module constants, floating-point defaults, help strings on enumeration members...).
// The result is an ordinary ITypeLib: callers see exactly what a loaded file would give.
//
//   TypeLibBuilder b("HandLib", libid);
//   const int mod = b.AddType(TKIND_MODULE, "HandModule", moduleGuid);
//   VARIANT pi; VariantInit(&pi); pi.vt = VT_R8; pi.dblVal = 3.14;
//   b.AddConstant(mod, "Pi", pi, "The circle constant");
//   ITypeLib* lib = b.Build("/virtual/hand.tlb");  // LoadTypeLib of that path finds it too
#pragma once

#include "TypeLib.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drevik::typelib {

struct LibData;

class TypeLibBuilder
{
public:
    TypeLibBuilder(const std::string& name, const GUID& libid, WORD major = 1, WORD minor = 0, LCID lcid = 0,
                   SYSKIND syskind = SYS_WIN32);
    ~TypeLibBuilder();
    TypeLibBuilder(const TypeLibBuilder&) = delete;
    TypeLibBuilder& operator=(const TypeLibBuilder&) = delete;

    void SetLibraryDoc(const std::string& doc, const std::string& helpFile = "");

    // A type; the index it returns names it in the calls below. A dual interface is a
    // TKIND_DISPATCH with TYPEFLAG_FDUAL whose functions are given in interface form.
    int AddType(TYPEKIND kind, const std::string& name, const GUID& guid = GUID_NULL, WORD typeFlags = 0,
                const std::string& doc = "");
    void SetSize(int type, ULONG cbSizeInstance, WORD cbAlignment);
    void SetDllName(int type, const std::string& dllName);
    // A coclass's implemented interface, or the base of an interface or dual.
    void AddImplemented(int type, const TYPEDESC& userDefined, INT implTypeFlags = 0);

    // Members. MEMBERIDs default to 0x40000000 + index for variables.
    void AddConstant(int type, const std::string& name, const VARIANT& value, const std::string& doc = "",
                     MEMBERID memid = MEMBERID_NIL);
    void AddField(int type, const std::string& name, const TYPEDESC& fieldType, ULONG offset,
                  const std::string& doc = "");

    struct Param {
        std::string name;
        TYPEDESC type;
        USHORT flags = PARAMFLAG_FIN;
        std::optional<VARIANT> defaultValue;  // sets PARAMFLAG_FHASDEFAULT
    };
    struct Function {
        std::string name;
        MEMBERID memid = 0;
        INVOKEKIND invkind = INVOKE_FUNC;
        FUNCKIND funckind = FUNC_PUREVIRTUAL;
        TYPEDESC result{};
        std::vector<Param> params;
        short oVft = 0;
        WORD funcFlags = 0;
        std::string doc;
        std::string entryName;  // module functions
        int entryOrdinal = -1;
    };
    void AddFunction(int type, const Function& function);

    // Type descriptions. References name a type of this builder or of a loaded library.
    static TYPEDESC Simple(VARTYPE vt);
    TYPEDESC Ptr(const TYPEDESC& to);
    TYPEDESC SafeArray(const TYPEDESC& of);
    TYPEDESC CArray(const TYPEDESC& of, const std::vector<SAFEARRAYBOUND>& bounds);
    TYPEDESC UserDefined(int type);
    TYPEDESC UserDefined(ITypeInfo* external);

    // The finished library, kept loaded for the rest of the process; with a path,
    // LoadTypeLib(path) gives it too and RegisterTypeLib records that path. The builder
    // cannot be used afterwards.
    ITypeLib* Build(const std::string& path = "");

private:
    std::unique_ptr<LibData> m_lib;
    HREFTYPE m_nextImportHref = 0x10000001u;
};

}  // namespace drevik::typelib
