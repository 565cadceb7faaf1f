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
    jet4::Table libraries{
        "Libraries",
        {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
        {{"Widgets", "Widgets for forms", "7"}}};
    return {documentation, libraries};
}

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

class DocumentedRunTest : public generator_test::GeneratorTest
{
};

TEST_F(DocumentedRunTest, DocumentedOutputCompilesAndPassesJavadoc)
{
    TempDir dir;
    const auto out = dir / "java" / "widgets";
    const auto clashesOut = dir / "java" / "clashes";
    const std::string failure = drevik::test::RunInChildProcess([&]() -> std::string {
        for (const char* file : {"Kelpo.mdb", "KelpoControls.mdb", "KelpoServer.mdb"})
            doc_test::WriteDatabase(dir / file, Tables());
        std::filesystem::create_directories(out);
        doc_test::BuildWidgetLibraries();
        std::filesystem::create_directories(clashesOut);
        CLibrary::AddLibraryToGenerate(doc_test::kWidgetsPath.c_str(), out.c_str());
        CLibrary::AddLibraryToGenerate(doc_test::kClashesPath.c_str(), clashesOut.c_str());
        generator_test::RecordingSink sink;
        CDrevikerator generator(&sink);
        VARIANT text;
        VariantInit(&text);
        text.vt = VT_BSTR;
        text.bstrVal = SysAllocStringFromUtf8(dir.path().c_str());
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
            char text[512] = "";
            e->GetErrorMessage(text, sizeof text);
            e->Delete();
            return std::string("the run raised: ") + text;
        }
        return sink.m_bError ? "the run reported an error" : "";
    });
    ASSERT_EQ("", failure);

    const std::string widget = Read(out / "IWidget.java");
    EXPECT_NE(std::string::npos,
              widget.find(" * A widget, see <a "
                          "href=\"../../../../com/tovu/plenar/widgets/IWidget.html#getCount()\">Count</a>."))
        << widget;
    EXPECT_NE(std::string::npos, widget.find("Kept in C:\\\\users *\\/ here")) << widget;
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

    const auto compiled = CompileJava(dir / "java");
    ASSERT_TRUE(compiled.ok) << compiled.output;
    const std::string command = "javadoc -Xdoclint:none -quiet -classpath '"
                                + drevik::test::JavaStubClasses().string() + "' -d '" + (dir / "api").string()
                                + "' '" + out.string() + "'/*.java '" + clashesOut.string() + "'/*.java > '"
                                + (dir / "javadoc.txt").string() + "' 2>&1";
    EXPECT_EQ(0, std::system(command.c_str())) << Read(dir / "javadoc.txt");
}

}  // namespace
