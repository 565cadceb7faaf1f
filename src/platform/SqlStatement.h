// The statements the documentation databases answer, and the text rules they compare by:
// SELECT field, ... FROM table [WHERE field = 'text' | WHERE field LIKE 'pattern'] [;]
// Field names are bare words, "quoted" or [bracketed]; '' inside a text is one apostrophe.
// Comparisons ignore case (Unicode simple case folding); LIKE's % and _ are wildcards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drevik {

struct SqlStatement {
    enum class Op { Equals, Like };
    struct Where {
        std::string field;
        Op op = Op::Equals;
        std::string value;
    };
    std::vector<std::string> fields;
    std::string table;
    std::optional<Where> where;
};

// True for a name that stands bare in a statement: a word of letters, digits and "_" other
// than a keyword.
bool IsBareSqlName(std::string_view name);
// The parsed statement; raises CDBException for anything else.
SqlStatement ParseSqlStatement(std::string_view sql);

// UTF-8 text lower-cased character by character; bytes that are not UTF-8 stay as they are.
std::string FoldCase(std::string_view text);
// The same appended to `out`.
void AppendFoldedCase(std::string& out, std::string_view text);
// True when `text` matches the LIKE `pattern`; both already folded.
bool LikeMatch(std::string_view text, std::string_view pattern);

}  // namespace drevik
