/*
 * Writes one interface's Java interface file and drives the proxy writer and, for a source
 * interface, the event writer in step with it, so each member is visited once and its declaration
 * text is shared by every output. Write checks the other files' names first. It then opens the
 * files, writes all the headers, the interface line and the members. Last come the constants, the
 * DISPID constants and the proxy's static block. A declaration is taken from the signature shelf a
 * coclass writer filled when one holds it, else built in m_declaration.
 */
#include "InterfaceWriter.h"

#include "WriterContext.h"
#include "MethodSignatures.h"
#include "SignatureShelves.h"
#include "CInterface.h"
#include "CMember.h"
#include "InterfaceText.h"
#include "JavaNames.h"
#include "OptionState.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

using namespace InterfaceText;

namespace {
// "IID" + the GUID with its four hyphens written as "_".
CString IidConstantName(const CString& guid)
{
    // Example: a GUID "AB-CD" becomes "IIDAB_CD".
    CString name = "IID" + guid;
    name.Replace('-', '_');
    return name;
}

// Property get, put and putref accessors can share one DISPID, so the prefix keeps their constants
// apart; any other invkind gets none.
const char* AccessorPrefix(int invkind)
{
    switch (invkind) {
    case INVOKE_PROPERTYGET:
        return "GET_";
    case INVOKE_PROPERTYPUT:
        return "PUT_";
    case INVOKE_PROPERTYPUTREF:
        return "PUTREF_";
    default:
        return "";
    }
}

// The name of a member's DISPID constant: "DISPID_", the DISPID in decimal with "_" for a minus
// sign, "_", the accessor prefix and "NAME"; written in place, without a heap text.
class DispidConstantName
{
public:
    explicit DispidConstantName(const CMember& member)
    {
        char* at = Put(m_text, "DISPID_");
        // to_chars returns a pointer past the last digit written; 11 characters hold any 32-bit
        // value with its sign.
        const auto written = std::to_chars(at, at + 11, static_cast<std::int32_t>(member.m_memid));
        // The minus sign is the first character to_chars wrote, at `at`, so overwriting it gives a
        // Java identifier: DISPID -5 of a put accessor makes "DISPID__5_PUT_NAME", DISPID 3 of a
        // method makes "DISPID_3_NAME".
        if (member.m_memid < 0)
            *at = '_';
        // Writing continues from written.ptr, since at still points at the first character of the
        // number.
        at = Put(written.ptr, "_");
        at = Put(at, AccessorPrefix(member.m_invkind));
        at = Put(at, "NAME");
        *at = '\0';
    }
    const char* Text() const { return m_text; }

private:
    // Put copies no NUL; the constructor writes the terminator after the last piece.
    static char* Put(char* at, std::string_view text)
    {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    // "DISPID_", at most 11 characters of a DISPID, "_PUTREF_NAME" and the NUL.
    char m_text[32];
};

// The constant's name is one per DISPID and accessor prefix: this number stands for it.
std::uint64_t DispidConstantKey(const CMember& member)
{
    // Accessor codes follow AccessorPrefix case by case, so two members get one key exactly when
    // they would get one constant name.
    int accessor = 0;
    switch (member.m_invkind) {
    case INVOKE_PROPERTYGET:
        accessor = 1;
        break;
    case INVOKE_PROPERTYPUT:
        accessor = 2;
        break;
    case INVOKE_PROPERTYPUTREF:
        accessor = 3;
        break;
    default:
        break;
    }
    // The DISPID is cast to 32 unsigned bits first so a negative one is not sign-extended; the
    // accessor fills the low two bits. Example: DISPID 5, put accessor: (5 << 2) | 2 = 22.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(member.m_memid)) << 2) | accessor;
}
}  // namespace

std::vector<OutputFileName> InterfaceWriter::OutputFiles(const CInterface& iface)
{
    // Same order as Write opens them: interface, proxy, then the event writer's files.
    std::vector<OutputFileName> files = {InterfaceFile(iface), ProxyWriter::OutputFile(iface)};
    for (const OutputFileName& file : EventWriter::OutputFiles(iface))
        files.push_back(file);
    return files;
}

OutputFileName InterfaceWriter::InterfaceFile(const CInterface& iface)
{
    return {iface.m_strName, ".java"};
}

InterfaceWriter::InterfaceWriter(const drevik::WriterContext& context, const CInterface& iface,
                                 const CString& directory)
    : m_context(context), m_interface(iface), m_source(iface.m_bSourceInterface), m_directory(directory),
      m_printer(context.Output()), m_proxy(context, iface, directory), m_events(context, iface, directory)
{}

void InterfaceWriter::Write()
{
    // A name refused stops the writer before it opens any file. The interface's own name is
    // the proxy's and the adapter's too: the first refusal names the proxy file.
    const std::vector<OutputFileName> files = OutputFiles(m_interface);
    // Index 0, the interface file, is resolved when it is opened below; the paths returned here
    // are discarded, only a refusal matters.
    for (size_t i = 1; i < files.size(); ++i)
        drevik::OutputFiles::OutputFilePath(m_directory, files[i]);

    // Fetched once so every header of this pass carries the same date text.
    const CString date = drevik::FileHeader::GetDateText();
    m_printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, InterfaceFile(m_interface)));
    m_proxy.Open();
    if (m_source)
        m_events.OpenAdapter();

    // Headers of all open files are written before any class body starts.
    WriteHeaders(date);
    WriteInterfaceLine();
    m_proxy.WriteClassStart();

    WriteMembers();
    // The adapter is finished once every member's adapter method is written; the constants below
    // go only to the interface and the proxy.
    m_events.CloseAdapter();

    WriteConstants();
    WriteDispidConstants();
    // The static block follows WriteDispidConstants, which adds the proxy's dispatch table lines.
    m_proxy.WriteStaticBlock();

    // Closes the body that WriteInterfaceLine opened.
    m_printer.Print("}\n");
    m_printer.Close();
    m_proxy.Close();
}

void InterfaceWriter::WriteHeaders(const CString& date)
{
    // Header tops of all files come first, then the bodies; the last print ends the interface
    // file's header comment.
    m_context.Header().WriteHeaderTop(m_printer, drevik::FileHeader::HeaderInterface, &m_interface, date);
    m_proxy.WriteHeaderTop(date);
    if (m_source)
        m_events.WriteAdapterHeader(date);
    m_context.Header().WriteHeaderBody(m_printer, drevik::FileHeader::HeaderInterface, &m_interface);
    m_proxy.WriteHeaderBody();
    m_printer.Print(" */\n");
}

void InterfaceWriter::WriteInterfaceLine()
{
    const CInterface* base = m_interface.m_pBaseInterface;
    const bool serializable = GetMakeSerializable();
    CString extends;
    // A source interface extends EventListener; otherwise a mapped base interface is extended by
    // its qualified name; an unmapped base or none adds only Serializable, when that option is on.
    if (m_source)
        extends = serializable ? " extends java.util.EventListener, java.io.Serializable"
                               : " extends java.util.EventListener";
    else if (base && base->m_bMapped)
        extends = " extends " + base->GetQualifiedName() + (serializable ? ", java.io.Serializable" : "");
    else if (serializable)
        extends = " extends java.io.Serializable";
    m_printer.Print("public interface $name$$extends$ {\n", "name", m_interface.m_strName, "extends",
                    extends);
}

void InterfaceWriter::WriteMembers()
{
    // The texts the writer of a coclass made already, where it kept them.
    SignatureShelf* const shelf = m_context.Shelves().ForTaking(m_interface);
    // Null slots of the member array are skipped in both files and in the events.
    for (INT_PTR i = 0; i < MemberCount(&m_interface); ++i) {
        const CMember* member = MemberAt(&m_interface, i);
        if (!member)
            continue;
        if (m_source)
            m_events.WriteEventClass(*member);
        // Made once with the files' line ends, and printed as they stand into each file.
        const Printer::Form form = m_printer.TextForm();
        SignatureShelf::Texts kept;
        // A miss (no shelf, or nothing kept for this index in this line-end form) builds the
        // declaration afresh.
        if (!shelf || !shelf->Take(static_cast<int>(i), form, kept)) {
            // The buffer is reused from member to member, so it is emptied first.
            m_declaration.Empty();
            int signatureStart = 0;
            kept.mayHoldNul = drevik::WriteMethodDeclaration(m_context.Doc(), member, m_declaration,
                                                             signatureStart, &m_interface, nullptr, form);
            kept.declaration = m_declaration.str();
            // The offset lets kept.Signature() hand the adapter only the signature, without the
            // comment.
            kept.signatureStart = static_cast<std::size_t>(signatureStart);
        }
        // The member's comment and, on the line after it, its signature.
        const Printer::Formed declaration{kept.declaration, form, kept.mayHoldNul};
        m_printer.Print("$declaration$;\n"
                        "\n",
                        "declaration", declaration);
        // The proxy gets the same declaration text and writes its body after it.
        m_proxy.WriteMethod(*member, declaration);
        if (m_source)
            m_events.WriteAdapterMethod(*member, Printer::Formed{kept.Signature(), form, kept.mayHoldNul});
    }
    // Once every member has been taken, the shelf is emptied.
    if (shelf)
        shelf->Empty();
}

void InterfaceWriter::WriteConstants()
{
    m_printer.Print(
        "\n"
        "  // Constants to help Pondrel for COM dynamically map DCOM invocations to\n"
        "  // interface members.  Don't worry, you will never need to explicitly use these constants.\n");
    if (m_context.Doc().IsDocEnabled())
        m_printer.PrintRaw(m_context.Header().ShortTagBlock());
    // The constant's name carries the interface's GUID; its value is always 1.
    m_printer.Print("  int $iid$ = 1;\n", "iid", IidConstantName(m_interface.m_strGuid));
    m_printer.PrintRaw(m_context.Header().DeprecatedMarkerComment());
    m_printer.Print("  int xxDummy = $name$Proxy.xxDummy;\n", "name", m_interface.m_strName);

    // The proxy writes its own marker at the same point of its constants.
    m_proxy.WriteMarker();

    m_printer.PrintRaw(m_context.Header().DeprecatedMarkerComment());
    // For a pure dispinterface this is the IID of IDispatch.
    m_printer.Print("  String IID = \"$iid$\";\n", "iid", JavaIid(&m_interface));
}

void InterfaceWriter::WriteDispidConstants()
{
    // Members of a vtable-only interface are not called by DISPID, so they get neither constants
    // nor dispatch table lines.
    if (m_interface.m_bVtableOnly)
        return;
    // One slot per member is an upper bound on the distinct keys.
    m_writtenConstants.reserve(static_cast<std::size_t>(MemberCount(&m_interface)));
    for (INT_PTR i = 0; i < MemberCount(&m_interface); ++i) {
        const CMember* member = MemberAt(&m_interface, i);
        if (!member)
            continue;
        // insert is true only for a key not seen before, so a repeated DISPID and accessor gets no
        // second constant.
        if (m_writtenConstants.insert(DispidConstantKey(*member))) {
            if (m_context.Doc().IsDocEnabled())
                m_printer.PrintRaw(m_context.Header().TagBlock());
            CString escaped;
            m_printer.Print("  String $constant$ = \"$member$\";\n", "constant",
                            DispidConstantName(*member).Text(), "member",
                            JavaStringText(member->m_strName, escaped));
        }
        // Dispatch table lines are added for every non-null member of a source interface, repeats
        // included.
        if (m_source)
            m_proxy.AddDispatchTableLine(*member);
    }
}
