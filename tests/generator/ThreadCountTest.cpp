// The bytes written do not depend on the number of writer threads, also where two types write
// one file: the later type in order keeps it, and the collision is reported.
#include "GeneratorFixture.h"

#include "ParallelJobs.h"

#include <map>
#include <optional>
#include <sched.h>
#include <thread>

namespace generator_test {
namespace {

using namespace drevik::test;

// Every file below folder with its bytes.
std::map<std::string, std::string> ReadTree(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const std::string& name : FileNames(folder))
        tree[name] = ReadFile(folder / name);
    return tree;
}

TEST(ThreadCountTest, CollidingTypesGiveTheSameTreeOnOneThreadAndOnEight)
{
    IsolatedEnvironment env;
    TempDir work;
    WriteFile(work / "map.txt", Fixture("bad_collide").string() + ",gen.collide,out\n");
    const std::string collision = "Error: The file " + (work / "out" / "DEvClickEvent.java").string()
                                  + " is written for both gen.collide.DEvClickEvent and gen.collide.DEv;"
                                    " the file of gen.collide.DEv is kept.\n";

    std::map<std::string, std::string> inTurn;
    for (const char* threads : {"1", "8", "8", "8", "8", "2"}) {
        ScopedEnv setting("DREVIK_THREADS", threads);
        fs::remove_all(work / "out");
        const CommandResult result = RunDrevik({"map.txt"}, work.path());
        ASSERT_EQ(0, result.exitStatus) << result.err;
        EXPECT_EQ(0u, result.err.find(collision)) << result.err;
        const auto tree = ReadTree(work / "out");
        if (inTurn.empty())
            inTurn = tree;
        else
            EXPECT_TRUE(tree == inTurn) << threads << " threads wrote another tree";
    }
    // The dispinterface comes later in order: its event class is what is left.
    ASSERT_EQ(30u, inTurn.size());
    EXPECT_NE(std::string::npos, inTurn["DEvClickEvent.java"].find(
                                     "public class DEvClickEvent extends java.util.EventObject {"));
}

// A whole number from 1 up pins the count; anything else counts as unset, which takes the
// processors the process may run on (here two, by its CPU affinity), at most eight.
TEST(ThreadCountTest, TheSettingPinsTheNumberOfWriterThreads)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "needs two processors";
    const std::string failures = RunInChildProcess([] {
        cpu_set_t two;
        CPU_ZERO(&two);
        CPU_SET(0, &two);
        CPU_SET(1, &two);
        if (sched_setaffinity(0, sizeof two, &two) != 0)
            return std::string("cannot pin the process");
        std::string wrong;
        const std::vector<std::pair<std::optional<std::string>, unsigned>> rows = {
            {"1", 1}, {"3", 3},  {"12", 12}, {std::nullopt, 2}, {"", 2},
            {"0", 2}, {"-2", 2}, {"4x", 2},  {" 4", 2},         {"99999999999", 2}};
        for (const auto& [value, threads] : rows) {
            ScopedEnv setting("DREVIK_THREADS", value);
            if (WriterThreadCount() != threads)
                wrong +=
                    "'" + value.value_or("(unset)") + "' gives " + std::to_string(WriterThreadCount()) + "; ";
        }
        return wrong;
    });
    EXPECT_EQ("", failures);
}

}  // namespace
}  // namespace generator_test
