#include "Printer.h"

#include "CDrevikerator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// What a file printer gathers before it hands the text to the output layer.
constexpr int kFlushSize = 1 << 13;

// Names are short: their first bytes and lengths tell most of them apart.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size() || a[0] != b[0])
        return false;
    for (size_t i = 1; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

template <typename Number>
std::string_view WriteNumber(char (&buffer)[24], Number number)
{
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

}  // namespace

Printer::Value::Value(int number) : m_text(WriteNumber(m_number, number)) {}

Printer::Value::Value(long number) : m_text(WriteNumber(m_number, number)) {}

Printer::Value::Value(unsigned number) : m_text(WriteNumber(m_number, number)) {}

Printer::Printer(CDrevikerator& generator) : m_generator(&generator)
{
    m_file.emplace();
}

Printer::Printer(CString& text) : m_text(&text) {}

Printer::~Printer()
{
    if (m_generator == nullptr || std::uncaught_exceptions() > 0)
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
    m_generator->OpenOutputFile(*m_file, path);
    // A file on disk takes the text straight into its buffer, in its own form.
    if (m_file->GetDescriptor() >= 0 && m_file->IsTextMode()) {
        Flush();
        m_fileForm = true;
        m_at = m_file->Room(0, m_end);
    }
}

void Printer::Close()
{
    if (m_fileForm) {
        m_file->Wrote(m_at);
        m_fileForm = false;
        m_at = m_stage;
        m_end = m_stage + kStage;
    }
    Flush();
    m_generator->CloseOutputFile(*m_file);
}

void Printer::PrintRaw(const CString& text)
{
    if (text.IsEmpty())
        return;
    BeginPrint();
    m_atLineStart = text[text.GetLength() - 1] == '\n';
    if (m_fileForm)
        PutValue(text.GetString(), static_cast<size_t>(text.GetLength()));
    else
        PutBytes(text.GetString(), static_cast<size_t>(text.GetLength()));
    EndPrint();
}

void Printer::Indent()
{
    m_indent += "  ";
}

void Printer::Outdent()
{
    if (m_indent.GetLength() < 2)
        throw std::logic_error("Printer::Outdent without Indent");
    m_indent = m_indent.Left(m_indent.GetLength() - 2);
}

void Printer::Substitute(const char* text, const Value* values, size_t count)
{
    BeginPrint();
    const bool indenting = !m_indent.IsEmpty();
    // Line ends stop the copy when the file's form or the indentation needs them.
    const char lineStop = m_fileForm || indenting ? '\n' : '$';
    for (const char* run = text;;) {
        // The indentation goes in front of a line that the template starts, unless it is empty;
        // a value decides for itself.
        if (m_atLineStart && indenting && *run != '\n' && *run != '$' && *run != '\0')
            PutIndent();
        const char* const stop = CopyUntil<false>(run, nullptr, '$', lineStop);
        if (stop > run)
            m_atLineStart = stop[-1] == '\n';
        if (*stop == '\0')
            break;
        if (*stop == '\n') {
            PutLineEnd();
            m_atLineStart = true;
            run = stop + 1;
            continue;
        }
        const char* const close = std::strchr(stop + 1, '$');
        if (close == nullptr)
            throw std::logic_error(std::string("unclosed variable in template: ") + text);
        const std::string_view name(stop + 1, static_cast<size_t>(close - stop - 1));
        run = close + 1;
        if (name.empty()) {
            if (m_atLineStart && indenting)
                PutIndent();
            PutBytes("$", 1);
            m_atLineStart = false;
            continue;
        }
        size_t i = 0;
        while (i < count && !SameName(values[i].Text(), name))
            i += 2;
        if (i >= count)
            throw std::logic_error("no value for $" + std::string(name) + "$ in template: " + text);
        const std::string_view value = values[i + 1].Text();
        // A value that starts a line is indented; its own line ends are not followed.
        if (!value.empty()) {
            if (m_atLineStart && value[0] != '\n')
                PutIndent();
            PutValue(value.data(), value.size());
            m_atLineStart = value.back() == '\n';
        }
    }
    EndPrint();
}

// Sixteen bytes at a time where they lie in one page: reading them cannot fault, even where
// they run past the end of the text (which the sanitizers would report).
template <bool kBounded>
__attribute__((no_sanitize("address", "thread"))) const char*
Printer::CopyUntil(const char* p, const char* end, char a, char b)
{
    char* at = m_at;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i nul = _mm_setzero_si128();
#endif
    for (;;) {
        if (m_end - at < 16) {
            m_at = at;
            Refill(16);
            at = m_at;
        }
#if defined(__SSE2__)
        if ((reinterpret_cast<uintptr_t>(p) & 4095) <= 4096 - 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), bytes);
            auto stops = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, va), _mm_cmpeq_epi8(bytes, vb)),
                             _mm_cmpeq_epi8(bytes, nul))));
            if (kBounded && end - p < 16)
                stops |= 1U << (end - p);
            if (stops != 0) {
                const int k = __builtin_ctz(stops);
                m_at = at + k;
                return p + k;
            }
            at += 16;
            p += 16;
            continue;
        }
#endif
        // Byte by byte, never past the text's end.
        for (int i = 0; i < 16; ++i, ++p) {
            if ((kBounded && p == end) || *p == a || *p == b || *p == '\0') {
                m_at = at;
                return p;
            }
            *at++ = *p;
        }
    }
}

void Printer::PutBytes(const char* text, size_t length)
{
    if (static_cast<size_t>(m_end - m_at) >= length) {
        std::memcpy(m_at, text, length);
        m_at += length;
        return;
    }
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

void Printer::PutValue(const char* text, size_t length)
{
    if (!m_fileForm) {
        PutBytes(text, length);
        return;
    }
    const char* const end = text + length;
    for (const char* p = text;;) {
        const char* const stop = CopyUntil<true>(p, end, '\n', '\n');
        if (stop == end)
            return;
        if (*stop == '\0') {
            // A file takes each printed text up to a NUL in it (a library name can hold one).
            if (!m_cut) {
                m_cut = true;
                m_cutAt = m_at;
            }
            return;
        }
        PutLineEnd();
        p = stop + 1;
    }
}

void Printer::PutLineEnd()
{
    if (m_fileForm) {
        Need(2);
        m_at[0] = '\r';
        m_at[1] = '\n';
        m_at += 2;
    } else {
        Need(1);
        *m_at++ = '\n';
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
    if (m_fileForm) {
        m_file->Wrote(m_at);
        return;
    }
    m_text->Append(m_stage, static_cast<int>(m_at - m_stage));
    m_at = m_stage;
}

void Printer::BeginPrint()
{
    if (!m_fileForm)
        m_printStart = m_text->GetLength();
    else if (m_cut) {
        // What a print that failed wrote after its cut is dropped.
        m_at = m_cutAt;
        m_cut = false;
    }
}

void Printer::EndPrint()
{
    if (m_fileForm) {
        if (m_cut) {
            m_at = m_cutAt;
            m_cut = false;
        }
        return;
    }
    Commit();
    if (m_generator == nullptr)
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
    if (m_generator == nullptr || m_fileText.IsEmpty())
        return;
    m_generator->WriteText(*m_file, m_fileText);
    m_fileText.Empty();
}
