// The main dialog's generation run on a fake window: the checks of the rows on temporary
// folders, a run with its log, status text, progress and Generate button, what a later run
// generates, and the failures a run reports.
#include "../documentation/DocFixtures.h"
#include "CDrevikerator.h"
#include "CLibrary.h"
#include "CWembrelDlg.h"
#include "DialogTestSupport.h"
#include "FakeWembrelDlgView.h"
#include "LibraryRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using drevik::test::FileNames;
using drevik::test::Fixture;
using drevik::test::WriteFile;
using Row = CTypeLibraryRow;

CString Text(const fs::path& path)
{
    return path.c_str();
}

// A sink that keeps the messages it is given.
struct RecordingEvents : COutputEvents {
    std::vector<CString> messages;
    void Message(bool, CString msg, CString) override { messages.push_back(msg); }
};

const char kColourJava[] = R"(package com.basic;

/**
 * Constants from Colour' enum. Generated 11/14/2023 10:13:20 PM
 * from '@LIBPATH@'<P>
 * Description: '<B>Colours</B>'
 *
 * Generator Options:
 * PromptForTypeLibraries = False
 * ClashPrefix = q_
 * LowerCaseMemberNames = False
 * IDispatchOnly = False
 * RetryOnReject = False
 * AwtForOcxs = True
 * ArraysAsObjects = False
 * DontRenameSameMethods = False
 * ImplementConflictingInterfaces = False
 * ReuseMethods = False
 * RenameConflictingInterfaceMethods = False
 * GenBeanInfo = False
 * GenerateJavadoc = 
 */
public interface Colour {
 /**
  *  
 */
  static final int Red = 0;
 /**
  *  
 */
  static final int Green = 1;
 /**
  *  
 */
  static final int Blue = 2;
}
)";

class GenerationRunTest : public DialogTest
{
protected:
    // Shows the rows in the dialog, as a settings file loaded into it would.
    void Show(CWembrelDlg& dlg, const std::vector<Row>& rows)
    {
        const fs::path file = m_env.folder() / "rows.xml";
        WriteFile(file, SettingsDocument(rows));
        dlg.LoadSettings(Text(file));
    }
    fs::path Out(std::string_view name) const { return m_env.folder() / "out" / name; }

    drevik::test::IsolatedEnvironment m_env;
    FakeWembrelDlgView m_view;
    CWembrelDlg m_dlg{m_view};
};

TEST_F(GenerationRunTest, ABadRowStopsTheRunWithItsMessageAndTheFocusOnItsField)
{
    const CString library = Text(Fixture("basic"));
    const fs::path file = m_env.folder() / "file";
    WriteFile(file, "");
    struct Case {
        std::vector<Row> rows;
        int clearedRow;  // a row whose entries are then cleared, or -1
        int row;
        CString message;
        int focus;
    };
    const Case cases[] = {
        {{{library, "", "p.a"}, {library, "", "p.b"}, {library, "", "p.c"}},
         2,
         2,
         "Missing type library: Row 3 names no type library.",
         1007},
        {{{library, "relative-out/x", "p.a"}},
         -1,
         0,
         "Bad output directory: The output directory must be an absolute path that exists or can be created.",
         7017},
        {{{library, "", "p.a"}, {library, Text(file / "x"), "p.b"}},
         -1,
         1,
         "Bad output directory: The output directory must be an absolute path that exists or can be created.",
         7017},
        // Without a package even when nothing is generated for the row.
        {{{library, "", ""}},
         -1,
         0,
         "Missing Java package: The type library " + library + " has no Java package.",
         1008},
    };
    for (const Case& c : cases) {
        FakeWembrelDlgView view;
        CWembrelDlg dlg(view);
        Show(dlg, c.rows);
        if (c.clearedRow >= 0) {
            dlg.OnItemchangedTypeLibraryList(c.clearedRow);
            dlg.OnClearEntry();
            dlg.OnItemchangedTypeLibraryList(0);
        }
        dlg.OnGenerate();
        EXPECT_EQ(view.messages, std::vector<CString>{c.message}) << c.message;
        EXPECT_EQ(view.selectedRow, c.row) << c.message;
        EXPECT_EQ(dlg.SelectionMark(), c.row) << c.message;
        EXPECT_EQ(view.package, dlg.Rows().at(c.row).package) << c.message;
        EXPECT_EQ(view.focus, c.focus) << c.message;
        EXPECT_TRUE(view.generateStates.empty()) << c.message;  // no run
    }
    // The relative path was refused before anything was made.
    EXPECT_FALSE(fs::exists("relative-out"));
}

TEST_F(GenerationRunTest, JavaFilesInAnOutputDirectoryAreOverwrittenOnlyWhenTheUserSaysYes)
{
    const CString library = Text(Fixture("basic"));
    WriteFile(Out("b") / "Old.java", "");
    Show(m_dlg, {{library, Text(Out("a")), "p.a"}, {library, Text(Out("b")), "p.b"}});
    m_view.answers = {false};
    m_dlg.OnGenerate();
    EXPECT_EQ(m_view.questions, std::vector<CString>{"Existing Java files: The directory " + Text(Out("b"))
                                                     + " already holds Java files. Overwrite them?"});
    EXPECT_EQ(m_view.selectedRow, 1);
    EXPECT_EQ(m_view.focus, 7017);
    EXPECT_EQ(m_view.outputSelectionStart, 0);  // the whole directory selected
    EXPECT_TRUE(m_view.generateStates.empty());
    EXPECT_EQ(FileNames(Out("")), std::vector<std::string>{"b/Old.java"});  // a was only made

    m_view.answers = {true};
    m_dlg.OnGenerate();
    EXPECT_EQ(m_view.generateStates, (std::vector<bool>{false, true}));
}

TEST_F(GenerationRunTest, ARunMakesTheOutputDirectoryAndShowsWhatTheGeneratorReports)
{
    // Driven through another's generator, as automation does: its sink hears the run too.
    RecordingEvents clientEvents;
    CDrevikerator generator(&clientEvents);
    FakeWembrelDlgView view;
    CWembrelDlg dlg(view, generator);
    const CString library = Text(Fixture("basic"));
    const fs::path out = m_env.folder() / "gen" / "a" / "b";  // only the temporary folder exists
    Show(dlg, {{library, Text(out), "com.basic"}});
    dlg.Options().clashPrefix = "q_";
    view.awtForOcxs = true;  // toggled by the user, never exchanged before the run

    dlg.OnGenerate();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(fs::exists(out / "Colour.java"));
    EXPECT_EQ(view.generateStates, (std::vector<bool>{false, true}));
    EXPECT_EQ(view.log, "\nLoading type library " + library + "\nGenerating Java proxies\nFinished");
    EXPECT_EQ(view.statusText, "Finished");
    EXPECT_GT(view.progressRange, 0);
    EXPECT_EQ(view.progressPosition, view.progressRange);
    EXPECT_EQ(clientEvents.messages, (std::vector<CString>{"Loading type library " + library,
                                                           "Generating Java proxies", "Finished"}));
    EXPECT_EQ(generator.Events(), &clientEvents);
    EXPECT_TRUE(generator.GetAwtForOcxs());
    EXPECT_TRUE(dlg.AwtForOcxs());
    // The options of the dialog (those of the settings file, the prefix set, the check box
    // toggled) reach the generator.
    EXPECT_TRUE(
        drevik::test::TextEquals(drevik::test::Substitute(kColourJava, {{"@LIBPATH@", library.str()}}),
                                 drevik::test::ToLf(drevik::test::ReadFile(out / "Colour.java"))));
    const drevik::test::JavaCompileResult compiled = drevik::test::CompileJava(out);
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

// With documentation on, a library page that cannot be written is reported like every other
// error of the run: in the dialog's log, and on to the client's sink.
TEST_F(GenerationRunTest, APageThatCannotBeWrittenShowsInTheLog)
{
    const fs::path docs = m_env.folder() / "docs";
    fs::create_directories(docs);
    for (const char* file : {"Kelpo.mdb", "KelpoControls.mdb", "KelpoServer.mdb"})
        doc_test::WriteDatabase(docs / file, doc_test::DocTables("t"));
    RecordingEvents clientEvents;
    CDrevikerator generator(&clientEvents);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringFromUtf8(docs.c_str());
    generator.SetOption(CDrevikerator::GenerateJavadoc, text);
    VariantClear(&text);
    FakeWembrelDlgView view;
    CWembrelDlg dlg(view, generator);
    const fs::path out = Out("documented");
    const CString page = Text(out / "package.html");
    fs::create_directories(out / "package.html");
    Show(dlg, {{Text(Fixture("basic")), Text(out), "com.basic"}});
    view.answers = {true};

    dlg.OnGenerate();
    const CString reported = page + " is a directory, not a file.";
    EXPECT_NE(-1, view.log.Find("\n" + reported)) << view.log;
    EXPECT_EQ(view.messages, std::vector<CString>{"drevik: " + reported});
    EXPECT_NE(clientEvents.messages.end(),
              std::find(clientEvents.messages.begin(), clientEvents.messages.end(), reported));
}

TEST_F(GenerationRunTest, EachRunGeneratesTheRowsItShowsAndKeepsTheClientsRegistrations)
{
    const CString first = Text(Fixture("basic"));
    const CString second = Text(Fixture("tl_enums"));
    const CString client = Text(Fixture("tl_dispatch"));
    // An automation client's registrations made before the dialog runs.
    CLibrary::SetLibraryPackage(client, "com.client");
    CLibrary::AddLibraryToGenerate(client, Text(Out("client")));

    Show(m_dlg, {{first, Text(Out("first")), "com.first"}, {second, Text(Out("second")), "com.second"}});
    m_dlg.OnGenerate();
    EXPECT_FALSE(FileNames(Out("first")).empty());
    EXPECT_FALSE(FileNames(Out("second")).empty());
    EXPECT_FALSE(fs::exists(Out("client")));

    m_dlg.OnItemchangedTypeLibraryList(1);
    m_dlg.OnRemoveEntry();
    fs::remove_all(Out("second"));
    struct stat before {
    }, after{};
    ASSERT_EQ(0, ::stat(Out("first/Colour.java").c_str(), &before));
    m_view.answers = {true};  // first holds Java files now
    m_dlg.OnGenerate();
    EXPECT_TRUE(m_view.messages.empty());
    EXPECT_FALSE(fs::exists(Out("second")));
    // The first run made the folder; the second finds the first's files there and leaves
    // those whose text it would write again as they are.
    ASSERT_EQ(0, ::stat(Out("first/Colour.java").c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);

    const CString clientId = CLibrary::RegisterTypeLibrary(client);
    EXPECT_EQ(CLibrary::GetLibraryOutputDir(clientId), Text(Out("client")));
    CString package;
    EXPECT_TRUE(g_mapLibIdToPackage.Lookup(clientId, package));
    EXPECT_EQ(package, "com.client");
}

TEST_F(GenerationRunTest, AFailedRunIsReportedAndGivesTheGenerateButtonBack)
{
    const CString library = Text(Fixture("basic"));
    const fs::path notLibrary = m_env.folder() / "not.tlb";
    WriteFile(notLibrary, "no type library");
    // A Java file that cannot be written: a folder holds its name.
    fs::create_directories(Out("blocked") / "Colour.java");
    struct Case {
        Row row;
        CString message;
        bool logged;
    };
    const Case cases[] = {
        {{Text(notLibrary), Text(Out("x")), "p.x"},
         "Error: Failed to generate proxies: the type library " + Text(notLibrary)
             + " does not load or has no library identifier (0x80022222)",
         true},
        {{library, Text(Out("blocked")), "p.b"},
         "drevik: " + Text(Out("blocked") / "Colour.java") + " is a directory, not a file.",
         false},
    };
    for (const Case& c : cases) {
        FakeWembrelDlgView view;
        CWembrelDlg dlg(view);
        Show(dlg, {c.row});
        view.answers = {true};
        dlg.OnGenerate();
        EXPECT_EQ(view.messages, std::vector<CString>{c.message});
        const CString text = c.message.Mid(c.message.Find(": ") + 2);
        EXPECT_EQ(view.log.Right(text.GetLength() + 1) == "\n" + text, c.logged) << view.log;
        EXPECT_EQ(view.generateStates, (std::vector<bool>{false, true})) << c.message;
    }
}

TEST_F(GenerationRunTest, TheLogTakesTextUpToItsLimit)
{
    const CString longText('x', 299999);
    m_dlg.Message(false, longText, "");
    m_dlg.Message(false, longText, "");
    m_dlg.Message(false, "more", "");
    EXPECT_EQ(m_view.log.GetLength(), 500000);
    EXPECT_EQ(m_view.log.Right(2), "xx");
    EXPECT_EQ(m_view.statusText, "more");

    // A character whose bytes do not all fit is left out whole.
    FakeWembrelDlgView view;
    CWembrelDlg dlg(view);
    dlg.Message(false, CString('x', 499997), "");
    dlg.Message(false, "\xC3\xA9", "");
    EXPECT_EQ(view.log.GetLength(), 499999);
    EXPECT_EQ(view.log.Right(2), "x\n");
}

}  // namespace
