// Registration in the registry store, lookups with their version and locale fallbacks, the
// built-in stdole2, and record sizes through record information of a registered library.
#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {
namespace {

// Libids of the fixture libraries and of stdole2. kTlOuter is the guid of a record in tl_records,
// and kITlRecords the guid of an interface in it.
constexpr GUID kTlTypes = {0x7A3C0001, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
constexpr GUID kTlRecords = {0x7A3C0201, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
constexpr GUID kTlOuter = {0x7A3C0203, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
constexpr GUID kITlRecords = {0x7A3C0207, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
constexpr GUID kStdole = {0x00020430, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Loads the file and registers it under its own path with no help directory. E_FAIL stands for a
// file that does not load. The library reference is released either way.
HRESULT Register(const fs::path& path)
{
    ITypeLib* lib = Load(path);
    if (!lib)
        return E_FAIL;
    // RegisterTypeLib takes a UTF-16 path, so the UTF-8 path string is converted first.
    const std::u16string wide = Utf8ToUtf16(path.string());
    const HRESULT hr = RegisterTypeLib(lib, wide.c_str(), nullptr);
    lib->Release();
    return hr;
}

// Returns the registered path as UTF-8 and the HRESULT through `result`. A failed query leaves the
// BSTR null, which the callers expect to read back as "".
std::string QueryPath(const GUID& libid, WORD major, WORD minor, LCID lcid, HRESULT* result)
{
    BSTR path = nullptr;
    *result = QueryPathOfRegTypeLib(libid, major, minor, lcid, &path);
    std::string text = BstrToUtf8(path);
    SysFreeString(path);
    return text;
}

struct QueryCase {
    WORD major;
    WORD minor;
    LCID lcid;
    // Whether the query must succeed and return the fixture's path.
    bool found;
};

// tl_types is version 1.2 with locale 0.
TEST(Registration, QueryFindsTheRegisteredPathWithFallbacks)
{
    // Gives the test a private registry store whose contents can be read back as text.
    IsolatedEnvironment environment;
    ASSERT_EQ(Register(Fixture("tl_types")), S_OK);
    const std::string registry = ReadFile(environment.registry());
    // The key holds the libid, version "1.2", locale 0 and the win64 platform.
    EXPECT_NE(
        registry.find("[HKEY_CLASSES_ROOT\\TypeLib\\{7A3C0001-51D2-4E8B-A0F4-3C2B1D0E9F01}\\1.2\\0\\win64]"),
        std::string::npos)
        << registry;
    // A request for 1.0 is served by the registered 1.2, and 0x409 or 0x809 fall back through
    // their language to locale 0. A request for 1.3 or 2.2 finds nothing.
    for (const QueryCase& c :
         {QueryCase{1, 2, 0, true},                                 // exact
          QueryCase{1, 0, 0, true},                                 // a higher minor version serves
          QueryCase{1, 2, 0x409, true},                             // locale, its language, then 0
          QueryCase{1, 2, 0x809, true}, QueryCase{1, 3, 0, false},  // no lower minor version
          QueryCase{2, 2, 0, false}}) {                             // nor another major version
        HRESULT hr;
        const std::string path = QueryPath(kTlTypes, c.major, c.minor, c.lcid, &hr);
        if (c.found) {
            EXPECT_EQ(hr, S_OK) << c.major << "." << c.minor << " " << c.lcid;
            EXPECT_EQ(path, Fixture("tl_types").string());
        } else {
            EXPECT_EQ(hr, TYPE_E_LIBNOTREGISTERED) << c.major << "." << c.minor;
            EXPECT_EQ(path, "");
        }
    }
    ITypeLib* registered = nullptr;
    // Loading through the registry must hand back the same object as loading the file directly.
    ASSERT_EQ(LoadRegTypeLib(kTlTypes, 1, 2, 0, &registered), S_OK);
    ITypeLib* loaded = Load(Fixture("tl_types"));
    EXPECT_EQ(registered, loaded);
    registered->Release();
    loaded->Release();
}

// A registration written by hand in the export format (as imported from Windows) counts.
TEST(Registration, ExportedRegistrationIsFound)
{
    IsolatedEnvironment environment;
    constexpr GUID kTlEnums = {0x7A3C0401, 0x51D2, 0x4E8B, {0xA0, 0xF4, 0x3C, 0x2B, 0x1D, 0x0E, 0x9F, 0x01}};
    // The store is written directly, with no RegisterTypeLib call. It holds version 1.0, locale
    // 409 and platform win32, pointing at tl_enums.
    WriteFile(environment.registry(),
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CLASSES_ROOT\\TypeLib\\{7A3C0401-51D2-4E8B-A0F4-3C2B1D0E9F01}\\1.0\\409\\win32]\r\n"
              "@=\""
                  + Fixture("tl_enums").string() + "\"\r\n");
    HRESULT hr;
    // The query asks for exactly the written locale 0x409.
    EXPECT_EQ(QueryPath(kTlEnums, 1, 0, 0x409, &hr), Fixture("tl_enums").string());
    EXPECT_EQ(hr, S_OK);
    ITypeLib* lib = nullptr;
    ASSERT_EQ(LoadRegTypeLib(kTlEnums, 1, 0, 0x409, &lib), S_OK);
    BSTR name = nullptr;
    lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
    EXPECT_EQ(BstrToUtf8(name), "TlEnums");
    SysFreeString(name);
    lib->Release();
}

TEST(Registration, NothingRegisteredButStdole2)
{
    IsolatedEnvironment environment;
    HRESULT hr;
    EXPECT_EQ(QueryPath(kTlRecords, 1, 0, 0, &hr), "");
    EXPECT_EQ(hr, TYPE_E_LIBNOTREGISTERED);
    // Seeded non-null to check that the failing load resets it.
    ITypeLib* lib = reinterpret_cast<ITypeLib*>(1);
    EXPECT_EQ(LoadRegTypeLib(kTlRecords, 1, 0, 0, &lib), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(lib, nullptr);
    // stdole2 2.0 always counts as registered, to the copy beside the executable.
    const std::string stdole = QueryPath(kStdole, 2, 0, 0, &hr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(fs::path(stdole).filename(), "stdole2.tlb");
    EXPECT_TRUE(fs::exists(stdole));
}

TEST(RecordInfo, SizeOfARegisteredRecord)
{
    IsolatedEnvironment environment;
    IRecordInfo* record = nullptr;
    // Before registration, record lookup fails the same way a path query does.
    EXPECT_EQ(GetRecordInfoFromGuids(kTlRecords, 1, 0, 0, kTlOuter, &record), TYPE_E_LIBNOTREGISTERED);
    ASSERT_EQ(Register(Fixture("tl_records")), S_OK);
    // Registered for its locale 0x409, which locale 0 does not fall back to.
    EXPECT_EQ(GetRecordInfoFromGuids(kTlRecords, 1, 0, 0, kTlOuter, &record), TYPE_E_LIBNOTREGISTERED);
    ASSERT_EQ(GetRecordInfoFromGuids(kTlRecords, 1, 0, 0x409, kTlOuter, &record), S_OK);
    // One element with lower bound 0.
    SAFEARRAYBOUND bound{1, 0};
    SAFEARRAY* array = SafeArrayCreateEx(VT_RECORD, 1, &bound, record);
    ASSERT_NE(array, nullptr);
    // The element size is taken from the record information, so 176 is the size of the kTlOuter
    // record.
    EXPECT_EQ(array->cbElements, 176u);
    EXPECT_EQ(array->cDims, 1);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    record->Release();
    // An interface has no record information.
    EXPECT_TRUE(FAILED(GetRecordInfoFromGuids(kTlRecords, 1, 0, 0x409, kITlRecords, &record)));
    EXPECT_EQ(record, nullptr);
}

}  // namespace
}  // namespace drevik::typelib::test
