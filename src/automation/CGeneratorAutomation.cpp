// The operations of IGenerator. Each runs with the library's satellite resources as the
// resource module and turns whatever it raises into the HRESULT it answers.
#include "GeneratorAutomation.h"

#include "CAutomationDialog.h"
#include "CAutomationEvents.h"
#include "CAutomationModule.h"
#include "CDrevikerator.h"
#include "CLibrary.h"
#include "FailureText.h"
#include "OptionState.h"

#include <new>

namespace {

CString NarrowText(BSTR text)
{
    const std::string narrow = BstrToUtf8(text);
    return CString(narrow.c_str(), static_cast<int>(narrow.size()));
}

// The module's state for the handlers of a dialog that the object shows.
CAutomationStateRunner StateRunner(const drevik::CAutomationModule* module)
{
    return [module](const std::function<void()>& body) {
        drevik::CAutomationModule::CState state(*module);
        body();
    };
}

// Tells the client's sinks what failed, as an error message naming the file and the cause,
// and answers the failure's HRESULT. A sink that fails in turn changes nothing.
HRESULT ReportFailure(const drevik::CaughtFailure& failure, const drevik::CAutomationModule& module,
                      COutputEvents& events) noexcept
{
    try {
        CString text = failure.description;
        text.TrimRight();
        if (text.IsEmpty())
            text.Format("The operation failed with error 0x%08X.", static_cast<unsigned>(failure.result));
        // Without its run-time files the library cannot work: that is the cause to name first.
        if (!module.GetProblem().IsEmpty())
            text = module.GetProblem() + " " + text;
        events.Message(true, text, failure.fileName);
    } catch (...) {
    }
    return failure.result;
}

}  // namespace

CGeneratorAutomation::CGeneratorAutomation(DWembrelEvents* events, DCodeGeneratedEvents* codeEvents) noexcept
{
    try {
        // Making the module and the generator changes process-wide state as well.
        const std::lock_guard<std::recursive_mutex> lock(drevik::AutomationCallLock());
        m_pModule = new drevik::CAutomationModule;
        drevik::CAutomationModule::CState state(*m_pModule);
        m_pEvents = new drevik::CAutomationEvents(events, codeEvents);
        m_pGenerator = new CDrevikerator(m_pEvents);
    } catch (...) {
        delete m_pEvents;
        m_pEvents = nullptr;
    }
}

CGeneratorAutomation::~CGeneratorAutomation()
{
    const std::lock_guard<std::recursive_mutex> lock(drevik::AutomationCallLock());
    if (m_pDialog) {
        try {
            m_pDialog->EndDialog(0);
        } catch (...) {
        }
        delete m_pDialog;
        g_bInteractiveMode = false;
    }
    delete m_pGenerator;
    delete m_pEvents;
    delete m_pModule;
}

template <class Body>
HRESULT CGeneratorAutomation::Invoke(Body body) noexcept
{
    if (!m_pGenerator)
        return E_UNEXPECTED;
    try {
        drevik::CAutomationModule::CState state(*m_pModule);
        return body();
    } catch (...) {
        return ReportFailure(drevik::DescribeCaughtFailure(), *m_pModule, *m_pEvents);
    }
}

HRESULT CGeneratorAutomation::SetOption(Options opt, VARIANT value) noexcept
{
    return Invoke([&] {
        m_pGenerator->SetOption(opt, value);
        return S_OK;
    });
}

HRESULT CGeneratorAutomation::GenerateProxies(BSTR TypeLibrary, BSTR PackageName, BSTR OutputPath) noexcept
{
    return Invoke([&] {
        m_pGenerator->Generate(NarrowText(TypeLibrary), NarrowText(PackageName), NarrowText(OutputPath));
        return S_OK;
    });
}

HRESULT CGeneratorAutomation::SetPackageName(BSTR TypeLibrary, BSTR PackageName) noexcept
{
    return Invoke([&] {
        CLibrary::SetLibraryPackage(NarrowText(TypeLibrary), NarrowText(PackageName));
        return S_OK;
    });
}

HRESULT CGeneratorAutomation::SetPackageName2(BSTR TypeLibrary, BSTR PackageName,
                                              BSTR OutputDirectory) noexcept
{
    return Invoke([&] {
        const CString typeLibrary = NarrowText(TypeLibrary);
        CLibrary::SetLibraryPackage(typeLibrary, NarrowText(PackageName));
        CLibrary::AddLibraryToGenerate(typeLibrary, NarrowText(OutputDirectory));
        return S_OK;
    });
}

HRESULT CGeneratorAutomation::get_Visible(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_nVisible;
    return S_OK;
}

HRESULT CGeneratorAutomation::put_Visible(LONG newVal) noexcept
{
    const CAutomationDialogFactory& factory = GetAutomationDialogFactory();
    if (!factory)
        return E_NOTIMPL;
    return Invoke([&] {
        if (newVal != 0) {
            if (m_pDialog) {
                // The dialog already shown stays the one window.
                m_pDialog->Show();
            } else {
                std::unique_ptr<CAutomationDialog> dialog = factory(*m_pGenerator, StateRunner(m_pModule));
                if (!dialog)
                    return E_FAIL;
                g_bInteractiveMode = true;
                if (!dialog->Create()) {
                    g_bInteractiveMode = false;
                    return E_FAIL;
                }
                m_pDialog = dialog.release();
            }
            g_bInteractiveMode = true;
        } else if (m_pDialog) {
            // Hiding ends the dialog; with none shown there is nothing to end.
            CAutomationDialog* dialog = m_pDialog;
            m_pDialog = nullptr;
            g_bInteractiveMode = false;
            std::unique_ptr<CAutomationDialog> ended(dialog);
            ended->EndDialog(0);
        }
        m_nVisible = newVal;
        return S_OK;
    });
}

HRESULT CGeneratorAutomation::DoModal() noexcept
{
    const CAutomationDialogFactory& factory = GetAutomationDialogFactory();
    if (!factory)
        return E_NOTIMPL;
    return Invoke([&] {
        // A dialog already shown modeless is the one that runs modally; it stays after.
        std::unique_ptr<CAutomationDialog> made;
        CAutomationDialog* dialog = m_pDialog;
        if (!dialog) {
            made = factory(*m_pGenerator, StateRunner(m_pModule));
            dialog = made.get();
        }
        if (!dialog)
            return E_FAIL;
        // Interactive while the modal dialog runs; afterwards as the modeless one needs.
        struct InteractiveScope {
            const CGeneratorAutomation& owner;
            ~InteractiveScope() { g_bInteractiveMode = owner.m_pDialog != nullptr; }
        } scope{*this};
        g_bInteractiveMode = true;
        dialog->DoModal();
        return S_OK;
    });
}

HRESULT CGeneratorAutomation::get_GenerateFiles(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    return Invoke([&] {
        *pVal = m_pGenerator->GenerateFiles() ? 1 : 0;
        return S_OK;
    });
}

HRESULT CGeneratorAutomation::put_GenerateFiles(LONG newVal) noexcept
{
    return Invoke([&] {
        m_pGenerator->SetGenerateFiles(newVal != 0);
        return S_OK;
    });
}
