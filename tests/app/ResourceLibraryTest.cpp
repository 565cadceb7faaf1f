// The program beside a satellite library that is missing or lacks a string the run needs:
// the run ends in order, with its message, a line on standard output and status 1.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using drevik::test::BinDir;
using drevik::test::Fixture;
using drevik::test::RunCommand;
using drevik::test::ScopedEnv;
using drevik::test::TempDir;
using drevik::test::TextEquals;
using drevik::test::WriteFile;

const std::string& kClosing = drevik::test::kClosingLine;

class ResourceLibraryTest : public ::testing::Test
{
protected:
    // A copy of the program in a folder of its own, with the given satellite library (none
    // when empty), and a mapping file of one library to generate.
    fs::path Install(const fs::path& resources)
    {
        const fs::path bin = m_work / "bin";
        fs::create_directories(bin);
        fs::copy_file(BinDir() / "drevik", bin / "drevik");
        fs::copy_file(BinDir() / "stdole2.tlb", bin / "stdole2.tlb");
        if (!resources.empty())
            fs::copy_file(resources, bin / "drevikEnglishResourceDll.dll");
        WriteFile(m_work / "map.txt", Fixture("gen_types").string() + ",gen.types,out\n");
        return bin / "drevik";
    }

    drevik::test::IsolatedEnvironment m_env;
    TempDir m_work;
};

TEST_F(ResourceLibraryTest, MissingLibraryStopsTheRun)
{
    const auto result = RunCommand({Install({}).string(), "map.txt"}, m_work.path());
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_TRUE(TextEquals("Failed to load Library \n" + kClosing, result.out));
    EXPECT_EQ(0u, result.err.rfind("wembrel fatal error.: drevik Resource DLL not found errno=[", 0))
        << result.err;
    EXPECT_FALSE(fs::exists(m_work / "out"));
}

TEST_F(ResourceLibraryTest, MissingOrUnusableProgressStringEndsTheRunWithAnError)
{
    const fs::path program = Install(DREVIK_FAKE_RESOURCES);
    // No string at all, and texts that are no format for exactly one text.
    const std::optional<std::string> strings[] = {std::nullopt, "Loading %s from %s", "Loading %d",
                                                  "Loading"};
    for (const auto& text : strings) {
        SCOPED_TRACE(text.value_or("(none)"));
        ScopedEnv progress("DREVIK_FAKE_10017", text);
        const auto result = RunCommand({program.string(), "/silent", "map.txt"}, m_work.path());
        EXPECT_EQ(1, result.exitStatus);
        EXPECT_TRUE(TextEquals("error\n" + kClosing, result.out));
        EXPECT_EQ(0u, result.err.rfind("Error: ", 0)) << result.err;
        EXPECT_FALSE(fs::exists(m_work / "out" / "GenSize.java"));
    }
}

TEST_F(ResourceLibraryTest, ProgressStringWithItsPathInsertCompletesTheRun)
{
    ScopedEnv format("DREVIK_FAKE_10017", "Loading %s");
    const auto result =
        RunCommand({Install(DREVIK_FAKE_RESOURCES).string(), "/silent", "map.txt"}, m_work.path());
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_TRUE(TextEquals(kClosing, result.out));
    EXPECT_TRUE(fs::exists(m_work / "out" / "GenSize.java"));
}

}  // namespace
