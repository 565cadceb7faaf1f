// A library whose type name cannot be a Java identifier, run through the program: the type's
// refusal and the run's failure reach standard error, the other types are written, and the
// run ends with status 1.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using drevik::test::FileNames;
using drevik::test::Fixture;
using drevik::test::ReadFile;
using drevik::test::RunDrevik;
using drevik::test::TempDir;
using drevik::test::TextEquals;
using drevik::test::WriteFile;

TEST(JavaNamesCommandLine, ARefusedTypeIsReportedAndFailsTheRun)
{
    drevik::test::IsolatedEnvironment environment;
    TempDir work;
    // The enumeration GenPlain renamed in the library's name table, byte for byte.
    std::string library = ReadFile(Fixture("gen_types"));
    const std::size_t at = library.find("GenPlain");
    ASSERT_NE(std::string::npos, at);
    library.replace(at, 8, "Gen\"lain");
    const std::string path = (work / "crafted.tlb").string();
    WriteFile(path, library);
    WriteFile(work / "map.txt", path + ",gen.types,out\n");

    const auto result = RunDrevik({"/silent", "map.txt"}, work.path());

    EXPECT_EQ(1, result.exitStatus);
    EXPECT_TRUE(TextEquals("error\n" + drevik::test::kClosingLine, result.out));
    EXPECT_TRUE(TextEquals("Error: Type library '" + path
                               + "', type 'Gen\"lain': the type name "
                                 "'Gen\"lain' is not a valid Java identifier; the type is not generated.\n"
                                 "Error: Failed to generate proxies: 1 type was not generated, because "
                                 "names in it cannot become Java text (0x80004005)\n",
                           result.err));
    EXPECT_EQ((std::vector<std::string>{"GenHelpers.java", "GenPoint.java", "GenShape.java", "GenSize.java",
                                        "Guid.java"}),
              FileNames(work / "out"));
}

}  // namespace
