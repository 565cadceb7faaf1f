/*
 * Implements CString over a std::string of bytes, along with printf formatting and message-insert
 * formatting for Format, AppendFormat and FormatMessage. Most functions read a null text argument
 * as "" and clamp positions and counts instead of rejecting them, while GetAt and SetAt throw
 * std::out_of_range through std::string::at. FormatMessage with a string id loads its format
 * through LoadString and raises an OLE exception when the string is missing. The two format
 * checkers at the end accept only a lone one-letter conversion besides %%.
 */
#include "CString.h"

#include "ResourceModule.h"
#include "StdioFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kWhiteSpace[] = " \t\r\n\v\f";

std::string FormatArgs(const char* format, va_list args)
{
    if (!format)
        return {};
    // Most texts fit the stack buffer: one formatting pass; longer ones take a second.
    char small[256];
    // vsnprintf consumes a va_list, and args is needed again for the second pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    // A negative result is an encoding error and zero an empty result; both give "".
    if (needed <= 0)
        return {};
    if (static_cast<std::size_t>(needed) < sizeof small)
        return std::string(small, static_cast<std::size_t>(needed));
    // Example: a 300-byte result returns 300 from the first pass, so a 301-byte buffer holds it
    // with its terminating 0.
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(needed));
}

// Message-string formatting with inserts %1..%99; an insert beyond `count` is empty.
std::string FormatInserts(const char* format, const char* const* inserts, std::size_t count)
{
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        char next = p[1];
        if (next >= '1' && next <= '9') {
            // Up to two digits: "%12" takes insert 12, while "%123" gives insert 12 followed by a
            // literal 3.
            std::size_t n = static_cast<std::size_t>(next - '0');
            ++p;
            if (p[1] >= '0' && p[1] <= '9') {
                n = n * 10 + static_cast<std::size_t>(p[1] - '0');
                ++p;
            }
            if (p[1] == '!') {  // a printf format: the inserts of this program are all text
                // Without a closing '!' nothing is skipped, and the '!' and what follows are
                // copied as text.
                const char* end = std::strchr(p + 2, '!');
                if (end)
                    p = end;
            }
            // n is at least 1 here, so inserts[n - 1] is in range whenever n <= count; an insert
            // past count adds nothing.
            if (n <= count)
                out += inserts[n - 1];
        } else if (next == '0' || next == '\0') {
            break;
        } else if (next == 'n') {
            out += "\r\n";
            ++p;
        } else if (next == 't') {
            out += '\t';
            ++p;
        } else if (next == 'r') {
            out += '\r';
            ++p;
        } else {
            out += next;  // %% %. %! %space and any other character stand for themselves
            ++p;
        }
    }
    return out;
}

}  // namespace

CString::CString(const OLECHAR* text)
{
    // Null leaves the text empty; otherwise the length runs to the first 0 unit and that span is
    // converted.
    if (text) {
        std::size_t length = 0;
        while (text[length])
            ++length;
        m_s = Utf16ToUtf8(std::u16string_view(text, length));
    }
}

char CString::GetAt(int index) const
{
    // std::string::at throws std::out_of_range past the end; a negative index becomes a huge
    // size_t and throws too.
    return m_s.at(static_cast<std::size_t>(index));
}
void CString::SetAt(int index, char ch)
{
    m_s.at(static_cast<std::size_t>(index)) = ch;
}

CString& CString::operator=(const char* text)
{
    m_s = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_s.assign(1, ch);
    return *this;
}

int CString::Compare(const char* text) const
{
    int r = std::strcmp(m_s.c_str(), text ? text : "");
    // strcmp's magnitude is folded to -1, 0 or 1.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const char* text) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    // Both sides fold before comparing, so "abc" against "ABD" stops at 'c' versus 'd' and gives
    // -1; equal terminators end the loop with 0.
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(drevik::AsciiLower(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(drevik::AsciiLower(static_cast<char>(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    std::size_t pos = m_s.find(ch, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const
{
    if (start < 0)
        start = 0;
    // Unlike Find(char), start may equal the length, so an empty sub is found there:
    // "abc".Find("", 3) is 3.
    if (!sub || start > GetLength())
        return -1;
    std::size_t pos = m_s.find(sub, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    std::size_t pos = m_s.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* chars) const
{
    std::size_t pos = m_s.find_first_of(chars ? chars : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Example: "hello".Mid(-2, 3) reads from 0 and gives "hel"; Mid(3, 10) stops at the end and
    // gives "lo".
    if (first < 0)
        first = 0;
    if (count < 0 || first >= GetLength())
        return CString();
    count = std::min(count, GetLength() - first);
    return CString(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, std::max(count, 0));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(const char* chars) const
{
    // npos, when every byte is in chars, makes substr take the whole text.
    std::size_t n = m_s.find_first_not_of(chars ? chars : "");
    return CString(m_s.substr(0, n));
}

CString& CString::MakeLower()
{
    std::transform(m_s.begin(), m_s.end(), m_s.begin(), drevik::AsciiLower);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_s.begin(), m_s.end(), m_s.begin(), drevik::AsciiUpper);
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& c : m_s) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    if (!oldText || !*oldText)
        return 0;
    std::string_view from(oldText);
    std::string_view to(newText ? newText : "");
    std::string out;
    int count = 0;
    std::size_t pos = 0;
    // Matches are non-overlapping, left to right: replacing "aa" with "b" in "aaa" gives "ba" and
    // returns 1.
    for (std::size_t hit; (hit = m_s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(m_s, pos, hit - pos);
        out += to;
        ++count;
    }
    // With no match m_s is left untouched.
    if (count) {
        out.append(m_s, pos, std::string::npos);
        m_s = std::move(out);
    }
    return count;
}

int CString::Remove(char ch)
{
    std::size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(m_s.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<std::size_t>(index), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // erase stops at the end, so "abc".Delete(1, 10) leaves "a"; an index at or past the end
    // changes nothing.
    if (count > 0 && index < GetLength())
        m_s.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

CString& CString::TrimLeft(const char* chars)
{
    m_s.erase(0, m_s.find_first_not_of(chars ? chars : ""));
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    std::size_t last = m_s.find_last_not_of(chars ? chars : "");
    // npos means every byte is trimmable, and erase(0) empties the text.
    m_s.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::Trim(const char* chars)
{
    return TrimRight(chars).TrimLeft(chars);
}
CString& CString::Trim()
{
    return Trim(kWhiteSpace);
}
CString& CString::TrimLeft()
{
    return TrimLeft(kWhiteSpace);
}
CString& CString::TrimRight()
{
    return TrimRight(kWhiteSpace);
}

CString& CString::Trim(char ch)
{
    // A one-character, 0-terminated set for the const char* overload.
    const char chars[2] = {ch, 0};
    return Trim(chars);
}

CString& CString::TrimLeft(char ch)
{
    const char chars[2] = {ch, 0};
    return TrimLeft(chars);
}

CString& CString::TrimRight(char ch)
{
    const char chars[2] = {ch, 0};
    return TrimRight(chars);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_s = FormatArgs(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_s += FormatArgs(format, args);
    va_end(args);
}

void CString::FormatMessageInserts(const char* format, const char* const* inserts, std::size_t count)
{
    m_s = FormatInserts(format ? format : "", inserts, count);
}

CString CString::LoadFormatOrThrow(UINT formatId)
{
    CString format;
    // A failed load leaves format empty, and the throw carries E_FAIL.
    if (!format.LoadString(formatId))
        AfxThrowOleException(E_FAIL, drevik::ResourceStringProblem(formatId));
    return format;
}

BOOL CString::LoadString(UINT id)
{
    // Loaded into a temporary so that a failed load leaves this text as it was.
    CString text;
    if (!drevik::LoadModuleString(AfxGetResourceHandle(), id, text))
        return FALSE;
    m_s = std::move(text.m_s);
    return TRUE;
}

char* CString::GetBuffer(int minLength)
{
    // Only grows: a smaller minLength keeps the text, and new bytes are 0.
    if (minLength > GetLength())
        m_s.resize(static_cast<std::size_t>(minLength));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // Example: after GetBuffer(10) and writing "hi" with its 0, ReleaseBuffer() sets the length to
    // 2; a length above the current one never grows the text.
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_s.c_str()));
    m_s.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}

BSTR CString::AllocSysString() const
{
    return SysAllocStringFromUtf8(m_s);
}

bool IsSingleTextFormat(const char* format)
{
    return IsSingleConversionFormat(format, 's');
}

bool IsSingleConversionFormat(const char* format, char conversion)
{
    if (!format)
        return false;
    // Example: "%d items" with 'd' passes; "%5d", a trailing '%' and "%d %d" fail, the last
    // because two conversions are counted.
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            ++p;
        } else if (p[1] == conversion) {
            ++conversions;
            ++p;
        } else {
            return false;
        }
    }
    return conversions == 1;
}
