// Whole-file comparisons of the enumeration, record and module files that a generation run
// writes for the generator's fixture libraries, and javac over every generated folder.
#include "GeneratorFixture.h"

#include "CLibrary.h"

namespace generator_test {
namespace {

using drevik::test::CompileJava;
using drevik::test::Fixture;
using drevik::test::ReadFile;
using drevik::test::TextEquals;

// Adds nothing to GeneratorTest, so each test starts with no library registrations and the reset
// flags, and registers the libraries it needs itself.
class GeneratedFilesTest : public GeneratorTest
{
};

TEST_F(GeneratedFilesTest, WritesEveryFileOfBothLibrariesAsExpectedAndTheyCompile)
{
    TempDir typesOut;
    TempDir guidOut;
    const std::string typesLib = Fixture("gen_types").string();
    const std::string guidLib = Fixture("gen_guid").string();
    CLibrary::SetLibraryPackage(typesLib.c_str(), "gen.types");
    CLibrary::AddLibraryToGenerate(typesLib.c_str(), typesOut.path().c_str());
    // gen_guid is mapped to the empty package, so its two files carry whatever the generator
    // writes when a library has no package, and the expected texts pin that down.
    CLibrary::SetLibraryPackage(guidLib.c_str(), "");
    CLibrary::AddLibraryToGenerate(guidLib.c_str(), guidOut.path().c_str());

    RecordingSink sink;
    CDrevikerator generator(&sink);
    // Empty arguments add no library of their own: the run generates the two libraries registered
    // above, each into its own output folder.
    generator.Generate("", "", "");

    // Each case names the folder the file was written to, the file, and the library whose path
    // replaces @LIBPATH@ in the expected text.
    struct Case {
        const TempDir* dir;
        const char* file;
        const std::string* library;
    };
    // Guid.java from gen_types and GUID.java from gen_guid differ only in case; they are written
    // to separate folders.
    const Case cases[] = {
        {&typesOut, "GenSize.java", &typesLib},    {&typesOut, "GenPlain.java", &typesLib},
        {&typesOut, "GenPoint.java", &typesLib},   {&typesOut, "GenShape.java", &typesLib},
        {&typesOut, "GenHelpers.java", &typesLib}, {&guidOut, "GUID.java", &guidLib},
        {&typesOut, "Guid.java", &typesLib},       {&guidOut, "GenEmpty.java", &guidLib},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(MatchesExpected(c.file, ReadFile(*c.dir / c.file), *c.library));
    }

    // Each folder is compiled on its own, so the files of each library have to compile without the
    // other library's files.
    for (const TempDir* dir : {&typesOut, &guidOut}) {
        const auto compiled = CompileJava(dir->path());
        EXPECT_TRUE(compiled.ok) << compiled.output;
    }
}

TEST_F(GeneratedFilesTest, RecordNamedGuidWithOtherFieldsGetsTheGenericTextForm)
{
    TempDir out;
    const std::string library = Fixture("gen_guid_fields").string();
    CLibrary::SetLibraryPackage(library.c_str(), "gen.fields");
    CLibrary::AddLibraryToGenerate(library.c_str(), out.path().c_str());

    CDrevikerator generator(nullptr);
    generator.Generate("", "", "");

    // The expected text is GUID_fields.java rather than the GUID.java of the test above, because
    // this GUID record has further fields and gets the generic text form.
    EXPECT_TRUE(MatchesExpected("GUID_fields.java", ReadFile(out / "GUID.java"), library));
    const auto compiled = CompileJava(out.path());
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

TEST_F(GeneratedFilesTest, RecordRegistrationsCollectForTheInitializerClassInWritingOrder)
{
    TempDir out;
    const std::string typesLib = Fixture("gen_types").string();
    CLibrary::SetLibraryPackage(typesLib.c_str(), "gen.types");
    CLibrary::AddLibraryToGenerate(typesLib.c_str(), out.path().c_str());

    CDrevikerator generator(nullptr);
    generator.Generate("", "", "");
    // Called after Generate, because the record registrations it writes are collected while the
    // records are written, in the order they are written.
    generator.WriteInitClass();

    // No library path is passed, so any @LIBPATH@ in the expected text is replaced by an empty
    // string.
    EXPECT_TRUE(MatchesExpected("PondrelInit.java", ReadFile(out / "PondrelInit.java")));
    const auto compiled = CompileJava(out.path());
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

}  // namespace
}  // namespace generator_test
