// An example client that shows the generator's main dialog through the automation library:
// DoModal on a CGeneratorAutomation object, with the dialogs installed. The dialog's runs
// report to this program too, so their messages are printed here as well. It needs a
// display; without one it says so and ends with status 1.
//
//   drevik-dialog-example
#include <AutomationDialogs.h>
#include <GeneratorAutomation.h>

#include <cstdio>
#include <cstdlib>

namespace {

class PrintingEvents : public DWembrelEvents
{
public:
    void Message(char isError, BSTR msg, BSTR) override
    {
        std::printf("%s%s\n", isError ? "error: " : "", BstrToUtf8(msg).c_str());
    }
    HRESULT ItemProcessed() override { return S_OK; }
    HRESULT SetNrItemsToProcess(LONG) override { return S_OK; }
};

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

}  // namespace

int main()
{
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "drevik-dialog-example: no display (DISPLAY is not set); the dialog needs one\n");
        return 1;
    }
    CAutomationDialogs dialogs;
    PrintingEvents events;
    CGeneratorAutomation automation(&events);
    const HRESULT hr = automation.DoModal();
    if (hr != S_OK) {
        std::fprintf(stderr, "drevik-dialog-example: DoModal failed: 0x%08X\n", static_cast<unsigned>(hr));
        return 1;
    }
    return 0;
}
