// Where an imported library comes from: a library loaded in the process, then the registry
// store, then the import's file name beside the importing library. Each test gives TlCrossA
// and TlCrossB LIBIDs of their own (patched into copies of both libraries), so no library
// loaded earlier in the process can answer for them.
#include "Registry.h"
#include "TypeLibLoader.h"
#include "TypeLibTestSupport.h"

#include <cstdio>

namespace drevik::typelib::test {
namespace {

// The LIBIDs {7A3C0601-...} of TlCrossA and {7A3C0611-...} of TlCrossB as stored.
const std::string kCrossA("\x01\x06\x3C\x7A\xD2\x51\x8B\x4E\xA0\xF4\x3C\x2B\x1D\x0E\x9F\x01", 16);
const std::string kCrossB("\x11\x06\x3C\x7A\xD2\x51\x8B\x4E\xA0\xF4\x3C\x2B\x1D\x0E\x9F\x01", 16);

// The image with both LIBIDs changed to ones of its own (last byte `marker`), so that the
// copies never stand in for the fixtures that other tests load.
std::string WithLibid(std::string image, char marker)
{
    for (const std::string& libid : {kCrossA, kCrossB}) {
        std::string fresh = libid;
        fresh[15] = marker;
        for (std::size_t at = image.find(libid); at != std::string::npos; at = image.find(libid, at + 16))
            image.replace(at, 16, fresh);
    }
    return image;
}

// The library holding ITlSideB as the copy of TlCrossA at `importer` resolves it.
ITypeLib* SideBLibrary(const fs::path& importer)
{
    ITypeLib* a = Load(importer);
    if (!a)
        return nullptr;
    ITypeInfo* user = TypeNamed(a, "ITlSideAUser");
    FUNCDESC* other = nullptr;
    ITypeInfo* sideB = nullptr;
    ITypeLib* b = nullptr;
    if (user && SUCCEEDED(user->GetFuncDesc(8, &other)) && other->elemdescFunc.tdesc.vt == VT_PTR
        && SUCCEEDED(user->GetRefTypeInfo(other->elemdescFunc.tdesc.lptdesc->hreftype, &sideB)))
        sideB->GetContainingTypeLib(&b, nullptr);
    if (sideB)
        sideB->Release();
    if (user)
        user->Release();
    a->Release();
    return b;
}

class ImportResolution : public ::testing::Test
{
protected:
    // TlCrossA in folder "a" and a TlCrossB beside it, and one more TlCrossB in folder
    // "registered", all with a LIBID that no other test in the process uses.
    void Prepare()
    {
        static char next = 0x40;
        const char marker = m_marker = ++next;
        WriteFile(m_dir / "a/tl_cross_a.tlb", WithLibid(ReadFile(Fixture("tl_cross_a")), marker));
        WriteFile(m_dir / "a/TL_Cross_B.TLB", WithLibid(ReadFile(Fixture("tl_cross_b")), marker));
        WriteFile(m_dir / "registered/b.tlb", WithLibid(ReadFile(Fixture("tl_cross_b")), marker));
    }
    char m_marker = 0;
    IsolatedEnvironment m_environment;
    TempDir m_dir;
};

TEST_F(ImportResolution, FileBesideTheImporterIsFoundIgnoringCase)
{
    Prepare();
    ITypeLib* b = SideBLibrary(m_dir / "a/tl_cross_a.tlb");
    ITypeLib* beside = Load(m_dir / "a/TL_Cross_B.TLB");
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(b, beside);
    if (b)
        b->Release();
    beside->Release();
}

TEST_F(ImportResolution, RegisteredLibraryComesBeforeTheFileBeside)
{
    Prepare();
    // Registered (for locale 0, which the import names) but not loaded: only the registry
    // store leads to it.
    char libid[48];
    std::snprintf(libid, sizeof libid, "{7A3C0611-51D2-4E8B-A0F4-3C2B1D0E9F%02X}",
                  static_cast<unsigned char>(m_marker));
    const std::string key = "TypeLib\\" + std::string(libid) + "\\2.0\\0\\win64";
    const std::string registeredPath = (m_dir / "registered/b.tlb").string();
    HKEY handle = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
        0);
    ASSERT_EQ(RegSetValueExA(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(registeredPath.c_str()),
                             static_cast<DWORD>(registeredPath.size() + 1)),
              0);
    RegCloseKey(handle);
    std::unique_ptr<TypeLibImpl> importer;
    const std::string a = ReadFile(m_dir / "a/tl_cross_a.tlb");
    ASSERT_EQ(LoadTypeLibImage(reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                               (m_dir / "a/tl_cross_a.tlb").string(), 1, importer),
              S_OK);
    ITypeInfo* user = TypeNamed(importer.get(), "ITlSideAUser");
    ASSERT_NE(user, nullptr);
    FUNCDESC* other = nullptr;
    ASSERT_EQ(user->GetFuncDesc(8, &other), S_OK);
    ITypeInfo* sideB = nullptr;
    ASSERT_EQ(user->GetRefTypeInfo(other->elemdescFunc.tdesc.lptdesc->hreftype, &sideB), S_OK);
    ITypeLib* b = nullptr;
    ASSERT_EQ(sideB->GetContainingTypeLib(&b, nullptr), S_OK);
    ITypeLib* registered = Load(m_dir / "registered/b.tlb");
    EXPECT_EQ(b, registered);
    b->Release();
    sideB->Release();
    user->Release();
    registered->Release();
}

TEST_F(ImportResolution, LoadedLibraryComesFirst)
{
    Prepare();
    WriteFile(m_dir / "elsewhere/b.tlb", WithLibid(ReadFile(Fixture("tl_cross_b")), m_marker));
    ITypeLib* loaded = Load(m_dir / "elsewhere/b.tlb");
    ITypeLib* b = SideBLibrary(m_dir / "a/tl_cross_a.tlb");
    EXPECT_EQ(b, loaded);
    if (b)
        b->Release();
    loaded->Release();
}

TEST_F(ImportResolution, MissingImportLeavesTheReferenceUnresolved)
{
    Prepare();
    fs::remove(m_dir / "a/TL_Cross_B.TLB");
    EXPECT_EQ(SideBLibrary(m_dir / "a/tl_cross_a.tlb"), nullptr);
    // The rest of the library still walks; only the references into TlCrossB fail.
    ITypeLib* a = Load(m_dir / "a/tl_cross_a.tlb");
    const WalkReport report = WalkTypeLib(a, true);
    EXPECT_NE(report.listing.find("returns PTR(USERDEFINED(?))"), std::string::npos);
    ASSERT_FALSE(report.problems.empty());
    EXPECT_NE(report.problems[0].find("GetRefTypeInfo failed"), std::string::npos) << report.problems[0];
    a->Release();
}

}  // namespace
}  // namespace drevik::typelib::test
