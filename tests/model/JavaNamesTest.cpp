// What library text may become Java text: identifiers and package names by Java's own rules,
// and the literals that generated code may use for default values.
#include "CParameter.h"
#include "JavaNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the identifier table. The two answers differ only for var, record and yield. Java
// lets these restricted words name a variable or method, but not a type.
struct NameRow {
    std::string name;
    bool identifier;
    bool typeName;
};

TEST(JavaNames, IdentifiersFollowJavasOwnRules)
{
    // The rows accept non-ASCII letters, and combining marks after a first character. They reject
    // empty text, a leading digit, punctuation that could end or extend a declaration, reserved
    // words and literals, control and format characters, and UTF-8 cut off in mid-sequence. The
    // NUL row is built with an explicit length of 4 so the bytes after the NUL stay in the string;
    // a plain literal would stop at "Tw".
    const NameRow rows[] = {
        {"Width", true, true},
        {"_x", true, true},
        {"$cost", true, true},
        {"tovu_class", true, true},
        {"x1", true, true},
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         true, true},                              // Größe
        {"\xE5\x90\x8D\xE5\x89\x8D", true, true},  // 名前
        {"a\xCC\x81", true, true},                 // a + combining acute accent
        {"var", true, false},
        {"record", true, false},
        {"yield", true, false},
        {"", false, false},
        {"1a", false, false},
        {"If\"ace", false, false},
        {"If ace", false, false},
        {".", false, false},
        {"En-um", false, false},
        {"p, int q", false, false},
        {"x\"+y", false, false},
        {"class", false, false},
        {"enum", false, false},
        {"strictfp", false, false},
        {"_", false, false},
        {"true", false, false},
        {"null", false, false},
        {std::string("Tw\0o", 4), false, false},  // an embedded NUL
        {"a\xE2\x80\x8B"
         "b",
         false, false},  // a zero-width space, ignored by javac
        {"a\x7F", false, false},
        {"a\xC3", false, false},  // cut UTF-8
        {"\xCC\x81"
         "a",
         false, false},  // a mark cannot start a name
    };
    for (const NameRow& row : rows) {
        const CString name(row.name);
        // The name goes into the failure message, so a failing row shows which text it was.
        EXPECT_EQ(row.identifier, IsJavaIdentifier(name)) << row.name;
        EXPECT_EQ(row.typeName, IsJavaTypeName(name)) << row.name;
    }
}

// Every Java keyword is refused, and so are the literals true, false and null and the lone
// underscore. The same word with "x" appended must pass, so the check matches whole words rather
// than prefixes.
TEST(JavaNames, NoKeywordOrLiteralNameIsAnIdentifier)
{
    for (const char* word :
         {"abstract", "assert", "boolean",    "break",     "byte",       "case",      "catch",
          "char",     "class",  "const",      "continue",  "default",    "do",        "double",
          "else",     "enum",   "extends",    "final",     "finally",    "float",     "for",
          "goto",     "if",     "implements", "import",    "instanceof", "int",       "interface",
          "long",     "native", "new",        "package",   "private",    "protected", "public",
          "return",   "short",  "static",     "strictfp",  "super",      "switch",    "synchronized",
          "this",     "throw",  "throws",     "transient", "try",        "void",      "volatile",
          "while",    "_",      "true",       "false",     "null"}) {
        EXPECT_FALSE(IsJavaIdentifier(word)) << word;
        // The same letters in another case, or with more after them, are names.
        EXPECT_TRUE(IsJavaIdentifier(CString(word) + "x")) << word;
    }
    // Case matters, and a keyword followed by more letters and digits is no longer a keyword.
    EXPECT_TRUE(IsJavaIdentifier("Class"));
    EXPECT_TRUE(IsJavaIdentifier("synchronizedx2"));
}

// The empty text passes as a package name. Empty segments fail, whether from doubled, leading or
// trailing dots. So does a reserved word in any segment, and so does text that would add a
// statement, a wildcard or a comment to a package line.
TEST(JavaNames, PackagesAreIdentifiersJoinedByDots)
{
    for (const char* good : {"", "gen", "com.tovu.plenar.x1", "a.b.\xC3\xA9t\xC3\xA9"})
        EXPECT_TRUE(IsJavaPackageName(good)) << good;
    for (const char* bad :
         {"a..b", ".a", "a.", "1a", "class", "a.class.b", "x;import java.io.*", "a.*/b", "a b", "true"})
        EXPECT_FALSE(IsJavaPackageName(bad)) << bad;
}

TEST(JavaNames, StringTextEscapesWhatEndsOrBendsALiteral)
{
    // Quote and backslash are escaped. In a backslash-u sequence the backslash is doubled, because
    // javac turns unicode escapes into characters before it reads literals. Newline, carriage
    // return and tab get their short escapes. Other control bytes become octal, so byte 1 becomes
    // \001.
    EXPECT_EQ("a\\\"b\\\\u0022\\n\\r\\t\\001", JavaStringText("a\"b\\u0022\n\r\t\x01").str());
    // Non-ASCII UTF-8 bytes pass through as they are, not as escapes.
    EXPECT_EQ("Gr\xC3\xB6\xC3\x9F"
              "e",
              JavaStringText("Gr\xC3\xB6\xC3\x9F"
                             "e")
                  .str());
}

// One row: the parameter's Java type, the default text the library gives, and the literal
// JavaDefaultLiteral must return.
struct DefaultRow {
    const char* javaType;
    const char* defaultText;
    const char* literal;
};

// Suffixes are added where Java needs them. A long beyond int range gets L, and a float with a
// fraction or exponent gets F while an integral "7" stays bare. A double with an integral value
// past int range gets D. "010" is rejected because Java would read it as octal 8. Text that is not
// an in-range literal of the type falls back to the type's plain default. Strings are quoted and
// escaped. Object takes the number 0 but no name or expression.
TEST(JavaNames, DefaultsBecomeLiteralsOfTheirTypeOrThePlainDefault)
{
    const DefaultRow rows[] = {
        // The plain defaults of the type table stay as they are.
        {"int", "0", "0"},
        {"float", "0.0F", "0.0F"},
        {"double", "0.0", "0.0"},
        {"boolean", "false", "false"},
        {"String", "null", "null"},
        {"%T", "null", "null"},
        {"int[]", "null", "null"},
        // Library defaults that are literals of the type.
        {"int", "-2147483648", "-2147483648"},
        {"short", "-5", "-5"},
        {"byte", "127", "127"},
        {"long", "3000000000", "3000000000L"},
        {"boolean", "true", "true"},
        {"float", "1.5", "1.5F"},
        {"float", "7", "7"},
        {"double", "1E+20", "1E+20"},
        {"double", "3000000000", "3000000000D"},
        {"double", "4.9E-324", "4.9E-324"},
        {"float", "1.4E-45", "1.4E-45F"},
        {"Object", "0", "0"},
        {"String", "a \"b\" \\ c", "\"a \\\"b\\\" \\\\ c\""},
        // Anything else is no default.
        {"int", "0 }; System.exit(3); int y[] = { 0", "0"},
        {"int", "2147483648", "0"},
        {"int", "010", "0"},
        {"int", "", "0"},
        {"short", "40000", "0"},
        {"byte", "200", "0"},
        {"long", "1.5", "0"},
        {"boolean", "-1", "false"},
        {"float", "1E+40", "0.0F"},
        {"float", "1E-50", "0.0F"},
        {"double", "NaN", "0.0"},
        {"double", "1.#INF", "0.0"},
        {"double", "1e400", "0.0"},
        {"double", "1E-400", "0.0"},
        {"Object", "IDispatch", "null"},
        {"Object", "new Object()", "null"},
        {"%T", "x", "null"},
        {"String[]", "abc", "null"},
        {"java.util.Date", "1/1/2000", "null"},
        {"String", "", "null"},
    };
    for (const DefaultRow& row : rows) {
        // Each row gets a fresh parameter with only type and default set, so nothing carries over
        // from the row before.
        CParameter param;
        param.m_strJavaType = row.javaType;
        param.m_strDefaultValue = row.defaultText;
        // Both type and default go into the message, because the same default text appears under
        // several types.
        EXPECT_EQ(row.literal, JavaDefaultLiteral(param).str()) << row.javaType << " " << row.defaultText;
    }
}

}  // namespace
