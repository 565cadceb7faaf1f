// What the dialog tests share: the satellite resources as the resource module (the dialogs
// read their texts from it), and a settings file that holds given rows.
#pragma once

#include "IWembrelDlgView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_resources = LoadLibraryA((drevik::test::BinDir() / "drevikEnglishResourceDll.dll").c_str());
        ASSERT_TRUE(m_resources);
        AfxSetResourceHandle(m_resources);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        FreeLibrary(m_resources);
    }

private:
    HMODULE m_resources = nullptr;
};

// A settings document holding the rows, every option at its default.
inline std::string SettingsDocument(const std::vector<CTypeLibraryRow>& rows)
{
    std::string list;
    for (const CTypeLibraryRow& row : rows)
        list += "<typelib name=\"" + row.typeLibrary.str() + "\"><outputpath>" + row.outputDir.str()
                + "</outputpath><javapackage>" + row.package.str() + "</javapackage></typelib>";
    return "<?xml version=\"1.0\"?><wembrel_settings><options>"
           "<option name=\"clashPrefix\" value=\"zz_\"/><option name=\"awtForOcxs\" value=\"False\"/>"
           "</options><tlblist>"
           + list + "</tlblist></wembrel_settings>";
}
