// A mapping line may name one type library among several in a file as "file\N" (TYPELIB
// resource N); the line's library is then that resource, relative paths included.
#include "TestSupport.h"
#include "TypeLibTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drevik::test::FileNames;
using drevik::test::Fixture;
using drevik::test::ReadFile;
using drevik::test::RunDrevik;
using drevik::test::TempDir;
using drevik::test::WriteFile;

// Every run prints this line on standard output, whether it succeeds or fails.
const std::string& kClosing = drevik::test::kClosingLine;

TEST(TypeLibResourceTest, MappingLineSelectsTheResource)
{
    // One row per mapping line: the expected exit status, the file names expected under out when
    // the run succeeds, and the exact standard error.
    struct Case {
        const char* library;  // the mapping line's first field; "@DIR@" is the working folder
        int status;
        std::vector<std::string> files;
        std::string err;
    };
    const std::vector<std::string> enums = {"TlFlags.java", "TlImplicit.java", "TlSigned.java"};
    const std::vector<std::string> module = {"TlFunctions.java"};
    // A bare "pair.dll" gives the same files as "pair.dll\\1", so no number means resource 1.
    // "sub/../" reaches pair.dll although no sub folder is made. "\\3" fails because the image
    // holds only resources 1 and 2. Relative names appear in errors joined to the working folder.
    const Case cases[] = {
        {"pair.dll", 0, enums, ""},
        {"pair.dll\\1", 0, enums, ""},
        {"pair.dll\\2", 0, module, ""},
        {"@DIR@/sub/../pair.dll\\2", 0, module, ""},
        {"pair.dll\\3",
         1,
         {},
         "Error: Missing Type library\nError: Line 1 of the mapping file 'map.txt': the type library "
         "'@DIR@/pair.dll\\3' cannot be loaded: the file holds no type library with that resource number.\n"},
        {"missing.dll\\1",
         1,
         {},
         "Error: Missing Type library\nError: Line 1 of the mapping file 'map.txt': the type library "
         "'@DIR@/missing.dll\\1' cannot be loaded: there is no such file.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        drevik::test::IsolatedEnvironment env;
        TempDir dir;
        // The image holds two TYPELIB resources: number 1 is built from tl_enums and number 2 from
        // tl_module.
        WriteFile(dir / "pair.dll",
                  drevik::typelib::test::MakePeImage(
                      {{1, ReadFile(Fixture("tl_enums"))}, {2, ReadFile(Fixture("tl_module"))}}, false));
        // Only a leading marker is swapped; 5 is the length of "@DIR@".
        std::string library = c.library;
        if (library.starts_with("@DIR@"))
            library.replace(0, 5, dir.path().string());
        WriteFile(dir / "map.txt", library + ",com.x,out\n");
        // The run starts in dir, so relative library names and map.txt resolve there.
        const auto result = RunDrevik({"/silent", "map.txt"}, dir.path());
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_EQ(result.out, kClosing);
        std::string err = c.err;
        // Only the first marker is replaced, and each expected message holds at most one.
        if (const auto at = err.find("@DIR@"); at != std::string::npos)
            err.replace(at, 5, dir.path().string());
        EXPECT_EQ(result.err, err);
        // Output files are compared only for runs expected to succeed.
        if (c.status == 0) {
            EXPECT_EQ(FileNames(dir / "out"), c.files);
        }
    }
}

}  // namespace
