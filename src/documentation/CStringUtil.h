// CStringUtil: splits a text at a delimiter one token at a time, and the documentation
// layer's text helpers (trimming, first letter lower or upper case).
#pragma once

#include "Platform.h"

#include <string_view>

class CStringUtil
{
public:
    // `delimiter` holds one or more characters.
    CStringUtil(CString text, CString delimiter);
    virtual ~CStringUtil() = default;

    // The text up to the next delimiter; without one, the whole rest, which a further call
    // returns again.
    virtual CString NextToken();
    // TRUE while the rest holds the delimiter or the last token was not returned yet.
    virtual BOOL HasMoreTokens();

    static CString Trim(CString s);
    // `s` with its first character lower-cased (upper-cased); "" for "".
    static CString LowerFirst(CString s);
    static CString UpperFirst(CString s);
    // TRUE when `s` begins with `prefix`, ASCII letters compared without regard to case.
    static bool StartsWithNoCase(const CString& s, const CString& prefix);
    // The same on texts compared as C strings, up to a NUL.
    static bool StartsWithNoCase(std::string_view s, std::string_view prefix);
    // Text that stays inside a Java comment: a backslash between the two characters of each
    // "*/", and one more backslash after an odd run of them before 'u' (javac reads a unicode
    // escape there even in a comment, so a path such as C:\users would not compile).
    static CString CommentText(const CString& text);
    // The same, as text itself when it needs no change, else as changed holding the new text.
    static const CString& CommentText(const CString& text, CString& changed);

private:
    CString m_strText;
    CString m_strDelimiter;
    BOOL m_bMore;
};
