// The settings store: the settings document and its file, the registry mode, the per-library
// values and the import of older registry settings.
#include "CSettings.h"
#include "Golden.h"
#include "Profile.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using drevik::test::BinDir;
using drevik::test::FileNames;
using drevik::test::Fixture;
using drevik::test::MatchesGolden;
using drevik::test::ReadFile;
using drevik::test::RunInChildProcess;
using drevik::test::SourceDir;
using drevik::test::Substitute;
using drevik::test::TempDir;
using drevik::test::TextEquals;
using drevik::test::WriteFile;

// The LIBID text that RegisterTypeLibrary returns for the gen_types fixture. PerLibraryValues
// compares the returned CString to it exactly, so its case and form must match what the store
// produces.
const char kGenTypesLibId[] = "3c6a1001-2b4d-4e5f-8a9b-1c2d3e4f5a01";

// The default document as a save writes it, with the type-library list in place of the
// placeholder.
std::string DefaultDocument(const std::string& list)
{
    // Saves are compared against this text, so it must match a fresh store's save apart from the
    // list. The option order and values are those of the default document the resource library
    // supplies. The list argument carries its own two-space indent and trailing newline, for
    // example "  <tlblist />\n" when there are no rows.
    return "<?xml version=\"1.0\"?>\n"
           "<wembrel_settings>\n"
           "  <options>\n"
           "    <option name=\"clashPrefix\" value=\"zz_\" />\n"
           "    <option name=\"m_lcMemberNames\" value=\"True\" />\n"
           "    <option name=\"attemptNonDual\" value=\"True\" />\n"
           "    <option name=\"generateDeprecatedConstructors\" value=\"False\" />\n"
           "    <option name=\"retryOnReject\" value=\"False\" />\n"
           "    <option name=\"awtForOcxs\" value=\"False\" />\n"
           "    <option name=\"dispOnly\" value=\"False\" />\n"
           "    <option name=\"promptForTypelib\" value=\"False\" />\n"
           "    <option name=\"arraysAsObjects\" value=\"False\" />\n"
           "    <option name=\"dontRenameSame\" value=\"False\" />\n"
           "    <option name=\"noDispInterfaces\" value=\"False\" />\n"
           "    <option name=\"implementConflictingInterfaces\" value=\"False\" />\n"
           "    <option name=\"treatInStarAsIn\" value=\"False\" />\n"
           "    <option name=\"makeSerializable\" value=\"True\" />\n"
           "    <option name=\"reuseMethods\" value=\"False\" />\n"
           "    <option name=\"renameConflictingInterfaceMethods\" value=\"False\" />\n"
           "    <option name=\"genBeanInfo\" value=\"False\" />\n"
           "    <option name=\"omitRestrictedMethods\" value=\"False\" />\n"
           "  </options>\n"
           + list + "</wembrel_settings>\n";
}

// One type-library entry as the three indexed getters report it. The defaulted == lets EXPECT_EQ
// compare whole vectors of rows.
struct Row {
    std::string name, outputPath, package;
    bool operator==(const Row&) const = default;
};

// gtest finds this overload by argument-dependent lookup in the same namespace, so failure
// messages print each row as its three strings.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << "{" << row.name << ", " << row.outputPath << ", " << row.package << "}";
}

// Reads every entry from index 0 to count-1, so the vector's order is the store's index order. The
// tests rely on that order to see which row moved last.
std::vector<Row> Rows(CSettings& settings)
{
    std::vector<Row> rows;
    for (int i = 0; i < settings.GetTypeLibraryCount(); ++i)
        rows.push_back({settings.GetTypeLibraryName(i).str(), settings.GetTypeLibraryOutputPath(i).str(),
                        settings.GetTypeLibraryPackage(i).str()});
    return rows;
}

// Every test runs with a registry of its own and the satellite library as resource module.
class SettingsTest : public ::testing::Test
{
protected:
    // The real satellite library is loaded before each test so that a new CSettings finds its
    // default document. TearDown passes an empty path, which frees the module and leaves the
    // resource handle null.
    void SetUp() override { UseResources(BinDir() / "drevikEnglishResourceDll.dll"); }
    void TearDown() override { UseResources({}); }

    // Frees any module loaded earlier before loading the next one, so a test that swaps libraries
    // does not keep the first loaded. An empty path loads nothing and sets a null handle.
    void UseResources(const fs::path& library)
    {
        if (m_resources)
            FreeLibrary(m_resources);
        m_resources = library.empty() ? nullptr : LoadLibraryA(library.c_str());
        // ASSERT_TRUE in a void helper returns from the helper on failure, skipping
        // AfxSetResourceHandle. The message carries the loader's error text.
        ASSERT_TRUE(library.empty() || m_resources) << drevik::GetLoadErrorText().GetString();
        AfxSetResourceHandle(m_resources);
    }

    // The settings file inside the isolated folder. The first test checks that GetDefaultFilePath
    // agrees with it while no registry location is set.
    fs::path SettingsFile() const { return m_env.folder() / "wembrel.xml"; }

    // Gives each test its own folder and registry file, so saves and registry writes of one test
    // do not reach another.
    drevik::test::IsolatedEnvironment m_env;
    // Null while no resource module is loaded. The fixture owns it and frees it in UseResources.
    HMODULE m_resources = nullptr;
};

// With WEMBREL_REGISTRY set, the default settings path moves beside that registry file, even
// though its folder does not exist yet.
TEST_F(SettingsTest, SettingsFileLiesBesideTheRegistryFileWhoseFolderASaveMakes)
{
    EXPECT_EQ(CSettings::GetDefaultFilePath(), SettingsFile().c_str());
    const fs::path registry = m_env.folder() / "config" / "wembrel" / "registry.reg";
    drevik::test::ScopedEnv place("WEMBREL_REGISTRY", registry.string());
    CSettings settings;
    // GetDefaultFilePath is static and is read here after the variable is set, so it follows the
    // new registry location.
    ASSERT_EQ(CSettings::GetDefaultFilePath(), (registry.parent_path() / "wembrel.xml").c_str());
    // The load fails because no file exists yet, but Save("") below still writes to this default
    // path.
    EXPECT_FALSE(settings.Load(CSettings::GetDefaultFilePath()));
    // The save creates the missing config/wembrel folders and writes the default document. With no
    // rows, the list is a self-closing tlblist.
    EXPECT_TRUE(settings.Save(""));
    EXPECT_TRUE(
        TextEquals(DefaultDocument("  <tlblist />\n"), ReadFile(registry.parent_path() / "wembrel.xml")));
    // A missing folder elsewhere is not created, so this save fails. Only the registry file's
    // folder is made by a save.
    EXPECT_FALSE(settings.Save((m_env.folder() / "elsewhere" / "wembrel.xml").c_str()));
}

TEST_F(SettingsTest, StartsWithTheDefaultDocumentAndSavesNothingWithoutAPath)
{
    CSettings settings;
    // A fresh store already holds the default document, so options read their defaults without any
    // load.
    EXPECT_TRUE(settings.IsXmlAvailable());
    EXPECT_EQ(settings.GetOptionText("clashPrefix"), "zz_");
    EXPECT_TRUE(settings.GetBoolOption("makeSerializable"));
    EXPECT_FALSE(settings.GetBoolOption("genBeanInfo"));
    EXPECT_EQ(settings.GetTypeLibraryCount(), 0);
    // No path has been loaded or saved yet, so Save("") and SaveToCurrentFile both report false
    // and the folder stays empty.
    EXPECT_FALSE(settings.Save(""));
    EXPECT_FALSE(settings.SaveToCurrentFile());
    EXPECT_TRUE(FileNames(m_env.folder()).empty());
}

TEST_F(SettingsTest, RowsAreSavedInOrderAndARepeatedNameMovesLast)
{
    CSettings settings;
    ASSERT_FALSE(settings.Load(SettingsFile().c_str()));  // no file yet
    settings.SetTypeLibrary("/tl/old.tlb", "/out/old", "old.pkg");
    // Clearing drops the row set just before, so old.tlb is absent from the saved list.
    settings.ClearTypeLibraries();
    settings.SetTypeLibrary("/tl/a.tlb", "/out/a", "pkg.a");
    settings.SetTypeLibrary("/tl/b.tlb", "/out/b", "pkg.b");
    // An empty output path is kept as an empty self-closing outputpath element rather than left
    // out.
    settings.SetTypeLibrary("/tl/c.tlb", "", "pkg.c");
    // A row without a name is not added, so the saved list holds three rows.
    settings.SetTypeLibrary("", "/out/none", "none");  // no name: no row
    ASSERT_TRUE(settings.Save(""));                    // to the path last loaded
    EXPECT_TRUE(TextEquals(DefaultDocument("  <tlblist>\n"
                                           "    <typelib name=\"/tl/a.tlb\">\n"
                                           "      <outputpath>/out/a</outputpath>\n"
                                           "      <javapackage>pkg.a</javapackage>\n"
                                           "    </typelib>\n"
                                           "    <typelib name=\"/tl/b.tlb\">\n"
                                           "      <outputpath>/out/b</outputpath>\n"
                                           "      <javapackage>pkg.b</javapackage>\n"
                                           "    </typelib>\n"
                                           "    <typelib name=\"/tl/c.tlb\">\n"
                                           "      <outputpath />\n"
                                           "      <javapackage>pkg.c</javapackage>\n"
                                           "    </typelib>\n"
                                           "  </tlblist>\n"),
                           ReadFile(SettingsFile())));

    // Row i is the i-th element, and a load and save cycle keeps every row.
    CSettings loaded;
    ASSERT_TRUE(loaded.Load(SettingsFile().c_str()));
    EXPECT_EQ(Rows(loaded), (std::vector<Row>{{"/tl/a.tlb", "/out/a", "pkg.a"},
                                              {"/tl/b.tlb", "/out/b", "pkg.b"},
                                              {"/tl/c.tlb", "", "pkg.c"}}));
    // An index outside 0..count-1 gives an empty name rather than failing. Here 3 is one past the
    // last row and -1 is before the first.
    EXPECT_EQ(loaded.GetTypeLibraryName(3), "");
    EXPECT_EQ(loaded.GetTypeLibraryName(-1), "");
    // Setting a name that exists removes its row and appends the new values at the end, so the
    // order a, b, c becomes b, c, a.
    loaded.SetTypeLibrary("/tl/a.tlb", "/out/a2", "pkg.a2");
    EXPECT_EQ(Rows(loaded), (std::vector<Row>{{"/tl/b.tlb", "/out/b", "pkg.b"},
                                              {"/tl/c.tlb", "", "pkg.c"},
                                              {"/tl/a.tlb", "/out/a2", "pkg.a2"}}));
    // Removing by name drops that row, taking the count from 3 to 2.
    loaded.RemoveTypeLibrary("/tl/c.tlb");
    EXPECT_EQ(loaded.GetTypeLibraryCount(), 2);
}

TEST_F(SettingsTest, NamesWithQuotesBackslashesAndNonAsciiTextRoundTrip)
{
    // The quotes, ampersand and angle brackets have to be escaped in attributes and in text, and
    // the UTF-8 bytes kept, so that a load returns exactly the bytes that were set.
    const std::vector<Row> rows = {
        {"/home/o'brien/lib.tlb", "/out/o'brien", "pkg.quote"},
        {"C:\\x\\y.tlb", "C:\\out\\y", "pkg.backslash"},
        {"/bibliothèque/Ωmega \"lib\" <&>.tlb", "/sortie/é", "pkg.unicode"},
    };
    CSettings settings;
    // The result is ignored: no file exists, and the load only fixes the path that Save("") writes
    // to.
    settings.Load(SettingsFile().c_str());
    for (const Row& row : rows)
        settings.SetTypeLibrary(row.name.c_str(), row.outputPath.c_str(), row.package.c_str());
    ASSERT_TRUE(settings.Save(""));

    CSettings loaded;
    ASSERT_TRUE(loaded.Load(SettingsFile().c_str()));
    EXPECT_EQ(Rows(loaded), rows);
    // Each name is found again: setting a row once more replaces it instead of adding one.
    for (const Row& row : rows)
        loaded.SetTypeLibrary(row.name.c_str(), row.outputPath.c_str(), row.package.c_str());
    // The names match after the round trip, so repeating the rows in order moves each to the end
    // in turn, leaving the same order.
    EXPECT_EQ(Rows(loaded), rows);
    // Option names are matched as given, so a name holding a quote and a backslash is stored and
    // found again.
    loaded.SetOptionText("clash'Prefix\\", "x");
    EXPECT_EQ(loaded.GetOptionText("clash'Prefix\\"), "x");
}

TEST_F(SettingsTest, OptionValues)
{
    // In document mode only the exact text "True" reads as true, so "true" and "1" read false.
    // Option d has no value attribute, and the file has no tlblist.
    WriteFile(SettingsFile(), "<wembrel_settings><options>"
                              "<option name=\"a\" value=\"true\"/>"
                              "<option name=\"b\" value=\"1\"/>"
                              "<option name=\"c\" value=\"True\"/>"
                              "<option name=\"d\"/>"
                              "<option name=\"n\" value=\"  -42abc\"/>"
                              "<option name=\"big\" value=\"99999999999\"/>"
                              "<option name=\"word\" value=\"x\"/>"
                              "</options></wembrel_settings>");
    CSettings settings;
    ASSERT_TRUE(settings.Load(SettingsFile().c_str()));
    EXPECT_FALSE(settings.GetBoolOption("a"));
    EXPECT_FALSE(settings.GetBoolOption("b"));
    EXPECT_TRUE(settings.GetBoolOption("c"));
    // A missing option reads as empty text.
    EXPECT_EQ(settings.GetOptionText("absent"), "");
    // Leading spaces are skipped and digits are read up to the first non-digit, so "  -42abc"
    // gives -42.
    EXPECT_EQ(settings.GetIntOption("n"), -42);
    // 99999999999 does not fit in an int, so the result is clamped to the largest int.
    EXPECT_EQ(settings.GetIntOption("big"), 2147483647);
    // A value with no leading number gives 0. A missing option gives -1 instead, as the next line
    // checks.
    EXPECT_EQ(settings.GetIntOption("word"), 0);
    EXPECT_EQ(settings.GetIntOption("absent"), -1);

    settings.SetBoolOption("c", false);      // changes the existing value
    settings.SetOptionText("d", "later");    // no value attribute: a second option
    settings.SetOptionText("new", "added");  // appended last
    // The save keeps document order and untouched values byte for byte, writes " />" for empty
    // elements and adds the XML declaration the file lacked. No tlblist is added, because none was
    // loaded or set.
    ASSERT_TRUE(settings.Save(""));
    EXPECT_TRUE(TextEquals("<?xml version=\"1.0\"?>\n"
                           "<wembrel_settings>\n"
                           "  <options>\n"
                           "    <option name=\"a\" value=\"true\" />\n"
                           "    <option name=\"b\" value=\"1\" />\n"
                           "    <option name=\"c\" value=\"False\" />\n"
                           "    <option name=\"d\" />\n"
                           "    <option name=\"n\" value=\"  -42abc\" />\n"
                           "    <option name=\"big\" value=\"99999999999\" />\n"
                           "    <option name=\"word\" value=\"x\" />\n"
                           "    <option name=\"d\" value=\"later\" />\n"
                           "    <option name=\"new\" value=\"added\" />\n"
                           "  </options>\n"
                           "</wembrel_settings>\n",
                           ReadFile(SettingsFile())));
}

// Elements nested to the given depth below a settings root whose first row's output path
// holds them; the root is level 1 and the output path level 4.
std::string NestedTo(int depth)
{
    // The levels are root 1, tlblist 2, typelib 3 and outputpath 4, and each <i> adds one. Depth
    // 65 wraps "deep" in 61 elements, the deepest at level 65. Depth 64 uses 60, and any depth up
    // to 4 adds none.
    std::string nested;
    for (int i = 4; i < depth; ++i)
        nested += "<i>";
    nested += "deep";
    for (int i = 4; i < depth; ++i)
        nested += "</i>";
    // The "o" before the nesting shows that text of nested elements joins the text around it,
    // giving the output path "odeep".
    return "<wembrel_settings><options/><tlblist><typelib name=\"/tl/a.tlb\"><outputpath>o" + nested
           + "</outputpath></typelib></tlblist></wembrel_settings>";
}

// A file that is no settings document is not loaded: the default document takes its place
// and the file stays as it is until the user saves.
TEST_F(SettingsTest, UnusableFilesGiveTheDefaultDocumentAndStayUntilSaved)
{
    const std::string files[] = {
        "<wembrel_settings><options>",                                  // not well-formed
        "",                                                             // empty
        "<other><options/></other>",                                    // another root
        "<wembrel_settings><tlblist/></wembrel_settings>",              // no options
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]><x>&e;</x>",  // entities stay unread
        // Latin-1 without a declaration: no UTF-8
        "<wembrel_settings><options><option name=\"clashPrefix\" value=\"caf\xe9_\"/></options>"
        "</wembrel_settings>",
        "<wembrel_settings><options/><tlblist><typelib name=\"/tl/\xe9.tlb\"/></tlblist></wembrel_settings>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><wembrel_settings><options/>"
        "<tlblist><typelib name=\"/tl/\x80.tlb\"/></tlblist></wembrel_settings>",  // a code page not read
        "<wembrel_settings><options/></wembrel_settings><wembrel_settings><options/></wembrel_settings>",
        "<wembrel_settings><options/></wembrel_settings>text",  // text beside the root
        // characters that XML 1.0 does not allow, as references and as they are
        "<wembrel_settings><options><option name=\"clashPrefix\" value=\"a&#1;\"/></options>"
        "</wembrel_settings>",
        "<wembrel_settings><options/><tlblist><typelib name=\"/tl/a.tlb\"><outputpath>\x1f</outputpath>"
        "</typelib></tlblist></wembrel_settings>",
        "<wembrel_settings><options><option name=\"x\" value=\"&#xFFFE;\"/></options></wembrel_settings>",
        "<wembrel_settings><options><option name=\"x\" value=\"\xed\xa0\x80\"/></options></wembrel_settings>",
        NestedTo(65),  // deeper than the store reads
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        WriteFile(SettingsFile(), text);
        CSettings settings;
        // The option is changed before the load, so the check at 541 shows that a failed load
        // resets the store instead of keeping earlier changes.
        settings.SetOptionText("clashPrefix", "changed_");
        EXPECT_FALSE(settings.Load(SettingsFile().c_str()));
        EXPECT_EQ(settings.GetOptionText("clashPrefix"), "zz_");
        EXPECT_EQ(settings.GetTypeLibraryCount(), 0);
        settings.SetTypeLibrary("/tl/a.tlb", "/out", "pkg");
        EXPECT_EQ(ReadFile(SettingsFile()), text);
        // Save("") goes to the path whose load failed, replacing the unusable file with the
        // default document plus the one row.
        ASSERT_TRUE(settings.Save(""));
        EXPECT_EQ(Rows(settings), (std::vector<Row>{{"/tl/a.tlb", "/out", "pkg"}}));
        EXPECT_TRUE(TextEquals(DefaultDocument("  <tlblist>\n"
                                               "    <typelib name=\"/tl/a.tlb\">\n"
                                               "      <outputpath>/out</outputpath>\n"
                                               "      <javapackage>pkg</javapackage>\n"
                                               "    </typelib>\n"
                                               "  </tlblist>\n"),
                               ReadFile(SettingsFile())));
    }
}

// A settings file that is no regular file is not read: a FIFO would keep the load waiting for
// a writer, a link to /dev/zero would never end. The default document takes its place.
TEST_F(SettingsTest, OnlyARegularFileIsRead)
{
    // Opening a FIFO for reading would wait for a writer and this test would hang. The load
    // returning false shows the file is refused without waiting.
    const std::string fifo = SettingsFile().string() + ".fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string zero = SettingsFile().string() + ".zero";
    // A link whose target is a character device is refused as well; reading /dev/zero would never
    // reach an end.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        CSettings settings;
        EXPECT_FALSE(settings.Load(path.c_str()));
        // The defaults stay in place after each refusal.
        EXPECT_EQ(settings.GetOptionText("clashPrefix"), "zz_");
    }
}

TEST_F(SettingsTest, RowsWithoutTheirChildrenGetThem)
{
    // Row a has no children, and row b's package holds a nested element. Missing children read as
    // empty, and nested text is joined, so "b<i>.x</i>" reads as "b.x".
    WriteFile(SettingsFile(), "<wembrel_settings><options/><tlblist>"
                              "<typelib name=\"/tl/a.tlb\"/>"
                              "<typelib name=\"/tl/b.tlb\"><javapackage>b<i>.x</i></javapackage></typelib>"
                              "</tlblist></wembrel_settings>");
    CSettings settings;
    ASSERT_TRUE(settings.Load(SettingsFile().c_str()));
    EXPECT_EQ(Rows(settings), (std::vector<Row>{{"/tl/a.tlb", "", ""}, {"/tl/b.tlb", "", "b.x"}}));
    // Setting a row that lacks outputpath or javapackage gives it both. Each set moves its row
    // last, so setting a and then b restores the order a, b.
    settings.SetTypeLibrary("/tl/a.tlb", "/out/a", "pkg.a");
    settings.SetTypeLibrary("/tl/b.tlb", "/out/b", "pkg.b");
    EXPECT_EQ(Rows(settings),
              (std::vector<Row>{{"/tl/a.tlb", "/out/a", "pkg.a"}, {"/tl/b.tlb", "/out/b", "pkg.b"}}));
}

TEST_F(SettingsTest, TextNestedToTheDeepestReadLevelIsRead)
{
    // 60 nested elements, the deepest at level 64, are still read, and their text joins the "o"
    // before them.
    WriteFile(SettingsFile(), NestedTo(64));
    CSettings settings;
    ASSERT_TRUE(settings.Load(SettingsFile().c_str()));
    EXPECT_EQ(settings.GetTypeLibraryOutputPath(0), "odeep");
}

// A file that names its encoding is read in it; the saved file is UTF-8.
TEST_F(SettingsTest, AFileInADeclaredEncodingLoads)
{
    // Under the declared ISO-8859-1, byte \xe9 is one character. The store hands text back as
    // UTF-8, so the getter yields \xc3\xa9.
    WriteFile(SettingsFile(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<wembrel_settings><options><option name=\"clashPrefix\" value=\"caf\xe9_\"/>"
              "</options><tlblist><typelib name=\"/tl/\xe9.tlb\"/></tlblist></wembrel_settings>");
    CSettings settings;
    ASSERT_TRUE(settings.Load(SettingsFile().c_str()));
    EXPECT_EQ(settings.GetOptionText("clashPrefix"), "caf\xc3\xa9_");
    EXPECT_EQ(settings.GetTypeLibraryName(0), "/tl/\xc3\xa9.tlb");
    // The save writes UTF-8 under a declaration without an encoding, so the reload reads the same
    // two bytes back.
    ASSERT_TRUE(settings.Save(""));
    CSettings again;
    ASSERT_TRUE(again.Load(SettingsFile().c_str()));
    EXPECT_EQ(again.GetOptionText("clashPrefix"), "caf\xc3\xa9_");
}

// The character references in the text to control characters other than tab, line feed and
// carriage return.
std::string ControlCharacterReferences(const std::string& text)
{
    // Collects every numeric reference, decimal or hex after a lower-case x, whose code is below
    // 32 other than tab (9), line feed (10) and carriage return (13). It expects each reference to
    // end in ';'. An empty result means the saved file refers to no such character.
    std::string found;
    // Searching on from at + 2 skips the "&#" just found, so the loop always moves forward.
    for (std::size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
        const std::size_t end = text.find(';', at);
        const std::string reference = text.substr(at, end - at + 1);
        // For "&#x1f;", substr(3) is "1f;" and stoi in base 16 stops at ';', giving 31, which is
        // kept. "&#10;" gives 10, which is dropped.
        const int code = reference[2] == 'x' ? std::stoi(reference.substr(3), nullptr, 16)
                                             : std::stoi(reference.substr(2));
        if (code < 32 && code != 9 && code != 10 && code != 13)
            found += reference;
    }
    return found;
}

// Text that XML 1.0 cannot hold is not stored, so that the saved file loads again here and in
// other XML tools: control characters are left out, a byte that is no UTF-8 becomes U+FFFD.
TEST_F(SettingsTest, TextXmlCannotHoldIsNotStored)
{
    struct Case {
        std::string given, stored;
    };
    // The first literal is split so that "b" is not read as part of the \x01 hex escape. Control
    // characters other than tab and line feed are dropped, and DEL, U+0080 and U+FFFD pass. Each
    // bad byte or sequence becomes one U+FFFD, so the overlong pair gives two. U+FFFE is dropped,
    // and a four-byte sequence is kept.
    const Case cases[] = {
        {"a\x01"
         "b\x1f",
         "ab"},
        {"tab\tline\n", "tab\tline\n"},
        {"\x7f\xc2\x80\xef\xbf\xbd", "\x7f\xc2\x80\xef\xbf\xbd"},  // allowed, though rarely meant
        {"caf\xe9", "caf\xef\xbf\xbd"},
        {"\xc3", "\xef\xbf\xbd"},                  // cut short
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},  // overlong
        {"\xed\xa0\x80", "\xef\xbf\xbd"},          // a surrogate
        {"\xef\xbf\xbe", ""},                      // U+FFFE
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CSettings settings;
        // No file exists, so the load fails but fixes the save path. The file is removed after
        // each case so that the next load fails the same way.
        ASSERT_FALSE(settings.Load(SettingsFile().c_str()));
        // The same text goes into an option value, an option name, a row name, an output path and
        // a package, so each place is checked.
        const CString name = ("/tl/" + c.given + ".tlb").c_str();
        settings.SetOptionText("clashPrefix", c.given.c_str());
        settings.SetOptionText(("k" + c.given).c_str(), "v");
        settings.SetTypeLibrary(name, c.given.c_str(), c.given.c_str());
        // The second set must find the first row, so the list still holds one row even though the
        // name is stored changed.
        settings.SetTypeLibrary(name, c.given.c_str(), c.given.c_str());  // found again, no second row
        ASSERT_TRUE(settings.Save(""));
        EXPECT_EQ(ControlCharacterReferences(ReadFile(SettingsFile())), "");

        CSettings loaded;
        ASSERT_TRUE(loaded.Load(SettingsFile().c_str()));
        EXPECT_EQ(loaded.GetOptionText("clashPrefix"), c.stored.c_str());
        // The option is found by the same given name after the reload, even when its stored name
        // was changed.
        EXPECT_EQ(loaded.GetOptionText(("k" + c.given).c_str()), "v");
        // The row's name, output path and package all come back in their stored form.
        EXPECT_EQ(Rows(loaded), (std::vector<Row>{{"/tl/" + c.stored + ".tlb", c.stored, c.stored}}));
        fs::remove(SettingsFile());
    }
}

TEST_F(SettingsTest, WithoutADefaultDocumentOptionsAndRowsStillStore)
{
    // Without that resource GetDefaultXml is empty, so the store begins with no options and no
    // list at all.
    UseResources(DREVIK_FAKE_RESOURCES);  // a resource library without resource 7009
    CSettings settings;
    EXPECT_EQ(settings.GetDefaultXml(), "");
    // An empty path loads nothing.
    EXPECT_FALSE(settings.Load(""));
    settings.SetOptionText("clashPrefix", "p_");
    settings.SetTypeLibrary("/tl/a.tlb", "/out", "pkg");
    // A save to an explicit path works without a default document. The file holds only what was
    // set, with options before the list.
    ASSERT_TRUE(settings.Save(SettingsFile().c_str()));
    EXPECT_TRUE(TextEquals("<?xml version=\"1.0\"?>\n"
                           "<wembrel_settings>\n"
                           "  <options>\n"
                           "    <option name=\"clashPrefix\" value=\"p_\" />\n"
                           "  </options>\n"
                           "  <tlblist>\n"
                           "    <typelib name=\"/tl/a.tlb\">\n"
                           "      <outputpath>/out</outputpath>\n"
                           "      <javapackage>pkg</javapackage>\n"
                           "    </typelib>\n"
                           "  </tlblist>\n"
                           "</wembrel_settings>\n",
                           ReadFile(SettingsFile())));
}

// The save runs as an unprivileged user, so that the folder's permissions apply even when the
// tests run as root.
TEST_F(SettingsTest, SaveIntoAReadOnlyFolderFailsAndLeavesTheOldFileWhole)
{
    // The folder starts writable so that the first save can create the file.
    TempDir work;
    const fs::path folder = work / "settings";
    const fs::path file = folder / "wembrel.xml";
    fs::create_directory(folder);
    CSettings settings;
    settings.SetTypeLibrary("/tl/a.tlb", "/out", "pkg");
    ASSERT_TRUE(settings.Save(file.c_str()));
    const std::string saved = ReadFile(file);
    settings.SetTypeLibrary("/tl/b.tlb", "/out", "pkg");
    // The dropped user has to be able to search the parent folder, while 0555 stops it from
    // writing in the settings folder.
    ASSERT_EQ(chmod(work.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    // The lambda's returned text names the check that failed; an empty string means both saves
    // failed as they should.
    const std::string failure = RunInChildProcess([&]() -> std::string {
        // Privileges are dropped only when running as root. setgid runs first because after setuid
        // the process could no longer change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return "cannot drop privileges";
        if (settings.Save(file.c_str()))
            return "the save into a read-only folder succeeded";
        // Save("") goes to the file of the last successful save, the same read-only file.
        if (settings.Save(""))
            return "the save to the current file succeeded";
        return "";
    });
    // Write permission is restored before the checks, so the temporary folder can still be removed
    // when an expectation fails.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFile(file), saved);
    // The listing shows only the old file, so a failed save leaves no other file behind.
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"wembrel.xml"});
}

// A new file gets what the process's umask leaves of 0666; a file that exists keeps its mode.
TEST_F(SettingsTest, ANewFileFollowsTheUmaskAndAnOldOneKeepsItsMode)
{
    struct Case {
        mode_t umask, existing, expected;
    };
    // A new file should get 0666 with the umask's bits cleared, so 027 gives 0640 and 002 gives
    // 0664. An existing value of 0 means no file, and any existing mode is kept whatever the
    // umask.
    const Case cases[] = {
        {022, 0, 0644}, {027, 0, 0640},    {077, 0, 0600},    {002, 0, 0664},
        {0, 0, 0666},   {022, 0600, 0600}, {077, 0664, 0664}, {0, 0640, 0640},
    };
    for (const Case& c : cases) {
        // std::oct prints the modes in the trace as they are written here, for example 22 and 600.
        SCOPED_TRACE(::testing::Message() << std::oct << "umask " << c.umask << " existing " << c.existing);
        fs::remove(SettingsFile());
        if (c.existing) {
            WriteFile(SettingsFile(), "old");
            ASSERT_EQ(chmod(SettingsFile().c_str(), c.existing), 0);
        }
        // umask is process-wide, so it is set only around the save and restored before the
        // assertion can end the test.
        const mode_t before = umask(c.umask);
        CSettings settings;
        const bool saved = settings.Save(SettingsFile().c_str());
        umask(before);
        ASSERT_TRUE(saved);
        struct stat info {
        };
        ASSERT_EQ(stat(SettingsFile().c_str(), &info), 0);
        // Masking with 07777 drops the file-type bits of st_mode, leaving the permission, setuid,
        // setgid and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, c.expected);
    }
}

// The save replaces the file by a new one: a hard link elsewhere keeps the old text, which a
// file rewritten in place would not.
TEST_F(SettingsTest, ASaveReplacesTheFileAndLeavesAHardLinkWithTheOldText)
{
    TempDir elsewhere;
    CSettings settings;
    settings.SetTypeLibrary("/tl/a.tlb", "/out", "pkg");
    ASSERT_TRUE(settings.Save(SettingsFile().c_str()));
    const std::string old = ReadFile(SettingsFile());
    const fs::path link = elsewhere / "link.xml";
    // The hard link in another folder shares the file. A save that rewrote the file in place would
    // show the new text through the link as well.
    fs::create_hard_link(SettingsFile(), link);

    settings.SetTypeLibrary("/tl/b.tlb", "/out", "pkg");
    ASSERT_TRUE(settings.Save(SettingsFile().c_str()));
    EXPECT_EQ(ReadFile(link), old);
    EXPECT_NE(ReadFile(SettingsFile()).find("/tl/b.tlb"), std::string::npos);
    // Only the settings file remains in the folder, so the replacement leaves no temporary file
    // beside it.
    EXPECT_EQ(FileNames(m_env.folder()), std::vector<std::string>{"wembrel.xml"});
}

TEST_F(SettingsTest, RegistryMode)
{
    // The isolated registry in .reg text form. Entries typelib0 to 2 are followed by a gap at 3
    // and then typelib4. genBeanInfo holds "y", and awtForOcxs holds "True".
    WriteFile(m_env.registry(), "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\Software\\Calleth\\Pondrel\\1.1\\wembrel\\init]\n"
                                "\"typelib0\"=\"/earlier/0.tlb\"\n"
                                "\"typelib1\"=\"/earlier/1.tlb\"\n"
                                "\"typelib2\"=\"/earlier/2.tlb\"\n"
                                "\"typelib4\"=\"/earlier/4.tlb\"\n"
                                "\"genBeanInfo\"=\"y\"\n"
                                "\"awtForOcxs\"=\"True\"\n");
    // A 2000-character name checks that a long path is stored and read back whole in registry
    // mode.
    const std::string longPath = "/" + std::string(2000, 'p') + ".tlb";
    CSettings settings;
    settings.SetRegistryMode(true);
    EXPECT_TRUE(settings.RegistrySettingsExist());
    // The list is read from typelib0 upward and stops at the first missing index, so typelib4,
    // past the gap, is not counted.
    EXPECT_EQ(settings.GetTypeLibraryCount(), 3);  // up to the first empty entry
    EXPECT_TRUE(settings.GetBoolOption("genBeanInfo"));
    EXPECT_TRUE(settings.GetRegistryBoolOption("genBeanInfo"));
    // In registry mode only "y" reads as true, so the stored "True" reads false, the reverse of
    // document mode.
    EXPECT_FALSE(settings.GetBoolOption("awtForOcxs"));  // only "y" is true here

    settings.SetBoolOption("awtForOcxs", true);
    settings.SetOptionText("clashPrefix", "p_");
    settings.WriteInitInt("TLB_COL0_WIDTH", 120);
    // Setting a boolean in registry mode stores "y".
    EXPECT_EQ(settings.GetOptionText("awtForOcxs"), "y");
    EXPECT_TRUE(settings.GetBoolOption("awtForOcxs"));
    EXPECT_EQ(settings.GetOptionText("clashPrefix"), "p_");
    EXPECT_EQ(settings.ReadInitInt("TLB_COL0_WIDTH", 100), 120);
    // A value that is absent gives the default passed in.
    EXPECT_EQ(settings.ReadInitInt("TLB_COL1_WIDTH", 100), 100);
    EXPECT_EQ(settings.GetIntOption("TLB_COL0_WIDTH"), 120);
    // "p_" has no leading number, and here the integer getter gives -1 for it.
    EXPECT_EQ(settings.GetIntOption("clashPrefix"), -1);

    // The rows of an earlier run are cleared too, also beyond a gap.
    settings.ClearTypeLibraries();
    settings.SetTypeLibrary(Fixture("gen_types").c_str(), "", "");
    settings.SetTypeLibrary(longPath.c_str(), "/ignored", "ignored");
    // After the clear, the rows are written from index 0, so the count is 2.
    EXPECT_EQ(settings.GetTypeLibraryCount(), 2);
    // The long name comes back whole at index 1.
    EXPECT_EQ(settings.GetTypeLibraryName(1), longPath.c_str());
    // The clear also removed typelib4, even though it lay past the gap where reading stops.
    EXPECT_EQ(GetProfileString("init", "typelib4"), "");

    // The per-library values come from the key of the library's LIBID.
    settings.StoreLibrarySettings(Fixture("gen_types").c_str(), "/out/gen", "gen.types");
    // The package and output path are read from the key of the file's LIBID, so the row whose file
    // loads as a type library gets them. The long-path row has no LIBID and stays empty.
    EXPECT_EQ(settings.GetTypeLibraryPackage(0), "gen.types");
    EXPECT_EQ(settings.GetTypeLibraryOutputPath(0), "/out/gen");
    EXPECT_EQ(settings.GetTypeLibraryPackage(1), "");

    // What the registry mode writes is what a new store reads.
    CSettings again;
    again.SetRegistryMode(true);
    // A new store in registry mode reads the two rows and the option the first store wrote.
    EXPECT_EQ(again.GetTypeLibraryCount(), 2);
    EXPECT_EQ(again.GetOptionText("clashPrefix"), "p_");
    EXPECT_FALSE(again.Load(SettingsFile().c_str()));
    // Registry mode wrote no settings file: the folder holds only the registry file and its lock.
    EXPECT_TRUE(FileNames(m_env.folder()) == (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

TEST_F(SettingsTest, PerLibraryValues)
{
    CSettings settings;
    // The LIBID is read from the file itself and returned as text.
    const CString libId = settings.RegisterTypeLibrary(Fixture("gen_types").c_str());
    EXPECT_EQ(libId, kGenTypesLibId);
    // An empty value is not written, so this call stores only the package and the output path
    // stays empty.
    settings.StoreLibrarySettings(Fixture("gen_types").c_str(), "", "gen.types");  // empty: not written
    EXPECT_EQ(settings.GetStoredPackage(Fixture("gen_types").c_str()), "gen.types");
    EXPECT_EQ(settings.GetStoredOutputPath(Fixture("gen_types").c_str()), "");
    // The empty package leaves the stored "gen.types" in place, while the output path is now
    // written.
    settings.StoreLibrarySettings(Fixture("gen_types").c_str(), "/out/gen", "");
    EXPECT_EQ(settings.GetLibraryRegistryValue(libId, "outputPath"), "/out/gen");
    EXPECT_EQ(settings.GetLibraryRegistryValue(libId, "javaPackage"), "gen.types");

    // A file that is no type library has no values and registers nothing.
    const std::string before = ReadFile(m_env.registry());
    const fs::path notALibrary = m_env.folder() / "plain.txt";
    WriteFile(notALibrary, "not a type library");
    // A file that does not load as a type library has no LIBID, so there is no key to read and the
    // package is empty.
    EXPECT_EQ(settings.GetStoredPackage(notALibrary.c_str()), "");
    settings.StoreLibrarySettings(notALibrary.c_str(), "/out", "pkg");
    // The registry bytes are unchanged, so nothing was registered or stored for it.
    EXPECT_EQ(ReadFile(m_env.registry()), before);
}

// Older settings in the registry: values that are stored replace the defaults ("y"/"n" become
// "True"/"False"), values that are not keep them; the list keeps the rows that load.
TEST_F(SettingsTest, ImportOfOlderSettings)
{
    // The placeholders in the .reg data and in the golden file are replaced by these paths, so
    // neither file holds a fixed path. MISSING names a file that is never created.
    const std::vector<std::pair<std::string, std::string>> places = {
        {"@GENTYPES@", Fixture("gen_types").string()},
        {"@BASIC@", Fixture("basic").string()},
        {"@MISSING@", (m_env.folder() / "missing.tlb").string()},
    };
    WriteFile(m_env.registry(),
              Substitute(ReadFile(SourceDir() / "tests/app/data/older-settings.reg"), places));
    CSettings settings;
    // A row set before the import; the golden file shows what the import leaves of it.
    settings.SetTypeLibrary("/tl/replaced.tlb", "", "");
    settings.ImportRegistrySettings();
    // The save goes to an explicit path, and the result is compared with the golden document after
    // the same substitutions.
    ASSERT_TRUE(settings.Save(SettingsFile().c_str()));
    EXPECT_TRUE(MatchesGolden("tests/app/expected/imported-settings.xml", ReadFile(SettingsFile()), places));
}

// A file may hold one library in two rows: each setting of it takes the first of them and
// moves it last, while the list is read between the settings.
TEST_F(SettingsTest, ALibraryInTwoRowsIsSetFirstRowFirst)
{
    // The file holds a.tlb twice, with b between the two rows.
    WriteFile(
        SettingsFile(),
        "<wembrel_settings><options/><tlblist>"
        "<typelib name=\"/tl/a.tlb\"><outputpath>/o/1</outputpath><javapackage>p1</javapackage></typelib>"
        "<typelib name=\"/tl/b.tlb\"><outputpath>/o/b</outputpath><javapackage>pb</javapackage></typelib>"
        "<typelib name=\"/tl/a.tlb\"><outputpath>/o/2</outputpath><javapackage>p2</javapackage></typelib>"
        "</tlblist></wembrel_settings>");
    CSettings settings;
    ASSERT_TRUE(settings.Load(SettingsFile().c_str()));
    // The set takes the first a row (/o/1), removes it and appends the new values, while the
    // second a row (/o/2) keeps its place.
    settings.SetTypeLibrary("/tl/a.tlb", "/o/x", "px");
    EXPECT_EQ(Rows(settings),
              (std::vector<Row>{
                  {"/tl/b.tlb", "/o/b", "pb"}, {"/tl/a.tlb", "/o/2", "p2"}, {"/tl/a.tlb", "/o/x", "px"}}));
    // The first a row is now /o/2, so this set replaces it, leaving /o/x and /o/y with c appended
    // after them.
    settings.SetTypeLibrary("/tl/a.tlb", "/o/y", "py");
    settings.SetTypeLibrary("/tl/c.tlb", "/o/c", "pc");
    EXPECT_EQ(Rows(settings), (std::vector<Row>{{"/tl/b.tlb", "/o/b", "pb"},
                                                {"/tl/a.tlb", "/o/x", "px"},
                                                {"/tl/a.tlb", "/o/y", "py"},
                                                {"/tl/c.tlb", "/o/c", "pc"}}));
    // The first a row is now /o/x at index 1. Removing it shifts c down to index 2, and /o/z is
    // appended at index 3.
    settings.SetTypeLibrary("/tl/a.tlb", "/o/z", "pz");
    EXPECT_EQ(settings.GetTypeLibraryOutputPath(3), "/o/z");
    EXPECT_EQ(settings.GetTypeLibraryOutputPath(2), "/o/c");
}

}  // namespace
