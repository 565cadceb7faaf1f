// The about box and the two-field prompt on fake windows.
#include "CAboutDlg.h"
#include "CTypelibPrompt.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

using SmallDialogsTest = DialogTest;

TEST_F(SmallDialogsTest, TheAboutBoxShowsItsCaptionAndText)
{
    // Records the caption and text of the last ShowText call.
    struct View : drevik::IAboutDlgView {
        CString caption, text;
        void ShowText(const CString& newCaption, const CString& newText) override
        {
            caption = newCaption;
            text = newText;
        }
    } view;
    // A temporary dialog is enough, because OnInitDialog alone sends both texts to the view.
    CAboutDlg(view).OnInitDialog();
    EXPECT_EQ(view.caption, "About drevik");
    EXPECT_EQ(view.text, "drevik reads COM type libraries and writes the Java classes through which Java "
                         "programs call the components they describe.");
}

TEST_F(SmallDialogsTest, ThePromptTakesItsFieldsBackOnlyOnOk)
{
    struct View : drevik::ITypelibPromptView {
        // Both fields start at "?", so reading "" after OnInitDialog shows that it wrote them.
        CString first = "?", second = "?";
        void ShowFields(const CString& newFirst, const CString& newSecond) override
        {
            first = newFirst;
            second = newSecond;
        }
        CString GetFirstField() override { return first; }
        CString GetSecondField() override { return second; }
    } view;
    CTypelibPrompt prompt(view);
    prompt.OnInitDialog();
    EXPECT_EQ(view.first, "");
    EXPECT_EQ(view.second, "");
    // Changing the fake's fields stands for the user typing into the two edits.
    view.first = "a.tlb";
    view.second = "com.a";
    EXPECT_EQ(prompt.m_strFirstField, "");  // until OK
    // OK reads both fields back through GetFirstField and GetSecondField into the two members.
    prompt.OnOK();
    EXPECT_EQ(prompt.m_strFirstField, "a.tlb");
    EXPECT_EQ(prompt.m_strSecondField, "com.a");
}

}  // namespace
