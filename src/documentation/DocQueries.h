// The documentation databases as the composition reads them: three read-only connections
// (main, second, third) and their connect strings, the connection in use, and the SELECT
// statements that read documentation text from them.
#pragma once

#include "Database.h"
#include "DocSource.h"
#include "Platform.h"
#include "SqlStatement.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace drevik {

class DocQueries final : public DocSource
{
public:
    DocQueries() = default;
    // Closes the main, the second and the third connection, in that order.
    ~DocQueries() override;
    DocQueries(const DocQueries&) = delete;
    DocQueries& operator=(const DocQueries&) = delete;

    // Keeps the three connect strings, opens them (OpenConnections) and starts reading the
    // composition's tables (StartReadingTables) while the caller goes on.
    void SetConnectStrings(CString main, CString second, CString third);
    // Closes the three connections, then opens each whose connect string is not empty,
    // read-only. A connection that cannot be opened raises CDBException after all three are
    // closed again.
    bool OpenConnections();
    // Starts reading the tables that the composition reads on every open connection, so that
    // they are there by its first statement (see CDatabase::StartReadingTable).
    void StartReadingTables();
    // The connection that documents the type library at `typeLibPath`, chosen by its file name.
    CDatabase* GetConnection(const CString& typeLibPath);
    // The three connections (0 main, 1 second, 2 third) and their connect strings; the
    // connection the statements run on.
    CDatabase& GetConnectionAt(int index) { return *Connections()[index]; }
    const CString& GetConnectString(int index) const { return *ConnectStrings()[index]; }
    CDatabase* GetCurrentConnection() const { return m_pCurrentDb; }

    // "SELECT fields FROM table [WHERE where] ; " with `fields` as one name (`singleField` 1)
    // or a ";" list; a name with a blank or a hyphen goes between double quotes.
    static CString BuildSelect(CString table, CString fields, CString where, int singleField);
    // The same on the current connection, compared by `whereField op 'value'`; an empty
    // value gives an empty result.
    std::unique_ptr<CStringArray> QueryRows(CString table, CString fields, CString whereField, CString op,
                                            CString value, int singleField);
    // The first selected text, or "".
    CString QueryValue(const CString& table, const CString& field, const CString& whereField,
                       const CString& op, const CString& value);
    // The fields of the ";" list `fields` of the first row that QueryValue would read one by
    // one, in one statement, into `values` (empty without such a row). False, with nothing
    // printed, when the statement fails.
    bool QueryFirstRow(const CString& table, const CString& fields, const CString& whereField,
                       const CString& op, const CString& value, std::vector<CString>& values);

    void UseLibrary(const CString& typeLibPath) override { m_pCurrentDb = GetConnection(typeLibPath); }
    int CurrentDatabase() const override;
    bool ReadEntry(const CString& docKey, std::vector<CString>& fields) override;
    CString ReadEntryField(const CString& docKey, EntryField field) override;
    CString ReadExampleTitle(const CString& docKey) override;
    CString ReadExample(const CString& title) override;
    CString ReadProductCode(const CString& libKey) override;
    CString ReadShortDescription(const CString& libKey) override;
    std::vector<CString> ReadKeywordRows(const CString& keyword) override;
    // A run starts afresh with its failures (each printed once again); the reads that no
    // composition asked for end with it.
    void RunStarts(bool readAhead) override;
    void RunEnds() override;

private:
    // Runs `sql` on `db`, handing `take` the recordset at each selected row (only the first row
    // with `firstRowOnly`); a connection that is missing or not open selects nothing. A failed
    // statement prints its error text on standard output (each text once in a run), or, given
    // `failed`, sets that; false then.
    bool ExecuteRows(CDatabase* db, const CString& sql, bool firstRowOnly, bool* failed,
                     const std::function<void(CRecordset&)>& take);
    // The texts of every selected field, row by row, of the statement on the current connection
    // compared by `whereField op 'value'` (see ExecuteRows); empty when it fails.
    std::unique_ptr<CStringArray> SelectWhere(const CString& table, const CString& fields,
                                              const CString& whereField, const CString& op,
                                              const CString& value, int singleField, bool firstRowOnly,
                                              bool* failed);
    // SelectWhere handing `take` the recordset at each selected row instead of collecting their
    // texts; false when the statement failed.
    bool SelectWhereRows(const CString& table, const CString& fields, const CString& whereField,
                         const CString& op, const CString& value, int singleField, bool firstRowOnly,
                         bool* failed, const std::function<void(CRecordset&)>& take);
    void StopReadingTables();
    std::array<CDatabase*, 3> Connections() { return {&m_dbMain, &m_dbSecond, &m_dbThird}; }
    std::array<const CString*, 3> ConnectStrings() const
    {
        return {&m_strConnectMain, &m_strConnectSecond, &m_strConnectThird};
    }

    CDatabase m_dbMain;
    CDatabase m_dbSecond;
    CDatabase m_dbThird;
    CDatabase* m_pCurrentDb = nullptr;
    CString m_strConnectMain;
    CString m_strConnectSecond;
    CString m_strConnectThird;
    // The path GetConnection was last asked about and its answer.
    CString m_strLastConnectionPath;
    CDatabase* m_pLastConnection = nullptr;
    // SelectWhereRows' statements by the table, fields, compared field and operator they were
    // asked with (a few shapes, made by the code): each parsed once (none for a statement that
    // goes as text), with the recordset of its last lookup and the connection that ran it.
    struct KeyedStatement {
        std::string table, fields, whereField, op;
        bool oneField = false;
        std::optional<SqlStatement> statement;
        std::unique_ptr<CRecordset> records;
        CDatabase* db = nullptr;
    };
    std::deque<KeyedStatement> m_keyedStatements;
    // The error texts of failed statements printed since the run began or the connections
    // were opened: each is printed once.
    std::unordered_set<std::string> m_reportedFailures;
};

}  // namespace drevik
