// The two-field prompt's window: the two edits with OK and Cancel. Nothing in the program
// shows it; it stands ready beside the other dialogs.
#pragma once

#include "CTypelibPrompt.h"

#include <wx/dialog.h>

class wxTextCtrl;

namespace drevik {

class CTypelibPromptDialog : public wxDialog, public ITypelibPromptView
{
public:
    // The fields show the prompt's values when the dialog is shown; OK takes the edited texts
    // into them.
    explicit CTypelibPromptDialog(wxWindow* parent);

    CTypelibPrompt& Logic() { return m_logic; }
    bool TransferDataToWindow() override;

    void ShowFields(const CString& first, const CString& second) override;
    CString GetFirstField() override;
    CString GetSecondField() override;

private:
    CTypelibPrompt m_logic{*this};
    wxTextCtrl* m_pFirst = nullptr;
    wxTextCtrl* m_pSecond = nullptr;
};

}  // namespace drevik
