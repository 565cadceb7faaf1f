#include "DocQueries.h"

#include "CStringUtil.h"
#include "DocConstants.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace drevik {

DocQueries::~DocQueries()
{
    m_dbMain.Close();
    m_dbSecond.Close();
    m_dbThird.Close();
}

void DocQueries::SetConnectStrings(CString main, CString second, CString third)
{
    m_strConnectMain = main;
    m_strConnectSecond = second;
    m_strConnectThird = third;
    OpenConnections();
    StartReadingTables();
}

bool DocQueries::OpenConnections()
{
    CDatabase* const connections[3] = {&m_dbMain, &m_dbSecond, &m_dbThird};
    const CString* const connect[3] = {&m_strConnectMain, &m_strConnectSecond, &m_strConnectThird};
    // Opening again starts from closed connections, which also drops what they had read.
    for (KeyedStatement& kept : m_keyedStatements)
        kept.records.reset();
    m_reportedFailures.clear();
    for (CDatabase* db : connections)
        db->Close();
    try {
        for (int i = 0; i < 3; ++i)
            if (!connect[i]->IsEmpty())
                connections[i]->OpenEx(*connect[i], CDatabase::openReadOnly | CDatabase::noOdbcDialog);
    } catch (CDBException*) {
        for (CDatabase* db : connections)
            db->Close();
        throw;
    }
    return true;
}

CDatabase* DocQueries::GetConnection(const CString& typeLibPath)
{
    // Every comment of a library asks again for the same path.
    if (m_pLastConnection && typeLibPath == m_strLastConnectionPath)
        return m_pLastConnection;
    const CString path = CStringUtil::Trim(typeLibPath);
    // The library names are looked for in the file name, not in the folders above it.
    const CString fileName = path.Mid(std::max(path.ReverseFind('/'), path.ReverseFind('\\')) + 1);
    CDatabase* connection = &m_dbMain;
    if (fileName.Find(DocProductData::kSecondDocLibrary) >= 0)
        connection = &m_dbSecond;
    else if (fileName.Find(DocProductData::kThirdDocLibrary) >= 0)
        connection = &m_dbThird;
    m_strLastConnectionPath = typeLibPath;
    m_pLastConnection = connection;
    return connection;
}

namespace {

// A field name with a blank or a hyphen goes between double quotes.
CString FieldName(const CString& name)
{
    if (name.Find(' ') >= 0 || name.Find('-') >= 0)
        return " \"" + name + "\" ";
    return name;
}

// The names a statement selects: `fields` as one name when `singleField` is 1, otherwise the
// names of the ";" list up to the first empty one; each trimmed.
std::vector<CString> FieldNames(CString fields, int singleField)
{
    fields = CStringUtil::Trim(fields);
    if (singleField == 1)
        return {fields};
    std::vector<CString> names;
    CStringUtil tokens(fields, DOC_LIST_SEPARATOR);
    while (tokens.HasMoreTokens()) {
        const CString token = CStringUtil::Trim(tokens.NextToken());
        if (token.IsEmpty())
            break;
        names.push_back(token);
    }
    return names;
}

// Runs the statement that `open` opens on a recordset of `db` and hands `take` the recordset at
// each selected row (the first only with `firstRowOnly`). Nothing is asked before a connection
// was chosen, or after one failed to open. A failed statement prints its error text on standard
// output, unless that text is in `reported` already (a table that cannot be read fails every
// statement on it alike), or, given `failed`, sets that; false then.
bool ReadRows(CDatabase* db, const std::function<CRecordset&()>& open,
              const std::function<void(CRecordset&)>& take, bool firstRowOnly, bool* failed,
              std::unordered_set<std::string>& reported)
{
    if (!db || !db->IsOpen())
        return true;
    try {
        CRecordset& records = open();
        if (!(records.IsBOF() && records.IsEOF())) {
            records.MoveFirst();
            while (!records.IsEOF()) {
                take(records);
                if (firstRowOnly)
                    break;
                records.MoveNext();
            }
        }
    } catch (CDBException* e) {
        if (failed)
            *failed = true;
        else if (reported.insert(e->m_strError.str()).second)
            std::fputs(e->m_strError, stdout);
        e->Delete();
        return false;
    }
    return true;
}

// The text of every field of the recordset's row, added to `result`.
void AddRow(CRecordset& records, CStringArray& result)
{
    const short columns = records.GetODBCFieldCount();
    CString value;
    for (short c = 0; c < columns; ++c) {
        records.GetFieldValue(c, value);
        result.Add(value);
    }
}

// whereField, op and the value between apostrophes; an apostrophe inside the value is doubled
// so that the statement keeps its shape.
CString Comparison(const CString& whereField, const CString& op, CString value)
{
    value.Replace("'", "''");
    return whereField + "  " + op + "  " + "'" + value + "'";
}

// True for a name that the statement text carries unchanged: a bare name, or, with
// `quotable`, words joined by blanks and hyphens (which FieldName quotes).
bool IsPlainName(const CString& name, bool quotable)
{
    const std::string& text = name.str();
    if (IsBareSqlName(text))
        return true;
    return quotable && text.find_first_of(" -") != std::string::npos
           && std::all_of(text.begin(), text.end(), [](char ch) {
                  return IsBareSqlName(std::string_view(&ch, 1)) || ch == ' ' || ch == '-';
              });
}

}  // namespace

CString DocQueries::BuildSelect(CString table, CString fields, CString where, int singleField)
{
    where = CStringUtil::Trim(where);
    const CString tail = where.IsEmpty() ? CString(" ; ") : " WHERE " + where + " ; ";
    CString list;
    for (const CString& name : FieldNames(fields, singleField))
        list += (list.IsEmpty() ? "" : ", ") + FieldName(name);
    return "SELECT " + list + " FROM " + table + tail;
}

bool DocQueries::ExecuteRows(CDatabase* db, const CString& sql, bool firstRowOnly, bool* failed,
                             const std::function<void(CRecordset&)>& take)
{
    CRecordset records(db);
    const auto open = [&]() -> CRecordset& {
        records.Open(CRecordset::snapshot, sql, CRecordset::none);
        return records;
    };
    return ReadRows(db, open, take, firstRowOnly, failed, m_reportedFailures);
}

std::unique_ptr<CStringArray> DocQueries::SelectWhere(const CString& table, const CString& fields,
                                                      const CString& whereField, const CString& op,
                                                      const CString& value, int singleField,
                                                      bool firstRowOnly, bool* failed)
{
    auto result = std::make_unique<CStringArray>();
    if (!SelectWhereRows(table, fields, whereField, op, value, singleField, firstRowOnly, failed,
                         [&](CRecordset& row) { AddRow(row, *result); }))
        result->RemoveAll();
    return result;
}

bool DocQueries::SelectWhereRows(const CString& table, const CString& fields, const CString& whereField,
                                 const CString& op, const CString& value, int singleField, bool firstRowOnly,
                                 bool* failed, const std::function<void(CRecordset&)>& take)
{
    // The statement of these arguments, parsed once: the keyed lookups of the composition
    // repeat a few shapes with other values. Only a statement whose text would parse back to
    // the same parts is run that way; any other goes as text, failing as text does.
    const bool oneField = singleField == 1;
    KeyedStatement* kept = nullptr;
    for (KeyedStatement& known : m_keyedStatements)
        if (known.oneField == oneField && known.table == table.str() && known.fields == fields.str()
            && known.whereField == whereField.str() && known.op == op.str()) {
            kept = &known;
            break;
        }
    if (!kept) {
        KeyedStatement& made = m_keyedStatements.emplace_back();
        made.table = table.str();
        made.fields = fields.str();
        made.whereField = whereField.str();
        made.op = op.str();
        made.oneField = oneField;
        const CString comparison = CStringUtil::Trim(op);
        const std::vector<CString> names = FieldNames(fields, singleField);
        bool plain = IsPlainName(table, false) && IsPlainName(whereField, false) && !names.empty()
                     && (comparison == "=" || comparison.CompareNoCase("LIKE") == 0);
        for (const CString& name : names)
            plain = plain && IsPlainName(name, true);
        if (plain) {
            made.statement.emplace();
            for (const CString& name : names)
                made.statement->fields.push_back(name.str());
            made.statement->table = table.str();
            made.statement->where = SqlStatement::Where{
                whereField.str(), comparison == "=" ? SqlStatement::Op::Equals : SqlStatement::Op::Like, {}};
        }
        kept = &made;
    }
    KeyedStatement& statement = *kept;
    // A NUL would end the statement text early.
    if (!statement.statement || value.str().find('\0') != std::string::npos)
        return ExecuteRows(m_pCurrentDb,
                           BuildSelect(table, fields, Comparison(whereField, op, value), singleField),
                           firstRowOnly, failed, take);
    // The recordset of the last lookup of this shape on this connection runs again with the new
    // value; a first lookup, or one on another connection, opens the statement.
    const auto open = [&]() -> CRecordset& {
        if (statement.records && statement.db == m_pCurrentDb && statement.records->Requery(value.str()))
            return *statement.records;
        statement.records = std::make_unique<CRecordset>(m_pCurrentDb);
        statement.db = m_pCurrentDb;
        statement.statement->where->value = value.str();
        statement.records->OpenStatement(*statement.statement);
        return *statement.records;
    };
    return ReadRows(m_pCurrentDb, open, take, firstRowOnly, failed, m_reportedFailures);
}

std::unique_ptr<CStringArray> DocQueries::QueryRows(CString table, CString fields, CString whereField,
                                                    CString op, CString value, int singleField)
{
    // An empty key would select every row of the table, documentation of no one.
    if (value.IsEmpty())
        return std::make_unique<CStringArray>();
    return SelectWhere(table, fields, whereField, op, value, singleField, false, nullptr);
}

CString DocQueries::QueryValue(const CString& table, const CString& field, const CString& whereField,
                               const CString& op, const CString& value)
{
    CString result;
    if (!value.IsEmpty())
        SelectWhereRows(table, field, whereField, op, value, 1, true, nullptr, [&](CRecordset& row) {
            if (row.GetODBCFieldCount() > 0)
                row.GetFieldValue(0, result);
        });
    return result;
}

bool DocQueries::QueryFirstRow(const CString& table, const CString& fields, const CString& whereField,
                               const CString& op, const CString& value, std::vector<CString>& values)
{
    values.clear();
    bool failed = false;
    if (!value.IsEmpty()
        && !SelectWhereRows(table, fields, whereField, op, value, 0, true, &failed, [&](CRecordset& row) {
               values.resize(row.GetODBCFieldCount());
               for (short c = 0; c < row.GetODBCFieldCount(); ++c)
                   row.GetFieldValue(c, values[c]);
           }))
        values.clear();
    return !failed;
}

void DocQueries::StartReadingTables()
{
    for (CDatabase* db : Connections())
        for (const CString* table :
             {&DOC_TABLE_DOCUMENTATION, &DOC_TABLE_JAVA, &DOC_TABLE_LIBRARIES, &DOC_TABLE_JAVA_EXAMPLES})
            db->StartReadingTable(table->str());
}

void DocQueries::StopReadingTables()
{
    for (CDatabase* db : Connections())
        db->StopReadingTables();
}

void DocQueries::RunStarts(bool readAhead)
{
    m_reportedFailures.clear();
    if (readAhead)
        StartReadingTables();
    else
        StopReadingTables();
}

void DocQueries::RunEnds()
{
    StopReadingTables();
}

int DocQueries::CurrentDatabase() const
{
    const CDatabase* const connections[] = {&m_dbMain, &m_dbSecond, &m_dbThird};
    for (int i = 0; i < 3; ++i)
        if (m_pCurrentDb == connections[i])
            return i;
    return -1;
}

namespace {

// The names of the entry's fields in the Documentation table, in the order of EntryField.
const CString& EntryFieldName(DocSource::EntryField field)
{
    static const CString names[] = {DOC_FIELD_LONG_DESCRIPTION, DOC_FIELD_REMARKS,
                                    DOC_FIELD_WHEN_TO_USE,      DOC_FIELD_SUPPORTED_PLATFORMS,
                                    DOC_FIELD_SINGLETON,        DOC_FIELD_SEE_ALSOS,
                                    DOC_FIELD_JAVA_SPECIFIC,    DOC_FIELD_SUPERSEDED_BY};
    static_assert(std::size(names) == DocSource::EntryFieldCount);
    return names[field];
}

// A LIKE pattern that matches `text` literally: Access's wildcard characters stand in brackets.
CString LikeLiteral(const CString& text)
{
    CString pattern;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '[' || ch == '_' || ch == '%' || ch == '*' || ch == '?' || ch == '#')
            pattern += CString("[") + ch + "]";
        else
            pattern += ch;
    }
    return pattern;
}

}  // namespace

bool DocQueries::ReadEntry(const CString& docKey, std::vector<CString>& fields)
{
    static const CString fieldList = [] {
        CString list;
        for (int field = 0; field < EntryFieldCount; ++field)
            list += (list.IsEmpty() ? "" : DOC_LIST_SEPARATOR) + EntryFieldName(EntryField(field));
        return list;
    }();
    return QueryFirstRow(DOC_TABLE_DOCUMENTATION, fieldList, DOC_FIELD_NAME, " = ", docKey, fields);
}

CString DocQueries::ReadEntryField(const CString& docKey, EntryField field)
{
    return QueryValue(DOC_TABLE_DOCUMENTATION, EntryFieldName(field), DOC_FIELD_NAME, " = ", docKey);
}

CString DocQueries::ReadExampleTitle(const CString& docKey)
{
    return QueryValue(DOC_TABLE_JAVA, DOC_FIELD_TITLE, DOC_FIELD_NAME, " = ", docKey);
}

CString DocQueries::ReadExample(const CString& title)
{
    return QueryValue(DOC_TABLE_JAVA_EXAMPLES, DOC_FIELD_EXAMPLE, DOC_FIELD_TITLE, " = ", title);
}

CString DocQueries::ReadProductCode(const CString& libKey)
{
    return QueryValue(DOC_TABLE_LIBRARIES, DOC_FIELD_PRODUCT_CODE, DOC_FIELD_NAME, " = ", libKey);
}

CString DocQueries::ReadShortDescription(const CString& libKey)
{
    return QueryValue(DOC_TABLE_LIBRARIES, DOC_FIELD_SHORT_DESCRIPTION, DOC_FIELD_NAME, " = ", libKey);
}

std::vector<CString> DocQueries::ReadKeywordRows(const CString& keyword)
{
    const auto rows =
        QueryRows(DOC_TABLE_DOCUMENTATION, DOC_FIELD_NAME + DOC_LIST_SEPARATOR + DOC_FIELD_KEYWORDS,
                  DOC_FIELD_KEYWORDS, "LIKE", "%" + LikeLiteral(keyword) + "%", 0);
    return std::vector<CString>(rows->begin(), rows->end());
}

}  // namespace drevik
