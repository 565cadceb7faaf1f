// The about box: the program's icon, the about text and OK.
#pragma once

#include "CAboutDlg.h"

#include <wx/dialog.h>

class wxStaticText;

namespace drevik {

class CAboutDialog : public wxDialog, public IAboutDlgView
{
public:
    explicit CAboutDialog(wxWindow* parent);

    void ShowText(const CString& caption, const CString& text) override;

private:
    wxStaticText* m_pText = nullptr;
};

}  // namespace drevik
