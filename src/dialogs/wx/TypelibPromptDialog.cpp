/*
 * Lays out the prompt's two edits with OK and Cancel and ties them to CTypelibPrompt. Each time
 * the dialog is shown, TransferDataToWindow runs the logic's OnInitDialog, which fills the fields.
 * OK lets the logic read the fields before the dialog closes.
 */
#include "TypelibPromptDialog.h"

#include "ControlIds.h"
#include "WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace drevik {

CTypelibPromptDialog::CTypelibPromptDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Type library")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* fields = new wxFlexGridSizer(2, 6, 8);
    fields->AddGrowableCol(1);
    m_pFirst = new wxTextCtrl(this, kIdPromptFirstField, "", wxDefaultPosition, wxSize(300, -1));
    m_pSecond = new wxTextCtrl(this, kIdPromptSecondField, "", wxDefaultPosition, wxSize(300, -1));
    fields->Add(new wxStaticText(this, wxID_ANY, "&First:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_pFirst, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, "&Second:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_pSecond, 1, wxEXPAND);
    top->Add(fields, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Here OK always closes, after the logic has taken the fields, whatever OnOK does with
            // them.
            m_logic.OnOK();
            EndModal(wxID_OK);
        },
        wxID_OK);
}

// wxDialog calls this when the dialog is shown, so the fields are filled from the logic on every
// showing, not just once at construction.
bool CTypelibPromptDialog::TransferDataToWindow()
{
    m_logic.OnInitDialog();
    return true;
}

void CTypelibPromptDialog::ShowFields(const CString& first, const CString& second)
{
    m_pFirst->ChangeValue(ToWx(first));
    m_pSecond->ChangeValue(ToWx(second));
}

CString CTypelibPromptDialog::GetFirstField()
{
    return FromWx(m_pFirst->GetValue());
}

CString CTypelibPromptDialog::GetSecondField()
{
    return FromWx(m_pSecond->GetValue());
}

}  // namespace drevik
