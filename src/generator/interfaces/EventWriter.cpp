/*
 * Writes the Java side of a COM source interface: one adapter file, kept open in m_adapter across
 * several calls, and one event-object class file per member. OutputFiles lists these files and
 * gives none for other interfaces. The adapter needs OpenAdapter first, then WriteAdapterHeader,
 * WriteAdapterMethod for each member, and CloseAdapter, which prints the closing brace and closes
 * the file. WriteEventClass opens, fills and closes its own printer for each member. It gathers
 * init's parameter list and assignments into strings first, then prints a field and accessors for
 * each parameter.
 */
#include "EventWriter.h"

#include "WriterContext.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "ClashRules.h"
#include "JavaNames.h"
#include "InterfaceText.h"

using namespace InterfaceText;

namespace {
// An object reference: an interface, dispinterface or coclass, plain or by reference.
bool IsObjectReference(const CParameter* param)
{
    // The variant type is matched whole, so a by-reference flag needs its own case; any other flag
    // combination, such as an array, falls to default and returns false.
    switch (param->m_nVarType) {
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_DISPATCH | VT_BYREF:
    case VT_UNKNOWN | VT_BYREF:
        return true;
    case VT_USERDEFINED:
    case VT_USERDEFINED | VT_BYREF:
        // A user-defined type counts only when it refers to an interface, dispinterface or
        // coclass; records, enums and aliases return false.
        return param->m_nRefTypeKind == TKIND_INTERFACE || param->m_nRefTypeKind == TKIND_DISPATCH
               || param->m_nRefTypeKind == TKIND_COCLASS;
    default:
        return false;
    }
}

// Type of the event-class field that holds a parameter: a by-reference object holder
// becomes a plain reference.
CString FieldType(const CParameter* param)
{
    CString type = param->ResolveJavaType(param->m_strJavaType);
    // A by-reference object is held as a one-element array; only the last two characters are
    // removed, so a holder type "Foo[]" gives the field type "Foo".
    if (IsObjectReference(param) && type.Find("[]") >= 0)
        type = type.Left(type.GetLength() - 2);
    return type;
}

}  // namespace

std::vector<OutputFileName> EventWriter::OutputFiles(const CInterface& iface)
{
    std::vector<OutputFileName> files;
    // Only source interfaces produce files; an empty list means nothing is written for this
    // interface.
    if (!iface.m_bSourceInterface)
        return files;
    files.push_back(AdapterFile(iface));
    // Null members are skipped, so the list holds the adapter followed by one event class for each
    // present member, in member order.
    for (INT_PTR i = 0; i < MemberCount(&iface); ++i)
        if (const CMember* member = MemberAt(&iface, i))
            files.push_back(EventClassFile(iface, *member));
    return files;
}

OutputFileName EventWriter::AdapterFile(const CInterface& iface)
{
    // Named from the interface name and the suffix "Adapter.java", which matches the class name
    // printed in WriteAdapterHeader.
    return {iface.m_strName, "Adapter.java"};
}

OutputFileName EventWriter::EventClassFile(const CInterface& iface, const CMember& member)
{
    // The event class name followed by ".java", which matches the class name WriteEventClass
    // prints.
    return {EventClassName(&iface, &member), ".java"};
}

// m_adapter is a file printer on the context's output layer; it has no file until OpenAdapter is
// called.
EventWriter::EventWriter(const drevik::WriterContext& context, const CInterface& iface,
                         const CString& directory)
    : m_context(context), m_interface(iface), m_directory(directory), m_adapter(context.Output())
{}

void EventWriter::OpenAdapter()
{
    // Must come before the other adapter methods, since they all print into m_adapter.
    m_adapter.Open(drevik::OutputFiles::OutputFilePath(m_directory, AdapterFile(m_interface)));
}

void EventWriter::WriteAdapterHeader(const CString& date)
{
    // The qualified name serves both as the header's title and as the interface the adapter
    // implements.
    const CString qname = m_interface.GetQualifiedName();
    m_context.Header().WriteHeaderTop(m_adapter, drevik::FileHeader::HeaderAdapter, &m_interface, date,
                                      qname);
    m_context.Header().WriteHeaderBody(m_adapter, drevik::FileHeader::HeaderAdapter, &m_interface);
    m_adapter.Print(" */\n"
                    "public class $name$Adapter implements $interface$ {\n"
                    "\n",
                    "name", m_interface.m_strName, "interface", qname);
}

void EventWriter::WriteAdapterMethod(const CMember& member, const Printer::Formed& signature)
{
    // The method is built in its own string and printed raw, so its layout stays as it is and no
    // substitution or indentation is applied a second time.
    m_adapter.PrintRaw(AdapterMethod(member, signature));
}

void EventWriter::CloseAdapter()
{
    // Ends the class opened in WriteAdapterHeader; Close then closes the file through the output
    // layer.
    m_adapter.Print("}\n");
    m_adapter.Close();
}

CString EventWriter::AdapterMethod(const CMember& member, const Printer::Formed& signature)
{
    CString text;
    // A string printer appends each Print to text as that Print ends, so text is complete when it
    // is returned.
    Printer printer(text);
    // The signature is a Formed value, so when it was gathered with the file's line ends, this
    // line-feed printer turns them back into line feeds.
    printer.Print("$signature$ {\n", "signature", signature);
    if (!ReturnsVoid(&member))
        printer.Print("    return $value$;\n", "value", JavaDefaultLiteral(*member.m_pReturn));
    // The blank line after the brace separates this method from the next one.
    printer.Print("  }\n"
                  "\n");
    return text;
}

void EventWriter::WriteEventInit(const CParameter& param, CString& head, CString& body)
{
    // The separator goes between declarations actually written: an lcid parameter writes
    // none, wherever it stands.
    if (param.m_bLcid)
        return;
    // Each call appends to head and body, so calling it for every parameter in order builds init's
    // whole list; after "A a", the next parameter adds ", B b".
    Printer declaration(head);
    declaration.Print("$separator$$type$ $name$", "separator", head.IsEmpty() ? "" : ", ", "type",
                      FieldType(&param), "name", param.m_strName);
    Printer assignment(body);
    // Each non-lcid parameter gets one assignment line, indented four blanks inside init.
    assignment.Print("    this.$name$ = $name$;\n", "name", param.m_strName);
}

void EventWriter::WriteEventProperty(const CParameter& param, Printer& printer)
{
    // An lcid parameter gets no field or accessor, just as it gets no declaration in init.
    if (param.m_bLcid)
        return;
    const CString& name = param.m_strName;
    const CString field = FieldType(&param);
    const bool byRef = (param.m_nVarType & VT_BYREF) != 0;
    // Object references have already lost "[]" in FieldType, so a holder here is a non-object
    // by-reference value; it is read and written through element 0.
    const bool holder = byRef && field.Find("[]") >= 0;
    // A holder field "int[]" gives accessors of type "int" that work on "name[0]".
    const CString accessorType = holder ? field.Left(field.GetLength() - 2) : field;
    const CString value = holder ? name + "[0]" : name;

    CString getter = "get" + UpperFirst(name);
    // The getter name passes through the clash rules and may differ from "get" plus the name.
    AvoidJavaNameClash(getter);
    printer.Print("  $field$ $name$;\n", "field", field, "name", name);
    // A value of type Object is returned through ObjectWrapper.createObjectFromProgID instead of
    // being returned as it stands.
    if (accessorType == "Object")
        printer.Print("  public final $type$ $getter$() { return "
                      "com.tovu.plenar.interop.ObjectWrapper.createObjectFromProgID($value$); }\n",
                      "type", accessorType, "getter", getter, "value", value);
    else
        printer.Print("  public final $type$ $getter$() { return $value$; }\n", "type", accessorType,
                      "getter", getter, "value", value);
    // Only by-reference parameters get a setter; it assigns through value, so for a holder it sets
    // element 0.
    if (byRef) {
        CString setter = "set" + UpperFirst(name);
        AvoidJavaNameClash(setter);
        printer.Print("  public final void $setter$($type$ $name$) { this.$value$ = $name$; }\n", "setter",
                      setter, "type", accessorType, "name", name, "value", value);
    }
}

void EventWriter::WriteEventClass(const CMember& member)
{
    const CString eventName = EventClassName(&m_interface, &member);
    // A separate file printer for each event class, independent of m_adapter, so writing an event
    // class leaves the open adapter untouched.
    Printer printer(m_context.Output());
    printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, EventClassFile(m_interface, member)));
    const CString date = drevik::FileHeader::GetDateText();

    m_context.Header().WriteHeaderTop(printer, drevik::FileHeader::HeaderEventClass, &m_interface, date,
                                      eventName);
    // When documentation is enabled, the member's doc text is passed to the header body; otherwise
    // the header body is written without it.
    if (m_context.Doc().IsDocEnabled()) {
        const CString doc = m_context.Doc().GetMemberDoc(
            m_interface.GetLibraryPath(), m_context.Doc().GetComTypeName(&m_interface), member.m_strName,
            member.m_bProperty, member.m_strComName);
        m_context.Header().WriteHeaderBody(printer, drevik::FileHeader::HeaderEventClass, &m_interface, &doc);
    } else
        m_context.Header().WriteHeaderBody(printer, drevik::FileHeader::HeaderEventClass, &m_interface);

    // Gathered first because init's parameter list and body come before the property fields in the
    // class text.
    CString declarations;
    CString assignments;
    for (INT_PTR i = 0; i < ParamCount(&member); ++i)
        WriteEventInit(*ParamAt(&member, i), declarations, assignments);
    printer.Print(" */\n"
                  "public class $name$ extends java.util.EventObject {\n"
                  "  public $name$(Object source) { super(source); }\n"
                  "  public void init($declarations$) {\n"
                  "$assignments$"
                  "  }\n"
                  "\n",
                  "name", eventName, "declarations", declarations, "assignments", assignments);

    // Fields and accessors follow the parameters' order; WriteEventProperty skips lcid parameters.
    for (INT_PTR i = 0; i < ParamCount(&member); ++i)
        WriteEventProperty(*ParamAt(&member, i), printer);
    // The result becomes a property only when there is one and its name can be a field.
    const CParameter* ret = member.m_pReturn;
    // ret is checked for null before ReturnsVoid, which reads m_pReturn directly.
    if (ret && !ReturnsVoid(&member) && IsJavaIdentifier(ret->m_strName))
        WriteEventProperty(*ret, printer);

    // The class ends with its brace and no line end after it.
    printer.Print("}");
    printer.Close();
}
