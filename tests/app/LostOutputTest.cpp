// Runs whose Java cannot be whole say so: a library that the generated Java refers to without
// a package is named with a warning, two mapping lines that one run cannot both generate are
// refused, and a file that two types write fails the run, naming both types.
#include "TestSupport.h"
#include "TypeLibTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using drevik::test::BinDir;
using drevik::test::FileNames;
using drevik::test::Fixture;
using drevik::test::ReadFile;
using drevik::test::RunDrevik;
using drevik::test::TempDir;
using drevik::test::WriteFile;

const std::string& kClosing = drevik::test::kClosingLine;

// "@DIR@" in text becomes the folder.
std::string InFolder(std::string text, const fs::path& folder)
{
    for (std::size_t at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@", at))
        text.replace(at, 5, folder.string());
    return text;
}

TEST(LostOutputTest, AnUnmappedLibraryThatTheJavaNamesIsWarnedAbout)
{
    drevik::test::IsolatedEnvironment env;
    TempDir work;
    const std::string refs = Fixture("app_stdole_refs").string();
    const std::string stdole = (BinDir() / "stdole2.tlb").string();

    // Without stdole2 mapped, both interfaces name its Font bare; the warning names the library
    // once, with the first of them. The run still succeeds and its files are the same.
    WriteFile(work / "map.txt", refs + ",gen.refs,bare\n");
    auto result = RunDrevik({"/silent", "map.txt"}, work.path());
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ(kClosing, result.out);
    EXPECT_EQ("Warning: The type library '" + stdole
                  + "' is not mapped to a Java package, but gen.refs.IPainter refers to its type Font: "
                    "the Java names Font without a package, which does not compile. Map the library "
                    "to a package.\n",
              result.err);

    WriteFile(work / "map.txt", refs + ",gen.refs,mapped\n" + stdole + ",gen.stdole\n");
    result = RunDrevik({"/silent", "map.txt"}, work.path());
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(FileNames(work / "bare"), FileNames(work / "mapped"));
    EXPECT_NE(std::string::npos, ReadFile(work / "mapped" / "IPainter.java").find("gen.stdole.Font getFont"));
    EXPECT_NE(std::string::npos, ReadFile(work / "bare" / "IPainter.java").find(" Font getFont"));
}

TEST(LostOutputTest, MappingLinesOfOneLibidAreRefused)
{
    struct Case {
        const char* name;
        std::string mapping;  // "@DIR@" is the working folder
        std::string err;      // "" for a run that succeeds
    };
    const std::string lib = Fixture("tl_enums").string();
    const std::string refused = "' has the LIBID {7A3C0401-51D2-4E8B-A0F4-3C2B1D0E9F01} of the type library ";
    const Case cases[] = {
        {"a copy of the file", lib + ",com.a,a\n" + "@DIR@/copy.tlb,com.b,b\n",
         "Error: Line 2 of the mapping file 'map.txt': the type library '@DIR@/copy.tlb" + refused + "'" + lib
             + "' on line 1; a run generates one library of a LIBID. Map them in separate runs.\n"},
        {"two resources of one file", "@DIR@/pair.dll\\2,com.a,a\n@DIR@/pair.dll\\3,com.b,b\n",
         "Error: Line 2 of the mapping file 'map.txt': the type library '@DIR@/pair.dll\\3" + refused
             + "'@DIR@/pair.dll\\2' on line 1; a run generates one library of a LIBID. Map them in "
               "separate runs.\n"},
        {"one file with two packages", lib + ",com.a,a\n" + lib + ",com.b,b\n",
         "Error: Line 2 of the mapping file 'map.txt': the type library '" + lib
             + "' is mapped on line 1 already, with another package or output directory; a run maps a "
               "library once. Keep one of the lines.\n"},
        {"a package, then generated", lib + ",com.a\n" + lib + ",com.a,a\n", ""},
        {"one line twice", lib + ",com.a,a\n" + lib + ",com.a,a\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drevik::test::IsolatedEnvironment env;
        TempDir work;
        WriteFile(work / "copy.tlb", ReadFile(lib));
        WriteFile(work / "pair.dll",
                  drevik::typelib::test::MakePeImage({{2, ReadFile(lib)}, {3, ReadFile(lib)}}, false));
        WriteFile(work / "map.txt", InFolder(c.mapping, work.path()));
        const auto result = RunDrevik({"/silent", "map.txt"}, work.path());
        EXPECT_EQ(c.err.empty() ? 0 : 1, result.exitStatus);
        EXPECT_EQ(kClosing, result.out);
        EXPECT_EQ(InFolder(c.err, work.path()), result.err);
        if (c.err.empty())
            EXPECT_FALSE(FileNames(work / "a").empty());
        else
            EXPECT_TRUE(FileNames(work / "b").empty());
    }
}

// An enumeration and an interface of one name: the message tells them apart by their kinds.
TEST(LostOutputTest, AFileWrittenForTwoTypesFailsTheRunAndNamesTheKinds)
{
    drevik::test::IsolatedEnvironment env;
    TempDir work;
    WriteFile(work / "map.txt", Fixture("bad_same_name").string() + ",gen.x,out\n");
    const auto result = RunDrevik({"/silent", "map.txt"}, work.path());
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ("error\n" + kClosing, result.out);
    EXPECT_EQ("Error: The file " + (work / "out" / "Brush.java").string()
                  + " is written for both the enumeration gen.x.Brush and the interface gen.x.Brush; the "
                    "file of the interface gen.x.Brush is kept.\n"
                    "Error: Failed to generate proxies: 1 file was written for two types, and only the "
                    "later type's file is kept (0x80004005)\n",
              result.err);
    EXPECT_EQ((std::vector<std::string>{"Brush.java", "BrushProxy.java"}), FileNames(work / "out"));
}

}  // namespace
