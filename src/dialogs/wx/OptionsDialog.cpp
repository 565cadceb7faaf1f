#include "OptionsDialog.h"

#include "ControlIds.h"
#include "WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

struct CheckBoxEntry {
    int id;
    const char* key;
    const char* label;
};

// In the order the dialog exchanges them; "check1025" and "check1042" are the dialog's own
// and reach neither the settings nor the generator.
const CheckBoxEntry kCheckBoxes[] = {
    {1019, "m_lcMemberNames", "&Lower-case member names"},
    {1021, "attemptNonDual", "Attempt &non-dual interfaces"},
    {1022, "generateDeprecatedConstructors", "Generate &deprecated constructors"},
    {1023, "retryOnReject", "&Retry calls the server rejects"},
    {1024, "dispOnly", "IDispatch &only"},
    {1025, "check1025", "Reserved (A)"},
    {1007, "promptForTypelib", "&Prompt for type libraries"},
    {1037, "arraysAsObjects", "&Arrays as objects"},
    {1039, "dontRenameSame", "Don't rename &same methods"},
    {1040, "noDispInterfaces", "No dispatch &interfaces"},
    {1026, "implementConflictingInterfaces", "Implement &conflicting interfaces"},
    {1041, "treatInStarAsIn", "&Treat [in] pointers as [in]"},
    {1042, "check1042", "Reserved (B)"},
    {1043, "makeSerializable", "Make seriali&zable"},
    {7001, "reuseMethods", "Re&use methods"},
    {7021, "renameConflictingInterfaceMethods", "Rename conflicting interface &methods"},
    {7022, "genBeanInfo", "Generate &bean information"},
    {7036, "omitRestrictedMethods", "Omit restricted m&ethods"},
};

}  // namespace

COptionsDialog::COptionsDialog(wxWindow* parent, COptionValues& values)
    : wxDialog(parent, wxID_ANY, "Options"), m_logic(*this, values)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* prefix = new wxBoxSizer(wxHORIZONTAL);
    prefix->Add(new wxStaticText(this, wxID_ANY, "&Clash prefix:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_pClashPrefix = new wxTextCtrl(this, kIdClashPrefix);
    prefix->Add(m_pClashPrefix, 1);
    top->Add(prefix, 0, wxEXPAND | wxALL, 10);

    auto* checks = new wxGridSizer(2, 4, 16);
    for (const CheckBoxEntry& entry : kCheckBoxes) {
        auto* box = new wxCheckBox(this, entry.id, entry.label);
        m_checks[entry.key] = box;
        checks->Add(box);
    }
    top->Add(checks, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* defaults = new wxButton(this, kIdDefaults, "&Defaults");
    auto* help = new wxButton(this, kIdHelp, "&Help");
    buttons->Add(defaults);
    buttons->Add(help, 0, wxLEFT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 6);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

    defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnDefaults(); });
    help->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (m_logic.OnOK())
                EndModal(wxID_OK);
        },
        wxID_OK);
    m_logic.OnInitDialog();
}

void COptionsDialog::ShowValues(const COptionValues& values)
{
    m_pClashPrefix->ChangeValue(ToWx(values.clashPrefix));
    for (auto& [key, box] : m_checks)
        box->SetValue(values.IsChecked(key.c_str()));
}

COptionValues COptionsDialog::ReadValues()
{
    COptionValues values;
    values.clashPrefix = FromWx(m_pClashPrefix->GetValue());
    for (auto& [key, box] : m_checks)
        values.checks[key] = box->GetValue();
    return values;
}

void COptionsDialog::MessageBox(const CString& text, const CString& caption)
{
    wxMessageBox(ToWx(text), ToWx(caption), wxOK | wxICON_EXCLAMATION, this);
}
