// The printer every writer puts its text through: named substitutions and indentation, written
// to a generated file through the generator's output layer, or appended to a text. Text for a
// file on disk goes straight into the file's buffer, already with the file's line ends (CR
// LF); text for a string is gathered and appended once per print.
//
//   printer.Print("public $type$ $name$() {\n", "type", type, "name", name);
//
// A text that goes into several files can be gathered once with the files' own line ends (CR
// LF) and printed into each as it stands.
//
// A template is a text the program is compiled with, taken apart then. A name between two "$"
// is replaced by the value given for it; "$$" writes one "$". Values (library text among them)
// go out as they are, read within their own bytes and never past their end. While indented, every line that the template starts gets the indentation
// in front, unless it is empty.
#pragma once

#include "Platform.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace drevik {
class OutputFiles;
}

class Printer
{
public:
    // The line ends of printed text: line feeds, or a file's own (CR LF).
    enum Form { kLineFeeds, kFileForm };
    // A text gathered with one kind of line ends, printed as a value: into a target with the
    // same line ends as it stands (in a file, up to a NUL in it), into one of line feeds with its line ends turned
    // back. A text known to hold no NUL is not searched for one.
    struct Formed {
        Formed(const CString& gathered, Form in, bool nul = true)
            : Formed(std::string_view(gathered.str()), in, nul)
        {}
        Formed(std::string_view gathered, Form in, bool nul) : text(gathered), form(in), mayHoldNul(nul) {}
        std::string_view text;
        Form form;
        bool mayHoldNul;
    };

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
        Value(const Formed& text)
            : m_text(text.text), m_fileForm(text.form == kFileForm), m_mayHoldNul(text.mayHoldNul)
        {}
        Value(const Value&) = delete;
        Value& operator=(const Value&) = delete;

        std::string_view Text() const { return m_text; }
        // Text with the file's line ends, gathered by a printer.
        bool InFileForm() const { return m_fileForm; }
        bool MayHoldNul() const { return m_mayHoldNul; }

    private:
        std::string_view m_text;
        bool m_fileForm = false;
        bool m_mayHoldNul = true;
        char m_number[24];
    };

    // A template, taken apart into its pieces when the program is compiled: runs of text (each
    // ending at a line end at the latest), names and "$$". A template of more pieces than are
    // kept is taken apart again as it is printed.
    class Template
    {
    public:
        consteval Template(const char* text) : m_text(text)
        {
            size_t length = 0;
            while (text[length] != '\0')
                ++length;
            if (length > 0xFFFF)
                throw std::logic_error("a template is shorter than 64 KiB");
            for (size_t i = 0; i < length;) {
                if (m_count == kPieces)
                    return;
                m_pieces[m_count++] = Take(text, i, length);
            }
            m_taken = true;
        }

    private:
        friend class Printer;
        enum class Kind : uint8_t { Run, Line, Name, Dollar, Unclosed };
        // A piece starts where the one before it ends and takes `length` bytes of the template,
        // the two "$" around a name among them.
        struct Piece {
            uint8_t length;
            Kind kind;
        };
        // As many as the longest templates of a method body take, within 72 bytes.
        static constexpr size_t kPieces = 31;

        // The piece of the template (of length bytes) that starts at i; i moves past it.
        static constexpr Piece Take(const char* text, size_t& i, size_t length)
        {
            const size_t start = i;
            size_t end = i + 1;
            if (text[start] == '$') {
                while (end < length && text[end] != '$')
                    ++end;
                if (end == length) {
                    i = length;
                    return Piece{0, Kind::Unclosed};
                }
                if (end - start + 1 > 0xFF)
                    throw std::logic_error("a name in a template is shorter than 254 bytes");
                i = end + 1;
                return Piece{static_cast<uint8_t>(end - start + 1),
                             end == start + 1 ? Kind::Dollar : Kind::Name};
            }
            end = start;
            while (end < length && text[end] != '$' && text[end] != '\n' && end - start < 0xFF)
                ++end;
            Kind kind = Kind::Run;
            if (end < length && text[end] == '\n' && end - start < 0xFF) {
                ++end;
                kind = Kind::Line;
            }
            i = end;
            return Piece{static_cast<uint8_t>(end - start), kind};
        }

        const char* m_text;
        bool m_taken = false;
        uint8_t m_count = 0;
        Piece m_pieces[kPieces] = {};
    };

    // Text for one generated file, opened with Open.
    explicit Printer(drevik::OutputFiles& output);
    // Text appended to a string, at the end of each print.
    explicit Printer(CString& text);
    // Text appended to a string when the printer is gone, or as its buffer fills: for a text of
    // many prints that is read only once it is whole.
    enum WholeText { kWholeText };
    Printer(CString& text, WholeText, Form form = kLineFeeds);

    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    // A file printer hands what it holds to the output layer (unless an exception is leaving);
    // a string printer of whole text appends what it holds.
    ~Printer();

    // Opens the file through the output layer; closes it through the same layer.
    void Open(const CString& path);
    void Close();
    // The line ends this printer writes: a file on disk takes the file's own.
    Form TextForm() const { return m_crlf ? kFileForm : kLineFeeds; }
    // Whether a text gathered with the file's line ends may hold a NUL (library text can).
    bool MayHoldNul() const { return m_keptNul; }
    // For a printer into a text: the text's length with what the printer holds yet.
    int TextLength() const { return m_text->GetLength() + static_cast<int>(m_at - m_stage); }

    template <typename... Args>
    void Print(const Template& text, const Args&... args)
    {
        static_assert(sizeof...(Args) % 2 == 0, "Print takes name and value pairs");
        const Value values[] = {Value(args)..., Value("")};
        Substitute(text, values, sizeof...(Args));
    }
    // Text that carries its own layout, as it is: no substitutions, no indentation.
    void PrintRaw(const CString& text);

    // Two blanks more in front of every line printed while it lives, `levels` times over
    // (none for 0); the lines after it stand where they stood before.
    class Indentation
    {
    public:
        explicit Indentation(Printer& printer, int levels = 1) : m_printer(printer), m_blanks(2 * levels)
        {
            m_printer.m_indent += m_blanks;
        }
        ~Indentation() { m_printer.m_indent -= m_blanks; }
        Indentation(const Indentation&) = delete;
        Indentation& operator=(const Indentation&) = delete;

    private:
        Printer& m_printer;
        const int m_blanks;
    };

    // The prints made while a group lives go out as one print: a NUL in any of them ends what
    // the group writes, as a text gathered apart and printed as one value would end there.
    class Group
    {
    public:
        explicit Group(Printer& printer) : m_printer(printer), m_uncaught(std::uncaught_exceptions())
        {
            m_printer.BeginPrint();
            m_printer.m_grouped = true;
        }
        // A group left by an exception is ended as a print that throws is: not at all, so
        // that nothing is written on the way out.
        ~Group()
        {
            m_printer.m_grouped = false;
            if (std::uncaught_exceptions() <= m_uncaught)
                m_printer.EndPrint();
        }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        Printer& m_printer;
        int m_uncaught;
    };

private:
    // Text is written at m_at, up to m_end: into the buffer of a file on disk, with the file's
    // line ends (CR LF, each printed text up to a NUL in it), or into m_stage, which goes
    // to the text (or the file's text gathered in memory) at the end of each printed text.
    static constexpr size_t kStage = 512;

    void Substitute(const Template& text, const Value* values, size_t count);
    // A template of more pieces than are kept, taken apart as it is printed.
    void SubstituteTaking(const char* text, const Value* values, size_t count);
    // The piece that starts at `at` in the template text.
    void PutPiece(const char* text, const char* at, Template::Piece piece, const Value* values, size_t count,
                  size_t& next);
    // The value for a name; the search starts at next, which moves past the name found.
    static const Value& ValueOf(std::string_view name, const Value* values, size_t count, size_t& next,
                                const char* text)
    {
        // Names mostly come in the order of the template; they are short, and their first bytes
        // and lengths tell most of them apart.
        for (size_t tried = 0, i = next; tried < count; tried += 2, i += 2) {
            if (i >= count)
                i = 0;
            const std::string_view candidate = values[i].Text();
            if (candidate.size() != name.size() || candidate[0] != name[0])
                continue;
            if (SameName(candidate.data(), name.data(), name.size())) {
                next = i + 2;
                return values[i + 1];
            }
        }
        NoValue(name, text);
    }
    // Whether two names of n bytes (at least one) are the same: names of four to eight bytes
    // are compared as two words.
    static bool SameName(const char* a, const char* b, size_t n)
    {
        if (n < 4 || n > 8)
            return std::string_view(a, n) == std::string_view(b, n);
        uint32_t a1, a2, b1, b2;
        std::memcpy(&a1, a, 4);
        std::memcpy(&b1, b, 4);
        std::memcpy(&a2, a + n - 4, 4);
        std::memcpy(&b2, b + n - 4, 4);
        return ((a1 ^ b1) | (a2 ^ b2)) == 0;
    }
    [[noreturn]] static void NoValue(std::string_view name, const char* text);
    void PutName(std::string_view value);
    // A value gathered with the file's line ends.
    void PutFormed(std::string_view value, bool mayHoldNul);
    void PutDollar();
    void PutBytes(const char* text, size_t length);
    // Bytes beyond the free space at m_at.
    void PutLongBytes(const char* text, size_t length);
    // A value: the file's line ends, and nothing after a NUL.
    void PutValue(const char* text, size_t length);
    void PutIndent();
    // Space for at least `need` bytes at m_at.
    void Need(size_t need)
    {
        if (static_cast<size_t>(m_end - m_at) < need)
            Refill(need);
    }
    void Refill(size_t need);
    // Hands the staged text to the text appended to.
    void Commit();
    void BeginPrint()
    {
        if (m_grouped)
            return;
        if (!m_fileForm) {
            if (m_output != nullptr)
                m_printStart = m_text->GetLength();
        } else if (m_cut) {
            // What a print that failed wrote after its cut is dropped.
            m_at = m_cutAt;
            m_cut = false;
        }
    }
    void EndPrint()
    {
        if (m_grouped)
            return;
        if (m_fileForm) {
            if (m_cut) {
                m_at = m_cutAt;
                m_cut = false;
            }
        } else if (!m_whole) {
            EndTextPrint();
        }
    }
    // The end of a print into a text: what is staged goes to it.
    void EndTextPrint();
    void Flush();

    drevik::OutputFiles* m_output = nullptr;
    std::optional<CStdioFile> m_file;
    CString m_fileText;
    // Where staged text goes: the text appended to, or the file's text while it is gathered
    // before it goes to the output layer.
    CString* m_text = &m_fileText;
    int m_indent = 0;  // blanks in front of the lines
    bool m_atLineStart = true;
    // Writing into the buffer of the file.
    bool m_fileForm = false;
    // Line ends are CR LF: in the buffer of the file, or in a text gathered with its line ends.
    bool m_crlf = false;
    // A string printer that appends its text when it is gone.
    bool m_whole = false;
    // A text gathered with the file's line ends has taken a NUL, or a text that may hold one.
    bool m_keptNul = false;
    // A NUL ended the text being printed: what follows is written at m_cutAt and dropped.
    bool m_cut = false;
    // Prints of a group: what begins and ends a print is done once, for the whole group.
    bool m_grouped = false;
    char* m_cutAt = nullptr;
    int m_printStart = 0;
    char* m_at = m_stage;
    char* m_end = m_stage + kStage;
    char m_stage[kStage];
};
