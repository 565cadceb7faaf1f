// The "Generator Options" comment and the header block that opens every generated file.
#include "CDrevikerator.h"

#include "Printer.h"

#include "CStringUtil.h"
#include "CType.h"
#include "OptionState.h"

// Builds the "Generator Options" text once and stores it in `m_strOptionsComment`.
// `WriteHeaderBody` prints that stored text, so a change to the options after this call does not
// reach files written later. Flags print as True or False through `BoolText`, and string options
// pass through `CommentText`.
void CDrevikerator::BuildOptionsComment()
{
    CString text = " *\n * Generator Options:\n";
    text += CString(" * PromptForTypeLibraries = ") + BoolText(g_bPromptForTypeLibraries) + "\n";
    text += " * ClashPrefix = " + CommentText(g_strClashPrefix) + "\n";
    text += CString(" * LowerCaseMemberNames = ") + BoolText(GetLowerCaseMemberNames()) + "\n";
    text += CString(" * IDispatchOnly = ") + BoolText(m_bIDispatchOnly) + "\n";
    text += CString(" * RetryOnReject = ") + BoolText(m_bRetryOnReject) + "\n";
    text += CString(" * AwtForOcxs = ") + BoolText(m_bAwtForOcxs) + "\n";
    text += CString(" * ArraysAsObjects = ") + BoolText(GetArraysAsObjects()) + "\n";
    text += CString(" * DontRenameSameMethods = ") + BoolText(GetDontRenameSameMethods()) + "\n";
    text +=
        CString(" * ImplementConflictingInterfaces = ") + BoolText(g_bImplementConflictingInterfaces) + "\n";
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

// `lastDate` starts at -1, so the first call on each thread formats the date. Later calls format
// again only when `GetGenerationDate` returns a different value, or when the text kept is empty.
CString CDrevikerator::GetDateText()
{
    // Each thread keeps the text of the last date it wrote.
    thread_local DATE lastDate = -1;
    thread_local CString lastText;
    const DATE date = GetGenerationDate();
    if (date != lastDate || lastText.IsEmpty()) {
        lastText = FormatDateText(date);
        lastDate = date;
    }
    return lastText;
}

CString CDrevikerator::CommentText(const CString& text)
{
    return CStringUtil::CommentText(text);
}

namespace {

// What the header block of each kind of file says before the type's name.
struct HeaderTexts {
    // The defaults hold for any kind `TextsOf` does not set: no import line, an empty title and
    // the resource check on.
    const char* importLine = "";
    const char* title = "";
    // Whether the writer checks the resource module after the title (files that are written
    // beside another one of the same type leave it to that one).
    bool resourceCheck = true;
};

// Only the importLine, title and resourceCheck fields differ per kind. The coclass, event class,
// record and module kinds put a blank line after the import, while the proxy kind does not.
HeaderTexts TextsOf(CDrevikerator::HeaderKind kind)
{
    HeaderTexts texts;
    switch (kind) {
    case CDrevikerator::HeaderEnum:
        texts.title = " * Constants from ";
        break;
    case CDrevikerator::HeaderCoClass:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * COM Class '";
        break;
    case CDrevikerator::HeaderBeanInfo:
        texts.title = " * BeanInfo for COM Class '";
        texts.resourceCheck = false;
        break;
    case CDrevikerator::HeaderInterface:
        texts.title = " * COM Interface '";
        break;
    case CDrevikerator::HeaderProxy:
        texts.importLine = "import com.tovu.plenar.interop.*;\n";
        texts.title = " * Proxy for COM Interface '";
        texts.resourceCheck = false;
        break;
    case CDrevikerator::HeaderAdapter:
        texts.title = " * Adapter for COM Event Interface '";
        texts.resourceCheck = false;
        break;
    case CDrevikerator::HeaderEventClass:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * Event Class '";
        break;
    case CDrevikerator::HeaderRecord:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * COM Struct '";
        break;
    case CDrevikerator::HeaderModule:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * COM Module '";
        break;
    }
    return texts;
}

}  // namespace

void CDrevikerator::WriteHeaderTop(Printer& printer, HeaderKind kind, const CType* type, const CString& date,
                                   const CString& titleName, const CString* package)
{
    const CString& javaPackage = package ? *package : type->m_strJavaPackage;
    const CString name = titleName.IsEmpty() ? type->m_strName : titleName;
    const bool docOn = m_docDatabase.IsDocEnabled();

    if (!javaPackage.IsEmpty())
        printer.Print("package $package$;\n\n", "package", javaPackage);

    const HeaderTexts texts = TextsOf(kind);
    const char* importLine = texts.importLine;
    const char* title = texts.title;
    const bool resourceCheck = texts.resourceCheck;
    printer.PrintRaw(importLine);

    // The BeanInfo file has no comment at all while documentation is on.
    if (kind == HeaderBeanInfo && docOn)
        return;
    printer.Print("/**\n");
    // A proxy's comment carries "@serial exclude" and the custom tag when documentation is on, and
    // "Internal use class" when it is off.
    if (kind == HeaderProxy) {
        if (docOn) {
            printer.Print(" * @serial exclude \n");
            printer.Print(" * $tag$\n\n", "tag", m_docDatabase.GetCustomTag());
        } else {
            printer.Print(" * Internal use class\n");
        }
    }
    // With documentation on, the title, date and library path are left out, and so is the resource
    // check below.
    if (docOn)
        return;

    const char* afterName = kind == HeaderEnum ? "' enum. Generated " : "'. Generated ";
    printer.Print("$title$$name$$after$$date$\n", "title", title, "name", name, "after", afterName, "date",
                  date);
    const CString path = CommentText(type->GetLibraryPath());
    // The two forms differ only in where "<P>" falls: inside the quotes for an event class, after
    // them for every other kind.
    if (kind == HeaderEventClass)
        printer.Print(" * from '$path$<P>'\n", "path", path);
    else
        printer.Print(" * from '$path$'<P>\n", "path", path);
    // `EnsureResourceDll` runs only for the kinds whose texts keep `resourceCheck` true.
    if (resourceCheck)
        EnsureResourceDll();
}

void CDrevikerator::WriteHeaderBody(Printer& printer, HeaderKind kind, const CType* type,
                                    const CString* docText)
{
    const bool docOn = m_docDatabase.IsDocEnabled();
    // Bean info, adapter and event class headers never print the type's own description. The other
    // kinds print it when it is not empty, with a colon after "Description" for every kind but
    // coclass, record and module.
    const bool hasDescription = kind != HeaderBeanInfo && kind != HeaderAdapter && kind != HeaderEventClass;
    if (hasDescription && !type->m_strDoc.IsEmpty()) {
        const CString doc = CommentText(type->m_strDoc);
        if (docOn)
            printer.Print(" * $doc$\n", "doc", doc);
        else if (kind == HeaderCoClass || kind == HeaderRecord || kind == HeaderModule)
            printer.Print(" * Description '<B>$doc$</B>'\n", "doc", doc);
        else
            printer.Print(" * Description: '<B>$doc$</B>'\n", "doc", doc);
    }

    // With documentation on, a given `docText` replaces the per-kind lookup. Interface and proxy
    // headers ask `GetInterfaceDoc`, enum, coclass, record and module headers ask `GetTypeDoc`,
    // and any other kind prints nothing more. The options comment is never printed in this case.
    if (docOn) {
        if (docText) {
            printer.Print(" * $doc$\n", "doc", *docText);
            return;
        }
        const CString path = type->GetLibraryPath();
        switch (kind) {
        case HeaderInterface:
        case HeaderProxy:
            printer.Print(" * $doc$\n", "doc",
                          m_docDatabase.GetInterfaceDoc(path, m_docDatabase.GetComTypeName(type), true));
            break;
        case HeaderEnum:
        case HeaderCoClass:
        case HeaderRecord:
        case HeaderModule:
            printer.Print(" * $doc$\n", "doc",
                          m_docDatabase.GetTypeDoc(path, m_docDatabase.GetComTypeName(type)));
            break;
        default:
            break;
        }
        return;
    }

    // The options text follows for every kind except the adapter.
    if (kind != HeaderAdapter)
        printer.PrintRaw(m_strOptionsComment);
}

// The bean info kind with documentation on stops after the top part. `WriteHeaderTop` opened no
// comment in that case, so there is none to close.
void CDrevikerator::WriteFileHeader(Printer& printer, HeaderKind kind, const CType* type, const CString& date)
{
    WriteHeaderTop(printer, kind, type, date);
    if (kind == HeaderBeanInfo && m_docDatabase.IsDocEnabled())
        return;
    WriteHeaderBody(printer, kind, type);
    printer.Print(" */\n");
}

// Same tag comment as `TagBlock`, one column less indented.
CString CDrevikerator::ShortTagBlock()
{
    return " /**\n  * " + m_docDatabase.GetCustomTag() + " \n  */\n";
}

CString CDrevikerator::TagBlock()
{
    return "  /**\n   * " + m_docDatabase.GetCustomTag() + " \n   */\n";
}

// The custom tag line appears only while documentation is on.
CString CDrevikerator::DeprecatedMarkerComment()
{
    CString text = "  /**\n   * @deprecated Internal use only \n";
    if (m_docDatabase.IsDocEnabled())
        text += "   * " + m_docDatabase.GetCustomTag() + " \n";
    text += "   */\n";
    return text;
}
