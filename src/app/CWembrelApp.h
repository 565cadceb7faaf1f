// The application object and the command-line run: satellite resources, the mapping file,
// the checks and registration of every listed type library, one generation run, and the
// messages and exit status of each way the run can end.
#pragma once

#include "Platform.h"

class CDrevikerator;
class CStdioFile;

namespace drevik {

// Raised by the roads that end the process at once (usage text, missing mapping-file
// argument, output directory that cannot be made); main returns its status without running
// ExitInstance.
struct CAppExit {
    int m_nStatus;
};

}  // namespace drevik

class CWembrelApp
{
public:
    // Installs the resource library loader that the generator uses when the library is missing.
    CWembrelApp();
    virtual ~CWembrelApp() = default;

    CWembrelApp(const CWembrelApp&) = delete;
    CWembrelApp& operator=(const CWembrelApp&) = delete;

    // The program's arguments (argv without the program name).
    void SetArguments(int argc, const char* const* argv);

    // The command-line run; TRUE after a completed generation, FALSE on every failure road.
    // Raises CAppExit on the roads that end the process at once.
    virtual BOOL InitInstance();
    // Prints the closing line on standard output; the exit code of the message loop (0).
    virtual int ExitInstance();
    // Loads the satellite resource library from the executable's folder and makes it the
    // resource module.
    BOOL LoadResourceDll();

    CDrevikerator* m_pGenerator = nullptr;
    HMODULE m_hResourceDll = nullptr;

private:
    // The mapping file's name from the arguments, and whether the run is silent. Raises
    // CAppExit after the usage or missing-argument message.
    CString MappingFileArgument(bool& silent) const;
    // Registers every library of the mapping file and generates; FALSE after the message of
    // the road that failed.
    BOOL RunMappingFile(const CString& mappingFile);
    BOOL RegisterMappedLibraries(CStdioFile& mapping, const CString& mappingFile);
    // The one generation run; the failures the run expects are reported here.
    BOOL GenerateProxies();
    // Releases the resource library on a failure road.
    void ReleaseResourceDll();

    CStringArray m_arrArgs;
};

extern CWembrelApp theApp;

namespace drevik {

// Exit statuses of the command-line run.
constexpr int DREVIK_EXIT_SUCCESS = 0;
constexpr int DREVIK_EXIT_FAILURE = 1;
constexpr int DREVIK_EXIT_USAGE = 2;

// Sets the options of the command-line run, in their order: GenBeanInfo,
// RenameConflictingInterfaceMethods, MakeClsidsPublic, GenerateDeprecatedConstructors,
// ImplementConflictingInterfaces, AwtForOcxs, ReuseMethods on, ClashPrefix "tovu_",
// OmitRestrictedMethods on.
void SetBatchOptions(CDrevikerator& generator);

}  // namespace drevik

// The full path of an existing or newly created directory; "" after a message when the path
// cannot be made absolute. Raises CAppExit after a message when the directory cannot be
// created or the path names something that is not a directory. Each message naming the
// cause begins with `where` (the mapping file's line).
CString EnsureOutputDirectory(CString dir, const CString& where = CString());
// The full path of a type library that loads, else "" after the "Missing Type library"
// message and one naming the library and the cause, which begins with `where`.
CString CheckTypeLibrary(CString path, const CString& where = CString());
