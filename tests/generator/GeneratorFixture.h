// Shared set-up of the generator tests: an isolated registry and generation date, the
// satellite resource library as resource module, the registrations of earlier tests
// forgotten, the option flags that generators leave alone put to a known state, and helpers
// to compare generated files with the expected texts.
#pragma once

#include "CDrevikerator.h"
#include "COutputEvents.h"
#include "Golden.h"
#include "LibraryRegistration.h"
#include "OptionState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace generator_test {

namespace fs = std::filesystem;
using drevik::test::TempDir;

// "11/14/2023 10:13:20 PM", the date text of the test epoch.
inline constexpr const char* kTestDate = "11/14/2023 10:13:20 PM";

// Records every event of a generation run.
class RecordingSink : public COutputEvents
{
public:
    void ItemProcessed() override { ++m_nItems; }
    // Loading and generation each announce their count; items count from the latest one.
    void SetNrItemsToProcess(int count) override
    {
        m_nAnnounced = count;
        m_nItems = 0;
    }
    void Message(bool isError, CString msg, CString fileName) override
    {
        m_messages.push_back(std::string(msg.GetString()));
        m_bError = m_bError || isError;
        m_fileNames.push_back(std::string(fileName.GetString()));
    }
    void CodeGenerated(CString fileName, CString contents) override
    {
        m_code.emplace_back(fileName.GetString(), contents.GetString());
    }

    int m_nItems = 0;
    int m_nAnnounced = -1;
    bool m_bError = false;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_fileNames;
    std::vector<std::pair<std::string, std::string>> m_code;
};

// Forgets every library registration of the process.
inline void ForgetRegistrations()
{
    g_arrLibraryPaths.RemoveAll();
    g_mapLibIdToPath.RemoveAll();
    g_mapLibIdToOutputDir.RemoveAll();
    g_mapLibIdToPackage.RemoveAll();
}

// Compares a generated text with tests/generator/expected/<name>, in which "@LIBPATH@" stands
// for the library path; onDisk: the text stores its line feeds as a file on disk does (CR LF).
inline ::testing::AssertionResult MatchesExpected(const std::string& name, const std::string& actual,
                                                  const std::string& libraryPath = {}, bool onDisk = true)
{
    using drevik::test::LineEnds;
    return drevik::test::MatchesGolden(fs::path("tests/generator/expected") / name, actual,
                                       {{"@LIBPATH@", libraryPath}}, onDisk ? LineEnds::CrLf : LineEnds::Lf);
}

class GeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ForgetRegistrations();
        static HMODULE resources =
            LoadLibraryA((drevik::test::BinDir() / "drevikEnglishResourceDll.dll").c_str());
        ASSERT_NE(resources, nullptr) << drevik::GetLoadErrorText().GetString();
        AfxSetResourceHandle(resources);
        // Flags that a generator's constructor leaves as they are.
        g_bImplementConflictingInterfaces = false;
        g_bRenameConflictingInterfaceMethods = false;
        g_bGenBeanInfo = false;
        g_bAwtForOcxs = false;
        SetMakeClsidsPublic(false);
        g_strConfigPath = "";
    }
    void TearDown() override { ForgetRegistrations(); }

    drevik::test::IsolatedEnvironment m_env;
};

}  // namespace generator_test
