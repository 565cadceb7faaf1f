// The bytes written do not depend on the number of writer threads, also where two types write
// one file: the later type in order keeps it, the collision is reported, and the run fails.
#include "GeneratorFixture.h"

#include "ParallelJobs.h"
#include "SltgImage.h"
#include "TypeLib.h"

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
        ASSERT_EQ(1, result.exitStatus) << result.err;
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

// A chain of interfaces each of whose one method returns the next: too deep to be read at once,
// so its far end is read after the types that refer to it.
std::string DeepChainLibrary(int length)
{
    using namespace drevik::typelib;
    sltg::Lib lib;
    lib.name = "DeepChain";
    lib.libid = GUID{0x7d1c0000, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0}};
    lib.imports = {"*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#"};
    constexpr std::uint16_t kOutRetvalPointer = 0x4000 | 0x0080 | 0x0E00;
    for (int i = 0; i < length; ++i) {
        sltg::Type t;
        t.kind = TKIND_INTERFACE;
        t.typeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION;
        t.name = "IDeep" + std::to_string(i);
        t.guid = GUID{0x7d1d0000u + static_cast<std::uint32_t>(i), 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
        t.refs = {{0, 4}};  // IDispatch in stdole2
        t.impls = {{0, 0}};
        sltg::Func next("Next");
        next.memid = 1;
        next.ret = {25};
        next.vtblpos = 28;
        if (i + 1 < length) {
            t.refs.push_back({-1, static_cast<std::uint16_t>(i + 1)});
            next.params = {sltg::Param("next", {kOutRetvalPointer | VT_USERDEFINED, 4})};
        }
        t.funcs = {next};
        lib.types.push_back(t);
    }
    return sltg::Build(lib);
}

// With several threads the members of interfaces are read side by side, and the model is the
// one that reading them one after another gives, down to the files written: also where a coclass is read
// while one of its interfaces is still being read (it sees none of that interface's members,
// so Widget's two interfaces have no member name in common and both are implemented), and
// where a method refers to a type that a chain too deep to read at once has not read yet.
TEST_F(GeneratorTest, ModelReadSideBySideIsTheModelReadInTurn)
{
    TempDir work;
    WriteFile(work / "deep.tlb", DeepChainLibrary(260));
    for (const std::string& lib :
         {Fixture("load_cycles").string(), Fixture("cc_main").string(), Fixture("e2e_chains").string(),
          Fixture("tl_types").string(), (work / "deep.tlb").string()}) {
        SCOPED_TRACE(lib);
        std::map<std::string, std::string> inTurn;
        for (const char* threads : {"1", "8"}) {
            ScopedEnv setting("DREVIK_THREADS", threads);
            ForgetRegistrations();
            TempDir out;
            RecordingSink sink;
            CDrevikerator generator(&sink);
            generator.Generate(lib.c_str(), "gen.load", out.path().c_str());
            ASSERT_EQ("Finished", sink.m_messages.back());
            const auto tree = ReadTree(out.path());
            if (inTurn.empty())
                inTurn = tree;
            else
                EXPECT_TRUE(tree == inTurn) << threads << " threads made another model";
        }
        if (lib == Fixture("load_cycles").string()) {
            EXPECT_NE(std::string::npos,
                      inTurn["Widget.java"].find(
                          "public class Widget implements com.tovu.plenar.interop.RemoteObjRef, "
                          "gen.load.IWidget, gen.load.IGadget {"));
        }
    }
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
            if (drevik::WriterThreadCount() != threads)
                wrong += "'" + value.value_or("(unset)") + "' gives "
                         + std::to_string(drevik::WriterThreadCount()) + "; ";
        }
        return wrong;
    });
    EXPECT_EQ("", failures);
}

}  // namespace
}  // namespace generator_test
