/*
 * Builds the about box with the program's icon beside an initially empty label and an OK button.
 * It then hands itself to CAboutDlg, whose OnInitDialog supplies the caption and text through
 * ShowText.
 */
#include "AboutDialog.h"

#include "WembrelIcon.h"
#include "WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace drevik {

CAboutDialog::CAboutDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap icon;
    icon.CopyFromIcon(WembrelIcon());
    row->Add(new wxStaticBitmap(this, wxID_ANY, icon), 0, wxRIGHT, 12);
    m_pText = new wxStaticText(this, wxID_ANY, "");
    row->Add(m_pText, 1);
    top->Add(row, 1, wxEXPAND | wxALL, 12);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(top);
    CAboutDlg logic(*this);
    logic.OnInitDialog();
}

void CAboutDialog::ShowText(const CString& caption, const CString& text)
{
    SetTitle(ToWx(caption));
    m_pText->SetLabel(ToWx(text));
    // The label is wrapped at 360 pixels, and SetSizeHints then refits the dialog to the wrapped
    // text, since the first layout saw only an empty label.
    m_pText->Wrap(360);
    GetSizer()->SetSizeHints(this);
}

}  // namespace drevik
