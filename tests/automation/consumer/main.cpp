// consumer TYPELIB PACKAGE OUTDIR: generates one library through the installed automation
// library and prints the events it receives; exit status 0 when GenerateProxies succeeded.
#include <GeneratorAutomation.h>

#include <cstdio>
#include <string>

namespace {

class PrintingSink : public DWembrelEvents
{
public:
    void Message(char isError, BSTR msg, BSTR) override
    {
        std::printf("%s%s\n", isError ? "error: " : "", BstrToUtf8(msg).c_str());
    }
    HRESULT ItemProcessed() override
    {
        ++items;
        return S_OK;
    }
    HRESULT SetNrItemsToProcess(LONG) override { return S_OK; }

    long items = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    PrintingSink sink;
    CGeneratorAutomation automation(&sink);
    BSTR library = SysAllocStringFromUtf8(argv[1]);
    BSTR package = SysAllocStringFromUtf8(argv[2]);
    BSTR output = SysAllocStringFromUtf8(argv[3]);
    const HRESULT hr = automation.GenerateProxies(library, package, output);
    SysFreeString(library);
    SysFreeString(package);
    SysFreeString(output);
    std::printf("items %ld, result 0x%08X\n", sink.items, static_cast<unsigned>(hr));
    return hr == S_OK ? 0 : 1;
}
