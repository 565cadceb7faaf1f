// Library registration, loading with progress events, package resolution, and a run that
// fails part-way.
#include "ModelTestSupport.h"

#include <stdexcept>

namespace model_test {
namespace {

namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// Helpers for the loading tests: fixture copies, counts of the global type registries, and the
// expected text of progress events.
class LibraryLoadTest : public ModelTest
{
protected:
    // A copy of a fixture library under another file name.
    CString CopyFixture(const char* name, const std::string& fileName)
    {
        const fs::path copy = m_temp / fileName;
        // overwrite_existing keeps a second copy under the same name from throwing.
        fs::copy_file(drevik::test::Fixture(name), copy, fs::copy_options::overwrite_existing);
        return CString(copy.string());
    }

    static int TypeCount()
    {
        // The sum over all five type registries; zero means nothing from a load remains.
        return g_arrClasses.GetSize() + g_arrEnums.GetSize() + g_arrInterfaces.GetSize()
               + g_arrModules.GetSize() + g_arrStructs.GetSize();
    }

    // Counts type infos by loading the fixture through the system's LoadTypeLib, independently of
    // the loader under test, so event tests need no fixed number. The result is -1 when the
    // library does not load, which the caller's ASSERT_GT rejects.
    static int TypeInfoCount(const char* name)
    {
        ITypeLib* lib = nullptr;
        BSTR path = FixturePath(name).AllocSysString();
        LoadTypeLib(path, &lib);
        SysFreeString(path);
        const int count = lib != nullptr ? static_cast<int>(lib->GetTypeInfoCount()) : -1;
        // Gives back the reference LoadTypeLib handed out.
        if (lib != nullptr)
            lib->Release();
        return count;
    }

    // The progress message of loading a library, as the resource string gives it.
    static std::string ProgressMessage(const CString& path)
    {
        CString format;
        // The format comes from a string resource; if LoadString failed, the expected text would
        // be built from an empty format.
        EXPECT_TRUE(format.LoadString(10017));
        CString text;
        text.Format(format, path.GetString());
        // Built in the form the recording sink stores a message event, so it can be compared to
        // sink.events directly.
        return "Message " + Text(text) + "|";
    }
};

// A sink that notes, at every report, how many types the registries hold.
class CountingSink : public RecordingSink
{
public:
    void ItemProcessed() override
    {
        RecordingSink::ItemProcessed();
        // Taken after the base class records the event, so typesAtItem[i] pairs with the i-th
        // ItemProcessed.
        typesAtItem.push_back(g_arrClasses.GetSize() + g_arrEnums.GetSize() + g_arrInterfaces.GetSize()
                              + g_arrModules.GetSize() + g_arrStructs.GetSize());
    }
    std::vector<int> typesAtItem;
};

// The expected sequence is one message naming the library, then SetNrItemsToProcess with the type
// count, then exactly that many ItemProcessed events. A library with 5 type infos would give 7
// events.
TEST_F(LibraryLoadTest, EventsAnnounceEachLibraryThenOneItemBeforeEachType)
{
    Register("model_other", "other");
    CountingSink sink;
    EXPECT_EQ(S_OK, Load(&sink));

    const int count = TypeInfoCount("model_other");
    ASSERT_GT(count, 0);
    Events expected{ProgressMessage(FixturePath("model_other")),
                    "SetNrItemsToProcess " + std::to_string(count)};
    // Appends count copies of the same event.
    expected.insert(expected.end(), count, "ItemProcessed");
    EXPECT_EQ(expected, sink.events);
    // The first item comes before any type exists.
    EXPECT_EQ(0, sink.typesAtItem.front());
}

TEST_F(LibraryLoadTest, LibraryThatDoesNotLoadIsSkippedUnlessItIsTheOnlyOne)
{
    // Built as a path only; the file is never created.
    const CString missing((m_temp / "missing.tlb").string());
    {
        // Added straight to the path list, because registering a missing file throws (see
        // RegistrationWithoutLibraryOrOutputDirectory).
        g_arrLibraryPaths.Add(missing);
        RecordingSink sink;
        EXPECT_TRUE(FAILED(Load(&sink)));
        EXPECT_TRUE(sink.events.empty());
        EXPECT_EQ(0, TypeCount());
        // Ends the failed loader so the second block starts a fresh load.
        m_library.reset();
    }
    {
        Register("model_other", "other");
        RecordingSink sink;
        EXPECT_EQ(S_OK, Load(&sink));
        EXPECT_EQ(ProgressMessage(FixturePath("model_other")), sink.events.front());
        // The skipped library must leave no trace in any event.
        for (const std::string& event : sink.events)
            EXPECT_EQ(std::string::npos, event.find("missing")) << event;
        EXPECT_NE(nullptr, Interface("IModelOther"));
    }
}

// A null sink is allowed: the load succeeds and the types are still registered.
TEST_F(LibraryLoadTest, NullSinkLoadsQuietly)
{
    Register("model_other", "other");
    EXPECT_EQ(S_OK, Load(nullptr));
    EXPECT_NE(nullptr, Interface("IModelOther"));
}

// Each case sets interactive mode and the user's package for model_other, loads, and checks
// IModelOther and stdole's IEnumVARIANT. A user package maps the library even when it is empty.
// stdole stays mapped outside interactive mode but not inside it, and it always has an empty
// package, so its qualified name is the bare type name.
TEST_F(LibraryLoadTest, PackagesAndMappedFlags)
{
    struct Case {
        const char* what;
        const char* otherPackage;  // null: model_other is not registered by the user
        bool interactive;
        const char* package;  // of IModelOther
        bool mapped;
        bool stdoleMapped;
    };
    const Case cases[] = {
        {"user package", "com.example.other", false, "com.example.other", true, true},
        {"empty user package", "", false, "", true, true},
        {"interactive, user package", "other", true, "other", true, false},
    };
    for (const Case& c : cases) {
        g_bInteractiveMode = c.interactive;
        CLibrary::SetLibraryPackage(FixturePath("model_other"), c.otherPackage);
        Load();
        const CInterface* other = Interface("IModelOther");
        ASSERT_NE(nullptr, other) << c.what;
        EXPECT_EQ(c.package, Text(other->m_strJavaPackage)) << c.what;
        EXPECT_EQ(c.mapped, other->m_bMapped) << c.what;
        // stdole2 is registered but not mapped by the user.
        const CInterface* enumVariant = Interface("IEnumVARIANT");
        ASSERT_NE(nullptr, enumVariant) << c.what;
        EXPECT_EQ(c.stdoleMapped, enumVariant->m_bMapped) << c.what;
        EXPECT_EQ("", Text(enumVariant->m_strJavaPackage)) << c.what;
        EXPECT_EQ("IEnumVARIANT", Text(enumVariant->GetQualifiedName())) << c.what;
        // Ends the loader and drops the registrations, so the next case starts with none.
        m_library.reset();
        ForgetRegistrations();
    }
}

// Nothing is registered in this test, so the directly loaded library gets an empty package and no
// mapping.
TEST_F(LibraryLoadTest, UnregisteredLibraryIsNotMapped)
{
    ITypeLib* lib = nullptr;
    BSTR path = CopyFixture("model_other", "unregistered.tlb").AllocSysString();
    ASSERT_EQ(S_OK, LoadTypeLib(path, &lib));
    SysFreeString(path);
    // Starts as true, so the test can see GetLibraryPackage write false.
    bool mapped = true;
    EXPECT_EQ("", Text(CLibrary::GetLibraryPackage(lib, &mapped)));
    EXPECT_FALSE(mapped);
    lib->Release();
}

// The first case expects the file "Model_Main.Part.tlb" to find the row "model_main". So the name
// is cut at its first dot and lower-cased before the lookup.
TEST_F(LibraryLoadTest, BuiltinPackageRowByLowerCasedBaseName)
{
    g_mapBuiltinPackages["model_main"] = "com.tovu.plenar.model";
    g_mapBuiltinPackages["Model_Other"] = "com.tovu.plenar.other";
    struct Case {
        const char* library;
        const char* fileName;
        const char* type;
        const char* package;
    };
    const Case cases[] = {
        {"model_main_win32", "Model_Main.Part.tlb", "IModelDual", "com.tovu.plenar.model"},
        // A key with capitals never matches.
        {"model_other", "Model_Other.tlb", "IModelOther", ""},
    };
    for (const Case& c : cases) {
        // Registered for generation only: the package comes from the resolution.
        CLibrary::AddLibraryToGenerate(CopyFixture(c.library, c.fileName), CString(m_temp.path().string()));
        Load();
        const CType* type = Interface(c.type);
        ASSERT_NE(nullptr, type) << c.fileName;
        // Types are mapped even when no row matches; the package is then empty.
        EXPECT_TRUE(type->m_bMapped) << c.fileName;
        EXPECT_EQ(c.package, Text(type->m_strJavaPackage)) << c.fileName;
        m_library.reset();
        ForgetRegistrations();
    }
    // The builtin map is global; clearing it keeps these rows out of later tests.
    g_mapBuiltinPackages.RemoveAll();
}

// Two files share one LIBID. The package registration keeps the first path as the only list entry.
// The LIBID-to-path map takes the later path, and the generate registration supplies the output
// directory. GetFirstLibraryToGenerate takes its package from the first and its directory from the
// second.
TEST_F(LibraryLoadTest, SameLibraryThroughTwoPathsIsLoadedOnce)
{
    const CString first = FixturePath("model_other");
    const CString second = CopyFixture("model_other", "again.tlb");
    CLibrary::SetLibraryPackage(first, "one");
    CLibrary::AddLibraryToGenerate(second, "/out");
    ASSERT_EQ(1, g_arrLibraryPaths.GetSize());
    EXPECT_EQ(Text(first), Text(g_arrLibraryPaths.GetAt(0)));
    // The LIBID the model_other fixture declares, as text.
    const CString libId = "5e0d2000-2c3b-4a5f-8e71-4b6c7d8e9f00";
    CString path;
    ASSERT_TRUE(g_mapLibIdToPath.Lookup(libId, path));
    EXPECT_EQ(Text(second), Text(path));
    EXPECT_EQ("/out", Text(CLibrary::GetLibraryOutputDir(libId)));

    CString package = "unchanged";
    CString dir = "unchanged";
    CLibrary::GetFirstLibraryToGenerate(&package, &dir);
    EXPECT_EQ("one", Text(package));
    EXPECT_EQ("/out", Text(dir));

    // Registration also registers the library with the system.
    GUID guid{};
    // The system's lookup for that LIBID returns the second path, so each registration with the
    // system replaces the one before.
    ASSERT_TRUE(drevik::ParseGuidText(libId.str(), guid));
    BSTR registered = nullptr;
    EXPECT_EQ(S_OK, QueryPathOfRegTypeLib(guid, 1, 0, 0x409, &registered));
    EXPECT_EQ(Text(second), Text(CString(registered)));
    SysFreeString(registered);
}

// Both registration calls throw _com_error with the same HRESULT when the library cannot be
// loaded.
TEST_F(LibraryLoadTest, RegistrationWithoutLibraryOrOutputDirectory)
{
    const CString missing((m_temp / "missing.tlb").string());
    for (const bool generate : {false, true}) {
        try {
            if (generate)
                CLibrary::AddLibraryToGenerate(missing, "/out");
            else
                CLibrary::SetLibraryPackage(missing, "p");
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "no exception";
        } catch (const _com_error& error) {
            EXPECT_EQ(static_cast<HRESULT>(0x80022222u), error.Error());
        }
    }
    // An empty output directory never looks at the library.
    CLibrary::AddLibraryToGenerate(missing, "");
    EXPECT_TRUE(g_arrLibraryPaths.IsEmpty());
    EXPECT_TRUE(g_mapLibIdToPath.IsEmpty());

    // Package only: not to be generated, and no first library to generate.
    CLibrary::SetLibraryPackage(FixturePath("model_other"), "p");
    EXPECT_EQ("", Text(CLibrary::GetLibraryOutputDir("5e0d2000-2c3b-4a5f-8e71-4b6c7d8e9f00")));
    CString package = "unchanged";
    CString dir = "unchanged";
    CLibrary::GetFirstLibraryToGenerate(&package, &dir);
    EXPECT_EQ("unchanged", Text(package));
    EXPECT_EQ("unchanged", Text(dir));
    EXPECT_TRUE(CLibrary::IsTypeLibLoadable(FixturePath("model_other")));
    EXPECT_FALSE(CLibrary::IsTypeLibLoadable(missing));
}

// The file name has non-ASCII characters; registration and load must pass the path on intact for
// the package to apply.
TEST_F(LibraryLoadTest, PathWithMultiByteCharactersRegisters)
{
    const CString path = CopyFixture("model_other", "Größe-Ärger.tlb");
    CLibrary::SetLibraryPackage(path, "umlaut");
    ASSERT_EQ(1, g_arrLibraryPaths.GetSize());
    Load();
    const CInterface* other = Interface("IModelOther");
    ASSERT_NE(nullptr, other);
    EXPECT_EQ("umlaut", Text(other->m_strJavaPackage));
}

// The sink throws on the fifth item, so Load exits by exception with some types already
// registered. Resetting the loader must empty the registries. A second load then builds ModelMulti
// with all four interfaces in order and flags DModelEvents2 as a source, so nothing half-built
// survived.
TEST_F(LibraryLoadTest, RunThatFailsPartWayLeavesNothingForTheNextRun)
{
    // A sink that gives up in the middle of loading, as a failing run would.
    class FailingSink : public RecordingSink
    {
    public:
        void ItemProcessed() override
        {
            // Does not call the base class, so this sink records no events.
            if (++items == 5)
                throw std::runtime_error("stop");
        }
        int items = 0;
    };
    Register("model_main_win32", "main");
    {
        FailingSink failing;
        EXPECT_THROW(Load(&failing), std::runtime_error);
        EXPECT_GT(TypeCount(), 0);
        m_library.reset();  // the driver ends its loader on the way out
        EXPECT_EQ(0, TypeCount());
    }
    Load();
    const CClass* multi = Class("ModelMulti");
    ASSERT_NE(nullptr, multi);
    EXPECT_EQ((std::vector<std::string>{"IModelDual", "IModelDerived", "INonAuto", "DModelPure"}),
              InterfaceNames(multi->m_arrInterfaces));
    EXPECT_TRUE(Interface("DModelEvents2")->m_bSourceInterface);
}

// Loads libraries directly and checks the identity helpers. Two types of one library share a
// library, and types of two fixtures do not. The copy is a separate loaded object, yet it accepts
// the original's type, so membership is not decided by object identity.
TEST_F(LibraryLoadTest, LibraryIdentityOfTypes)
{
    auto load = [](const CString& path) {
        ITypeLib* lib = nullptr;
        BSTR text = path.AllocSysString();
        EXPECT_EQ(S_OK, LoadTypeLib(text, &lib));
        SysFreeString(text);
        return lib;
    };
    ITypeLib* main = load(FixturePath("model_main_win32"));
    ITypeLib* other = load(FixturePath("model_other"));
    // The same library under another file name has the same LIBID.
    ITypeLib* copy = load(CopyFixture("model_other", "copy.tlb"));
    ASSERT_TRUE(main != nullptr && other != nullptr && copy != nullptr);
    ITypeInfo* mainFirst = nullptr;
    ITypeInfo* mainSecond = nullptr;
    ITypeInfo* otherFirst = nullptr;
    ASSERT_EQ(S_OK, main->GetTypeInfo(0, &mainFirst));
    ASSERT_EQ(S_OK, main->GetTypeInfo(1, &mainSecond));
    ASSERT_EQ(S_OK, other->GetTypeInfo(0, &otherFirst));

    EXPECT_TRUE(CLibrary::IsSameLibrary(mainFirst, mainSecond));
    EXPECT_FALSE(CLibrary::IsSameLibrary(mainFirst, otherFirst));
    EXPECT_TRUE(CLibrary::IsTypeInLibrary(main, mainSecond));
    EXPECT_FALSE(CLibrary::IsTypeInLibrary(main, otherFirst));
    EXPECT_TRUE(CLibrary::IsTypeInLibrary(copy, otherFirst));

    // Type infos are released before the libraries that hold them.
    for (ITypeInfo* info : {mainFirst, mainSecond, otherFirst})
        info->Release();
    for (ITypeLib* lib : {main, other, copy})
        lib->Release();
}

}  // namespace
}  // namespace model_test
