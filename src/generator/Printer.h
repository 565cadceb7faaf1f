// The printer every writer puts its text through: named substitutions and indentation, written
// to a generated file through the generator's output layer, or appended to a text. The text
// goes straight into one buffer: the file's, handed to the output layer in large pieces, or the
// text appended to.
//
//   printer.Print("public $type$ $name$() {\n", "type", type, "name", name);
//
// A name between two "$" is replaced by the value given for it; "$$" writes one "$". Only the
// template is scanned: values (library text among them) go out as they are. While indented,
// every line that the template starts gets the indentation in front, unless it is empty.
#pragma once

#include "Platform.h"

#include <string_view>

class CDrevikerator;

class Printer
{
public:
    // A value for a name of the template: a view of the text given (which outlives the Print
    // call), or a number written into the value itself.
    class Value
    {
    public:
        Value(const CString& text) : m_text(text.GetString(), static_cast<size_t>(text.GetLength())) {}
        Value(const char* text) : m_text(text ? text : "") {}
        Value(int number);
        Value(long number);
        Value(unsigned number);
        Value(const Value&) = delete;
        Value& operator=(const Value&) = delete;

        std::string_view Text() const { return m_text; }

    private:
        std::string_view m_text;
        char m_number[24];
    };

    // Text for one generated file, opened with Open.
    explicit Printer(CDrevikerator& generator);
    // Text appended to a string.
    explicit Printer(CString& text);

    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    // A file printer hands what it holds to the output layer (unless an exception is leaving).
    ~Printer();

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
    // Appends text to the buffer, indenting each line it starts.
    void AppendIndented(const char* text, size_t length);
    // After each printed text, from start in the buffer: a file's buffer goes to the output
    // layer once it is large, and whole when the file closes.
    void EndPrint(int start);
    void Flush();

    CDrevikerator* m_generator = nullptr;
    CStdioFile m_file;
    CString m_fileText;
    // Where the text goes: the file's buffer or the text appended to.
    CString* m_text = &m_fileText;
    CString m_indent;
    bool m_atLineStart = true;
};
