// Event adapters and event classes of source interfaces: the listener adapter with an empty
// implementation of every listener method, and one event-object class per method that carries
// the method's COM parameters as properties.
#include "CDrevikerator.h"
#include "Printer.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "ClashRules.h"
#include "JavaNames.h"
#include "InterfaceText.h"

using namespace InterfaceText;

namespace
{
// An object reference: an interface, dispinterface or coclass, plain or by reference.
bool IsObjectReference(const CParameter* param)
{
    switch (param->m_nVarType)
    {
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_DISPATCH | VT_BYREF:
    case VT_UNKNOWN | VT_BYREF:
        return true;
    case VT_USERDEFINED:
    case VT_USERDEFINED | VT_BYREF:
        return param->m_nRefTypeKind == TKIND_INTERFACE || param->m_nRefTypeKind == TKIND_DISPATCH ||
               param->m_nRefTypeKind == TKIND_COCLASS;
    default:
        return false;
    }
}

// Type of the event-class field that holds a parameter: a by-reference object holder
// becomes a plain reference.
CString FieldType(const CParameter* param)
{
    CString type = param->ResolveJavaType(param->m_strJavaType);
    if (IsObjectReference(param) && type.Find("[]") >= 0)
        type = type.Left(type.GetLength() - 2);
    return type;
}

} // namespace

CString CDrevikerator::AdapterMethod(CMember* member, const CString& signature)
{
    CString text = signature + " {\n";
    if (!ReturnsVoid(member))
        text += "    return " + JavaDefaultLiteral(*member->m_pReturn) + ";\n";
    text += "  }\n\n";
    return text;
}

void CDrevikerator::WriteEventInit(CParameter* param, CString& head, CString& body, int index)
{
    // The separator goes between declarations actually written: an lcid parameter writes
    // none, wherever it stands.
    (void)index;
    if (param->m_bLcid)
        return;
    if (!head.IsEmpty())
        head += ", ";
    head += FieldType(param) + " " + param->m_strName;
    body += "    this." + param->m_strName + " = " + param->m_strName + ";\n";
}

void CDrevikerator::WriteEventProperty(CParameter* param, CStdioFile& file)
{
    if (param->m_bLcid)
        return;
    const CString& name = param->m_strName;
    const CString field = FieldType(param);
    const bool byRef = (param->m_nVarType & VT_BYREF) != 0;
    const bool holder = byRef && field.Find("[]") >= 0;
    const CString accessorType = holder ? field.Left(field.GetLength() - 2) : field;
    const bool object = accessorType == "Object";

    CString getter = "get" + UpperFirst(name);
    AvoidJavaNameClash(getter);
    CString text = "  " + field + " " + name + ";\n";
    text += "  public final " + accessorType + " " + getter;
    text += object ? "() { return com.tovu.plenar.interop.ObjectWrapper.createObjectFromProgID(" + name
                   : "() { return " + name;
    if (holder)
        text += "[0]";
    if (object)
        text += ")";
    text += "; }\n";
    if (byRef)
    {
        CString setter = "set" + UpperFirst(name);
        AvoidJavaNameClash(setter);
        text += "  public final void " + setter + "(" + accessorType + " " + name + ") { this." + name +
                (holder ? "[0] = " : " = ") + name + "; }\n";
    }
    WriteText(file, text);
}

void CDrevikerator::WriteEventClass(CString& dir, CMember* member, CInterface* iface)
{
    const CString eventName = EventClassName(iface, member);
    CStdioFile file;
    OpenOutputFile(file, OutputFilePath(dir, eventName, ".java"));
    const CString date = GetDateText();

    WriteHeaderTop(Printer(*this, file).Self(), HeaderEventClass, iface, date, eventName);
    if (m_docDatabase.IsDocEnabled())
    {
        const CString doc = m_docDatabase.GetMemberDoc(iface->GetLibraryPath(), iface->m_strName,
                                                       member->m_strName, member->m_bProperty,
                                                       member->m_strComName);
        WriteHeaderBody(Printer(*this, file).Self(), HeaderEventClass, iface, &doc);
    }
    else
        WriteHeaderBody(Printer(*this, file).Self(), HeaderEventClass, iface);
    WriteText(file, " */\n");

    CString text = "public class " + eventName + " extends java.util.EventObject {\n";
    text += "  public " + eventName + "(Object source) { super(source); }\n";
    CString declarations;
    CString assignments;
    for (INT_PTR i = 0; i < ParamCount(member); ++i)
        WriteEventInit(ParamAt(member, i), declarations, assignments, static_cast<int>(i));
    text += "  public void init(" + declarations + ") {\n" + assignments + "  }\n\n";
    WriteText(file, text);

    for (INT_PTR i = 0; i < ParamCount(member); ++i)
        WriteEventProperty(ParamAt(member, i), file);
    // The result becomes a property only when there is one and its name can be a field.
    CParameter* ret = member->m_pReturn;
    if (ret && !ReturnsVoid(member) && IsJavaIdentifier(ret->m_strName))
        WriteEventProperty(ret, file);

    WriteText(file, "}");
    CloseOutputFile(file);
}
