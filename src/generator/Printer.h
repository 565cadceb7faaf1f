// The printer every writer puts its text through: named substitutions and indentation, written
// to a generated file through the generator's output layer, or appended to a text.
//
//   printer.Print("public $type$ $name$() {\n", "type", type, "name", name);
//
// A name between two "$" is replaced by the value given for it; "$$" writes one "$". Only the
// template is scanned: values (library text among them) go out as they are. While indented,
// every line that the template starts gets the indentation in front, unless it is empty.
#pragma once

#include "Platform.h"

#include <initializer_list>

class CDrevikerator;

class Printer
{
public:
    // A value for a name of the template.
    class Value
    {
    public:
        Value(const CString& text) : m_text(text) {}
        Value(const char* text) : m_text(text) {}
        Value(int number);
        Value(long number);
        Value(unsigned number);

        const CString& Text() const { return m_text; }

    private:
        CString m_text;
    };

    // Text for one generated file, opened with Open.
    explicit Printer(CDrevikerator& generator);
    // Text appended to a string.
    explicit Printer(CString& text);

    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Opens the file through the output layer; closes it through the same layer.
    void Open(const CString& path);
    void Close();

    template <typename... Args>
    void Print(const char* text, const Args&... args)
    {
        static_assert(sizeof...(Args) % 2 == 0, "Print takes name and value pairs");
        const Value values[] = {Value(args)..., Value("")};
        Substitute(text, values, sizeof...(Args));
    }
    // Text that carries its own layout, as it is: no substitutions, no indentation.
    void PrintRaw(const CString& text);

    // Two blanks more, or fewer, in front of every line that follows.
    void Indent();
    void Outdent();

private:
    void Substitute(const char* text, const Value* values, size_t count);
    // Appends text to out, indenting each line it starts.
    void AppendIndented(CString& out, const char* text, int length);
    void Write(const CString& text);

    CDrevikerator* m_generator = nullptr;
    CStdioFile m_file;
    CString* m_text = nullptr;
    CString m_indent;
    bool m_atLineStart = true;
};
