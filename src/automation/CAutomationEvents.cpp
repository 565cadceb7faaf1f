/*
 * Forwards each generator report to whichever client sink is set, and drops it when none is.
 * CString texts become BSTRs that are freed as soon as the sink's call returns.
 */
#include "CAutomationEvents.h"

#include "GeneratorAutomation.h"

#include <memory>

namespace drevik {

namespace {

// A BSTR freed when the call it was made for returns.
struct BstrDeleter {
    void operator()(OLECHAR* text) const { SysFreeString(text); }
};
using CallBstr = std::unique_ptr<OLECHAR, BstrDeleter>;

CallBstr MakeBstr(const CString& text)
{
    return CallBstr(
        SysAllocStringFromUtf8(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()))));
}

}  // namespace

void CAutomationEvents::ItemProcessed()
{
    if (m_pEvents)
        m_pEvents->ItemProcessed();
}

void CAutomationEvents::SetNrItemsToProcess(int count)
{
    if (m_pEvents)
        m_pEvents->SetNrItemsToProcess(count);
}

void CAutomationEvents::Message(bool isError, CString msg, CString fileName)
{
    if (!m_pEvents)
        return;
    CallBstr message = MakeBstr(msg);
    CallBstr file = MakeBstr(fileName);
    // The sink's char parameter receives 1 or 0.
    m_pEvents->Message(isError ? 1 : 0, message.get(), file.get());
}

void CAutomationEvents::CodeGenerated(CString fileName, CString contents)
{
    // With no code sink the generated text is dropped, and no Message is sent in its place.
    if (!m_pCodeEvents)
        return;
    CallBstr file = MakeBstr(fileName);
    CallBstr text = MakeBstr(contents);
    m_pCodeEvents->CodeGenerated(file.get(), text.get());
}

}  // namespace drevik
