/*
 * Writes a coclass's Java class and, for a visible control when the option is on, its
 * bean-information class in step with it. Write opens both files and calls the parts in a fixed
 * order, with each bean-information step placed between the matching class steps. The constructor
 * settles the implemented interfaces and the first delegate field once. The dispatch accessor,
 * equals and every proxy constructor name that first delegate. A conflicting interface keeps a
 * proxy field but gets neither an implements entry nor delegating methods.
 */
#include "CoclassWriter.h"

#include "CClass.h"
#include "WriterContext.h"
#include "CInterface.h"
#include "CoclassText.h"
#include "OptionState.h"

#include <algorithm>

namespace {

bool WritesBeanInfo(const CClass& coclass)
{
    // The constructor caches this answer in m_beanInfo.
    return g_bGenBeanInfo && coclass.m_bControl && !coclass.m_bHidden;
}

}  // namespace

std::vector<OutputFileName> CoclassWriter::OutputFiles(const CClass& coclass)
{
    // A coclass without interfaces gets an empty list. Otherwise the class file comes first,
    // followed by the bean file when WritesBeanInfo holds.
    if (!coclass.HadInterfaces())
        return {};
    std::vector<OutputFileName> files = {ClassFile(coclass)};
    if (WritesBeanInfo(coclass))
        files.push_back(BeanInfoWriter::OutputFile(coclass));
    return files;
}

OutputFileName CoclassWriter::ClassFile(const CClass& coclass)
{
    return {coclass.m_strName, ".java"};
}

CoclassWriter::CoclassWriter(const drevik::WriterContext& context, const CClass& coclass,
                             const CString& directory)
    : m_context(context), m_coclass(coclass), m_directory(directory), m_beanInfo(WritesBeanInfo(coclass)),
      m_printer(context.Output()), m_beanInfoWriter(context, coclass, directory)
{
    // The first interface named IUnknown left the coclass before writing began
    // (CClass::RemoveUnknownInterface).
    for (int i = 0; i < coclass.m_arrInterfaces.GetSize(); ++i)
        if (const CInterface* itf = coclass.GetInterface(i))
            m_implemented.push_back(itf);
    // Null interface slots are skipped. IGrid as the first interface gives d_IGridProxy; with no
    // interfaces, a Dispatch field named d_dispatchProxy takes its place.
    m_firstDelegate = m_implemented.empty() ? CString("d_dispatchProxy") : CoClassDelegate(m_implemented[0]);
}

void CoclassWriter::Write()
{
    m_printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, ClassFile(m_coclass)));
    if (m_beanInfo)
        m_beanInfoWriter.Open();

    // One date text serves both headers.
    const CString date = drevik::FileHeader::GetDateText();
    WriteHeader(date);
    WriteClassLine();
    // The frame opens the bean file's try block. Event sets and descriptors written later all land
    // inside it.
    if (m_beanInfo)
        m_beanInfoWriter.WriteFrame();

    WriteFields();
    WriteObjectMethods();

    // Listener methods per source interface; the default source also gets its event set in
    // the bean information.
    for (int i = 0; i < m_coclass.m_arrSourceInterfaces.GetSize(); ++i) {
        const CInterface* source = m_coclass.GetSourceInterface(i);
        if (!source)
            continue;
        WriteListenerMethods(*source);
        // Every source interface gets listener methods, but only the default source gets an event
        // set.
        if (m_beanInfo && source == m_coclass.m_pDefaultSource)
            m_beanInfoWriter.WriteEventSetDescriptor(*source);
    }

    WriteConstructors();
    WriteRelease();
    // WriteMethods also writes each bean descriptor, so WriteClosing for the bean file must follow
    // the delegations.
    WriteDelegations();

    m_printer.Print("}\n");
    if (m_beanInfo)
        m_beanInfoWriter.WriteClosing();
    m_printer.Close();
    m_beanInfoWriter.Close();
}

void CoclassWriter::WriteHeader(const CString& date)
{
    m_context.Header().WriteHeaderTop(m_printer, drevik::FileHeader::HeaderCoClass, &m_coclass, date);
    m_context.Header().WriteHeaderBody(m_printer, drevik::FileHeader::HeaderCoClass, &m_coclass);
    if (m_beanInfo)
        m_beanInfoWriter.WriteHeader(date);
    WriteNotImplementedInterfaces();
    m_printer.Print(" */\n");
}

void CoclassWriter::WriteNotImplementedInterfaces()
{
    // The heading is printed before the first conflicting interface only, and </UL> only if
    // something was listed. IBar in package lib reads lib.IBar, reached through getAsIBar().
    bool listed = false;
    for (const CInterface* itf : m_coclass.LoadedInterfaces()) {
        if (!itf || !m_coclass.IsConflictingInterface(itf))
            continue;
        if (!listed) {
            m_printer.Print(
                " *\n"
                " * The following interfaces are not implemented because their members may conflict with "
                "previously\n"
                " * implemented interfaces:\n"
                " * <UL>\n");
            listed = true;
        }
        m_printer.Print(" *   <LI>$interface$: access this interface by calling getAs$name$()\n", "interface",
                        itf->m_strJavaPackage.IsEmpty() ? itf->m_strName
                                                        : itf->m_strJavaPackage + "." + itf->m_strName,
                        "name", itf->m_strName);
    }
    if (listed)
        m_printer.Print(" *</UL>\n");
}

void CoclassWriter::WriteClassLine()
{
    // A conflicting interface is printed inside a comment, so the class does not implement it
    // while the text still shows it.
    m_printer.Print("public class $name$$base$ implements com.tovu.plenar.interop.RemoteObjRef", "name",
                    m_coclass.m_strName, "base",
                    m_coclass.m_bControl ? " extends com.tovu.plenar.interop.Ocx" : "");
    if (m_beanInfo)
        m_beanInfoWriter.WriteClassLine();
    for (const CInterface* itf : m_implemented) {
        if (m_coclass.IsConflictingInterface(itf))
            m_printer.Print(" /*, $interface$ */", "interface", itf->GetQualifiedName());
        else
            m_printer.Print(", $interface$", "interface", itf->GetQualifiedName());
    }
    m_printer.Print(" {\n"
                    "\n");
}

void CoclassWriter::WriteFields()
{
    const drevik::DocLookups& doc = m_context.Doc();
    if (doc.IsDocEnabled())
        m_printer.PrintRaw(m_context.Header().ShortTagBlock());
    // The CLSID constant holds the GUID as it is. The public getter wraps it in braces.
    m_printer.Print("  private static final String CLSID = \"$clsid$\";\n"
                    "\n",
                    "clsid", m_coclass.m_strGuid);
    if (m_coclass.m_bCanCreate && GetMakeClsidsPublic())
        m_printer.Print(" /**\n"
                        "  * getClsid. \n"
                        "  */\n"
                        "  public static String getClsid() { return \"{$clsid$}\"; }\n"
                        "\n",
                        "clsid", m_coclass.m_strGuid);

    m_printer.Print("  // Interface delegates\n");
    // Each implemented interface, conflicting or not, gets a proxy field that starts as null.
    for (const CInterface* itf : m_implemented) {
        if (doc.IsDocEnabled())
            m_printer.Print(" /** \n"
                            "  * $tag$\n"
                            "  */ \n",
                            "tag", doc.GetCustomTag());
        m_printer.Print("  private $proxy$ $delegate$ = null;\n", "proxy", CoClassProxyClass(itf), "delegate",
                        CoClassDelegate(itf));
    }
    if (m_implemented.empty())
        m_printer.Print("  private $class$ $delegate$ = null;\n", "class", kCoClassDispatchClass, "delegate",
                        m_firstDelegate);
}

void CoclassWriter::WriteObjectMethods()
{
    // equals and hashCode; a control inherits hashCode from its base class.
    m_printer.Print("\n"
                    "  /** Compare this object with another */\n"
                    "  public boolean equals(Object o) { \n"
                    "\tif(java.beans.Beans.isDesignTime()) return super.equals(o);\n"
                    "\telse return getPondrelDispatch() == null ? false : getPondrelDispatch().equals(o);\n"
                    "  }\n"
                    "\n");
    // equals uses the superclass at design time and otherwise compares with the first delegate.
    // hashCode, for a non-control only, gives 0 while that delegate is null.
    if (!m_coclass.m_bControl)
        m_printer.Print("\n"
                        "  /** the hashcode for this object */\n"
                        "  public int hashCode() { \n"
                        " return getPondrelDispatch() == null ? 0 : getPondrelDispatch().hashCode(); \n"
                        " }\n"
                        "\n");

    // The dispatch accessor.
    m_printer.Print(" /**\n ");
    if (m_context.Doc().IsDocEnabled())
        m_printer.Print("   * $tag$\n", "tag", m_context.Doc().GetCustomTag());
    // The accessor returns the first delegate field as it stands.
    m_printer.Print(
        "   * @deprecated Internal use only.    */\n"
        "  public com.tovu.plenar.interop.Dispatch getPondrelDispatch() {  return $delegate$; }\n",
        "delegate", m_firstDelegate);
}

void CoclassWriter::WriteRelease()
{
    const drevik::DocLookups& doc = m_context.Doc();
    m_printer.Print("  /**\n");
    if (doc.IsDocEnabled())
        m_printer.Print("   * $tag$\n", "tag", doc.GetCustomTag());
    m_printer.Print("   * Release a $name$.\n"
                    "   */\n"
                    "  public void release() {\n",
                    "name", m_coclass.m_strName);
    for (const CInterface* itf : m_implemented)
        m_printer.Print("    com.tovu.plenar.interop.Cleaner.release($delegate$);\n", "delegate",
                        CoClassDelegate(itf));
    if (m_implemented.empty())
        m_printer.Print("    com.tovu.plenar.interop.Cleaner.release($delegate$);\n", "delegate",
                        m_firstDelegate);
    m_printer.Print("  }\n"
                    "\n");
}

void CoclassWriter::WriteDelegations()
{
    // Every non-conflicting interface with its base chain, each member passed on to the proxy
    // of the implemented interface at the head of the chain. The chain ends at the first base
    // outside the mapped libraries: the Java interface does not extend it, and the proxy does
    // not have its methods. A base met again (a damaged library whose bases form a cycle) ends
    // the chain too.
    for (const CInterface* itf : m_implemented) {
        if (m_coclass.IsConflictingInterface(itf))
            continue;
        const CString delegate = CoClassDelegate(itf);
        // The same lines open every method of the chain: made once, with the file's line ends.
        const Printer::Form form = m_printer.TextForm();
        CString creationText;
        bool mayHoldNul;
        {
            // Printed once per interface in the output's current form, then reused by every method
            // of the chain. For IBar after a first interface IFoo: if (d_IBarProxy == null)
            // d_IBarProxy = new <qualified IBar>Proxy(d_IFooProxy);
            Printer creationPrinter(creationText, Printer::kWholeText, form);
            creationPrinter.Print("if ($delegate$ == null)\n"
                                  "        $delegate$ = new $proxy$($first$);\n",
                                  "delegate", delegate, "proxy", CoClassProxyClass(itf), "first",
                                  m_firstDelegate);
            mayHoldNul = creationPrinter.MayHoldNul();
        }
        const Printer::Formed creation{creationText, form, mayHoldNul};
        std::vector<const CInterface*> chain;
        // The head is kept even when unmapped. Example: IGrid extends the mapped IGridBase, whose
        // base is unmapped. The chain is IGrid then IGridBase, and both delegate through
        // d_IGridProxy.
        for (const CInterface* base = itf; base; base = base->m_pBaseInterface) {
            if ((base != itf && !base->m_bMapped)
                || std::find(chain.begin(), chain.end(), base) != chain.end())
                break;
            chain.push_back(base);
            WriteMethods(*base, delegate, creation);
        }
    }
}
