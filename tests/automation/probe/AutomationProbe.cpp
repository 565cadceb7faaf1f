// automation_probe generate TYPELIB PACKAGE OUTDIR: one GenerateProxies call through the
// automation library, as a client makes it; prints every message the client's sink receives
// ("error: " before an error, " | file" after a file name), then "result 0x<HRESULT>". The tests
// run it against copies of the library with its run-time files missing or changed.
#include "GeneratorAutomation.h"

#include <cstdio>
#include <string>

namespace {

class PrintingSink : public DWembrelEvents
{
public:
    void Message(char isError, BSTR msg, BSTR fileName) override
    {
        const std::string file = BstrToUtf8(fileName);
        std::printf("%s%s%s%s\n", isError ? "error: " : "", BstrToUtf8(msg).c_str(),
                    file.empty() ? "" : " | ", file.c_str());
    }
    HRESULT ItemProcessed() override { return S_OK; }
    HRESULT SetNrItemsToProcess(LONG) override { return S_OK; }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || std::string(argv[1]) != "generate")
        return 2;
    PrintingSink sink;
    CGeneratorAutomation automation(&sink);
    BSTR library = SysAllocStringFromUtf8(argv[2]);
    BSTR package = SysAllocStringFromUtf8(argv[3]);
    BSTR output = SysAllocStringFromUtf8(argv[4]);
    const HRESULT hr = automation.GenerateProxies(library, package, output);
    SysFreeString(library);
    SysFreeString(package);
    SysFreeString(output);
    std::printf("result 0x%08X\n", static_cast<unsigned>(hr));
    return 0;
}
