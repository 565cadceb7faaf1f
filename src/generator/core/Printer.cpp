#include "Printer.h"

#include "OutputFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// What a file printer gathers before it hands the text to the output layer.
constexpr int kFlushSize = 1 << 13;

template <typename Number>
std::string_view WriteNumber(char (&buffer)[24], Number number)
{
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

// Copies n bytes, where size <= n <= 2 * size, as a block at the start and one at the end
// (they overlap where n < 2 * size); both are read before either is written.
template <size_t size>
inline void CopyHeadAndTail(char* to, const char* from, size_t n)
{
    char head[size], tail[size];
    std::memcpy(head, from, size);
    std::memcpy(tail, from + n - size, size);
    std::memcpy(to, head, size);
    std::memcpy(to + n - size, tail, size);
}

// Copies n bytes (at most 255, as a template's run) without a call: two overlapping blocks of
// 16, 8 or 4 bytes, or byte by byte; no byte outside the n is read.
inline void CopyShort(char* to, const char* from, size_t n)
{
    if (n > 32)
        std::memcpy(to, from, n);
    else if (n >= 16)
        CopyHeadAndTail<16>(to, from, n);
    else if (n >= 8)
        CopyHeadAndTail<8>(to, from, n);
    else if (n >= 4)
        CopyHeadAndTail<4>(to, from, n);
    else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Whether a word holds a line feed or a NUL: a byte of x ^ line feeds, or of x, is zero.
template <typename Word>
inline bool HoldsStop(Word x)
{
    constexpr Word ones = static_cast<Word>(0x0101010101010101ULL);
    constexpr Word highs = static_cast<Word>(0x8080808080808080ULL);
    const Word lineFeeds = x ^ static_cast<Word>(ones * '\n');
    return ((((x - ones) & ~x) | ((lineFeeds - ones) & ~lineFeeds)) & highs) != 0;
}

// Copies n bytes (1 to 32) that hold no line end and no NUL, the usual value, as overlapping
// words of its own bytes; false, with `to` written in part, where they hold one.
inline bool CopyShortLine(char* to, const char* from, size_t n)
{
    if (n >= 8) {
        // Words at 0 and n - 8, and for more than 16 bytes also at 8 and n - 16.
        const size_t middle = n > 16 ? 8 : 0;
        uint64_t words[4];
        std::memcpy(&words[0], from, 8);
        std::memcpy(&words[1], from + middle, 8);
        std::memcpy(&words[2], from + n - 8 - middle, 8);
        std::memcpy(&words[3], from + n - 8, 8);
        if (HoldsStop(words[0]) || HoldsStop(words[1]) || HoldsStop(words[2]) || HoldsStop(words[3]))
            return false;
        std::memcpy(to, &words[0], 8);
        std::memcpy(to + middle, &words[1], 8);
        std::memcpy(to + n - 8 - middle, &words[2], 8);
        std::memcpy(to + n - 8, &words[3], 8);
        return true;
    }
    if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        if (HoldsStop(head) || HoldsStop(tail))
            return false;
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
        return true;
    }
    for (size_t i = 0; i < n; ++i) {
        if (from[i] == '\n' || from[i] == '\0')
            return false;
        to[i] = from[i];
    }
    return true;
}

}  // namespace

inline void Printer::PutBytes(const char* text, size_t length)
{
    if (static_cast<size_t>(m_end - m_at) < length) {
        PutLongBytes(text, length);
        return;
    }
    if (length <= 0xFF)
        CopyShort(m_at, text, length);
    else
        std::memcpy(m_at, text, length);
    m_at += length;
}

Printer::Value::Value(int number) : m_text(WriteNumber(m_number, number)) {}

Printer::Value::Value(long number) : m_text(WriteNumber(m_number, number)) {}

Printer::Value::Value(unsigned number) : m_text(WriteNumber(m_number, number)) {}

Printer::Printer(drevik::OutputFiles& output) : m_output(&output)
{
    m_file.emplace();
}

Printer::Printer(CString& text) : m_text(&text) {}

Printer::Printer(CString& text, WholeText, Form form)
    : m_text(&text), m_crlf(form == kFileForm), m_whole(true)
{}

Printer::~Printer()
{
    if (m_output == nullptr) {
        if (m_whole)
            Commit();
        return;
    }
    if (std::uncaught_exceptions() > 0)
        return;
    if (m_fileForm) {
        // The file's own destructor writes the text, or reports what fails.
        m_file->Wrote(m_at);
        return;
    }
    if (m_fileText.IsEmpty())
        return;
    try {
        Flush();
    } catch (...) {
        // The file is closed by its own destructor, which reports what fails there.
    }
}

void Printer::Open(const CString& path)
{
    m_output->OpenOutputFile(*m_file, path);
    // A file on disk takes the text straight into its buffer, with its own line ends.
    if (m_file->GetDescriptor() >= 0 && m_file->IsTextMode()) {
        Flush();
        m_fileForm = true;
        m_crlf = true;
        m_at = m_file->Room(0, m_end);
    }
}

void Printer::Close()
{
    if (m_fileForm) {
        m_file->Wrote(m_at);
        m_fileForm = false;
        m_crlf = false;
        m_at = m_stage;
        m_end = m_stage + kStage;
    }
    Flush();
    m_output->CloseOutputFile(*m_file);
}

void Printer::PrintRaw(const CString& text)
{
    if (text.IsEmpty())
        return;
    BeginPrint();
    m_atLineStart = text[text.GetLength() - 1] == '\n';
    PutValue(text.GetString(), static_cast<size_t>(text.GetLength()));
    EndPrint();
}

__attribute__((always_inline)) inline void Printer::PutPiece(const char* text, const char* at,
                                                             Template::Piece piece, const Value* values,
                                                             size_t count, size_t& next)
{
    switch (piece.kind) {
    case Template::Kind::Run:
    case Template::Kind::Line: {
        // The indentation goes in front of a line that the template starts, unless it is empty.
        if (m_atLineStart && m_indent > 0 && *at != '\n')
            PutIndent();
        const bool line = piece.kind == Template::Kind::Line;
        // A line's end is written as the target's line ends are. (The members are read before the text
        // is stored, which the compiler would otherwise read again after every byte stored.)
        const bool crlf = line && m_crlf;
        const size_t length = piece.length - (crlf ? 1 : 0);
        Need(length + 2);
        char* to = m_at;
        CopyShort(to, at, length);
        to += length;
        if (crlf) {
            to[0] = '\r';
            to[1] = '\n';
            to += 2;
        }
        m_at = to;
        m_atLineStart = line;
        break;
    }
    case Template::Kind::Name: {
        const Value& value = ValueOf(std::string_view(at + 1, piece.length - 2u), values, count, next, text);
        if (value.InFileForm())
            PutFormed(value.Text(), value.MayHoldNul());
        else
            PutName(value.Text());
        break;
    }
    case Template::Kind::Dollar:
        PutDollar();
        break;
    case Template::Kind::Unclosed:
        throw std::logic_error(std::string("unclosed variable in template: ") + text);
    }
}

void Printer::Substitute(const Template& text, const Value* values, size_t count)
{
    if (!text.m_taken) {
        SubstituteTaking(text.m_text, values, count);
        return;
    }
    BeginPrint();
    size_t next = 0;
    const char* const base = text.m_text;
    const char* at = base;
    for (const Template::Piece *piece = text.m_pieces, *const end = piece + text.m_count; piece < end;
         ++piece) {
        const Template::Piece taken = *piece;
        PutPiece(base, at, taken, values, count, next);
        at += taken.length;
    }
    EndPrint();
}

void Printer::SubstituteTaking(const char* text, const Value* values, size_t count)
{
    BeginPrint();
    size_t next = 0;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) {
        const size_t start = i;
        PutPiece(text, text + start, Template::Take(text, i, length), values, count, next);
    }
    EndPrint();
}

[[noreturn]] void Printer::NoValue(std::string_view name, const char* text)
{
    throw std::logic_error("no value for $" + std::string(name) + "$ in template: " + text);
}

__attribute__((always_inline)) inline void Printer::PutName(std::string_view value)
{
    // A value that starts a line is indented; its own line ends are not followed.
    if (value.empty())
        return;
    if (m_atLineStart && value[0] != '\n')
        PutIndent();
    m_atLineStart = value.back() == '\n';
    if (m_crlf && value.size() <= 32) {
        Need(32);
        if (CopyShortLine(m_at, value.data(), value.size())) {
            m_at += value.size();
            return;
        }
    }
    PutValue(value.data(), value.size());
}

void Printer::PutFormed(std::string_view value, bool mayHoldNul)
{
    // A text that starts with a line end starts with the two bytes of one.
    if (value.empty())
        return;
    if (m_atLineStart && m_indent > 0 && !value.starts_with("\r\n"))
        PutIndent();
    m_atLineStart = value.back() == '\n';
    if (m_crlf) {
        // A file takes the text up to a NUL in it, as it takes any value.
        const void* nul = m_fileForm && mayHoldNul ? std::memchr(value.data(), '\0', value.size()) : nullptr;
        m_keptNul = m_keptNul || (!m_fileForm && mayHoldNul);
        PutBytes(value.data(),
                 nul ? static_cast<size_t>(static_cast<const char*>(nul) - value.data()) : value.size());
        if (nul && !m_cut) {
            m_cut = true;
            m_cutAt = m_at;
        }
        return;
    }
    // Into line feeds: every line end of the text carries a CR in front.
    for (size_t end; (end = value.find('\n')) != std::string_view::npos; value.remove_prefix(end + 1)) {
        PutBytes(value.data(), end > 0 && value[end - 1] == '\r' ? end - 1 : end);
        PutBytes("\n", 1);
    }
    PutBytes(value.data(), value.size());
}

void Printer::PutDollar()
{
    if (m_atLineStart)
        PutIndent();
    PutBytes("$", 1);
    m_atLineStart = false;
}

void Printer::PutValue(const char* p, size_t length)
{
    if (!m_crlf) {
        PutBytes(p, length);
        return;
    }
    // With the file's line ends: CR LF; in a file, nothing from a NUL on.
    const char* const end = p + length;
    while (p < end) {
        const auto* nul = static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)));
        const char* const last = nul != nullptr ? nul : end;
        for (const char* lineEnd;
             (lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(last - p))))
             != nullptr;
             p = lineEnd + 1) {
            PutBytes(p, static_cast<size_t>(lineEnd - p));
            Need(2);
            m_at[0] = '\r';
            m_at[1] = '\n';
            m_at += 2;
        }
        PutBytes(p, static_cast<size_t>(last - p));
        if (nul == nullptr)
            break;
        if (!m_fileForm) {
            // A text gathered for files keeps the NUL, where each file's print will stop.
            m_keptNul = true;
            PutBytes("", 1);
            p = nul + 1;
            continue;
        }
        // A file takes each printed text up to a NUL in it (a library name can hold one).
        if (!m_cut) {
            m_cut = true;
            m_cutAt = m_at;
        }
        break;
    }
}

void Printer::PutLongBytes(const char* text, size_t length)
{
    if (!m_fileForm && length >= kStage) {
        // Long text goes to the string whole.
        Commit();
        m_text->Append(text, static_cast<int>(length));
        return;
    }
    while (length > 0) {
        Need(1);
        const size_t part = std::min(length, static_cast<size_t>(m_end - m_at));
        std::memcpy(m_at, text, part);
        m_at += part;
        text += part;
        length -= part;
    }
}

void Printer::PutIndent()
{
    // The usual few blanks are stored as 32 at once, of which the indentation is kept.
    static constexpr char kBlanks[33] = "                                ";
    if (m_indent <= 32 && m_end - m_at >= 32) {
        std::memcpy(m_at, kBlanks, 32);
        m_at += m_indent;
        return;
    }
    for (auto blanks = static_cast<size_t>(m_indent); blanks > 0;) {
        Need(1);
        const size_t part = std::min(blanks, static_cast<size_t>(m_end - m_at));
        std::memset(m_at, ' ', part);
        m_at += part;
        blanks -= part;
    }
}

void Printer::Refill(size_t need)
{
    if (!m_fileForm) {
        Commit();
        return;
    }
    // After a cut, what is written goes where the cut left off, and is dropped.
    m_file->Wrote(m_cut ? m_cutAt : m_at);
    m_at = m_file->Room(need, m_end);
    if (m_cut)
        m_cutAt = m_at;
}

void Printer::Commit()
{
    m_text->Append(m_stage, static_cast<int>(m_at - m_stage));
    m_at = m_stage;
}

void Printer::EndTextPrint()
{
    Commit();
    if (m_output == nullptr)
        return;
    // Text gathered for the output layer is cut at a NUL the same way.
    const char* printed = m_fileText.GetString() + m_printStart;
    const size_t length = static_cast<size_t>(m_fileText.GetLength() - m_printStart);
    if (const void* nul = std::memchr(printed, '\0', length))
        m_fileText.Truncate(m_printStart + static_cast<int>(static_cast<const char*>(nul) - printed));
    if (m_fileText.GetLength() >= kFlushSize)
        Flush();
}

void Printer::Flush()
{
    if (m_output == nullptr || m_fileText.IsEmpty())
        return;
    m_output->WriteText(*m_file, m_fileText);
    m_fileText.Empty();
}
