/*
 * Builds the options dialog's controls from the option table and leaves it to COptions to decide
 * what OK and Defaults do; the window only shows and reads values. The check boxes are kept by
 * settings key, so ShowValues and ReadValues exchange them with COptionValues::checks without
 * naming any option. m_logic is constructed before the controls exist, but its OnInitDialog runs
 * last, once they do.
 */
#include "OptionsDialog.h"

#include "ControlIds.h"
#include "OptionTable.h"
#include "WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace drevik {

COptionsDialog::COptionsDialog(wxWindow* parent, COptionValues& values)
    : wxDialog(parent, wxID_ANY, "Options"), m_logic(*this, values)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* prefix = new wxBoxSizer(wxHORIZONTAL);
    // Two columns, with 4 pixels between rows and 16 between columns. The sizer works out the
    // number of rows from the count of check boxes.
    auto* checks = new wxGridSizer(2, 4, 16);
    // The controls in the order the dialog exchanges them; the main dialog's own check box
    // is not among them.
    for (const DialogOption& option : DialogOptions()) {
        if (option.kind == DialogOption::ClashPrefix) {
            prefix->Add(new wxStaticText(this, wxID_ANY, option.label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                        8);
            m_pClashPrefix = new wxTextCtrl(this, option.control);
            prefix->Add(m_pClashPrefix, 1);
        } else if (option.kind == DialogOption::OptionsCheck) {
            auto* box = new wxCheckBox(this, option.control, option.label);
            m_checks[option.key] = box;
            checks->Add(box);
        }
    }
    top->Add(prefix, 0, wxEXPAND | wxALL, 10);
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
            // OK closes the dialog only when the logic accepts the values; otherwise the dialog
            // stays open, and the logic can explain why through MessageBox. Cancel keeps
            // wxDialog's default handling.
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
    // The result is a fresh COptionValues holding only this dialog's keys, so it has no entry for
    // awtForOcxs.
    for (auto& [key, box] : m_checks)
        values.checks[key] = box->GetValue();
    return values;
}

void COptionsDialog::MessageBox(const CString& text, const CString& caption)
{
    wxMessageBox(ToWx(text), ToWx(caption), wxOK | wxICON_EXCLAMATION, this);
}

}  // namespace drevik
