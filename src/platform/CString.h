// CString: the framework's narrow string. Byte-based: lengths, positions and case changes work
// on bytes (ASCII letters only), so UTF-8 text passes through unchanged.
#pragma once

#include "ComBase.h"

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString
{
public:
    CString() = default;
    CString(const char* text) : m_s(text ? text : "") {}
    CString(const char* text, int length)
        : m_s(text ? std::string(text, length > 0 ? length : 0) : std::string())
    {}
    CString(char ch, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, ch) {}
    CString(const std::string& text) : m_s(text) {}
    CString(std::string&& text) : m_s(std::move(text)) {}
    CString(std::string_view text) : m_s(text) {}
    // Wide text (BSTR/OLECHAR) converted to UTF-8; null gives "".
    explicit CString(const OLECHAR* text);

    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }

    char GetAt(int index) const;     // index must be within the text
    void SetAt(int index, char ch);  // index must be within the text
    // Any integer type indexes without clashing with the built-in subscript of const char*.
    template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
    char operator[](I index) const
    {
        return GetAt(static_cast<int>(index));
    }

    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& text)
    {
        m_s += text.m_s;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        if (text)
            m_s += text;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_s += ch;
        return *this;
    }
    void Append(const char* text, int length)
    {
        if (text && length > 0)
            m_s.append(text, length);
    }
    // Keeps the first length bytes; a length beyond the text changes nothing.
    void Truncate(int length)
    {
        if (length >= 0 && static_cast<size_t>(length) < m_s.size())
            m_s.resize(static_cast<size_t>(length));
    }
    // Space for length bytes, so that appending up to there allocates nothing.
    void Preallocate(int length)
    {
        if (length > 0)
            m_s.reserve(static_cast<size_t>(length));
    }

    // strcmp-style results: <0, 0, >0 (bytes compared as unsigned).
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;  // ASCII letters fold

    // Positions are byte offsets; -1 when not found. A start beyond the text finds nothing.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    // Out-of-range arguments are clamped as the framework does: a negative first counts as 0,
    // a count past the end stops at the end, a negative count gives "".
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* chars) const;

    CString& MakeLower();  // ASCII only
    CString& MakeUpper();  // ASCII only

    int Replace(char oldCh, char newCh);                    // number of replacements
    int Replace(const char* oldText, const char* newText);  // empty oldText: nothing
    int Remove(char ch);
    int Insert(int index, char ch);  // returns the new length
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);  // returns the new length

    // Trim white space (space, tab, CR, LF, VT, FF), or the given characters.
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& Trim(const char* chars);
    CString& TrimLeft(const char* chars);
    CString& TrimRight(const char* chars);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Message-string formatting: %1..%99 take the n-th insert (texts: const char*, CString or
    // std::string), an optional !printf-format! after the number is accepted, %% gives %, %n a
    // line end (CR LF), %0 ends the text, %. %! %space %t %r give their character.
    template <class... Texts>
    void FormatMessage(const char* format, const Texts&... inserts)
    {
        const char* texts[] = {InsertText(inserts)..., nullptr};
        FormatMessageInserts(format, texts, sizeof...(Texts));
    }
    // The same with the format taken from the resource module's string id; a missing string
    // raises COleException(E_FAIL).
    template <class... Texts>
    void FormatMessage(UINT formatId, const Texts&... inserts)
    {
        const char* texts[] = {InsertText(inserts)..., nullptr};
        FormatMessageInserts(LoadFormatOrThrow(formatId), texts, sizeof...(Texts));
    }

    // Loads string `id` from the current resource module (ResourceModule.h). FALSE (and the
    // text left as it was) when the module has no such string.
    BOOL LoadString(UINT id);

    // Writable buffer of at least minLength bytes (plus the terminating 0); ReleaseBuffer(-1)
    // takes the length up to the first 0.
    char* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

    BSTR AllocSysString() const;  // UTF-16 copy, never null

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char* a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, char b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(char a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    // A temporary on the left is extended in place, so a chain a + b + c copies its text once.
    friend CString operator+(CString&& a, const CString& b)
    {
        a.m_s += b.m_s;
        return std::move(a);
    }
    friend CString operator+(CString&& a, const char* b)
    {
        a += b;
        return std::move(a);
    }
    friend CString operator+(CString&& a, char b)
    {
        a.m_s += b;
        return std::move(a);
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    // Texts that differ in their first byte, most of them, are told apart without a call.
    friend bool operator==(const CString& a, const char* b)
    {
        const char* text = b ? b : "";
        return a.m_s.c_str()[0] == text[0] && a.Compare(text) == 0;
    }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

private:
    static const char* InsertText(const char* text) { return text ? text : ""; }
    static const char* InsertText(const CString& text) { return text.GetString(); }
    static const char* InsertText(const std::string& text) { return text.c_str(); }
    void FormatMessageInserts(const char* format, const char* const* inserts, std::size_t count);
    static CString LoadFormatOrThrow(UINT formatId);

    std::string m_s;
};

namespace drevik {

// The ASCII letter in the other case; every other byte as it is. Unlike the C library's
// toupper and tolower, these do not follow the process's locale, which in a single-byte
// locale would change the lead bytes of UTF-8 characters.
inline char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace drevik

// True when `format` is safe as a printf format with exactly one text argument: it holds
// exactly one "%s" and otherwise only "%%".
bool IsSingleTextFormat(const char* format);
// The same for one argument of the conversion given ('d' for an int).
bool IsSingleConversionFormat(const char* format, char conversion);
