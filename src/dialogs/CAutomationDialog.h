// The main dialog as the automation library reaches it. The library links no display
// library: the dialogs' own library supplies the dialog through a factory it installs here.
// Until one is installed, Visible and DoModal answer E_NOTIMPL.
#pragma once

#include "DialogsExport.h"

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

// Runs a body in the automation library's own state, the one every operation of the
// automation object runs in: its satellite resources are current, so that texts and windows
// resolve in this library. The dialog runs each of its handlers through it, whoever runs the
// event loop that calls them.
using CAutomationStateRunner = std::function<void(const std::function<void()>&)>;

// Makes a main dialog that drives the given generator (the automation object's own, with the
// options its client set), reports to the dialog itself and handles its events in the state
// that the runner gives.
using CAutomationDialogFactory =
    std::function<std::unique_ptr<CAutomationDialog>(CDrevikerator&, CAutomationStateRunner)>;

// Installs (or, with an empty factory, removes) the factory.
DREVIK_DIALOGS_LOGIC void SetAutomationDialogFactory(CAutomationDialogFactory factory);
const CAutomationDialogFactory& GetAutomationDialogFactory();
