/*
 * Sets up and drives a generation run's options and hands each type to its writer. The constructor
 * resets the process-wide option globals to defaults, and SetOption sends a VARIANT by id to the
 * text or the bool setter. Some text options do more than store a value: ConfigPath reads the
 * mapping file, and GenerateJavadoc tries to open the three documentation databases. Each Write
 * entry point builds a WriterContext from this object's flags and shared state and runs one writer
 * on one type, and record registration texts accumulate in m_strInitCode across calls.
 */
#include "CDrevikerator.h"

#include "CClass.h"
#include "CEnum.h"
#include "CInterface.h"
#include "CModule.h"
#include "COutputEvents.h"
#include "CStruct.h"
#include "DocConstants.h"
#include "CoclassWriter.h"
#include "EnumWriter.h"
#include "InterfaceWriter.h"
#include "JavaNames.h"
#include "ModuleWriter.h"
#include "RecordWriter.h"
#include "OptionState.h"
#include "ProxyMethodBodies.h"

namespace {

// The sink used when a caller hands none.
COutputEvents g_nullEvents;

}  // namespace

// Many options are process-wide globals, so constructing a generator resets options that another
// generator set.
CDrevikerator::CDrevikerator(COutputEvents* events)
{
    SetEvents(events);
    m_bGenerateDeprecatedConstructors = false;
    m_bRetryOnReject = false;
    m_bIDispatchOnly = false;
    m_bAwtForOcxs = false;
    m_bDontOverwrite = false;
    g_bAttemptNonDual = true;
    g_strClashPrefix = "zz_";
    SetLowerCaseMemberNames(true);
    g_bPromptForTypeLibraries = false;
    g_bInteractiveMode = false;
    g_bArraysAsObjects = false;
    g_bDontGenerateDisp = false;
    g_bDontRenameSameMethods = false;
    g_bTreatInStarAsIn = false;
    SetMakeSerializable(true);
    g_bReuseMethods = false;
    g_bOmitRestrictedMethods = false;
    g_strJavadocDir = "";
    // Documentation stays off until a javadoc directory containing all three databases is set.
    m_docDatabase.SetDocEnabled(false);
    m_strPathSeparator = "/";
}

CDrevikerator::~CDrevikerator() = default;

CString GetJavadocDirectory()
{
    return g_strJavadocDir;
}

void CDrevikerator::SetEvents(COutputEvents* events)
{
    // The same sink is handed to the documentation database and to the output layer, so every part
    // reports to one place.
    m_pEvents = events ? events : &g_nullEvents;
    m_docDatabase.SetEvents(m_pEvents);
    m_output.SetEvents(m_pEvents);
}

void CDrevikerator::SetOption(int opt, VARIANT value)
{
    // Ids outside IDispatchOnly (1) to ConfigPath (22) are ignored, NewMarshallingCode (0)
    // included.
    if (opt < IDispatchOnly || opt > ConfigPath)
        return;
    // Only ClashPrefix, GenerateJavadoc and ConfigPath take text. For example,
    // SetOption(ClashPrefix, a VT_BOOL) and SetOption(RetryOnReject, a VT_BSTR) both do nothing.
    const bool textOption = opt == ClashPrefix || opt == GenerateJavadoc || opt == ConfigPath;
    if (textOption && value.vt == VT_BSTR)
        SetTextOption(opt, CString(value.bstrVal));
    else if (!textOption && value.vt == VT_BOOL)
        SetBoolOption(opt, value.boolVal != 0);
}

void CDrevikerator::SetTextOption(int opt, const CString& text)
{
    switch (opt) {
    case ClashPrefix:
        // The check comes before the assignment, so a rejected prefix leaves the current one in
        // place.
        if (!IsJavaIdentifierPrefix(text))
            _com_issue_error(E_INVALIDARG);
        g_strClashPrefix = text;
        break;
    case ConfigPath:
        g_strConfigPath = text;
        // Every ConfigPath setting reads the mapping file again from the new directory.
        m_docDatabase.SetMappingEnabled(true);
        break;
    case GenerateJavadoc:
        SetJavadocDirectory(text);
        break;
    default:
        break;
    }
}

void CDrevikerator::SetJavadocDirectory(const CString& text)
{
    // Kept so that a failed database open can restore the directory.
    const CString previousDir = g_strJavadocDir;
    g_strJavadocDir = text;
    const CString dir = GetJavadocDirectory();
    // An empty directory switches documentation off.
    if (dir.IsEmpty()) {
        m_docDatabase.SetDocEnabled(false);
        return;
    }
    const CString files[3] = {MAIN_DOC_MDB, SECOND_DOC_MDB, THIRD_DOC_MDB};
    CString connect[3];
    for (int i = 0; i < 3; ++i) {
        const CString path = dir + m_strPathSeparator + files[i];
        if (!PathFileExistsA(path)) {
            m_docDatabase.SetDocEnabled(false);
            return;
        }
        // For example, directory D, separator "/" and file F give "Driver={Microsoft Access Driver
        // (*.mdb)}; DBQ=D/F;".
        connect[i] = "Driver={Microsoft Access Driver (*.mdb)}; DBQ=" + path + ";";
    }
    // Documentation goes on only once all three databases are open: a failed open leaves it
    // off, nothing open and the directory as it was.
    try {
        m_docDatabase.SetConnectStrings(connect[0], connect[1], connect[2]);
    } catch (CDBException*) {
        m_docDatabase.SetDocEnabled(false);
        g_strJavadocDir = previousDir;
        // The CDBException goes on to the caller after documentation is turned off and the
        // directory is restored.
        throw;
    }
    m_docDatabase.SetDocEnabled(true);
}

void CDrevikerator::SetBoolOption(int opt, bool on)
{
    switch (opt) {
    case IDispatchOnly:
        m_bIDispatchOnly = on;
        break;
    case LowerCaseMemberNames:
        SetLowerCaseMemberNames(on);
        break;
    case AttemptNonDual:
        g_bAttemptNonDual = on;
        break;
    case GenerateDeprecatedConstructors:
        m_bGenerateDeprecatedConstructors = on;
        break;
    case RetryOnReject:
        m_bRetryOnReject = on;
        break;
    case PromptForTypeLibraries:
        g_bPromptForTypeLibraries = on;
        break;
    case ArraysAsObjects:
        g_bArraysAsObjects = on;
        break;
    case DontGenerateDisp:
        g_bDontGenerateDisp = on;
        break;
    case DontRenameSameMethods:
        g_bDontRenameSameMethods = on;
        break;
    case ImplementConflictingInterfaces:
        g_bImplementConflictingInterfaces = on;
        break;
    case DontOverwrite:
        m_bDontOverwrite = on;
        break;
    case TreatInStarAsIn:
        g_bTreatInStarAsIn = on;
        break;
    case AwtForOcxs:
        m_bAwtForOcxs = on;
        // Both copies are set: the member serves GetAwtForOcxs and the options comment, and the
        // global serves the writers.
        g_bAwtForOcxs = on;
        break;
    case MakeSerializable:
        SetMakeSerializable(on);
        break;
    case ReuseMethods:
        g_bReuseMethods = on;
        break;
    case RenameConflictingInterfaceMethods:
        g_bRenameConflictingInterfaceMethods = on;
        break;
    case MakeClsidsPublic:
        SetMakeClsidsPublic(on);
        break;
    case GenBeanInfo:
        g_bGenBeanInfo = on;
        break;
    case OmitRestrictedMethods:
        g_bOmitRestrictedMethods = on;
        break;
    default:
        break;
    }
}

// Bundles the two flags that shape proxy code with references to the shared header, output,
// documentation lookups and signature shelves. A new context is built for each writer call.
drevik::WriterContext CDrevikerator::Context()
{
    return drevik::WriterContext({m_bGenerateDeprecatedConstructors, m_bRetryOnReject}, m_header, m_output,
                                 m_docLookups, m_signatureShelves);
}

// The text replaces m_strOptionsComment, which m_header was given at construction. It lists only
// some of the options; ClashPrefix and GenerateJavadoc go through CommentText first.
void CDrevikerator::BuildOptionsComment()
{
    CString text = " *\n * Generator Options:\n";
    text += CString(" * PromptForTypeLibraries = ") + BoolText(g_bPromptForTypeLibraries) + "\n";
    text += " * ClashPrefix = " + drevik::FileHeader::CommentText(g_strClashPrefix) + "\n";
    text += CString(" * LowerCaseMemberNames = ") + BoolText(GetLowerCaseMemberNames()) + "\n";
    text += CString(" * IDispatchOnly = ") + BoolText(m_bIDispatchOnly) + "\n";
    text += CString(" * RetryOnReject = ") + BoolText(m_bRetryOnReject) + "\n";
    text += CString(" * AwtForOcxs = ") + BoolText(m_bAwtForOcxs) + "\n";
    text += CString(" * ArraysAsObjects = ") + BoolText(GetArraysAsObjects()) + "\n";
    text += CString(" * DontRenameSameMethods = ") + BoolText(GetDontRenameSameMethods()) + "\n";
    text +=
        CString(" * ImplementConflictingInterfaces = ") + BoolText(g_bImplementConflictingInterfaces) + "\n";
    text += CString(" * ReuseMethods = ") + BoolText(g_bReuseMethods) + "\n";
    text += CString(" * RenameConflictingInterfaceMethods = ")
            + BoolText(g_bRenameConflictingInterfaceMethods) + "\n";
    text += CString(" * GenBeanInfo = ") + BoolText(g_bGenBeanInfo) + "\n";
    text += " * GenerateJavadoc = " + drevik::FileHeader::CommentText(g_strJavadocDir) + "\n";
    m_strOptionsComment = text;
}

const char* CDrevikerator::BoolText(bool value)
{
    return value ? "True" : "False";
}

void CDrevikerator::EnsureResourceDll()
{
    drevik::FileHeader::EnsureResourceDll();
}

void CDrevikerator::WriteEnum(CEnum* enumType, CString& directory, CLibrary&)
{
    EnumWriter(Context(), *enumType, directory).Write();
}

void CDrevikerator::WriteStruct(CStruct* record, CString& dir, CLibrary&)
{
    const drevik::WriterContext context = Context();
    RecordWriter writer(context, *record, dir);
    writer.Write();
    // Each record's registration text is appended, so m_strInitCode grows across all records
    // written.
    m_strInitCode += writer.InitCode();
}

void CDrevikerator::WriteModule(CModule* module, CString& dir, CLibrary&)
{
    ModuleWriter(Context(), *module, dir).Write();
}

void CDrevikerator::WriteInterface(CInterface* iface, CString& dir, CLibrary&)
{
    InterfaceWriter(Context(), *iface, dir).Write();
}

void CDrevikerator::WriteProxyMethodBody(const CMember* member, Printer& printer, const CInterface* iface)
{
    drevik::WriteProxyMethodBody(member, printer, iface, m_bRetryOnReject);
}

void CDrevikerator::WriteCoClass(CClass* coclass, CString& dir, CLibrary&)
{
    // A coclass that implements no interface gets no file at all.
    if (!coclass->HadInterfaces())
        return;
    CoclassWriter(Context(), *coclass, dir).Write();
}
