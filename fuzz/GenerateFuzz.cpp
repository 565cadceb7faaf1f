// Fuzz target: the input bytes as a type library, run through the whole command-line
// generation (registration, model, every writer) with the options of the command-line run,
// the files collected in memory. So the model and the writers meet hostile libraries too.
#include "CDrevikerator.h"
#include "CLibrary.h"
#include "COutputEvents.h"
#include "CWembrelApp.h"
#include "LibraryRegistration.h"
#include "TypeLibLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// The generated files are built and dropped; messages are not shown.
class DroppingEvents : public COutputEvents
{
public:
    void Message(bool, CString, CString) override {}
    void CodeGenerated(CString, CString) override {}
};

void ForgetRegistrations()
{
    g_arrLibraryPaths.RemoveAll();
    g_mapLibIdToPath.RemoveAll();
    g_mapLibIdToOutputDir.RemoveAll();
    g_mapLibIdToPackage.RemoveAll();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Registrations go nowhere: a registry store in a folder that cannot be made (even by
    // the superuser), so that it never grows from run to run.
    setenv("WEMBREL_REGISTRY", "/proc/drevik-fuzz/registry.reg", 1);
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    theApp.LoadResourceDll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace drevik::typelib;
    // A folder that does not exist: imports resolve only to the built-in stdole2.
    const char* path = "/nonexistent/fuzz/input.tlb";
    std::unique_ptr<TypeLibImpl> image;
    if (FAILED(LoadTypeLibImage(data, size, path, 1, image)))
        return 0;
    TypeLibImpl* lib = AddLoaded(std::move(image), path);
    {
        DroppingEvents events;
        CDrevikerator generator(&events);
        drevik::SetBatchOptions(generator);
        generator.SetGenerateFiles(false);
        try {
            CLibrary::SetLibraryPackage(path, "fuzz.gen");
            CLibrary::AddLibraryToGenerate(path, "/nonexistent/fuzz/out/");
            generator.Generate("", "", "");
        } catch (const _com_error&) {
        } catch (CException* e) {
            e->Delete();
        } catch (const std::exception&) {
        }
    }
    ForgetRegistrations();
    RemoveLoaded(lib);
    return 0;
}
