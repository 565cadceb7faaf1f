// The main dialog's logic on a fake window: start-up and settings file, recently used list,
// command line, rows, the output directory that follows the package, options and boxes.
#include "COptions.h"
#include "CWembrelDlg.h"
#include "DesktopOpen.h"
#include "DialogTestSupport.h"
#include "FakeWembrelDlgView.h"
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using drevik::test::Fixture;
using drevik::test::WriteFile;

using Row = CTypeLibraryRow;

class WembrelDlgTest : public DialogTest
{
protected:
    fs::path SettingsFile() const { return m_env.folder() / "wembrel.xml"; }

    // Starts the dialog with the rows in its settings file.
    void StartWith(const std::vector<Row>& rows)
    {
        WriteFile(SettingsFile(), SettingsDocument(rows));
        m_dlg.OnInitDialog("", 0);
    }

    // Types the text at the end of the package edit, one character at a time.
    void TypePackage(const std::string& text)
    {
        for (char ch : text) {
            m_view.package += ch;
            m_dlg.OnChangeEntry();
        }
    }

    drevik::test::IsolatedEnvironment m_env;
    FakeWembrelDlgView m_view;
    CWembrelDlg m_dlg{m_view};
};

TEST_F(WembrelDlgTest, FirstStartWritesTheSettingsFileAndShowsOneEmptySelectedRow)
{
    m_dlg.OnInitDialog("", 0);
    EXPECT_TRUE(fs::exists(SettingsFile()));
    EXPECT_EQ(m_view.rows, std::vector<Row>{Row{}});
    EXPECT_EQ(m_view.selectedRow, 0);
    EXPECT_TRUE(m_view.entriesEnabled);
    EXPECT_TRUE(m_view.autoSaveCheck);
    EXPECT_EQ(m_view.columnWidths[0], 200);  // a third of the list's width
    EXPECT_TRUE(m_view.messages.empty());
}

TEST_F(WembrelDlgTest, AFullRecentListLosesItsOldestOnlyWhenALibraryIsAdded)
{
    for (int i = 0; i < 20; ++i)
        WriteProfileString("MRU", ("MRU" + std::to_string(i)).c_str(),
                           ("/lib/l" + std::to_string(i) + ".tlb").c_str());
    auto profile = [](int i) { return GetProfileString("MRU", ("MRU" + std::to_string(i)).c_str()); };

    m_dlg.OnInitDialog("", 0);  // nothing chosen: all 20 stay
    EXPECT_EQ(profile(0), "/lib/l0.tlb");
    EXPECT_EQ(profile(19), "/lib/l19.tlb");
    ASSERT_EQ(m_view.comboItems.size(), 21u);  // with the empty item of the empty row
    EXPECT_EQ(m_view.comboItems[1], "/lib/l19.tlb");

    // A library already listed, in other case, moves to the top without a loss.
    m_view.comboText = "/LIB/L5.TLB";
    m_dlg.OnSelchangeTypeLibrary();
    m_dlg.OnItemchangedTypeLibraryList(0);
    EXPECT_EQ(profile(0), "/lib/l0.tlb");
    EXPECT_EQ(profile(19), "/LIB/L5.TLB");
    EXPECT_EQ(m_view.comboItems.size(), 20u);

    // A 21st library drops the oldest.
    m_view.comboText = "/lib/new.tlb";
    m_dlg.OnSelchangeTypeLibrary();
    m_dlg.OnItemchangedTypeLibraryList(0);
    EXPECT_EQ(profile(0), "/lib/l1.tlb");
    EXPECT_EQ(profile(19), "/lib/new.tlb");
    EXPECT_EQ(profile(20), "");
    EXPECT_EQ(m_view.comboItems.front(), "/lib/new.tlb");
}

TEST_F(WembrelDlgTest, CommandLineFillsTheFirstRowCreatingItWhenThereIsNone)
{
    struct Case {
        const char* line;
        const char* package;
        const char* outputDir;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {" \t\"com.x\"  \"/out/x\"", "com.x", "/out/x", {{"", "/out/x", "com.x"}}},
        {"com.x \"/out/x\"", "", "kept", {}},           // no opening quote: only the package empties
        {"\"com.x\" /out/x", "com.x", "", {}},          // second text unquoted
        {"\"com.x\" \"/out/x", "com.x", "/out/x", {}},  // the text ends inside the quotes
        {"", "kept", "kept", {}},                       // nothing to read
    };
    for (const Case& c : cases) {
        FakeWembrelDlgView view;
        CWembrelDlg dlg(view);
        view.package = "kept";
        dlg.OnChangeEntry();
        view.outputDir = "kept";
        dlg.OnChangeEntry();  // both members now hold "kept"
        dlg.ProcessCommandLine(c.line, 2);
        EXPECT_EQ(dlg.Package(), c.package) << c.line;
        EXPECT_EQ(dlg.OutputDir(), c.outputDir) << c.line;
        EXPECT_EQ(view.rows, c.rows) << c.line;
    }
}

TEST_F(WembrelDlgTest, OneArgumentIsASettingsFileAndAnUnreadableOneIsReported)
{
    const fs::path other = m_env.folder() / "other.xml";
    // The empty name is skipped without leaving a gap in the rows.
    WriteFile(other,
              SettingsDocument(
                  {{"/t/a.tlb", "/o/a", "p.a"}, {"", "/o/none", "none"}, {"/t/b.tlb", "/o/b", "p.b"}}));
    m_dlg.OnInitDialog(other.c_str(), 1);
    EXPECT_EQ(m_view.rows, (std::vector<Row>{{"/t/a.tlb", "/o/a", "p.a"}, {"/t/b.tlb", "/o/b", "p.b"}}));
    EXPECT_EQ(m_view.package, "p.a");
    EXPECT_TRUE(m_view.messages.empty());

    m_dlg.LoadSettings((m_env.folder() / "missing.xml").c_str());
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_NE(m_view.messages[0].Find("missing.xml"), -1);
    EXPECT_TRUE(m_view.rows.empty());

    // A file in Latin-1 that does not say so is no UTF-8 and is reported the same way.
    const fs::path latin1 = m_env.folder() / "latin1.xml";
    WriteFile(latin1, SettingsDocument({{"/t/caf\xe9.tlb", "/o/caf\xe9", "p.a"}}));
    m_dlg.LoadSettings(other.c_str());
    m_dlg.LoadSettings(latin1.c_str());
    ASSERT_EQ(m_view.messages.size(), 2u);
    std::string expected = m_view.messages[0].str();
    const std::string missing = (m_env.folder() / "missing.xml").string();
    expected.replace(expected.find(missing), missing.size(), latin1.string());
    EXPECT_EQ(m_view.messages[1], expected.c_str());
    EXPECT_TRUE(m_view.rows.empty());
}

TEST_F(WembrelDlgTest, OutputDirectoryFollowsThePackageAsItIsTyped)
{
    struct Case {
        const char* outputDir;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"/out", "com.x", "/out/com/x"},
        {"/out/", "com.x", "/out/com/x"},
        {"", "com.x", ""},
        {"/", "com.x", "/com/x"},
    };
    for (const Case& c : cases) {
        FakeWembrelDlgView view;
        CWembrelDlg dlg(view);
        dlg.OnNewEntry();
        view.outputDir = c.outputDir;
        dlg.OnChangeEntry();  // a direct edit of the output directory
        for (char ch : std::string(c.typed)) {
            view.package += ch;
            dlg.OnChangeEntry();
        }
        EXPECT_EQ(view.outputDir, c.expected) << c.outputDir;
        EXPECT_EQ(dlg.Rows().at(0), (Row{"", c.expected, c.typed})) << c.outputDir;
    }
}

TEST_F(WembrelDlgTest, ARowsPackageChangeReplacesOnlyItsPartOfTheOutputDirectory)
{
    StartWith({{"/t/a.tlb", "/o/a", "p.a"}, {"/t/b.tlb", "/out/com/x", "com.x"}});
    m_dlg.OnItemchangedTypeLibraryList(1);
    m_view.package = "com.xy";
    m_dlg.OnChangeEntry();
    EXPECT_EQ(m_view.outputDir, "/out/com/xy");
    EXPECT_EQ(m_view.outputSelectionStart, 5);

    // A hand-edited directory takes the package path after it.
    m_view.outputDir = "/elsewhere";
    m_dlg.OnChangeEntry();
    TypePackage(".z");
    EXPECT_EQ(m_view.outputDir, "/elsewhere/com/xy/z");
    EXPECT_EQ(m_dlg.Rows()[1], (Row{"/t/b.tlb", "/elsewhere/com/xy/z", "com.xy.z"}));
}

TEST_F(WembrelDlgTest, RemovingARowMovesTheEditsToARemainingRow)
{
    StartWith({{"/t/a.tlb", "/o/a", "p.a"}, {"/t/b.tlb", "/o/b", "p.b"}, {"/t/c.tlb", "/o/c", "p.c"}});
    m_dlg.OnItemchangedTypeLibraryList(1);
    m_dlg.OnRemoveEntry();
    EXPECT_EQ(m_dlg.SelectionMark(), 1);
    EXPECT_EQ(m_view.selectedRow, 1);
    EXPECT_EQ(m_view.package, "p.c");
    EXPECT_EQ(m_dlg.TypeLibrary(), "/t/c.tlb");
    // An edit now lands in the remaining row.
    m_view.package = "q.c";
    m_dlg.OnChangeEntry();
    EXPECT_EQ(m_view.rows, (std::vector<Row>{{"/t/a.tlb", "/o/a", "p.a"}, {"/t/c.tlb", "/o/c/q/c", "q.c"}}));

    m_dlg.OnRemoveEntry();  // the last row: a becomes selected
    EXPECT_EQ(m_view.package, "p.a");
    m_dlg.OnRemoveEntry();
    EXPECT_TRUE(m_view.rows.empty());
    EXPECT_FALSE(m_view.entriesEnabled);
    EXPECT_EQ(m_view.package, "");
    m_dlg.OnNewEntry();
    EXPECT_TRUE(m_view.entriesEnabled);
    EXPECT_EQ(m_view.rows, std::vector<Row>{Row{}});
    m_dlg.OnNewEntry();  // the empty row is chosen again, none added
    EXPECT_EQ(m_view.rows.size(), 1u);
}

TEST_F(WembrelDlgTest, LoadingAFileWithoutRowsEmptiesTheEditsAndDisablesThem)
{
    StartWith({{"/t/a.tlb", "/o/a", "p.a"}});
    EXPECT_EQ(m_view.package, "p.a");
    const fs::path empty = m_env.folder() / "empty.xml";
    WriteFile(empty, SettingsDocument({}));
    m_view.chosenPaths = {empty.c_str()};
    m_dlg.OnLoadSettings();
    EXPECT_TRUE(m_view.rows.empty());
    EXPECT_EQ(m_view.package, "");
    EXPECT_EQ(m_view.outputDir, "");
    EXPECT_FALSE(m_view.entriesEnabled);

    // A file with rows enables them again and shows its first row.
    const fs::path full = m_env.folder() / "full.xml";
    WriteFile(full, SettingsDocument({{"/t/b.tlb", "/o/b", "p.b"}}));
    m_view.chosenPaths = {full.c_str()};
    m_dlg.OnLoadSettings();
    EXPECT_TRUE(m_view.entriesEnabled);
    EXPECT_EQ(m_view.selectedRow, 0);
    EXPECT_EQ(m_view.package, "p.b");
    EXPECT_EQ(m_view.outputDir, "/o/b");

    // A command line that makes the first row of an empty list leaves it to be edited.
    FakeWembrelDlgView view;
    CWembrelDlg dlg(view);
    WriteFile(SettingsFile(), SettingsDocument({}));
    dlg.OnInitDialog("\"com.x\" \"/out/x\"", 3);
    EXPECT_EQ(view.rows, std::vector<Row>{(Row{"", "/out/x", "com.x"})});
    EXPECT_TRUE(view.entriesEnabled);
}

// Closing the window (Exit, Escape or the close box all cancel) saves the rows into the
// settings file it loaded while auto-save is on, and nothing while it is off.
TEST_F(WembrelDlgTest, ClosingSavesTheSettingsFileExactlyWhenAutoSaveIsOn)
{
    for (bool autoSave : {true, false}) {
        WriteProfileInt("init", "autoSaveOnExit", autoSave ? 1 : 0);
        FakeWembrelDlgView view;
        CWembrelDlg dlg(view);
        WriteFile(SettingsFile(), SettingsDocument({{"/t/a.tlb", "/o/a", "p.a"}}));
        dlg.OnInitDialog("", 0);
        EXPECT_EQ(dlg.AutoSaveOnExit(), autoSave);
        dlg.OnNewEntry();
        view.comboText = "/t/n.tlb";
        dlg.OnSelchangeTypeLibrary();
        view.package = "p.n";
        dlg.OnChangeEntry();
        dlg.OnExit();
        EXPECT_EQ(view.endResult, IDCANCEL);

        FakeWembrelDlgView again;
        CWembrelDlg reopened(again);
        reopened.OnInitDialog("", 0);
        const std::vector<Row> saved = {{"/t/n.tlb", "", "p.n"}, {"/t/a.tlb", "/o/a", "p.a"}};
        const std::vector<Row> kept = {{"/t/a.tlb", "/o/a", "p.a"}};
        EXPECT_EQ(again.rows, autoSave ? saved : kept) << autoSave;
    }

    // A file that exists but does not load is not overwritten by the defaults.
    WriteProfileInt("init", "autoSaveOnExit", 1);
    const fs::path broken = m_env.folder() / "broken.xml";
    WriteFile(broken, "<wembrel_settings>");
    FakeWembrelDlgView view;
    CWembrelDlg dlg(view);
    dlg.OnInitDialog(broken.c_str(), 1);
    dlg.OnExit();
    EXPECT_EQ(drevik::test::ReadFile(broken), "<wembrel_settings>");
}

TEST_F(WembrelDlgTest, ComboRefusesALibraryThatAnotherRowHolds)
{
    StartWith({{"/t/a.tlb", "/o/a", "p.a"}, {"/t/b.tlb", "/o/b", "p.b"}});
    const std::vector<Row> before = m_view.rows;
    m_view.comboText = "/t/b.tlb";
    m_dlg.OnSelchangeTypeLibrary();
    EXPECT_EQ(m_view.rows, before);
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_EQ(m_view.messages[0],
              "Duplicate type library: The type library /t/b.tlb is already in the list.");

    m_view.comboText = "/t/a.tlb";  // the selected row's own library
    m_dlg.OnSelchangeTypeLibrary();
    EXPECT_EQ(m_view.rows, before);
    EXPECT_EQ(m_view.messages.size(), 1u);
}

TEST_F(WembrelDlgTest, BrowsingAndDroppingTakeOnlyTypeLibraries)
{
    m_dlg.OnInitDialog("", 0);
    const CString library = Fixture("basic").c_str();
    const CString notLibrary = SettingsFile().c_str();

    m_view.chosenPaths = {notLibrary};
    m_dlg.OnBrowseTypeLibrary();
    EXPECT_EQ(m_view.rows, std::vector<Row>{Row{}});
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_EQ(m_view.messages[0], "drevik: The chosen file is not a type library.");

    // Dropping makes the last library current without touching the rows.
    m_dlg.OnDropFiles({notLibrary, library, notLibrary});
    EXPECT_EQ(m_dlg.TypeLibrary(), library);
    EXPECT_EQ(m_view.rows, std::vector<Row>{Row{}});

    // A chosen library brings back its stored package and output directory, into the edits
    // and into its row.
    m_dlg.Settings().StoreLibrarySettings(library, "/o/basic", "com.basic");
    m_view.chosenPaths = {library};
    m_dlg.OnBrowseTypeLibrary();
    EXPECT_EQ(m_view.rows, std::vector<Row>{(Row{library, "/o/basic", "com.basic"})});
    EXPECT_EQ(m_view.package, "com.basic");
    EXPECT_EQ(m_view.comboItems.front(), library);
}

TEST_F(WembrelDlgTest, CancellingTheOptionsDialogRestoresEveryValueItChanged)
{
    m_dlg.OnInitDialog("", 0);
    const drevik::COptionValues loaded = m_dlg.Options();
    m_view.optionsDialog = [](drevik::COptionValues& options) {
        options.clashPrefix = "yy_";
        options.checks["makeSerializable"] = false;  // as Defaults or a click would
        options.checks["genBeanInfo"] = true;
        return false;
    };
    m_dlg.OnOptions();
    EXPECT_EQ(m_dlg.Options(), loaded);

    m_view.optionsDialog = [](drevik::COptionValues& options) {
        options.checks["genBeanInfo"] = true;
        return true;
    };
    m_dlg.OnOptions();
    EXPECT_TRUE(m_dlg.Options().IsChecked("genBeanInfo"));
}

TEST_F(WembrelDlgTest, SettingsSavedFromTheDialogComeBackIntoANewOne)
{
    StartWith({{"/t/a.tlb", "/o/a", "p.a"}});
    m_dlg.Options().clashPrefix = "q_";
    m_dlg.Options().checks["genBeanInfo"] = true;
    m_view.awtForOcxs = true;  // toggled by the user, never exchanged before the save
    m_view.columnWidths[0] = 100;
    m_view.columnWidths[1] = 200;
    m_view.columnWidths[2] = 300;
    m_dlg.OnNewEntry();
    m_view.comboText = "/t/n.tlb";
    m_dlg.OnSelchangeTypeLibrary();
    m_view.package = "p.n";
    m_dlg.OnChangeEntry();
    const fs::path saved = m_env.folder() / "saved.xml";
    m_view.chosenPaths = {saved.c_str()};
    m_dlg.OnSaveSettings();
    EXPECT_TRUE(m_view.messages.empty());

    FakeWembrelDlgView view;
    CWembrelDlg again(view);
    again.OnInitDialog(saved.c_str(), 1);
    again.LoadSettings(saved.c_str());  // a second load keeps the same columns and rows
    EXPECT_EQ(view.rows, (std::vector<Row>{{"/t/n.tlb", "", "p.n"},
                                           {"/t/a.tlb", "/o/a", "p.a"}}));  // a new row comes first
    EXPECT_TRUE(view.awtForOcxs);
    EXPECT_TRUE(again.AwtForOcxs());
    EXPECT_EQ(again.Options().clashPrefix, "q_");
    EXPECT_TRUE(again.Options().IsChecked("genBeanInfo"));
    EXPECT_EQ((std::vector<int>{view.columnWidths[0], view.columnWidths[1], view.columnWidths[2]}),
              (std::vector<int>{100, 200, 300}));

    m_view.chosenPaths = {(m_env.folder() / "no" / "such" / "folder.xml").c_str()};
    m_dlg.OnSaveSettings();
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_EQ(m_view.messages[0].Find("Settings not saved: "), 0);
}

TEST_F(WembrelDlgTest, EveryOptionComesBackFromTheSettingsFileAndAttemptNonDualComesBackOn)
{
    m_dlg.OnInitDialog("", 0);
    const fs::path saved = m_env.folder() / "options.xml";
    for (bool on : {true, false}) {
        drevik::COptionValues options = m_dlg.Options();
        options.clashPrefix = on ? "on_" : "off_";
        for (auto& [key, checked] : options.checks)
            checked = on;
        m_dlg.Options() = options;
        m_view.awtForOcxs = on;
        m_view.chosenPaths = {saved.c_str()};
        m_dlg.OnSaveSettings();

        FakeWembrelDlgView view;
        CWembrelDlg again(view);
        again.LoadSettings(saved.c_str());
        // The two checks that reach no file keep a new dialog's values.
        const drevik::COptionValues initial = COptions::InitialValues();
        for (const char* own : {"check1025", "check1042"})
            options.checks[own] = initial.IsChecked(own);
        options.checks["attemptNonDual"] = true;
        EXPECT_EQ(again.Options(), options) << on;
        EXPECT_EQ(again.AwtForOcxs(), on);
        EXPECT_EQ(view.awtForOcxs, on);
    }
}

// A settings file without options gets each one as the dialog saves it, in the order of the
// default settings.
TEST_F(WembrelDlgTest, OptionsMissingFromTheSettingsFileAreSavedInTheirOrder)
{
    const fs::path file = m_env.folder() / "bare.xml";
    WriteFile(file, "<wembrel_settings><options/></wembrel_settings>");
    m_dlg.LoadSettings(file.c_str());
    m_dlg.SaveSettings(file.c_str());
    std::string names;
    const std::string text = drevik::test::ReadFile(file);
    for (std::size_t at = text.find("name=\""); at != std::string::npos; at = text.find("name=\"", at + 1))
        names += text.substr(at + 6, text.find('"', at + 6) - at - 6) + " ";
    EXPECT_EQ(names,
              "clashPrefix m_lcMemberNames attemptNonDual generateDeprecatedConstructors retryOnReject "
              "awtForOcxs dispOnly promptForTypelib arraysAsObjects dontRenameSame noDispInterfaces "
              "implementConflictingInterfaces treatInStarAsIn makeSerializable reuseMethods "
              "renameConflictingInterfaceMethods genBeanInfo omitRestrictedMethods ");
}

TEST_F(WembrelDlgTest, ASettingsFileWithoutAUsableClashPrefixGivesTheDefaultOne)
{
    for (const char* options :
         {"<option name=\"clashPrefix\" value=\"\"/>", "",
          "<option name=\"clashPrefix\" value=\"*/ class Evil { static { System.exit(3); } } /*\"/>",
          "<option name=\"clashPrefix\" value=\"1x\"/>"}) {
        const fs::path file = m_env.folder() / "prefix.xml";
        WriteFile(file, std::string("<?xml version=\"1.0\"?><wembrel_settings><options>") + options
                            + "</options><tlblist/></wembrel_settings>");
        m_dlg.LoadSettings(file.c_str());
        EXPECT_EQ(m_dlg.Options().clashPrefix, "zz_") << options;
    }
}

TEST_F(WembrelDlgTest, AutoSaveFlagFlipsAndIsStoredAndHelpOpensItsDocument)
{
    m_dlg.OnInitDialog("", 0);
    m_dlg.OnUpdateAutoSave();
    EXPECT_FALSE(m_view.autoSaveCheck);
    FakeWembrelDlgView view;
    CWembrelDlg again(view);
    again.OnInitDialog("", 0);
    EXPECT_FALSE(again.AutoSaveOnExit());

    // Help starts xdg-open with the document as its one argument; a start that fails is
    // reported.
    std::vector<std::vector<std::string>> started;
    bool starts = true;
    drevik::SetProgramStarter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return starts;
    });
    m_dlg.OnHelp();
    const std::string document = fs::read_symlink("/proc/self/exe").string() + ".html";
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", document}}));
    EXPECT_TRUE(m_view.messages.empty());
    starts = false;
    m_dlg.OnHelp();
    drevik::SetProgramStarter({});
    EXPECT_EQ(m_view.messages, std::vector<CString>{": The help program could not be started."});
}

}  // namespace
