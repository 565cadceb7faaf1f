/*
 * Implements IWembrelDlgView on a wxWidgets frame. It builds the list, the entry fields, the
 * buttons, the two progress bars, the log and the menu, routes events to CWembrelDlg, and carries
 * out the logic's calls on the controls. The logic is created last in the constructor because its
 * OnInitDialog calls back into this view. m_bShowing is raised around the view's own changes to
 * the list and combo, so the selection events they cause are not taken as the user's. During a
 * blocking generation run, the log, status and progress calls let GTK draw by yielding UI events.
 */
#include "WembrelFrame.h"

#include "AboutDialog.h"
#include "ControlIds.h"
#include "OptionsDialog.h"
#include "WembrelIcon.h"
#include "WxText.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace drevik {

namespace {

// Forwards to the logic's static lookup, so this file can name texts by resource id.
CString ResourceText(UINT id)
{
    return CWembrelDlg::ResourceText(id);
}

// The width of the status bar's progress bar. Its pane is made 22 pixels wider than this.
constexpr int kStatusProgressWidth = 187;

// A file dialog's wildcard ("description|patterns|...") whose patterns match letters in
// either case: GTK compares the names as they are, and files copied from Windows often have
// upper-case extensions.
wxString AnyCaseWildcard(const char* wildcard)
{
    wxString result;
    bool inPatterns = false;
    // inPatterns flips at each '|', so only every second section, the patterns, is rewritten, and
    // the '|' itself is copied. Example: "Tlb (*.tlb)|*.tlb|All|*" becomes "Tlb
    // (*.tlb)|*.[tT][lL][bB]|All|*".
    for (const char* p = wildcard; *p; ++p) {
        const char ch = *p;
        if (ch == '|')
            inPatterns = !inPatterns;
        if (inPatterns && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
            // Setting bit 0x20 gives the lower-case ASCII letter from either case, and subtracting
            // 0x20 gives the upper-case one.
            const char lower = static_cast<char>(ch | 0x20);
            result << '[' << lower << static_cast<char>(lower - 0x20) << ']';
        } else {
            result << ch;
        }
    }
    return result;
}

}  // namespace

// Files dropped on the window go to the logic, which keeps the last type library among them.
class CWembrelFrame::CDropTarget : public wxFileDropTarget
{
public:
    explicit CDropTarget(CWembrelFrame& frame) : m_frame(frame) {}
    // Always accepts the drop, even when no file is a loadable type library. The logic decides
    // which paths to keep.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        std::vector<CString> paths;
        for (const wxString& name : names)
            paths.push_back(FromWx(name));
        m_frame.RunInState([&] { m_frame.Logic().OnDropFiles(paths); });
        return true;
    }

private:
    CWembrelFrame& m_frame;
};

// onEnd receives the result when the logic ends the dialog. inState, when set, wraps each call
// that this file makes into the logic through RunInState.
CWembrelFrame::CWembrelFrame(CDrevikerator& generator, std::function<void(int)> onEnd, StateRunner inState)
    : wxFrame(nullptr, wxID_ANY, "drevik", wxDefaultPosition, wxSize(760, 600)), m_generator(generator),
      m_onEnd(std::move(onEnd)), m_inState(std::move(inState))
{
    SetIcon(WembrelIcon());
    CreateMenu();
    CreateControls();
    BindEvents();
    Layout();
    // OnInitDialog fills the list, combo and edits through this view, so every control must exist
    // before this point.
    RunInState([this] {
        m_pLogic = std::make_unique<CWembrelDlg>(*this, m_generator);
        m_pLogic->OnInitDialog("", 0);
    });
}

CWembrelFrame::~CWembrelFrame() = default;

// The constructor and the drop target enter the logic through here. With no runner given, the body
// simply runs.
void CWembrelFrame::RunInState(const std::function<void()>& body)
{
    if (m_inState)
        m_inState(body);
    else
        body();
}

void CWembrelFrame::CreateMenu()
{
    auto* file = new wxMenu;
    file->Append(kIdMenuLoadSettings, "&Load settings...");
    file->Append(kIdMenuSaveSettings, "&Save settings...");
    file->AppendSeparator();
    file->AppendCheckItem(kIdMenuAutoSave, "&Auto-save on exit");
    file->AppendSeparator();
    file->Append(kIdMenuExit, "E&xit");
    auto* tools = new wxMenu;
    tools->Append(kIdMenuOptions, "&Options...");
    auto* help = new wxMenu;
    help->Append(kIdMenuAbout, "&About drevik...");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(tools, "&Tools");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
}

void CWembrelFrame::CreateControls()
{
    auto* panel = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The list with the row buttons beside it.
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    // wxLC_SINGLE_SEL keeps at most one row selected, matching the logic's single
    // m_nSelectionMark.
    m_pList = new wxListCtrl(panel, kIdTypeLibraryList, wxDefaultPosition, wxSize(-1, 150),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    m_pList->AppendColumn("Type Library");
    m_pList->AppendColumn("Output Directory");
    m_pList->AppendColumn("Package");
    listRow->Add(m_pList, 1, wxEXPAND);
    auto* rowButtons = new wxBoxSizer(wxVERTICAL);
    rowButtons->Add(new wxButton(panel, kIdNewEntry, "&New"), 0, wxEXPAND);
    rowButtons->Add(new wxButton(panel, kIdRemoveEntry, "&Remove"), 0, wxEXPAND | wxTOP, 4);
    rowButtons->Add(new wxButton(panel, kIdClearEntry, "C&lear"), 0, wxEXPAND | wxTOP, 4);
    listRow->Add(rowButtons, 0, wxLEFT, 8);
    top->Add(listRow, 1, wxEXPAND | wxALL, 8);

    // The entry fields of the selected row.
    auto* entries = new wxFlexGridSizer(3, 6, 6);
    entries->AddGrowableCol(1);
    entries->Add(new wxStaticText(panel, wxID_ANY, "&Type library:"), 0, wxALIGN_CENTER_VERTICAL);
    // Read-only, so the type library changes only by choosing a listed item or by browsing, and
    // each choice arrives as wxEVT_COMBOBOX.
    m_pCombo = new wxComboBox(panel, kIdTypeLibraryCombo, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY);
    entries->Add(m_pCombo, 1, wxEXPAND);
    entries->Add(new wxButton(panel, kIdBrowseTypeLibrary, "...", wxDefaultPosition, wxSize(40, -1)));
    entries->Add(new wxStaticText(panel, wxID_ANY, "Java &package:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pPackage = new wxTextCtrl(panel, kIdPackage);
    entries->Add(m_pPackage, 1, wxEXPAND);
    entries->AddSpacer(0);
    entries->Add(new wxStaticText(panel, wxID_ANY, "O&utput directory:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pOutputDir = new wxTextCtrl(panel, kIdOutputDirectory);
    entries->Add(m_pOutputDir, 1, wxEXPAND);
    entries->Add(new wxButton(panel, kIdBrowseOutputDirectory, "...", wxDefaultPosition, wxSize(40, -1)));
    top->Add(entries, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    m_pAwtForOcxs = new wxCheckBox(panel, kIdAwtForOcxs, "Use &AWT for ActiveX controls");
    top->Add(m_pAwtForOcxs, 0, wxALL, 8);

    // The commands.
    auto* commands = new wxBoxSizer(wxHORIZONTAL);
    m_pGenerate = new wxButton(panel, kIdGenerate, "&Generate");
    m_pGenerate->SetDefault();
    commands->Add(m_pGenerate);
    commands->Add(new wxButton(panel, kIdOptions, "&Options..."), 0, wxLEFT, 6);
    commands->AddStretchSpacer();
    commands->Add(new wxButton(panel, kIdHelp, "&Help"));
    commands->Add(new wxButton(panel, kIdAbout, "A&bout..."), 0, wxLEFT, 6);
    top->Add(commands, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    // Both bars start with a range of 100; ShowProgress gives them the run's range.
    m_pProgress = new wxGauge(panel, kIdProgress, 100, wxDefaultPosition, wxSize(-1, 16));
    top->Add(m_pProgress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    m_pLog = new wxTextCtrl(panel, kIdLog, "", wxDefaultPosition, wxSize(-1, 120),
                            wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    top->Add(m_pLog, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    panel->SetSizer(top);

    // Status bar: the last message, and the run's progress in the second pane.
    wxStatusBar* status = CreateStatusBar(2);
    // A width of -1 lets pane 0, the message pane, take whatever width pane 1 leaves.
    const int widths[] = {-1, kStatusProgressWidth + 22};
    status->SetStatusWidths(2, widths);
    status->SetStatusText(ToWx(ResourceText(10019)), 0);
    // The bar is a child of the status bar, not a pane's content. It is placed over pane 1 again
    // on each resize of the status bar, because the pane moves when the frame's width changes.
    m_pStatusProgress = new wxGauge(status, kIdStatusProgress, 100);
    BindInState(*status, wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceStatusProgress();
        event.Skip();
    });

    SetDropTarget(new CDropTarget(*this));
    // Escape sends the Exit menu command, so it reaches the same handler as File > Exit.
    const wxAcceleratorEntry escape(wxACCEL_NORMAL, WXK_ESCAPE, kIdMenuExit);
    SetAcceleratorTable(wxAcceleratorTable(1, &escape));
}

void CWembrelFrame::PlaceStatusProgress()
{
    wxRect rect;
    // When pane 1 cannot be found, GetFieldRect fails and the bar stays where it is. Deflating by
    // 2 keeps the bar inside the pane's border.
    if (GetStatusBar()->GetFieldRect(1, rect))
        m_pStatusProgress->SetSize(rect.Deflate(2));
}

void CWembrelFrame::BindEvents()
{
    // Each id is bound for both menu and button events, so a menu item and a button reach the same
    // handler. The handlers call through m_pLogic, which the constructor sets only after
    // BindEvents.
    auto command = [this](int id, void (CWembrelDlg::*handler)()) {
        BindInState(
            *this, wxEVT_MENU, [this, handler](wxCommandEvent&) { (m_pLogic.get()->*handler)(); }, id);
        BindInState(
            *this, wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (m_pLogic.get()->*handler)(); }, id);
    };
    command(kIdBrowseTypeLibrary, &CWembrelDlg::OnBrowseTypeLibrary);
    command(kIdBrowseOutputDirectory, &CWembrelDlg::OnBrowseOutputDirectory);
    command(kIdGenerate, &CWembrelDlg::OnGenerate);
    command(kIdNewEntry, &CWembrelDlg::OnNewEntry);
    command(kIdRemoveEntry, &CWembrelDlg::OnRemoveEntry);
    command(kIdClearEntry, &CWembrelDlg::OnClearEntry);
    command(kIdAbout, &CWembrelDlg::OnAbout);
    command(kIdOptions, &CWembrelDlg::OnOptions);
    command(kIdHelp, &CWembrelDlg::OnHelp);
    command(kIdMenuAbout, &CWembrelDlg::OnAbout);
    command(kIdMenuOptions, &CWembrelDlg::OnOptions);
    command(kIdMenuExit, &CWembrelDlg::OnExit);
    command(kIdMenuLoadSettings, &CWembrelDlg::OnLoadSettings);
    command(kIdMenuSaveSettings, &CWembrelDlg::OnSaveSettings);
    command(kIdMenuAutoSave, &CWembrelDlg::OnUpdateAutoSave);

    BindInState(*m_pCombo, wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        // The view's own changes to the combo and list raise m_bShowing, so only the user's
        // choices reach the logic.
        if (!m_bShowing)
            m_pLogic->OnSelchangeTypeLibrary();
    });
    BindInState(*m_pList, wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        if (!m_bShowing)
            m_pLogic->OnItemchangedTypeLibraryList(static_cast<int>(event.GetIndex()));
    });
    for (wxTextCtrl* entry : {m_pPackage, m_pOutputDir}) {
        BindInState(*entry, wxEVT_TEXT, [this](wxCommandEvent&) {
            // Text events that arrive before the logic exists are ignored. ShowEntries uses
            // ChangeValue, so only typing reaches OnChangeEntry.
            if (m_pLogic)
                m_pLogic->OnChangeEntry();
        });
        BindInState(*entry, wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            // Skip lets the control finish losing focus. IsShown keeps a focus loss that happens
            // while the frame is hidden, as when the dialog ends, from storing settings.
            event.Skip();
            if (m_pLogic && IsShown())
                m_pLogic->OnKillfocusEntry();
        });
    }
    // Closing is the dialog's Cancel: the window is hidden and stays for the next showing.
    BindInState(*this, wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be vetoed is let through and destroys the window. Any other close is
        // vetoed and becomes the logic's OnCancel.
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        event.Veto();
        m_pLogic->OnCancel();
    });
}

void CWembrelFrame::InsertRow(int index, const CTypeLibraryRow& row)
{
    // m_bShowing keeps any selection event that inserting raises from reaching the logic.
    m_bShowing = true;
    m_pList->InsertItem(index, ToWx(row.typeLibrary));
    m_pList->SetItem(index, 1, ToWx(row.outputDir));
    m_pList->SetItem(index, 2, ToWx(row.package));
    m_bShowing = false;
}

void CWembrelFrame::SetRow(int index, const CTypeLibraryRow& row)
{
    m_pList->SetItem(index, 0, ToWx(row.typeLibrary));
    m_pList->SetItem(index, 1, ToWx(row.outputDir));
    m_pList->SetItem(index, 2, ToWx(row.package));
}

void CWembrelFrame::DeleteRow(int index)
{
    m_bShowing = true;
    m_pList->DeleteItem(index);
    m_bShowing = false;
}

void CWembrelFrame::DeleteAllRows()
{
    m_bShowing = true;
    m_pList->DeleteAllItems();
    m_bShowing = false;
}

void CWembrelFrame::SelectRow(int index)
{
    m_bShowing = true;
    const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    // Setting the selected state raises wxEVT_LIST_ITEM_SELECTED, which m_bShowing hides from the
    // logic, as the interface requires of SelectRow.
    m_pList->SetItemState(index, state, state);
    m_pList->EnsureVisible(index);
    m_bShowing = false;
}

int CWembrelFrame::GetListClientWidth()
{
    return m_pList->GetClientSize().x;
}

int CWembrelFrame::GetColumnWidth(int column)
{
    return m_pList->GetColumnWidth(column);
}

void CWembrelFrame::SetColumnWidth(int column, int width)
{
    m_pList->SetColumnWidth(column, width);
}

void CWembrelFrame::ShowComboItems(const std::vector<CString>& items, int selected)
{
    m_bShowing = true;
    wxArrayString texts;
    for (const CString& item : items)
        texts.Add(ToWx(item));
    m_pCombo->Set(texts);
    // A selection of -1, which the logic passes when the combo has no items, leaves nothing
    // selected.
    m_pCombo->SetSelection(selected);
    m_bShowing = false;
}

CString CWembrelFrame::GetComboText()
{
    return FromWx(m_pCombo->GetValue());
}

void CWembrelFrame::ShowEntries(const CString& package, const CString& outputDir)
{
    // ChangeValue sends no text event: the logic's own edits are no user edits.
    m_pPackage->ChangeValue(ToWx(package));
    m_pOutputDir->ChangeValue(ToWx(outputDir));
}

CString CWembrelFrame::GetPackageText()
{
    return FromWx(m_pPackage->GetValue());
}

CString CWembrelFrame::GetOutputDirText()
{
    return FromWx(m_pOutputDir->GetValue());
}

void CWembrelFrame::SelectOutputDirFrom(int position)
{
    // The position counts the bytes of the UTF-8 text, the control its characters.
    const std::string text = m_pOutputDir->GetValue().utf8_string();
    // The position is clamped to the range from 0 to the byte length. The bytes before it are
    // decoded, and their character count is the control's position. Example: in "/out/é/x" the
    // byte position 7 covers "/out/é", where é takes two bytes, so the selection starts at
    // character 6.
    const size_t bytes = std::min(static_cast<size_t>(std::max(position, 0)), text.size());
    const long from = static_cast<long>(wxString::FromUTF8(text.data(), bytes).length());
    // The caret goes to the end of the selection, which scrolls it into view; ShowPosition
    // would move the caret on GTK and drop the selection.
    m_pOutputDir->SetSelection(from, m_pOutputDir->GetLastPosition());
}

void CWembrelFrame::ResetOutputDirSelection()
{
    m_pOutputDir->SetSelection(0, 0);
    m_pOutputDir->ShowPosition(0);
}

bool CWembrelFrame::GetAwtForOcxs()
{
    return m_pAwtForOcxs->GetValue();
}

void CWembrelFrame::SetAwtForOcxs(bool checked)
{
    m_pAwtForOcxs->SetValue(checked);
}

void CWembrelFrame::EnableEntryControls(bool enable)
{
    // FindWindow searches the frame's descendants by id, and any id it does not find is skipped.
    for (int id : {kIdTypeLibraryCombo, kIdOutputDirectory, kIdPackage, kIdClearEntry, kIdBrowseTypeLibrary,
                   kIdBrowseOutputDirectory, kIdGenerate})
        if (wxWindow* control = FindWindow(id))
            control->Enable(enable);
}

void CWembrelFrame::FocusTypeLibraryCombo()
{
    m_pCombo->SetFocus();
}

void CWembrelFrame::FocusPackage()
{
    m_pPackage->SetFocus();
}

void CWembrelFrame::FocusOutputDir()
{
    m_pOutputDir->SetFocus();
}

void CWembrelFrame::SetAutoSaveCheck(bool checked)
{
    GetMenuBar()->Check(kIdMenuAutoSave, checked);
}

void CWembrelFrame::EnableSettingsFileItems(bool enable)
{
    GetMenuBar()->Enable(kIdMenuLoadSettings, enable);
    GetMenuBar()->Enable(kIdMenuSaveSettings, enable);
}

void CWembrelFrame::EnableGenerate(bool enable)
{
    m_pGenerate->Enable(enable);
    // GTK draws the bars' last positions of a run that blocked the loop only when they change
    // again once the loop runs: the run's end sets them once more.
    if (enable)
        for (wxGauge* bar : {m_pProgress, m_pStatusProgress}) {
            const int position = bar->GetValue();
            bar->SetValue(0);
            bar->SetValue(position);
        }
}

void CWembrelFrame::ClearLog()
{
    m_pLog->Clear();
}

void CWembrelFrame::AppendLog(const CString& text)
{
    m_pLog->AppendText(ToWx(text));
    // AppendLog, SetStatusText and ShowProgress let the window draw at most every 40 ms.
    // RepaintNow refreshes and draws at once.
    ShowNow(false);
}

void CWembrelFrame::SetStatusText(const CString& text)
{
    wxFrame::SetStatusText(ToWx(text), 0);
    ShowNow(false);
}

void CWembrelFrame::ShowProgress(int position, int range)
{
    for (wxGauge* bar : {m_pProgress, m_pStatusProgress}) {
        // A range of 0 or less becomes 1, and the position is clamped into the range. Example:
        // ShowProgress(7, 5) shows 5 of 5, and ShowProgress(0, 0) shows 0 of 1.
        bar->SetRange(range > 0 ? range : 1);
        bar->SetValue(std::clamp(position, 0, bar->GetRange()));
    }
    ShowNow(false);
}

void CWembrelFrame::RepaintNow()
{
    Refresh();
    ShowNow(true);
}

void CWembrelFrame::ShowNow(bool always)
{
    // A run blocks the event loop: GTK lays out and draws the window only when it gets to its
    // loop, so the run lets it draw (no input is handled meanwhile), at most every 40 ms.
    if (!always && m_lastDrawn.Time() < 40)
        return;
    // The stopwatch restarts before yielding, so the 40 ms count from the start of the last draw.
    m_lastDrawn.Start();
    // YieldFor with wxEVT_CATEGORY_UI handles paint and layout events and leaves the user's input
    // queued. With no active event loop, nothing is drawn.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

void CWembrelFrame::MessageBox(const CString& text, const CString& caption, Icon icon)
{
    long style = wxOK;
    if (icon == Icon::Exclamation)
        style |= wxICON_EXCLAMATION;
    else if (icon == Icon::Error)
        style |= wxICON_ERROR;
    wxMessageBox(ToWx(text), ToWx(caption), style, this);
}

bool CWembrelFrame::AskYesNo(const CString& text, const CString& caption)
{
    // Returns true only when wxMessageBox reports the Yes button.
    return wxMessageBox(ToWx(text), ToWx(caption), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, this)
           == wxYES;
}

CString CWembrelFrame::ChooseTypeLibraryFile(const CString& initialPath)
{
    // wxFileName splits the current library path into folder and name, so the dialog opens in that
    // folder with the name filled in.
    const wxFileName initial(ToWx(initialPath));
    wxFileDialog dialog(
        this, "Open", initial.GetPath(), initial.GetFullName(),
        AnyCaseWildcard("Type Libraries (*.tlb;*.olb;*.dll;*.ocx;*.exe)|*.tlb;*.olb;*.dll;*.ocx;*.exe|"
                        "All Files (*.*)|*"),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? FromWx(dialog.GetPath()) : CString();
}

CString CWembrelFrame::ChooseFolder(const CString& title, const CString& startPath)
{
    wxDirDialog dialog(this, ToWx(title), ToWx(startPath), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? FromWx(dialog.GetPath()) : CString();
}

CString CWembrelFrame::ChooseSettingsFile(bool save)
{
    // A save dialog takes the extension it adds to a name from its pattern, so only the open
    // dialog takes the pattern that matches either case.
    const char* const wildcard = "XML Files (*.xml)|*.xml|All Files (*.*)|*";
    // Both dialogs suggest the name "wembrel.xml". The save dialog asks before it replaces an
    // existing file, and the open dialog accepts only an existing one.
    wxFileDialog dialog(this, save ? "Save settings" : "Load settings", "", "wembrel.xml",
                        save ? wxString(wildcard) : AnyCaseWildcard(wildcard),
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? FromWx(dialog.GetPath()) : CString();
}

bool CWembrelFrame::RunOptionsDialog(COptionValues& options)
{
    // The dialog is modal and is destroyed on return. options changes only when the dialog ends
    // with OK.
    COptionsDialog dialog(this, options);
    return dialog.ShowModal() == wxID_OK;
}

void CWembrelFrame::RunAboutBox()
{
    CAboutDialog dialog(this);
    dialog.ShowModal();
}

void CWembrelFrame::EndDialog(int result)
{
    // The frame is hidden, not destroyed, so it can be shown again. onEnd, when given, receives
    // the result.
    Hide();
    if (m_onEnd)
        m_onEnd(result);
}

}  // namespace drevik
