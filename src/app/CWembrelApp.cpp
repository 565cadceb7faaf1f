#include "CWembrelApp.h"

#include "CDrevikerator.h"
#include "CLibrary.h"
#include "COutputEvents.h"
#include "FailureText.h"
#include "InputFile.h"
#include "MessagePath.h"
#include "Registry.h"
#include "StdioFile.h"
#include "TypeLib.h"

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <unistd.h>

CWembrelApp theApp;

CWembrelApp::CWembrelApp()
{
    drevik::SetResourceModuleLoader([] { return theApp.LoadResourceDll() != FALSE; });
}

namespace {

const char kUsageText[] = "Usage: drevik [/silent] typelib-mapping.txt\n";
const char kMissingMappingText[] =
    "typelib-mapping file not provided. \nPlease provide as argument a text file that contains a "
    "comma separated triple on each line. \nEach line should specify the location of the type "
    "library, a Java package name and the \nlocation where to place the generated Java proxies, "
    "respectively.\n";
const char kDirectoryText[] =
    "\n drevik failed to create the target output directory. Please create the target output "
    "directory structure manually and run drevik again";
const char kGenerationFailedText[] =
    "Failed to generate proxies. Make sure the directories         have write permissions \n";
const char kSilentSwitch[] = "/silent";

void PrintOut(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

bool IsHelpArgument(const CString& arg)
{
    return arg == "/?" || arg == "-h" || arg == "--help";
}

// The failed-generation message: a box, then the same text and "error" on standard output.
void ReportGenerationFailure()
{
    MessageBoxA(nullptr, kGenerationFailedText, "Error", MB_ICONERROR);
    PrintOut(kGenerationFailedText);
    PrintOut("error\n");
}

// Any other failure of registration or generation: a box naming it, "error" on standard
// output.
void ReportOtherFailure(const CString& description)
{
    MessageBoxA(nullptr, description, "Error", MB_ICONERROR);
    PrintOut("error\n");
}

// The run's event sink: progress is not shown, but an error or a warning the model or the
// generator reports (a type left out, with its reason) reaches the user as a message.
class CommandLineEvents : public COutputEvents
{
public:
    void Message(bool isError, CString msg, CString /*fileName*/) override
    {
        if (isError)
            MessageBoxA(nullptr, msg, "Error", MB_ICONERROR);
    }
    void Warning(CString msg, CString /*fileName*/) override
    {
        MessageBoxA(nullptr, msg, "Warning", MB_ICONWARNING);
    }
};

void ShowError(const CString& text)
{
    MessageBoxA(nullptr, text, "Error", MB_ICONERROR);
}

// Why the type library at `file` (made absolute, "" when it could not be) did not load.
CString TypeLibraryProblem(const char* file, bool numbered, HRESULT result)
{
    if (!*file)
        return "its full path is longer than the 259 characters a path may have";
    struct stat st;
    if (::stat(file, &st) != 0)
        return errno == ENOENT ? "there is no such file"
                               : CString("it cannot be reached (") + std::strerror(errno) + ")";
    if (S_ISDIR(st.st_mode))
        return "it is a directory";
    if (::access(file, R_OK) != 0)
        return CString("it cannot be read (") + std::strerror(errno) + ")";
    if (result == TYPE_E_CANTLOADLIBRARY && numbered)
        return "the file holds no type library with that resource number";
    if (result == TYPE_E_CANTLOADLIBRARY || result == TYPE_E_UNSUPFORMAT || result == TYPE_E_INVDATAREAD)
        return "the file holds no type library that can be read (a .tlb file, or a .dll, .ocx or "
               ".exe file with one); it may be damaged or cut short";
    CString text;
    text.Format("loading fails with error 0x%08X", static_cast<unsigned>(result));
    return text;
}

// A mapping file in another encoding than UTF-8 is refused with a message saying so.
bool IsUtf8Text(const CString& line, int lineNumber, const CString& mappingFile)
{
    CString text;
    if (lineNumber == 1 && (line.Left(2) == "\xFF\xFE" || line.Left(2) == "\xFE\xFF")) {
        text.Format("The mapping file '%s' is UTF-16 text; drevik reads mapping files as UTF-8 "
                    "text. Save it as UTF-8 and run drevik again.",
                    drevik::MessagePath(mappingFile).GetString());
    } else if (std::memchr(line.GetString(), 0, static_cast<std::size_t>(line.GetLength()))) {
        text.Format("Line %d of the mapping file '%s' holds a NUL byte; drevik reads mapping "
                    "files as UTF-8 text (UTF-16 text holds NUL bytes). Save it as UTF-8 and run "
                    "drevik again.",
                    lineNumber, drevik::MessagePath(mappingFile).GetString());
    } else {
        return true;
    }
    ShowError(text);
    return false;
}

// What a line of the mapping file registered for a LIBID: the run knows a library by its
// LIBID, so a later line of the same LIBID would take the earlier one's place.
struct MappedLine {
    int lineNumber;
    CString typeLibrary;
    CString javaPackage;
    CString outputDirectory;
};
using MappedLines = std::unordered_map<std::string, MappedLine>;

// Whether the line's library can be generated beside those of the earlier lines: a LIBID
// met before must come with the same file and package, and at most one output directory.
bool FitsEarlierLines(MappedLines& lines, const CString& libId, const MappedLine& line, const CString& where)
{
    const auto [at, added] = lines.emplace(libId.str(), line);
    MappedLine& earlier = at->second;
    if (added)
        return true;
    CString text;
    if (earlier.typeLibrary != line.typeLibrary) {
        CString shown = libId;
        shown.MakeUpper();
        text.Format("the type library '%s' has the LIBID {%s} of the type library '%s' on line %d; a "
                    "run generates one library of a LIBID. Map them in separate runs.",
                    drevik::MessagePath(line.typeLibrary).GetString(), shown.GetString(),
                    drevik::MessagePath(earlier.typeLibrary).GetString(), earlier.lineNumber);
    } else if (earlier.javaPackage != line.javaPackage
               || (!earlier.outputDirectory.IsEmpty() && !line.outputDirectory.IsEmpty()
                   && earlier.outputDirectory != line.outputDirectory)) {
        text.Format("the type library '%s' is mapped on line %d already, with another package or "
                    "output directory; a run maps a library once. Keep one of the lines.",
                    drevik::MessagePath(line.typeLibrary).GetString(), earlier.lineNumber);
    } else {
        if (earlier.outputDirectory.IsEmpty())
            earlier.outputDirectory = line.outputDirectory;
        return true;
    }
    ShowError(where + text);
    return false;
}

// The next line of the mapping file, number `lineNumber`; false at its end, and, with `tooLong`
// set, after the message of a line too long to be one.
bool ReadMappingLine(CStdioFile& mapping, CString& line, int lineNumber, const CString& mappingFile,
                     bool& tooLong)
{
    try {
        return mapping.ReadString(line) != FALSE;
    } catch (CFileException* e) {
        if (e->m_lOsError != drevik::kLineTooLong)
            throw;
        e->Delete();
    }
    CString text;
    text.Format("Line %d of the mapping file '%s' is longer than %zu bytes; a line names a type "
                "library, a Java package and an output directory.",
                lineNumber, drevik::MessagePath(mappingFile).GetString(), drevik::kInputLineLimit);
    ShowError(text);
    tooLong = true;
    return false;
}

// One line of the mapping file: its type library is checked, its output directory made, and
// the library registered with its package. FALSE after the message of a line that fails.
bool RegisterMappingLine(const CString& line, int lineNumber, const CString& mappingFile, MappedLines& lines)
{
    const int firstComma = line.Find(',');
    if (line.IsEmpty() || firstComma < 0) {
        CString text;
        text.Format("Line %d of the mapping file '%s' is %s; each line names a type "
                    "library, a Java package and, optionally, an output directory, "
                    "separated by commas.",
                    lineNumber, drevik::MessagePath(mappingFile).GetString(),
                    line.IsEmpty() ? "empty" : "without a comma");
        MessageBoxA(nullptr, text, "Error", MB_ICONERROR);
        return false;
    }
    CString typeLibrary = line.Left(firstComma);
    CString rest = line.Mid(firstComma + 1);
    CString javaPackage = rest;
    CString outputDirectory;
    const int secondComma = rest.Find(',');
    if (secondComma >= 0) {
        javaPackage = rest.Left(secondComma);
        outputDirectory = rest.Mid(secondComma + 1);
    }
    typeLibrary.Trim();
    javaPackage.Trim();
    outputDirectory.Trim();

    CString where;
    where.Format("Line %d of the mapping file '%s': ", lineNumber,
                 drevik::MessagePath(mappingFile).GetString());
    typeLibrary = CheckTypeLibrary(typeLibrary, where);
    if (typeLibrary.IsEmpty())
        return false;
    if (!outputDirectory.IsEmpty()) {
        outputDirectory = EnsureOutputDirectory(outputDirectory, where);
        if (outputDirectory.IsEmpty())
            return false;
    }
    const CString libId = CLibrary::SetLibraryPackage(typeLibrary, javaPackage);
    if (!FitsEarlierLines(lines, libId, {lineNumber, typeLibrary, javaPackage, outputDirectory}, where))
        return false;
    CLibrary::AddLibraryToGenerate(typeLibrary, outputDirectory);
    return true;
}

}  // namespace

void CWembrelApp::SetArguments(int argc, const char* const* argv)
{
    m_arrArgs.RemoveAll();
    for (int i = 0; i < argc; ++i)
        m_arrArgs.Add(argv[i]);
}

void CWembrelApp::ReleaseResourceDll()
{
    if (m_hResourceDll) {
        FreeLibrary(m_hResourceDll);
        m_hResourceDll = nullptr;
    }
}

BOOL CWembrelApp::InitInstance()
{
    if (!LoadResourceDll()) {
        PrintOut("Failed to load Library \n");
        return FALSE;
    }

    m_pGenerator = new CDrevikerator(new CommandLineEvents);
    drevik::SetBatchOptions(*m_pGenerator);
    // The process ends after its one run.
    m_pGenerator->SetModelKeptAtExit(true);

    bool silent = false;
    const CString mappingFile = MappingFileArgument(silent);
    // Every road that fails has shown its message by now; the resource library goes here.
    if (!RunMappingFile(mappingFile)) {
        ReleaseResourceDll();
        return FALSE;
    }
    if (!silent)
        MessageBoxA(nullptr, "Proxies Generated Successfully", "Success", MB_ICONINFORMATION);
    return TRUE;
}

CString CWembrelApp::MappingFileArgument(bool& silent) const
{
    // "/silent" is a switch only as a whole first or last argument; "/?", "-h" and "--help"
    // ask for the usage text.
    CStringArray args;
    for (const CString& arg : m_arrArgs) {
        CString trimmed = arg;
        trimmed.Trim();
        if (!trimmed.IsEmpty())
            args.Add(trimmed);
    }
    if (args.IsEmpty()) {
        MessageBoxA(nullptr, kUsageText, "Drevik", MB_ICONINFORMATION);
        throw drevik::CAppExit{drevik::DREVIK_EXIT_USAGE};
    }
    for (const CString& arg : args) {
        if (IsHelpArgument(arg)) {
            MessageBoxA(nullptr, kUsageText, "Drevik", MB_ICONINFORMATION);
            throw drevik::CAppExit{drevik::DREVIK_EXIT_SUCCESS};
        }
    }
    silent = false;
    if (args[0] == kSilentSwitch) {
        silent = true;
        args.RemoveAt(0);
    } else if (args[args.GetUpperBound()] == kSilentSwitch) {
        silent = true;
        args.RemoveAt(args.GetUpperBound());
    }
    // What is left is the mapping file's name, as the command line's text would hold it.
    CString argument;
    for (int i = 0; i < args.GetSize(); ++i)
        argument += (i ? " " : "") + args[i];
    argument.Trim();
    if (argument.GetLength() >= 1 && argument[0] == '"' && argument[argument.GetLength() - 1] == '"')
        argument = argument.GetLength() >= 2 ? argument.Mid(1, argument.GetLength() - 2) : CString();
    if (argument.IsEmpty()) {
        MessageBoxA(nullptr, kMissingMappingText, "Drevik", MB_ICONINFORMATION);
        throw drevik::CAppExit{drevik::DREVIK_EXIT_USAGE};
    }
    return argument;
}

BOOL CWembrelApp::RunMappingFile(const CString& mappingFile)
{
    CStdioFile mapping;
    CFileException openError;
    if (!mapping.Open(mappingFile, CFile::modeRead | CFile::typeText, &openError)) {
        char text[255] = {};
        openError.GetErrorMessage(text, sizeof text);
        PrintOut(text);
        PrintOut("\n");
        MessageBoxA(nullptr, text, "Drevik", MB_ICONERROR);
        return FALSE;
    }
    // Registration and generation may fail in ways the run does not foresee: each is shown
    // here and fails the run.
    try {
        return RegisterMappedLibraries(mapping, mappingFile) && GenerateProxies();
    } catch (const drevik::CAppExit&) {
        throw;
    } catch (...) {
        const drevik::CaughtFailure failure = drevik::DescribeCaughtFailure();
        // What no part of the program raises ends the process with the message of main.
        if (failure.kind == drevik::CaughtFailure::Unknown)
            throw;
        ReportOtherFailure(drevik::RunFailureText(failure));
    }
    return FALSE;
}

BOOL CWembrelApp::RegisterMappedLibraries(CStdioFile& mapping, const CString& mappingFile)
{
    // The libraries' registrations reach the registry file in one save.
    drevik::RegistryChangeBatch registrations;
    CString line;
    int lineNumber = 0;
    MappedLines lines;
    bool tooLong = false;
    while (ReadMappingLine(mapping, line, lineNumber + 1, mappingFile, tooLong)) {
        ++lineNumber;
        if (lineNumber == 1 && line.Left(3) == "\xEF\xBB\xBF")
            line = line.Mid(3);  // a UTF-8 byte-order mark
        if (!IsUtf8Text(line, lineNumber, mappingFile)
            || !RegisterMappingLine(line, lineNumber, mappingFile, lines))
            return FALSE;
    }
    if (tooLong)
        return FALSE;
    mapping.Close();
    return TRUE;
}

BOOL CWembrelApp::GenerateProxies()
{
    try {
        m_pGenerator->Generate("", "", "");
    } catch (CFileException* e) {
        const CString cause = drevik::ExceptionText(*e, "");
        // A file name that no folder can hold comes from the library, not from the folder.
        const bool libraryAtFault =
            e->m_lOsError == ENAMETOOLONG || (e->m_cause == CFileException::badPath && e->m_lOsError == -1);
        e->Delete();
        if (libraryAtFault) {
            ReportOtherFailure("Failed to generate proxies: " + cause
                               + " The type library names a type whose file name cannot be made.");
            return FALSE;
        }
        ReportGenerationFailure();
        if (!cause.IsEmpty())
            MessageBoxA(nullptr, cause, "Error", MB_ICONERROR);
        return FALSE;
    } catch (const _com_error& e) {
        if (e.Error() != RPC_E_SERVERFAULT)
            throw;
        ReportGenerationFailure();
        return FALSE;
    }
    return TRUE;
}

int CWembrelApp::ExitInstance()
{
    PrintOut("Quit msg posted. Msg pump stopped .. Now exit ");
    return 0;
}

BOOL CWembrelApp::LoadResourceDll()
{
    m_hResourceDll = nullptr;
    char exePath[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, exePath, MAX_PATH);
    CString path(exePath, static_cast<int>(length));
    const CString libraryName = "drevikEnglishResourceDll.dll";
    path = path.Left(path.ReverseFind('/') + 1) + libraryName;
    HMODULE module = nullptr;
    CString reason;
    if (length == 0 || length >= MAX_PATH || path.GetLength() >= MAX_PATH) {
        reason = "The program's folder path is too long or cannot be read.";
    } else {
        module = LoadLibraryA(path);
        if (!module)
            reason = drevik::GetLoadErrorText();
    }
    if (!module) {
        CString text;
        text.Format("drevik Resource DLL not found errno=[%d]. %s", static_cast<int>(GetLastError()),
                    reason.GetString());
        MessageBoxA(nullptr, text, "wembrel fatal error.", MB_ICONERROR);
        return FALSE;
    }
    m_hResourceDll = module;
    AfxSetResourceHandle(module);
    return TRUE;
}

void drevik::SetBatchOptions(CDrevikerator& generator)
{
    const int boolOptions[] = {CDrevikerator::GenBeanInfo,
                               CDrevikerator::RenameConflictingInterfaceMethods,
                               CDrevikerator::MakeClsidsPublic,
                               CDrevikerator::GenerateDeprecatedConstructors,
                               CDrevikerator::ImplementConflictingInterfaces,
                               CDrevikerator::AwtForOcxs,
                               CDrevikerator::ReuseMethods};
    VARIANT value;
    for (int option : boolOptions) {
        VariantInit(&value);
        value.vt = VT_BOOL;
        value.boolVal = VARIANT_TRUE;
        generator.SetOption(option, value);
        VariantClear(&value);
    }
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringFromUtf8("tovu_");
    generator.SetOption(CDrevikerator::ClashPrefix, value);
    VariantClear(&value);
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    generator.SetOption(CDrevikerator::OmitRestrictedMethods, value);
    VariantClear(&value);
}

CString EnsureOutputDirectory(CString dir, const CString& where)
{
    char full[MAX_PATH];
    if (!_fullpath(full, dir, MAX_PATH)) {
        ShowError(where + "the output directory '" + drevik::MessagePath(dir)
                  + "' has a full path longer than the 259 characters a path may have.");
        return CString();
    }
    const DWORD attributes = GetFileAttributesA(full);
    CString cause;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A path that names a file cannot take Java files.
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return full;
        cause = where + "the output directory '" + full + "' is a file, not a directory.";
    } else if (const int made = SHCreateDirectoryExA(nullptr, full, nullptr);
               made == ERROR_SUCCESS || made == ERROR_ALREADY_EXISTS) {
        // Another run may make the folder between the look and the creation.
        return full;
    } else {
        const char* why = made == ERROR_PATH_NOT_FOUND          ? "a part of its path is a file"
                          : made == ERROR_CANT_RESOLVE_FILENAME ? "its path is a loop of symbolic links"
                          : made == ERROR_WRITE_PROTECT         ? "the file system is read-only"
                          : made == ERROR_ACCESS_DENIED         ? "permission denied"
                                                                : "the file system refuses it";
        cause = where + "the output directory '" + full + "' cannot be created (" + why + ").";
    }
    MessageBoxA(nullptr, kDirectoryText, "drevik", MB_ICONINFORMATION);
    ShowError(cause);
    throw drevik::CAppExit{drevik::DREVIK_EXIT_FAILURE};
}

CString CheckTypeLibrary(CString path, const CString& where)
{
    // "file\N" names TYPELIB resource N of a file: only the file part is made absolute
    // (the path folding would take the backslash for a separator).
    CString resource;
    const int cut = path.ReverseFind('\\');
    if (cut > 0 && cut + 1 < path.GetLength()
        && path.Mid(cut + 1).SpanIncluding("0123456789") == path.Mid(cut + 1) && !PathFileExistsA(path)) {
        resource = path.Mid(cut);
        path = path.Left(cut);
    }
    CString result;
    HRESULT loaded = E_FAIL;
    char full[MAX_PATH] = {};
    if (_fullpath(full, path, MAX_PATH)
        && std::strlen(full) + static_cast<std::size_t>(resource.GetLength()) < MAX_PATH) {
        const CString file = full;
        ITypeLib* library = nullptr;
        loaded = LoadTypeLib(Utf8ToUtf16((file + resource).GetString()).c_str(), &library);
        if (library) {
            library->Release();
            result = file + resource;
        }
    } else {
        full[0] = 0;
    }
    if (result.IsEmpty()) {
        MessageBoxA(nullptr, "Missing Type library", "Error", MB_ICONERROR);
        ShowError(where + "the type library '"
                  + drevik::MessagePath(full[0] ? CString(full) + resource : path + resource)
                  + "' cannot be loaded: " + TypeLibraryProblem(full, !resource.IsEmpty(), loaded) + ".");
    }
    return result;
}
