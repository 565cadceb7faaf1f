// The bean-information class of a control, Name + "BeanInfo": icons, the bean descriptor, and
// property, method and event-set descriptors built once by reflection on the generated class.
// The coclass writer writes its frame and the event set of the default source interface; each
// delegating method adds its descriptor block.
#include "CDrevikerator.h"

#include "CClass.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "InterfaceText.h"
#include "JavaNames.h"

#include <vector>

namespace {

// The indentation of a descriptor block's statements (eight spaces) and of the statements nested
// one block deeper (ten spaces).
const char* const kIndent8 = "        ";
const char* const kIndent10 = "          ";

// The classes of the parameters the Java method has: "int.class, String.class".
CString ParameterClassList(CMember* member)
{
    // LCID parameters are left out, matching the Java method's parameter list. A member with no
    // other parameter gives "", which emits "new Class[] { }".
    CString list;
    for (int i = 0; i < member->m_arrParams.GetSize(); ++i) {
        CParameter* param = member->GetParam(i);
        if (param->m_bLcid)
            continue;
        if (!list.IsEmpty())
            list += ", ";
        list += param->ResolveJavaType(param->m_strJavaType) + ".class";
    }
    return list;
}

// A property member becomes part of a property descriptor only when the bean classes accept
// it there: a read method without parameters returning a value, a write method taking one
// value and returning nothing, both of the type the property has so far. Anything else (a
// put-by-reference with more parameters, a renamed getter of another type) would make the
// descriptor fail at run time, and with it every descriptor of the class; it is described as a
// method instead.
bool IsBeanAccessor(CMember* member, CMapStringToString& propertyTypes)
{
    // Only the non-LCID parameters count toward the one-value rule for write accessors.
    std::vector<CParameter*> params;
    for (int i = 0; i < member->m_arrParams.GetSize(); ++i)
        if (!member->GetParam(i)->m_bLcid)
            params.push_back(member->GetParam(i));
    const CString returnType = member->m_pReturn->ResolveJavaType(member->m_pReturn->m_strJavaType);
    CString type;
    // For example, a getter with no parameters returning int gives type "int". A non-get member
    // taking one String and returning void gives "String". A getter with a parameter, or a put
    // that returns a value, is not an accessor.
    if (member->m_invkind == INVOKE_PROPERTYGET && params.empty() && returnType != "void")
        type = returnType;
    else if (member->m_invkind != INVOKE_PROPERTYGET && params.size() == 1 && returnType == "void")
        type = params[0]->ResolveJavaType(params[0]->m_strJavaType);
    else
        return false;
    // The first accessor seen for a COM name fixes the property's type. A later read or write of
    // the same name is accepted only when its type matches that one; otherwise it becomes a method
    // descriptor.
    CString known;
    if (propertyTypes.Lookup(member->m_strComName, known))
        return known == type;
    propertyTypes.SetAt(member->m_strComName, type);
    return true;
}

bool RefersToInterface(const CParameter* value)
{
    // Dispinterfaces count as well as plain interfaces. Properties of either kind are marked
    // hidden in the descriptor.
    return value->m_nRefTypeKind == TKIND_INTERFACE || value->m_nRefTypeKind == TKIND_DISPATCH;
}

// For example, "click" becomes "Click" and "" stays "". The cast to unsigned char keeps a high
// byte out of the negative range that toupper does not accept.
CString UpperFirst(const CString& text)
{
    CString upper = text;
    if (!upper.IsEmpty())
        upper.SetAt(0, static_cast<char>(toupper(static_cast<unsigned char>(upper.GetAt(0)))));
    return upper;
}

} // namespace

// Writes the icon method, the static descriptor fields with their getters, the bean descriptor,
// and then opens a static block and a try. WriteBeanInfoClosing closes both, so every descriptor
// block must be written between the two calls.
void CDrevikerator::WriteBeanInfoFrame(CStdioFile& file, CClass* coclass)
{
    const CString& name = coclass->m_strName;
    WriteText(file, "  public java.awt.Image getIcon(int iconKind) {\n");
    WriteText(file, "    switch(iconKind) {\n");
    WriteText(file, "      case ICON_COLOR_16x16: return loadImage(\"" + name + "IconColor16x16.gif\");\n");
    WriteText(file, "      case ICON_COLOR_32x32: return loadImage(\"" + name + "IconColor32x32.gif\");\n");
    WriteText(file, "      case ICON_MONO_16x16: return loadImage(\"" + name + "IconMono16x16.gif\");\n");
    WriteText(file, "      case ICON_MONO_32x32: return loadImage(\"" + name + "IconMono32x32.gif\");\n");
    WriteText(file, "      default: return null;\n");
    WriteText(file, "    }\n");
    WriteText(file, "  }\n");
    WriteText(file, "  private static java.lang.Class beanClass;\n");
    WriteText(file, "  private static java.beans.BeanDescriptor beanDescriptor;\n");
    WriteText(file, "  public java.beans.BeanDescriptor getBeanDescriptor() { return beanDescriptor; }\n");
    WriteText(file, "  private static java.beans.MethodDescriptor[] methodDescriptors;\n");
    WriteText(file, "  public java.beans.MethodDescriptor[] getMethodDescriptors() { return methodDescriptors; }\n");
    WriteText(file, "  private static java.beans.PropertyDescriptor[] propertyDescriptors;\n");
    WriteText(file, "  public java.beans.PropertyDescriptor[] getPropertyDescriptors() { return propertyDescriptors; }\n");
    WriteText(file, "  private static java.beans.EventSetDescriptor[] eventSetDescriptors;\n");
    WriteText(file, "  public java.beans.EventSetDescriptor[] getEventSetDescriptors() { return eventSetDescriptors; }\n");
    WriteText(file, "  static {\n");
    WriteText(file, "    java.util.Vector eventSetDescriptorsVector = new java.util.Vector();\n");
    WriteText(file, "    java.util.Vector methodDescriptorsVector = new java.util.Vector();\n");
    WriteText(file, "    java.util.Hashtable propertyDescriptorsHashtable = new java.util.Hashtable();\n");
    WriteText(file, "\ttry{\n");
    // The false argument loads the bean class through the BeanInfo class's own loader without
    // running the bean class's static initializers. A failure only prints the stack trace and
    // leaves beanClass null.
    WriteText(file, "\t\tbeanClass = Class.forName(\"" + coclass->GetQualifiedName() + "\", false, " + name + "BeanInfo.class.getClassLoader());\n");
    WriteText(file, "\t} catch(Exception e){e.printStackTrace();}\n");
    WriteText(file, "    beanDescriptor = new java.beans.BeanDescriptor(beanClass);\n");
    WriteText(file, "    beanDescriptor.setName(\"" + name + "\");\n");
    // A coclass without documentation gets no short description line.
    if (!coclass->m_strDoc.IsEmpty())
        WriteText(file, "    beanDescriptor.setShortDescription(\"" + JavaStringText(coclass->m_strDoc) + "\");\n");
    WriteText(file, "    try {\n");
}

// Emits one braced block for a source interface. Each non-null member gets a method descriptor
// whose single argument is an event class named interface qualified name plus capitalized member
// name plus "Event": "pkg.DEvents" and "click" give pkg.DEventsClickEvent. The add and remove
// listener methods are then looked up on beanClass as "add"/"remove" + name + "Listener".
void CDrevikerator::WriteEventSetDescriptor(CStdioFile& file, CInterface* source)
{
    const CString& sourceName = source->m_strName;
    const CString sourceQName = source->GetQualifiedName();

    WriteText(file, "      {\n");
    WriteText(file, "        java.util.Vector eventMethodDescriptorsVector = new java.util.Vector();\n");
    for (int i = 0; i < source->m_arrMembers.GetSize(); ++i) {
        CMember* member = source->GetMember(i);
        if (!member)
            continue;
        WriteText(file, "        {\n");
        WriteText(file, CString(kIndent10) + "java.lang.reflect.Method method = " + sourceQName + ".class.getMethod(");
        WriteText(file, "\"" + member->m_strName + "\", new Class[] {");
        WriteText(file, sourceQName + UpperFirst(member->m_strName) + "Event.class } );\n");
        WriteText(file, CString(kIndent10) + "java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method);\n");
        WriteText(file, CString(kIndent10) + "methodDescriptor.setShortDescription(");
        WriteText(file, "\"" + JavaStringText(member->m_strDoc) + "\");\n");
        WriteText(file, CString(kIndent10) + "eventMethodDescriptorsVector.add(methodDescriptor);\n");
        WriteText(file, "        }\n");
    }
    WriteText(file, CString(kIndent8) + "java.lang.reflect.Method addListenerMethod = ");
    WriteText(file, "beanClass.getMethod(\"add" + sourceName + "Listener\", ");
    WriteText(file, "new Class[] { " + sourceQName + ".class });\n");
    WriteText(file, CString(kIndent8) + "java.lang.reflect.Method removeListenerMethod = ");
    WriteText(file, "beanClass.getMethod(\"remove" + sourceName + "Listener\", ");
    WriteText(file, "new Class[] { " + sourceQName + ".class });\n");
    WriteText(file, CString(kIndent8) + "eventSetDescriptorsVector.add(new java.beans.EventSetDescriptor(");
    WriteText(file, "\"" + sourceName + "\", ");
    WriteText(file, sourceQName + ".class, ");
    WriteText(file, "(java.beans.MethodDescriptor[])eventMethodDescriptorsVector.toArray(new java.beans.MethodDescriptor[0]), ");
    WriteText(file, "addListenerMethod, removeListenerMethod));\n");
    WriteText(file, "      }\n");
}

// The table is per thread because coclasses can be written on several threads at once. Each thread
// checks accessor types against its own entries.
thread_local CMapStringToString CDrevikerator::m_mapBeanPropertyTypes;

// Appends one braced block to text. An accepted accessor gets or creates the PropertyDescriptor
// keyed by its COM name and sets its read or write method. Any other member, including any member
// of a source interface, gets a method descriptor that is added to methodDescriptorsVector.
// javaName, when given, replaces the member's name in the getMethod lookup.
void CDrevikerator::WritePropertyDescriptor(CMember* member, CString& text, const CInterface* iface,
                                            const CString* javaName)
{
    const CString& name = javaName ? *javaName : member->m_strName;
    const CString i8 = kIndent8;
    const CString i10 = kIndent10;
    text += "      {\n";
    // The class method of a source interface's member takes its event object: no accessor.
    if (member->m_bProperty && !iface->m_bSourceInterface && IsBeanAccessor(member, m_mapBeanPropertyTypes)) {
        const CString comName = JavaStringText(member->m_strComName);
        // Keying the hashtable by COM name lets the getter and setter of one property, written in
        // separate blocks, fill the same descriptor. The descriptor is created with null read and
        // write methods and filled afterwards.
        text += i8 + "java.beans.PropertyDescriptor propertyDescriptor = (java.beans.PropertyDescriptor)propertyDescriptorsHashtable.get(\"" + comName + "\");\n";
        text += i8 + "if(propertyDescriptor == null) {\n";
        text += i10 + "propertyDescriptor = new java.beans.PropertyDescriptor(\"" + comName + "\", beanClass, null, null);\n";
        text += i10 + "propertyDescriptor.setShortDescription(\"" + JavaStringText(member->m_strDoc) + "\");\n";
        text += i10 + "propertyDescriptorsHashtable.put(\"" + comName + "\", propertyDescriptor);\n";
        text += i8 + "}\n";
        text += i8 + "java.lang.reflect.Method method = beanClass.getMethod(\"" + name + "\", new Class[] { " + ParameterClassList(member) + "} );\n";

        // The accessor kind comes from the member itself: a renamed getter (such as
        // IScroll_getValue) is still the property's read method.
        const bool reads = member->m_invkind == INVOKE_PROPERTYGET;
        text += i8 + (reads ? "propertyDescriptor.setReadMethod(method);\n" : "propertyDescriptor.setWriteMethod(method);\n");

        // The property is hidden when its return value or any parameter, LCID ones included,
        // refers to an interface or dispinterface. The loop stops at the first such value.
        bool hidden = RefersToInterface(member->m_pReturn);
        for (int i = 0; i < member->m_arrParams.GetSize() && !hidden; ++i)
            hidden = RefersToInterface(member->GetParam(i));
        if (hidden)
            text += i8 + "propertyDescriptor.setHidden(true);\n";
    } else {
        text += WriteMethodDescriptor(member, i8, iface, &name);
        text += i8 + "methodDescriptorsVector.add(methodDescriptor);\n";
    }
    text += "      }\n";
}

// Returns the statements without a surrounding block; the caller adds the vector line. For a
// source interface, the method takes its event class and has one parameter descriptor, "theEvent".
// Otherwise there is one ParameterDescriptor per entry of m_arrParams. Each is named after the
// parameter and gets a short description only when the resolved description is not empty.
CString CDrevikerator::WriteMethodDescriptor(CMember* member, CString indent, const CInterface* iface,
                                             const CString* javaName)
{
    const CString& name = javaName ? *javaName : member->m_strName;
    CString text;
    if (iface->m_bSourceInterface) {
        // The class method of a source interface's member takes the one event object.
        text += indent + "java.lang.reflect.Method method = beanClass.getMethod(\"" + name + "\", new Class[] { " + InterfaceText::QualifiedEventClassName(iface, member) + ".class} );\n";
        text += indent + "java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[1];\n";
        text += indent + "paramDescs[0] = new java.beans.ParameterDescriptor();\n";
        text += indent + "paramDescs[0].setName(\"theEvent\");\n";
        text += indent + "paramDescs[0].setShortDescription(\"The event\");\n";
        text += indent + "java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, paramDescs);\n";
        text += indent + "methodDescriptor.setShortDescription(\"" + JavaStringText(member->m_strDoc) + "\");\n";
        return text;
    }
    text += indent + "java.lang.reflect.Method method = beanClass.getMethod(\"" + name + "\", new Class[] { " + ParameterClassList(member) + "} );\n";
    CString line;
    line.Format("java.beans.ParameterDescriptor paramDescs[] = new java.beans.ParameterDescriptor[%d];\n", member->m_arrParams.GetSize());
    text += indent + line;
    for (int i = 0; i < member->m_arrParams.GetSize(); ++i) {
        CParameter* param = member->GetParam(i);
        line.Format("paramDescs[%d] = new java.beans.ParameterDescriptor();\n", i);
        text += indent + line;
        line.Format("paramDescs[%d].setName(\"", i);
        text += indent + line + JavaStringText(param->m_strName) + "\");\n";
        const CString description = param->ResolveJavaType(param->m_strDescription);
        if (!description.IsEmpty()) {
            line.Format("paramDescs[%d].setShortDescription(\"", i);
            text += indent + line + JavaStringText(description) + "\");\n";
        }
    }
    text += indent + "java.beans.MethodDescriptor methodDescriptor = new java.beans.MethodDescriptor(method, paramDescs);\n";
    text += indent + "methodDescriptor.setShortDescription(\"" + JavaStringText(member->m_strDoc) + "\");\n";
    return text;
}

// Turns the collectors into the static arrays and closes the try and the static block opened by
// WriteBeanInfoFrame. Any Throwable thrown before these assignments skips them and is printed to
// System.out. Property descriptors come from the hashtable's values, so their order is the
// hashtable's, not the members'.
void CDrevikerator::WriteBeanInfoClosing(CStdioFile& file)
{
    WriteText(file, "      eventSetDescriptors = (java.beans.EventSetDescriptor[])eventSetDescriptorsVector.toArray(new java.beans.EventSetDescriptor[0]);\n");
    WriteText(file, "      methodDescriptors = (java.beans.MethodDescriptor[])methodDescriptorsVector.toArray(new java.beans.MethodDescriptor[0]);\n");
    WriteText(file, "      propertyDescriptors = (java.beans.PropertyDescriptor[])propertyDescriptorsHashtable.values().toArray(new java.beans.PropertyDescriptor[0]);\n");
    WriteText(file, "    } catch(Throwable t) { t.printStackTrace(System.out); }\n");
    WriteText(file, "  }\n");
    WriteText(file, "}\n");
}
