// CGeneratorAutomation as a client uses it, on the library's static form: every operation
// answers an HRESULT (failures of the generator and of the client's own sinks included, no
// exception leaves it, and each failure names its cause to the client), events reach the
// client's sinks, GenerateFiles off hands the text to the sink instead of the disk, calls from
// two threads are served one at a time, and Visible and DoModal reach the dialog through the
// dialog interface. Copies of the shared library run without their run-time files.
#include "TestSupport.h"

#include "CAutomationDialog.h"
#include "CDrevikerator.h"
#include "GeneratorAutomation.h"
#include "LibraryRegistration.h"
#include "OptionState.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using namespace drevik::test;

// A BSTR owned by the test.
class Bstr
{
public:
    // The string is made from UTF-8 here and freed in the destructor. Copying is deleted, so each
    // BSTR is freed exactly once. A temporary Bstr passed to a call lives until the end of the
    // full expression, so the callee sees a live string.
    explicit Bstr(const std::string& text) : m_text(SysAllocStringFromUtf8(text)) {}
    explicit Bstr(const fs::path& path) : Bstr(path.string()) {}
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    // Converts implicitly, so a Bstr can be passed straight to the automation calls while the Bstr
    // keeps ownership.
    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

// A VT_BOOL VARIANT holds no allocation, so callers may drop it without VariantClear.
VARIANT BoolValue(bool value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

// Records every event; ItemProcessed may be told to throw.
class RecordingSink : public DWembrelEvents, public DCodeGeneratedEvents
{
public:
    // Any nonzero isError counts as an error. Both texts are turned into UTF-8 so that tests
    // compare std::string values.
    void Message(char isError, BSTR msg, BSTR fileName) override
    {
        messages.push_back({isError != 0, BstrToUtf8(msg), BstrToUtf8(fileName)});
    }
    // The count rises before the throw, so the item whose report threw is counted as well.
    HRESULT ItemProcessed() override
    {
        ++items;
        if (throwOnItem)
            throw std::runtime_error("client failure");
        return S_OK;
    }
    // Adds rather than assigns, because a run may announce items more than once, for example while
    // loading and again while writing.
    HRESULT SetNrItemsToProcess(LONG count) override
    {
        announced += count;
        return S_OK;
    }
    // Keyed by file name; a later text for the same name replaces the earlier one.
    void CodeGenerated(BSTR fileName, BSTR contents) override
    {
        generated[BstrToUtf8(fileName)] = BstrToUtf8(contents);
    }

    struct Report {
        bool isError;
        std::string msg;
        std::string fileName;
    };
    std::vector<Report> messages;
    long items = 0;
    long announced = 0;
    bool throwOnItem = false;
    std::map<std::string, std::string> generated;
};

// Each test gets an isolated environment whose folder receives all output, and one sink that is
// passed as both event interfaces.
class GeneratorAutomationTest : public ::testing::Test
{
protected:
    fs::path Out(const char* name) const { return m_environment.folder() / name; }

    // stdole2 has a package of its own, as every client gives it.
    void MapStdole(CGeneratorAutomation& automation)
    {
        // ASSERT in a helper returns only from the helper, so the calling test goes on after a
        // failure here.
        ASSERT_EQ(S_OK,
                  automation.SetPackageName(Bstr(BinDir() / "stdole2.tlb"), Bstr(std::string("ole.std"))));
    }

    // Generates the basic fixture into the folder "java".
    HRESULT GenerateBasic(CGeneratorAutomation& automation)
    {
        // The output folder is made first; OutputFolderMissing shows that generation fails without
        // it.
        fs::create_directories(Out("java"));
        return automation.GenerateProxies(Bstr(Fixture("basic")), Bstr(std::string("com.basic")),
                                          Bstr(Out("java")));
    }

    IsolatedEnvironment m_environment;
    RecordingSink m_sink;
};

TEST_F(GeneratorAutomationTest, GeneratesFilesThatCompileAndReportsProgress)
{
    // The same sink receives both kinds of events.
    CGeneratorAutomation automation(&m_sink, &m_sink);
    MapStdole(automation);
    VARIANT prefix;
    VariantInit(&prefix);
    prefix.vt = VT_BSTR;
    prefix.bstrVal = SysAllocStringFromUtf8("pre_");
    EXPECT_EQ(S_OK, automation.SetOption(ClashPrefix, prefix));
    // VariantClear frees the BSTR that SysAllocStringFromUtf8 allocated for the prefix.
    VariantClear(&prefix);

    EXPECT_EQ(S_OK, GenerateBasic(automation));

    const std::vector<std::string> files = FileNames(Out("java"));
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), "Colour.java"));
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), "ICanvasProxy.java"));
    // The generated folder must compile as Java; the compiler's output is shown if it does not.
    const JavaCompileResult compiled = CompileJava(Out("java"));
    EXPECT_TRUE(compiled.ok) << compiled.output;
    // Loading counts the types of every loaded library, writing counts them once more; every
    // announced item is reported, and the run ends with "Finished".
    EXPECT_GT(m_sink.announced, 0);
    // Equality means every announced item was reported and no item went unannounced.
    EXPECT_EQ(m_sink.announced, m_sink.items);
    ASSERT_FALSE(m_sink.messages.empty());
    EXPECT_EQ("Finished", m_sink.messages.back().msg);
    EXPECT_FALSE(m_sink.messages.back().isError);
    // The loading message names the library by its full fixture path.
    const std::string loading = "Loading type library " + Fixture("basic").string();
    EXPECT_TRUE(std::any_of(m_sink.messages.begin(), m_sink.messages.end(),
                            [&](const RecordingSink::Report& r) { return r.msg == loading; }));
    // GenerateFiles is on by default, so the texts go to disk and none reach CodeGenerated.
    EXPECT_TRUE(m_sink.generated.empty());
}

// Each failure of a run reaches the client as the HRESULT the generator raised, after an error
// message that names the file and the cause.
struct FailureCase {
    // Also the instance's name in the test output, as the name generator below uses it.
    const char* name;
    HRESULT expected;
    // Prepares the case; returns the type library to generate.
    std::function<fs::path(CGeneratorAutomation&, const fs::path& out)> arrange;
    // The error message and the file name the client's sink receives last.
    std::function<std::pair<std::string, std::string>(const fs::path& out)> message;
};

// Makes gtest print the case's name instead of the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailureTest : public GeneratorAutomationTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FailureTest, AnswersTheHresult)
{
    // arrange runs after stdole2 is mapped, so it can still change options or the output folder
    // before the run.
    const FailureCase& c = GetParam();
    CGeneratorAutomation automation(&m_sink, &m_sink);
    MapStdole(automation);
    const fs::path out = Out("java");
    fs::create_directories(out);
    const fs::path library = c.arrange(automation, out);
    EXPECT_EQ(c.expected,
              automation.GenerateProxies(Bstr(library), Bstr(std::string("com.basic")), Bstr(out)));
    // Only the last message is compared, because progress messages come before it.
    ASSERT_FALSE(m_sink.messages.empty());
    const RecordingSink::Report& last = m_sink.messages.back();
    EXPECT_TRUE(last.isError);
    EXPECT_EQ(c.message(out), std::make_pair(last.msg, last.fileName));
}

// The last argument names each instance after its name field, for example
// Runs/FailureTest.AnswersTheHresult/FileCannotBeCreated.
INSTANTIATE_TEST_SUITE_P(
    Runs, FailureTest,
    ::testing::Values(
        // A file that cannot be created (a folder of its name is in the way) is the server
        // fault of a failed generation.
        FailureCase{"FileCannotBeCreated", static_cast<HRESULT>(0x80010105u),
                    [](CGeneratorAutomation&, const fs::path& out) {
                        // The child folder makes Colour.java a non-empty folder where the
                        // generator wants to write a file.
                        fs::create_directories(out / "Colour.java" / "in-the-way");
                        return Fixture("basic");
                    },
                    [](const fs::path& out) {
                        const std::string file = (out / "Colour.java").string();
                        return std::make_pair(file + " is a directory, not a file.", file);
                    }},
        FailureCase{"OutputFolderMissing", static_cast<HRESULT>(0x80010105u),
                    [](CGeneratorAutomation&, const fs::path& out) {
                        // Removes the output folder that the test had just made.
                        fs::remove_all(out);
                        return Fixture("basic");
                    },
                    [](const fs::path& out) {
                        const std::string file = (out / "Colour.java").string();
                        return std::make_pair("The folder of " + file
                                                  + " does not exist: it was removed, or never made.",
                                              file);
                    }},
        FailureCase{"LibraryUnreadable", static_cast<HRESULT>(0x80022222u),
                    [](CGeneratorAutomation&, const fs::path& out) {
                        // The text file is placed outside the output folder, so it is not counted
                        // among that folder's files.
                        WriteFile(out.parent_path() / "not-a-library.tlb", "plain text");
                        return out.parent_path() / "not-a-library.tlb";
                    },
                    [](const fs::path& out) {
                        // The message is about the library, not an output file, so the file name
                        // is empty.
                        return std::make_pair("The type library "
                                                  + (out.parent_path() / "not-a-library.tlb").string()
                                                  + " does not load or has no library identifier.",
                                              std::string());
                    }},
        FailureCase{"DontOverwriteFindsJava", static_cast<HRESULT>(0x80020005u),
                    [](CGeneratorAutomation& automation, const fs::path& out) {
                        EXPECT_EQ(S_OK, automation.SetOption(DontOverwrite, BoolValue(true)));
                        // Any existing .java file will do; its name and contents do not matter.
                        WriteFile(out / "Earlier.java", "class Earlier {}\n");
                        return Fixture("basic");
                    },
                    [](const fs::path& out) {
                        return std::make_pair("The output folder " + out.string()
                                                  + " holds Java files, and DontOverwrite keeps them.",
                                              std::string());
                    }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Documentation databases that cannot be read fail the option, with a message naming the file.
TEST_F(GeneratorAutomationTest, UnreadableDocumentationDatabasesAreNamedToTheClient)
{
    struct Case {
        const char* name;
        std::string content;  // of the main database; the other two are empty files
        std::string cause;    // the message, before the file's path
    };
    // The empty case's message ends with " is not an Access database"; the damaged case's does
    // not.
    const Case cases[] = {{"empty", "", "The file "},
                          {"damaged", std::string(4096, 'x'), "Cannot open the database file "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = Out(c.name);
        fs::create_directories(dir);
        WriteFile(dir / "Kelpo.mdb", c.content);
        WriteFile(dir / "KelpoControls.mdb", "");
        WriteFile(dir / "KelpoServer.mdb", "");
        // The sink is shared by both cases, so it is cleared to count only this case's messages.
        m_sink.messages.clear();
        CGeneratorAutomation automation(&m_sink, &m_sink);
        VARIANT text;
        VariantInit(&text);
        text.vt = VT_BSTR;
        text.bstrVal = SysAllocStringFromUtf8(dir.string());
        // GenerateJavadoc takes a folder that holds the three databases. Only one message arrives,
        // and it names Kelpo.mdb, although the other two files are also empty.
        EXPECT_EQ(E_FAIL, automation.SetOption(GenerateJavadoc, text));
        VariantClear(&text);
        ASSERT_EQ(1u, m_sink.messages.size());
        EXPECT_TRUE(m_sink.messages[0].isError);
        const std::string database = (dir / "Kelpo.mdb").string();
        // For "empty", the message is "The file <dir>/Kelpo.mdb is not an Access database". For
        // "damaged", it is "Cannot open the database file <dir>/Kelpo.mdb".
        EXPECT_EQ(c.cause + database + (c.content.empty() ? " is not an Access database" : ""),
                  m_sink.messages[0].msg);
    }
}

// Without its run-time files, or with a resource library that lacks a text the run needs, a
// call fails as before and tells the client why. The library is copied, so that it looks for
// its files beside the copy.
TEST_F(GeneratorAutomationTest, MissingRunTimeFilesAreNamedToTheClient)
{
    const fs::path lib = Out("lib");
    const fs::path app = Out("app");
    fs::create_directories(lib);
    fs::create_directories(app);
    // The copy takes the soname, so the probe finds it through LD_LIBRARY_PATH, and the library
    // looks for its files beside lib rather than beside the build.
    fs::copy_file(DREVIK_AUTOMATION_LIBRARY, lib / DREVIK_AUTOMATION_SONAME);
    fs::copy_file(DREVIK_AUTOMATION_PROBE, app / "probe");
    // Each run starts the probe while LD_LIBRARY_PATH names lib, then the probe generates the
    // basic fixture.
    const auto run = [&] {
        ScopedEnv path("LD_LIBRARY_PATH", lib.string());
        return RunCommand({(app / "probe").string(), "generate", Fixture("basic").string(), "com.basic",
                           Out("java").string()});
    };
    // lib holds only the library at this point, so neither lib nor lib/../bin has the run-time
    // files. The result 0x80004005 is E_FAIL.
    const auto noFiles = run();
    EXPECT_EQ("error: The run-time files of the automation library (drevikEnglishResourceDll.dll, "
              "stdole2.tlb) are in neither "
                  + lib.string() + " nor " + lib.string()
                  + "/../bin. No resource library is loaded, so the program's text 10017 is missing.\n"
                    "result 0x80004005\n",
              noFiles.out)
        << noFiles.err;

    // The fake resource library answers 10017 only from DREVIK_FAKE_10017. With it in place, the
    // error changes from missing files to the missing text.
    fs::copy_file(DREVIK_FAKE_RESOURCES, lib / "drevikEnglishResourceDll.dll");
    fs::copy_file(BinDir() / "stdole2.tlb", lib / "stdole2.tlb");
    const auto noStrings = run();
    EXPECT_EQ("error: The resource library " + (lib / "drevikEnglishResourceDll.dll").string()
                  + " lacks the program's text 10017.\nresult 0x80004005\n",
              noStrings.out)
        << noStrings.err;
}

// The files below a folder with their texts.
std::map<std::string, std::string> Tree(const fs::path& folder)
{
    // Keyed by relative name, so comparing two trees compares both the file names and their texts.
    std::map<std::string, std::string> tree;
    for (const std::string& file : FileNames(folder))
        tree[file] = ReadFile(folder / file);
    return tree;
}

// Two clients on two threads, each with an object of its own and a library of its own: the
// calls are served one at a time, so each tree is the one a single thread writes.
TEST_F(GeneratorAutomationTest, TwoThreadsWriteTheTreesOfOneThread)
{
    const std::string libraries[2] = {"e2e_corners", "map_params"};
    // Each call makes its own sink and automation object, so the threads share only what the
    // library itself shares.
    const auto generate = [&](int which, const fs::path& folder) {
        RecordingSink sink;
        CGeneratorAutomation automation(&sink, &sink);
        const fs::path out = folder / libraries[which];
        fs::create_directories(out);
        HRESULT hr = automation.SetPackageName(Bstr(BinDir() / "stdole2.tlb"), Bstr(std::string("ole.std")));
        if (hr == S_OK)
            hr = automation.GenerateProxies(Bstr(Fixture(libraries[which])), Bstr("com." + libraries[which]),
                                            Bstr(out));
        return hr;
    };
    // In a process of its own, so that the registrations made here stay there.
    const std::string failures = RunInChildProcess([&]() -> std::string {
        // The libraries earlier tests marked for generation are not this test's.
        const CGenerationMarksScope unmarked;
        std::map<std::string, std::string> expected[2];
        // The reference trees come from running each library alone, one after the other, into
        // "one".
        for (int which : {0, 1}) {
            if (generate(which, Out("one")) != S_OK)
                return "the run on one thread failed";
            expected[which] = Tree(Out("one") / libraries[which]);
        }
        std::string differences;
        // Several rounds give the two threads several chances to interleave. Each round has its
        // own folder, so trees from different rounds never mix.
        for (int round = 0; round < 8; ++round) {
            const fs::path folder = Out("two") / std::to_string(round);
            // E_UNEXPECTED is the starting value, so a result that was never stored counts as a
            // failure.
            HRESULT results[2] = {E_UNEXPECTED, E_UNEXPECTED};
            // The second thread starts before the main thread's run, so the two calls overlap.
            // join comes before the results are read.
            std::thread other([&] { results[1] = generate(1, folder); });
            results[0] = generate(0, folder);
            other.join();
            for (int which : {0, 1})
                if (results[which] != S_OK || Tree(folder / libraries[which]) != expected[which])
                    differences += "round " + std::to_string(round) + ": " + libraries[which] + " differs\n";
        }
        return differences;
    });
    EXPECT_EQ("", failures);
}

TEST_F(GeneratorAutomationTest, ExceptionOfTheClientsSinkBecomesAFailure)
{
    m_sink.throwOnItem = true;
    CGeneratorAutomation automation(&m_sink, &m_sink);
    MapStdole(automation);
    // The exception from the first ItemProcessed becomes E_FAIL instead of escaping the call.
    EXPECT_EQ(E_FAIL, GenerateBasic(automation));
    // A count of 1 shows the run stopped at the first report that threw.
    EXPECT_EQ(1, m_sink.items);
}

TEST_F(GeneratorAutomationTest, GenerateFilesOffSendsTheTextAndWritesNoFile)
{
    CGeneratorAutomation automation(&m_sink, &m_sink);
    MapStdole(automation);
    // With 0, each text goes to CodeGenerated and the output folder stays empty.
    EXPECT_EQ(S_OK, automation.put_GenerateFiles(0));
    EXPECT_EQ(S_OK, GenerateBasic(automation));
    EXPECT_TRUE(FileNames(Out("java")).empty());
    ASSERT_EQ(1u, m_sink.generated.count("Colour.java"));
    const std::string& colour = m_sink.generated["Colour.java"];
    // Position 0 means the text starts with the package line.
    EXPECT_EQ(0u, colour.find("package com.basic;\n"));
    EXPECT_NE(std::string::npos, colour.find("Blue = 2;")) << colour;
    // The sent text has no carriage returns, only plain newlines.
    EXPECT_EQ(std::string::npos, colour.find('\r'));
    EXPECT_EQ(1u, m_sink.generated.count("ICanvasProxy.java"));
}

TEST_F(GeneratorAutomationTest, OutputPathLeftOutGeneratesOnlyEarlierRegistrations)
{
    CGeneratorAutomation automation(&m_sink, &m_sink);
    MapStdole(automation);
    fs::create_directories(Out("basic"));
    // Registers basic with its package and folder without generating it.
    EXPECT_EQ(S_OK, automation.SetPackageName2(Bstr(Fixture("basic")), Bstr(std::string("com.basic")),
                                               Bstr(Out("basic"))));
    // With the output path left out, tl_enums itself is not written, but basic, registered
    // earlier, is written into its own folder.
    EXPECT_EQ(S_OK, automation.GenerateProxies(Bstr(Fixture("tl_enums")), Bstr(std::string("com.enums"))));
    // Lists the whole environment folder, with names relative to it such as "basic/Colour.java".
    const std::vector<std::string> files = FileNames(m_environment.folder());
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), "basic/Colour.java"));
    for (const std::string& file : files)
        EXPECT_EQ(std::string::npos, file.find("TlSigned")) << file;
}

TEST_F(GeneratorAutomationTest, OptionIdsOutsideTheRangeChangeNothing)
{
    CGeneratorAutomation automation(&m_sink, &m_sink);
    MapStdole(automation);
    EXPECT_EQ(S_OK, automation.put_GenerateFiles(0));
    EXPECT_EQ(S_OK, GenerateBasic(automation));
    const std::map<std::string, std::string> before = m_sink.generated;
    // If nothing had been generated, the comparison at the end would prove nothing.
    ASSERT_FALSE(before.empty());

    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringFromUtf8("changed_");
    // Each id outside the range is given false, true and a text. All of them answer S_OK, and the
    // later texts match the earlier ones, so none of them changed an option.
    for (int id : {-1, 0, 23, 1000}) {
        EXPECT_EQ(S_OK, automation.SetOption(static_cast<Options>(id), BoolValue(false)));
        EXPECT_EQ(S_OK, automation.SetOption(static_cast<Options>(id), BoolValue(true)));
        EXPECT_EQ(S_OK, automation.SetOption(static_cast<Options>(id), text));
    }
    VariantClear(&text);
    // Cleared so that only the second run's texts are compared.
    m_sink.generated.clear();
    EXPECT_EQ(S_OK, GenerateBasic(automation));
    EXPECT_EQ(before, m_sink.generated);
}

// The clash prefix begins generated names and stands in every file's header: a prefix that
// cannot begin a Java identifier is refused and the one set before stays.
TEST_F(GeneratorAutomationTest, AClashPrefixThatCannotBeginAJavaNameIsRefused)
{
    struct Case {
        const char* prefix;
        HRESULT expected;
    };
    // A refused prefix leaves the previous one in place. After "pre_", "a b" is refused, so the
    // prefix stays "pre_"; after "$" it is "$". The accepted "do" and "été_" show that keywords
    // and non-ASCII letters pass. The last row sets "pre_" again for the header check.
    const Case cases[] = {
        {"pre_", S_OK},
        {"*/ class Evil { static { System.exit(3); } } /*", E_INVALIDARG},
        {"", E_INVALIDARG},
        {"1x", E_INVALIDARG},
        {"a b", E_INVALIDARG},
        {"a-b", E_INVALIDARG},
        {"a\nb", E_INVALIDARG},
        {"a\xc2\xad", E_INVALIDARG},     // a soft hyphen, which the compiler ignores
        {"\xe2\x80\xae", E_INVALIDARG},  // a right-to-left override
        {"$", S_OK},
        {"_", S_OK},
        {"do", S_OK},  // a keyword, but the names it begins go on
        {"\xc3\xa9t\xc3\xa9_", S_OK},
        {"pre_", S_OK},
    };
    CGeneratorAutomation automation(&m_sink, &m_sink);
    MapStdole(automation);
    EXPECT_EQ(S_OK, automation.put_GenerateFiles(0));
    // Tracks the last accepted prefix, which is what the global must hold after each call.
    std::string last;
    for (const Case& c : cases) {
        VARIANT text;
        VariantInit(&text);
        text.vt = VT_BSTR;
        text.bstrVal = SysAllocStringFromUtf8(c.prefix);
        EXPECT_EQ(c.expected, automation.SetOption(ClashPrefix, text)) << c.prefix;
        VariantClear(&text);
        if (c.expected == S_OK)
            last = c.prefix;
        EXPECT_EQ(last, g_strClashPrefix.str()) << c.prefix;
    }
    EXPECT_EQ(S_OK, GenerateBasic(automation));
    ASSERT_EQ(1u, m_sink.generated.count("ICanvasProxy.java"));
    // The header records the last accepted prefix, not any of the refused ones.
    EXPECT_NE(std::string::npos, m_sink.generated["ICanvasProxy.java"].find(" * ClashPrefix = pre_\n"));
}

TEST_F(GeneratorAutomationTest, GettersAnswerWhatWasPut)
{
    // Made with no sinks; the getters need none.
    CGeneratorAutomation automation;
    LONG value = -7;
    EXPECT_EQ(S_OK, automation.get_GenerateFiles(&value));
    // -7 is a value no getter answers, so a match proves the getter wrote. GenerateFiles starts at
    // 1, Visible at 0.
    EXPECT_EQ(1, value);
    EXPECT_EQ(S_OK, automation.put_GenerateFiles(0));
    EXPECT_EQ(S_OK, automation.get_GenerateFiles(&value));
    EXPECT_EQ(0, value);
    EXPECT_EQ(S_OK, automation.put_GenerateFiles(1));
    EXPECT_EQ(S_OK, automation.get_GenerateFiles(&value));
    EXPECT_EQ(1, value);
    value = -7;
    EXPECT_EQ(S_OK, automation.get_Visible(&value));
    EXPECT_EQ(0, value);
    // A null out pointer answers E_POINTER instead of being written to.
    EXPECT_EQ(E_POINTER, automation.get_Visible(nullptr));
    EXPECT_EQ(E_POINTER, automation.get_GenerateFiles(nullptr));
}

// ---- dialogs ---------------------------------------------------------------------------------

TEST(AutomationWithoutDialogs, VisibleAndDoModalAreNotImplementedAndChangeNothing)
{
    // An empty factory means there is no dialog interface to reach.
    SetAutomationDialogFactory({});
    CGeneratorAutomation automation;
    EXPECT_EQ(E_NOTIMPL, automation.put_Visible(1));
    EXPECT_EQ(E_NOTIMPL, automation.DoModal());
    LONG value = -7;
    EXPECT_EQ(S_OK, automation.get_Visible(&value));
    EXPECT_EQ(0, value);
    // The failed calls leave interactive mode off.
    EXPECT_FALSE(g_bInteractiveMode);
}

// A dialog that records what the automation object asks of it.
struct DialogLog {
    // Counts each request the automation object makes of the dialog. ended records every result
    // passed to EndDialog, in order.
    int made = 0;
    int created = 0;
    int shown = 0;
    std::vector<int> ended;
    int modal = 0;
    int destroyed = 0;
    // Both flags are captured inside DoModal, so they show the state during the modal run.
    bool interactiveWhileModal = false;
    bool dontOverwriteSeen = false;
    bool throwFromModal = false;
};

class FakeDialog : public CAutomationDialog
{
public:
    // Keeps references, so the log and the generator must outlive the dialog.
    FakeDialog(DialogLog& log, CDrevikerator& generator) : m_log(log), m_generator(generator) {}
    ~FakeDialog() override { ++m_log.destroyed; }
    bool Create() override
    {
        ++m_log.created;
        return true;
    }
    void Show() override { ++m_log.shown; }
    void EndDialog(int result) override { m_log.ended.push_back(result); }
    int DoModal() override
    {
        ++m_log.modal;
        m_log.interactiveWhileModal = g_bInteractiveMode;
        m_log.dontOverwriteSeen = m_generator.GetDontOverwrite();
        if (m_log.throwFromModal)
            throw new CFileException(CFileException::accessDenied, -1, "x.java");
        return 1;
    }

private:
    DialogLog& m_log;
    CDrevikerator& m_generator;
};

class AutomationDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory hands the dialog the generator the automation object uses, which lets
        // DoModal read the client's options. The state runner is not used.
        SetAutomationDialogFactory([this](CDrevikerator& generator, CAutomationStateRunner) {
            ++m_log.made;
            return std::make_unique<FakeDialog>(m_log, generator);
        });
    }
    // Clearing the factory keeps later tests from reaching this fixture's log through the lambda.
    void TearDown() override { SetAutomationDialogFactory({}); }

    DialogLog m_log;
};

TEST_F(AutomationDialogTest, HidingBeforeAnyDialogEndsNothing)
{
    CGeneratorAutomation automation;
    EXPECT_EQ(S_OK, automation.put_Visible(0));
    // With no dialog shown, hiding makes none and ends none.
    EXPECT_EQ(0, m_log.made);
    EXPECT_TRUE(m_log.ended.empty());
    EXPECT_FALSE(g_bInteractiveMode);
}

TEST_F(AutomationDialogTest, ShowingTwiceKeepsOneDialogAndHidingEndsIt)
{
    CGeneratorAutomation automation;
    EXPECT_EQ(S_OK, automation.put_Visible(1));
    EXPECT_TRUE(g_bInteractiveMode);
    // A second show keeps the one dialog: it is made, created and shown only once.
    EXPECT_EQ(S_OK, automation.put_Visible(2));
    EXPECT_EQ(1, m_log.made);
    EXPECT_EQ(1, m_log.created);
    EXPECT_EQ(1, m_log.shown);
    LONG value = 0;
    EXPECT_EQ(S_OK, automation.get_Visible(&value));
    // get_Visible answers the last value put, 2, not just whether the dialog is shown.
    EXPECT_EQ(2, value);

    EXPECT_EQ(S_OK, automation.put_Visible(0));
    // Hiding ends the dialog with result 0 and then destroys it.
    EXPECT_EQ(std::vector<int>{0}, m_log.ended);
    EXPECT_EQ(1, m_log.destroyed);
    EXPECT_FALSE(g_bInteractiveMode);
    EXPECT_EQ(S_OK, automation.get_Visible(&value));
    EXPECT_EQ(0, value);
}

TEST_F(AutomationDialogTest, ModalDialogRunsInteractiveWithTheClientsOptions)
{
    CGeneratorAutomation automation;
    EXPECT_EQ(S_OK, automation.SetOption(DontOverwrite, BoolValue(true)));
    EXPECT_EQ(S_OK, automation.DoModal());
    EXPECT_EQ(1, m_log.modal);
    EXPECT_TRUE(m_log.interactiveWhileModal);
    // An option set through SetOption before DoModal is visible to the dialog through the
    // generator.
    EXPECT_TRUE(m_log.dontOverwriteSeen);
    // A dialog made only for the modal run is destroyed when the run ends, and interactive mode is
    // turned off.
    EXPECT_EQ(1, m_log.destroyed);
    EXPECT_FALSE(g_bInteractiveMode);
}

TEST_F(AutomationDialogTest, ModalWhileShownRunsTheShownDialog)
{
    CGeneratorAutomation automation;
    EXPECT_EQ(S_OK, automation.put_Visible(1));
    EXPECT_EQ(S_OK, automation.DoModal());
    // The shown dialog is reused: no second dialog is made, and it survives the modal run.
    EXPECT_EQ(1, m_log.made);
    EXPECT_EQ(1, m_log.modal);
    EXPECT_EQ(0, m_log.destroyed);
    // Interactive mode stays on while the dialog remains shown.
    EXPECT_TRUE(g_bInteractiveMode);

    EXPECT_EQ(S_OK, automation.put_Visible(0));
    EXPECT_EQ(1, m_log.destroyed);
    EXPECT_FALSE(g_bInteractiveMode);
}

TEST_F(AutomationDialogTest, FileExceptionInTheDialogBecomesTheServerFault)
{
    m_log.throwFromModal = true;
    CGeneratorAutomation automation;
    // The thrown file exception answers the same HRESULT as a file that cannot be created, and
    // interactive mode is turned off again.
    EXPECT_EQ(static_cast<HRESULT>(0x80010105u), automation.DoModal());
    EXPECT_FALSE(g_bInteractiveMode);
}

}  // namespace
