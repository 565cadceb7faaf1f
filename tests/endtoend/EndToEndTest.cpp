// The whole main road over every type library the build compiles: the fixtures of
// tests/fixtures, stdole2 and the bundled examples. Each library is mapped as a user maps it
// (its own package and output folder, and every library it imports, stdole2 included, with a
// package and folder of their own so that references to their types resolve), the real
// program runs over the mapping file, javac compiles everything it wrote and every BeanInfo
// class it wrote is loaded: once plainly, once with every coclass marked as a control, and
// once with all libraries in one mapping file. Then every library runs again through the
// generator in a child process with option sets the command line cannot set (documentation
// and controls among them). A few blocks of the corner libraries are compared whole.
#include "TestSupport.h"

#include "CDrevikerator.h"
#include "CLibrary.h"
#include "CWembrelApp.h"
#include "COutputEvents.h"
#include "OptionValues.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using namespace drevik::test;

struct Library {
    std::string name;  // file base name
    fs::path typeLibrary;
    fs::path idl;  // its source, for the libraries it imports
};

void PrintTo(const Library& library, std::ostream* os)
{
    *os << library.name;
}

// Every .tlb directly in the folder, with its IDL of the same name in the source folder. Those
// named bad_* are left out: they hold what a run refuses or reports (files that collide,
// names that cannot be Java), so their output is not whole.
void AddLibraries(std::vector<Library>& libraries, const fs::path& folder, const fs::path& sources)
{
    std::error_code ec;
    std::vector<Library> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tlb"
            && entry.path().stem().string().rfind("bad_", 0) != 0) {
            const std::string name = entry.path().stem().string();
            found.push_back({name, entry.path(), sources / (name + ".idl")});
        }
    }
    std::sort(found.begin(), found.end(), [](const Library& a, const Library& b) { return a.name < b.name; });
    libraries.insert(libraries.end(), found.begin(), found.end());
}

const std::vector<Library>& AllLibraries()
{
    static const std::vector<Library> libraries = [] {
        std::vector<Library> all;
        all.push_back({"stdole2", BinDir() / "stdole2.tlb", SourceDir() / "src/stdole/stdole2.idl"});
        // The automation interface's library, as the build installs it beside the program.
        all.push_back(
            {"WembrelLib", BinDir() / "WembrelLib.tlb", SourceDir() / "src/automation/WembrelLib.idl"});
        AddLibraries(all, FixtureDir(), SourceDir() / "tests/fixtures");
        AddLibraries(all, DREVIK_EXAMPLE_DIR, SourceDir() / "examples");
        return all;
    }();
    return libraries;
}

const Library* FindLibrary(const std::string& name)
{
    for (const Library& library : AllLibraries())
        if (library.name == name)
            return &library;
    return nullptr;
}

// The file names that the library's IDL imports with importlib("...").
std::vector<std::string> ImportedNames(const Library& library)
{
    std::ifstream in(library.idl);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex importlib(R"(importlib\s*\(\s*"([^"]+)\.tlb"\s*\))");
    std::vector<std::string> names;
    for (std::sregex_iterator it(source.begin(), source.end(), importlib), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

// The library first, then every library it imports directly or indirectly, and stdole2,
// which a user always maps.
std::vector<const Library*> MappedLibraries(const Library& library)
{
    std::vector<const Library*> mapped = {&library};
    std::set<std::string> seen = {library.name};
    for (size_t i = 0; i < mapped.size(); ++i) {
        std::vector<std::string> names = ImportedNames(*mapped[i]);
        names.push_back("stdole2");
        for (const std::string& name : names) {
            const Library* imported = FindLibrary(name);
            if (imported && seen.insert(name).second)
                mapped.push_back(imported);
        }
    }
    return mapped;
}

std::string PackageOf(const Library& library)
{
    std::string package = "e2e.";
    for (char c : library.name)
        package += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return package;
}

// The mapping file: one line per mapped library, each generating into out/<name>.
std::string MappingText(const std::vector<const Library*>& mapped, const fs::path& out)
{
    std::string text;
    for (const Library* library : mapped)
        text += library->typeLibrary.string() + ", " + PackageOf(*library) + ", "
                + (out / library->name).string() + "\n";
    return text;
}

// The CLSIDs of the library's coclasses, as the registry names them.
std::vector<std::string> CoclassIds(const Library& library)
{
    std::vector<std::string> ids;
    BSTR path = CString(library.typeLibrary.c_str()).AllocSysString();
    ITypeLib* lib = nullptr;
    const HRESULT loaded = LoadTypeLib(path, &lib);
    SysFreeString(path);
    if (FAILED(loaded) || !lib) {
        ADD_FAILURE() << "cannot load " << library.typeLibrary;
        return ids;
    }
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        ITypeInfo* info = nullptr;
        if (FAILED(lib->GetTypeInfo(i, &info)) || !info)
            continue;
        TYPEATTR* attr = nullptr;
        if (SUCCEEDED(info->GetTypeAttr(&attr)) && attr) {
            if (attr->typekind == TKIND_COCLASS) {
                RPC_CSTR text = nullptr;
                if (UuidToStringA(&attr->guid, &text) == RPC_S_OK) {
                    ids.push_back(reinterpret_cast<const char*>(text));
                    RpcStringFreeA(&text);
                }
            }
            info->ReleaseTypeAttr(attr);
        }
        info->Release();
    }
    lib->Release();
    return ids;
}

// Compiles what a run wrote below out (a run that wrote no Java file has nothing to compile),
// then loads every BeanInfo class it wrote and checks that its descriptors were built: a
// descriptor that names a method the class does not have fails only at run time.
void ExpectJavaCompiles(const fs::path& out)
{
    std::vector<std::string> beanInfos;
    bool anyJava = false;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& file = it->path();
        anyJava = anyJava || file.extension() == ".java";
        const std::string stem = file.stem().string();
        if (file.extension() == ".java" && stem.size() > 8 && stem.substr(stem.size() - 8) == "BeanInfo") {
            std::istringstream text(ReadFile(file));
            std::string package;
            text >> package >> package;  // "package <name>;"
            beanInfos.push_back(package.substr(0, package.size() - 1) + "." + stem);
        }
    }
    if (!anyJava)
        return;
    TempDir classes;
    if (!beanInfos.empty())
        fs::copy_file(SourceDir() / "tests/coclasses/BeanInfoCheck.java", out / "BeanInfoCheck.java");
    const JavaCompileResult compiled = CompileJava(out, classes.path());
    ASSERT_TRUE(compiled.ok) << compiled.output;
    if (beanInfos.empty())
        return;
    std::vector<std::string> argv = {JavaProgram().string(), "-Djava.awt.headless=true", "-cp",
                                     classes.path().string() + ":" + JavaStubClasses().string(),
                                     "BeanInfoCheck"};
    argv.insert(argv.end(), beanInfos.begin(), beanInfos.end());
    const CommandResult check = RunCommand(argv);
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
}

// A registry store that marks every coclass of the libraries as a control, as a user imports
// the markers from a Windows export.
std::string ControlRegistry(const std::vector<const Library*>& libraries)
{
    std::string registry = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (const Library* library : libraries)
        for (const std::string& id : CoclassIds(*library))
            registry += "[HKEY_CLASSES_ROOT\\CLSID\\{" + id + "}\\Control]\r\n\r\n";
    return registry;
}

// Maps the library as a user would and runs drevik /silent over the mapping file in the
// environment's folder (with the registry store holding the given text, when there is one);
// the Java lands below <folder>/java.
CommandResult RunMapped(const Library& library, const IsolatedEnvironment& environment,
                        const std::string& registry = {})
{
    if (!registry.empty())
        WriteFile(environment.registry(), registry);
    const fs::path mapping = environment.folder() / "mapping.txt";
    WriteFile(mapping, MappingText(MappedLibraries(library), environment.folder() / "java"));
    return RunDrevik({"/silent", mapping.string()}, environment.folder());
}

// RunMapped, then status 0, only the closing line on standard output, no message box on
// standard error, and Java that compiles.
void RunAndCompile(const Library& library, const std::string& registry = {})
{
    IsolatedEnvironment environment;
    const CommandResult run = RunMapped(library, environment, registry);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kClosingLine);
    EXPECT_EQ(run.err, "");
    const fs::path out = environment.folder() / "java";
    EXPECT_TRUE(fs::is_directory(out / library.name)) << "no output folder for " << library.name;
    ExpectJavaCompiles(out);
}

std::string LibraryName(const ::testing::TestParamInfo<Library>& info)
{
    return info.param.name;
}

class CommandLineRun : public ::testing::TestWithParam<Library>
{
};

TEST_P(CommandLineRun, GeneratesJavaThatCompiles)
{
    RunAndCompile(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryLibrary, CommandLineRun, ::testing::ValuesIn(AllLibraries()), LibraryName);

// Every library in one mapping file, as a user maps a whole set of components at once: types
// that several libraries declare (copies of IUnknown and IDispatch) and libraries that
// import each other meet in one run; once plainly, once with every coclass a control.
TEST(AllLibraries, InOneMappingFileGenerateJavaThatCompiles)
{
    std::vector<const Library*> all;
    for (const Library& library : AllLibraries())
        all.push_back(&library);
    for (const bool withControls : {false, true}) {
        SCOPED_TRACE(withControls ? "controls" : "plain");
        IsolatedEnvironment environment;
        if (withControls)
            WriteFile(environment.registry(), ControlRegistry(all));
        const fs::path out = environment.folder() / "java";
        const fs::path mapping = environment.folder() / "mapping.txt";
        WriteFile(mapping, MappingText(all, out));

        const CommandResult run = RunDrevik({"/silent", mapping.string()}, environment.folder());
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.out, kClosingLine);
        EXPECT_EQ(run.err, "");
        ExpectJavaCompiles(out);
    }
}

// The libraries that hold a coclass.
std::vector<Library> LibrariesWithCoclasses()
{
    std::vector<Library> libraries;
    for (const Library& library : AllLibraries())
        if (!CoclassIds(library).empty())
            libraries.push_back(library);
    return libraries;
}

class ControlRun : public ::testing::TestWithParam<Library>
{
};

// Every coclass of the library marked as a control: control classes and their BeanInfo classes
// are written.
TEST_P(ControlRun, GeneratesControlsThatCompile)
{
    RunAndCompile(GetParam(), ControlRegistry({&GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(EveryLibraryWithCoclasses, ControlRun, ::testing::ValuesIn(LibrariesWithCoclasses()),
                         LibraryName);

// ---------------------------------------------------------------------------------------
// The generator with the options that only SetOption reaches

struct Option {
    int id;
    bool value;
};

struct OptionSet {
    const char* name;
    std::vector<Option> options;  // set after the command line's batch options
    bool controls = false;        // every coclass of the library marked as a control
    bool documentation = false;   // documentation on, with nothing in the databases
};

const OptionSet kOptionSets[] = {
    {"RetryArraysInStar",
     {{CDrevikerator::RetryOnReject, true},
      {CDrevikerator::ArraysAsObjects, true},
      {CDrevikerator::TreatInStarAsIn, true},
      {CDrevikerator::MakeSerializable, false}}},
    {"DispatchOnly",
     {{CDrevikerator::IDispatchOnly, true},
      {CDrevikerator::LowerCaseMemberNames, false},
      {CDrevikerator::DontGenerateDisp, true}}},
    {"BatchOptionsOff",
     {{CDrevikerator::GenBeanInfo, false},
      {CDrevikerator::RenameConflictingInterfaceMethods, false},
      {CDrevikerator::MakeClsidsPublic, false},
      {CDrevikerator::GenerateDeprecatedConstructors, false},
      {CDrevikerator::ImplementConflictingInterfaces, false},
      {CDrevikerator::AwtForOcxs, false},
      {CDrevikerator::ReuseMethods, false},
      {CDrevikerator::OmitRestrictedMethods, false},
      {CDrevikerator::DontRenameSameMethods, true},
      {CDrevikerator::NewMarshallingCode, true},
      {CDrevikerator::AttemptNonDual, false}}},
    {"DocumentedControls",
     {{CDrevikerator::RetryOnReject, true},
      {CDrevikerator::ReuseMethods, false},
      {CDrevikerator::DontRenameSameMethods, true}},
     true,
     true},
    {"DispatchOnlyControls",
     {{CDrevikerator::IDispatchOnly, true},
      {CDrevikerator::ArraysAsObjects, true},
      {CDrevikerator::MakeSerializable, false}},
     true},
};

void PrintTo(const OptionSet& optionSet, std::ostream* os)
{
    *os << optionSet.name;
}

// What the command line does, in this process: the batch options, then the given ones, every
// mapped library registered with its package and folder, one Generate call for them all.
// Returns the failure text, empty on success.
std::string GenerateMapped(const std::vector<const Library*>& mapped, const fs::path& out,
                           const OptionSet& optionSet)
{
    HMODULE resources = LoadLibraryA((BinDir() / "drevikEnglishResourceDll.dll").c_str());
    if (!resources)
        return "the satellite resource library does not load";
    AfxSetResourceHandle(resources);
    try {
        COutputEvents events;
        CDrevikerator generator(&events);
        drevik::SetBatchOptions(generator);
        for (const Option& option : optionSet.options)
            generator.SetOption(option.id, BoolVariant(option.value));
        generator.Documentation().SetDocEnabled(optionSet.documentation);
        for (const Library* library : mapped) {
            const fs::path folder = out / library->name;
            fs::create_directories(folder);
            CLibrary::SetLibraryPackage(library->typeLibrary.c_str(), PackageOf(*library).c_str());
            CLibrary::AddLibraryToGenerate(library->typeLibrary.c_str(), folder.c_str());
        }
        generator.Generate("", "", "");
    } catch (CException* e) {
        char text[512] = "";
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        return std::string("exception: ") + text;
    } catch (const _com_error& e) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(e.Error()));
        return std::string("_com_error ") + code;
    }
    return {};
}

using OptionRunParam = std::tuple<OptionSet, Library>;

class OptionRun : public ::testing::TestWithParam<OptionRunParam>
{
};

// Every library once more with each option set: the generation completes and its Java compiles.
TEST_P(OptionRun, GeneratesJavaThatCompiles)
{
    const auto& [optionSet, library] = GetParam();
    IsolatedEnvironment environment;
    const fs::path out = environment.folder() / "java";
    if (optionSet.controls)
        WriteFile(environment.registry(), ControlRegistry({&library}));
    const std::vector<const Library*> mapped = MappedLibraries(library);
    const std::string failure = RunInChildProcess([&] { return GenerateMapped(mapped, out, optionSet); });
    ASSERT_EQ(failure, "");
    ExpectJavaCompiles(out);
}

INSTANTIATE_TEST_SUITE_P(EveryLibrary, OptionRun,
                         ::testing::Combine(::testing::ValuesIn(kOptionSets),
                                            ::testing::ValuesIn(AllLibraries())),
                         [](const ::testing::TestParamInfo<OptionRunParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

// The text from the line that starts with `start` up to the end of the first line after it
// that equals `end`; "" when there is none.
std::string Block(const std::string& text, const std::string& start, const std::string& end)
{
    const size_t from = text.find(start);
    if (from == std::string::npos)
        return {};
    const size_t to = text.find("\n" + end + "\n", from);
    return to == std::string::npos ? std::string() : text.substr(from, to + end.size() + 2 - from);
}

// A delegating method of a coclass whose parameter has the name of the caught exception:
// the catch clause takes the clash prefix, the parameter keeps its name.
TEST(CornerLibrary, DelegatingMethodCatchesUnderAFreeName)
{
    const Library* corners = FindLibrary("e2e_corners");
    ASSERT_NE(corners, nullptr);
    IsolatedEnvironment environment;
    ASSERT_EQ(RunMapped(*corners, environment).exitStatus, 0);
    const fs::path out = environment.folder() / "java";

    const std::string widget = ToLf(ReadFile(out / "e2e_corners/E2eWidget.java"));
    EXPECT_TRUE(TextEquals(
        "  public int locals  (\n"
        "              int parameters,\n"
        "              int res,\n"
        "              int wrapper,\n"
        "              int automationException,\n"
        "              int retry,\n"
        "              int i) throws java.io.IOException, com.tovu.plenar.interop.AutomationException {\n"
        "    try {\n"
        "      if (d_IE2eMoreProxy == null)\n"
        "        d_IE2eMoreProxy = new e2e.e2e_corners.IE2eMoreProxy(d_IE2eMoreProxy);\n"
        "      return d_IE2eMoreProxy.locals(parameters,res,wrapper,automationException,retry,i);\n"
        "    } catch(com.tovu.plenar.interop.AutomationException tovu_automationException) {\n"
        "      tovu_automationException.fillInStackTrace();\n"
        "      throw tovu_automationException;\n"
        "    }\n"
        "  }\n",
        Block(widget, "  public int locals  (", "  }")));
}

// A control that implements a dispinterface which another coclass fires: its class methods
// for that interface take the event object, and so does the BeanInfo's method descriptor.
TEST(ChainsLibrary, ControlMethodOfASourceInterfaceIsDescribedWithItsEventObject)
{
    const Library* chains = FindLibrary("e2e_chains");
    ASSERT_NE(chains, nullptr);
    IsolatedEnvironment environment;
    const std::string registry =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CLASSES_ROOT\\CLSID\\{e2e0c000-0000-4000-8000-000000000242}\\Control]\r\n\r\n";
    ASSERT_EQ(RunMapped(*chains, environment, registry).exitStatus, 0);
    const fs::path out = environment.folder() / "java";

    const std::string beanInfo = ToLf(ReadFile(out / "e2e_chains/E2eListenerBeanInfo.java"));
    EXPECT_TRUE(TextEquals(
        "        java.lang.reflect.Method method = beanClass.getMethod(\"startup\", new Class[] { "
        "e2e.e2e_chains.__E2eApplicationEventsStartupEvent.class} );\n"
        "        java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[1];\n"
        "        paramDescs[0] = new java.beans.ParameterDescriptor();\n"
        "        paramDescs[0].setName(\"theEvent\");\n"
        "        paramDescs[0].setShortDescription(\"The event\");\n"
        "        java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, "
        "paramDescs);\n"
        "        methodDescriptor.setShortDescription(\"\");\n"
        "        methodDescriptorsVector.add(methodDescriptor);\n",
        Block(beanInfo, "        java.lang.reflect.Method method = beanClass.getMethod(\"startup\"",
              "        methodDescriptorsVector.add(methodDescriptor);")));
    ExpectJavaCompiles(out);
}

// The bundled example as scripts/example runs it: its own mapping file, in the folder that
// holds the library.
TEST(BundledExample, MappingFileGeneratesJavaThatCompiles)
{
    const Library* shapes = FindLibrary("shapes");
    ASSERT_NE(shapes, nullptr);
    IsolatedEnvironment environment;
    fs::copy_file(shapes->typeLibrary, environment.folder() / "shapes.tlb");
    const CommandResult run =
        RunDrevik({"/silent", (SourceDir() / "examples/mapping.txt").string()}, environment.folder());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kClosingLine);
    EXPECT_EQ(run.err, "");
    ExpectJavaCompiles(environment.folder() / "java");
}

}  // namespace
