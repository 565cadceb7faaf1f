// The generator's automation interface as a C++ library: CGeneratorAutomation carries the
// operations of IGenerator (WembrelLib.tlb describes them), and a client receives the events
// of DWembrelEvents and DCodeGeneratedEvents through sink objects of its own. Every operation
// answers an HRESULT; no exception leaves the library; a failed one first sends the client's
// DWembrelEvents sink an error message that names the file and the cause.
//
// Threads: the objects share the generator's model and most of its option state, which belong
// to the process. Calls from several threads, on one object or on several, are served one at a
// time: a call waits until the call another thread makes has returned (a modal dialog holds
// the others until it ends). Events are sent on the thread of the call that causes them.
//
//   find_package(DrevikAutomation REQUIRED)
//   target_link_libraries(app PRIVATE Drevik::automation)
//
// BSTR, VARIANT and the functions that make and free them (SysAllocString, VariantInit,
// VariantClear, ...) come from ComBase.h beside this header.
#pragma once

#include "ComBase.h"

class CDrevikerator;
class CAutomationDialog;
namespace drevik {
class CAutomationEvents;
class CAutomationModule;
}  // namespace drevik

// The option ids of SetOption (32-bit values; an id outside 1 to 22 changes nothing).
enum Options : int {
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

// Progress events. The strings belong to the caller of the event and are freed after it.
class DREVIK_API DWembrelEvents
{
public:
    virtual ~DWembrelEvents() = default;
    // A progress or error text; fileName names the file concerned or is empty.
    virtual void Message(char isError, BSTR msg, BSTR fileName) = 0;
    // One type is being handled.
    virtual HRESULT ItemProcessed() = 0;
    // The number of types about to be handled.
    virtual HRESULT SetNrItemsToProcess(LONG count) = 0;
};

// Generated text, sent while GenerateFiles is off: the file's name and its whole text.
class DREVIK_API DCodeGeneratedEvents
{
public:
    virtual ~DCodeGeneratedEvents() = default;
    virtual void CodeGenerated(BSTR fileName, BSTR contents) = 0;
};

class DREVIK_API CGeneratorAutomation
{
public:
    // Either sink may be null; the sinks are not owned and must outlive the object.
    explicit CGeneratorAutomation(DWembrelEvents* events = nullptr,
                                  DCodeGeneratedEvents* codeEvents = nullptr) noexcept;
    virtual ~CGeneratorAutomation();

    CGeneratorAutomation(const CGeneratorAutomation&) = delete;
    CGeneratorAutomation& operator=(const CGeneratorAutomation&) = delete;

    // Changes one option; ill-typed values and unknown ids are ignored. E_INVALIDARG, with the
    // option unchanged, for a ClashPrefix that cannot begin a Java identifier. The VARIANT
    // stays the caller's.
    HRESULT SetOption(Options opt, VARIANT value) noexcept;
    // Registers TypeLibrary with its package and, when OutputPath is not empty, its output
    // folder, then generates every library registered for generation so far.
    HRESULT GenerateProxies(BSTR TypeLibrary, BSTR PackageName, BSTR OutputPath = nullptr) noexcept;
    // Gives a library whose types others refer to its Java package.
    HRESULT SetPackageName(BSTR TypeLibrary, BSTR PackageName) noexcept;
    // Gives a library its package and registers it for generation into OutputDirectory.
    HRESULT SetPackageName2(BSTR TypeLibrary, BSTR PackageName, BSTR OutputDirectory) noexcept;
    // The main dialog: shown modeless while Visible is nonzero, or run modally. E_NOTIMPL
    // while the program holds no dialogs.
    HRESULT get_Visible(LONG* pVal) noexcept;
    HRESULT put_Visible(LONG newVal) noexcept;
    HRESULT DoModal() noexcept;
    // Nonzero (the default): files go to disk. Zero: each file's text goes to
    // DCodeGeneratedEvents::CodeGenerated instead, and no file is written.
    HRESULT get_GenerateFiles(LONG* pVal) noexcept;
    HRESULT put_GenerateFiles(LONG newVal) noexcept;

private:
    template <class Body>
    HRESULT Invoke(Body body) noexcept;

    drevik::CAutomationModule* m_pModule = nullptr;
    drevik::CAutomationEvents* m_pEvents = nullptr;
    CDrevikerator* m_pGenerator = nullptr;
    CAutomationDialog* m_pDialog = nullptr;
    LONG m_nVisible = 0;
};
