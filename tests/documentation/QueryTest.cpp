// The statements of the documentation layer against a fixture database: every shape the
// Javadoc composition and the library pages send, with the driver's meaning of "=" and LIKE,
// and the failures that print their error text and answer empty.
#include "CDatabaseDoc.h"
#include "DocFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using doc_test::ConnectString;
using drevik::test::TempDir;

class QueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc_test::WriteDatabase(m_dir / "main.mdb", doc_test::DocTables("main"));
        m_doc.SetConnectStrings(ConnectString(m_dir / "main.mdb").c_str(), "", "");
        m_doc.UseConnection("");
    }

    TempDir m_dir;
    CDatabaseDoc m_doc;
};

std::vector<std::string> Texts(const CStringArray& array)
{
    std::vector<std::string> texts;
    for (int i = 0; i < array.GetSize(); ++i)
        texts.emplace_back(array[i].GetString());
    return texts;
}

TEST(StatementTextTest, FieldsAreQuotedAndListedAsTheDriverExpects)
{
    struct Case {
        const char* fields;
        const char* where;
        int singleField;
        const char* sql;
    };
    const Case cases[] = {
        {"Long Description", "Name  =  'L::T'", 1,
         "SELECT  \"Long Description\"  FROM Documentation WHERE Name  =  'L::T' ; "},
        {"SupportedPlatforms", "", 1, "SELECT SupportedPlatforms FROM Documentation ; "},
        {" Java-specific ", "  ", 1, "SELECT  \"Java-specific\"  FROM Documentation ; "},
        {"Name;Keywords", "Keywords  LIKE  '%K%'", 2,
         "SELECT Name, Keywords FROM Documentation WHERE Keywords  LIKE  '%K%' ; "},
        {"A;;B", "", 2, "SELECT A FROM Documentation ; "},
        {"A;B;", "", 2, "SELECT A, B FROM Documentation ; "},
        {";A", "", 2, "SELECT  FROM Documentation ; "},
        {"Name; When To Use", "", 2, "SELECT Name,  \"When To Use\"  FROM Documentation ; "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.sql),
                  CDatabaseDoc::BuildSelect("Documentation", c.fields, c.where, c.singleField).GetString())
            << c.fields;
}

// QueryValue and QueryRows as the composition and the library pages call them.
TEST_F(QueryTest, StatementsAndTheirResults)
{
    struct Case {
        const char* table;
        const char* fields;
        const char* whereField;
        const char* op;
        std::string value;
        int singleField;  // 0: QueryValue, else QueryRows with this singleField
        std::vector<std::string> result;
        bool printsError = false;
    };
    const std::string big = doc_test::AsciiText(25000);
    const Case cases[] = {
        // Every field of the composition, bare or quoted.
        {"Documentation", "Long Description", "Name", " = ", "Lib::Type", 0, {"main describes Type"}},
        {"Documentation", "Remarks", "Name", " = ", "Lib::Type", 0, {"Type remarks"}},
        {"Documentation", "When To Use", "Name", " = ", "Lib::Type", 0, {"Use Type often"}},
        {"Documentation", "SupportedPlatforms", "Name", " = ", "Lib::Type", 0, {"Desktop;Server"}},
        {"Documentation", "Singleton", "Name", " = ", "Lib::Type", 0, {"1"}},
        {"Documentation", "SeeAlsos", "Name", " = ", "Lib::Type", 0, {"Lib::Other;Keyword"}},
        {"Documentation", "Java-specific", "Name", " = ", "Lib::Type", 0, {"Deprecated: gone"}},
        {"Documentation", "SupersededBy", "Name", " = ", "Lib::Type", 0, {"NewType"}},
        {"Java", "Title", "Name", " = ", "Lib::Type::Count", 0, {"Counting"}},
        {"JavaExamples", "Example", "Title", " = ", "Using Type", 0, {"Type t = new Type(); /* done */"}},
        {"Libraries", "Short Description", "Name", " = ", "Lib", 0, {"main library"}},
        {"Libraries", "ProductCode", "Name", " = ", "Lib", 0, {"12"}},
        {"Documentation", "Long Description", "Name", " = ", "Lib::Big", 0, {big}},
        // "=" ignores case, also beyond ASCII; of keys that differ only in case the first row
        // answers a value, and rows come in table order.
        {"Documentation", "Long Description", "Name", " = ", "lib::TYPE", 0, {"main describes Type"}},
        {"Documentation", "Long Description", "Name", " = ", "lib::case", 0, {"first of two"}},
        {"Documentation",
         "Long Description",
         "Name",
         " = ",
         "Lib::Case",
         1,
         {"first of two", "second of two"}},
        {"Documentation", "Long Description", "Name", " = ", "BIBLIOTHÈQUE::übersicht", 0, {"ünïcødé key"}},
        {"Documentation", "Long Description", "Name", " = ", "библиотека::ТИП", 0, {"cyrillic key"}},
        // Unicode's simple case folding: the micro sign is the Greek mu, the long s an s, the
        // final sigma a sigma; the capital I with a dot is no i.
        {"Documentation", "Long Description", "Name", " = ", "LIB::\u039C", 0, {"micro sign key"}},
        {"Documentation", "Long Description", "Name", " = ", "lib::\u03BC", 0, {"micro sign key"}},
        {"Documentation", "Name", "Keywords", "LIKE", "STRA%", 1, {"Lib::\u00B5"}},
        {"Documentation", "Name", "Keywords", "LIKE", "%\u0391\u03A3;%", 1, {"Lib::\u00B5"}},
        {"Documentation", "Name", "Keywords", "LIKE", "%;i", 1, {}},
        // An apostrophe in the key finds its row, also in a statement that goes as text (a
        // bracketed table name is not parsed ahead), where the apostrophe is doubled.
        {"Documentation", "Long Description", "Name", " = ", "O'Brien::Type", 0, {"apostrophe key"}},
        {"[Documentation]", "Long Description", "Name", " = ", "O'Brien::Type", 0, {"apostrophe key"}},
        {"[Documentation]", "Name;Keywords", "Keywords", "LIKE", "%it's%", 2, {"O'Brien::Type", "it's"}},
        {"Documentation", "Name;Keywords", "Keywords", "LIKE", "%it's%", 2, {"O'Brien::Type", "it's"}},
        // The keyword search: LIKE with % and _, ignoring case.
        {"Documentation",
         "Name;Keywords",
         "Keywords",
         "LIKE",
         "%beta%",
         2,
         {"Lib::Type", "Alpha;Beta", "Lib::Type::Count", "BETA;gamma"}},
        {"Documentation", "Name;Keywords", "Keywords", "LIKE", "%ΩΜΈΓΑ%", 2, {"Библиотека::Тип", "Ωμέγα"}},
        {"Documentation", "Name;Keywords", "Keywords", "LIKE", "x_y", 2, {"", "x_y"}},
        {"Documentation", "Name;Keywords", "Keywords", "LIKE", "D_L%", 2, {"Lib::Big", "delta"}},
        {"Documentation", "Name;Keywords", "Keywords", "LIKE", "%zeta%", 2, {}},
        // NULL and empty fields read as "".
        {"Documentation", "Remarks", "Name", " = ", "Lib::Type::Count", 0, {""}},
        {"Documentation", "When To Use;Remarks", "Name", " = ", "Lib::Type::Count", 2, {"", ""}},
        {"Libraries", "Short Description;ProductCode", "Name", " = ", "Other", 2, {"", ""}},
        // No row, or no key: empty, nothing printed.
        {"Documentation", "Long Description", "Name", " = ", "Lib::Missing", 0, {""}},
        {"Documentation", "Long Description", "Name", " = ", "", 0, {""}},
        {"Documentation", "Name;Keywords", "Keywords", "LIKE", "", 2, {}},
        // A field list that ends at an empty token; one that starts with one fails.
        {"Documentation", "Name;;Keywords", "Name", " = ", "Lib::Case", 2, {"Lib::Case", "LIB::CASE"}},
        {"Documentation", ";Name", "Name", " = ", "Lib::Case", 2, {}, true},
        // Unknown tables and fields, and statements the driver does not take.
        {"Nowhere", "Name", "Name", " = ", "x", 0, {""}, true},
        {"Documentation", "Colour", "Name", " = ", "Lib::Type", 0, {""}, true},
        // The same failure again is not printed again.
        {"Documentation", "Name", "Colour", " = ", "Lib::Type", 0, {""}, false},
        {"Documentation", "Name", "Name", " <> ", "Lib::Type", 0, {""}, true},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        std::vector<std::string> result;
        if (c.singleField == 0)
            result = {m_doc.QueryValue(c.table, c.fields, c.whereField, c.op, c.value.c_str()).GetString()};
        else
            result = Texts(
                *m_doc.QueryRows(c.table, c.fields, c.whereField, c.op, c.value.c_str(), c.singleField));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.result, result) << c.table << " " << c.fields << " " << c.value;
        EXPECT_EQ(c.printsError, !out.empty()) << c.fields << " " << c.value << ": " << out;
    }
}

TEST_F(QueryTest, NoConnectionAnswersEmptyWithoutAWord)
{
    CDatabaseDoc fresh;
    testing::internal::CaptureStdout();
    EXPECT_EQ(CString(""), fresh.QueryValue("Libraries", "ProductCode", "Name", " = ", "Lib"));
    fresh.UseConnection("/docs/SmplServer.tlb");
    EXPECT_EQ(0, fresh.QueryRows("Documentation", "Name;Keywords", "Keywords", "LIKE", "%a%", 2)->GetSize());
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST_F(QueryTest, ConnectionsAreChosenByTheLibraryFileName)
{
    struct Case {
        const char* path;
        CDatabase* connection;
    };
    const Case cases[] = {
        {"/docs/SmplControls.tlb", &m_doc.GetConnectionAt(1)},
        {"  /docs/SmplServer.dll  ", &m_doc.GetConnectionAt(2)},
        {"C:\\libs\\SmplServerExtra.tlb", &m_doc.GetConnectionAt(2)},
        {"/docs/SmplControlsSmplServer.tlb", &m_doc.GetConnectionAt(1)},
        {"/SmplControls/SmplServer/Other.tlb", &m_doc.GetConnectionAt(0)},
        {"/docs/smplcontrols.tlb", &m_doc.GetConnectionAt(0)},
        {"", &m_doc.GetConnectionAt(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.connection, m_doc.GetConnection(c.path)) << c.path;
}

}  // namespace
