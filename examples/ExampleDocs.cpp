// Writes the documentation databases of the example library into a folder, for the documented
// run of scripts/example: the three Access files that the GenerateJavadoc option opens, the
// main one with the entries of the Shapes types and members (filed under "Shapes::Type" and
// "Shapes::Type::member", properties under their COM accessor forms). See-also entries name
// "Type::member" or "Type::" of the same library.
//
//   drevik-example-docs DIR
#include "DocFixtures.h"
#include "DocProductData.h"

#include <cstdio>
#include <filesystem>

namespace {

// The availability row of a library is keyed by its name without the first four letters.
jet4::Table Libraries()
{
    using jet4::Type;
    return {"Libraries",
            {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
            {{"es", "Shapes to draw on a canvas", "12"}}};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    using jet4::Type;
    const std::nullopt_t none = std::nullopt;
    jet4::Table documentation = doc_test::DocumentationTable();
    // Name, Long Description, Remarks, When To Use, SupportedPlatforms, Singleton, SeeAlsos,
    // Java-specific, SupersededBy, Keywords.
    documentation.rows = {
        {"Shapes::IShape", "A shape that lies on a <a href=\"ICanvas.htm\">canvas</a>.",
         "Its <a href=\"IShape_Name.htm\">name</a> is shown beside it.", "Whenever something is drawn.",
         "Desktop", none, "ICanvas::AddShape", none, none, "Drawing"},
        {"IShape::get_Name", "The name the shape is shown with.", none, none, none, none, none, none, none,
         none},
        {"Shapes::IShape::put_Name", "Renames the shape.", none, none, none, none, "IShape::get_Name", none,
         none, none},
        {"Shapes::IShape::Move", "Moves the shape by dx to the right and dy down.", none, none, none, none,
         none, "The area stays as it was, see {@link IShape#area}.", none, none},
        {"Shapes::ICanvas", "The canvas that holds the shapes.", none, none, "Desktop", "1", none, none, none,
         "Drawing"},
        {"Shapes::ICanvas::AddShape", "Adds a shape of a kind at a point.", none, none, none, none,
         "Point::; LineStyle::", none, none, none},
        {"Shapes::ICanvas::Clear", "Removes every shape.", none, none, none, none, none,
         "<P>@deprecated Remove the shapes one by one.</P>", none, none},
        {"Shapes::Canvas", "A canvas to create.", none, none, "Desktop;Server", none, "ICanvas::", none, none,
         none},
        {"Shapes::CanvasEvents::ShapeAdded", "A shape was added to the canvas.", none, none, none, none, none,
         none, none, none},
        {"Shapes::LineStyle", "How the lines of a shape are drawn.", none, none, none, none, none, none, none,
         none},
        {"Shapes::Point", "A point on the canvas, in pixels from its top left corner.", none, none, none,
         none, none, none, none, none},
    };
    jet4::Table java{"Java", {{"Name", Type::Text}, {"Title", Type::Text}}, {{"Shapes::ICanvas", "Drawing"}}};
    jet4::Table examples{
        "JavaExamples",
        {{"Title", Type::Text}, {"Example", Type::Memo}},
        {{"Drawing", "IShape shape = canvas.addShape(\"circle\", origin, LineStyle.Solid);"}}};

    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    doc_test::WriteDatabase(dir / "Kelpo.mdb", {documentation, java, examples, Libraries()});
    for (const char* file : {DocProductData::kSecondDocMdb, DocProductData::kThirdDocMdb})
        doc_test::WriteDatabase(dir / file, {doc_test::DocumentationTable(), Libraries()});
    return 0;
}
