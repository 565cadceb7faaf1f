// The generator: one object holds the options of a generation run, the event sink, the output
// state, the documentation database and the texts several writers share, all of it private.
// Its member functions are the driver and the entry points of the writers; each kind of file
// has a writer object that holds its per-type state and puts its text through a Printer. A
// writer sees the run through a drevik::WriterContext (options, header block, output files,
// documentation lookups), never through this object:
//   CDrevikerator.cpp      constructor, options, the options comment, the writers' entry points
//   GenerationDriver.cpp   Generate, GetOutputDirectory, ReportMessage, PairSignatureShelves
//   OutputPlan.cpp         the files each type's writer writes, from the writers' own lists
//   SignatureShelves.cpp   method declarations a coclass writer keeps for an interface writer
//   core/                  below the writers: Printer, OutputFiles (the output layer),
//                          FileHeader (the header block every file starts with, tag blocks),
//                          DocLookups (the documentation texts writers ask for)
//   EnumWriter, RecordWriter, ModuleWriter, InitClassWriter.cpp
//   interfaces/            InterfaceWriter (Java interface), ProxyWriter, EventWriter (adapter
//                          and event classes), method signatures and proxy method bodies
//   coclasses/             CoclassWriter (class, constructors, delegation), BeanInfoWriter
#pragma once

#include "Platform.h"
#include "CDatabaseDoc.h"
#include "DocLookups.h"
#include "FileHeader.h"
#include "OutputFiles.h"
#include "Printer.h"
#include "SignatureShelves.h"
#include "WriterContext.h"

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

    // Sets the process-wide option state to the generator's defaults. A null sink counts as
    // the do-nothing sink.
    explicit CDrevikerator(COutputEvents* events);
    virtual ~CDrevikerator();

    CDrevikerator(const CDrevikerator&) = delete;
    CDrevikerator& operator=(const CDrevikerator&) = delete;

    // Changes one option by id; a call that does not fit (unknown id, wrong VARIANT type) is
    // ignored. The caller keeps ownership of the VARIANT's contents.
    void SetOption(int opt, VARIANT value);
    // The two kinds of option once the VARIANT has the right type.
    // A clash prefix that cannot begin a Java identifier raises _com_error E_INVALIDARG and
    // leaves the prefix as it was: it begins generated names and stands in every header.
    void SetTextOption(int opt, const CString& text);
    void SetBoolOption(int opt, bool on);

    // The sink every part of the generator reports to: the driver, the writers and the
    // documentation's pages. A null sink counts as the do-nothing sink.
    void SetEvents(COutputEvents* events);
    COutputEvents* Events() const { return m_pEvents; }

    // Files go to disk (the default), or their text to the event sink.
    void SetGenerateFiles(bool on) { m_output.SetGenerateFiles(on); }
    bool GenerateFiles() const { return m_output.GenerateFiles(); }
    // The process ends after the run (the command-line road): the model of a completed run is
    // left to the process's end instead of being freed object by object.
    void SetModelKeptAtExit(bool on) { m_bModelKeptAtExit = on; }
    // Option values as set, for presenters and tests.
    bool GetAwtForOcxs() const { return m_bAwtForOcxs; }
    bool GetDontOverwrite() const { return m_bDontOverwrite; }
    // The options comment of the last run (BuildOptionsComment).
    const CString& OptionsComment() const { return m_strOptionsComment; }
    // The registration texts of the records written so far (WriteStruct).
    const CString& InitCode() const { return m_strInitCode; }
    // The documentation database the options open: the documentation's tests and benchmarks
    // read it, and writer tests switch documentation on without databases.
    CDatabaseDoc& Documentation() { return m_docDatabase; }
    const CDatabaseDoc& Documentation() const { return m_docDatabase; }

    // ---- output files ----------------------------------------------------------------------
    // The output layer (drevik::OutputFiles) under the generator's mode and sink.
    void OpenOutputFile(CStdioFile& file, const char* path) { m_output.OpenOutputFile(file, path); }
    void WriteText(CStdioFile& file, const CString& text) { m_output.WriteText(file, text); }
    void CloseOutputFile(CStdioFile& file) { m_output.CloseOutputFile(file); }
    // Makes the satellite resource library the resource module again when the current module
    // lacks its marker string.
    void EnsureResourceDll();

    // ---- generation driver ---------------------------------------------------------------
    // Threads. Generate loads the model on the calling thread, then makes the model's one change
    // for writing (CClass::RemoveUnknownInterface of every coclass to be written) before any
    // writer runs: from then on the model is only read. Enumerations, records and modules are
    // written one after another on the calling thread, and so is everything while documentation is on or
    // files go to the event sink. Otherwise coclasses, then interfaces, are written side by side
    // on WriterThreadCount() threads (DREVIK_THREADS; the calling thread is one of them):
    //   - every type's writer works on its own files and on state of its own; what writers share
    //     (the writer context: the generator's options and texts, the header block, the
    //     documentation lookups; the option state, the type registries, the library maps) is set
    //     before and only read while they run;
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

    // ---- options comment -------------------------------------------------------------------
    void BuildOptionsComment();
    static const char* BoolText(bool value);

    // ---- the writers' entry points -----------------------------------------------------------
    void WriteEnum(CEnum* enumType, CString& directory, CLibrary& library);
    void WriteStruct(CStruct* record, CString& dir, CLibrary& lib);
    void WriteModule(CModule* module, CString& dir, CLibrary& lib);
    // The initializer class of the records' registration texts (no caller in the run).
    void WriteInitClass();
    // Java interface, proxy, adapter and event classes of one interface or dispinterface.
    void WriteInterface(CInterface* iface, CString& dir, CLibrary& lib);
    // A proxy method's body from "{" to its closing brace, printed at the printer's indentation.
    void WriteProxyMethodBody(const CMember* member, Printer& printer, const CInterface* iface);
    // Class file (and BeanInfo file for controls) of one coclass.
    void WriteCoClass(CClass* coclass, CString& dir, CLibrary& lib);

private:
    // What the writers get of this object while they run.
    drevik::WriterContext Context();
    // The documentation databases' directory, which switches documentation on when all three
    // databases exist.
    void SetJavadocDirectory(const CString& text);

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

    bool m_bGenerateDeprecatedConstructors = false;
    bool m_bRetryOnReject = false;
    bool m_bIDispatchOnly = false;
    bool m_bAwtForOcxs = false;
    bool m_bDontOverwrite = false;
    bool m_bModelKeptAtExit = false;
    CString m_strOptionsComment;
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
    COutputEvents* m_pEvents = nullptr;
    // The output files (files on disk or text for the sink, m_bGenerateFiles), the
    // documentation lookups and the header block the writers share.
    drevik::OutputFiles m_output;
    drevik::DocLookups m_docLookups{m_docDatabase};
    drevik::FileHeader m_header{m_docLookups, m_strOptionsComment};
};

// A copy of the documentation databases' directory (g_strJavadocDir).
CString GetJavadocDirectory();
