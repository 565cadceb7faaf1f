// The coclass writer family: whole class and BeanInfo files of the cc_* fixture libraries
// compared with expected texts, the generated Java compiled against the stub runtime, the
// BeanInfo classes loaded by a small Java program that checks that their descriptors resolve,
// and a generated control's listener queue exercised by another.
#include "CClass.h"
#include "CDrevikerator.h"
#include "COutputEvents.h"
#include "Golden.h"
#include "OptionState.h"
#include "OptionValues.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace drevik::test;

// The generation date of every file: 11/14/2023 10:13:20 PM.
const char* const kEpoch = "1700000000";

const char* const kGaugeClsid = "c0c1b000-0000-4000-8000-000000000030";
const char* const kBlankClsid = "c0c1b000-0000-4000-8000-000000000031";
const char* const kHiddenClsid = "c0c1b000-0000-4000-8000-000000000032";
const char* const kPanelClsid = "c0c1b000-0000-4000-8000-000000000033";

// Library registrations last for the whole process and every run regenerates every library
// registered so far, so each fixture keeps one output folder for the whole test program, and
// the registry store (which marks the two controls) is a file of the test's own.
class CoclassEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_root = std::make_unique<TempDir>();
        WriteFile(*m_root / "registry.reg",
                  std::string("Windows Registry Editor Version 5.00\r\n\r\n") + "[HKEY_CLASSES_ROOT\\CLSID\\{"
                      + kGaugeClsid + "}\\Control]\r\n\r\n" + "[HKEY_CLASSES_ROOT\\CLSID\\{" + kBlankClsid
                      + "}\\Control]\r\n\r\n" + "[HKEY_CLASSES_ROOT\\CLSID\\{" + kHiddenClsid
                      + "}\\Control]\r\n\r\n" + "[HKEY_CLASSES_ROOT\\CLSID\\{" + kPanelClsid
                      + "}\\Control]\r\n\r\n");
        m_registry = std::make_unique<ScopedEnv>("WEMBREL_REGISTRY", (*m_root / "registry.reg").string());
        m_date = std::make_unique<ScopedEnv>("SOURCE_DATE_EPOCH", kEpoch);
        // The model reads its progress messages from the satellite resource library.
        HMODULE resources = LoadLibraryA((BinDir() / "drevikEnglishResourceDll.dll").c_str());
        ASSERT_NE(resources, nullptr);
        AfxSetResourceHandle(resources);
    }
    void TearDown() override
    {
        m_date.reset();
        m_registry.reset();
        m_root.reset();
    }

    static fs::path Root() { return s_instance->m_root->path(); }
    static CoclassEnvironment* s_instance;

private:
    std::unique_ptr<TempDir> m_root;
    std::unique_ptr<ScopedEnv> m_registry;
    std::unique_ptr<ScopedEnv> m_date;
};

CoclassEnvironment* CoclassEnvironment::s_instance =
    static_cast<CoclassEnvironment*>(::testing::AddGlobalTestEnvironment(new CoclassEnvironment));

// The options a run sets; the defaults are the command line's batch settings.
struct RunOptions {
    bool genBeanInfo = true;
    bool makeClsidsPublic = true;
    bool deprecatedConstructors = true;
    bool implementConflicting = true;
    bool awtForOcxs = true;
    bool reuseMethods = true;
    bool dontRenameSameMethods = false;
    bool renameConflicting = true;
    bool idispatchOnly = false;
    // Documentation switched on (no database is open, so every documentation text is empty).
    bool documentation = false;
};

using drevik::test::BoolVariant;

fs::path OutDir(const std::string& fixture)
{
    return CoclassEnvironment::Root() / fixture;
}

// Collects the files that the in-memory output mode hands over.
class CollectingEvents : public COutputEvents
{
public:
    void CodeGenerated(CString fileName, CString contents) override
    {
        files[fileName.str()] = contents.str();
    }
    std::map<std::string, std::string> files;
};

// Generates the fixture library into its folder (package cc.<suffix>) and returns the folder.
// With a collecting sink the files stay in memory and reach the sink instead.
fs::path Generate(const std::string& fixture, const RunOptions& options = {},
                  CollectingEvents* collect = nullptr)
{
    const fs::path out = OutDir(fixture);
    fs::create_directories(out);
    COutputEvents events;
    CDrevikerator generator(collect ? collect : &events);
    if (collect)
        generator.SetGenerateFiles(false);
    generator.SetOption(CDrevikerator::GenBeanInfo, BoolVariant(options.genBeanInfo));
    generator.SetOption(CDrevikerator::MakeClsidsPublic, BoolVariant(options.makeClsidsPublic));
    generator.SetOption(CDrevikerator::GenerateDeprecatedConstructors,
                        BoolVariant(options.deprecatedConstructors));
    generator.SetOption(CDrevikerator::ImplementConflictingInterfaces,
                        BoolVariant(options.implementConflicting));
    generator.SetOption(CDrevikerator::AwtForOcxs, BoolVariant(options.awtForOcxs));
    generator.SetOption(CDrevikerator::ReuseMethods, BoolVariant(options.reuseMethods));
    generator.SetOption(CDrevikerator::DontRenameSameMethods, BoolVariant(options.dontRenameSameMethods));
    generator.SetOption(CDrevikerator::RenameConflictingInterfaceMethods,
                        BoolVariant(options.renameConflicting));
    generator.SetOption(CDrevikerator::IDispatchOnly, BoolVariant(options.idispatchOnly));
    generator.SetOption(CDrevikerator::OmitRestrictedMethods, BoolVariant(true));
    VARIANT prefix;
    VariantInit(&prefix);
    prefix.vt = VT_BSTR;
    prefix.bstrVal = CString("tovu_").AllocSysString();
    generator.SetOption(CDrevikerator::ClashPrefix, prefix);
    VariantClear(&prefix);

    generator.Documentation().SetDocEnabled(options.documentation);

    const std::string package = "cc." + fixture.substr(3);
    try {
        generator.Generate(Fixture(fixture).string().c_str(), package.c_str(), out.string().c_str());
    } catch (_com_error& error) {
        ADD_FAILURE() << "generation failed: " << error.ErrorMessage();
    } catch (CException* error) {
        char message[512] = "";
        error->GetErrorMessage(message, sizeof message);
        error->Delete();
        ADD_FAILURE() << "generation failed: " << message;
    }
    return out;
}

// A generated file with its line ends as the expected texts keep them.
std::string Generated(const fs::path& file)
{
    return ToLf(ReadFile(file));
}

// The text from the class line on: the header's options list names the options that differ.
std::string FromClassLine(const std::string& text)
{
    const size_t at = text.find("\npublic class ");
    return at == std::string::npos ? text : text.substr(at);
}

void ExpectCompiles(const fs::path& folder)
{
    const JavaCompileResult compiled = CompileJava(folder);
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

// --- whole class files -------------------------------------------------------------------

struct ClassCase {
    const char* label;
    const char* fixture;
    const char* file;      // generated file name
    const char* expected;  // expected file name
    RunOptions options;
};

RunOptions With(void (*change)(RunOptions&))
{
    RunOptions options;
    change(options);
    return options;
}

const ClassCase kClassCases[] = {
    // Creatable coclass, two interfaces sharing a base (members written once), two sources,
    // deprecated constructors and the public CLSID accessor.
    {"Batch", "cc_main", "CcWidget.java", "CcWidget.java", {}},
    {"NotCreatable", "cc_main", "CcView.java", "CcView.java", {}},
    {"IUnknownOnly", "cc_main", "CcBare.java", "CcBare.java", {}},
    // Without the deprecated constructors the host constructor creates the dispatch object
    // through the IID of IUnknown.
    {"IUnknownOnlyPlainConstructors", "cc_main", "CcBare.java", "CcBare_plain.java",
     With([](RunOptions& o) { o.deprecatedConstructors = false; })},
    // Without the deprecated constructors and without the public CLSID accessor.
    {"PlainConstructors", "cc_main", "CcWidget.java", "CcWidget_plain.java", With([](RunOptions& o) {
         o.deprecatedConstructors = false;
         o.makeClsidsPublic = false;
     })},
    // The second interface repeats a member name of the first: it is listed as not
    // implemented, stays in the class line as a comment and gets no delegating methods.
    {"Conflicting", "cc_main", "CcWidget.java", "CcWidget_conflict.java",
     With([](RunOptions& o) { o.implementConflicting = false; })},
    // Three interfaces with one base and one repeated method: repeats get the first free
    // number, and call the proxy method of their own name.
    {"Renamed", "cc_main", "CcTriple.java", "CcTriple_renamed.java",
     With([](RunOptions& o) { o.reuseMethods = false; })},
    // The base of the interface belongs to the standard library, which is not mapped.
    {"UnmappedBase", "cc_main", "CcCursor.java", "CcCursor.java", {}},
    // Only dispatch views: the vtable interface at index 0 leaves an empty entry, so the
    // first delegate comes from the next interface, and a coclass with only that interface
    // takes the road of a coclass without interfaces.
    {"EmptyFirstEntry", "cc_main", "CcMixed.java", "CcMixed_dispatchonly.java",
     With([](RunOptions& o) { o.idispatchOnly = true; })},
    {"OnlyEmptyEntries", "cc_main", "CcPlainOnly.java", "CcPlainOnly_dispatchonly.java",
     With([](RunOptions& o) { o.idispatchOnly = true; })},
    {"Control", "cc_control", "CcGauge.java", "CcGauge.java", {}},
    // With documentation on: custom tags, no generation lines, no BeanInfo header comment.
    {"Documented", "cc_main", "CcWidget.java", "CcWidget_doc.java",
     With([](RunOptions& o) { o.documentation = true; })},
    {"DocumentedControlBeanInfo", "cc_control", "CcGaugeBeanInfo.java", "CcGaugeBeanInfo_doc.java",
     With([](RunOptions& o) { o.documentation = true; })},
    {"ControlBeanInfo", "cc_control", "CcGaugeBeanInfo.java", "CcGaugeBeanInfo.java", {}},
    {"ControlWithoutInterfaces", "cc_control", "CcBlank.java", "CcBlank.java", {}},
    {"ControlWithoutInterfacesBeanInfo", "cc_control", "CcBlankBeanInfo.java", "CcBlankBeanInfo.java", {}},
};

void PrintTo(const ClassCase& c, std::ostream* os)
{
    *os << c.label;
}

class CoclassFile : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(CoclassFile, MatchesExpectedTextAndCompiles)
{
    const ClassCase& c = GetParam();
    const fs::path out = Generate(c.fixture, c.options);
    EXPECT_TRUE(MatchesGolden(fs::path("tests/coclasses/expected") / c.expected, ReadFile(out / c.file),
                              {{"@LIBPATH@", Fixture(c.fixture).string()}}, LineEnds::CrLf));
    ExpectCompiles(out);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoclassFile, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) {
                             return std::string(info.param.label);
                         });

// --- option effects shown against the batch text -------------------------------------------

TEST(CoclassWriter, RepeatWithDontRenameSameMethodsIsSkippedLikeReuse)
{
    const std::string reused = FromClassLine(Generated(Generate("cc_main") / "CcTriple.java"));
    RunOptions options;
    options.reuseMethods = false;
    options.dontRenameSameMethods = true;
    const fs::path out = Generate("cc_main", options);
    EXPECT_TRUE(TextEquals(reused, FromClassLine(Generated(out / "CcTriple.java"))));
    ExpectCompiles(out);
}

TEST(CoclassWriter, ControlWithoutBeanInfoKeepsItsClassText)
{
    const std::string withBeanInfo = FromClassLine(Generated(Generate("cc_control") / "CcGauge.java"));
    fs::remove(OutDir("cc_control") / "CcGaugeBeanInfo.java");
    RunOptions options;
    options.genBeanInfo = false;
    const fs::path out = Generate("cc_control", options);
    EXPECT_TRUE(TextEquals(withBeanInfo, FromClassLine(Generated(out / "CcGauge.java"))));
    EXPECT_FALSE(fs::exists(out / "CcGaugeBeanInfo.java"));
}

TEST(CoclassWriter, MemberThatDiffersFromABaseMemberInItsReturnTypeIsRenamed)
{
    // ICcLabel's getName returns int, the getName that ICcFirst inherits from ICcBase returns
    // String: one class cannot have both, so ICcLabel's member takes its interface's name.
    const fs::path out = Generate("cc_main");
    const std::string text = Generated(out / "CcNamed.java");
    EXPECT_NE(text.find("public String getName  ()"), std::string::npos);
    EXPECT_NE(text.find("public int ICcLabel_getName  ()"), std::string::npos);
    ExpectCompiles(out);
}

TEST(CoclassWriter, InheritedMethodOfAControlAvoidsTheAwtNames)
{
    // validate comes from the base of the control's interface; AWT components have it too.
    const fs::path out = Generate("cc_control");
    const std::string text = Generated(out / "CcPanel.java");
    EXPECT_NE(text.find("public void tovu_validate  ()"), std::string::npos);
    EXPECT_EQ(text.find("public void validate  ()"), std::string::npos);
    ExpectCompiles(out);
}

TEST(CoclassWriter, InMemoryRunHandsOverClassAndBeanInfoFiles)
{
    const fs::path out = Generate("cc_control");
    CollectingEvents collected;
    Generate("cc_control", {}, &collected);
    for (const char* name : {"CcGauge.java", "CcGaugeBeanInfo.java"}) {
        ASSERT_TRUE(collected.files.count(name)) << name;
        EXPECT_TRUE(TextEquals(Generated(out / name), collected.files[name])) << name;
    }
}

TEST(CoclassWriter, HiddenControlGetsNoBeanInfo)
{
    const fs::path out = Generate("cc_control");
    EXPECT_NE(
        Generated(out / "CcHidden.java").find("public class CcHidden extends com.tovu.plenar.interop.Ocx"),
        std::string::npos);
    EXPECT_TRUE(fs::exists(out / "CcGaugeBeanInfo.java"));
    EXPECT_FALSE(fs::exists(out / "CcHiddenBeanInfo.java"));
}

TEST(CoclassWriter, WithoutAwtForOcxsNoCoclassIsAControl)
{
    fs::remove(OutDir("cc_control") / "CcGaugeBeanInfo.java");
    RunOptions options;
    options.awtForOcxs = false;
    const fs::path out = Generate("cc_control", options);
    const std::string text = Generated(out / "CcGauge.java");
    EXPECT_EQ(text.find("com.tovu.plenar.interop.Ocx"), std::string::npos);
    EXPECT_NE(text.find("public CcGauge(Object obj) throws java.io.IOException {"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "CcGaugeBeanInfo.java"));
    ExpectCompiles(out);
}

TEST(CoclassWriter, CoclassWithoutInterfacesGetsNoFile)
{
    const fs::path out = Generate("cc_main");
    EXPECT_TRUE(fs::exists(out / "CcWidget.java"));
    EXPECT_FALSE(fs::exists(out / "CcSilent.java"));
}

// --- generated control and BeanInfo classes at run time ------------------------------------------------------------

TEST(CoclassWriter, BeanInfoDescriptorsResolveAndControlsQueueListeners)
{
    const fs::path out = Generate("cc_control");
    TempDir classes;
    std::vector<std::string> javac = {DREVIK_JAVAC,
                                      "-nowarn",
                                      "-Xlint:none",
                                      "-encoding",
                                      "UTF-8",
                                      "-cp",
                                      DREVIK_JAVA_STUB_CLASSES,
                                      "-d",
                                      classes.path().string()};
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".java")
            javac.push_back(entry.path().string());
    javac.push_back((SourceDir() / "tests/coclasses/BeanInfoCheck.java").string());
    javac.push_back((SourceDir() / "tests/coclasses/ControlQueueCheck.java").string());
    const CommandResult compiled = RunCommand(javac);
    ASSERT_EQ(compiled.exitStatus, 0) << compiled.out << compiled.err;

    const std::string classPath = classes.path().string() + ":" + DREVIK_JAVA_STUB_CLASSES;
    const CommandResult run =
        RunCommand({DREVIK_JAVA, "-Djava.awt.headless=true", "-cp", classPath, "BeanInfoCheck",
                    "cc.control.CcGaugeBeanInfo", "cc.control.CcBlankBeanInfo"});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(MatchesGolden("tests/coclasses/expected/BeanInfoCheck.txt", run.out));

    // A listener removed from a control that is not shown yet leaves its queue.
    const CommandResult queue =
        RunCommand({DREVIK_JAVA, "-Djava.awt.headless=true", "-cp", classPath, "ControlQueueCheck"});
    EXPECT_EQ(queue.exitStatus, 0) << queue.out << queue.err;
    EXPECT_EQ(queue.out, "queued after add: 1\nqueued after remove: 0\n");
}

}  // namespace
