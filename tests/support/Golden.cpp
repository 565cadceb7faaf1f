/*
 * Compares a whole actual text with an expected file and can rewrite that file first.
 * MatchesGolden resolves the path against the source tree and, when the update variable is set,
 * writes the actual text back through AsExpectedFile. It then reads the file, puts the placeholder
 * values in, and turns line feeds into CR LF for LineEnds::CrLf. TextEquals does the comparison,
 * and any failure message gets the file path added. The rewrite happens before the read, so an
 * update run compares the fresh file against the same actual text after a full round trip.
 */
#include "Golden.h"

#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace drevik::test {

namespace {

// Any non-empty value turns updating on, "0" included.
bool UpdateRequested()
{
    const char* value = std::getenv("DREVIK_UPDATE_EXPECTED");
    return value != nullptr && *value != '\0';
}

// Puts a CR before every LF without looking at what precedes it, so "a\r\n" becomes "a\r\r\n". The
// reserve allows about one extra byte per 16 characters.
std::string WithCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// The actual text as its expected file keeps it: line feeds only, values as placeholders
// (the longest value first, so a value inside another one does not cut it up).
std::string AsExpectedFile(std::string_view actual, const Placeholders& placeholders, LineEnds lineEnds)
{
    // Builds (value, placeholder) pairs so Substitute turns values back into placeholders. Empty
    // values are dropped and never become search keys.
    Placeholders back;
    for (const auto& [placeholder, value] : placeholders)
        if (!value.empty())
            back.emplace_back(value, placeholder);
    // Longest value first, e.g. "/tmp/a/lib" is replaced before "/tmp/a". stable_sort keeps the
    // given order among values of equal length.
    std::stable_sort(back.begin(), back.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // For CrLf text, CR LF pairs go back to plain LF before the placeholders are put in.
    return Substitute(lineEnds == LineEnds::CrLf ? ToLf(actual) : std::string(actual), back);
}

}  // namespace

::testing::AssertionResult MatchesGolden(const std::filesystem::path& expectedFile, std::string_view actual,
                                         const Placeholders& placeholders, LineEnds lineEnds)
{
    // A relative expected path is taken below SourceDir().
    const std::filesystem::path file = expectedFile.is_absolute() ? expectedFile : SourceDir() / expectedFile;
    if (UpdateRequested())
        WriteFile(file, AsExpectedFile(actual, placeholders, lineEnds));
    // A missing file gives an empty expected text plus a non-fatal failure from ReadFile.
    std::string expected = Substitute(ReadFile(file), placeholders);
    if (lineEnds == LineEnds::CrLf)
        expected = WithCrLf(expected);
    ::testing::AssertionResult result = TextEquals(expected, actual);
    // The note only goes on a failure, after the line diff.
    if (!result)
        result << "\n(expected file " << file.string() << "; DREVIK_UPDATE_EXPECTED=1 rewrites it)";
    return result;
}

}  // namespace drevik::test
