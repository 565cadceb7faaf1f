// The generation driver's events and its ways out: types counted and reported whether they
// are written or not, the DontOverwrite check, and registries left empty after a failure.
#include "GeneratorFixture.h"

#include "CLibrary.h"
#include "CType.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace generator_test {
namespace {

using drevik::test::Fixture;

class DriverEventsTest : public GeneratorTest
{
};

int RegisteredTypes()
{
    return g_arrEnums.GetSize() + g_arrClasses.GetSize() + g_arrInterfaces.GetSize() + g_arrStructs.GetSize()
           + g_arrModules.GetSize();
}

TEST_F(DriverEventsTest, PackageOnlyLibrariesAreCountedAndReportedButNotWritten)
{
    TempDir out;
    const std::string lib = Fixture("gen_types").string();
    CLibrary::SetLibraryPackage(lib.c_str(), "gen.types");

    RecordingSink sink;
    CDrevikerator generator(&sink);
    generator.Generate("", "", "");

    CString opening;
    ASSERT_TRUE(opening.LoadString(10018));
    ASSERT_GE(sink.m_messages.size(), 2u);
    EXPECT_EQ(opening.GetString(), sink.m_messages[sink.m_messages.size() - 2]);
    EXPECT_EQ("Finished", sink.m_messages.back());
    EXPECT_FALSE(sink.m_bError);
    // GenSize, GenPlain, GenPoint, GenShape, Guid and GenHelpers.
    EXPECT_EQ(6, sink.m_nAnnounced);
    EXPECT_EQ(sink.m_nAnnounced, sink.m_nItems);
    EXPECT_TRUE(sink.m_code.empty());
    EXPECT_TRUE(fs::is_empty(out.path()));
    EXPECT_EQ(0, RegisteredTypes());
}

// A library the Java names without a package reaches an automation client's sink as a
// message that says it is a warning, and the run still finishes.
TEST_F(DriverEventsTest, AnUnmappedLibraryIsAWarningToTheSink)
{
    TempDir out;
    RecordingSink sink;
    CDrevikerator generator(&sink);
    generator.Generate(Fixture("app_stdole_refs").c_str(), "gen.refs", out.path().c_str());

    const std::string warning =
        "Warning: The type library '" + (drevik::test::BinDir() / "stdole2.tlb").string()
        + "' is not mapped to a Java package, but gen.refs.IPainter refers to its type "
          "Font";
    EXPECT_EQ(1, std::count_if(sink.m_messages.begin(), sink.m_messages.end(),
                               [&](const std::string& m) { return m.rfind(warning, 0) == 0; }));
    EXPECT_FALSE(sink.m_bError);
    EXPECT_EQ("Finished", sink.m_messages.back());
}

TEST_F(DriverEventsTest, DontOverwriteRefusesAFolderWithJavaFilesBeforeRegistering)
{
    TempDir out;
    drevik::test::WriteFile(out / "Old.java", "");
    const std::string lib = Fixture("gen_types").string();

    CDrevikerator generator(nullptr);
    VARIANT on;
    VariantInit(&on);
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    generator.SetOption(CDrevikerator::DontOverwrite, on);
    try {
        generator.Generate(lib.c_str(), "gen.types", out.path().c_str());
        ADD_FAILURE() << "generated into a folder with Java files";
    } catch (const _com_error& e) {
        EXPECT_EQ(DISP_E_TYPEMISMATCH, e.Error());
    }
    EXPECT_EQ(0, g_arrLibraryPaths.GetSize());

    // Without an output folder there is nothing to search: the library is registered with
    // its package and nothing is written.
    RecordingSink sink;
    CDrevikerator second(&sink);
    second.SetOption(CDrevikerator::DontOverwrite, on);
    second.Generate(lib.c_str(), "gen.types", "");
    EXPECT_EQ(1, g_arrLibraryPaths.GetSize());
    EXPECT_EQ("Finished", sink.m_messages.back());
}

TEST_F(DriverEventsTest, ALibraryWithoutReadableIdentityIsRefusedBeforeTheRun)
{
    TempDir out;
    RecordingSink sink;
    CDrevikerator generator(&sink);
    try {
        generator.Generate((out.path() / "missing.tlb").c_str(), "x", out.path().c_str());
        ADD_FAILURE() << "a library that does not load was registered";
    } catch (const _com_error& e) {
        EXPECT_EQ(static_cast<HRESULT>(0x80022222u), e.Error());
    }
    EXPECT_TRUE(sink.m_messages.empty());
    EXPECT_EQ(0, g_arrLibraryPaths.GetSize());
}

TEST_F(DriverEventsTest, AFailedRunLeavesNoTypesBehind)
{
    TempDir out;
    fs::create_directory(out / "GenSize.java");
    const std::string lib = Fixture("gen_types").string();
    CLibrary::SetLibraryPackage(lib.c_str(), "gen.types");
    CLibrary::AddLibraryToGenerate(lib.c_str(), out.path().c_str());

    RecordingSink sink;
    CDrevikerator generator(&sink);
    try {
        generator.Generate("", "", "");
        ADD_FAILURE() << "the run went through";
    } catch (CFileException* e) {
        EXPECT_EQ((out / "GenSize.java").string(), e->m_strFileName.GetString());
        e->Delete();
    }
    EXPECT_EQ(0, RegisteredTypes());
    EXPECT_TRUE(sink.m_messages.empty() || sink.m_messages.back() != "Finished");

    // The next run in the same process starts from a clean model.
    fs::remove(out / "GenSize.java");
    generator.Generate("", "", "");
    EXPECT_TRUE(fs::exists(out / "GenSize.java"));
    EXPECT_EQ("Finished", sink.m_messages.back());
}

// A run that leaves its model to the end of the process (the command-line road's one run)
// writes the same files and leaves the registries as empty as one that frees its model, so a
// run after it still starts from a clean model.
TEST_F(DriverEventsTest, AModelKeptAtExitLeavesTheSameFilesAndEmptyRegistries)
{
    const std::string lib = Fixture("cc_main").string();
    std::map<std::string, std::string> freed;
    for (const bool kept : {false, true, true}) {
        SCOPED_TRACE(kept ? "kept" : "freed");
        TempDir out;
        RecordingSink sink;
        CDrevikerator generator(&sink);
        generator.SetModelKeptAtExit(kept);
        generator.Generate(lib.c_str(), "cc.main", out.path().c_str());
        EXPECT_EQ("Finished", sink.m_messages.back());
        EXPECT_EQ(0, RegisteredTypes());
        std::map<std::string, std::string> files;
        for (const std::string& name : drevik::test::FileNames(out.path()))
            files[name] = drevik::test::ReadFile(out / name);
        if (freed.empty())
            freed = files;
        else
            EXPECT_TRUE(files == freed);
    }
    EXPECT_FALSE(freed.empty());
}

// Coclasses and interfaces are written side by side. A failure reaches the caller as the
// failure of the first type in order that failed, with the types before it written.
TEST_F(DriverEventsTest, AFailureAmongTypesWrittenSideBySideIsTheFirstInOrder)
{
    TempDir out;
    fs::create_directory(out / "ICcSecond.java");
    fs::create_directory(out / "DCcMoreEvents.java");
    const std::string lib = Fixture("cc_main").string();

    RecordingSink sink;
    CDrevikerator generator(&sink);
    try {
        generator.Generate(lib.c_str(), "cc.main", out.path().c_str());
        ADD_FAILURE() << "the run went through";
    } catch (CFileException* e) {
        EXPECT_EQ((out / "ICcSecond.java").string(), e->m_strFileName.GetString());
        e->Delete();
    }
    for (const char* written : {"CcWidget.java", "CcTriple.java", "ICcBase.java", "ICcBaseProxy.java",
                                "ICcFirst.java", "ICcFirstProxy.java"})
        EXPECT_TRUE(fs::exists(out / written)) << written;
    EXPECT_EQ(0, RegisteredTypes());
}

}  // namespace
}  // namespace generator_test
