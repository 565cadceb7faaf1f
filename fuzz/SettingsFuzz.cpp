// Fuzz target: the input bytes as the settings file (wembrel.xml), loaded as the dialog loads
// it, every option and row read, then changed and saved, so that the rewrite of whatever was
// read is run too. The files live in a folder of their own, in memory where /dev/shm exists.
#include "CSettings.h"
#include "CWembrelApp.h"
#include "FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string g_folder;

const char* const kKeys[] = {"m_lcMemberNames", "attemptNonDual",   "generateDeprecatedConstructors",
                             "retryOnReject",   "promptForTypelib", "arraysAsObjects",
                             "genBeanInfo",     "clashPrefix",      "noSuchOption"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = MakeFuzzFolder();
    // Registry look-ups (the per-library values) find an empty store of their own.
    setenv("WEMBREL_REGISTRY", (g_folder + "/registry.reg").c_str(), 1);
    theApp.LoadResourceDll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = g_folder + "/wembrel.xml";
    if (!WriteFuzzInput(file, data, size))
        return 0;

    CSettings settings;
    settings.Load(file.c_str());
    for (const char* key : kKeys) {
        settings.GetOptionText(key);
        settings.GetBoolOption(key);
        settings.GetIntOption(key);
    }
    const int rows = settings.GetTypeLibraryCount();
    for (int i = 0; i < rows && i < 64; ++i) {
        settings.GetTypeLibraryName(i);
        settings.GetTypeLibraryPackage(i);
        settings.GetTypeLibraryOutputPath(i);
    }
    settings.SetOptionText("clashPrefix", "zz_");
    settings.SetBoolOption("genBeanInfo", true);
    settings.SetTypeLibrary("/x.tlb", "/out", "p.q");
    settings.Save((g_folder + "/saved.xml").c_str());
    return 0;
}
