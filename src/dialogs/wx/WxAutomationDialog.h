// The automation library's main dialog as a wxWidgets frame: shown modeless, or run modally
// in an event loop of its own while every other window is disabled. Either way it is the one
// frame for the life of the object.
#pragma once

#include "CAutomationDialog.h"

class wxGUIEventLoop;

namespace drevik {

class CWembrelFrame;

class CWxAutomationDialog : public CAutomationDialog
{
public:
    CWxAutomationDialog(CDrevikerator& generator, CAutomationStateRunner inState)
        : m_generator(generator), m_inState(std::move(inState))
    {}
    ~CWxAutomationDialog() override;

    bool Create() override;
    void Show() override;
    void EndDialog(int result) override;
    int DoModal() override;

private:
    bool MakeFrame();

    CDrevikerator& m_generator;
    CAutomationStateRunner m_inState;
    CWembrelFrame* m_pFrame = nullptr;
    wxGUIEventLoop* m_pModalLoop = nullptr;
    int m_nResult = 0;
};

// Starts wxWidgets unless it runs already; false when it cannot (no display).
bool StartWxForDialogs();

}  // namespace drevik
