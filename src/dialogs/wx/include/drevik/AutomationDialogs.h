// The main dialog for the automation library's Visible and DoModal. While a CAutomationDialogs
// object lives, CGeneratorAutomation shows the generator's main dialog (a wxWidgets window)
// driving its own generator with the options its client set; without it they answer
// E_NOTIMPL. wxWidgets starts at the first dialog (when the program has not started it
// itself) and ends with the object. A dialog that cannot be shown, for example without a
// display, makes them fail with E_FAIL. The object outlives every automation object that
// showed a dialog. A window shown modeless (Visible) answers the user while a wxWidgets event
// loop runs: the program's own, or the one DoModal runs on that same window.
//
//   CAutomationDialogs dialogs;
//   CGeneratorAutomation automation;
//   automation.DoModal();
#pragma once

// What the dialogs library exports, built as it is with hidden visibility.
#define DREVIK_DIALOGS_API __attribute__((visibility("default")))

class DREVIK_DIALOGS_API CAutomationDialogs
{
public:
    CAutomationDialogs();
    ~CAutomationDialogs();
    CAutomationDialogs(const CAutomationDialogs&) = delete;
    CAutomationDialogs& operator=(const CAutomationDialogs&) = delete;
};
