// The main dialog for the automation library's Visible and DoModal. While a CAutomationDialogs
// object lives, CGeneratorAutomation shows the generator's main dialog (a wxWidgets window)
// driving its own generator with the options its client set; without it they answer
// E_NOTIMPL. wxWidgets starts at the first dialog (when the program has not started it
// itself) and ends with the object. A dialog that cannot be shown, for example without a
// display, makes them fail with E_FAIL.
//
//   CAutomationDialogs dialogs;
//   CGeneratorAutomation automation;
//   automation.DoModal();
#pragma once

class CAutomationDialogs
{
public:
    CAutomationDialogs();
    ~CAutomationDialogs();
    CAutomationDialogs(const CAutomationDialogs&) = delete;
    CAutomationDialogs& operator=(const CAutomationDialogs&) = delete;
};
