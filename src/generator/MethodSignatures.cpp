// Method signatures and member comments: the two texts every generated Java method
// declaration is made of (Java interface, proxy class, adapter, coclass delegation).
#include "CDrevikerator.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "InterfaceText.h"

using namespace InterfaceText;

namespace
{
// Direction and optional notes of a parameter line, with its closing parenthesis.
CString ParamNotes(const CParameter* param)
{
    // For an optional in parameter the result reads " (in, optional, pass <default> if not
    // required)\n": the direction clause opens the parenthesis and the optional clause follows it.
    CString notes;
    if (param->m_bIn && param->m_bOut)
        notes += " (in/out: use single element array";
    else if (param->m_bIn)
        notes += " (in";
    else if (param->m_bOut)
        notes += " (out: use single element array";

    if (param->m_bOptional)
    {
        // An out parameter travels in a single element array, so leaving it out means passing a
        // null element; a VARIANT takes null itself; any other type names its default value.
        if (param->m_bOut)
            notes += ", optional, pass single element of null if not required";
        else if (param->m_nVarType == VT_VARIANT)
            notes += ", optional, pass null if not required";
        else
            notes += ", optional, pass " + CDrevikerator::CommentText(param->m_strDefaultValue) + " if not required";
    }
    notes += ")\n";
    return notes;
}
} // namespace

void CDrevikerator::WriteMethodSignature(CMember* member, CString& signature, CString& comment,
                                         CInterface* iface, const CString* javaName)
{
    // A Java name given by the caller replaces the member's own, in the declaration and in the
    // documentation lookup alike.
    const CString& name = javaName ? *javaName : member->m_strName;
    const bool docOn = m_docDatabase.IsDocEnabled();

    // A parameter's or return value's description, linked while documentation is on.
    auto describe = [&](const CParameter* param) {
        // Type names in the description are resolved to Java before the text is linked or escaped.
        CString description = param->ResolveJavaType(param->m_strDescription);
        if (m_docDatabase.IsDocEnabled())
            return m_docDatabase.LinkQualifiedNames(description + " ");
        return CommentText(description);
    };

    signature += "  public " + ReturnType(member) + " " + name + "  (";

    comment += "  /**\n";
    // Without a doc string, the method name stands as the summary line.
    comment += "   * " + CommentText(member->m_strDoc.IsEmpty() ? name : member->m_strDoc) + "\n";
    comment += "   *\n";
    if (docOn)
        comment += " * " +
                   m_docDatabase.GetMemberDoc(iface->GetLibraryPath(), iface->m_strName,
                                              name, member->m_bProperty,
                                              member->m_strComName) +
                   "\n";

    // An event method takes the single event object; its body then reads each parameter from that
    // object's fields.
    if (iface->m_bSourceInterface)
    {
        signature += QualifiedEventClassName(iface, member) + " theEvent";
        comment += "   * @param     theEvent The event\n";
    }
    else
    {
        bool first = true;
        for (INT_PTR i = 0; i < ParamCount(member); ++i)
        {
            const CParameter* param = ParamAt(member, i);
            // Lcid parameters have no place in the Java declaration; the call path supplies the
            // locale.
            if (param->m_bLcid)
                continue;
            // The comma goes before each kept parameter except the first, so a skipped lcid leaves
            // no stray comma.
            if (!first)
                signature += ",";
            first = false;
            signature += "\n              " + param->ResolveJavaType(param->m_strJavaType) + " " +
                         param->m_strName;
            comment += "   * @param     " + param->m_strName + " " + describe(param) + ParamNotes(param);
        }
    }
    signature += ") throws java.io.IOException, com.tovu.plenar.interop.AutomationException";

    if (!ReturnsVoid(member))
        comment += "   * @return    " + describe(member->m_pReturn) + "\n";
    comment += "   * @exception java.io.IOException If there are interop problems.\n";
    comment += "   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component "
               "throws an exception.\n";
    comment += "   */";
}
