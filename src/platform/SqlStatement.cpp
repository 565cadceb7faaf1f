/*
 * Parses the one statement form the header describes and holds the text rules its comparisons use.
 * A Lexer walks the statement with a single position, and every read skips blanks first.
 * ParseSqlStatement asks it for keywords, names, punctuation and texts in grammar order, and
 * Reject raises the database exception for any step that fails. NextChar decodes UTF-8 for both
 * case folding and LIKE. It maps a byte that starts no valid sequence to 0x110000 plus the byte,
 * so that byte passes through folding unchanged.
 */
#include "SqlStatement.h"

#include "ComBase.h"
#include "Database.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace drevik {

namespace {

// The message quotes the whole statement. Being noreturn, it lets callers such as Text end without
// a return after it.
[[noreturn]] void Reject(std::string_view sql, const char* why)
{
    ThrowDBException(CString("Unsupported statement (") + why + "): " + CString(sql) + "\n");
}

bool IsWordChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
}

// The comparison ignores case, so "where" or "Select" cannot stand bare as a name; quoted or
// bracketed, any of them can.
bool IsKeyword(const std::string& word)
{
    for (const char* keyword : {"SELECT", "FROM", "WHERE", "LIKE"})
        if (CString(word.c_str()).CompareNoCase(keyword) == 0)
            return true;
    return false;
}

class Lexer
{
public:
    explicit Lexer(std::string_view sql) : m_sql(sql) {}

    void SkipBlanks()
    {
        while (
            m_pos < m_sql.size()
            && (m_sql[m_pos] == ' ' || m_sql[m_pos] == '\t' || m_sql[m_pos] == '\r' || m_sql[m_pos] == '\n'))
            ++m_pos;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos >= m_sql.size();
    }
    bool Punct(char ch)
    {
        SkipBlanks();
        if (m_pos < m_sql.size() && m_sql[m_pos] == ch) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // A bare word, or nothing.
    std::string Word()
    {
        SkipBlanks();
        const std::size_t start = m_pos;
        while (m_pos < m_sql.size() && IsWordChar(m_sql[m_pos]))
            ++m_pos;
        return std::string(m_sql.substr(start, m_pos - start));
    }
    // Only a whole word matches, so "SELECTED" is not "SELECT". On a mismatch the position is
    // restored, which lets ParseSqlStatement test for an optional WHERE without consuming a name.
    bool Keyword(std::string_view keyword)
    {
        const std::size_t save = m_pos;
        const std::string word = Word();
        if (word.size() == keyword.size()
            && CString(word.c_str()).CompareNoCase(std::string(keyword).c_str()) == 0)
            return true;
        m_pos = save;
        return false;
    }
    // A field or table name: bare, "quoted" or [bracketed].
    std::string Name(const char* what)
    {
        // There is no escape inside a quoted name: the first closing character ends it. An empty
        // "" or [] is rejected.
        SkipBlanks();
        if (m_pos < m_sql.size() && (m_sql[m_pos] == '"' || m_sql[m_pos] == '[')) {
            const char close = m_sql[m_pos] == '"' ? '"' : ']';
            const std::size_t end = m_sql.find(close, m_pos + 1);
            if (end == std::string_view::npos || end == m_pos + 1)
                Reject(m_sql, what);
            std::string name(m_sql.substr(m_pos + 1, end - m_pos - 1));
            m_pos = end + 1;
            return name;
        }
        std::string word = Word();
        if (word.empty() || IsKeyword(word))
            Reject(m_sql, what);
        return word;
    }
    std::string Text()
    {
        SkipBlanks();
        if (m_pos >= m_sql.size() || m_sql[m_pos] != '\'')
            Reject(m_sql, "a text in apostrophes expected");
        std::string text;
        // A doubled apostrophe yields one, so 'it''s' reads as it's. Running off the end without a
        // lone closing apostrophe rejects.
        for (std::size_t i = m_pos + 1; i < m_sql.size(); ++i) {
            if (m_sql[i] != '\'') {
                text += m_sql[i];
                continue;
            }
            if (i + 1 < m_sql.size() && m_sql[i + 1] == '\'') {
                text += '\'';
                ++i;
                continue;
            }
            m_pos = i + 1;
            return text;
        }
        Reject(m_sql, "unterminated text");
    }

private:
    std::string_view m_sql;
    std::size_t m_pos = 0;
};

// Decodes one UTF-8 character at `pos`; a byte that starts no valid sequence is returned as
// itself (offset into a private range so that it never equals a real character).
char32_t NextChar(std::string_view text, std::size_t& pos)
{
    const auto c = static_cast<unsigned char>(text[pos]);
    // Continuation bytes 0x80 to 0xBF, 0xC0, 0xC1 and 0xF5 and above get -1 and are treated as
    // undecodable.
    const int extra = c < 0x80                ? 0
                      : c >= 0xC2 && c < 0xE0 ? 1
                      : c >= 0xE0 && c < 0xF0 ? 2
                      : c >= 0xF0 && c < 0xF5 ? 3
                                              : -1;
    // For a sequence this checks that all its continuation bytes lie inside the text: with size 2,
    // pos 0 and extra 2, 2 >= 2 holds, so the lead byte is returned alone. For ASCII (extra 0) the
    // added 1 keeps the test false.
    if (extra < 0 || pos + extra >= text.size() + (extra == 0 ? 1 : 0)) {
        ++pos;
        return 0x110000 + c;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte after it is decoded afresh on the next
            // call.
            ++pos;
            return 0x110000 + c;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += 1 + extra;
    return cp;
}

std::u32string Chars(std::string_view text)
{
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();)
        out += NextChar(text, pos);
    return out;
}

}  // namespace

// Accepts exactly what Name takes without quotes, so a name failing this must be quoted.
bool IsBareSqlName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), IsWordChar)
           && !IsKeyword(std::string(name));
}

SqlStatement ParseSqlStatement(std::string_view sql)
{
    Lexer lexer(sql);
    SqlStatement statement;
    // For "SELECT a, [b c] FROM t WHERE a LIKE 'x%';" the result is fields {a, "b c"}, table t and
    // where {a, Like, "x%"}. The do-while requires at least one field.
    if (!lexer.Keyword("SELECT"))
        Reject(sql, "SELECT expected");
    do
        statement.fields.push_back(lexer.Name("field name expected"));
    while (lexer.Punct(','));
    if (!lexer.Keyword("FROM"))
        Reject(sql, "FROM expected");
    statement.table = lexer.Name("table name expected");
    if (lexer.Keyword("WHERE")) {
        SqlStatement::Where where;
        where.field = lexer.Name("field name expected");
        if (lexer.Punct('='))
            where.op = SqlStatement::Op::Equals;
        else if (lexer.Keyword("LIKE"))
            where.op = SqlStatement::Op::Like;
        else
            Reject(sql, "= or LIKE expected");
        where.value = lexer.Text();
        statement.where = std::move(where);
    }
    // One optional semicolon is allowed; anything after it, even a second one, is rejected.
    lexer.Punct(';');
    if (!lexer.AtEnd())
        Reject(sql, "text after the statement");
    return statement;
}

std::string FoldCase(std::string_view text)
{
    std::string out;
    AppendFoldedCase(out, text);
    return out;
}

void AppendFoldedCase(std::string& out, std::string_view text)
{
    // An ASCII text is lower-cased one to one, in place.
    const std::size_t at = out.size();
    out.append(text);
    unsigned char high = 0;
    char* const folded = out.data() + at;
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(folded[i]);
        high |= c;
        // unsigned(c - 'A') < 26 holds only for 'A' to 'Z': a smaller c wraps to a huge value.
        // Every byte is also ORed into high, to tell whether any is non-ASCII.
        folded[i] = static_cast<char>(c + (unsigned(c - 'A') < 26u ? 'a' - 'A' : 0));
    }
    if (high < 0x80)
        return;
    // The ASCII characters before the first other one are folded already.
    std::size_t pos = 0;
    // A byte of 0x80 or more exists because high is at least 0x80, so this stops inside the text.
    // The output is then cut back to the prefix that is already correct.
    while (static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    out.resize(at + pos);
    while (pos < text.size()) {
        // A run of ASCII characters is copied and lower-cased in place.
        std::size_t end = pos;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
            ++end;
        if (end > pos) {
            const std::size_t runStart = out.size();
            out.append(text, pos, end - pos);
            for (auto ch = out.begin() + runStart; ch != out.end(); ++ch)
                if (*ch >= 'A' && *ch <= 'Z')
                    *ch = static_cast<char>(*ch + ('a' - 'A'));
            pos = end;
            continue;
        }
        char32_t cp = NextChar(text, pos);
        if (cp >= 0x110000) {
            out += static_cast<char>(cp - 0x110000);
            continue;
        }
        // Each decoded code point is folded simply, one to one, so U+00C4 becomes U+00E4.
        AppendUtf8(out, static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT)));
    }
}

namespace {

// LikeMatch over texts of characters (bytes for ASCII texts, code points otherwise).
template <class Text>
bool MatchLike(const Text& t, const Text& p)
{
    using Char = typename Text::value_type;
    // "[list]" matches one character of the list, which is how a wildcard character is
    // matched as itself ("[%]"); an unclosed "[" is an ordinary character.
    const auto single = [&p](std::size_t at, Char ch, std::size_t& width) {
        // A list such as "[%_]" matches '%' or '_', each taken literally. "[]" is no list, since
        // close must be past at + 1, so its "[" is compared as itself.
        if (p[at] == Char('[')) {
            const std::size_t close = p.find(Char(']'), at + 1);
            if (close != Text::npos && close > at + 1) {
                width = close - at + 1;
                return p.find(ch, at + 1) < close;
            }
        }
        width = 1;
        return p[at] == Char('_') || p[at] == ch;
    };
    // Greedy match with one point to return to after the last %.
    std::size_t ti = 0, pi = 0, starP = Text::npos, starT = 0, width = 1;
    // When a step fails after a %, the match restarts right after that % with the % taking one
    // more text character. For "abc" against "a%c", 'c' first fails on 'b', then matches at ti 2,
    // and pi reaches 3.
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == Char('%')) {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && single(pi, t[ti], width)) {
            pi += width;
            ++ti;
        } else if (starP != Text::npos) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // Trailing % signs match the empty rest.
    while (pi < p.size() && p[pi] == Char('%'))
        ++pi;
    return pi == p.size();
}

}  // namespace

bool LikeMatch(std::string_view text, std::string_view pattern)
{
    // ASCII texts match byte by byte. Other texts become code points, so "_" takes one character,
    // not one byte of it.
    if (IsAscii(text) && IsAscii(pattern))
        return MatchLike(text, pattern);
    return MatchLike(Chars(text), Chars(pattern));
}

}  // namespace drevik
