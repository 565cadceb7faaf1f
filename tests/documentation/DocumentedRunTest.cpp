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

class DocumentedRunTest : public generator_test::GeneratorTest
{
};

TEST_F(DocumentedRunTest, DocumentedOutputCompilesAndPassesJavadoc)
{
    TempDir dir;
    const auto out = dir / "out";
    const std::string failure = drevik::test::RunInChildProcess([&]() -> std::string {
        for (const char* file : {"Kelpo.mdb", "KelpoControls.mdb", "KelpoServer.mdb"})
            doc_test::WriteDatabase(dir / file, Tables());
        std::filesystem::create_directories(out);
        doc_test::BuildWidgetLibraries();
        CLibrary::AddLibraryToGenerate(doc_test::kWidgetsPath.c_str(), out.c_str());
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

    const auto compiled = CompileJava(out);
    ASSERT_TRUE(compiled.ok) << compiled.output;
    const std::string command = "javadoc -Xdoclint:none -quiet -classpath '"
                                + drevik::test::JavaStubClasses().string() + "' -d '" + (dir / "api").string()
                                + "' '" + out.string() + "'/*.java > '" + (dir / "javadoc.txt").string()
                                + "' 2>&1";
    EXPECT_EQ(0, std::system(command.c_str())) << Read(dir / "javadoc.txt");
}

}  // namespace
