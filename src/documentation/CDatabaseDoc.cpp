#include "CDatabaseDoc.h"

#include "CStringUtil.h"
#include "DocConstants.h"

#include <algorithm>
#include <cstdio>

CDatabaseDoc::CDatabaseDoc()
{
    InitNameTables();
}

CDatabaseDoc::~CDatabaseDoc()
{
    m_dbMain.Close();
    m_dbSecond.Close();
    m_dbThird.Close();
}

void CDatabaseDoc::SetConnectStrings(CString main, CString second, CString third)
{
    m_strConnectMain = main;
    m_strConnectSecond = second;
    m_strConnectThird = third;
    OpenConnections();
}

bool CDatabaseDoc::ResetConnectStrings()
{
    m_strConnectMain = "";
    m_strConnectSecond = "";
    m_strConnectThird = "";
    return OpenConnections();
}

bool CDatabaseDoc::OpenConnections()
{
    CDatabase* const connections[3] = {&m_dbMain, &m_dbSecond, &m_dbThird};
    const CString* const connect[3] = {&m_strConnectMain, &m_strConnectSecond, &m_strConnectThird};
    // Opening again starts from closed connections, which also drops what they had read.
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

CDatabase* CDatabaseDoc::GetConnection(CString typeLibPath)
{
    const CString path = CStringUtil::Trim(typeLibPath);
    // The library names are looked for in the file name, not in the folders above it.
    const CString fileName = path.Mid(std::max(path.ReverseFind('/'), path.ReverseFind('\\')) + 1);
    if (fileName.Find(DocProductData::kSecondDocLibrary) >= 0)
        return &m_dbSecond;
    if (fileName.Find(DocProductData::kThirdDocLibrary) >= 0)
        return &m_dbThird;
    return &m_dbMain;
}

namespace {

// A field name with a blank or a hyphen goes between double quotes.
CString FieldName(const CString& name)
{
    if (name.Find(' ') >= 0 || name.Find('-') >= 0)
        return " \"" + name + "\" ";
    return name;
}

}  // namespace

CString CDatabaseDoc::BuildSelect(CString table, CString fields, CString where, int singleField)
{
    where = CStringUtil::Trim(where);
    const CString tail = where.IsEmpty() ? CString(" ; ") : " WHERE " + where + " ; ";
    fields = CStringUtil::Trim(fields);
    if (singleField == 1) {
        fields = FieldName(fields);
    } else {
        CString list;
        CStringUtil tokens(fields, DOC_LIST_SEPARATOR);
        bool first = true;
        while (tokens.HasMoreTokens()) {
            const CString token = CStringUtil::Trim(tokens.NextToken());
            if (token.IsEmpty())
                break;
            list += (first ? "" : ", ") + FieldName(token);
            first = false;
        }
        fields = list;
    }
    return "SELECT " + fields + " FROM " + table + tail;
}

std::unique_ptr<CStringArray> CDatabaseDoc::ExecuteQuery(CDatabase* db, CString table, CString fields,
                                                         CString where, int singleField, bool firstRowOnly,
                                                         bool* failed)
{
    auto result = std::make_unique<CStringArray>();
    const CString sql = BuildSelect(table, fields, where, singleField);

    // Nothing to ask before a connection was chosen, or after one failed to open.
    if (!db || !db->IsOpen())
        return result;
    try {
        CRecordset records(db);
        records.Open(CRecordset::snapshot, sql, CRecordset::none);
        if (!(records.IsBOF() && records.IsEOF())) {
            const short columns = records.GetODBCFieldCount();
            records.MoveFirst();
            CString value;
            while (!records.IsEOF()) {
                for (short c = 0; c < columns; ++c) {
                    records.GetFieldValue(c, value);
                    result->Add(value);
                }
                if (firstRowOnly)
                    break;
                records.MoveNext();
            }
        }
        records.Close();
    } catch (CDBException* e) {
        if (failed)
            *failed = true;
        else
            std::fputs(e->m_strError, stdout);
        e->Delete();
        result->RemoveAll();
    }
    return result;
}

namespace {

// whereField, op and the value between apostrophes; an apostrophe inside the value is doubled
// so that the statement keeps its shape.
CString Comparison(const CString& whereField, const CString& op, CString value)
{
    value.Replace("'", "''");
    return whereField + "  " + op + "  " + "'" + value + "'";
}

}  // namespace

std::unique_ptr<CStringArray> CDatabaseDoc::QueryRows(CString table, CString fields, CString whereField,
                                                      CString op, CString value, int singleField)
{
    // An empty key would select every row of the table, documentation of no one.
    if (value.IsEmpty())
        return std::make_unique<CStringArray>();
    return ExecuteQuery(m_pCurrentDb, table, fields, Comparison(whereField, op, value), singleField, false);
}

CString CDatabaseDoc::QueryValue(CString table, CString field, CString whereField, CString op, CString value)
{
    if (value.IsEmpty())
        return CString();
    const auto rows = ExecuteQuery(m_pCurrentDb, table, field, Comparison(whereField, op, value), 1, true);
    return rows->GetSize() > 0 ? rows->GetAt(0) : CString();
}

bool CDatabaseDoc::QueryFirstRow(CString table, CString fields, CString whereField, CString op, CString value,
                                 std::vector<CString>& values)
{
    values.clear();
    bool failed = false;
    if (!value.IsEmpty()) {
        const auto row =
            ExecuteQuery(m_pCurrentDb, table, fields, Comparison(whereField, op, value), 0, true, &failed);
        values.assign(row->begin(), row->end());
    }
    return !failed;
}

CString CDatabaseDoc::GetCustomTag()
{
    return JAVADOC_CUSTOM_TAG;
}
