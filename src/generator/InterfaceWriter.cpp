// Interface writer: turns one interface or dispinterface of the model into its Java interface,
// its proxy class and, for a source interface, its listener adapter and event classes, in one
// pass over the interface's members.
#include "CDrevikerator.h"
#include "Printer.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "JavaNames.h"
#include "InterfaceText.h"
#include "OptionState.h"

#include <string>
#include <unordered_set>

using namespace InterfaceText;

namespace
{
// "IID" + the GUID with its four hyphens written as "_".
CString IidConstantName(const CString& guid)
{
    // Replace converts every hyphen and leaves all other characters as they are, so "A1-B2" gives
    // "IIDA1_B2".
    CString name = "IID" + guid;
    name.Replace('-', '_');
    return name;
}

CString AccessorPrefix(int invkind)
{
    // Only the three property accessor kinds get a prefix, so a method and a property getter
    // sharing a DISPID still get distinct constant names.
    switch (invkind)
    {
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
} // namespace

CString CDrevikerator::InterfaceLine(CInterface* iface)
{
    CString extends;
    // A source interface becomes a Java event listener and never extends its base; another
    // interface extends its base only when that base is mapped, and Serializable is added when
    // serialization is requested.
    if (iface->m_bSourceInterface)
        extends = GetMakeSerializable() ? " extends java.util.EventListener, java.io.Serializable"
                                        : " extends java.util.EventListener";
    else if (iface->m_pBaseInterface && iface->m_pBaseInterface->m_bMapped)
        extends = " extends " + iface->m_pBaseInterface->GetQualifiedName() +
                  (GetMakeSerializable() ? ", java.io.Serializable" : "");
    else if (GetMakeSerializable())
        extends = " extends java.io.Serializable";
    return "public interface " + iface->m_strName + extends + " {\n";
}

CString CDrevikerator::InterfaceConstants(CInterface* iface)
{
    CString text = "\n  // Constants to help Pondrel for COM dynamically map DCOM invocations to\n";
    text += "  // interface members.  Don't worry, you will never need to explicitly use these constants.\n";
    if (m_docDatabase.IsDocEnabled())
        text += ShortTagBlock();
    text += "  int " + IidConstantName(iface->m_strGuid) + " = 1;\n";
    text += DeprecatedMarkerComment();
    // The interface's field is initialized from the proxy class's static field, so the interface's
    // Java text needs its proxy class to compile.
    text += "  int xxDummy = " + iface->m_strName + "Proxy.xxDummy;\n";
    return text;
}

CString CDrevikerator::InterfaceIidConstant(CInterface* iface)
{
    return DeprecatedMarkerComment() + "  String IID = \"" +
           JavaIid(iface) + "\";\n";
}

CString CDrevikerator::DispidConstantName(CMember* member)
{
    // A property getter gives "DISPID_" + DispidName(memid) + "_GET_NAME"; a plain method gives
    // "DISPID_" + DispidName(memid) + "_NAME".
    return "DISPID_" + DispidName(member->m_memid) + "_" + AccessorPrefix(member->m_invkind) + "NAME";
}

CString CDrevikerator::DispidConstant(CMember* member)
{
    CString text;
    if (m_docDatabase.IsDocEnabled())
        text += TagBlock();
    return text + "  String " + DispidConstantName(member) + " = \"" + JavaStringText(member->m_strName) + "\";\n";
}

void CDrevikerator::WriteInterface(CInterface* iface, CString& dir, CLibrary& lib)
{
    (void)lib;
    // The file names are checked before any output file is opened.
    CheckInterfaceFileNames(iface, dir);

    const CString date = GetDateText();
    const bool source = iface->m_bSourceInterface;
    const CString& name = iface->m_strName;

    CStdioFile interfaceFile;
    CStdioFile proxyFile;
    CStdioFile adapterFile;
    OpenOutputFile(interfaceFile, OutputFilePath(dir, name, ".java"));
    OpenOutputFile(proxyFile, OutputFilePath(dir, name, "Proxy.java"));
    if (source)
        OpenOutputFile(adapterFile, OutputFilePath(dir, name, "Adapter.java"));

    WriteHeaderTop(Printer(*this, interfaceFile).Self(), HeaderInterface, iface, date);
    WriteHeaderTop(Printer(*this, proxyFile).Self(), HeaderProxy, iface, date);
    if (source)
    {
        const CString qname = iface->GetQualifiedName();
        WriteHeaderTop(Printer(*this, adapterFile).Self(), HeaderAdapter, iface, date, qname);
        WriteHeaderBody(Printer(*this, adapterFile).Self(), HeaderAdapter, iface);
        WriteText(adapterFile, " */\n");
        WriteText(adapterFile, "public class " + name + "Adapter implements " + qname + " {\n\n");
    }
    WriteHeaderBody(Printer(*this, interfaceFile).Self(), HeaderInterface, iface);
    WriteHeaderBody(Printer(*this, proxyFile).Self(), HeaderProxy, iface);
    WriteText(interfaceFile, " */\n");
    WriteText(proxyFile, " */\n");

    WriteText(interfaceFile, InterfaceLine(iface));
    WriteProxyClassStart(proxyFile, iface);

    // One pass serves every file: the interface declaration, the proxy method and the adapter
    // method are all built from the same signature and comment, so the three files list the
    // members in the same order.
    for (INT_PTR i = 0; i < MemberCount(iface); ++i)
    {
        CMember* member = MemberAt(iface, i);
        if (!member)
            continue;
        if (source)
            WriteEventClass(dir, member, iface);
        CString signature;
        CString comment;
        WriteMethodSignature(member, signature, comment, iface);
        // The interface gets the bare declaration ending in ";", while the proxy appends the
        // generated body to the same signature.
        WriteText(interfaceFile, comment + "\n" + signature + ";\n\n");
        CString body;
        WriteProxyMethodBody(member, body, iface);
        WriteText(proxyFile, comment + "\n" + signature + body);
        if (source)
            WriteText(adapterFile, AdapterMethod(member, signature));
    }

    WriteText(adapterFile, "}\n");
    CloseOutputFile(adapterFile);

    WriteText(interfaceFile, InterfaceConstants(iface));
    WriteProxyMarker(proxyFile);
    WriteText(interfaceFile, InterfaceIidConstant(iface));

    CString dispatchTable;
    // Members that share a DISPID and accessor kind (libraries do hold such repeats) would
    // declare one constant twice; the first member keeps it.
    std::unordered_set<std::string> writtenConstants;
    // Vtable-only interfaces get no DISPID constants, and the dispatch table stays empty for them.
    if (!iface->m_bVtableOnly)
        for (INT_PTR i = 0; i < MemberCount(iface); ++i)
        {
            CMember* member = MemberAt(iface, i);
            if (!member)
                continue;
            // Only the constant is deduplicated: a source interface's dispatch table still gets a
            // line for every member, repeats included.
            if (writtenConstants.insert(DispidConstantName(member).str()).second)
                WriteText(interfaceFile, DispidConstant(member));
            if (source)
                dispatchTable += ProxyDispatchTableLine(member);
        }

    // The static block receives the proxy registration and the dispatch table, which is empty
    // unless the interface is a source interface that is not vtable-only.
    WriteProxyStaticBlock(proxyFile, iface, BuildProxyRegistration(iface), dispatchTable);

    // The interface is closed only after its constants, and the proxy only after its static block.
    WriteText(interfaceFile, "}\n");
    CloseOutputFile(interfaceFile);
    WriteText(proxyFile, "}\n");
    CloseOutputFile(proxyFile);
}
