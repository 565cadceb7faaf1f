// The delegating methods of a coclass class: every member of an implemented interface (and of
// its bases) becomes a method that creates the interface's proxy on first use and calls the
// method of the same name on it. One Java method per signature: a repeated signature is
// skipped or written under a new name. A control queues property calls until it is shown.
#include "CoclassWriter.h"

#include "WriterContext.h"
#include "MethodSignatures.h"
#include "SignatureShelves.h"

#include "CClass.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "InterfaceText.h"
#include "JavaNames.h"
#include "OptionState.h"

#include <string>
#include <string_view>

namespace {

// The name of the exception a delegating method catches.
// (A parameter's name is compared whole, a NUL in it included.)
constexpr std::string_view kCaughtException = "automationException";

// Return type, Java name and the Java types of the parameters the Java method has, into key:
// two members with the same key cannot both stand in one class.
void SignatureKey(std::string& key, const CMember& member, const CString& name)
{
    key.clear();
    member.m_pReturn->AppendResolved(key, member.m_pReturn->m_strJavaType);
    key += ':';
    key += name.str();
    for (int i = 0; i < member.m_arrParams.GetSize(); ++i) {
        const CParameter* param = member.GetParam(i);
        if (!param->m_bLcid) {
            key += ';';
            param->AppendResolved(key, param->m_strJavaType);
        }
    }
}

bool StartsWith(const CString& text, const CString& start)
{
    return text.Left(start.GetLength()) == start;
}

// "T[1]" for the array type T, the [1] going before the first "[]": String[] gives String[1][].
CString NewOneElementArray(const CString& type)
{
    const int brackets = type.Find("[]");
    if (brackets < 0)
        return type + "[1]";
    return type.Left(brackets) + "[1]" + type.Mid(brackets);
}

}  // namespace

void CoclassWriter::WriteMethods(const CInterface& iface, const CString& delegate,
                                 const Printer::Formed& creation)
{
    // The texts of a method under the member's own name are the interface writer's too.
    SignatureShelf* const shelf = m_context.Shelves().ForKeeping(m_coclass, iface);
    for (int index = 0; index < iface.m_arrMembers.GetSize(); ++index) {
        const CMember* member = iface.GetMember(index);
        if (!member)
            continue;

        CString newName;
        if (!ClaimMethodName(*member, iface, newName))
            continue;
        const CString& javaName = newName.IsEmpty() ? member->m_strName.Text() : newName;
        if (m_beanInfo)
            m_beanInfoWriter.WriteDescriptor(*member, iface, javaName);
        const bool mayHoldNul = WriteMethod(*member, iface, javaName, delegate, creation);
        if (shelf && newName.IsEmpty())
            shelf->Keep(index, m_declaration.str(), static_cast<std::size_t>(m_signatureStart),
                        m_printer.TextForm(), mayHoldNul);
    }
}

bool CoclassWriter::ClaimMethodName(const CMember& member, const CInterface& iface, CString& newName)
{
    // Each key is hashed once, for the look-up and the insertion both.
    const CString& name = member.m_strName;
    SignatureKey(m_key, member, name);
    drevik::HashedText key{m_key, drevik::TextHash(m_key)};
    bool present = m_signatures.contains(key);
    if (present && !iface.m_bSourceInterface) {
        // The class has this method already: reuse it, or write this one under the first
        // free numbered name.
        if (g_bReuseMethods || GetDontRenameSameMethods())
            return false;
        for (int number = 2; present; ++number) {
            newName = CString(name.GetString()) + CString(std::to_string(number));
            SignatureKey(m_key, member, newName);
            key = drevik::HashedText{m_key, drevik::TextHash(m_key)};
            present = m_signatures.contains(key);
        }
    }
    if (!present)
        m_signatures.insert(drevik::HashedText{m_keptKeys.Keep(m_key), key.hash});
    return true;
}

bool CoclassWriter::WriteMethod(const CMember& member, const CInterface& iface, const CString& javaName,
                                const CString& delegate, const Printer::Formed& creation)
{
    // A renamed method calls the proxy method of the member's own name.
    const Printer::Form form = m_printer.TextForm();
    m_declaration.Empty();
    const bool mayHoldNul = drevik::WriteMethodDeclaration(m_context.Doc(), &member, m_declaration,
                                                           m_signatureStart, &iface, &javaName, form);
    m_printer.Print("$declaration$ {\n", "declaration", Printer::Formed{m_declaration, form, mayHoldNul});

    if (m_coclass.m_bControl && member.m_bProperty)
        WriteControlQueueing(member, delegate);

    CString& arguments = m_arguments;
    arguments.Empty();
    if (iface.m_bSourceInterface) {
        arguments = "theEvent";
    } else {
        for (int i = 0; i < member.m_arrParams.GetSize(); ++i) {
            const CParameter* param = member.GetParam(i);
            if (param->m_bLcid)
                continue;
            if (!arguments.IsEmpty())
                arguments += ",";
            arguments += param->m_strName;
        }
    }
    // The caught exception's name takes the clash prefix when a parameter has that name.
    bool prefixed = false;
    for (int i = 0; i < member.m_arrParams.GetSize() && !iface.m_bSourceInterface && !prefixed; ++i)
        prefixed = member.GetParam(i)->m_strName.Text().str() == kCaughtException;

    m_printer.Print("    try {\n"
                    "      $creation$"
                    "      $return$$delegate$.$name$($arguments$$end$",
                    "creation", creation, "return", InterfaceText::ReturnsVoid(&member) ? "" : "return ",
                    "delegate", delegate, "name", member.m_strName, "arguments", arguments, "end",
                    MethodEnd(prefixed));
    return mayHoldNul;
}

Printer::Formed CoclassWriter::MethodEnd(bool prefixed)
{
    MadeEnd& made = m_methodEnds[prefixed ? 1 : 0];
    const Printer::Form form = m_printer.TextForm();
    if (!made.made || made.form != form) {
        const CString exception(kCaughtException.data());
        const CString caught = prefixed ? g_strClashPrefix + exception : exception;
        made.text.Empty();
        Printer end(made.text, Printer::kWholeText, form);
        end.Print(");\n"
                  "    } catch(com.tovu.plenar.interop.AutomationException $caught$) {\n"
                  "      $caught$.fillInStackTrace();\n"
                  "      throw $caught$;\n"
                  "    }\n"
                  "  }\n"
                  "\n",
                  "caught", caught);
        made.mayHoldNul = end.MayHoldNul();
        made.form = form;
        made.made = true;
    }
    return Printer::Formed{made.text, form, made.mayHoldNul};
}

void CoclassWriter::WriteControlQueueing(const CMember& member, const CString& delegate)
{
    CString testName = member.m_strName;
    testName.MakeLower();
    const CString returnType = member.m_pReturn->ResolveJavaType(member.m_pReturn->m_strJavaType);

    if (StartsWith(testName, "set") || StartsWith(testName, g_strClashPrefix + "set")) {
        // The queue holds one value: the one parameter the Java method has. A setter with
        // more (a put-by-reference can have several) is not queued.
        const CParameter* value = nullptr;
        int values = 0;
        for (int i = 0; i < member.m_arrParams.GetSize(); ++i) {
            if (!member.GetParam(i)->m_bLcid) {
                value = member.GetParam(i);
                ++values;
            }
        }
        if (values != 1 || returnType != "void")
            return;
        m_printer.Print("    if($delegate$ == null) {\n"
                        "      zz_queueSet(\"$delegate$\", \"$name$\", ($type$)$value$);\n"
                        "      return;\n"
                        "    }\n",
                        "delegate", delegate, "name", JavaStringText(member.m_strName), "type",
                        value->ResolveJavaType(value->m_strJavaType), "value", value->m_strName);
    } else if (StartsWith(testName, "get") || StartsWith(testName, g_strClashPrefix + "get")) {
        if (returnType == "void")
            return;
        m_printer.Print("    if($delegate$ == null) {\n"
                        "      $type$[] retVal = new $array$;\n"
                        "      zz_get(\"$property$\", retVal);\n"
                        "      return retVal[0];\n"
                        "    }\n",
                        "delegate", delegate, "type", returnType, "array", NewOneElementArray(returnType),
                        "property", JavaStringText(member.m_strComName));
    } else if ((StartsWith(testName, "is") || StartsWith(testName, g_strClashPrefix + "is"))
               && returnType == "boolean") {
        m_printer.Print("    if($delegate$ == null) {\n"
                        "      boolean[] retVal = new boolean[1];\n"
                        "      zz_get(\"$property$\", retVal);\n"
                        "      return retVal[0];\n"
                        "    }\n",
                        "delegate", delegate, "property", JavaStringText(member.m_strComName));
    }
}
