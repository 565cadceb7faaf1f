// The main dialog's window: a frame (for its menu bar) with the list of type libraries, the
// entry fields that edit the selected row, the buttons, the AwtForOcxs check box, the
// progress bars, the log and a status bar. The main dialog's logic drives it through
// IWembrelDlgView; the frame only passes the user's actions on.
#pragma once

#include "CWembrelDlg.h"

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <functional>
#include <memory>

class CDrevikerator;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGauge;
class wxListCtrl;
class wxTextCtrl;

namespace drevik {

class CWembrelFrame : public wxFrame, public IWembrelDlgView
{
public:
    // Runs a body in the state that the frame's handlers need.
    using StateRunner = std::function<void(const std::function<void()>&)>;

    // Drives generator (not owned); onEnd receives the result when the dialog ends, after
    // which the frame is hidden, not destroyed. Every handler of the frame runs through
    // inState (when given), whoever runs the event loop that calls it.
    CWembrelFrame(CDrevikerator& generator, std::function<void(int)> onEnd, StateRunner inState = {});
    ~CWembrelFrame() override;

    CWembrelDlg& Logic() { return *m_pLogic; }

    // IWembrelDlgView
    void InsertRow(int index, const CTypeLibraryRow& row) override;
    void SetRow(int index, const CTypeLibraryRow& row) override;
    void DeleteRow(int index) override;
    void DeleteAllRows() override;
    void SelectRow(int index) override;
    int GetListClientWidth() override;
    int GetColumnWidth(int column) override;
    void SetColumnWidth(int column, int width) override;
    void ShowComboItems(const std::vector<CString>& items, int selected) override;
    CString GetComboText() override;
    void ShowEntries(const CString& package, const CString& outputDir) override;
    CString GetPackageText() override;
    CString GetOutputDirText() override;
    void SelectOutputDirFrom(int position) override;
    void ResetOutputDirSelection() override;
    bool GetAwtForOcxs() override;
    void SetAwtForOcxs(bool checked) override;
    void EnableEntryControls(bool enable) override;
    void FocusTypeLibraryCombo() override;
    void FocusPackage() override;
    void FocusOutputDir() override;
    void SetAutoSaveCheck(bool checked) override;
    void EnableSettingsFileItems(bool enable) override;
    void EnableGenerate(bool enable) override;
    void ClearLog() override;
    void AppendLog(const CString& text) override;
    void SetStatusText(const CString& text) override;
    using wxFrame::SetStatusText;
    void ShowProgress(int position, int range) override;
    void RepaintNow() override;
    void MessageBox(const CString& text, const CString& caption, Icon icon) override;
    bool AskYesNo(const CString& text, const CString& caption) override;
    CString ChooseTypeLibraryFile(const CString& initialPath) override;
    CString ChooseFolder(const CString& title, const CString& startPath) override;
    CString ChooseSettingsFile(bool save) override;
    bool RunOptionsDialog(COptionValues& options) override;
    void RunAboutBox() override;
    void EndDialog(int result) override;

private:
    class CDropTarget;

    void RunInState(const std::function<void()>& body);
    // Binds a handler of the frame's, or of one of its controls', that runs in the state.
    template <class Event, class Handler>
    void BindInState(wxEvtHandler& target, const wxEventTypeTag<Event>& type, Handler handler,
                     int id = wxID_ANY)
    {
        target.Bind(
            type, [this, handler](Event& event) { RunInState([&] { handler(event); }); }, id);
    }

    void CreateMenu();
    void CreateControls();
    void BindEvents();
    void PlaceStatusProgress();
    // Lets the window draw what changed while a run blocks its loop; unless always, only when
    // it last drew a while ago.
    void ShowNow(bool always);

    CDrevikerator& m_generator;
    std::function<void(int)> m_onEnd;
    StateRunner m_inState;
    wxListCtrl* m_pList = nullptr;
    wxComboBox* m_pCombo = nullptr;
    wxTextCtrl* m_pPackage = nullptr;
    wxTextCtrl* m_pOutputDir = nullptr;
    wxTextCtrl* m_pLog = nullptr;
    wxCheckBox* m_pAwtForOcxs = nullptr;
    wxButton* m_pGenerate = nullptr;
    wxGauge* m_pProgress = nullptr;
    wxGauge* m_pStatusProgress = nullptr;
    // Set while the logic changes the list or the combo, so those changes are not reported
    // back as the user's.
    bool m_bShowing = false;
    wxStopWatch m_lastDrawn;
    std::unique_ptr<CWembrelDlg> m_pLogic;
};

}  // namespace drevik
