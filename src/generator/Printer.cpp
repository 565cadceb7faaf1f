#include "Printer.h"

#include "CDrevikerator.h"

#include <cstring>
#include <stdexcept>
#include <string>

Printer::Value::Value(int number)
{
    m_text.Format("%d", number);
}

Printer::Value::Value(long number)
{
    m_text.Format("%ld", number);
}

Printer::Value::Value(unsigned number)
{
    m_text.Format("%u", number);
}

Printer::Printer(CDrevikerator& generator) : m_generator(&generator) {}

Printer::Printer(CString& text) : m_text(&text) {}

void Printer::Open(const CString& path)
{
    m_generator->OpenOutputFile(m_file, path);
}

void Printer::Close()
{
    m_generator->CloseOutputFile(m_file);
}

void Printer::PrintRaw(const CString& text)
{
    if (text.IsEmpty())
        return;
    m_atLineStart = text[text.GetLength() - 1] == '\n';
    Write(text);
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
    CString out;
    const char* run = text;
    while (const char* dollar = std::strchr(run, '$')) {
        AppendIndented(out, run, static_cast<int>(dollar - run));
        const char* end = std::strchr(dollar + 1, '$');
        if (!end)
            throw std::logic_error(std::string("unclosed variable in template: ") + text);
        const std::string name(dollar + 1, end);
        if (name.empty()) {
            AppendIndented(out, "$", 1);
        } else {
            size_t i = 0;
            while (i < count && name != values[i].Text().GetString())
                i += 2;
            if (i >= count)
                throw std::logic_error("no value for $" + name + "$ in template: " + text);
            const CString& value = values[i + 1].Text();
            // A value that starts a line is indented; its own line ends are not followed.
            if (m_atLineStart && !value.IsEmpty() && value[0] != '\n')
                out += m_indent;
            out += value;
            if (!value.IsEmpty())
                m_atLineStart = value[value.GetLength() - 1] == '\n';
        }
        run = end + 1;
    }
    AppendIndented(out, run, static_cast<int>(std::strlen(run)));
    Write(out);
}

void Printer::AppendIndented(CString& out, const char* text, int length)
{
    if (m_indent.IsEmpty()) {
        out.Append(text, length);
        if (length > 0)
            m_atLineStart = text[length - 1] == '\n';
        return;
    }
    for (int i = 0; i < length; ++i) {
        if (m_atLineStart && text[i] != '\n')
            out += m_indent;
        out += text[i];
        m_atLineStart = text[i] == '\n';
    }
}

void Printer::Write(const CString& text)
{
    if (text.IsEmpty())
        return;
    if (m_text)
        *m_text += text;
    else
        m_generator->WriteText(m_file, text);
}
