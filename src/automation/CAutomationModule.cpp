/*
 * Finds the folder that holds the satellite resource library, points the loader's stdole2 lookup
 * there, and loads that library. When either step fails, it records a readable problem. CState
 * takes the process-wide recursive lock before it saves the resource handle. Because the lock is
 * declared first, it is released only after the destructor has restored the handle.
 */
#include "CAutomationModule.h"

#include "TypeLibLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace drevik {

#ifndef DREVIK_AUTOMATION_RUNTIME_RELATIVE
// This path is relative to the library's own folder, and a build may define another.
#define DREVIK_AUTOMATION_RUNTIME_RELATIVE "../bin"
#endif

namespace {

const char kResourceLibrary[] = "drevikEnglishResourceDll.dll";

bool IsFile(const CString& path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// The folder of the shared object (or executable) that holds this code.
CString OwnFolder()
{
    Dl_info info = {};
    // dladdr on a function in this code names the object that holds it. On failure, the empty
    // folder makes FindRuntimeFolder return "".
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname)
        return "";
    CString path(info.dli_fname);
    const int slash = path.ReverseFind('/');
    // For example, /opt/x/lib/libd.so gives /opt/x/lib, /libd.so gives /, and a bare name gives
    // the current folder.
    return slash > 0 ? path.Left(slash) : CString(slash == 0 ? "/" : ".");
}

}  // namespace

CString FindRuntimeFolder(const CString& libraryFolder, const CString& installedRelative)
{
    if (libraryFolder.IsEmpty())
        return "";
    // The library's own folder is tried first, so a build tree that holds the resource library
    // wins over the installed path.
    if (IsFile(libraryFolder + "/" + kResourceLibrary))
        return libraryFolder;
    if (!installedRelative.IsEmpty()) {
        const CString installed = libraryFolder + "/" + installedRelative;
        if (IsFile(installed + "/" + kResourceLibrary))
            return installed;
    }
    return "";
}

CAutomationModule::CAutomationModule()
{
    const CString ownFolder = OwnFolder();
    const CString runtimeFolder = FindRuntimeFolder(ownFolder, DREVIK_AUTOMATION_RUNTIME_RELATIVE);
    if (runtimeFolder.IsEmpty()) {
        m_strProblem = CString("The run-time files of the automation library (") + kResourceLibrary
                       + ", stdole2.tlb) are in neither " + ownFolder + " nor " + ownFolder + "/"
                       + DREVIK_AUTOMATION_RUNTIME_RELATIVE + ".";
        SetLastError(static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
        return;
    }
    // This is set before the resource library loads, so stdole2.tlb is still found when that load
    // fails.
    drevik::typelib::SetBuiltinStdole2Folder(std::string(runtimeFolder.GetString()));
    const CString resources = runtimeFolder + "/" + kResourceLibrary;
    m_hResources = LoadLibraryA(resources);
    if (!m_hResources)
        m_strProblem =
            "The resource library " + resources + " cannot be loaded: " + drevik::GetLoadErrorText();
}

CAutomationModule::~CAutomationModule()
{
    if (m_hResources) {
        // The handle is cleared only while it is still this library, so a handle some other code
        // switched to is left alone.
        if (AfxGetResourceHandle() == m_hResources)
            AfxSetResourceHandle(nullptr);
        FreeLibrary(m_hResources);
    }
}

std::recursive_mutex& AutomationCallLock()
{
    // A function-local static is initialized once, on first use, even when several threads call at
    // once.
    static std::recursive_mutex lock;
    return lock;
}

CAutomationModule::CState::CState(const CAutomationModule& module)
    : m_lock(AutomationCallLock()), m_hPrevious(AfxGetResourceHandle())
{
    // Without the satellite library, the current resource module stays, and the destructor
    // restores the saved one all the same.
    if (module.m_hResources)
        AfxSetResourceHandle(module.m_hResources);
}

CAutomationModule::CState::~CState()
{
    AfxSetResourceHandle(m_hPrevious);
}

}  // namespace drevik
