/*
 * Writes the header comment that opens each generated Java file through a Printer. WriteHeaderTop
 * prints the package and import lines and opens the comment. With documentation off it also prints
 * the title, the source library path and runs the resource check. WriteHeaderBody adds the
 * description, then either looked-up documentation or the options comment; WriteFileHeader runs
 * both and closes the block. TextsOf maps each kind to its import line, title and resource-check
 * flag, and each step asks the lookups again whether documentation is on.
 */
#include "FileHeader.h"

#include "CStringUtil.h"
#include "CType.h"
#include "DateText.h"
#include "DocLookups.h"
#include "Printer.h"
#include "ResourceModule.h"

namespace drevik {

// The date is formatted again only when the generation date differs from the one this thread last
// formatted; the cache is thread_local, so writers on several threads never share the string.
CString FileHeader::GetDateText()
{
    // Each thread keeps the text of the last date it wrote.
    thread_local DATE lastDate = -1;
    thread_local CString lastText;
    const DATE date = drevik::GetGenerationDate();
    // The empty check makes the first call format even if the date happens to equal the starting
    // value of -1.
    if (date != lastDate || lastText.IsEmpty()) {
        lastText = drevik::FormatDateText(date);
        lastDate = date;
    }
    return lastText;
}

CString FileHeader::CommentText(const CString& text)
{
    return CStringUtil::CommentText(text);
}

void FileHeader::EnsureResourceDll()
{
    drevik::EnsureResourceModule(103);
}

namespace {

// What the header block of each kind of file says before the type's name.
struct HeaderTexts {
    const char* importLine = "";
    const char* title = "";
    // Whether the writer checks the resource module after the title (files that are written
    // beside another one of the same type leave it to that one).
    bool resourceCheck = true;
};

// Enum, interface and bean-information files get no import line; bean-information, proxy and
// adapter files turn the resource check off.
HeaderTexts TextsOf(FileHeader::HeaderKind kind)
{
    HeaderTexts texts;
    switch (kind) {
    case FileHeader::HeaderEnum:
        texts.title = " * Constants from ";
        break;
    case FileHeader::HeaderCoClass:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * COM Class '";
        break;
    case FileHeader::HeaderBeanInfo:
        texts.title = " * BeanInfo for COM Class '";
        texts.resourceCheck = false;
        break;
    case FileHeader::HeaderInterface:
        texts.title = " * COM Interface '";
        break;
    case FileHeader::HeaderProxy:
        texts.importLine = "import com.tovu.plenar.interop.*;\n";
        texts.title = " * Proxy for COM Interface '";
        texts.resourceCheck = false;
        break;
    case FileHeader::HeaderAdapter:
        texts.title = " * Adapter for COM Event Interface '";
        texts.resourceCheck = false;
        break;
    case FileHeader::HeaderEventClass:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * Event Class '";
        break;
    case FileHeader::HeaderRecord:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * COM Struct '";
        break;
    case FileHeader::HeaderModule:
        texts.importLine = "import com.tovu.plenar.interop.*;\n\n";
        texts.title = " * COM Module '";
        break;
    }
    return texts;
}

}  // namespace

void FileHeader::WriteHeaderTop(Printer& printer, HeaderKind kind, const CType* type, const CString& date,
                                const CString& titleName, const CString* package) const
{
    // The type is dereferenced unless both overrides are given, and always for the library path
    // while documentation is off, so it must not be null then.
    const CString& javaPackage = package ? *package : type->m_strJavaPackage;
    const CString name = titleName.IsEmpty() ? type->m_strName : titleName;
    const bool docOn = m_doc.IsDocEnabled();

    // An empty package prints no package line, leaving the class in the default package.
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
    if (kind == HeaderProxy) {
        if (docOn) {
            printer.Print(" * @serial exclude \n");
            printer.Print(" * $tag$\n\n", "tag", m_doc.GetCustomTag());
        } else {
            printer.Print(" * Internal use class\n");
        }
    }
    if (docOn)
        return;

    const char* afterName = kind == HeaderEnum ? "' enum. Generated " : "'. Generated ";
    printer.Print("$title$$name$$after$$date$\n", "title", title, "name", name, "after", afterName, "date",
                  date);
    const CString path = CommentText(type->GetLibraryPath());
    if (kind == HeaderEventClass)
        printer.Print(" * from '$path$<P>'\n", "path", path);
    else
        printer.Print(" * from '$path$'<P>\n", "path", path);
    // The check runs last, after the title and path lines, and only while documentation is off.
    if (resourceCheck)
        EnsureResourceDll();
}

void FileHeader::WriteHeaderBody(Printer& printer, HeaderKind kind, const CType* type,
                                 const CString* docText) const
{
    const bool docOn = m_doc.IsDocEnabled();
    // Bean-information, adapter and event class files never print the type's description.
    const bool hasDescription = kind != HeaderBeanInfo && kind != HeaderAdapter && kind != HeaderEventClass;
    if (hasDescription && !type->m_strDoc.IsEmpty()) {
        const CString doc = CommentText(type->m_strDoc);
        // With documentation on the description is printed bare; otherwise coclass, record and
        // module files use "Description '" and the other kinds "Description: '".
        if (docOn)
            printer.Print(" * $doc$\n", "doc", doc);
        else if (kind == HeaderCoClass || kind == HeaderRecord || kind == HeaderModule)
            printer.Print(" * Description '<B>$doc$</B>'\n", "doc", doc);
        else
            printer.Print(" * Description: '<B>$doc$</B>'\n", "doc", doc);
    }

    if (docOn) {
        // Text handed in by the caller replaces the lookup, and returning here skips the options
        // comment.
        if (docText) {
            printer.Print(" * $doc$\n", "doc", *docText);
            return;
        }
        const CString path = type->GetLibraryPath();
        switch (kind) {
        case HeaderInterface:
        case HeaderProxy:
            // Interfaces and proxies take interface documentation with noPlatforms true;
            // bean-information, adapter and event class files get nothing more.
            printer.Print(" * $doc$\n", "doc", m_doc.GetInterfaceDoc(path, m_doc.GetComTypeName(type), true));
            break;
        case HeaderEnum:
        case HeaderCoClass:
        case HeaderRecord:
        case HeaderModule:
            printer.Print(" * $doc$\n", "doc", m_doc.GetTypeDoc(path, m_doc.GetComTypeName(type)));
            break;
        default:
            break;
        }
        return;
    }

    // The options comment appears only while documentation is off, and never in adapter headers.
    if (kind != HeaderAdapter)
        printer.PrintRaw(m_optionsComment);
}

void FileHeader::WriteFileHeader(Printer& printer, HeaderKind kind, const CType* type,
                                 const CString& date) const
{
    WriteHeaderTop(printer, kind, type, date);
    if (kind == HeaderBeanInfo && m_doc.IsDocEnabled())
        return;
    WriteHeaderBody(printer, kind, type);
    printer.Print(" */\n");
}

CString FileHeader::ShortTagBlock() const
{
    // Both blocks are three-line comments holding the custom tag; this one is indented one space,
    // TagBlock two.
    return " /**\n  * " + m_doc.GetCustomTag() + " \n  */\n";
}

CString FileHeader::TagBlock() const
{
    return "  /**\n   * " + m_doc.GetCustomTag() + " \n   */\n";
}

CString FileHeader::DeprecatedMarkerComment() const
{
    CString text = "  /**\n   * @deprecated Internal use only \n";
    // The custom tag line is added only while documentation is on.
    if (m_doc.IsDocEnabled())
        text += "   * " + m_doc.GetCustomTag() + " \n";
    text += "   */\n";
    return text;
}

}  // namespace drevik
