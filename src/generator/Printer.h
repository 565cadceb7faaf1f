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

#include <optional>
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
    // Text is written at m_at, up to m_end: into the buffer of a file on disk, in the file's
    // form (CR LF line ends, each printed text up to a NUL in it), or into m_stage, which goes
    // to the text (or the file's text gathered in memory) at the end of each printed text.
    static constexpr size_t kStage = 512;

    void Substitute(const char* text, const Value* values, size_t count);
    // Copies the bytes from p on up to the first that is a, b or NUL, or (kBounded) to end;
    // the stop.
    template <bool kBounded>
    const char* CopyUntil(const char* p, const char* end, char a, char b);
    void PutBytes(const char* text, size_t length);
    // A value: line ends in the file's form, and nothing after a NUL.
    void PutValue(const char* text, size_t length);
    void PutLineEnd();
    void PutIndent() { PutBytes(m_indent.GetString(), static_cast<size_t>(m_indent.GetLength())); }
    // Room for at least `need` bytes at m_at.
    void Need(size_t need)
    {
        if (static_cast<size_t>(m_end - m_at) < need)
            Refill(need);
    }
    void Refill(size_t need);
    // Hands what is written to the text or the file.
    void Commit();
    void BeginPrint();
    void EndPrint();
    void Flush();

    CDrevikerator* m_generator = nullptr;
    std::optional<CStdioFile> m_file;
    CString m_fileText;
    // Where staged text goes: the text appended to, or the file's text while it is gathered
    // before it goes to the output layer.
    CString* m_text = &m_fileText;
    CString m_indent;
    bool m_atLineStart = true;
    // Writing into the buffer of the file.
    bool m_fileForm = false;
    // A NUL ended the text being printed: what follows is written at m_cutAt and dropped.
    bool m_cut = false;
    char* m_cutAt = nullptr;
    int m_printStart = 0;
    char* m_at = m_stage;
    char* m_end = m_stage + kStage;
    char m_stage[kStage];
};
