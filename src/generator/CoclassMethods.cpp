// The delegating methods of a coclass class: every member of an implemented interface (and of
// its bases) becomes a method that creates the interface's proxy on first use and calls the
// method of the same name on it. One Java method per signature: a repeated signature is
// skipped or written under a new name. A control queues property calls until it is shown.
#include "CDrevikerator.h"

#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "JavaNames.h"
#include "OptionState.h"

namespace {

// Return type, Java name and the Java types of the parameters the Java method has: two members
// with the same key cannot both stand in one class.
CString SignatureKey(CMember* member, const CString& name)
{
    CString key = member->m_pReturn->ResolveJavaType(member->m_pReturn->m_strJavaType) + ":" + name;
    for (int i = 0; i < member->m_arrParams.GetSize(); ++i) {
        CParameter* param = member->GetParam(i);
        if (!param->m_bLcid)
            key += ";" + param->ResolveJavaType(param->m_strJavaType);
    }
    return key;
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

} // namespace

void CDrevikerator::WriteCoClassMethod(CStdioFile& classFile, bool beanInfo, CStdioFile& beanInfoFile, CInterface* iface,
                                       const CString& delegate, const CString& creation, std::unordered_set<std::string>& signatures, bool isControl)
{
    for (int index = 0; index < iface->m_arrMembers.GetSize(); ++index) {
        CMember* member = iface->GetMember(index);
        if (!member)
            continue;

        const CString name = member->m_strName;
        CString javaName = name;
        CString key = SignatureKey(member, name);

        if (!iface->m_bSourceInterface && signatures.contains(key.str())) {
            // The class has this method already: reuse it, or write this one under the first
            // free numbered name.
            if (g_bReuseMethods || GetDontRenameSameMethods())
                continue;
            for (int number = 2;; ++number) {
                CString candidate;
                candidate.Format("%s%d", name.GetString(), number);
                const CString candidateKey = SignatureKey(member, candidate);
                if (!signatures.contains(candidateKey.str())) {
                    javaName = candidate;
                    key = candidateKey;
                    break;
                }
            }
        }
        signatures.insert(key.str());

        if (beanInfo) {
            CString descriptor;
            WritePropertyDescriptor(member, descriptor, iface, &javaName);
            WriteText(beanInfoFile, descriptor);
        }

        // A renamed method calls the proxy method of the member's own name.
        CString signature;
        CString comment;
        WriteMethodSignature(member, signature, comment, iface, &javaName);

        WriteText(classFile, comment + "\n");
        WriteText(classFile, signature + " {\n");

        if (isControl && member->m_bProperty)
            WriteControlQueueing(classFile, member, delegate);

        const CString returnType = member->m_pReturn->ResolveJavaType(member->m_pReturn->m_strJavaType);
        CString arguments;
        if (iface->m_bSourceInterface) {
            arguments = "theEvent";
        } else {
            for (int i = 0; i < member->m_arrParams.GetSize(); ++i) {
                CParameter* param = member->GetParam(i);
                if (param->m_bLcid)
                    continue;
                if (!arguments.IsEmpty())
                    arguments += ",";
                arguments += param->m_strName;
            }
        }

        WriteText(classFile, "    try {\n");
        WriteText(classFile, "      ");
        WriteText(classFile, creation);
        WriteText(classFile, "      ");
        if (returnType != "void")
            WriteText(classFile, "return ");
        WriteText(classFile, delegate + "." + member->m_strName + "(");
        WriteText(classFile, arguments);
        // The caught exception's name takes the clash prefix when a parameter has that name.
        CString caught = "automationException";
        for (int i = 0; i < member->m_arrParams.GetSize() && !iface->m_bSourceInterface; ++i) {
            if (member->GetParam(i)->m_strName == caught) {
                caught = g_strClashPrefix + caught;
                break;
            }
        }
        WriteText(classFile, ");\n    } catch(com.tovu.plenar.interop.AutomationException " + caught + ") {\n");
        WriteText(classFile, "      " + caught + ".fillInStackTrace();\n");
        WriteText(classFile, "      throw " + caught + ";\n");
        WriteText(classFile, "    }\n");
        WriteText(classFile, "  }\n\n");
    }
}

void CDrevikerator::WriteControlQueueing(CStdioFile& classFile, CMember* member, const CString& delegate)
{
    CString testName = member->m_strName;
    testName.MakeLower();
    const CString returnType = member->m_pReturn->ResolveJavaType(member->m_pReturn->m_strJavaType);

    if (StartsWith(testName, "set") || StartsWith(testName, g_strClashPrefix + "set")) {
        // The queue holds one value: the one parameter the Java method has. A setter with
        // more (a put-by-reference can have several) is not queued.
        CParameter* value = nullptr;
        int values = 0;
        for (int i = 0; i < member->m_arrParams.GetSize(); ++i) {
            if (!member->GetParam(i)->m_bLcid) {
                value = member->GetParam(i);
                ++values;
            }
        }
        if (values != 1 || returnType != "void")
            return;
        WriteText(classFile, "    if(" + delegate + " == null) {\n");
        WriteText(classFile, "      zz_queueSet(\"" + delegate + "\", \"" + JavaStringText(member->m_strName) + "\", (" + value->ResolveJavaType(value->m_strJavaType) + ")" + value->m_strName + ");\n");
        WriteText(classFile, "      return;\n");
        WriteText(classFile, "    }\n");
    } else if (StartsWith(testName, "get") || StartsWith(testName, g_strClashPrefix + "get")) {
        if (returnType == "void")
            return;
        WriteText(classFile, "    if(" + delegate + " == null) {\n");
        WriteText(classFile, "      " + returnType + "[] retVal = new " + NewOneElementArray(returnType) + ";\n");
        WriteText(classFile, "      zz_get(\"" + JavaStringText(member->m_strComName) + "\", retVal);\n");
        WriteText(classFile, "      return retVal[0];\n");
        WriteText(classFile, "    }\n");
    } else if ((StartsWith(testName, "is") || StartsWith(testName, g_strClashPrefix + "is")) && returnType == "boolean") {
        WriteText(classFile, "    if(" + delegate + " == null) {\n");
        WriteText(classFile, "      boolean[] retVal = new boolean[1];\n");
        WriteText(classFile, "      zz_get(\"" + JavaStringText(member->m_strComName) + "\", retVal);\n");
        WriteText(classFile, "      return retVal[0];\n");
        WriteText(classFile, "    }\n");
    }
}
