/*
 * Splits a text at a delimiter one token at a time, and holds static helpers for trimming,
 * first-letter case, case-blind prefix tests and escaping text for a Java comment. NextToken cuts
 * each token and its delimiter off m_strText, and clears m_bMore once a call finds no delimiter,
 * so HasMoreTokens reports the last piece exactly once. The two-argument CommentText returns a
 * reference to its input or to the caller's buffer, so callers compare addresses to learn whether
 * the text changed.
 */
#include "CStringUtil.h"

#include <algorithm>
#include <string_view>

CStringUtil::CStringUtil(CString text, CString delimiter)
    : m_strText(text), m_strDelimiter(delimiter), m_bMore(TRUE)
{}

// For text "a,b" and delimiter ",", Find gives 1, the token is "a" and the rest becomes Right(3 -
// 1 - 1) = "b"; the next call finds no delimiter, clears m_bMore and returns "b".
CString CStringUtil::NextToken()
{
    const int pos = m_strText.Find(m_strDelimiter);
    if (pos < 0) {
        m_bMore = FALSE;
        return m_strText;
    }
    const CString token = m_strText.Left(pos);
    m_strText = m_strText.Right(m_strText.GetLength() - pos - m_strDelimiter.GetLength());
    return token;
}

BOOL CStringUtil::HasMoreTokens()
{
    // After the first call above, "b" holds no delimiter but m_bMore is still TRUE; once "b" is
    // returned both tests fail.
    return m_strText.Find(m_strDelimiter) >= 0 || m_bMore;
}

CString CStringUtil::Trim(CString s)
{
    const auto blank = [](char ch) {
        return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
    };
    // Most texts begin and end with other characters.
    if (s.IsEmpty() || (!blank(s.str().front()) && !blank(s.str().back())))
        return s;
    // The check above only decides whether these run; what they strip is up to CString.
    s.TrimLeft();
    s.TrimRight();
    return s;
}

namespace {

// `s` with its first character taken from a copy changed by `change` (MakeLower, MakeUpper).
CString ChangeFirst(const CString& s, CString& (CString::*change)())
{
    if (s.IsEmpty())
        return s;
    CString changed = s;
    (changed.*change)();
    // For "hello" and MakeUpper the copy is "HELLO", giving "H" + "ello" = "Hello".
    return changed.Left(1) + s.Mid(1);
}

}  // namespace

CString CStringUtil::LowerFirst(CString s)
{
    return ChangeFirst(s, &CString::MakeLower);
}

CString CStringUtil::UpperFirst(CString s)
{
    return ChangeFirst(s, &CString::MakeUpper);
}

bool CStringUtil::StartsWithNoCase(const CString& s, const CString& prefix)
{
    return StartsWithNoCase(std::string_view(s.str()), std::string_view(prefix.str()));
}

bool CStringUtil::StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char a = lower(s[i]);
        if (a != lower(prefix[i]))
            return false;
        // Both texts end here.
        if (a == '\0')
            return true;
    }
    return true;
}

CString CStringUtil::CommentText(const CString& text)
{
    CString changed;
    return CommentText(text, changed);
}

const CString& CStringUtil::CommentText(const CString& text, CString& changed)
{
    const std::string_view in = text.str();
    const size_t length = in.size();
    // Most texts hold neither a backslash nor "*/" and are taken as they are.
    size_t i = std::min(in.find('\\'), in.find("*/"));
    if (i == std::string_view::npos)
        return text;
    CString& result = changed;
    result.Empty();
    result.Preallocate(static_cast<int>(length) + 8);
    result.Append(in.data(), static_cast<int>(i));
    for (; i < length; ++i) {
        const char ch = in[i];
        if (ch == '\\') {
            size_t end = i;
            while (end < length && in[end] == '\\')
                ++end;
            const size_t run = end - i;
            result.Append(in.data() + i, static_cast<int>(run));
            if (run % 2 == 1 && end < length && in[end] == 'u')
                result += '\\';
            i = end - 1;
            continue;
        }
        result += ch;
        if (ch == '*' && i + 1 < length && in[i + 1] == '/')
            result += '\\';
    }
    return changed;
}
