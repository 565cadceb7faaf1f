#include "WxAutomationDialog.h"

#include "AutomationDialogs.h"
#include "WembrelFrame.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>

namespace drevik {

namespace {

// Set when wxWidgets was started here, so that it is ended here too.
bool g_bStartedWx = false;

}  // namespace

bool StartWxForDialogs()
{
    // A program that runs wxWidgets itself keeps its own application object.
    if (wxTheApp)
        return true;
    static int argc = 1;
    static char name[] = "drevik";
    static char* argv[] = {name, nullptr};
    // A start that failed (no display) is not tried again; wxWidgets cannot clean up after
    // it either, so nothing is.
    static bool failed = false;
    if (failed)
        return false;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        failed = true;
        return false;
    }
    g_bStartedWx = true;
    // Hiding or closing the frame ends nothing: the automation client decides when to stop.
    wxTheApp->SetExitOnFrameDelete(false);
    return true;
}

CWxAutomationDialog::~CWxAutomationDialog()
{
    if (m_pFrame)
        m_pFrame->Destroy();
}

bool CWxAutomationDialog::MakeFrame()
{
    if (!m_pFrame)
        m_pFrame = new CWembrelFrame(
            m_generator,
            [this](int result) {
                m_nResult = result;
                if (m_pModalLoop)
                    m_pModalLoop->Exit(result);
            },
            m_inState);
    return m_pFrame != nullptr;
}

bool CWxAutomationDialog::Create()
{
    if (!MakeFrame())
        return false;
    Show();
    return true;
}

void CWxAutomationDialog::Show()
{
    if (!m_pFrame)
        return;
    m_pFrame->Show();
    m_pFrame->Raise();
}

void CWxAutomationDialog::EndDialog(int result)
{
    m_nResult = result;
    if (m_pFrame)
        m_pFrame->Hide();
    if (m_pModalLoop)
        m_pModalLoop->Exit(result);
}

int CWxAutomationDialog::DoModal()
{
    if (!MakeFrame())
        return -1;
    Show();
    wxWindowDisabler others(m_pFrame);
    wxGUIEventLoop loop;
    m_pModalLoop = &loop;
    loop.Run();
    m_pModalLoop = nullptr;
    return m_nResult;
}

}  // namespace drevik

CAutomationDialogs::CAutomationDialogs()
{
    SetAutomationDialogFactory(
        [](CDrevikerator& generator, CAutomationStateRunner inState) -> std::unique_ptr<CAutomationDialog> {
            if (!drevik::StartWxForDialogs())
                return nullptr;
            return std::make_unique<drevik::CWxAutomationDialog>(generator, std::move(inState));
        });
}

CAutomationDialogs::~CAutomationDialogs()
{
    SetAutomationDialogFactory({});
    if (drevik::g_bStartedWx) {
        drevik::g_bStartedWx = false;
        wxEntryCleanup();
    }
}
