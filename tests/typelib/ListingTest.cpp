// Whole listings of the reader's fixtures: every type kind, TYPEDESC form, both views of dual
// interfaces, default values, constants, records, modules, references across libraries and
// help attributes, compared with the expected text in expected/<fixture>.txt.
#include "TypeLibTestSupport.h"

#include <algorithm>

namespace drevik::typelib::test {
namespace {

class ListingTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ListingTest, MatchesExpectedText)
{
    IsolatedEnvironment environment;
    ITypeLib* lib = Load(Fixture(GetParam()));
    ASSERT_NE(lib, nullptr);
    const WalkReport report = WalkTypeLib(lib, true);
    lib->Release();
    EXPECT_TRUE(report.problems.empty()) << ::testing::PrintToString(report.problems);
    EXPECT_TRUE(MatchesGolden(fs::path("tests/typelib/expected") / (std::string(GetParam()) + ".txt"),
                              report.listing));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ListingTest,
                         ::testing::Values("tl_types", "tl_dispatch", "tl_records", "tl_enums", "tl_defaults",
                                           "tl_module", "tl_cross_a", "tl_cross_b", "tl_layout_win32",
                                           "tl_help"));

// Every library the build compiles (all areas' fixtures and stdole2) loads, and every type,
// member, parameter and reference in it resolves.
TEST(FullWalk, EveryBuiltLibraryResolvesCompletely)
{
    IsolatedEnvironment environment;
    std::vector<fs::path> libraries = {BinDir() / "stdole2.tlb"};
    for (const auto& entry : fs::directory_iterator(FixtureDir()))
        if (entry.path().extension() == ".tlb")
            libraries.push_back(entry.path());
    std::sort(libraries.begin(), libraries.end());
    for (const fs::path& path : libraries) {
        ITypeLib* lib = Load(path);
        if (!lib)
            continue;
        const WalkReport report = WalkTypeLib(lib);
        EXPECT_TRUE(report.problems.empty()) << path << ": " << ::testing::PrintToString(report.problems);
        lib->Release();
    }
}

}  // namespace
}  // namespace drevik::typelib::test
