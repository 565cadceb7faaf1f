/*
 * Checks the module layer that a satellite library plugs into. LoadLibraryA loads the library,
 * AfxSetResourceHandle makes it the resource module, and CString::LoadString, FormatMessage and
 * FindResourceA then read its strings and its XML resource. The SatelliteModule fixture loads the
 * library before each test and frees it after, so each test starts with one load. The plain TESTs
 * cover a failed load, GetModuleFileNameA, and MessageBoxA, which writes "caption: text" to
 * standard error and returns the default button.
 */
#include "MessageBox.h"
#include "ResourceModule.h"
#include "StdioFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kLibrary = std::string(DREVIK_BIN_DIR) + "/drevikEnglishResourceDll.dll";

// Makes the satellite library the resource module for one test, and undoes it.
class SatelliteModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryA(kLibrary.c_str());
        // A failed ASSERT in SetUp skips the test body, and the message appends
        // drevik::GetLoadErrorText to name the cause.
        ASSERT_NE(m_module, nullptr) << drevik::GetLoadErrorText().GetString();
        AfxSetResourceHandle(m_module);
    }
    void TearDown() override
    {
        if (m_module)
            FreeLibrary(m_module);
        // This holds only when the test freed every extra load it took, so that this FreeLibrary
        // releases the last one.
        EXPECT_EQ(AfxGetResourceHandle(), nullptr);  // unloaded: no longer the resource module
        AfxSetResourceHandle(nullptr);
    }
    HMODULE m_module = nullptr;
};

TEST_F(SatelliteModule, SuppliesTheMessageStringsByIdWithTheirInserts)
{
    CString marker;
    EXPECT_TRUE(marker.LoadString(103));
    CString progress;
    ASSERT_TRUE(progress.LoadString(10017));
    EXPECT_TRUE(IsSingleTextFormat(progress));
    CString direction;
    ASSERT_TRUE(direction.LoadString(10008));
    EXPECT_NE(direction.Find("%1"), -1);
    EXPECT_NE(direction.Find("%2"), -1);
    for (UINT id :
         {101u,   10000u, 10001u, 10002u, 10003u, 10005u, 10009u, 10012u, 10015u, 10016u, 10018u, 10019u,
          10020u, 10021u, 10022u, 10023u, 10024u, 10025u, 10026u, 10027u, 10028u, 10029u, 10030u}) {
        CString text;
        EXPECT_TRUE(text.LoadString(id)) << id;
        EXPECT_FALSE(text.IsEmpty()) << id;
    }
    char buffer[8];
    // Eight bytes take 7 characters and the terminating zero, and the return counts only what was
    // copied.
    EXPECT_EQ(LoadStringA(m_module, 10017, buffer, sizeof buffer), 7);  // cut to fit
    EXPECT_EQ(std::string(buffer).size(), 7u);
}

TEST_F(SatelliteModule, MissingStringsBehaveAsTheCallersExpect)
{
    CString text("kept");
    // A missing id returns false and keeps the CString's earlier text.
    EXPECT_FALSE(text.LoadString(4242));
    EXPECT_EQ(text, "kept");
    char buffer[16] = "x";
    EXPECT_EQ(LoadStringA(m_module, 4242, buffer, sizeof buffer), 0);
    // The buffer's old "x" is overwritten with an empty string even though the call returns 0.
    EXPECT_STREQ(buffer, "");
    CString formatted;
    try {
        // An unknown id throws a COleException pointer carrying E_FAIL, and the handler must call
        // Delete on it.
        formatted.FormatMessage(4242u, "a", "b");
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, E_FAIL);
        e->Delete();
    }
    // String 10008 holds both %1 and %2, so both inserts appear and no percent sign is left.
    formatted.FormatMessage(10008u, "Member", "param");
    EXPECT_NE(formatted.Find("Member"), -1);
    EXPECT_NE(formatted.Find("param"), -1);
    EXPECT_EQ(formatted.Find('%'), -1);
}

TEST_F(SatelliteModule, HoldsTheDefaultSettingsDocument)
{
    HRSRC resource = FindResourceA(m_module, MAKEINTRESOURCE(7009), "RT_XML");
    ASSERT_NE(resource, nullptr);
    const char* data = static_cast<const char*>(LockResource(LoadResource(m_module, resource)));
    std::string document(data, SizeofResource(m_module, resource));
    EXPECT_NE(document.find("<wembrel_settings>"), std::string::npos);
    EXPECT_NE(document.find("<tlblist"), std::string::npos);
    EXPECT_EQ(FindResourceA(m_module, MAKEINTRESOURCE(7010), "RT_XML"), nullptr);
    // Both the id and the type name must match: the right id under another type is not found.
    EXPECT_EQ(FindResourceA(m_module, MAKEINTRESOURCE(7009), "RT_HTML"), nullptr);
}

TEST_F(SatelliteModule, AModuleWithoutStringsLacksTheMarker)
{
    // libm.so.6 has no string resources, so string 103 is missing while it is the resource module.
    HMODULE other = LoadLibraryA("libm.so.6");
    ASSERT_NE(other, nullptr);
    AfxSetResourceHandle(other);
    CString marker;
    EXPECT_FALSE(marker.LoadString(103));
    // Loading again gives a working module each time.
    HMODULE again = LoadLibraryA(kLibrary.c_str());
    ASSERT_NE(again, nullptr);
    AfxSetResourceHandle(again);
    EXPECT_TRUE(marker.LoadString(103));
    // The library stays the resource module until its last load is freed.
    FreeLibrary(again);
    EXPECT_EQ(AfxGetResourceHandle(), again);
    EXPECT_TRUE(marker.LoadString(103));
    FreeLibrary(other);
    EXPECT_FALSE(FreeLibrary(other));  // freed once per load only
}

TEST(ModuleLoading, MissingLibraryReportsModuleNotFound)
{
    // The error is cleared first, so the check shows that this LoadLibraryA call set it.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("/nonexistent/drevikEnglishResourceDll.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(drevik::GetLoadErrorText().IsEmpty());
    CString text;
    AfxSetResourceHandle(nullptr);
    EXPECT_FALSE(text.LoadString(103));  // no resource module at all
}

TEST(ModuleLoading, ExecutablePathComesFromProc)
{
    char path[4096];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(path[0], '/');
    EXPECT_NE(std::string(path).find("test_platform"), std::string::npos);
    char tiny[5];
    // Five bytes take 4 characters and the zero, and the return is 5, the buffer size, not the
    // path length.
    EXPECT_EQ(GetModuleFileNameA(nullptr, tiny, sizeof tiny), 5u);
    EXPECT_EQ(std::string(tiny).size(), 4u);
}

TEST(MessageBoxes, GoToStandardErrorAsCaptionAndText)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Missing Type library", "Error", MB_ICONERROR), IDOK);
    MessageBoxA(nullptr, "two\nlines\n", "Drevik", MB_OK | MB_ICONINFORMATION);
    // A line feed ends each box, and it is added only when the text does not already end in one.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Missing Type library\nDrevik: two\nlines\n");
}

TEST(MessageBoxes, AnswerWithTheDefaultButton)
{
    ::testing::internal::CaptureStderr();
    // MB_DEFBUTTON2 picks the second button of the set (No, or Cancel); without it the first
    // button answers.
    EXPECT_EQ(MessageBoxA(nullptr, "Overwrite?", "Question", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2),
              IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Overwrite?", "Question", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "Go on?", "Question", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
