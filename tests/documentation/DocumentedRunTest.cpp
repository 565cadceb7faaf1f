// A generation run with documentation on, driven through the generator object: the comments
// carry the database text, every file compiles, and javadoc reads the output without errors.
#include "../generator/GeneratorFixture.h"
#include "CLibrary.h"
#include "DocFixtures.h"
#include "WidgetLibraries.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using drevik::test::CompileJava;
using drevik::test::TempDir;

// These rows fill the columns listed in ShapesTables, in that order, for the widgets and clashes
// libraries.
std::vector<jet4::Table> Tables()
{
    using jet4::Type;
    jet4::Table documentation = doc_test::DocumentationTable();
    documentation.rows = {
        {"tovuWidgets::IWidget", "A widget, see <a href=\"IWidget_Count.htm\">Count</a>.",
         "Kept in C:\\users */ here", std::nullopt, "Desktop", "1", "tovuWidgets::IWidget::put_Color",
         "Prefer {@link IWidget#count}.", std::nullopt, std::nullopt},
        {"tovuWidgets::IWidget::get_Count", "The count.", std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, "<P>@deprecated Use another.</P>", std::nullopt, std::nullopt},
        {"tovuWidgets::Widget", "The widget class.", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         "tovuWidgets::IWidget", std::nullopt, "IWidget", std::nullopt},
        // Filed under the COM names of types and members the generator renames for Java.
        {"tovuClashes::Object", "An object, see <a href=\"Object_wait.htm\">wait</a>.", std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, "tovuClashes::MyProxy", std::nullopt, std::nullopt,
         std::nullopt},
        {"tovuClashes::Object::wait", "Waits.", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"tovuClashes::Object::get_Class", "The class.", std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, "tovuClashes::Object::wait", std::nullopt, std::nullopt, std::nullopt},
        {"tovuClashes::MyProxy", "A proxy.", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // Its Short Description reaches package.html with a full stop added: "Widgets for forms.".
    jet4::Table libraries{
        "Libraries",
        {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
        {{"Widgets", "Widgets for forms", "7"}}};
    return {documentation, libraries};
}

const std::string kShapesPath = "/virtual/doclibs/tovuShapes.tlb";

// tovuShapes, one type of each kind whose file carries documentation: enumeration Style, record
// Spot, module Tools, dispinterface IShape (Size, Move) and coclass Shape with the event
// dispinterface DShapeEvents (Moved) as its source.
void BuildShapesLibrary()
{
    using doc_test::Accessor;
    using doc_test::LibGuid;
    using doc_test::Param;
    using drevik::typelib::TypeLibBuilder;
    // The static initialiser builds the type library at most once per process, while the package
    // below is set on every call.
    static const bool built = [] {
        TypeLibBuilder b("tovuShapes", LibGuid(9));
        // The same VARIANT serves as the value of Solid (0) and of Seven (7).
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = 0;
        // The last argument is the type's description string, which the Style.java header prints
        // before the Description section.
        const int style = b.AddType(TKIND_ENUM, "Style", LibGuid(10), 0, "Line styles");
        b.AddConstant(style, "Solid", value);
        const int spot = b.AddType(TKIND_RECORD, "Spot", LibGuid(11));
        b.AddField(spot, "x", TypeLibBuilder::Simple(VT_I4), 0);
        b.SetSize(spot, 4, 4);
        const int tools = b.AddType(TKIND_MODULE, "Tools", LibGuid(12));
        b.SetDllName(tools, "tools.dll");
        value.lVal = 7;
        b.AddConstant(tools, "Seven", value);
        const int shape = b.AddType(TKIND_DISPATCH, "IShape", LibGuid(13), 0, "A shape on a canvas");
        // A property getter whose one parameter is an out-retval pointer; the generated Java name
        // is getSize(), as the @see line expected for IShape shows.
        b.AddFunction(shape, Accessor("Size", 1, INVOKE_PROPERTYGET,
                                      {Param("value", b.Ptr(TypeLibBuilder::Simple(VT_I4)),
                                             PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)}));
        b.AddFunction(shape,
                      Accessor("Move", 2, INVOKE_FUNC, {Param("distance", TypeLibBuilder::Simple(VT_I4))}));
        const int events = b.AddType(TKIND_DISPATCH, "DShapeEvents", LibGuid(14));
        b.AddFunction(events,
                      Accessor("Moved", 1, INVOKE_FUNC, {Param("distance", TypeLibBuilder::Simple(VT_I4))}));
        const int coclass = b.AddType(TKIND_COCLASS, "Shape", LibGuid(15));
        // IShape is the default interface, and DShapeEvents, flagged as source, is the event
        // interface; that produces the Proxy, Adapter and MovedEvent files the cases read.
        b.AddImplemented(coclass, b.UserDefined(shape), IMPLTYPEFLAG_FDEFAULT);
        b.AddImplemented(coclass, b.UserDefined(events), IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
        b.Build(kShapesPath);
        return true;
    }();
    (void)built;
    // This package gives the "com.tovu.plenar.shapes" names in @see tags and the
    // ../../../../com/tovu/plenar/shapes/ hrefs.
    CLibrary::SetLibraryPackage(kShapesPath.c_str(), "com.tovu.plenar.shapes");
}

// Each row here drives one section of a generated comment: for example, Spot's When To Use, Tools'
// Singleton "1", and Shape's SupersededBy and Java-specific deprecation.
std::vector<jet4::Table> ShapesTables()
{
    using jet4::Type;
    const std::nullopt_t none = std::nullopt;
    jet4::Table documentation = doc_test::DocumentationTable();
    // Name, Long Description, Remarks, When To Use, SupportedPlatforms, Singleton, SeeAlsos,
    // Java-specific, SupersededBy, Keywords.
    documentation.rows = {
        {"tovuShapes::Style", "How lines are drawn.", none, none, none, none, none, none, none, none},
        {"tovuShapes::Spot", "A spot.", none, "For points.", none, none, none, none, none, none},
        {"tovuShapes::Tools", "Helpers.", none, none, "Desktop", "1", none, none, none, none},
        {"tovuShapes::IShape", "A shape, moved by <a href=\"IShape_Move.htm\">Move</a>.",
         "Kept in C:\\users.", none, "Desktop", none, "IShape::get_Size", none, none, none},
        {"tovuShapes::IShape::get_Size", "Its size.", none, none, none, none, none, none, none, none},
        {"tovuShapes::IShape::Move", "Moves it.", none, none, none, none, none, "See {@link IShape#size}.",
         none, none},
        {"tovuShapes::DShapeEvents", "Events of a shape.", none, none, none, none, none, none, none, none},
        {"tovuShapes::DShapeEvents::Moved", "It moved.", none, none, none, none, none, none, none, none},
        {"tovuShapes::Shape", "The shape class.", none, none, "Desktop", none, "DShapeEvents::Moved",
         "<P>@deprecated Use Shape2.</P>", "Shape2", none},
    };
    jet4::Table libraries{
        "Libraries",
        {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
        {{"Shapes", "Shapes and spots", "3"}}};
    return {documentation, libraries};
}

// The file is read in binary, so carriage returns stay in the text; the exact package.html check
// relies on its \r\n.
std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Generated files end their lines with a carriage return and a line feed.
std::string WithoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Builds the libraries (`build`), then generates each into its folder through the generator
// object, with documentation from the databases that `tables` fill in `dir`, all in a child
// process; "" or what went wrong.
std::string GenerateDocumented(const std::filesystem::path& dir, const std::vector<jet4::Table>& tables,
                               void (*build)(),
                               const std::vector<std::pair<std::string, std::filesystem::path>>& libraries)
{
    // The libraries registered with CLibrary, the databases and the generator run all live in the
    // child process, and only the result string comes back.
    return drevik::test::RunInChildProcess([&]() -> std::string {
        build();
        // All three database files get the same tables, so whichever connection a library uses, it
        // finds the same rows.
        for (const char* file : {"Kelpo.mdb", "KelpoControls.mdb", "KelpoServer.mdb"})
            doc_test::WriteDatabase(dir / file, tables);
        // Each output folder is created before its library is added for generation.
        for (const auto& [path, out] : libraries) {
            std::filesystem::create_directories(out);
            CLibrary::AddLibraryToGenerate(path.c_str(), out.c_str());
        }
        generator_test::RecordingSink sink;
        CDrevikerator generator(&sink);
        VARIANT text;
        VariantInit(&text);
        text.vt = VT_BSTR;
        // One BSTR holding the directory serves both options and is freed only after both
        // SetOption calls.
        text.bstrVal = SysAllocStringFromUtf8(dir.c_str());
        generator.SetOption(CDrevikerator::GenerateJavadoc, text);
        generator.SetOption(CDrevikerator::ConfigPath, text);
        VariantClear(&text);
        try {
            generator.Generate("", "", "");
        } catch (const _com_error& e) {
            std::string messages;
            for (const auto& m : sink.m_messages)
                messages += m + "\n";
            return "the run failed: " + messages;
        } catch (CException* e) {
            // GetErrorMessage writes at most the 512 bytes given; a longer message is cut to fit.
            char text[512] = "";
            e->GetErrorMessage(text, sizeof text);
            e->Delete();
            std::string errors;
            for (std::size_t i = 0; i < sink.m_messages.size(); ++i)
                if (!sink.m_fileNames[i].empty())
                    errors += "; reported: " + sink.m_messages[i] + " (" + sink.m_fileNames[i] + ")";
            return std::string("the run raised: ") + text + errors;
        }
        // A run that throws nothing still fails if the sink recorded an error.
        return sink.m_bError ? "the run reported an error" : "";
    });
}

class DocumentedRunTest : public generator_test::GeneratorTest
{
};

TEST_F(DocumentedRunTest, DocumentedOutputCompilesAndPassesJavadoc)
{
    TempDir dir;
    // Both output folders sit under dir/java, so a single CompileJava call covers both libraries.
    const auto out = dir / "java" / "widgets";
    const auto clashesOut = dir / "java" / "clashes";
    const std::string failure =
        GenerateDocumented(dir.path(), Tables(), doc_test::BuildWidgetLibraries,
                           {{doc_test::kWidgetsPath, out}, {doc_test::kClashesPath, clashesOut}});
    ASSERT_EQ("", failure);

    const std::string widget = Read(out / "IWidget.java");
    EXPECT_NE(std::string::npos,
              widget.find(" * A widget, see <a "
                          "href=\"../../../../com/tovu/plenar/widgets/IWidget.html#getCount()\">Count</a>."))
        << widget;
    EXPECT_NE(std::string::npos, widget.find("Kept in C:\\\\users *\\/ here")) << widget;
    // The SeeAlsos entry "tovuWidgets::IWidget::put_Color" becomes a link to the Java setter,
    // setColor(int).
    EXPECT_NE(std::string::npos, widget.find("@see com.tovu.plenar.widgets.IWidget#setColor(int)")) << widget;
    EXPECT_NE(std::string::npos, Read(out / "package.html").find("Widgets for forms."));

    // Documentation filed under the COM names of renamed types and members is found; the
    // generated text carries the Java names.
    const std::string object = WithoutCarriageReturns(Read(clashesOut / "zz_Object.java"));
    EXPECT_NE(std::string::npos,
              object.find("/**\n"
                          " *  <h4>Description</h4>\n"
                          " * An object, see <a "
                          "href=\"../../../../com/tovu/plenar/clashes/zz_Object.html#zz_wait()\">wait</a>.\n"
                          " * @see com.tovu.plenar.clashes.MyProxyzz_\n"
                          "\n"
                          "\n"
                          " */\n"
                          "public interface zz_Object "))
        << object;
    // The documentation text lies between the member's own "zz_wait" lines and its @exception tag,
    // and its lines start at column 0 rather than under the member's indented " *".
    EXPECT_NE(std::string::npos, object.find("  /**\n"
                                             "   * zz_wait\n"
                                             "   *\n"
                                             " *  <h4>Description</h4>\n"
                                             " * Waits.\n"
                                             "\n"
                                             "   * @exception"))
        << object;
    EXPECT_NE(std::string::npos, object.find("  /**\n"
                                             "   * zz_getClass\n"
                                             "   *\n"
                                             " *  <h4>Description</h4>\n"
                                             " * The class.\n"
                                             " * @see com.tovu.plenar.clashes.zz_Object#zz_wait()\n"
                                             "\n"
                                             "\n"
                                             "   * @return"))
        << object;
    const std::string proxy = WithoutCarriageReturns(Read(clashesOut / "MyProxyzz_.java"));
    EXPECT_NE(std::string::npos, proxy.find("/**\n *  <h4>Description</h4>\n * A proxy.\n\n */\n")) << proxy;

    // Compiling runs only after the text checks, so a text mismatch is reported even when the
    // output also fails to compile.
    const auto compiled = CompileJava(dir / "java");
    ASSERT_TRUE(compiled.ok) << compiled.output;
    // Both file globs go to a single javadoc call; paths sit in single quotes for the shell, and
    // stdout and stderr go to javadoc.txt, which is shown if the exit code is not 0.
    const std::string command = "javadoc -Xdoclint:none -quiet -classpath '"
                                + drevik::test::JavaStubClasses().string() + "' -d '" + (dir / "api").string()
                                + "' '" + out.string() + "'/*.java '" + clashesOut.string() + "'/*.java > '"
                                + (dir / "javadoc.txt").string() + "' 2>&1";
    EXPECT_EQ(0, std::system(command.c_str())) << Read(dir / "javadoc.txt");
}

// Every kind of file carries the documentation text where its header and member comments
// take it.
TEST_F(DocumentedRunTest, EveryKindOfFileCarriesItsDocumentation)
{
    TempDir dir;
    const auto out = dir / "java" / "shapes";
    ASSERT_EQ("", GenerateDocumented(dir.path(), ShapesTables(), BuildShapesLibrary, {{kShapesPath, out}}));

    // This section follows the Description section in every header below, and the Remarks and When
    // To Use sections also come before it.
    const std::string availability = " <h4>Product Availability</h4>\n * Available with Edition Three.\n";
    // The Remarks backslash is doubled, and the link IShape_Move.htm becomes
    // IShape.html#move(int).
    const std::string shapeText =
        " *  <h4>Description</h4>\n"
        " * A shape, moved by <a "
        "href=\"../../../../com/tovu/plenar/shapes/IShape.html#move(int)\">Move</a>.\n"
        " <h4>Remarks</h4>\n"
        " * Kept in C:\\\\users.\n"
        + availability
        + " * @see com.tovu.plenar.shapes.IShape#getSize()\n"
          "\n"
          "\n"
          " */\n";
    // An event interface has no Supported Platforms, so the text closes right after the
    // availability section.
    const std::string eventsText =
        " *  <h4>Description</h4>\n * Events of a shape.\n" + availability + "\n */\n";
    struct Case {
        const char* file;
        std::string header;
    };
    // The header comment of each file: the type's description string, then its documentation.
    const Case cases[] = {
        {"Style.java", "/**\n * Line styles\n *  <h4>Description</h4>\n * How lines are drawn.\n"
                           + availability + "\n */\n"},
        {"Spot.java", "/**\n *  <h4>Description</h4>\n * A spot.\n <h4>When To Use</h4>\n * For points.\n"
                          + availability + "\n */\n"},
        {"Tools.java", "/**\n *  <h4>Description</h4>\n * Helpers.\n" + availability
                           + " <h4>Supported Platforms</h4>\n * Desktop\n"
                             " <h4>Singleton:</h4>\n * This type is a singleton. \n\n */\n"},
        // Interfaces and proxies leave the platforms out.
        {"IShape.java", "/**\n * A shape on a canvas\n" + shapeText},
        {"IShapeProxy.java",
         "/**\n * @serial exclude \n * @kelpundoc\n\n * A shape on a canvas\n" + shapeText},
        // Superseded By first; the deprecation, a block tag, after the @see lines.
        {"Shape.java",
         "/**\n *   <h4>Superseded By</h4>\n"
         " * <a href=\"Shape2.html\">Shape2</a>\n"
         " <h4>Description</h4>\n * The shape class.\n"
             + availability
             + " <h4>Supported Platforms</h4>\n * Desktop\n"
               " * @see "
               "com.tovu.plenar.shapes.DShapeEvents#moved(com.tovu.plenar.shapes.DShapeEventsMovedEvent)\n"
               "\n"
               "@deprecated Use Shape2.\n"
               "\n"
               " */\n"},
        {"DShapeEvents.java", "/**\n" + eventsText},
        {"DShapeEventsProxy.java", "/**\n * @serial exclude \n * @kelpundoc\n\n" + eventsText},
        {"DShapeEventsAdapter.java", "/**\n */\n"},
        {"DShapeEventsMovedEvent.java",
         "/**\n *  <h4>Description</h4>\n * It moved.\n" + availability + "\n */\n"},
    };
    for (const Case& c : cases) {
        const std::string text = WithoutCarriageReturns(Read(out / c.file));
        const std::size_t start = text.find("/**\n");
        const std::size_t end = text.find("\n */\n", start);
        ASSERT_NE(std::string::npos, end) << c.file << "\n" << text;
        EXPECT_EQ(c.header, text.substr(start, end + 5 - start)) << c.file;
    }

    // Member comments: the member's documentation after its own description, the link tag
    // resolved; an event method documents its event.
    const Case members[] = {
        {"IShape.java",
         "  /**\n   * move\n   *\n *  <h4>Description</h4>\n * Moves it.\n" + availability
             + "See {@link IShape#getSize()}.\n\n   * @param     distance The distance  (in)\n"},
        {"DShapeEvents.java", "  /**\n   * moved\n   *\n *  <h4>Description</h4>\n * It moved.\n"
                                  + availability + "\n   * @param     theEvent The event\n"},
    };
    for (const Case& c : members) {
        const std::string text = WithoutCarriageReturns(Read(out / c.file));
        EXPECT_NE(std::string::npos, text.find(c.header)) << c.file << "\n" << text;
    }
    // Checked byte for byte, \r\n included: the Short Description with a full stop, a fixed
    // sentence with a link to the object model diagram, and the availability section.
    EXPECT_EQ("<body>Shapes and spots.<p>For information on how to use this package, see the <a "
              "href=\"../../../../../../diagrams/engine/ShapesObjectModel.pdf\">object model diagram</a>.   "
              "<h4>Product Availability</h4>\r\n Available with Edition Three.\r\n\r\n</body>",
              Read(out / "package.html"));

    const auto compiled = CompileJava(dir / "java");
    ASSERT_TRUE(compiled.ok) << compiled.output;
}

// A library page that cannot be written is an error the generator's sink hears, with its real
// cause, and the run does not end as a success.
TEST_F(DocumentedRunTest, APageThatCannotBeWrittenIsReportedToTheSink)
{
    TempDir dir;
    const auto out = dir / "java" / "shapes";
    const std::string page = (out / "package.html").string();
    // A directory in place of package.html makes the page impossible to write as a file.
    std::filesystem::create_directories(page);
    // The raised text and the sink report carry the same cause, and the report names the page as
    // its file.
    EXPECT_EQ("the run raised: " + page + " is a directory, not a file.; reported: " + page
                  + " is a directory, not a file. (" + page + ")",
              GenerateDocumented(dir.path(), ShapesTables(), BuildShapesLibrary, {{kShapesPath, out}}));
}

}  // namespace
