// The generator's event sink inside the automation library: it hands every report to the
// client's sinks for the two event interfaces, each text as a BSTR that lives for the call.
#pragma once

#include "COutputEvents.h"

class DWembrelEvents;
class DCodeGeneratedEvents;

namespace drevik {

class CAutomationEvents : public COutputEvents
{
public:
    CAutomationEvents(DWembrelEvents* events, DCodeGeneratedEvents* codeEvents)
        : m_pEvents(events), m_pCodeEvents(codeEvents)
    {}

    void ItemProcessed() override;
    void SetNrItemsToProcess(int count) override;
    void Message(bool isError, CString msg, CString fileName) override;
    void CodeGenerated(CString fileName, CString contents) override;

private:
    DWembrelEvents* m_pEvents;
    DCodeGeneratedEvents* m_pCodeEvents;
};

}  // namespace drevik
