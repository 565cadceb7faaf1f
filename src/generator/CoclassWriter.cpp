// The coclass writer: one Java class per coclass that implements the Java interfaces of the
// coclass's interfaces and passes every call on to one proxy per interface, and for a visible
// control with GenBeanInfo on its bean-information class beside it.
#include "CDrevikerator.h"
#include "Printer.h"

#include "CClass.h"
#include "CInterface.h"
#include "CoclassText.h"
#include "OptionState.h"

#include <algorithm>

void CDrevikerator::WriteCoClass(CClass* coclass, CString& dir, CLibrary& /*lib*/)
{
    // A coclass that implements no interface gets no file at all.
    if (!coclass->HadInterfaces())
        return;

    const CString& name = coclass->m_strName;
    const bool beanInfo = g_bGenBeanInfo && coclass->m_bControl && !coclass->m_bHidden;

    CStdioFile classFile;
    CStdioFile beanFile;
    OpenOutputFile(classFile, OutputFilePath(dir, name, ".java"));
    if (beanInfo)
        OpenOutputFile(beanFile, OutputFilePath(dir, name, "BeanInfo.java"));

    const CString date = GetDateText();

    WriteHeaderTop(Printer(*this, classFile).Self(), HeaderCoClass, coclass, date);
    WriteHeaderBody(Printer(*this, classFile).Self(), HeaderCoClass, coclass);
    if (beanInfo)
        WriteFileHeader(Printer(*this, beanFile).Self(), HeaderBeanInfo, coclass, date);
    WriteNotImplementedInterfaces(classFile, coclass);
    WriteText(classFile, " */\n");

    CString classLine = "public class " + name;
    if (coclass->m_bControl)
        classLine += " extends com.tovu.plenar.interop.Ocx";
    classLine += " implements com.tovu.plenar.interop.RemoteObjRef";
    WriteText(classFile, classLine);
    if (beanInfo)
        WriteText(beanFile, "public class " + name + "BeanInfo extends java.beans.SimpleBeanInfo {\n\n");

    // The first interface named IUnknown left the coclass before writing began
    // (CClass::RemoveUnknownInterface).

    // The interfaces the class works with: the entries left, without the empty ones. The
    // first of them provides the delegate through which the class reaches its COM object;
    // without any, a plain dispatch object takes its place.
    std::vector<CInterface*> implemented;
    for (int i = 0; i < coclass->m_arrInterfaces.GetSize(); ++i)
        if (CInterface* itf = coclass->GetInterface(i))
            implemented.push_back(itf);
    const CString firstDelegate = implemented.empty() ? CString("d_dispatchProxy") : CoClassDelegate(implemented[0]);

    CString interfaceList;
    for (CInterface* itf : implemented) {
        if (coclass->IsConflictingInterface(itf))
            interfaceList += " /*, " + itf->GetQualifiedName() + " */";
        else
            interfaceList += ", " + itf->GetQualifiedName();
    }
    WriteText(classFile, interfaceList + " {\n\n");

    if (beanInfo) {
        m_mapBeanPropertyTypes.RemoveAll();
        WriteBeanInfoFrame(beanFile, coclass);
    }

    // CLSID section.
    if (m_docDatabase.IsDocEnabled())
        WriteText(classFile, ShortTagBlock());
    WriteText(classFile, "  private static final String CLSID = \"" + coclass->m_strGuid + "\";\n\n");
    if (coclass->m_bCanCreate && GetMakeClsidsPublic()) {
        WriteText(classFile, " /**\n");
        WriteText(classFile, "  * getClsid. \n");
        WriteText(classFile, "  */\n");
        WriteText(classFile, "  public static String getClsid() { return \"{" + coclass->m_strGuid + "}\"; }\n\n");
    }

    // Delegate fields.
    WriteText(classFile, "  // Interface delegates\n");
    for (CInterface* itf : implemented) {
        if (m_docDatabase.IsDocEnabled())
            WriteText(classFile, " /** \n  * " + m_docDatabase.GetCustomTag() + "\n  */ \n");
        WriteText(classFile, "  private " + CoClassProxyClass(itf) + " " + CoClassDelegate(itf) + " = null;\n");
    }
    if (implemented.empty())
        WriteText(classFile, CString("  private ") + kCoClassDispatchClass + " " + firstDelegate + " = null;\n");

    // equals and hashCode; a control inherits hashCode from its base class.
    WriteText(classFile, "\n  /** Compare this object with another */\n");
    WriteText(classFile, "  public boolean equals(Object o) { \n");
    WriteText(classFile, "\tif(java.beans.Beans.isDesignTime()) return super.equals(o);\n");
    WriteText(classFile, "\telse return getPondrelDispatch() == null ? false : getPondrelDispatch().equals(o);\n");
    WriteText(classFile, "  }\n\n");
    if (!coclass->m_bControl) {
        WriteText(classFile, "\n  /** the hashcode for this object */\n");
        WriteText(classFile, "  public int hashCode() { \n");
        WriteText(classFile, " return getPondrelDispatch() == null ? 0 : getPondrelDispatch().hashCode(); \n");
        WriteText(classFile, " }\n\n");
    }

    // Dispatch accessor.
    WriteText(classFile, " /**\n ");
    if (m_docDatabase.IsDocEnabled())
        WriteText(classFile, "   * " + m_docDatabase.GetCustomTag() + "\n");
    WriteText(classFile, "   * @deprecated Internal use only. ");
    WriteText(classFile, "   */\n");
    WriteText(classFile, "  public com.tovu.plenar.interop.Dispatch getPondrelDispatch() {  return " + firstDelegate + "; }\n");

    // Listener methods per source interface; the default source also gets its event set in
    // the bean information.
    for (int i = 0; i < coclass->m_arrSourceInterfaces.GetSize(); ++i) {
        CInterface* source = coclass->GetSourceInterface(i);
        if (!source)
            continue;
        WriteCoClassListenerMethods(classFile, coclass, source, firstDelegate);
        if (beanInfo && source == coclass->m_pDefaultSource)
            WriteEventSetDescriptor(beanFile, source);
    }

    WriteCoClassConstructors(classFile, coclass, implemented, firstDelegate);

    // Release method.
    WriteText(classFile, "  /**\n");
    if (m_docDatabase.IsDocEnabled())
        WriteText(classFile, "   * " + m_docDatabase.GetCustomTag() + "\n");
    WriteText(classFile, "   * Release a " + name + ".\n");
    WriteText(classFile, "   */\n");
    WriteText(classFile, "  public void release() {\n");
    for (CInterface* itf : implemented)
        WriteText(classFile, "    com.tovu.plenar.interop.Cleaner.release(" + CoClassDelegate(itf) + ");\n");
    if (implemented.empty())
        WriteText(classFile, "    com.tovu.plenar.interop.Cleaner.release(" + firstDelegate + ");\n");
    WriteText(classFile, "  }\n\n");

    // Delegating methods: every non-conflicting interface with its base chain, each member
    // passed on to the proxy of the implemented interface at the head of the chain. The chain
    // ends at the first base outside the mapped libraries: the Java interface does not extend
    // it, and the proxy does not have its methods. A base met again (a damaged library whose
    // bases form a cycle) ends the chain too.
    std::unordered_set<std::string> signatures;
    for (CInterface* itf : implemented) {
        if (coclass->IsConflictingInterface(itf))
            continue;
        const CString delegate = CoClassDelegate(itf);
        const CString creation = "if (" + delegate + " == null)\n" + "        " + delegate + " = new " + CoClassProxyClass(itf) + "(" + firstDelegate + ");\n";
        std::vector<CInterface*> chain;
        for (CInterface* base = itf; base; base = base->m_pBaseInterface) {
            if ((base != itf && !base->m_bMapped) || std::find(chain.begin(), chain.end(), base) != chain.end())
                break;
            chain.push_back(base);
            WriteCoClassMethod(classFile, beanInfo, beanFile, base, delegate, creation, signatures, coclass->m_bControl);
        }
    }

    WriteText(classFile, "}\n");
    if (beanInfo)
        WriteBeanInfoClosing(beanFile);

    CloseOutputFile(classFile);
    CloseOutputFile(beanFile);
}

void CDrevikerator::WriteNotImplementedInterfaces(CStdioFile& file, CClass* coclass)
{
    bool listed = false;
    for (const CInterface* itf : coclass->LoadedInterfaces()) {
        if (!itf || !coclass->IsConflictingInterface(itf))
            continue;
        if (!listed) {
            WriteText(file, " *\n * The following interfaces are not implemented because their members may conflict with previously\n * implemented interfaces:\n * <UL>\n");
            listed = true;
        }
        const CString qualified = itf->m_strJavaPackage.IsEmpty() ? itf->m_strName : itf->m_strJavaPackage + "." + itf->m_strName;
        WriteText(file, " *   <LI>" + qualified + ": access this interface by calling getAs" + itf->m_strName + "()\n");
    }
    if (listed)
        WriteText(file, " *</UL>\n");
}
