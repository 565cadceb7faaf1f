// An example client of the automation library: it sets a few options, gives stdole2 its
// package and output folder, generates the example library through GenerateProxies and
// prints every event as it arrives. Given DOCDIR, the folder of the documentation databases,
// the generated comments carry their text (the GenerateJavadoc and ConfigPath options).
//
//   drevik-automation-example TYPELIB PACKAGE OUTDIR STDOLE2 [DOCDIR]
#include <GeneratorAutomation.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class PrintingEvents : public DWembrelEvents
{
public:
    void Message(char isError, BSTR msg, BSTR fileName) override
    {
        const std::string file = BstrToUtf8(fileName);
        std::printf("%s %s%s%s\n", isError ? "error:" : "message:", BstrToUtf8(msg).c_str(),
                    file.empty() ? "" : " - ", file.c_str());
    }
    HRESULT SetNrItemsToProcess(LONG count) override
    {
        m_nItems = count;
        m_nDone = 0;
        std::printf("items to process: %d\n", static_cast<int>(count));
        return S_OK;
    }
    HRESULT ItemProcessed() override
    {
        std::printf("  item %ld of %ld\n", ++m_nDone, static_cast<long>(m_nItems));
        return S_OK;
    }

private:
    LONG m_nItems = 0;
    long m_nDone = 0;
};

// A BSTR for one call.
class Text
{
public:
    explicit Text(const std::string& text) : m_bstr(SysAllocStringFromUtf8(text)) {}
    ~Text() { SysFreeString(m_bstr); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

bool Check(const char* operation, HRESULT hr)
{
    if (hr == S_OK)
        return true;
    std::fprintf(stderr, "%s failed: 0x%08X\n", operation, static_cast<unsigned>(hr));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s TYPELIB PACKAGE OUTDIR STDOLE2 [DOCDIR]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[3]);
    std::filesystem::create_directories(out / "library");
    std::filesystem::create_directories(out / "stdole");

    PrintingEvents events;
    CGeneratorAutomation automation(&events);

    VARIANT on;
    VariantInit(&on);
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    VARIANT prefix;
    VariantInit(&prefix);
    prefix.vt = VT_BSTR;
    prefix.bstrVal = SysAllocStringFromUtf8("tovu_");
    const bool optionsSet = Check("SetOption", automation.SetOption(GenBeanInfo, on))
                            && Check("SetOption", automation.SetOption(ReuseMethods, on))
                            && Check("SetOption", automation.SetOption(ClashPrefix, prefix));
    VariantClear(&prefix);
    if (!optionsSet)
        return 1;
    if (argc == 6) {
        VARIANT docDir;
        VariantInit(&docDir);
        docDir.vt = VT_BSTR;
        docDir.bstrVal = SysAllocStringFromUtf8(argv[5]);
        const bool docOptionsSet = Check("SetOption", automation.SetOption(GenerateJavadoc, docDir))
                                   && Check("SetOption", automation.SetOption(ConfigPath, docDir));
        VariantClear(&docDir);
        if (!docOptionsSet)
            return 1;
    }

    // stdole2 is generated too, so that the example's references to its types compile.
    if (!Check("SetPackageName2", automation.SetPackageName2(Text(argv[4]), Text("com.example.stdole"),
                                                             Text((out / "stdole").string()))))
        return 1;
    if (!Check("GenerateProxies",
               automation.GenerateProxies(Text(argv[1]), Text(argv[2]), Text((out / "library").string()))))
        return 1;
    std::printf("generated into %s\n", out.string().c_str());
    return 0;
}
