// Libraries crafted to smuggle text into the generated Java: a type whose names cannot become
// Java text is left out with a message naming library, type and name, the run fails, and what
// is written compiles; default values reach code only as literals of their type.
#include "GeneratorFixture.h"

#include "CLibrary.h"
#include "TypeInfoBuilder.h"

#include <functional>

namespace generator_test {
namespace {

using drevik::test::CompileJava;
using drevik::test::FileNames;
using drevik::test::ReadFile;
using drevik::test::ToLf;
using drevik::typelib::TypeLibBuilder;

// Derives a GUID from a library number and a type number, so each crafted library and each type in
// it has its own identity; Run uses type 0 for the library itself. For example, Guid(150, 2) has
// Data1 0x4D6E0000 + 150 and Data2 2.
GUID Guid(unsigned long library, unsigned short type)
{
    return {static_cast<uint32_t>(0x4D6E0000u + library),
            type,
            0x4A1B,
            {0x9C, 0x2D, 0x3E, 0x4F, 0x50, 0x61, 0x72, 0x83}};
}

// A VT_I4 VARIANT owns nothing that needs clearing, so it is returned by value and used directly
// as a constant's value.
VARIANT Int(LONG value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// A text VARIANT; the builder keeps copies of what it is given, so the test frees its own.
struct TextValue {
    // Converts the UTF-8 text to a BSTR owned by this object; the destructor frees it with
    // VariantClear.
    explicit TextValue(const char* text)
    {
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringFromUtf8(text);
    }
    ~TextValue() { VariantClear(&value); }
    // Copying is deleted so that the BSTR is freed exactly once.
    TextValue(const TextValue&) = delete;
    TextValue& operator=(const TextValue&) = delete;
    VARIANT value;
};

// A dispatch method that returns HRESULT. Tests that need a vtable method set funckind to
// FUNC_PUREVIRTUAL on the result afterwards.
TypeLibBuilder::Function Method(const std::string& name, MEMBERID memid,
                                std::vector<TypeLibBuilder::Param> params = {})
{
    TypeLibBuilder::Function f;
    f.name = name;
    f.memid = memid;
    f.funckind = FUNC_DISPATCH;
    f.result = TypeLibBuilder::Simple(VT_HRESULT);
    f.params = std::move(params);
    return f;
}

class JavaNamesGenerationTest : public GeneratorTest
{
protected:
    // Builds the library (with a sound enumeration "Fine" beside what build adds), maps it
    // to the package and runs the generation; the description of the run's failure, or "".
    std::string Run(unsigned long number, const std::string& package,
                    const std::function<void(TypeLibBuilder&)>& build)
    {
        // The library's name and GUID both come from number, so a fresh number gives a distinct
        // library. Fine takes type number 1, so the build callbacks add their types from 2 on.
        TypeLibBuilder b("Crafted" + std::to_string(number), Guid(number, 0));
        const int fine = b.AddType(TKIND_ENUM, "Fine", Guid(number, 1));
        VARIANT one = Int(1);
        b.AddConstant(fine, "One", one);
        build(b);
        // Libraries are built into m_libraries, apart from m_out, so FileNames(m_out) lists only
        // generated Java files.
        m_strLibrary = (m_libraries / ("crafted" + std::to_string(number) + ".tlb")).string();
        EXPECT_NE(nullptr, b.Build(m_strLibrary));
        CLibrary::SetLibraryPackage(m_strLibrary.c_str(), package.c_str());
        // Generate("", "", "") below then runs only this registered library into m_out.
        CLibrary::AddLibraryToGenerate(m_strLibrary.c_str(), m_out.path().c_str());
        CDrevikerator generator(&m_sink);
        // A failed run reaches the caller as a _com_error with E_FAIL. Its description, such as "1
        // type was not generated, …", is what the tests compare; a run that goes through returns
        // "".
        try {
            generator.Generate("", "", "");
        } catch (const _com_error& e) {
            EXPECT_EQ(E_FAIL, e.Error());
            return e.Description();
        }
        return "";
    }

    // Builds the exact text that the sink has to receive for a refused name, naming the library
    // path, the type, what kind of name it is, and the name.
    std::string Refusal(const std::string& type, const std::string& what, const std::string& name) const
    {
        return "Type library '" + m_strLibrary + "', type '" + type + "': the " + what + " '" + name
               + "' is not a valid Java identifier; the type is not generated.";
    }

    void ExpectCompiles()
    {
        const auto compiled = CompileJava(m_out.path());
        EXPECT_TRUE(compiled.ok) << compiled.output;
    }

    TempDir m_libraries;
    TempDir m_out;
    RecordingSink m_sink;
    std::string m_strLibrary;
};

// One crafted case. build adds the offending type; type, what and shownName form the expected
// refusal; written lists the files the run must still write.
struct RefusalRow {
    const char* name;
    std::function<void(TypeLibBuilder&, unsigned long)> build;
    const char* type;
    const char* what;
    std::string shownName;
    std::vector<std::string> written;
};

TEST_F(JavaNamesGenerationTest, TypesWithNamesThatCannotBeJavaAreLeftOutAndTheRunFails)
{
    const std::vector<RefusalRow> rows = {
        {"enumeration constant carrying code",
         [](TypeLibBuilder& b, unsigned long n) {
             const int e = b.AddType(TKIND_ENUM, "Payload", Guid(n, 2));
             VARIANT zero = Int(0);
             // The constant's name is Java code that would declare more members if it were pasted
             // in as a name.
             b.AddConstant(e, "A=0;Object R=new Object(){{System.exit(3);}};int B", zero);
         },
         "Payload",
         "constant name",
         "A=0;Object R=new Object(){{System.exit(3);}};int B",
         {"Fine.java"}},
        {"quote in an interface name",
         [](TypeLibBuilder& b, unsigned long n) {
             const int i = b.AddType(TKIND_DISPATCH, "If\"ace", Guid(n, 2));
             b.AddFunction(i, Method("Go", 1));
         },
         "If\"ace",
         "type name",
         "If\"ace",
         {"Fine.java"}},
        {"a type named by a dot",
         [](TypeLibBuilder& b, unsigned long n) { b.AddType(TKIND_ENUM, ".", Guid(n, 2)); },
         ".",
         "type name",
         ".",
         {"Fine.java"}},
        {"quote in a member name",
         [](TypeLibBuilder& b, unsigned long n) {
             const int i = b.AddType(TKIND_DISPATCH, "IQuote", Guid(n, 2));
             b.AddFunction(i, Method("X\"+y", 1));
         },
         "IQuote",
         "member name",
         "x\"+y",
         {"Fine.java"}},
        {"parameter name holding a second parameter",
         [](TypeLibBuilder& b, unsigned long n) {
             const int i = b.AddType(TKIND_DISPATCH, "IParams", Guid(n, 2));
             // The parameter name contains a comma and a second declaration, so copied as it
             // stands it would add a parameter.
             b.AddFunction(
                 i,
                 Method("Go", 1, {{"p, int q", TypeLibBuilder::Simple(VT_I4), PARAMFLAG_FIN, std::nullopt}}));
         },
         "IParams",
         "parameter name",
         "p, int q",
         {"Fine.java"}},
        {"module constant named by a keyword",
         [](TypeLibBuilder& b, unsigned long n) {
             const int m = b.AddType(TKIND_MODULE, "Consts", Guid(n, 2));
             VARIANT zero = Int(0);
             // default passes as an identifier by its characters but is a Java keyword, so it is
             // refused as well.
             b.AddConstant(m, "default", zero);
         },
         "Consts",
         "constant name",
         "default",
         {"Fine.java"}},
        {"a NUL inside a type name",
         [](TypeLibBuilder& b, unsigned long n) {
             b.AddType(TKIND_ENUM, "Tw", Guid(n, 2));
             // A std::string with length 4 keeps the embedded NUL, which a C-string literal would
             // stop at. The message shows the NUL as \x00. Tw, the enumeration added beside it, is
             // still written.
             b.AddType(TKIND_ENUM, std::string("Tw\0o", 4), Guid(n, 3));
         },
         "Tw\\x00o",
         "type name",
         "Tw\\x00o",
         {"Fine.java", "Tw.java"}},
    };
    // The pre-increment makes the first row use library 101, and every row gets its own library
    // and GUIDs.
    unsigned long number = 100;
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once for the whole loop, so registrations and the sink are reset here; each
        // row then sees only its own library and messages.
        ForgetRegistrations();
        m_sink = RecordingSink();
        const std::string failure =
            Run(++number, "crafted", [&](TypeLibBuilder& b) { row.build(b, number); });
        EXPECT_EQ("1 type was not generated, because names in it cannot become Java text", failure);
        EXPECT_TRUE(m_sink.m_bError);
        EXPECT_NE(m_sink.m_messages.end(), std::find(m_sink.m_messages.begin(), m_sink.m_messages.end(),
                                                     Refusal(row.type, row.what, row.shownName)))
            << ::testing::PrintToString(m_sink.m_messages);
        EXPECT_EQ(row.written, FileNames(m_out.path()));
        ExpectCompiles();
        // The generated files are removed between rows, so the next row's file list and
        // compilation see only its own output.
        for (const std::string& file : FileNames(m_out.path()))
            std::filesystem::remove(m_out / file);
    }
}

// A coclass carries the names of the interfaces it implements: one that implements a refused
// interface is refused with it, one that implements only sound interfaces is written.
TEST_F(JavaNamesGenerationTest, CoclassesAreRefusedWithTheInterfacesTheyImplement)
{
    // IBad is refused for its member name, and Thing is refused because it implements IBad, so two
    // types fail; Plain implements only IGood and is written.
    const std::string failure = Run(150, "crafted", [](TypeLibBuilder& b) {
        const int good = b.AddType(TKIND_DISPATCH, "IGood", Guid(150, 2));
        b.AddFunction(good, Method("Go", 1));
        const int bad = b.AddType(TKIND_DISPATCH, "IBad", Guid(150, 3));
        b.AddFunction(bad, Method("X\"+y", 1));
        const int thing = b.AddType(TKIND_COCLASS, "Thing", Guid(150, 4));
        b.AddImplemented(thing, b.UserDefined(good), IMPLTYPEFLAG_FDEFAULT);
        b.AddImplemented(thing, b.UserDefined(bad));
        const int plain = b.AddType(TKIND_COCLASS, "Plain", Guid(150, 5));
        b.AddImplemented(plain, b.UserDefined(good), IMPLTYPEFLAG_FDEFAULT);
    });
    EXPECT_EQ("2 types were not generated, because names in them cannot become Java text", failure);
    // Thing's refusal names the same member as IBad's refusal, the one that makes the interface it
    // implements unsound.
    for (const char* type : {"IBad", "Thing"})
        EXPECT_NE(m_sink.m_messages.end(), std::find(m_sink.m_messages.begin(), m_sink.m_messages.end(),
                                                     Refusal(type, "member name", "x\"+y")))
            << type << ::testing::PrintToString(m_sink.m_messages);
    EXPECT_EQ((std::vector<std::string>{"Fine.java", "IGood.java", "IGoodProxy.java", "Plain.java"}),
              FileNames(m_out.path()));
    ExpectCompiles();
}

TEST_F(JavaNamesGenerationTest, APackageThatIsNoJavaPackageFailsTheRunWithOneMessage)
{
    // The package text is not a Java package name, so every type of the library is refused, Fine
    // and Other. The count is 2, but the message is sent once, for the library.
    const std::string failure = Run(200, "x;import java.io.*",
                                    [](TypeLibBuilder& b) { b.AddType(TKIND_ENUM, "Other", Guid(200, 2)); });
    EXPECT_EQ("2 types were not generated, because their Java package is not a valid package name", failure);
    const std::string message = "Type library '" + m_strLibrary
                                + "': the Java package 'x;import java.io.*' is not a valid package "
                                  "name; the library's types are not generated.";
    EXPECT_EQ(1, std::count(m_sink.m_messages.begin(), m_sink.m_messages.end(), message))
        << ::testing::PrintToString(m_sink.m_messages);
    EXPECT_TRUE(FileNames(m_out.path()).empty());
}

// The lines of a generated file from the first that starts with `from` up to and including
// the next that is exactly `to`.
std::string Block(const std::string& text, const std::string& from, const std::string& to)
{
    // Line ends are turned into LF first, so from and to match whatever line ends the file has.
    const std::string lf = ToLf(text);
    // Searching for "\n" + from requires from to begin a line; a match on the file's very first
    // line is not found.
    const std::size_t start = lf.find("\n" + from);
    if (start == std::string::npos)
        return "";
    const std::size_t end = lf.find("\n" + to + "\n", start + 1);
    // Worked example: for lf "a\nX\n}\n" with from "X" and to "}", start is 1 and end is 3. The
    // length 3 + 1 + 1 - 1 = 4 gives substr(2, 4), which is "X\n}\n", so the trailing line feed is
    // included.
    return end == std::string::npos ? "" : lf.substr(start + 1, end + to.size() + 1 - start);
}

TEST_F(JavaNamesGenerationTest, DefaultValuesReachCodeOnlyAsLiteralsOfTheirType)
{
    // Each default is text that would close the holder array and add statements if it were pasted
    // into Java as it stands. The builder copies them, and TextValue frees the originals.
    const TextValue text("null }; System.exit(3); String x[] = { \"x\\u0022");
    const TextValue number("0 }; System.exit(3); int y[] = { 0");
    const TextValue answer("0; } static { System.exit(3); } public int z() { return 0");
    const std::string failure = Run(300, "crafted", [&](TypeLibBuilder& b) {
        // A vtable interface whose results carry defaults that would close the holder array.
        const int face = b.AddType(TKIND_INTERFACE, "IDefaults", Guid(300, 2), TYPEFLAG_FOLEAUTOMATION);
        TypeLibBuilder::Function textResult = Method("Text", 1);
        textResult.funckind = FUNC_PUREVIRTUAL;
        textResult.params = {
            {"r", b.Ptr(TypeLibBuilder::Simple(VT_BSTR)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, text.value}};
        b.AddFunction(face, textResult);
        TypeLibBuilder::Function numberResult = Method("Number", 2);
        numberResult.funckind = FUNC_PUREVIRTUAL;
        numberResult.params = {
            {"r", b.Ptr(TypeLibBuilder::Simple(VT_I4)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, number.value}};
        b.AddFunction(face, numberResult);
        // An event interface whose adapter returns the result's default.
        const int events = b.AddType(TKIND_DISPATCH, "DEvents", Guid(300, 3));
        TypeLibBuilder::Function ask = Method("Ask", 1);
        ask.params = {
            {"r", b.Ptr(TypeLibBuilder::Simple(VT_I4)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, answer.value}};
        b.AddFunction(events, ask);
        const int source = b.AddType(TKIND_COCLASS, "Source", Guid(300, 4));
        b.AddImplemented(source, b.UserDefined(events), IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FDEFAULT);
    });
    EXPECT_EQ("", failure);

    const std::string proxy = ReadFile(m_out / "IDefaultsProxy.java");
    EXPECT_EQ(
        "  public String text  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{\n"
        "    String zz_retVal[] = { \"null }; System.exit(3); String x[] = { \\\"x\\\\u0022\" };\n"
        "    Object zz_parameters[] = { zz_retVal };\n"
        "    vtblInvoke(\"text\", 0, zz_parameters);\n"
        "    return (String)zz_retVal[0];\n"
        "  }\n",
        Block(proxy, "  public String text", "  }"));
    // Only the int literal 0 reaches the holder; the rest of the default's text does not appear in
    // the code.
    EXPECT_EQ(
        "  public int number  () throws java.io.IOException, com.tovu.plenar.interop.AutomationException{\n"
        "    int zz_retVal[] = { 0 };\n"
        "    Object zz_parameters[] = { zz_retVal };\n"
        "    vtblInvoke(\"number\", 0, zz_parameters);\n"
        "    return zz_retVal[0];\n"
        "  }\n",
        Block(proxy, "  public int number", "  }"));
    // The adapter's event method returns 0; none of the text after that default reaches the
    // adapter.
    EXPECT_EQ("  public int ask  (crafted.DEventsAskEvent theEvent) throws java.io.IOException, "
              "com.tovu.plenar.interop.AutomationException {\n"
              "    return 0;\n"
              "  }\n",
              Block(ReadFile(m_out / "DEventsAdapter.java"), "  public int ask", "  }"));
    // Compilation confirms that the files from a run whose defaults were crafted this way still
    // form valid Java.
    ExpectCompiles();
}

}  // namespace
}  // namespace generator_test
