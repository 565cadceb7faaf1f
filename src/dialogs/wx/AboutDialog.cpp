#include "AboutDialog.h"

#include "WembrelIcon.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDialog::CAboutDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About drevik")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap icon;
    icon.CopyFromIcon(WembrelIcon());
    row->Add(new wxStaticBitmap(this, wxID_ANY, icon), 0, wxRIGHT, 12);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, "drevik Version 1.0"));
    texts->Add(new wxStaticText(this, wxID_ANY, "Java bindings for COM type libraries"), 0, wxTOP, 4);
    row->Add(texts);
    top->Add(row, 0, wxALL, 12);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(top);
}
