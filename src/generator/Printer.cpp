#include "Printer.h"

#include "CDrevikerator.h"

#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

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

Printer::Printer(CDrevikerator& generator) : m_generator(&generator) {}

Printer::Printer(CString& text) : m_text(&text) {}

Printer::~Printer()
{
    if (m_generator == nullptr || m_fileText.IsEmpty() || std::uncaught_exceptions() > 0)
        return;
    try {
        Flush();
    } catch (...) {
        // The file is closed by its own destructor, which reports what fails there.
    }
}

void Printer::Open(const CString& path)
{
    m_generator->OpenOutputFile(m_file, path);
}

void Printer::Close()
{
    Flush();
    m_generator->CloseOutputFile(m_file);
}

void Printer::PrintRaw(const CString& text)
{
    if (text.IsEmpty())
        return;
    m_atLineStart = text[text.GetLength() - 1] == '\n';
    const int start = m_text->GetLength();
    *m_text += text;
    EndPrint(start);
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
    const int start = m_text->GetLength();
    const char* run = text;
    for (;;) {
        // The next "$", or the template's end.
        const char* const dollar = strchrnul(run, '$');
        AppendIndented(run, static_cast<size_t>(dollar - run));
        if (*dollar == '\0')
            break;
        const char* end = dollar + 1;
        while (*end != '$' && *end != '\0')
            ++end;
        if (*end == '\0')
            throw std::logic_error(std::string("unclosed variable in template: ") + text);
        const std::string_view name(dollar + 1, static_cast<size_t>(end - dollar - 1));
        run = end + 1;
        if (name.empty()) {
            AppendIndented("$", 1);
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
                *m_text += m_indent;
            m_text->Append(value.data(), static_cast<int>(value.size()));
            m_atLineStart = value.back() == '\n';
        }
    }
    EndPrint(start);
}

void Printer::AppendIndented(const char* text, size_t length)
{
    if (length == 0)
        return;
    if (m_indent.IsEmpty()) {
        m_text->Append(text, static_cast<int>(length));
        m_atLineStart = text[length - 1] == '\n';
        return;
    }
    // Line by line: the indentation goes in front of every line that is not empty.
    const char* const end = text + length;
    for (const char* line = text; line < end;) {
        const char* lf = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
        const char* stop = lf ? lf + 1 : end;
        if (m_atLineStart && *line != '\n')
            *m_text += m_indent;
        m_text->Append(line, static_cast<int>(stop - line));
        m_atLineStart = lf != nullptr;
        line = stop;
    }
}

void Printer::EndPrint(int start)
{
    if (m_generator == nullptr)
        return;
    // A file takes each printed text up to a NUL in it (a library name can hold one).
    const char* printed = m_fileText.GetString() + start;
    const size_t length = static_cast<size_t>(m_fileText.GetLength() - start);
    if (const void* nul = std::memchr(printed, '\0', length))
        m_fileText.Truncate(start + static_cast<int>(static_cast<const char*>(nul) - printed));
    if (m_fileText.GetLength() >= kFlushSize)
        Flush();
}

void Printer::Flush()
{
    if (m_generator == nullptr || m_fileText.IsEmpty())
        return;
    m_generator->WriteText(m_file, m_fileText);
    m_fileText.Empty();
}
