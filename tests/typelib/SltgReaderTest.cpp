// The SLTG reader: a library with every type kind written in SLTG form loads and walks to the
// expected listing (names, compressed doc strings, constants, TYPEDESC forms, parameter flags,
// implemented types, dual views, references into stdole2); damaged images fail or lose only
// the damaged entries.
#include "SltgImage.h"
#include "TypeLibLoader.h"
#include "TypeLibTestSupport.h"

#include <algorithm>

namespace drevik::typelib::test {
namespace {

using sltg::Func;
using sltg::Param;
using sltg::Type;
using sltg::Var;

// Flag bits of the first type word, ORed with a VT in the low 6 bits. Examples: kOut | kRetval |
// kPtr | 5 is an [out, retval] pointer to VT_R8, and kLcid | 3 is an lcid VT_I4.
constexpr std::uint16_t kOut = 0x4000, kRetval = 0x0080, kPtr = 0x0E00, kLcid = 0x2000;

// GUIDs that differ only in Data1. n = 0 is the libid and each type uses its own n.
GUID TestGuid(std::uint32_t n)
{
    return GUID{0x6b1d1000u + n, 0x7a2e, 0x4c50, {0x9e, 0x61, 0x0d, 0x5a, 0x1b, 0x2c, 0x3d, 0x01}};
}

// A type with only kind, name and guid set; size, alignment and vtable size keep the defaults of
// sltg::Type.
Type MakeType(std::uint8_t kind, const std::string& name, std::uint32_t n)
{
    Type t;
    t.kind = kind;
    t.name = name;
    t.guid = TestGuid(n);
    return t;
}

// The order of lib.types matters: references and the crafted cases address types by position.
// Point is 1, PointRef 3, IShape 5, ICanvas 6 and CanvasEvents 7.
sltg::Lib SampleLibrary()
{
    sltg::Lib lib;
    lib.name = "SltgLib";
    lib.doc = "SLTG test library";
    lib.helpFile = "sltg.hlp";
    lib.major = 1;
    lib.minor = 2;
    lib.libid = TestGuid(0);
    // Import 0; a Ref with import 0 names a type inside stdole2.
    lib.imports = {"*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\WINDOWS\\stdole2.tlb#"};

    Type colour = MakeType(TKIND_ENUM, "Colour", 1);
    colour.doc = "the colours of a shape";
    Var red{"Red"};
    // Red is a constant held inline in its record, and the builder adds flag 0x08 for that. Big
    // and Minus are stored as 8 bytes behind an offset. Minus's low 32 bits read as -4 when taken
    // as signed.
    red.flags = 0x10;
    red.value = 1;
    Var big{"Big"};
    big.flags = 0x10;
    big.storedValue = true;
    big.number = 100000000;
    big.memid = 1;
    Var minus{"Minus"};
    minus.flags = 0x10;
    minus.storedValue = true;
    minus.number = 0xFFFFFFFCu;
    minus.memid = 2;
    minus.doc = "below zero";
    colour.vars = {red, big, minus};

    Type point = MakeType(TKIND_RECORD, "Point", 2);
    Var x{"x"};
    // `value` is each field's instance offset: x at 0 and y at 4 (VT_I4), grid at 8, label at 20.
    x.memid = 0x40000000;
    Var y{"y"};
    y.value = 4;
    y.memid = 0x40000001;
    // VT_CARRAY (28) of arrays[0] with VT_I2 elements. arrays[0] has 2 elements from 0 and 3 from
    // 1, so 6 * 2 = 12 bytes. That puts label at 8 + 12 = 20, and its 4-byte BSTR ends at
    // cbSizeInstance 24.
    Var grid{"grid", {28, 0, 2}};
    grid.value = 8;
    grid.memid = 0x40000002;
    Var label{"label", {8}};
    label.value = 20;
    label.memid = 0x40000003;
    point.vars = {x, y, grid, label};
    point.arrays = {{{2, 0}, {3, 1}}};
    point.cbSizeInstance = 24;

    // Handle holds a single word, so it is written as a simple alias of VT_I4.
    Type handle = MakeType(TKIND_ALIAS, "Handle", 3);
    handle.guid = GUID{};
    handle.alias = {3};
    Type pointAlias = MakeType(TKIND_ALIAS, "PointRef", 4);
    pointAlias.guid = GUID{};
    // VT_PTR to VT_USERDEFINED with 4 * 0, i.e. reference 0. refs[0] is local type 1, so this is a
    // pointer to Point.
    pointAlias.alias = {26, 29, 0};
    pointAlias.refs = {{-1, 1}};

    Type text = MakeType(TKIND_MODULE, "Texts", 5);
    Var greeting{"Greeting", {8}};
    greeting.flags = 0x10;
    greeting.storedValue = true;
    greeting.isText = true;
    greeting.text = "hello";
    text.vars = {greeting};
    // Magic 0x8B makes Beep a static function of the module.
    Func beep{"Beep", 0x8B};
    beep.memid = 0x60000000;
    beep.params = {Param{"frequency", {3}}};
    text.funcs = {beep};

    Type shape = MakeType(TKIND_INTERFACE, "IShape", 6);
    // The one implemented type is refs[0], type 3 of stdole2.
    shape.refs = {{0, 3}};
    shape.impls = {{0, 0}};
    // Area and Move sit at vtable offsets 12 and 16, the last two of five 4-byte slots.
    shape.cbSizeVft = 5 * 4;
    Func area{"Area"};
    area.memid = 0x60010000;
    area.ret = {25};
    area.params = {Param{"value", {kOut | kRetval | kPtr | 5}}};
    area.vtblpos = 12;
    area.doc = "Computes the area of the shape";
    Func move{"Move"};
    move.memid = 0x60010001;
    move.ret = {25};
    // The type words of y and names are stored behind an offset instead of inline. names is
    // VT_SAFEARRAY (27): the builder skips the word after it and then reads VT_BSTR. The last
    // parameter is unnamed and has type VT_VARIANT.
    move.params = {Param{"x", {3}}, Param{"y", {3}, true}, Param{"names", {27, 0, 8}, true}, Param{"", {12}}};
    move.optionalCount = 1;
    move.vtblpos = 16;
    shape.funcs = {area, move};

    Type canvas = MakeType(TKIND_INTERFACE, "ICanvas", 7);
    // refs[0] is stdole2's type 4 and the implemented type. refs[1] is local IShape, so Draw's
    // {kPtr | 29, 4} is a pointer to reference 4 / 4 = 1.
    canvas.typeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
    canvas.refs = {{0, 4}, {-1, 5}};
    canvas.impls = {{0, 0}};
    canvas.cbSizeVft = 10 * 4;
    Func draw{"Draw"};
    draw.memid = 1;
    draw.ret = {25};
    draw.params = {Param{"shape", {kPtr | 29, 4}}, Param{"locale", {kLcid | 3}}};
    draw.vtblpos = 28;
    Func countGet{"Count"};
    countGet.memid = 2;
    countGet.invkind = INVOKE_PROPERTYGET;
    countGet.ret = {25};
    countGet.params = {Param{"count", {kOut | kRetval | kPtr | 3}}};
    countGet.vtblpos = 32;
    // The put accessor shares memid 2 with the get. Only this function sets funcFlags, so its
    // record alone takes 0x18 bytes instead of 0x16.
    Func countPut{"Count"};
    countPut.memid = 2;
    countPut.invkind = INVOKE_PROPERTYPUT;
    countPut.ret = {25};
    countPut.params = {Param{"", {3}}};
    countPut.vtblpos = 36;
    countPut.funcFlags = FUNCFLAG_FHIDDEN;
    canvas.funcs = {draw, countGet, countPut};

    // OnDraw uses dispatch magic 0xCB. Visible is a dispatch (0x40), read-only (0x80) VT_BOOL
    // property.
    Type events = MakeType(TKIND_DISPATCH, "CanvasEvents", 8);
    Func onDraw{"OnDraw", 0xCB};
    onDraw.memid = 1;
    onDraw.params = {Param{"count", {3}}};
    Var visible{"Visible", {11}};
    visible.flags = 0x40 | 0x80;
    visible.memid = 2;
    events.funcs = {onDraw};
    events.vars = {visible};

    Type coclass = MakeType(TKIND_COCLASS, "Canvas", 9);
    coclass.typeFlags = TYPEFLAG_FCANCREATE;
    // Implemented type 0 is ICanvas, the default. Implemented type 1 is CanvasEvents, the default
    // source.
    coclass.refs = {{-1, 6}, {-1, 7}};
    coclass.impls = {{0, IMPLTYPEFLAG_FDEFAULT}, {1, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}};

    lib.types = {colour, point, handle, pointAlias, text, shape, canvas, events, coclass};
    return lib;
}

// Reads the image from memory with LoadTypeLibImage, passing a path beside the test binary as its
// file name.
std::unique_ptr<TypeLibImpl> LoadImage(const std::string& image, HRESULT& hr)
{
    std::unique_ptr<TypeLibImpl> lib;
    hr = LoadTypeLibImage(reinterpret_cast<const unsigned char*>(image.data()), image.size(),
                          (BinDir() / "sltg_test.tlb").string(), 1, lib);
    return lib;
}

TEST(SltgReader, LibraryListsAsExpected)
{
    IsolatedEnvironment environment;
    const fs::path file = environment.folder() / "SltgLib.tlb";
    WriteFile(file, sltg::Build(SampleLibrary()));
    ITypeLib* lib = Load(file);
    ASSERT_NE(lib, nullptr);
    const WalkReport report = WalkTypeLib(lib, true);
    lib->Release();
    EXPECT_TRUE(report.problems.empty()) << ::testing::PrintToString(report.problems);
    EXPECT_TRUE(
        MatchesGolden("tests/typelib/expected/sltg_lib.txt", report.listing, {{"@PATH@", file.string()}}));
}

TEST(SltgReader, LibraryInsideAPeResource)
{
    IsolatedEnvironment environment;
    const fs::path file = environment.folder() / "sltg.dll";
    // The same image is stored as TYPELIB resource 1 of a PE built with MakePeImage's true flag.
    WriteFile(file, MakePeImage({{1, sltg::Build(SampleLibrary())}}, true));
    ITypeLib* lib = Load(file);
    ASSERT_NE(lib, nullptr);
    ITypeInfo* canvas = TypeNamed(lib, "Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(KindOf(canvas), TKIND_COCLASS);
    // Implemented type 1 of the coclass must resolve across the reference table to the local
    // source interface.
    ITypeInfo* source = ImplType(canvas, 1);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(NameOf(source), "CanvasEvents");
    EXPECT_TRUE(WalkTypeLib(lib).problems.empty());
    source->Release();
    canvas->Release();
    lib->Release();
}

// The program maps an SLTG library like any other: the run succeeds and the Java compiles.
TEST(SltgReader, GeneratedJavaCompiles)
{
    IsolatedEnvironment environment;
    const fs::path file = environment.folder() / "SltgLib.tlb";
    WriteFile(file, sltg::Build(SampleLibrary()));
    const fs::path out = environment.folder() / "java";
    const fs::path mapping = environment.folder() / "mapping.txt";
    // One mapping line for the program: the library file, "sltg.sample" and the output folder.
    WriteFile(mapping, file.string() + ", sltg.sample, " + (out / "SltgLib").string() + "\n");
    const CommandResult run = RunDrevik({"/silent", mapping.string()}, environment.folder());
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::vector<std::string> files = FileNames(out);
    // Only these seven files are required; neither alias appears in the list.
    for (const char* expected :
         {"SltgLib/Canvas.java", "SltgLib/CanvasEvents.java", "SltgLib/Colour.java", "SltgLib/ICanvas.java",
          "SltgLib/IShape.java", "SltgLib/Point.java", "SltgLib/Texts.java"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
    const JavaCompileResult compiled = CompileJava(out);
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

// Name offsets are 16 bits: the builder writes libraries whose names fill the name table up to
// its last offset, every name reading back as written, and refuses the library with one name
// more instead of wrapping the offsets around.
TEST(SltgImage, NameTableFillsToItsLastOffsetAndNoFurther)
{
    sltg::Lib lib;
    lib.libid = TestGuid(0);
    // With NUL and padding each name takes 1000 bytes, plus an 8-byte header, so 1008 per entry.
    // "SltgLib" takes the first 16 bytes, so name i begins at 16 + 1008 * i. Name 64 begins at
    // 64528; name 65 would begin at 65536, past 0xFFFC, so the build with 66 types throws.
    const auto nameOf = [](int i) {
        std::string name = "Type" + std::to_string(i);
        name.resize(999, 'x');
        return name;
    };
    // Each pass rebuilds the library with one more type until Build refuses it.
    for (int i = 0;; ++i) {
        lib.types.push_back(MakeType(TKIND_ENUM, nameOf(i), static_cast<std::uint32_t>(i + 1)));
        try {
            sltg::Build(lib);
        } catch (const std::length_error& refusal) {
            EXPECT_NE(std::string(refusal.what()).find("64 KiB"), std::string::npos) << refusal.what();
            break;
        }
        ASSERT_LT(i, 100) << "a name table past 64 KiB was written";
    }
    // Dropping the refused type leaves the largest library that still builds. Every one of its
    // names must read back intact, so offsets near the limit did not wrap.
    lib.types.pop_back();
    HRESULT hr = E_FAIL;
    const auto loaded = LoadImage(sltg::Build(lib), hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_EQ(loaded->GetTypeInfoCount(), lib.types.size());
    for (UINT i = 0; i < loaded->GetTypeInfoCount(); ++i) {
        ITypeInfo* info = nullptr;
        ASSERT_EQ(loaded->GetTypeInfo(i, &info), S_OK);
        EXPECT_EQ(NameOf(info), nameOf(static_cast<int>(i)));
        info->Release();
    }
}

// Every truncation and every single byte set to 0x00 or 0xFF either fails to load or loads a
// library that walks without crashing.
TEST(SltgReader, DamagedImagesFailOrLoseOnlyTheDamagedEntries)
{
    IsolatedEnvironment environment;
    const std::string image = sltg::Build(SampleLibrary());
    int loaded = 0;
    // Truncations in steps of 7 bytes, starting with the empty image.
    for (std::size_t size = 0; size < image.size(); size += 7) {
        HRESULT hr;
        auto lib = LoadImage(image.substr(0, size), hr);
        if (SUCCEEDED(hr))
            WalkTypeLib(lib.get(), true), ++loaded;
    }
    for (char value : {'\0', '\xFF'})
        for (std::size_t at = 0; at < image.size(); ++at) {
            std::string damaged = image;
            damaged[at] = value;
            HRESULT hr;
            auto lib = LoadImage(damaged, hr);
            if (SUCCEEDED(hr))
                WalkTypeLib(lib.get(), true), ++loaded;
        }
    // At least one damaged or truncated image must still load, so the lenient path is exercised,
    // not only rejection.
    EXPECT_GT(loaded, 0);
}

// `name` becomes the test's name, `change` edits the sample library before it is built, and
// `loads` is the expected outcome.
struct Crafted {
    const char* name;
    void (*change)(sltg::Lib&);
    bool loads;
    // What is left of the library: type name and its function count and doc string.
    const char* type = nullptr;
    int funcs = 0;
    const char* doc = "";  // nullptr: any text
};

class SltgCrafted : public ::testing::TestWithParam<Crafted>
{
};

// Crafted libraries: references and counts that lead nowhere are dropped, the rest loads.
TEST_P(SltgCrafted, LoadsAsFarAsSound)
{
    IsolatedEnvironment environment;
    sltg::Lib lib = SampleLibrary();
    // The edit is applied before Build, so the bad value sits in an otherwise normal image.
    GetParam().change(lib);
    HRESULT hr;
    auto loaded = LoadImage(sltg::Build(lib), hr);
    EXPECT_EQ(SUCCEEDED(hr), GetParam().loads);
    if (!loaded)
        return;
    WalkTypeLib(loaded.get(), true);
    // Cases without a type name check only that loading and walking finish.
    if (!GetParam().type)
        return;
    ITypeInfo* info = TypeNamed(loaded.get(), GetParam().type);
    ASSERT_NE(info, nullptr);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->cFuncs, GetParam().funcs);
    info->ReleaseTypeAttr(attr);
    BSTR doc = nullptr;
    // MEMBERID_NIL asks for the type's own doc string.
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, nullptr, &doc, nullptr, nullptr), S_OK);
    if (GetParam().doc) {
        EXPECT_EQ(BstrToUtf8(doc), GetParam().doc);
    }
    SysFreeString(doc);
    info->Release();
}

// Positions follow SampleLibrary's order. "FunctionChainGoesBack" points Area's next offset at 0,
// which is IShape's implemented-type record, so one function is left. In the code-table cases the
// root is a leaf, or a node whose big-endian jump offset 0 points back at itself. Colour has no
// functions, and its doc is left unchecked in the self-jump case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SltgCrafted,
    ::testing::Values(
        Crafted{"RefToMissingLocalType", [](sltg::Lib& l) { l.types[3].refs[0].type = 500; }, true},
        Crafted{"RefToMissingImportedType", [](sltg::Lib& l) { l.types[5].refs[0].type = 900; }, true},
        Crafted{"ImportTextMalformed", [](sltg::Lib& l) { l.imports[0] = "*\\G{nonsense}#"; }, true},
        Crafted{"TypeWordsNestTooDeep", [](sltg::Lib& l) { l.types[3].alias = sltg::Words(200, 26); }, true},
        Crafted{"ArrayWithoutDimensions", [](sltg::Lib& l) { l.types[1].arrays[0].clear(); }, true},
        Crafted{"NoTypes", [](sltg::Lib& l) { l.types.clear(); }, true},
        Crafted{"FunctionChainGoesBack", [](sltg::Lib& l) { l.types[5].funcs[0].next = 0; }, true, "IShape",
                1},
        Crafted{"FunctionCountBeyondChain", [](sltg::Lib& l) { l.types[5].funcs[1].next = 0xFFFF; }, true,
                "IShape", 2},
        Crafted{"CodeTableRootIsAWord", [](sltg::Lib& l) { l.codeTable = std::string("\x01word\0", 6); },
                true, "Colour", 0},
        Crafted{"CodeTableNodeJumpsToItself",
                [](sltg::Lib& l) { l.codeTable = std::string("\x80\0\0\x01word\0", 9); }, true, "Colour", 0,
                nullptr}),
    [](const ::testing::TestParamInfo<Crafted>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drevik::typelib::test
