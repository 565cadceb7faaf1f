// The automation library's own module state: the folder of the program's run-time files
// (resource library, stdole2.tlb, WembrelLib.tlb), the satellite resource library loaded from
// there, and the switch to it for the length of one operation.
#pragma once

#include "Platform.h"

#include <mutex>

namespace drevik {

class CAutomationModule
{
public:
    // Finds the run-time folder, names its stdole2.tlb to the type-library loader and loads
    // the satellite resource library (GetLastError tells why when it cannot).
    CAutomationModule();
    ~CAutomationModule();

    CAutomationModule(const CAutomationModule&) = delete;
    CAutomationModule& operator=(const CAutomationModule&) = delete;

    // Why the run-time files cannot serve (the folders searched, or the resource library's
    // load error); "" when they were found and loaded.
    const CString& GetProblem() const { return m_strProblem; }

    // For the length of one call: holds the lock that serves the library's calls one at a
    // time (AutomationCallLock), and makes the satellite library the resource module, then
    // restores the module that was current before.
    class CState
    {
    public:
        explicit CState(const CAutomationModule& module);
        ~CState();
        CState(const CState&) = delete;
        CState& operator=(const CState&) = delete;

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
        HINSTANCE m_hPrevious;
    };

private:
    HMODULE m_hResources = nullptr;
    CString m_strProblem;
};

// The folder that holds the run-time files for a library at libraryFolder: the library's own
// folder when it holds the resource library (the build tree, where everything lies in one
// folder), else the program's installed folder relative to it; "" when neither holds it.
CString FindRuntimeFolder(const CString& libraryFolder, const CString& installedRelative);

// The one lock of the process through which every call of the automation library that touches
// the generator or the model goes: the model's registries and the option state belong to the
// process, so calls from several threads are served one after another, as a COM server serves
// the calls into its apartment. A call made on the same thread from within a call (a client's
// sink, a dialog's own event loop) goes on.
std::recursive_mutex& AutomationCallLock();

}  // namespace drevik
