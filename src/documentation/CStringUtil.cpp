#include "CStringUtil.h"

CStringUtil::CStringUtil(CString text, CString delimiter)
    : m_strText(text), m_strDelimiter(delimiter), m_bMore(TRUE)
{}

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
    return m_strText.Find(m_strDelimiter) >= 0 || m_bMore;
}

CString CStringUtil::Trim(CString s)
{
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
    return s.GetLength() >= prefix.GetLength() && s.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

CString CStringUtil::CommentText(const CString& text)
{
    CString result;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char ch = text[i];
        if (ch == '\\') {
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
