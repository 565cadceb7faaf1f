// The about box: the program's icon, name and purpose, and OK.
#pragma once

#include <wx/dialog.h>

class CAboutDialog : public wxDialog
{
public:
    explicit CAboutDialog(wxWindow* parent);
};
