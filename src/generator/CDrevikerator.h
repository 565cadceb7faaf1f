// The generator: one object holds the options of a generation run, the event sink, the output
// state, the documentation database and the texts several writers share. Its member functions
// are the driver and the entry points of the writers; each kind of file has a writer object
// that holds its per-type state and puts its text through a Printer:
//   CDrevikerator.cpp      constructor, SetOption, the writers' entry points
//   OutputFile.cpp         OpenOutputFile, WriteText, CloseOutputFile, EnsureResourceDll
//   GenerationDriver.cpp   Generate, GetOutputDirectory, ReportMessage, PairSignatureShelves
//   SignatureShelves.cpp   method declarations a coclass writer keeps for an interface writer
//   FileHeader.cpp         options comment, the header block every file starts with, tag blocks
//   EnumWriter, RecordWriter, ModuleWriter, InitClassWriter.cpp
//   interfaces/            InterfaceWriter (Java interface), ProxyWriter, EventWriter (adapter
//                          and event classes), method signatures and proxy method bodies
//   coclasses/             CoclassWriter (class, constructors, delegation), BeanInfoWriter
#pragma once

#include "Platform.h"
#include "CDatabaseDoc.h"
#include "Printer.h"
#include "SignatureShelves.h"

#include <string>
#include <unordered_set>
#include <vector>

class COutputEvents;
class CType;
class CEnum;
class CClass;
class CInterface;
class CStruct;
class CModule;
class CLibrary;
class CMember;
class CParameter;
struct WritingPlan;
class Printer;

// A file a writer writes, as the writer names it: a name taken from the model and an ending.
struct OutputFileName {
    CString name;
    const char* ending;
};

class CDrevikerator
{
public:
    // Option ids shared by SetOption, the automation interface and the main dialog.
    enum Options {
        NewMarshallingCode = 0,
        IDispatchOnly = 1,
        ClashPrefix = 2,
        LowerCaseMemberNames = 3,
        AttemptNonDual = 4,
        GenerateDeprecatedConstructors = 5,
        RetryOnReject = 6,
        PromptForTypeLibraries = 7,
        ArraysAsObjects = 8,
        DontGenerateDisp = 9,
        DontRenameSameMethods = 10,
        ImplementConflictingInterfaces = 11,
        DontOverwrite = 12,
        TreatInStarAsIn = 13,
        AwtForOcxs = 14,
        MakeSerializable = 15,
        ReuseMethods = 16,
        RenameConflictingInterfaceMethods = 17,
        MakeClsidsPublic = 18,
        GenBeanInfo = 19,
        OmitRestrictedMethods = 20,
        GenerateJavadoc = 21,
        ConfigPath = 22
    };

    // The kinds of generated file; each has its own header block variant.
    enum HeaderKind {
        HeaderEnum,
        HeaderCoClass,
        HeaderBeanInfo,
        HeaderInterface,
        HeaderProxy,
        HeaderAdapter,
        HeaderEventClass,
        HeaderRecord,
        HeaderModule
    };

    // Sets the process-wide option state to the generator's defaults. A null sink counts as
    // the do-nothing sink.
    explicit CDrevikerator(COutputEvents* events);
    virtual ~CDrevikerator();

    CDrevikerator(const CDrevikerator&) = delete;
    CDrevikerator& operator=(const CDrevikerator&) = delete;

    // Changes one option by id; a call that does not fit (unknown id, wrong VARIANT type) is
    // ignored. The caller keeps ownership of the VARIANT's contents.
    void SetOption(int opt, VARIANT value);
    // The two kinds of option once the VARIANT has the right type, and the documentation
    // databases' directory, which switches documentation on when all three databases exist.
    // A clash prefix that cannot begin a Java identifier raises _com_error E_INVALIDARG and
    // leaves the prefix as it was: it begins generated names and stands in every header.
    void SetTextOption(int opt, const CString& text);
    void SetBoolOption(int opt, bool on);
    void SetJavadocDirectory(const CString& text);

    // The sink every part of the generator reports to: the driver, the writers and the
    // documentation's pages. A null sink counts as the do-nothing sink.
    void SetEvents(COutputEvents* events);
    COutputEvents* Events() const { return m_pEvents; }

    // ---- output files ----------------------------------------------------------------------
    // Opens a generated file (files on disk: create or truncate, text mode; in memory: the
    // file's entry starts empty). Raises CFileException with the real cause on failure.
    void OpenOutputFile(CStdioFile& file, const char* path);
    // Appends text (free of NUL) to an open file; nothing for a file that was never opened.
    void WriteText(CStdioFile& file, const CString& text);
    // Closes an open file (raising CFileException when the data cannot be stored); in memory,
    // hands the collected text to the sink once.
    void CloseOutputFile(CStdioFile& file);
    // Makes the satellite resource library the resource module again when the current module
    // lacks its marker string.
    void EnsureResourceDll();
    // directory + name + ending, refusing names that would leave the directory (a path
    // separator, NUL, "..", or an empty name) with CFileException(badPath).
    static CString OutputFilePath(const CString& directory, const CString& name, const char* ending);
    // The name can be a file's in the output directory (OutputFilePath takes it).
    static bool IsOutputFileName(const CString& name);

    // ---- generation driver ---------------------------------------------------------------
    // Threads. Generate loads the model on the calling thread, then makes the model's one change
    // for writing (CClass::RemoveUnknownInterface of every coclass to be written) before any
    // writer runs: from then on the model is only read. Enumerations, records and modules are
    // written in turn on the calling thread, and so is everything while documentation is on or
    // files go to the event sink. Otherwise coclasses, then interfaces, are written side by side
    // on WriterThreadCount() threads (DREVIK_THREADS; the calling thread is one of them):
    //   - every type's writer works on its own files and on state of its own; what writers share
    //     (the generator's options and texts, the option state, the type registries, the
    //     library maps) is set before and only read while they run;
    //   - types whose files share a path are written one after another in the order one thread
    //     writes them, so the later one keeps the file whatever the thread count, and the
    //     collision is reported to the sink as an error before writing starts;
    //   - the type-information services below the model are safe to call from several threads
    //     (TypeLib.h says how); the resource module reloads itself under its own lock;
    //   - the event sink is called on the calling thread only: progress of the side-by-side
    //     walks is reported before their types are written;
    //   - a failure is passed on as the first failing type in order would have failed; types
    //     after it may have been written already.
    // One run at a time per process: Generate is not reentrant and not for two threads at once.
    //
    // One run: optionally registers typeLibrary, loads every registered library, writes the
    // files of every type whose library has an output directory, reports "Finished".
    void Generate(CString typeLibrary, CString packageName, CString outputPath);
    // False when the type's library does not map to Java; otherwise dir becomes the library's
    // output directory and the result tells whether it is not empty.
    bool GetOutputDirectory(CType* type, CString& dir);
    void ReportMessage(CString msg);
    // Whether every name a type's files would carry can become Java text, given the refusal
    // that RefusedJavaNames made for it; otherwise the refusal goes to the sink as an error
    // (once per text) and the type counts as refused.
    bool AcceptJavaNames(const CString& refusal);
    // Raises _com_error (E_FAIL, with a description) when the run refused a type or wrote
    // sharedFiles > 0 files for two types each (the earlier type's file is lost), so that it
    // does not end as a success; then forgets the refusals.
    void FailOnLostTypes(std::size_t sharedFiles);
    // The files the writer of type writes into dir (its output directory with the separator),
    // in the order it opens them; names the writer refuses are left out.
    std::vector<CString> PlannedOutputFiles(const CType* type, const CString& dir) const;
    // Fills plan.jobs from plan.registries (types with an output directory and Java names),
    // makes the model's one change for writing, and joins the jobs whose files collide,
    // reporting each collision to the sink.
    void PlanWriting(WritingPlan& plan);
    // Pairs coclasses with the interfaces whose signatures their writers keep (SignatureShelves).
    void PairSignatureShelves(WritingPlan& plan);

    // ---- header block and options comment ----------------------------------------------
    void BuildOptionsComment();
    static const char* BoolText(bool value);
    // The generation date text (taken once per writer call).
    static CString GetDateText();
    // Text from a type library made safe inside a Java comment: "*/" becomes "*\/", and a
    // backslash run that would start a unicode escape gets one more backslash.
    static CString CommentText(const CString& text);
    // Opening part of a header block: package line, import line, "/**", the proxy's tag
    // line, and while documentation is off the title line, the "from" line and the resource
    // check. titleName replaces the type's name in the title (event classes, adapters) when
    // not empty; package replaces the type's package when not null.
    void WriteHeaderTop(Printer& printer, HeaderKind kind, const CType* type, const CString& date,
                        const CString& titleName = CString(), const CString* package = nullptr);
    // Middle part: description line, documentation text (docText, or by kind when null) and
    // the options comment; the closing " */" is left to the caller.
    void WriteHeaderBody(Printer& printer, HeaderKind kind, const CType* type,
                         const CString* docText = nullptr);
    // The whole block with its closing " */\n" for the kinds that need nothing in between.
    void WriteFileHeader(Printer& printer, HeaderKind kind, const CType* type, const CString& date);

    // ---- enumeration, record and module writers ------------------------------------------
    void WriteEnum(CEnum* enumType, CString& directory, CLibrary& library);
    void WriteStruct(CStruct* record, CString& dir, CLibrary& lib);
    void WriteModule(CModule* module, CString& dir, CLibrary& lib);
    // The initializer class of the records' registration texts (no caller in the run).
    void WriteInitClass();

    // --- interface writers (interfaces/) ---
    // Java interface, proxy, adapter and event classes of one interface or dispinterface.
    void WriteInterface(CInterface* iface, CString& dir, CLibrary& lib);
    // Comment blocks that carry the documentation's custom tag (indented by one and by two).
    CString ShortTagBlock();
    CString TagBlock();
    // The "@deprecated Internal use only" comment of the marker constants.
    CString DeprecatedMarkerComment();
    // Proxy method bodies (ProxyMethodBodies.cpp): the body from "{" to its closing brace,
    // printed at the printer's indentation, and the runtime's Param descriptor of one
    // parameter or return value.
    void WriteProxyMethodBody(const CMember* member, Printer& printer, const CInterface* iface);
    static void PrintParamDescriptor(const CParameter* param, Printer& printer);
    // A member's method declaration up to its body (MethodSignatures.cpp): its Javadoc comment,
    // then on the next line its signature ("  public " ... throws clause), which starts at
    // signatureStart; the declaration is printed as one text wherever it goes. iface is the
    // interface that declares the member. javaName, when given, is the method's name in place of
    // the member's (a coclass method written under a new name). The text is made in the form
    // given; whether it may hold a NUL.
    bool WriteMethodDeclaration(const CMember* member, CString& declaration, int& signatureStart,
                                const CInterface* iface, const CString* javaName = nullptr,
                                Printer::Form form = Printer::kLineFeeds);
    // One method of an event adapter: the signature with a body that returns the default.
    static CString AdapterMethod(const CMember* member, const CString& signature);
    // --- end of interface writers ---

    // --- coclass writers (coclasses/) ---
    // Class file (and BeanInfo file for controls) of one coclass.
    void WriteCoClass(CClass* coclass, CString& dir, CLibrary& lib);
    // --- end of coclass writers ---

    // ---- fields ----------------------------------------------------------------------------
    bool m_bGenerateDeprecatedConstructors = false;
    bool m_bRetryOnReject = false;
    bool m_bIDispatchOnly = false;
    bool m_bGenerateFiles = true;
    bool m_bAwtForOcxs = false;
    bool m_bDontOverwrite = false;
    // The process ends after the run (the command-line road): the model of a completed run is
    // left to the process's end instead of being freed object by object.
    bool m_bModelKeptAtExit = false;
    CString m_strOptionsComment;
    CMapStringToString m_mapGeneratedText;
    CString m_strOutputDir;
    CString m_strPackage;
    CString m_strInitCode;
    CDatabaseDoc m_docDatabase;
    // Signatures and comments a coclass writer made, kept for its interface's writer.
    SignatureShelves m_signatureShelves;
    CString m_strPathSeparator;
    // The refusals of the current run: how many types, and the messages already reported.
    int m_nRefusedTypes = 0;
    std::unordered_set<std::string> m_setRefusals;

private:
    COutputEvents* m_pEvents = nullptr;
};

// A copy of the documentation databases' directory (g_strJavadocDir).
CString GetJavadocDirectory();
