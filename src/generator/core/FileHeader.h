// The header block that opens every generated file (package and import lines, the title, the
// documentation or the options comment) and the comment blocks of the documentation's tag.
// It only reads: the options comment is made before writers start.
#pragma once

#include "Platform.h"

class CType;
class Printer;

namespace drevik {

class DocLookups;

class FileHeader
{
public:
    // The kinds of generated file; each has its own header block variant.
    enum HeaderKind {
        HeaderEnum,
        HeaderCoClass,
        HeaderBeanInfo,
        HeaderInterface,
        HeaderProxy,
        HeaderAdapter,
        HeaderEventClass,
        HeaderRecord,
        HeaderModule
    };

    // optionsComment is the generator's options comment, read as each header is written.
    FileHeader(const DocLookups& doc, const CString& optionsComment)
        : m_doc(doc), m_optionsComment(optionsComment)
    {}

    FileHeader(const FileHeader&) = delete;
    FileHeader& operator=(const FileHeader&) = delete;

    // The generation date text (taken once per writer call).
    static CString GetDateText();
    // Text from a type library made safe inside a Java comment: "*/" becomes "*\/", and a
    // backslash run that would start a unicode escape gets one more backslash.
    static CString CommentText(const CString& text);
    // Makes the satellite resource library the resource module again when the current module
    // lacks its marker string.
    static void EnsureResourceDll();

    // Opening part of a header block: package line, import line, "/**", the proxy's tag
    // line, and while documentation is off the title line, the "from" line and the resource
    // check. titleName replaces the type's name in the title (event classes, adapters) when
    // not empty; package replaces the type's package when not null.
    void WriteHeaderTop(Printer& printer, HeaderKind kind, const CType* type, const CString& date,
                        const CString& titleName = CString(), const CString* package = nullptr) const;
    // Middle part: description line, documentation text (docText, or by kind when null) and
    // the options comment; the closing " */" is left to the caller.
    void WriteHeaderBody(Printer& printer, HeaderKind kind, const CType* type,
                         const CString* docText = nullptr) const;
    // The whole block with its closing " */\n" for the kinds that need nothing in between.
    void WriteFileHeader(Printer& printer, HeaderKind kind, const CType* type, const CString& date) const;

    // Comment blocks that carry the documentation's custom tag (indented by one and by two).
    CString ShortTagBlock() const;
    CString TagBlock() const;
    // The "@deprecated Internal use only" comment of the marker constants.
    CString DeprecatedMarkerComment() const;

private:
    const DocLookups& m_doc;
    const CString& m_optionsComment;
};

}  // namespace drevik
