// The printer the writers put their text through: named substitutions, values written as they
// are, indentation of the lines a template starts, and the file road through the output layer.
#include "GeneratorFixture.h"

#include "OutputFiles.h"
#include "Printer.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace generator_test {
namespace {

using drevik::test::ReadFile;

TEST(PrinterTest, SubstitutesNamesAndWritesValuesAsTheyAre)
{
    CString text;
    Printer printer(text);
    // A value that looks like a template (library text may) is not scanned again; "$$" is
    // one dollar sign.
    printer.Print("public $type$ $name$() { return $$$value$; }\n", "type", "int", "name", CString("a$b$"),
                  "value", 42);
    EXPECT_EQ(std::string(text), "public int a$b$() { return $42; }\n");
}

// A template of more pieces than the compiled form keeps is taken apart as it is printed, to
// the same text: names, "$$" and line ends throughout, indented as any other.
TEST(PrinterTest, ALongTemplateIsTakenApartAsItIsPrinted)
{
    CString text;
    Printer printer(text);
    const Printer::Indentation indentation(printer);
    printer.Print("$a$ $b$ $$ $a$\n"
                  "$b$ $a$ $$ $b$\n"
                  "$a$ $b$ $$ $a$\n"
                  "$b$ $a$ $$ $b$\n"
                  "$a$ $b$ $$ $a$\n"
                  "\n"
                  "$b$ $a$ $$ $b$\n",
                  "a", "x", "b", 7);
    EXPECT_EQ(std::string(text), "  x 7 $ x\n"
                                 "  7 x $ 7\n"
                                 "  x 7 $ x\n"
                                 "  7 x $ 7\n"
                                 "  x 7 $ x\n"
                                 "\n"
                                 "  7 x $ 7\n");
}

// An indentation lasts while its guard lives, also when an exception leaves the scope.
TEST(PrinterTest, IndentsTheNonEmptyLinesPrintedWhileTheIndentationLives)
{
    CString text;
    Printer printer(text);
    printer.Print("class A {\n");
    {
        const Printer::Indentation inClass(printer);
        printer.Print("$first$ x;\n\nint y;\n", "first", "int");
        const Printer::Indentation deeper(printer, 2);
        // A value that starts a line is indented; line ends inside it are its own.
        printer.Print("$block$", "block", "a\nb\n");
        printer.PrintRaw("  raw\n");
        const Printer::Indentation none(printer, 0);
        printer.Print("c\n");
    }
    try {
        const Printer::Indentation left(printer, 3);
        printer.Print("$missing$\n");
    } catch (const std::logic_error&) {
    }
    printer.Print("}\n");
    EXPECT_EQ(std::string(text), "class A {\n  int x;\n\n  int y;\n      a\nb\n  raw\n      c\n}\n");
}

// A printer of whole text appends to its string as its buffer fills and when it is gone, in
// the order printed, long values among them.
TEST(PrinterTest, WholeTextReachesTheStringWhenThePrinterIsGone)
{
    const std::string line = "  int x; // " + std::string(100, '.') + "\n";
    const std::string longValue(3000, 'v');
    CString text = "before\n";
    std::string expected = "before\n";
    {
        Printer printer(text, Printer::kWholeText);
        printer.Print("first\n");
        EXPECT_EQ(std::string(text), "before\n");
        for (int i = 0; i < 20; ++i) {
            printer.Print("$line$", "line", CString(line.c_str()));
            expected += line;
        }
        printer.Print("<$value$>\n", "value", CString(longValue.c_str()));
        printer.Print("last\n");
    }
    expected.insert(7, "first\n");
    expected += "<" + longValue + ">\nlast\n";
    EXPECT_EQ(std::string(text), expected);
}

TEST(PrinterTest, RefusesATemplateWithoutAValueForEveryName)
{
    CString text;
    Printer printer(text);
    EXPECT_THROW(printer.Print("$missing$\n", "other", "x"), std::logic_error);
    EXPECT_THROW(printer.Print("$unclosed\n"), std::logic_error);
}

TEST(PrinterTest, WritesAFileThroughTheOutputLayer)
{
    TempDir out;
    drevik::OutputFiles output;
    {
        Printer printer(output);
        printer.Open((out / "A.java").c_str());
        printer.Print("class $name$ {\n}\n", "name", "A");
        printer.Close();
    }
    EXPECT_EQ(ReadFile(out / "A.java"), "class A {\r\n}\r\n");
}

TEST(PrinterTest, AFileTakesLongTextWholeAndEachPrintUpToANul)
{
    TempDir out;
    drevik::OutputFiles output;
    std::string expected;
    {
        Printer printer(output);
        printer.Open((out / "Long.java").c_str());
        // Far more than the printer gathers before it hands text on.
        const CString line(std::string(99, 'x') + "\n");
        for (int i = 0; i < 3000; ++i) {
            printer.Print("$n$ $line$", "n", i, "line", line);
            expected += std::to_string(i) + " " + std::string(99, 'x') + "\r\n";
        }
        // A value holding a NUL ends what that print writes; the next print is written whole.
        printer.Print("a $name$ b\n", "name", CString(std::string("c\0d", 3)));
        printer.Print("end\n");
        expected += "a cend\r\n";
        printer.Close();
    }
    EXPECT_EQ(ReadFile(out / "Long.java"), expected);
}

// The prints of a group go out as one print: a NUL in one of them ends what the whole group
// writes, even past a piece of the file's buffer; the print after the group is written whole.
TEST(PrinterTest, AGroupOfPrintsEndsAtANulInAnyOfThem)
{
    const std::string longTail(3 * CStdioFile::WritePieceSize, 'y');
    struct {
        const char* name;
        CString first, second;
        std::string expected;
    } cases[] = {
        {"no NUL", "c", "d", "a c\r\nd b\r\nend\r\n"},
        {"in the first print", CString(std::string("c\0", 2) + longTail), "d", "a cend\r\n"},
        {"in the second print", "c", CString(std::string("d\0", 2) + longTail), "a c\r\ndend\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        drevik::OutputFiles output;
        {
            Printer printer(output);
            printer.Open((out / "G.java").c_str());
            {
                const Printer::Group group(printer);
                printer.Print("a $first$\n", "first", c.first);
                printer.Print("$second$ b\n", "second", c.second);
            }
            printer.Print("end\n");
            printer.Close();
        }
        EXPECT_EQ(ReadFile(out / "G.java"), c.expected);
    }
}

// An exception thrown by a print of a group leaves the group as it leaves a print: it passes
// through, nothing more is written on the way out, and the printer goes on after it.
TEST(PrinterTest, AGroupLeftByAnExceptionWritesNothingMore)
{
    TempDir out;
    drevik::OutputFiles output;
    {
        Printer printer(output);
        printer.Open((out / "E.java").c_str());
        printer.Print("before\n");
        EXPECT_THROW(
            {
                const Printer::Group group(printer);
                printer.Print("a\n");
                printer.Print("$missing$\n", "present", 1);
            },
            std::logic_error);
        printer.Print("after\n");
        printer.Close();
    }
    EXPECT_EQ(ReadFile(out / "E.java"), "before\r\na\r\nafter\r\n");
}

TEST(PrinterTest, AFileTakesIndentedTextWithCrLfAndDropsWhatFollowsANulEvenPastAPiece)
{
    TempDir out;
    drevik::OutputFiles output;
    // Past the NUL, more than a piece of the file's buffer is printed, and dropped.
    const std::string longTail(3 * CStdioFile::WritePieceSize, 'y');
    {
        Printer printer(output);
        printer.Open((out / "Indented.java").c_str());
        printer.Print("class A {\n");
        {
            const Printer::Indentation inClass(printer);
            printer.Print("$$x;\n\nint $name$;\n$block$}\n", "name", "b", "block", "c\nd\n");
            printer.Print("$head$ tail\n", "head", CString(std::string("e\0", 2) + longTail));
            printer.PrintRaw("raw\n  ");
            printer.Print("f\n");
        }
        printer.Print("}\n");
        printer.Close();
    }
    EXPECT_EQ(ReadFile(out / "Indented.java"),
              "class A {\r\n  $x;\r\n\r\n  int b;\r\n  c\r\nd\r\n  }\r\n  eraw\r\n  f\r\n}\r\n");
}

// A text gathered once with the file's line ends prints as the same text gathered in line feeds: into
// a file (indented, up to a NUL in it) and into a text of line feeds. The gathering printer
// tells whether the text may hold a NUL; one that cannot is printed without a search for one.
TEST(PrinterTest, TextGatheredInTheFileFormPrintsAsTheSameTextInLineFeeds)
{
    const std::string values[] = {
        "plain", std::string("a\r\nb\0c\nd", 8), "\nleading line end", "trailing line end\n", "\r\n", ""};
    TempDir out;
    drevik::OutputFiles output;
    CString texts[2];
    for (const Printer::Form form : {Printer::kLineFeeds, Printer::kFileForm}) {
        Printer file(output);
        file.Open((out / (form == Printer::kFileForm ? "Formed.java" : "Plain.java")).c_str());
        Printer lineFeeds(texts[form]);
        const Printer::Indentation fileIndentation(file);
        const Printer::Indentation lineFeedsIndentation(lineFeeds);
        for (const std::string& value : values) {
            CString gathered;
            bool mayHoldNul = false;
            {
                Printer printer(gathered, Printer::kWholeText, form);
                printer.Print("/**\n * $value$\n */", "value", CString(value));
                mayHoldNul = printer.MayHoldNul();
            }
            if (form == Printer::kFileForm) {
                EXPECT_EQ(mayHoldNul, value.find('\0') != std::string::npos);
            }
            if (value == values[1] && form == Printer::kFileForm) {
                EXPECT_EQ(std::string(gathered.GetString(), gathered.GetLength()),
                          std::string("/**\r\n * a\r\r\nb\0c\r\nd\r\n */", 23));
            }
            file.Print("$g$ {\n$g$\n}\n", "g", Printer::Formed{gathered, form, mayHoldNul});
            lineFeeds.Print("$g$ {\n$g$\n}\n", "g", Printer::Formed{gathered, form, mayHoldNul});
        }
        file.Close();
    }
    EXPECT_EQ(ReadFile(out / "Formed.java"), ReadFile(out / "Plain.java"));
    EXPECT_EQ(std::string(texts[0].GetString(), texts[0].GetLength()),
              std::string(texts[1].GetString(), texts[1].GetLength()));
    EXPECT_NE(ReadFile(out / "Plain.java").find("  /**\r\n * a\r\r\nb  /**"), std::string::npos);
}

TEST(PrinterTest, ReadsNoByteBeyondAValueThatEndsAtAPage)
{
    // Values end right before a page that may not be read.
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* const pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(pages) + page, page, PROT_NONE), 0);
    TempDir out;
    drevik::OutputFiles output;
    std::string expected;
    {
        Printer printer(output);
        printer.Open((out / "Edge.java").c_str());
        // Values of one line, and values with a line end in the middle.
        for (const bool lineEnd : {false, true}) {
            for (const size_t length : {1, 2, 15, 16, 17, 31, 40}) {
                std::string text(length, 'v');
                if (lineEnd)
                    text[length / 2] = '\n';
                // The text and its NUL fill the page's last bytes.
                char* const at = static_cast<char*>(pages) + page - length - 1;
                std::memcpy(at, text.c_str(), length + 1);
                const char* const edge = at;
                printer.Print("<$v$>", "v", edge);
                expected +=
                    "<" + (lineEnd ? text.substr(0, length / 2) + "\r\n" + text.substr(length / 2 + 1) : text)
                    + ">";
            }
        }
        printer.Close();
    }
    munmap(pages, 2 * page);
    EXPECT_EQ(ReadFile(out / "Edge.java"), expected);
}

// Values in heap blocks of their own size: the sanitizing builds see each block's end.
TEST(PrinterTest, CopiesValuesThatFillTheirBlocksExactly)
{
    TempDir out;
    drevik::OutputFiles output;
    std::string expected;
    {
        Printer printer(output);
        printer.Open((out / "Blocks.java").c_str());
        for (const size_t length : {1, 7, 15, 16, 17, 33}) {
            const std::unique_ptr<char[]> block(new char[length + 1]);
            std::memset(block.get(), 'w', length);
            block[length] = '\0';
            printer.Print("$v$;\n", "v", static_cast<const char*>(block.get()));
            expected += std::string(length, 'w') + ";\r\n";
        }
        printer.Close();
    }
    EXPECT_EQ(ReadFile(out / "Blocks.java"), expected);
}

}  // namespace
}  // namespace generator_test
