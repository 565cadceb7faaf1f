// Libraries built in memory read back through ITypeLib/ITypeInfo like loaded files, including
// what compiled libraries cannot hold: module constants, floating-point defaults and
// documented enumeration members.
#include "TypeInfoBuilder.h"
#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {
namespace {

// These identify the built library and its three types. The expected listing below prints each of
// them in its text form, so a change here must be made there too.
constexpr GUID kHandLib = {0x7A3C0901, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
constexpr GUID kHandEnum = {0x7A3C0902, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
constexpr GUID kHandModule = {0x7A3C0903, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
constexpr GUID kHandFace = {0x7A3C0904, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};

// Builds a VARIANT of the given type from a number, or from UTF-8 text for VT_BSTR. Every other
// type takes the number truncated to LONG. The caller owns the VARIANT and frees it with
// VariantClear.
VARIANT Value(VARTYPE vt, double number, const char* text = nullptr)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    if (vt == VT_R8)
        v.dblVal = number;
    else if (vt == VT_R4)
        v.fltVal = static_cast<float>(number);
    else if (vt == VT_BSTR)
        v.bstrVal = SysAllocStringFromUtf8(text);
    else
        v.lVal = static_cast<LONG>(number);
    return v;
}

TEST(TypeLibBuilder, BuiltLibraryReadsBackLikeAFile)
{
    // Gives the loads below a fresh registry and a fixed date.
    IsolatedEnvironment environment;
    // The records fixture supplies TlOuter, so a parameter of the built interface can refer to a
    // type from another library.
    ITypeLib* records = Load(Fixture("tl_records"));
    ASSERT_NE(records, nullptr);
    ITypeInfo* outer = TypeNamed(records, "TlOuter");

    // The version 2.1 given here shows up as "2.1" on the library line of the listing.
    TypeLibBuilder b("HandLib", kHandLib, 2, 1);
    b.SetLibraryDoc("Built by hand");
    // AddType returns the index that later AddConstant, AddFunction and UserDefined calls use to
    // refer to that type.
    const int e = b.AddType(TKIND_ENUM, "HandColor", kHandEnum, 0, "Colors");
    VARIANT red = Value(VT_I4, 1), blue = Value(VT_I4, -2);
    // Constants get member ids in the order they are added, counting from 0x40000000 within each
    // type: Red and Blue here, and Pi and Name in the module, as the listing shows.
    b.AddConstant(e, "Red", red, "The red one");
    b.AddConstant(e, "Blue", blue, "The blue one");
    const int m = b.AddType(TKIND_MODULE, "HandModule", kHandModule);
    b.SetDllName(m, "hand.dll");
    VARIANT pi = Value(VT_R8, 3.25), name = Value(VT_BSTR, 0, "hand \"made\""), half = Value(VT_R4, 0.5);
    b.AddConstant(m, "Pi", pi, "Roughly");
    b.AddConstant(m, "Name", name);
    TypeLibBuilder::Function scale;
    scale.name = "Scale";
    scale.memid = 0x60000000;
    scale.funckind = FUNC_STATIC;
    scale.result = TypeLibBuilder::Simple(VT_R8);
    scale.params = {{"value", TypeLibBuilder::Simple(VT_R8), PARAMFLAG_FIN, std::nullopt},
                    {"factor", TypeLibBuilder::Simple(VT_R4), PARAMFLAG_FIN | PARAMFLAG_FOPT, half}};
    scale.entryName = "HandScale";
    b.AddFunction(m, scale);
    // TYPEFLAG_FOLEAUTOMATION is what the listing shows as "flags 0x100" on IHandFace.
    const int face = b.AddType(TKIND_INTERFACE, "IHandFace", kHandFace, TYPEFLAG_FOLEAUTOMATION);
    TypeLibBuilder::Function take;
    take.name = "Take";
    take.memid = 0x60010000;
    // The vtable offset 24 appears as "vft 24" on the function, while the type line keeps "vft 0".
    take.oVft = 24;
    take.result = TypeLibBuilder::Simple(VT_HRESULT);
    take.params = {
        {"outer", b.Ptr(b.UserDefined(outer)), PARAMFLAG_FIN, std::nullopt},
        {"colors", b.CArray(b.UserDefined(e), {{4, 0}}), PARAMFLAG_FIN, std::nullopt},
        {"names", b.Ptr(b.SafeArray(TypeLibBuilder::Simple(VT_BSTR))), PARAMFLAG_FOUT, std::nullopt}};
    b.AddFunction(face, take);

    TempDir dir;
    const fs::path path = dir / "hand.tlb";
    ITypeLib* lib = b.Build(path.string());
    ASSERT_NE(lib, nullptr);
    // Frees the BSTR held by name. The other variants hold no allocation.
    for (VARIANT* v : {&red, &blue, &pi, &name, &half})
        VariantClear(v);

    const WalkReport report = WalkTypeLib(lib, true);
    EXPECT_TRUE(report.problems.empty()) << ::testing::PrintToString(report.problems);
    EXPECT_TRUE(TextEquals(
        "library HandLib 7a3c0901-51d2-4e8b-a0f4-3c2b1d0e9f01 2.1 lcid 0x0 win32 flags 0x0 doc \"Built by "
        "hand\" helpfile \"\"\n"
        "type enum HandColor 7a3c0902-51d2-4e8b-a0f4-3c2b1d0e9f01 0.0 flags 0x0 size 4 align 4 vft 0 doc "
        "\"Colors\"\n"
        "  var 0x40000000 Red const flags 0x0 I4 = I4 1 doc \"The red one\"\n"
        "  var 0x40000001 Blue const flags 0x0 I4 = I4 -2 doc \"The blue one\"\n"
        "type module HandModule 7a3c0903-51d2-4e8b-a0f4-3c2b1d0e9f01 0.0 flags 0x0 size 4 align 4 vft 0\n"
        "  func 0x60000000 Scale static func vft 0 opt 1 flags 0x0 returns R8\n"
        "    param value [in] R8\n"
        "    param factor [in,optional,hasdefault] R4 = R4 0.5\n"
        "  var 0x40000000 Pi const flags 0x0 R8 = R8 3.25 doc \"Roughly\"\n"
        "  var 0x40000001 Name const flags 0x0 BSTR = BSTR \"hand \\\"made\\\"\"\n"
        "type interface IHandFace 7a3c0904-51d2-4e8b-a0f4-3c2b1d0e9f01 0.0 flags 0x100 size 4 align 4 vft 0\n"
        "  func 0x60010000 Take purevirtual func vft 24 opt 0 flags 0x0 returns HRESULT\n"
        "    param outer [in] PTR(USERDEFINED(TlOuter))\n"
        "    param colors [in] CARRAY(USERDEFINED(HandColor)[4])\n"
        "    param names [out] PTR(SAFEARRAY(BSTR))\n",
        report.listing));

    // The path leads to the built library, which also names its module's entry points.
    ITypeLib* again = Load(path);
    // Loading the path under which the library was built returns the same object, not a second
    // copy.
    EXPECT_EQ(again, lib);
    ITypeInfo* module = TypeNamed(lib, "HandModule");
    BSTR dll = nullptr, entry = nullptr;
    // Looks up the static function by its member id. The DLL and entry names come back as BSTRs
    // that the caller frees, and no ordinal is asked for.
    ASSERT_EQ(module->GetDllEntry(0x60000000, INVOKE_FUNC, &dll, &entry, nullptr), S_OK);
    EXPECT_EQ(BstrToUtf8(dll), "hand.dll");
    EXPECT_EQ(BstrToUtf8(entry), "HandScale");
    SysFreeString(dll);
    SysFreeString(entry);
    // Each interface from Load and TypeNamed is released once, including again, even though it is
    // the same object as lib.
    module->Release();
    again->Release();
    lib->Release();
    outer->Release();
    records->Release();
}

}  // namespace
}  // namespace drevik::typelib::test
