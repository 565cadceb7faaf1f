// Proxy class writer: the class that implements a generated Java interface by calling the COM
// object through the interop runtime, with its constructors, listener registration, marker
// constant, the DISPID table of event interfaces and the static block that registers the
// interface and its vtable layout with the runtime.
#include "CDrevikerator.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "JavaNames.h"
#include "InterfaceText.h"
#include "OptionState.h"

using namespace InterfaceText;

namespace
{
bool HasMappedBase(const CInterface* iface)
{
    return iface->m_pBaseInterface && iface->m_pBaseInterface->m_bMapped;
}

// Source interfaces that can be reached through IDispatch keep a name-to-DISPID table.
bool HasDispidsTable(const CInterface* iface)
{
    return iface->m_bSourceInterface && (iface->m_bVtable || !iface->m_bVtableOnly);
}
} // namespace

// Indents the Javadoc block by one space and carries only the custom tag; WriteProxyClassStart
// puts it before the target class field and before the public constructors when docs are enabled.
CString CDrevikerator::ShortTagBlock()
{
    return " /**\n  * " + m_docDatabase.GetCustomTag() + " \n  */\n";
}

// Same block as ShortTagBlock but indented two spaces; used before the dispidsTable field.
CString CDrevikerator::TagBlock()
{
    return "  /**\n   * " + m_docDatabase.GetCustomTag() + " \n   */\n";
}

// The protected constructors take the IID as an argument so a derived proxy can pass its own. For
// interface B whose mapped base is A, BProxy extends AProxy, and its super(CLSID, B.IID, host,
// authInfo) lands in AProxy's protected four-argument constructor.
void CDrevikerator::WriteProxyClassStart(CStdioFile& file, CInterface* iface)
{
    const CString& name = iface->m_strName;
    const CString proxy = name + "Proxy";
    // A proxy extends its base's proxy only when that base is mapped, so inherited methods come
    // from the base proxy; otherwise it extends the runtime's Dispatch class directly.
    const CString baseClass = HasMappedBase(iface) ? iface->m_pBaseInterface->GetQualifiedName() + "Proxy"
                                                   : CString("com.tovu.plenar.interop.Dispatch");
    CString text;
    text += "public class " + proxy + " extends " + baseClass + " implements " + iface->GetQualifiedName() +
            ", java.io.Serializable {\n\n";
    if (m_docDatabase.IsDocEnabled())
        text += ShortTagBlock();
    text += "  public static final Class targetClass = " + name + ".class;\n\n";
    text += " public boolean noncastable = false; \n\n";
    if (m_docDatabase.IsDocEnabled())
        text += ShortTagBlock();
    text += "  public " + proxy +
            "(String CLSID, String host, AuthInfo authInfo) throws java.net.UnknownHostException, "
            "java.io.IOException{\n";
    text += "    super(CLSID, " + name + ".IID, host, authInfo);\n";
    text += "  }\n\n";
    // With docs disabled, the no-argument constructor gets an internal-use comment instead of the
    // tag block.
    if (!m_docDatabase.IsDocEnabled())
        text += "  /** For internal use only */\n";
    text += "  public " + proxy + "() {}\n\n";
    text += "  public " + proxy + "(Object obj) throws java.io.IOException {\n";
    text += "    super(obj, " + name + ".IID);\n";
    text += "  }\n\n";
    text += "  protected " + proxy + "(Object obj, String iid) throws java.io.IOException {\n";
    text += "    super(obj, iid);\n";
    text += "  }\n\n";
    if (m_docDatabase.IsDocEnabled())
        text += ShortTagBlock();
    text += "  protected " + proxy +
            "(String CLSID, String iid, String host, AuthInfo authInfo) throws java.io.IOException {\n";
    text += "    super(CLSID, iid, host, authInfo);\n";
    text += "  }\n\n";
    // The listener methods only forward to the superclass with the same arguments.
    text += "  public void addListener(String iidStr, Object theListener, Object theSource) throws "
            "java.io.IOException {\n";
    text += "    super.addListener(iidStr, theListener, theSource);\n";
    text += "  }\n\n";
    text += "  public void removeListener(String iidStr, Object theListener) throws java.io.IOException {\n";
    text += "    super.removeListener(iidStr, theListener);\n";
    text += "  }\n\n";
    WriteText(file, text);
}

// The @deprecated line is always present; the custom tag is added only when docs are enabled.
CString CDrevikerator::DeprecatedMarkerComment()
{
    CString text = "  /**\n   * @deprecated Internal use only \n";
    if (m_docDatabase.IsDocEnabled())
        text += "   * " + m_docDatabase.GetCustomTag() + " \n";
    text += "   */\n";
    return text;
}

void CDrevikerator::WriteProxyMarker(CStdioFile& file)
{
    WriteText(file, DeprecatedMarkerComment() + "  static final int xxDummy = 0;\n");
}

CString CDrevikerator::ProxyDispatchTableLine(CMember* member)
{
    // The table maps names to the DISPIDs themselves, signed.
    CString line;
    // The cast to int prints a value with its top bit set as negative, so 0xFFFFFFFF appears as
    // -1. The name passes through JavaStringText before it is placed inside the quoted literal.
    line.Format("\tdispidsTable.put(\"%s\",%d);\n", JavaStringText(member->m_strName).GetString(), (int)member->m_memid);
    return line;
}

// Builds the InterfaceDesc.add call from the automation flag, the interface GUID, the proxy class,
// the base GUID (or null), the first vtable index and one MemberDesc per vtable slot from there
// on.
CString CDrevikerator::BuildProxyRegistration(CInterface* iface)
{
    CString text = "    com.tovu.plenar.interop.InterfaceDesc.add(";
    text += iface->m_bOleAutomation ? "true" : "false";
    text += ", \"" + iface->m_strGuid + "\", " + iface->GetQualifiedName() + "Proxy.class, ";
    if (iface->m_pBaseInterface)
        text += "\"" + iface->m_pBaseInterface->m_strGuid + "\", ";
    else
        text += "null, ";

    CMember* first = FirstMember(iface);
    // Pure dispinterfaces and interfaces without a first member register no vtable layout: start
    // index 0 and a null member array.
    if (IsPureDispinterface(iface) || !first)
    {
        text += "0, null );\n";
        return text;
    }

    CString start;
    start.Format("%d, ", first->m_nVtblIndex);
    text += start + "new com.tovu.plenar.interop.MemberDesc[] {\n";
    // slot trails the vtable index just written, and gaps are filled with null entries. If the
    // first member sits at 7 and the next at 9, slot becomes 7, then 8 yields one null before the
    // member at 9. A skipped null member leaves its slot to be filled this way.
    int slot = first->m_nVtblIndex - 1;
    for (INT_PTR i = 0; i < MemberCount(iface); ++i)
    {
        CMember* member = MemberAt(iface, i);
        if (!member)
            continue;
        for (++slot; slot < member->m_nVtblIndex; ++slot)
            text += "              null,\n";
        text += "        new com.tovu.plenar.interop.MemberDesc(\"" + JavaStringText(member->m_strName) + "\",\n";
        text += "            new Class[] { ";
        // An event interface lists its event class as the single argument type. Other interfaces
        // list each parameter's class except LCID parameters.
        if (iface->m_bSourceInterface)
            text += QualifiedEventClassName(iface, member) + ".class";
        else
            for (INT_PTR p = 0; p < ParamCount(member); ++p)
            {
                const CParameter* param = ParamAt(member, p);
                if (param->m_bLcid)
                    continue;
                // Non-primitive parameters, and arrays when arrays are written as objects, use
                // their Java class. Other primitives use the wrapper's TYPE, the primitive class.
                if (!param->m_bPrimitive || (param->m_bArray && GetArraysAsObjects()))
                    text += param->ResolveJavaType(param->m_strJavaType) + ".class, ";
                else
                    text += param->m_strWrapperClass + ".TYPE, ";
            }
        text += "},\n";
        text += "            new com.tovu.plenar.interop.Param[] { ";
        // Unlike the class list, the Param list includes every parameter, LCID ones too, and ends
        // with the return value's descriptor.
        for (INT_PTR p = 0; p < ParamCount(member); ++p)
            text += "\n              " + BuildParamDescriptor(ParamAt(member, p)) + ", ";
        text += "\n              " + BuildParamDescriptor(member->m_pReturn) + " }),\n";
    }
    text += "});";
    return text;
}

// dispatchTable is expected to hold ProxyDispatchTableLine lines. Inside the static block the
// registration runs first, and the table is created just before those lines fill it.
void CDrevikerator::WriteProxyStaticBlock(CStdioFile& file, CInterface* iface, const CString& registration,
                                          const CString& dispatchTable)
{
    CString text;
    if (HasDispidsTable(iface))
    {
        if (m_docDatabase.IsDocEnabled())
            text += TagBlock();
        text += "  public static java.util.Hashtable<String, Integer> dispidsTable = null;\n";
    }
    text += "\n  static {\n";
    text += registration;
    if (HasDispidsTable(iface))
        text += "\n\tdispidsTable = new java.util.Hashtable<String, Integer>();\n" + dispatchTable;
    text += "  }\n";
    WriteText(file, text);
}
