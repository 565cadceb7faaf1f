// The "Generator Options" comment and the header block that opens every generated file.
#include "CDrevikerator.h"

#include "CType.h"
#include "OptionState.h"

void CDrevikerator::BuildOptionsComment()
{
    CString text = " *\n * Generator Options:\n";
    text += CString(" * PromptForTypeLibraries = ") + BoolText(g_bPromptForTypeLibraries) + "\n";
    text += " * ClashPrefix = " + g_strClashPrefix + "\n";
    text += CString(" * LowerCaseMemberNames = ") + BoolText(GetLowerCaseMemberNames()) + "\n";
    text += CString(" * IDispatchOnly = ") + BoolText(m_bIDispatchOnly) + "\n";
    text += CString(" * RetryOnReject = ") + BoolText(m_bRetryOnReject) + "\n";
    text += CString(" * AwtForOcxs = ") + BoolText(m_bAwtForOcxs) + "\n";
    text += CString(" * ArraysAsObjects = ") + BoolText(GetArraysAsObjects()) + "\n";
    text += CString(" * DontRenameSameMethods = ") + BoolText(GetDontRenameSameMethods()) + "\n";
    text += CString(" * ImplementConflictingInterfaces = ")
            + BoolText(g_bImplementConflictingInterfaces) + "\n";
    text += CString(" * ReuseMethods = ") + BoolText(g_bReuseMethods) + "\n";
    text += CString(" * RenameConflictingInterfaceMethods = ")
            + BoolText(g_bRenameConflictingInterfaceMethods) + "\n";
    text += CString(" * GenBeanInfo = ") + BoolText(g_bGenBeanInfo) + "\n";
    text += " * GenerateJavadoc = " + CommentText(g_strJavadocDir) + "\n";
    m_strOptionsComment = text;
}

const char* CDrevikerator::BoolText(bool value)
{
    return value ? "True" : "False";
}

CString CDrevikerator::GetDateText()
{
    return FormatDateText(GetGenerationDate());
}

CString CDrevikerator::CommentText(const CString& text)
{
    CString result;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char ch = text[i];
        if (ch == '\\') {
            // javac reads a backslash run of odd length before 'u' as a unicode escape, also
            // inside comments; one more backslash makes the run even.
            int end = i;
            while (end < length && text[end] == '\\')
                ++end;
            const int run = end - i;
            result += CString('\\', run);
            if (run % 2 == 1 && end < length && text[end] == 'u')
                result += '\\';
            i = end - 1;
            continue;
        }
        result += ch;
        if (ch == '*' && i + 1 < length && text[i + 1] == '/')
            result += '\\';
    }
    return result;
}

void CDrevikerator::WriteHeaderTop(CStdioFile& file, HeaderKind kind, CType* type,
                                   const CString& date, const CString& titleName,
                                   const CString* package)
{
    const CString& javaPackage = package ? *package : type->m_strJavaPackage;
    const CString name = titleName.IsEmpty() ? type->m_strName : titleName;
    const bool docOn = m_docDatabase.IsDocEnabled();

    if (!javaPackage.IsEmpty())
        WriteText(file, "package " + javaPackage + ";\n\n");

    const char* importLine = "";
    const char* title = "";
    bool resourceCheck = true;
    switch (kind) {
    case HeaderEnum:
        title = " * Constants from ";
        break;
    case HeaderCoClass:
        importLine = "import com.tovu.plenar.interop.*;\n\n";
        title = " * COM Class '";
        break;
    case HeaderBeanInfo:
        title = " * BeanInfo for COM Class '";
        resourceCheck = false;
        break;
    case HeaderInterface:
        title = " * COM Interface '";
        break;
    case HeaderProxy:
        importLine = "import com.tovu.plenar.interop.*;\n";
        title = " * Proxy for COM Interface '";
        resourceCheck = false;
        break;
    case HeaderAdapter:
        title = " * Adapter for COM Event Interface '";
        resourceCheck = false;
        break;
    case HeaderEventClass:
        importLine = "import com.tovu.plenar.interop.*;\n\n";
        title = " * Event Class '";
        break;
    case HeaderRecord:
        importLine = "import com.tovu.plenar.interop.*;\n\n";
        title = " * COM Struct '";
        break;
    case HeaderModule:
        importLine = "import com.tovu.plenar.interop.*;\n\n";
        title = " * COM Module '";
        break;
    }
    WriteText(file, importLine);

    // The BeanInfo file has no comment at all while documentation is on.
    if (kind == HeaderBeanInfo && docOn)
        return;
    WriteText(file, "/**\n");
    if (kind == HeaderProxy) {
        if (docOn) {
            WriteText(file, " * @serial exclude \n");
            WriteText(file, " * " + m_docDatabase.GetCustomTag() + "\n\n");
        } else {
            WriteText(file, " * Internal use class\n");
        }
    }
    if (docOn)
        return;

    const char* afterName = kind == HeaderEnum ? "' enum. Generated " : "'. Generated ";
    WriteText(file, title + name + afterName + date + "\n");
    const CString path = CommentText(type->GetLibraryPath());
    if (kind == HeaderEventClass)
        WriteText(file, " * from '" + path + "<P>'\n");
    else
        WriteText(file, " * from '" + path + "'<P>\n");
    if (resourceCheck)
        EnsureResourceDll();
}

void CDrevikerator::WriteHeaderBody(CStdioFile& file, HeaderKind kind, CType* type,
                                    const CString* docText)
{
    const bool docOn = m_docDatabase.IsDocEnabled();
    const bool hasDescription = kind != HeaderBeanInfo && kind != HeaderAdapter
                                && kind != HeaderEventClass;
    if (hasDescription && !type->m_strDoc.IsEmpty()) {
        const CString doc = CommentText(type->m_strDoc);
        if (docOn)
            WriteText(file, " * " + doc + "\n");
        else if (kind == HeaderCoClass || kind == HeaderRecord || kind == HeaderModule)
            WriteText(file, " * Description '<B>" + doc + "</B>'\n");
        else
            WriteText(file, " * Description: '<B>" + doc + "</B>'\n");
    }

    if (docOn) {
        if (docText) {
            WriteText(file, " * " + *docText + "\n");
            return;
        }
        const CString path = type->GetLibraryPath();
        switch (kind) {
        case HeaderInterface:
        case HeaderProxy:
            WriteText(file, " * " + m_docDatabase.GetInterfaceDoc(path, type->m_strName, true) + "\n");
            break;
        case HeaderEnum:
        case HeaderCoClass:
        case HeaderRecord:
        case HeaderModule:
            WriteText(file, " * " + m_docDatabase.GetTypeDoc(path, type->m_strName) + "\n");
            break;
        default:
            break;
        }
        return;
    }

    if (kind != HeaderAdapter)
        WriteText(file, m_strOptionsComment);
}

void CDrevikerator::WriteFileHeader(CStdioFile& file, HeaderKind kind, CType* type,
                                    const CString& date)
{
    WriteHeaderTop(file, kind, type, date);
    if (kind == HeaderBeanInfo && m_docDatabase.IsDocEnabled())
        return;
    WriteHeaderBody(file, kind, type);
    WriteText(file, " */\n");
}
