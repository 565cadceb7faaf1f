// Interface writer family: whole generated files (Java interfaces, proxies, adapters, event
// classes) against expected texts, javac over every generated folder, the parameter
// descriptors, and the refusal of names that would leave the output directory.
#include "Golden.h"
#include "TestSupport.h"

#include "CClass.h"
#include "CDrevikerator.h"
#include "CInterface.h"
#include "CLibrary.h"
#include "CMember.h"
#include "COutputEvents.h"
#include "DocLookups.h"
#include "EventWriter.h"
#include "InterfaceWriter.h"
#include "MethodSignatures.h"
#include "ProxyMethodBodies.h"
#include "CParameter.h"
#include "CWembrelApp.h"
#include "OptionValues.h"

#include <set>
#include <string>

namespace {
using namespace drevik::test;

// An option id with the boolean the child process hands to SetOption as a variant.
struct Option {
    int id;
    bool value;
};

// Generates one fixture library into out in a child process: option state and library
// registrations are process-wide, so each run starts from a fresh process. Returns the
// failure text, empty on success.
std::string GenerateLibrary(const std::string& fixture, const std::string& package, const fs::path& out,
                            const std::vector<Option>& options, bool documentation)
{
    // The output folder is made in the parent, before the child starts, so it exists whichever way
    // the child ends.
    fs::create_directories(out);
    // The lambda runs in the child and captures by reference; its returned string is the failure
    // text this function gives back.
    return RunInChildProcess([&]() -> std::string {
        try {
            // The satellite resource library is looked for beside the test binaries; if it does
            // not load, the child returns a failure text before any generator is made.
            HMODULE resources = LoadLibraryA((BinDir() / "drevikEnglishResourceDll.dll").c_str());
            if (!resources)
                return "the satellite resource library does not load";
            // MFC then looks up resources such as message strings in that library rather than in
            // the executable.
            AfxSetResourceHandle(resources);
            CDrevikerator generator(nullptr);
            // Batch options are set first and the case's options after, so a case's value wins
            // wherever it names the same option id.
            drevik::SetBatchOptions(generator);
            for (const Option& option : options)
                generator.SetOption(option.id, BoolVariant(option.value));
            // Documentation on, with nothing in the databases: the comments keep their frame.
            generator.Documentation().SetDocEnabled(documentation);
            generator.Generate(Fixture(fixture).c_str(), package.c_str(), out.c_str());
        } catch (CException* e) {
            char text[512] = "";
            e->GetErrorMessage(text, sizeof text);
            e->Delete();
            return std::string("exception: ") + text;
        }
        // An empty string is the success result that callers compare against.
        return {};
    });
}

// One generated-files test case; only events_documented passes the trailing true, so every other
// case runs with documentation off.
struct GeneratedCase {
    const char* name;  // folder of its expected files
    const char* fixture;
    const char* package;
    std::vector<Option> options;
    // Only these files are compared with expected texts, although javac later compiles the whole
    // output folder.
    std::vector<const char*> files;
    bool documentation = false;
};

// Several cases reuse one fixture and package with different options, each compared against its
// own expected folder named by the case.
const GeneratedCase kCases[] = {
    {"dual",
     "iface_dual_win32",
     "iface.dual",
     {},
     {"IIfaceDual.java", "IIfaceDualProxy.java", "IIfaceItem.java", "IIfaceItemProxy.java"}},
    {"dual_retry",
     "iface_dual_win32",
     "iface.dual",
     {{CDrevikerator::RetryOnReject, true},
      {CDrevikerator::MakeSerializable, false},
      {CDrevikerator::ArraysAsObjects, true}},
     {"IIfaceDual.java", "IIfaceDualProxy.java"}},
    {"dual_dispatch_only",
     "iface_dual_win32",
     "iface.dual",
     {{CDrevikerator::IDispatchOnly, true}},
     {"IIfaceDual.java", "IIfaceDualProxy.java"}},
    {"pure", "iface_pure_win32", "iface.pure", {}, {"DIfacePure.java", "DIfacePureProxy.java"}},
    {"pure_retry",
     "iface_pure_win32",
     "iface.pure",
     {{CDrevikerator::RetryOnReject, true}, {CDrevikerator::LowerCaseMemberNames, false}},
     {"DIfacePure.java", "DIfacePureProxy.java"}},
    {"events",
     "iface_events_win32",
     "iface.events",
     {},
     {"DIfaceEvents.java", "DIfaceEventsProxy.java", "DIfaceEventsAdapter.java",
      "DIfaceEventsClickEvent.java", "DIfaceEventsChangedEvent.java", "DIfaceEventsMovedEvent.java",
      "DIfaceEventsQueryEvent.java", "DIfaceEventsSwappedEvent.java", "DIfaceEventsGetLevelEvent.java",
      "DIfaceEventsSetLevelEvent.java", "IIfaceTarget.java", "IIfaceTargetProxy.java",
      "IIfaceTargetEvents.java", "IIfaceTargetEventsProxy.java", "IIfaceTargetEventsAdapter.java",
      "IIfaceTargetEventsReadyEvent.java", "IIfaceRawEventsProxy.java"}},
    {"events_retry",
     "iface_events_win32",
     "iface.events",
     {{CDrevikerator::RetryOnReject, true}, {CDrevikerator::MakeSerializable, false}},
     {"DIfaceEvents.java", "DIfaceEventsProxy.java", "IIfaceTargetEventsProxy.java"}},
    {"events_documented",
     "iface_events_win32",
     "iface.events",
     {},
     {"DIfaceEvents.java", "DIfaceEventsProxy.java", "DIfaceEventsAdapter.java",
      "DIfaceEventsChangedEvent.java"},
     true},
    {"slots",
     "iface_slots_win32",
     "iface.slots",
     {},
     {"IIfaceEmpty.java", "IIfaceEmptyProxy.java", "IIfaceSlots.java", "IIfaceSlotsProxy.java",
      "IIfaceMore.java", "IIfaceMoreProxy.java"}},
    {"slots_all_methods",
     "iface_slots_win32",
     "iface.slots",
     {{CDrevikerator::OmitRestrictedMethods, false}, {CDrevikerator::TreatInStarAsIn, true}},
     {"IIfaceSlotsProxy.java", "IIfaceMore.java", "IIfaceMoreProxy.java"}},
    {"object_names", "iface_names_win32", "iface.names", {}, {"IIfaceNames.java", "IIfaceNamesProxy.java"}},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const GeneratedCase& testCase, std::ostream* os)
{
    *os << testCase.name;
}

class GeneratedFiles : public ::testing::TestWithParam<GeneratedCase>
{
};

TEST_P(GeneratedFiles, MatchExpectedTextAndCompile)
{
    const GeneratedCase& testCase = GetParam();
    TempDir temp;
    // Points the registry at a file inside the temporary folder, so registrations made by the run
    // stay under temp.
    ScopedEnv registry("WEMBREL_REGISTRY", (temp / "registry.reg").string());
    // A fixed source date, so any date the run may read is the same on every run and the expected
    // texts can match.
    ScopedEnv date("SOURCE_DATE_EPOCH", "1700000000");
    const fs::path out = temp / "out";

    const std::string error =
        GenerateLibrary(testCase.fixture, testCase.package, out, testCase.options, testCase.documentation);
    ASSERT_EQ(error, "");

    // Expected files sit in one folder per case, named by the case's name.
    const fs::path expectedDir = fs::path("tests/interfaces/expected") / testCase.name;
    const std::string libPath = Fixture(testCase.fixture).string();
    for (const char* file : testCase.files) {
        SCOPED_TRACE(file);
        // The expected texts hold @LIBPATH@ where the fixture's path appears, and the generated
        // files are compared as CR LF text.
        EXPECT_TRUE(MatchesGolden(expectedDir / file, ReadFile(out / file), {{"@LIBPATH@", libPath}},
                                  LineEnds::CrLf));
    }

    // Compiles everything in out, including generated files not listed in the case, so all of them
    // must compile.
    const JavaCompileResult compiled = CompileJava(out);
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

// Each test is named after its case's name, so the names must be unique and made of letters,
// digits and underscores, as all of them are.
INSTANTIATE_TEST_SUITE_P(Interfaces, GeneratedFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GeneratedCase>& info) {
                             return std::string(info.param.name);
                         });

// Parameter descriptors of the static registration.
class ParamDescriptor : public ::testing::Test
{
protected:
    // foo is a vtable interface and dispatchOnly a pure dispinterface; widget lists a null entry
    // before foo, and the descriptor below still carries foo's GUID.
    ParamDescriptor()
    {
        foo.m_strName = "IFoo";
        foo.m_strJavaPackage = "p";
        foo.m_strGuid = "11111111-2222-3333-4444-555555555555";
        foo.m_bVtable = true;
        dispatchOnly.m_strName = "DFoo";
        dispatchOnly.m_strJavaPackage = "p";
        dispatchOnly.m_strGuid = "66666666-2222-3333-4444-555555555555";
        widget.m_strName = "Widget";
        widget.m_strJavaPackage = "p";
        widget.m_strGuid = "77777777-2222-3333-4444-555555555555";
        widget.m_arrInterfaces.Add(nullptr);
        widget.m_arrInterfaces.Add(&foo);
        dispatchWidget.m_strName = "DispatchWidget";
        dispatchWidget.m_strJavaPackage = "p";
        dispatchWidget.m_strGuid = "88888888-2222-3333-4444-555555555555";
        dispatchWidget.m_arrInterfaces.Add(&dispatchOnly);
    }

    // The runtime's descriptor of param, as the registration prints it.
    static std::string Descriptor(const CParameter& param)
    {
        // The descriptor is printed into a CString through a Printer and returned as a
        // std::string.
        CString text;
        Printer printer(text);
        drevik::PrintParamDescriptor(&param, printer);
        return text.str();
    }

    // A mapped reference to type of the given kind.
    static void Refer(CParameter& param, CType* type, int kind, int varType)
    {
        // Sets the four reference fields together, so a second Refer on the same parameter
        // replaces the first reference completely.
        param.m_pRefType = type;
        param.m_strRefTypeName = "%T";
        param.m_nRefTypeKind = kind;
        param.m_nVarType = varType;
    }

    CInterface foo;
    CInterface dispatchOnly;
    CClass widget;
    CClass dispatchWidget;
};

TEST_F(ParamDescriptor, PlainInParameter)
{
    // A plain VT_I4 input: 3 in the descriptor is VT_I4, and with no referenced type both the IID
    // and the class are null.
    CParameter count;
    count.m_strName = "count";
    count.m_nVarType = VT_I4;
    count.m_bIn = true;
    EXPECT_EQ(Descriptor(count), "new com.tovu.plenar.interop.Param(\"count\", 3, 2, 8, null, null, false)");
}

TEST_F(ParamDescriptor, ReferencesByKind)
{
    CParameter ret;
    ret.m_strName = "returnValue";
    ret.m_bRetval = true;
    Refer(ret, &foo, TKIND_INTERFACE, VT_USERDEFINED);
    // An interface reference names the IID constant and the proxy class of the interface instead
    // of quoting its GUID.
    EXPECT_EQ(Descriptor(ret),
              "new com.tovu.plenar.interop.Param(\"returnValue\", 29, 16, 3, p.IFoo.IID, p.IFooProxy.class, "
              "false)");

    // A coclass class declares no IID of its own: the reference travels under the IID of its
    // default interface, that of IDispatch when the default is a pure dispinterface.
    CParameter w;
    w.m_strName = "w";
    w.m_bIn = true;
    Refer(w, &widget, TKIND_COCLASS, VT_USERDEFINED);
    EXPECT_EQ(Descriptor(w),
              "new com.tovu.plenar.interop.Param(\"w\", 29, 2, 5, \"11111111-2222-3333-4444-555555555555\", "
              "p.Widget.class, false)");
    // The same parameter, now referring to a coclass whose only interface is the dispinterface;
    // name and in flag stay as set above.
    Refer(w, &dispatchWidget, TKIND_COCLASS, VT_USERDEFINED);
    EXPECT_EQ(Descriptor(w),
              "new com.tovu.plenar.interop.Param(\"w\", 29, 2, 5, \"00020400-0000-0000-C000-000000000046\", "
              "p.DispatchWidget.class, false)");

    // A reference to a type outside the mapped libraries keeps its GUID and no class.
    CParameter other;
    other.m_strName = "other";
    other.m_bOut = true;
    other.m_bOptional = true;
    other.m_bArray = true;
    // Unlike ret, no reference type name is set: foo is referenced without Refer, and the
    // descriptor quotes its GUID and gives no class.
    other.m_pRefType = &foo;
    other.m_nRefTypeKind = TKIND_INTERFACE;
    // 16397 in the expected text is VT_UNKNOWN (13) ORed with VT_BYREF (16384).
    other.m_nVarType = VT_UNKNOWN | VT_BYREF;
    EXPECT_EQ(Descriptor(other), "new com.tovu.plenar.interop.Param(\"other\", 16397, 13, 3, "
                                 "\"11111111-2222-3333-4444-555555555555\", "
                                 "null, false)");
}

// A result whose type's library cannot be opened maps to Object while its variant type stays
// void: the Java type decides, so the method returns what it declares on every path.
TEST(ProxyMethodBody, ResultOfAnUnopenedLibraryIsReturnedAsObject)
{
    CDrevikerator generator(nullptr);
    CMember member;
    member.m_strName = "lost";
    member.m_memid = 7;
    member.m_invkind = INVOKE_FUNC;
    member.m_nVtblIndex = 9;
    member.m_pReturn = new CParameter();
    member.m_pReturn->m_strName = "returnValue";
    // The return is declared as Object with an empty wrapper class and null as its default value.
    member.m_pReturn->m_strJavaType = "Object";
    member.m_pReturn->m_strVariantType = "VARIANT";
    member.m_pReturn->m_strWrapperClass = "";
    member.m_pReturn->m_strDefaultValue = "null";
    member.m_pReturn->m_strDescription = "Error: Unable to open type library which describes this type";
    member.m_pReturn->m_bRetval = true;

    // Without m_bVtable the body goes through invoke with memid 7; with it, through vtblInvoke
    // with vtable index 9, both taken from the member.
    CInterface dispatch;
    CInterface vtable;
    vtable.m_bVtable = true;

    struct {
        CInterface* iface;
        const char* body;
    } cases[] = {
        {&dispatch, "{\n"
                    "    com.tovu.plenar.interop.Variant[] zz_parameters = {};\n"
                    "    Object zz_res = invoke(\"lost\", 7, 1, zz_parameters).getVARIANT();\n"
                    "    Object zz_wrapper = ObjectWrapper.createObjectFromProgID(zz_res);\n"
                    "    if(zz_wrapper != null && zz_wrapper != zz_res)\n"
                    "        return zz_wrapper;\n"
                    "    return zz_res;\n"
                    "  }\n\n"},
        {&vtable, "{\n"
                  "    Object zz_retVal[] = { null };\n"
                  "    Object zz_parameters[] = { zz_retVal };\n"
                  "    vtblInvoke(\"lost\", 9, zz_parameters);\n"
                  "    Object zz_wrapper = ObjectWrapper.createObjectFromProgID(zz_retVal[0]);\n"
                  "    if(zz_wrapper != null && zz_wrapper != zz_retVal[0])\n"
                  "        return zz_wrapper;\n"
                  "    return (Object)zz_retVal[0];\n"
                  "  }\n\n"},
    };
    // Each case prints into a fresh CString; both expected bodies use line feeds and end with a
    // closing brace and a blank line.
    for (const auto& c : cases) {
        CString body;
        Printer printer(body);
        generator.WriteProxyMethodBody(&member, printer, c.iface);
        EXPECT_TRUE(TextEquals(c.body, body.GetString()));
    }

    CString declaration;
    // WriteMethodDeclaration sets this to the offset at which the signature starts, after the doc
    // comment.
    int signatureStart = -1;
    const drevik::DocLookups doc(generator.Documentation());
    // The doc comment keeps its frame and the return's description even though no documentation
    // database is filled.
    drevik::WriteMethodDeclaration(doc, &member, declaration, signatureStart, &vtable);
    EXPECT_TRUE(TextEquals("  /**\n"
                           "   * lost\n"
                           "   *\n"
                           "   * @return    Error: Unable to open type library which describes this type\n"
                           "   * @exception java.io.IOException If there are interop problems.\n"
                           "   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo "
                           "component throws an exception.\n"
                           "   */\n"
                           "  public Object lost  () throws java.io.IOException, "
                           "com.tovu.plenar.interop.AutomationException",
                           declaration.GetString()));
    // The signature alone, without the doc comment, is what the adapter method is built from.
    const CString signature = declaration.Mid(signatureStart);
    EXPECT_TRUE(TextEquals(
        "  public Object lost  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException",
        signature.GetString()));
    // The adapter method is that signature followed by a body that only returns null, formed with
    // line feeds.
    EXPECT_TRUE(TextEquals(
        std::string(signature.GetString()) + " {\n    return null;\n  }\n\n",
        EventWriter::AdapterMethod(member, Printer::Formed{signature, Printer::kLineFeeds}).GetString()));
}

// Names that would put a generated file outside the output directory are refused before
// any file of the interface is opened.
TEST(InterfaceFileNames, RefusedBeforeAnyFileIsOpened)
{
    TempDir temp;
    ScopedEnv registry("WEMBREL_REGISTRY", (temp / "registry.reg").string());
    CDrevikerator generator(nullptr);
    CLibrary library;
    const fs::path out = temp / "out";
    fs::create_directories(out);
    // The folder is passed with a trailing separator.
    CString dir = (out.string() + "/").c_str();

    struct {
        const char* typeName;
        const char* memberName;
    } cases[] = {{"../IEscape", "fire"}, {"IEvents", "a/b"}, {"IEvents", "x..y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memberName);
        CInterface iface;
        iface.m_strName = c.typeName;
        iface.m_strGuid = "11111111-2222-3333-4444-555555555555";
        iface.m_bSourceInterface = true;
        CMember* member = new CMember();
        member->m_strName = c.memberName;
        member->m_pReturn = new CParameter();
        iface.m_arrMembers.Add(member);

        bool refused = false;
        try {
            // Only a CFileException with cause badPath counts as refused; no exception leaves
            // refused false and fails the case.
            generator.WriteInterface(&iface, dir, library);
        } catch (CFileException* e) {
            refused = e->m_cause == CFileException::badPath;
            e->Delete();
        }
        EXPECT_TRUE(refused);
        // The output folder must still be empty after each refused interface.
        EXPECT_TRUE(fs::is_empty(out));
    }
}
// The files an interface's writers write are those its plan names (from which the run finds the
// types whose files collide): the Java interface, the proxy and, for a source interface, the
// adapter and one event class per member.
TEST(InterfaceFileNames, WrittenFilesAreThoseThePlanNames)
{
    // Records every file name the generator reports; the second argument is ignored.
    struct Collecting : COutputEvents {
        void CodeGenerated(CString fileName, CString) override { files.insert(fileName.str()); }
        std::set<std::string> files;
    };
    for (const bool source : {false, true}) {
        SCOPED_TRACE(source);
        Collecting events;
        CDrevikerator generator(&events);
        // File generation is off, so the run only reports names, and /planned/ is a folder the
        // test never creates.
        generator.SetGenerateFiles(false);
        CLibrary library;
        CString dir = "/planned/";
        CInterface iface;
        iface.m_strName = "IPlanned";
        iface.m_strGuid = "11111111-2222-3333-4444-555555555555";
        iface.m_bSourceInterface = source;
        for (const char* name : {"fire", "stop"}) {
            CMember* member = new CMember();
            member->m_strName = name;
            member->m_pReturn = new CParameter();
            member->m_pReturn->m_strJavaType = "void";
            iface.m_arrMembers.Add(member);
        }
        generator.WriteInterface(&iface, dir, library);

        std::set<std::string> planned;
        // A planned file's full name is its name followed by its ending.
        for (const OutputFileName& file : InterfaceWriter::OutputFiles(iface))
            planned.insert(file.name.str() + file.ending);
        EXPECT_EQ(planned, events.files);
        // A plain interface plans the Java interface and the proxy; a source interface adds the
        // adapter and one event class for each of its two members, 2 + 1 + 2 = 5.
        EXPECT_EQ(source ? 5u : 2u, planned.size());
    }
}

// widl gives the three Item overloads of IModelDual one DISPID: the interface declares the
// constant once, for the first member, and still compiles.
TEST(DispidConstants, RepeatedDispidIsDeclaredOnce)
{
    TempDir temp;
    const fs::path out = temp / "model";
    // Generated with no options and documentation off, into a folder of its own.
    ASSERT_EQ(GenerateLibrary("model_main_win32", "iface.model", out, {}, false), "");
    const std::string text = ReadFile(out / "IModelDual.java");
    const std::string line = "  String DISPID_3_NAME = \"item\";\r\n";
    ASSERT_NE(text.find(line), std::string::npos);
    // Searches only the text after the first declaration; npos means no second DISPID_3_NAME
    // follows it.
    EXPECT_EQ(text.find("DISPID_3_NAME", text.find(line) + line.size()), std::string::npos);
    // Compiling shows the three Item overloads sharing the one constant still make valid Java.
    const JavaCompileResult compiled = CompileJava(out);
    EXPECT_TRUE(compiled.ok) << compiled.output;
}
}  // namespace
