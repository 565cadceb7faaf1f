// The option state of a process in which no generator has been made yet.
#include "ModelTestSupport.h"

#include <filesystem>

namespace model_test {
namespace {

// Runs in a process of its own (started by the test below), before anything set an option.
TEST(OptionStateInFreshProcess, DISABLED_EverythingStartsOff)
{
    for (const bool* flag :
         {&g_bIDispatchOnly, &g_bLowerCaseMemberNames, &g_bAttemptNonDual, &g_bPromptForTypeLibraries,
          &g_bArraysAsObjects, &g_bDontGenerateDisp, &g_bDontRenameSameMethods,
          &g_bImplementConflictingInterfaces, &g_bTreatInStarAsIn, &g_bAwtForOcxs, &g_bMakeSerializable,
          &g_bReuseMethods, &g_bRenameConflictingInterfaceMethods, &g_bMakeClsidsPublic, &g_bGenBeanInfo,
          &g_bOmitRestrictedMethods, &g_bInteractiveMode})
        EXPECT_FALSE(*flag);
    EXPECT_TRUE(g_bParamDirectionWarned);
    EXPECT_EQ("", Text(g_strClashPrefix));
    EXPECT_EQ("", Text(g_strJavadocDir));
    EXPECT_EQ("", Text(g_strConfigPath));

    // A model loaded in that state refuses interfaces that are not marked for automation and
    // keeps the first letters of member names.
    drevik::test::TempDir temp;
    drevik::test::ScopedEnv registry("WEMBREL_REGISTRY", (temp / "registry.reg").string());
    CLibrary::SetLibraryPackage(CString(drevik::test::Fixture("model_main_win32").string()), "m");
    CLibrary library;
    library.Load(nullptr);
    CObject* nonAuto = reinterpret_cast<CObject*>(1);
    EXPECT_TRUE(g_mapInterfaces.Lookup("5e0d1010-2c3b-4a5f-8e71-4b6c7d8e9f00", nonAuto));
    EXPECT_EQ(nullptr, nonAuto);
    const CInterface* dual =
        static_cast<CInterface*>(g_mapInterfaces["5e0d1013-2c3b-4a5f-8e71-4b6c7d8e9f00"]);
    ASSERT_NE(nullptr, dual);
    EXPECT_EQ("Refresh", Text(dual->GetMember(9)->m_strName));
}

TEST(OptionState, FreshProcessStartsWithEveryOptionOff)
{
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    const auto result = drevik::test::RunCommand(
        {self.string(), "--gtest_filter=OptionStateInFreshProcess.DISABLED_EverythingStartsOff",
         "--gtest_also_run_disabled_tests"});
    EXPECT_EQ(0, result.exitStatus) << result.out << result.err;
    EXPECT_NE(std::string::npos, result.out.find("[  PASSED  ] 1 test")) << result.out;
}

}  // namespace
}  // namespace model_test
