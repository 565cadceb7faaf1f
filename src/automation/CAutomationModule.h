// The automation library's own module state: the folder of the program's run-time files
// (resource library, stdole2.tlb, WembrelLib.tlb), the satellite resource library loaded from
// there, and the switch to it for the length of one operation.
#pragma once

#include "Platform.h"

class CAutomationModule
{
public:
    // Finds the run-time folder, names its stdole2.tlb to the type-library loader and loads
    // the satellite resource library (GetLastError tells why when it cannot).
    CAutomationModule();
    ~CAutomationModule();

    CAutomationModule(const CAutomationModule&) = delete;
    CAutomationModule& operator=(const CAutomationModule&) = delete;

    // The folder of the run-time files, without a trailing "/"; "" when none was found.
    const CString& GetRuntimeFolder() const { return m_strRuntimeFolder; }
    HMODULE GetResourceModule() const { return m_hResources; }
    // Why the run-time files cannot serve (the folders searched, or the resource library's
    // load error); "" when they were found and loaded.
    const CString& GetProblem() const { return m_strProblem; }

    // Makes the satellite library the resource module until the object goes, then restores
    // the module that was current before.
    class CState
    {
    public:
        explicit CState(const CAutomationModule& module);
        ~CState();
        CState(const CState&) = delete;
        CState& operator=(const CState&) = delete;

    private:
        HINSTANCE m_hPrevious;
    };

private:
    CString m_strRuntimeFolder;
    HMODULE m_hResources = nullptr;
    CString m_strProblem;
};

// The folder that holds the run-time files for a library at libraryFolder: the library's own
// folder when it holds the resource library (the build tree, where everything lies in one
// folder), else the program's installed folder relative to it; "" when neither holds it.
CString FindRuntimeFolder(const CString& libraryFolder, const CString& installedRelative);
