/*
 * Builds a member's Javadoc comment and its Java signature as one text, printed into the caller's
 * CString. Descriptions and types are resolved through InterfaceText's "%T" resolution and, while
 * documentation is on, linked by DocLookups. A member of a source interface gets one theEvent
 * parameter of its event class in place of its own; lcid parameters are left out of both comment
 * and signature. The result says whether the text may hold a NUL, and signatureStart marks where
 * the signature begins.
 */
#include "MethodSignatures.h"

#include "DocLookups.h"
#include "FileHeader.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "CStringUtil.h"
#include "InterfaceText.h"
#include "Printer.h"

using namespace InterfaceText;

namespace {
// A parameter's comment line: its name, its description, then its direction and optional notes
// in parentheses.
void PrintParamLine(Printer& printer, const CParameter* param, const CString& description)
{
    // The parenthesis opened here is closed by the final ")" of the printed line.
    const char* direction = "";
    if (param->m_bIn && param->m_bOut)
        direction = " (in/out: use single element array";
    else if (param->m_bIn)
        direction = " (in";
    else if (param->m_bOut)
        direction = " (out: use single element array";

    const char* optional = "";
    // Example: an optional in parameter of a non-variant type with default "0" prints "(in,
    // optional, pass 0 if not required)".
    if (param->m_bOptional) {
        if (param->m_bOut) {
            optional = ", optional, pass single element of null if not required";
        } else if (param->m_nVarType == VT_VARIANT) {
            optional = ", optional, pass null if not required";
        } else {
            printer.Print("   * @param     $name$ $description$$direction$, optional, pass $default$ if not "
                          "required)\n",
                          "name", param->m_strName, "description", description, "direction", direction,
                          "default", drevik::FileHeader::CommentText(param->m_strDefaultValue));
            return;
        }
    }
    printer.Print("   * @param     $name$ $description$$direction$$optional$)\n", "name", param->m_strName,
                  "description", description, "direction", direction, "optional", optional);
}
}  // namespace

bool drevik::WriteMethodDeclaration(const DocLookups& doc, const CMember* member, CString& declaration,
                                    int& signatureStart, const CInterface* iface, const CString* javaName,
                                    Printer::Form form)
{
    const CString& name = javaName ? *javaName : member->m_strName.Text();
    const bool docOn = doc.IsDocEnabled();

    // A parameter's or return value's description, linked while documentation is on; made in
    // buffers that the next description takes again.
    CString resolved, changed, linked;
    // The result refers to one of the shared buffers, so each description is printed before the
    // next call overwrites it.
    auto describe = [&](const CParameter* param) -> const CString& {
        const CString& description = ResolvedType(param, param->m_strDescription, resolved);
        if (doc.IsDocEnabled()) {
            // A blank is appended before linking.
            linked = doc.LinkQualifiedNames(CStringUtil::CommentText(description, changed) + " ");
            return linked;
        }
        return CStringUtil::CommentText(description, changed);
    };

    Printer text(declaration, Printer::kWholeText, form);
    // Resolved type texts are made in a buffer the thread keeps.
    thread_local CString typeText;
    // returnType may refer to typeText, which the parameter loop overwrites, so it is printed
    // before that loop.
    const CString& returnType = ResolvedType(member->m_pReturn, member->m_pReturn->m_strJavaType, typeText);

    CString changedDoc;
    // A member with no doc text is described by its name.
    text.Print(
        "  /**\n"
        "   * $doc$\n"
        "   *\n",
        "doc",
        CStringUtil::CommentText(member->m_strDoc.IsEmpty() ? name : member->m_strDoc.Text(), changedDoc));
    if (docOn)
        text.Print(" * $doc$\n", "doc",
                   doc.GetMemberDoc(iface->GetLibraryPath(), doc.GetComTypeName(iface), name,
                                    member->m_bProperty, member->m_strComName));
    if (iface->m_bSourceInterface) {
        text.Print("   * @param     theEvent The event\n");
    } else {
        for (INT_PTR i = 0; i < ParamCount(member); ++i) {
            const CParameter* param = ParamAt(member, i);
            if (!param->m_bLcid)
                PrintParamLine(text, param, describe(param));
        }
    }
    // Compared after resolution, so a void return gets no @return line.
    if (returnType.str() != "void")
        text.Print("   * @return    $description$\n", "description", describe(member->m_pReturn));
    text.Print("   * @exception java.io.IOException If there are interop problems.\n"
               "   * @exception com.tovu.plenar.interop.AutomationException If the Kelpo component throws an "
               "exception.\n"
               "   */\n");

    // The text's length before the signature is where the signature begins.
    signatureStart = text.TextLength();
    text.Print("  public $type$ $name$  (", "type", returnType, "name", name);
    if (iface->m_bSourceInterface) {
        text.Print("$event$ theEvent", "event", QualifiedEventClassName(iface, member));
    } else {
        // Each parameter stands on its own line under 14 blanks, with a comma after all but the
        // last: "(\n              int a,\n              String b)".
        const char* separator = "";
        for (INT_PTR i = 0; i < ParamCount(member); ++i) {
            const CParameter* param = ParamAt(member, i);
            if (param->m_bLcid)
                continue;
            text.Print("$separator$\n"
                       "              $type$ $name$",
                       "separator", separator, "type", ResolvedType(param, param->m_strJavaType, typeText),
                       "name", param->m_strName);
            separator = ",";
        }
    }
    text.Print(") throws java.io.IOException, com.tovu.plenar.interop.AutomationException");
    return text.MayHoldNul();
}
