/*
 * Writes the Java bean-information class of a control into its own output file, alongside the
 * coclass class. WriteFrame opens a static initializer and a try block, and WriteClosing ends
 * them, so every event-set and descriptor block must be written between those two calls. Each
 * block sits in its own braces so it can declare the same Java local names again. Property members
 * are gathered per COM name in a Java hashtable and other members in a vector. m_propertyTypes
 * carries property types from one descriptor call to the next.
 */
#include "BeanInfoWriter.h"

#include "WriterContext.h"

#include "CClass.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "InterfaceText.h"
#include "JavaNames.h"

#include <vector>

namespace {

// The classes of the parameters the Java method has: "int.class, String.class".
CString ParameterClassList(const CMember& member)
{
    // LCID parameters have no Java counterpart and are skipped. Parameters int, LCID, String give
    // "int.class, String.class"; no parameters give an empty list, so the output reads "new
    // Class[] { }".
    CString list;
    for (int i = 0; i < member.m_arrParams.GetSize(); ++i) {
        const CParameter* param = member.GetParam(i);
        if (param->m_bLcid)
            continue;
        if (!list.IsEmpty())
            list += ", ";
        list += param->ResolveJavaType(param->m_strJavaType) + ".class";
    }
    return list;
}

bool RefersToInterface(const CParameter* value)
{
    // WritePropertyDescriptor hides a property whose return value or parameter refers to an
    // interface or dispatch type.
    return value->m_nRefTypeKind == TKIND_INTERFACE || value->m_nRefTypeKind == TKIND_DISPATCH;
}

CString UpperFirst(const CString& text)
{
    // Only the first character changes, through the ASCII mapping: "click" becomes "Click". An
    // empty text is returned unchanged because SetAt(0) needs a character there.
    CString upper = text;
    if (!upper.IsEmpty())
        upper.SetAt(0, drevik::AsciiUpper(upper.GetAt(0)));
    return upper;
}

}  // namespace

BeanInfoWriter::BeanInfoWriter(const drevik::WriterContext& context, const CClass& coclass,
                               const CString& directory)
    : m_context(context), m_coclass(coclass), m_directory(directory), m_printer(context.Output())
{}

OutputFileName BeanInfoWriter::OutputFile(const CClass& coclass)
{
    return {coclass.m_strName, "BeanInfo.java"};
}

void BeanInfoWriter::Open()
{
    m_printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, OutputFile(m_coclass)));
}

void BeanInfoWriter::WriteHeader(const CString& date)
{
    // The date is passed in by the coclass writer, which uses the same text for the class file's
    // header.
    m_context.Header().WriteFileHeader(m_printer, drevik::FileHeader::HeaderBeanInfo, &m_coclass, date);
}

void BeanInfoWriter::WriteClassLine()
{
    m_printer.Print("public class $name$BeanInfo extends java.beans.SimpleBeanInfo {\n"
                    "\n",
                    "name", m_coclass.m_strName);
}

void BeanInfoWriter::WriteFrame()
{
    // beanClass is loaded by name without being initialized, through this class's own loader. A
    // failure is only printed, and the static block carries on. The two vectors and the hashtable
    // are locals of the static block; the descriptor blocks fill them.
    m_printer.Print(
        "  public java.awt.Image getIcon(int iconKind) {\n"
        "    switch(iconKind) {\n"
        "      case ICON_COLOR_16x16: return loadImage(\"$name$IconColor16x16.gif\");\n"
        "      case ICON_COLOR_32x32: return loadImage(\"$name$IconColor32x32.gif\");\n"
        "      case ICON_MONO_16x16: return loadImage(\"$name$IconMono16x16.gif\");\n"
        "      case ICON_MONO_32x32: return loadImage(\"$name$IconMono32x32.gif\");\n"
        "      default: return null;\n"
        "    }\n"
        "  }\n"
        "  private static java.lang.Class beanClass;\n"
        "  private static java.beans.BeanDescriptor beanDescriptor;\n"
        "  public java.beans.BeanDescriptor getBeanDescriptor() { return beanDescriptor; }\n"
        "  private static java.beans.MethodDescriptor[] methodDescriptors;\n"
        "  public java.beans.MethodDescriptor[] getMethodDescriptors() { return methodDescriptors; }\n"
        "  private static java.beans.PropertyDescriptor[] propertyDescriptors;\n"
        "  public java.beans.PropertyDescriptor[] getPropertyDescriptors() { return propertyDescriptors; }\n"
        "  private static java.beans.EventSetDescriptor[] eventSetDescriptors;\n"
        "  public java.beans.EventSetDescriptor[] getEventSetDescriptors() { return eventSetDescriptors; }\n"
        "  static {\n"
        "    java.util.Vector eventSetDescriptorsVector = new java.util.Vector();\n"
        "    java.util.Vector methodDescriptorsVector = new java.util.Vector();\n"
        "    java.util.Hashtable propertyDescriptorsHashtable = new java.util.Hashtable();\n"
        "\ttry{\n"
        "\t\tbeanClass = Class.forName(\"$class$\", false, $name$BeanInfo.class.getClassLoader());\n"
        "\t} catch(Exception e){e.printStackTrace();}\n"
        "    beanDescriptor = new java.beans.BeanDescriptor(beanClass);\n"
        "    beanDescriptor.setName(\"$name$\");\n",
        "name", m_coclass.m_strName, "class", m_coclass.GetQualifiedName());
    if (!m_coclass.m_strDoc.IsEmpty())
        m_printer.Print("    beanDescriptor.setShortDescription(\"$doc$\");\n", "doc",
                        JavaStringText(m_coclass.m_strDoc));
    // This try stays open across every later block until WriteClosing prints its catch. A
    // reflection failure in any block therefore skips the array assignments, and every descriptor
    // array stays null.
    m_printer.Print("    try {\n");
}

void BeanInfoWriter::WriteEventSetDescriptor(const CInterface& source)
{
    const CString& sourceName = source.m_strName;
    const CString sourceQName = source.GetQualifiedName();

    // Inside the try block of getBeanInfo: three steps deep.
    const Printer::Indentation inTry(m_printer, 3);
    // Three indentation steps place the block inside that try. The outer braces scope
    // eventMethodDescriptorsVector to this event set.
    m_printer.Print("{\n"
                    "  java.util.Vector eventMethodDescriptorsVector = new java.util.Vector();\n");
    {
        const Printer::Indentation inBlock(m_printer);
        for (int i = 0; i < source.m_arrMembers.GetSize(); ++i) {
            const CMember* member = source.GetMember(i);
            if (!member)
                continue;
            // The event class is the qualified source name, then the member name with its first
            // letter raised, then Event. Source pkg.DEvents and member click give
            // pkg.DEventsClickEvent.class.
            m_printer.Print(
                "{\n"
                "  java.lang.reflect.Method method = $source$.class.getMethod(\"$name$\", new Class[] "
                "{$source$$event$Event.class } );\n"
                "  java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method);\n"
                "  methodDescriptor.setShortDescription(\"$doc$\");\n"
                "  eventMethodDescriptorsVector.add(methodDescriptor);\n"
                "}\n",
                "source", sourceQName, "name", member->m_strName, "event", UpperFirst(member->m_strName),
                "doc", JavaStringText(member->m_strDoc));
        }
        // The listener methods use the source's short name: DEvents gives addDEventsListener and
        // removeDEventsListener, each taking the qualified source type.
        m_printer.Print(
            "java.lang.reflect.Method addListenerMethod = beanClass.getMethod(\"add$name$Listener\", "
            "new Class[] { $source$.class });\n"
            "java.lang.reflect.Method removeListenerMethod = beanClass.getMethod(\"remove$name$Listener\", "
            "new Class[] { $source$.class });\n"
            "eventSetDescriptorsVector.add(new java.beans.EventSetDescriptor(\"$name$\", $source$.class, "
            "(java.beans.MethodDescriptor[])eventMethodDescriptorsVector.toArray(new "
            "java.beans.MethodDescriptor[0]), addListenerMethod, removeListenerMethod));\n",
            "name", sourceName, "source", sourceQName);
    }
    m_printer.Print("}\n");
}

void BeanInfoWriter::WriteDescriptor(const CMember& member, const CInterface& iface, const CString& javaName)
{
    const Printer::Indentation inTry(m_printer, 3);
    m_printer.Print("{\n");
    {
        const Printer::Indentation inBlock(m_printer);
        // The class method of a source interface's member takes its event object: no accessor.
        if (member.m_bProperty && !iface.m_bSourceInterface && IsBeanAccessor(member)) {
            // IsBeanAccessor is reached only after the first two tests pass, so source members and
            // plain methods never enter m_propertyTypes.
            WritePropertyDescriptor(m_printer, member, javaName);
        } else {
            WriteMethodDescriptor(m_printer, member, iface, javaName);
            // Only method descriptors are added here; WritePropertyDescriptor keeps property
            // descriptors in the hashtable.
            m_printer.Print("methodDescriptorsVector.add(methodDescriptor);\n");
        }
    }
    m_printer.Print("}\n");
}

// A property member becomes part of a property descriptor only when the bean classes accept
// it there: a read method without parameters returning a value, a write method taking one
// value and returning nothing, both of the type the property has so far. Anything else (a
// put-by-reference with more parameters, a renamed getter of another type) would make the
// descriptor fail at run time, and with it every descriptor of the class; it is described as a
// method instead.
bool BeanInfoWriter::IsBeanAccessor(const CMember& member)
{
    // LCID parameters are dropped first so that the counts below match the Java method's
    // parameters.
    std::vector<const CParameter*> params;
    for (int i = 0; i < member.m_arrParams.GetSize(); ++i)
        if (!member.GetParam(i)->m_bLcid)
            params.push_back(member.GetParam(i));
    const CString returnType = member.m_pReturn->ResolveJavaType(member.m_pReturn->m_strJavaType);
    CString type;
    if (member.m_invkind == INVOKE_PROPERTYGET && params.empty() && returnType != "void")
        type = returnType;
    else if (member.m_invkind != INVOKE_PROPERTYGET && params.size() == 1 && returnType == "void")
        type = params[0]->ResolveJavaType(params[0]->m_strJavaType);
    else
        return false;
    CString known;
    // The first accepted accessor fixes the type under its COM name, and later accessors must
    // match it. If the getter of Value returns int, a setter taking String gets false and is
    // described as a method. A rejected shape records nothing.
    if (m_propertyTypes.Lookup(member.m_strComName.GetString(), known))
        return known == type;
    m_propertyTypes.SetAt(member.m_strComName.GetString(), type);
    return true;
}

void BeanInfoWriter::WritePropertyDescriptor(Printer& printer, const CMember& member, const CString& javaName)
{
    // Getter and setter share one descriptor through the hashtable keyed by COM name. The first of
    // them creates it without accessors, and only that first member's documentation becomes the
    // short description.
    printer.Print(
        "java.beans.PropertyDescriptor propertyDescriptor = "
        "(java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get(\"$property$\");\n"
        "if(propertyDescriptor == null) {\n"
        "  propertyDescriptor = new java.beans.PropertyDescriptor(\"$property$\", beanClass, null, null);\n"
        "  propertyDescriptor.setShortDescription(\"$doc$\");\n"
        "  propertyDescriptorsHashtable.put(\"$property$\", propertyDescriptor);\n"
        "}\n"
        "java.lang.reflect.Method method = beanClass.getMethod(\"$name$\", new Class[] { $classes$} );\n",
        "property", JavaStringText(member.m_strComName), "doc", JavaStringText(member.m_strDoc), "name",
        javaName, "classes", ParameterClassList(member));
    // The accessor kind comes from the member itself: a renamed getter (such as
    // IScroll_getValue) is still the property's read method.
    if (member.m_invkind == INVOKE_PROPERTYGET)
        printer.Print("propertyDescriptor.setReadMethod(method);\n");
    else
        printer.Print("propertyDescriptor.setWriteMethod(method);\n");

    // The property is hidden when its return value or any parameter, LCID ones included, refers to
    // an interface. The loop stops at the first match.
    bool hidden = RefersToInterface(member.m_pReturn);
    for (int i = 0; i < member.m_arrParams.GetSize() && !hidden; ++i)
        hidden = RefersToInterface(member.GetParam(i));
    if (hidden)
        printer.Print("propertyDescriptor.setHidden(true);\n");
}

void BeanInfoWriter::WriteMethodDescriptor(Printer& printer, const CMember& member, const CInterface& iface,
                                           const CString& javaName)
{
    // A source member is described through its single event parameter, theEvent, instead of its
    // own parameters.
    if (iface.m_bSourceInterface) {
        // The class method of a source interface's member takes the one event object.
        printer.Print("java.lang.reflect.Method method = beanClass.getMethod(\"$name$\", new Class[] { "
                      "$event$.class} );\n"
                      "java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[1];\n"
                      "paramDescs[0] = new java.beans.ParameterDescriptor();\n"
                      "paramDescs[0].setName(\"theEvent\");\n"
                      "paramDescs[0].setShortDescription(\"The event\");\n",
                      "name", javaName, "event", InterfaceText::QualifiedEventClassName(&iface, &member));
    } else {
        printer.Print(
            "java.lang.reflect.Method method = beanClass.getMethod(\"$name$\", new Class[] { $classes$} );\n"
            "java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[$count$];\n",
            "name", javaName, "classes", ParameterClassList(member), "count", member.m_arrParams.GetSize());
        for (int i = 0; i < member.m_arrParams.GetSize(); ++i) {
            const CParameter* param = member.GetParam(i);
            printer.Print("paramDescs[$i$] = new java.beans.ParameterDescriptor();\n"
                          "paramDescs[$i$].setName(\"$name$\");\n",
                          "i", i, "name", JavaStringText(param->m_strName));
            // The description passes through ResolveJavaType and is written only when the result
            // is not empty.
            const CString description = param->ResolveJavaType(param->m_strDescription);
            if (!description.IsEmpty())
                printer.Print("paramDescs[$i$].setShortDescription(\"$description$\");\n", "i", i,
                              "description", JavaStringText(description));
        }
    }
    // Both branches leave method and paramDescs declared, and this common tail combines them.
    printer.Print("java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, "
                  "paramDescs);\n"
                  "methodDescriptor.setShortDescription(\"$doc$\");\n",
                  "doc", JavaStringText(member.m_strDoc));
}

void BeanInfoWriter::WriteClosing()
{
    // The static arrays that the getters return are filled here, then the try, the static block
    // and the class are closed. Property descriptors come out in the hashtable's order.
    m_printer.Print(
        "      eventSetDescriptors = (java.beans.EventSetDescriptor[])eventSetDescriptorsVector.toArray(new "
        "java.beans.EventSetDescriptor[0]);\n"
        "      methodDescriptors = (java.beans.MethodDescriptor[])methodDescriptorsVector.toArray(new "
        "java.beans.MethodDescriptor[0]);\n"
        "      propertyDescriptors = "
        "(java.beans.PropertyDescriptor[])propertyDescriptorsHashtable.values().toArray(new "
        "java.beans.PropertyDescriptor[0]);\n"
        "    } catch(Throwable t) { t.printStackTrace(System.out); }\n"
        "  }\n"
        "}\n");
}

void BeanInfoWriter::Close()
{
    m_printer.Close();
}
