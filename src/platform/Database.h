// The framework's database classes over Access (.mdb) files, read with libmdb: CDatabase (a
// read-only connection named by an ODBC connect string's DBQ=path), CRecordset (a snapshot
// of one SELECT statement, see SqlStatement.h) and CDBException. Every field reads as text,
// NULL as "", memos whole.
//
// A connection reads each table once, on the first statement that names it, and answers
// from memory after that; an "=" comparison goes through an index of the compared column,
// built on first use, that keeps the rows of one case-folded key in table order. Closing the
// connection drops it all. One connection serves one thread at a time. A table can be asked
// for ahead of its first statement: its child process then reads it while the caller goes on,
// and the statement takes the child's answer, failing as the read would have failed.
//
// The file is untrusted and libmdb is not made for hostile files: every libmdb call runs in a
// child process that hands the table back through a pipe, so a file that crashes libmdb, makes
// it loop or run out of memory raises CDBException instead of taking the program with it.
#pragma once

#include "Exceptions.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

#include "SqlStatement.h"

class CDBException : public CException
{
public:
    explicit CDBException(CString error) : m_strError(error) {}
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const override;

    // The failure's description; ends with a line feed.
    CString m_strError;
};

// Raises a CDBException carrying `error` (thrown by pointer, freed by the catcher).
[[noreturn]] void ThrowDBException(CString error);

class CDatabase
{
public:
    enum DbOpenOptions {
        openExclusive = 0x0001,
        openReadOnly = 0x0002,
        useCursorLib = 0x0004,
        noOdbcDialog = 0x0008,
        forceOdbcDialog = 0x0010,
    };

    CDatabase();
    virtual ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // Opens the file named by DBQ= (everything up to the connect string's final ";").
    // Raises CDBException when the connect string names no file or the file is no readable
    // database; a connection that is open already is closed first.
    virtual BOOL OpenEx(const char* connect, DWORD options = 0);
    // Harmless on a connection that is not open.
    virtual void Close();
    BOOL IsOpen() const { return !m_strPath.IsEmpty(); }

    // The file path that a connect string names ("" for none).
    static CString DatabasePath(const char* connect);

    struct Table;
    // The table read whole (its name compared ignoring case); CDBException when the
    // connection is not open or the database has no such table.
    std::shared_ptr<Table> GetTable(const std::string& name);
    // Starts reading table `name` in the background for a later GetTable of that same name;
    // does nothing on a closed connection, for a table read or being read, or when no child
    // process can be started (GetTable then reads as usual).
    void StartReadingTable(const std::string& name);
    // Ends the background reads whose tables were not asked for.
    void StopReadingTables();

private:
    // A table being read by a child process that answers through `fd`.
    struct PendingRead {
        std::string name;
        pid_t child;
        int fd;
    };

    CString m_strPath;                                       // of the open database; "" while closed
    std::map<std::string, std::shared_ptr<Table>> m_tables;  // by case-folded name
    // The same by each spelling statements asked for, found without folding the name.
    std::unordered_map<std::string, std::shared_ptr<Table>> m_tablesAsNamed;
    // Tables that could not be read (missing, damaged), by case-folded name, with the error:
    // later statements fail the same way without reading the file again.
    std::map<std::string, CString> m_unreadTables;
    std::map<std::string, PendingRead> m_pendingTables;  // by case-folded name
    // Changes at every close, dropping the tables that recordsets opened before still hold.
    unsigned long m_nGeneration = 0;

    friend class CRecordset;
};

class CRecordset
{
public:
    enum OpenType { dynaset, snapshot, forwardOnly, dynamic };
    enum OpenOptions { none = 0x0, readOnly = 0x0004 };

    explicit CRecordset(CDatabase* database = nullptr);
    virtual ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // Runs the statement; raises CDBException when the connection is not open, the
    // statement has another shape, or a table or field does not exist.
    virtual BOOL Open(UINT openType = snapshot, const char* sql = nullptr, DWORD options = none);
    // Runs a statement given already parsed, as Open does the text it parses to: keyed lookups
    // made again and again skip writing and parsing the text.
    BOOL OpenStatement(const drevik::SqlStatement& statement);
    // Runs the statement the recordset was opened with again, its comparison made with `value`
    // instead: the same table and columns, not looked up again. FALSE, and closed, when there
    // is nothing to run again: not open, no comparison, or the connection was closed since.
    BOOL Requery(std::string_view value);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }

    BOOL IsBOF() const { return m_bOpen && (m_rows.empty() || m_position < 0); }
    BOOL IsEOF() const { return m_bOpen && m_position >= static_cast<long>(m_rows.size()); }
    short GetODBCFieldCount() const { return static_cast<short>(m_columns.size()); }
    void MoveFirst() { m_position = 0; }
    void MoveNext() { ++m_position; }
    // The text of result column `index` of the current row.
    void GetFieldValue(short index, CString& value);

private:
    CDatabase* m_pDatabase;
    bool m_bOpen = false;
    std::shared_ptr<CDatabase::Table> m_table;
    std::vector<int> m_columns;
    std::vector<uint32_t> m_rows;
    long m_position = 0;
    int m_whereColumn = -1;  // the compared column, -1 without a comparison
    drevik::SqlStatement::Op m_whereOp = drevik::SqlStatement::Op::Equals;
    unsigned long m_nGeneration = 0;  // the connection's when opened
};
