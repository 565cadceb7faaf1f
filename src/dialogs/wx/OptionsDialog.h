// The options dialog's window: the clash prefix and a check box per option, with OK, Cancel,
// Defaults and Help. The options dialog's logic decides what each button does.
#pragma once

#include "COptions.h"

#include <wx/dialog.h>

#include <map>
#include <string>

class wxCheckBox;
class wxTextCtrl;

namespace drevik {

class COptionsDialog : public wxDialog, public IOptionsView
{
public:
    // Edits values; they change only when the dialog ends with OK.
    COptionsDialog(wxWindow* parent, COptionValues& values);

    void ShowValues(const COptionValues& values) override;
    COptionValues ReadValues() override;
    void MessageBox(const CString& text, const CString& caption) override;

private:
    COptions m_logic;
    wxTextCtrl* m_pClashPrefix = nullptr;
    std::map<std::string, wxCheckBox*> m_checks;  // by settings key
};

}  // namespace drevik
