// The main dialog as the automation library reaches it. The library links no display
// library: the dialogs' own library supplies the dialog through a factory it installs here.
// Until one is installed, Visible and DoModal answer E_NOTIMPL.
#pragma once

#include <functional>
#include <memory>

class CDrevikerator;

class CAutomationDialog
{
public:
    virtual ~CAutomationDialog() = default;
    // Creates the dialog modeless (no parent) and shows it; false when it cannot be made.
    virtual bool Create() = 0;
    // Shows the dialog again (it stays the one window).
    virtual void Show() = 0;
    // Ends a dialog that Create showed, with the result given.
    virtual void EndDialog(int result) = 0;
    // Runs the dialog modally; its result.
    virtual int DoModal() = 0;
};

// Makes a main dialog that drives the given generator (the automation object's own, with the
// options its client set) and reports to the dialog itself.
using CAutomationDialogFactory = std::function<std::unique_ptr<CAutomationDialog>(CDrevikerator&)>;

// Installs (or, with an empty factory, removes) the factory.
void SetAutomationDialogFactory(CAutomationDialogFactory factory);
const CAutomationDialogFactory& GetAutomationDialogFactory();
