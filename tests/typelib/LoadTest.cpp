// LoadTypeLib on bare MSFT files and on TYPELIB resources of PE files ("file\N" picks
// resource N), and the failure results for files that hold no usable library.
#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {
namespace {

// One load case: the path to load, the HRESULT TryLoad must return, and the name the library must
// report.
struct LoadCase {
    const char* path;  // inside the test folder
    HRESULT result;
    // Compared only on success; failing cases leave it empty.
    const char* library;
};

class LoadTest : public ::testing::TestWithParam<LoadCase>
{
protected:
    // Writes every case's file once for the suite: a PE with TYPELIB resources 1 and 2, one built
    // with MakePeImage's true flag, one holding only resource 3, one with none, the first 0x300
    // bytes of the two-resource PE, a text file, an empty file, a bare library and a directory
    // with a library's name. No "missing.tlb" is ever written.
    static void SetUpTestSuite()
    {
        s_dir = new TempDir;
        const std::string enums = ReadFile(Fixture("tl_enums"));
        const std::string module = ReadFile(Fixture("tl_module"));
        const std::string pair = MakePeImage({{1, enums}, {2, module}}, false);
        WriteFile(*s_dir / "pair.dll", pair);
        WriteFile(*s_dir / "wide.ocx", MakePeImage({{1, ReadFile(Fixture("tl_records"))}}, true));
        WriteFile(*s_dir / "only3.dll", MakePeImage({{3, enums}}, false));
        WriteFile(*s_dir / "none.dll", MakePeImage({}, false));
        WriteFile(*s_dir / "cut.dll", pair.substr(0, 0x300));
        WriteFile(*s_dir / "text.tlb", "hello, no library here\n");
        WriteFile(*s_dir / "empty.tlb", "");
        WriteFile(*s_dir / "plain.tlb", ReadFile(Fixture("tl_types")));
        fs::create_directory(*s_dir / "folder.tlb");
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static TempDir* s_dir;
};

TempDir* LoadTest::s_dir = nullptr;

TEST_P(LoadTest, GivesLibraryOrFailure)
{
    const LoadCase& c = GetParam();
    // Seeded with a non-null value so that the failure branch proves TryLoad clears the output
    // instead of leaving it untouched.
    ITypeLib* lib = reinterpret_cast<ITypeLib*>(1);
    EXPECT_EQ(TryLoad((s_dir->path() / c.path).string(), &lib), c.result);
    if (FAILED(c.result)) {
        EXPECT_EQ(lib, nullptr);
        return;
    }
    ASSERT_NE(lib, nullptr);
    BSTR name = nullptr;
    // Member id -1 asks for the library's own documentation; only its name is fetched.
    ASSERT_EQ(lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(BstrToUtf8(name), c.library);
    SysFreeString(name);
    // A successful load must also walk without any reported problem.
    EXPECT_TRUE(WalkTypeLib(lib).problems.empty());
    lib->Release();
}

// A PE without a resource suffix gives resource 1, so "pair.dll" names TlEnums. "only3.dll" loads
// only as "\3". Unreadable content gives TYPE_E_UNSUPFORMAT. Missing, truncated, resource-less or
// directory paths give TYPE_E_CANTLOADLIBRARY.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"plain.tlb", S_OK, "TlTypes"}, LoadCase{"pair.dll", S_OK, "TlEnums"},
        LoadCase{"pair.dll\\1", S_OK, "TlEnums"}, LoadCase{"pair.dll\\2", S_OK, "TlModule"},
        LoadCase{"wide.ocx", S_OK, "TlRecords"}, LoadCase{"only3.dll\\3", S_OK, "TlEnums"},
        LoadCase{"pair.dll\\3", TYPE_E_CANTLOADLIBRARY, ""},
        LoadCase{"only3.dll", TYPE_E_CANTLOADLIBRARY, ""}, LoadCase{"none.dll", TYPE_E_CANTLOADLIBRARY, ""},
        LoadCase{"cut.dll", TYPE_E_CANTLOADLIBRARY, ""}, LoadCase{"text.tlb", TYPE_E_UNSUPFORMAT, ""},
        LoadCase{"empty.tlb", TYPE_E_UNSUPFORMAT, ""}, LoadCase{"folder.tlb", TYPE_E_CANTLOADLIBRARY, ""},
        LoadCase{"missing.tlb", TYPE_E_CANTLOADLIBRARY, ""},
        LoadCase{"missing.tlb\\2", TYPE_E_CANTLOADLIBRARY, ""}));

// A null file name is E_INVALIDARG, and a null output pointer is E_POINTER.
TEST(LoadArguments, NullArgumentsFail)
{
    ITypeLib* lib = nullptr;
    EXPECT_EQ(LoadTypeLib(nullptr, &lib), E_INVALIDARG);
    EXPECT_EQ(LoadTypeLib(u"x.tlb", nullptr), E_POINTER);
}

}  // namespace
}  // namespace drevik::typelib::test
