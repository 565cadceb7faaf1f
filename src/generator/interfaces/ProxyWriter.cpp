/*
 * Writes the Java proxy class file for one interface, with calls in the order the methods appear:
 * Open, the two header parts, WriteClassStart, WriteMethod for each method, WriteMarker, then
 * WriteStaticBlock and Close. The proxy extends the base interface's proxy when that base is
 * mapped, and the runtime's Dispatch class otherwise. The static block registers the interface's
 * vtable layout with the runtime, and for event interfaces it also fills a name-to-DISPID table.
 * AddDispatchTableLine collects that table's lines in m_dispatchTable, so all of them must be
 * added before WriteStaticBlock runs.
 */
#include "ProxyWriter.h"

#include "WriterContext.h"
#include "ProxyMethodBodies.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "InterfaceText.h"
#include "JavaNames.h"
#include "OptionState.h"

using namespace InterfaceText;

namespace {
bool HasMappedBase(const CInterface& iface)
{
    // A base that is missing or unmapped has no proxy class to extend.
    return iface.m_pBaseInterface && iface.m_pBaseInterface->m_bMapped;
}

// Source interfaces that can be reached through IDispatch keep a name-to-DISPID table.
bool HasDispidsTable(const CInterface& iface)
{
    // A source interface with m_bVtable false and m_bVtableOnly true gets no table; one with both
    // flags false gets one, and so does one with m_bVtable true.
    return iface.m_bSourceInterface && (iface.m_bVtable || !iface.m_bVtableOnly);
}
}  // namespace

ProxyWriter::ProxyWriter(const drevik::WriterContext& context, const CInterface& iface,
                         const CString& directory)
    : m_context(context), m_interface(iface), m_directory(directory), m_printer(context.Output())
{}

OutputFileName ProxyWriter::OutputFile(const CInterface& iface)
{
    return {iface.m_strName, "Proxy.java"};
}

void ProxyWriter::Open()
{
    m_printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, OutputFile(m_interface)));
}

void ProxyWriter::WriteHeaderTop(const CString& date)
{
    m_context.Header().WriteHeaderTop(m_printer, drevik::FileHeader::HeaderProxy, &m_interface, date);
}

void ProxyWriter::WriteHeaderBody()
{
    m_context.Header().WriteHeaderBody(m_printer, drevik::FileHeader::HeaderProxy, &m_interface);
    // Ends the header's comment block; it must come after the header body.
    m_printer.Print(" */\n");
}

void ProxyWriter::WriteClassStart()
{
    const bool docOn = m_context.Doc().IsDocEnabled();
    // With docs off, the tag block is empty and the PrintRaw calls below print nothing.
    const CString tagBlock = docOn ? m_context.Header().ShortTagBlock() : CString();
    const CString& name = m_interface.m_strName;
    m_printer.Print("public class $name$Proxy extends $base$ implements $interface$, java.io.Serializable {\n"
                    "\n",
                    "name", name, "base",
                    HasMappedBase(m_interface) ? m_interface.m_pBaseInterface->GetQualifiedName() + "Proxy"
                                               : CString("com.tovu.plenar.interop.Dispatch"),
                    "interface", m_interface.GetQualifiedName());
    m_printer.PrintRaw(tagBlock);
    m_printer.Print("  public static final Class targetClass = $name$.class;\n"
                    "\n"
                    " public boolean noncastable = false; \n"
                    "\n",
                    "name", name);
    m_printer.PrintRaw(tagBlock);
    {
        // The indentation holds until this block's closing brace, so the next tag block goes out
        // at the outer level.
        const Printer::Indentation inClass(m_printer);
        m_printer.Print("public $name$Proxy(String CLSID, String host, AuthInfo authInfo) throws "
                        "java.net.UnknownHostException, java.io.IOException{\n"
                        "  super(CLSID, $name$.IID, host, authInfo);\n"
                        "}\n"
                        "\n",
                        "name", name);
        // Without docs, the no-argument constructor is still marked for internal use.
        if (!docOn)
            m_printer.Print("/** For internal use only */\n");
        m_printer.Print("public $name$Proxy() {}\n"
                        "\n"
                        "public $name$Proxy(Object obj) throws java.io.IOException {\n"
                        "  super(obj, $name$.IID);\n"
                        "}\n"
                        "\n"
                        "protected $name$Proxy(Object obj, String iid) throws java.io.IOException {\n"
                        "  super(obj, iid);\n"
                        "}\n"
                        "\n",
                        "name", name);
    }
    m_printer.PrintRaw(tagBlock);
    {
        const Printer::Indentation inClass(m_printer);
        m_printer.Print(
            "protected $name$Proxy(String CLSID, String iid, String host, AuthInfo authInfo) throws "
            "java.io.IOException {\n"
            "  super(CLSID, iid, host, authInfo);\n"
            "}\n"
            "\n"
            "public void addListener(String iidStr, Object theListener, Object theSource) throws "
            "java.io.IOException {\n"
            "  super.addListener(iidStr, theListener, theSource);\n"
            "}\n"
            "\n"
            "public void removeListener(String iidStr, Object theListener) throws java.io.IOException {\n"
            "  super.removeListener(iidStr, theListener);\n"
            "}\n"
            "\n",
            "name", name);
    }
}

void ProxyWriter::WriteMethod(const CMember& member, const Printer::Formed& declaration)
{
    // The body follows the declaration straight into the file; the two go out as one print.
    const Printer::Group method(m_printer);
    m_printer.Print("$declaration$", "declaration", declaration);
    // With retryOnReject from the context, the body repeats a call that the server rejects as
    // busy.
    drevik::WriteProxyMethodBody(&member, m_printer, &m_interface, m_context.RetryOnReject());
}

void ProxyWriter::WriteMarker()
{
    m_printer.PrintRaw(m_context.Header().DeprecatedMarkerComment());
    // The placeholder constant follows the deprecated-marker comment.
    m_printer.Print("  static final int xxDummy = 0;\n");
}

void ProxyWriter::AddDispatchTableLine(const CMember& member)
{
    // The table maps names to the DISPIDs themselves, signed.
    Printer table(m_dispatchTable);
    // JavaStringText escapes the member name into this buffer.
    CString escaped;
    // A memid of 0xFFFFFFFC prints as -4; the line waits in m_dispatchTable until
    // WriteStaticBlock.
    table.Print("\tdispidsTable.put(\"$name$\",$dispid$);\n", "name",
                JavaStringText(member.m_strName, escaped), "dispid", static_cast<int>(member.m_memid));
}

void ProxyWriter::WriteRegistration()
{
    Printer& printer = m_printer;
    const CInterface* base = m_interface.m_pBaseInterface;
    // The call reads as add(automation, guid, proxy class, base GUID or null, start slot,
    // members); the last two parts are printed below.
    printer.Print(
        "    com.tovu.plenar.interop.InterfaceDesc.add($automation$, \"$guid$\", $interface$Proxy.class, "
        "$base$",
        "automation", m_interface.m_bOleAutomation ? "true" : "false", "guid", m_interface.m_strGuid,
        "interface", m_interface.GetQualifiedName(), "base",
        base ? "\"" + base->m_strGuid + "\", " : CString("null, "));

    const CMember* first = FirstMember(&m_interface);
    // A pure dispinterface, or one without members, registers no vtable layout.
    if (IsPureDispinterface(&m_interface) || !first) {
        printer.Print("0, null );\n");
        return;
    }

    printer.Print("$start$, new com.tovu.plenar.interop.MemberDesc[] {\n", "start", first->m_nVtblIndex);
    // The slot starts one before the first index, so no null goes ahead of the first member.
    int slot = first->m_nVtblIndex - 1;
    for (INT_PTR i = 0; i < MemberCount(&m_interface); ++i) {
        const CMember* member = MemberAt(&m_interface, i);
        // A null member leaves slot unchanged, so the next member's gap still gets filled.
        if (!member)
            continue;
        // Indices 7, 8, 10 print member 7, member 8, null, member 10; an index that is not above
        // the previous slot adds no null.
        for (++slot; slot < member->m_nVtblIndex; ++slot)
            printer.Print("              null,\n");
        CString escaped;
        printer.Print("        new com.tovu.plenar.interop.MemberDesc(\"$name$\",\n"
                      "            new Class[] { ",
                      "name", JavaStringText(member->m_strName, escaped));
        // An event member's Class array holds only its event class.
        if (m_interface.m_bSourceInterface)
            printer.Print("$event$.class", "event", QualifiedEventClassName(&m_interface, member));
        else
            for (INT_PTR p = 0; p < ParamCount(member); ++p) {
                const CParameter* param = ParamAt(member, p);
                // LCID parameters are left out of the Class array, but they still get a Param
                // descriptor below.
                if (param->m_bLcid)
                    continue;
                // Non-primitives, and arrays when arrays are passed as objects, use T.class; other
                // primitives use the wrapper's TYPE, such as Integer.TYPE.
                if (!param->m_bPrimitive || (param->m_bArray && GetArraysAsObjects()))
                    printer.Print("$type$.class, ", "type", param->ResolveJavaType(param->m_strJavaType));
                else
                    printer.Print("$wrapper$.TYPE, ", "wrapper", param->m_strWrapperClass);
            }
        printer.Print("},\n"
                      "            new com.tovu.plenar.interop.Param[] { ");
        // The parameters' descriptors, then the return value's, each on a line of its own.
        for (INT_PTR p = 0; p <= ParamCount(member); ++p) {
            printer.Print("$separator$\n"
                          "              ",
                          "separator", p == 0 ? "" : ", ");
            // The loop runs ParamCount+1 times, and the last pass describes m_pReturn.
            drevik::PrintParamDescriptor(p < ParamCount(member) ? ParamAt(member, p) : member->m_pReturn,
                                         printer);
        }
        printer.Print(" }),\n");
    }
    // Closes the member array and the add call.
    printer.Print("});");
}

void ProxyWriter::WriteStaticBlock()
{
    // The field is declared ahead of the static block, and the block fills it after the
    // registration.
    const bool table = HasDispidsTable(m_interface);
    if (table) {
        if (m_context.Doc().IsDocEnabled())
            m_printer.PrintRaw(m_context.Header().TagBlock());
        m_printer.Print("  public static java.util.Hashtable<String, Integer> dispidsTable = null;\n");
    }
    m_printer.Print("\n"
                    "  static {\n");
    WriteRegistration();
    // Under the same condition as the field, so collected lines are printed only where the table
    // exists.
    if (table)
        m_printer.Print("\n"
                        "\tdispidsTable = new java.util.Hashtable<String, Integer>();\n"
                        "$lines$",
                        "lines", m_dispatchTable);
    // Closes the static block and the class; nothing may be written after this but Close.
    m_printer.Print("  }\n"
                    "}\n");
}

void ProxyWriter::Close()
{
    m_printer.Close();
}
