#include "Database.h"

#include "SqlStatement.h"

#if defined(__SANITIZE_ADDRESS__)
#define DREVIK_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DREVIK_ADDRESS_SANITIZER
#endif
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <mdbtools.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

BOOL CDBException::GetErrorMessage(char* buffer, UINT maxLength, UINT*) const
{
    if (!buffer || maxLength == 0)
        return FALSE;
    const std::size_t n = std::min<std::size_t>(m_strError.GetLength(), maxLength - 1);
    std::memcpy(buffer, m_strError.GetString(), n);
    buffer[n] = '\0';
    return TRUE;
}

void ThrowDBException(CString error)
{
    throw new CDBException(error);
}

// The rows of one table: every field's text back to back in `text`; field f (row * columns +
// column) ends at ends[f] and starts where field f - 1 ends.
struct CDatabase::Table {
    std::string name;
    std::vector<std::string> columns;
    std::string text;
    std::vector<uint32_t> ends;
    uint32_t rowCount = 0;
    // Per compared column: the case-folded fields in order and their rows, table order within a
    // key.
    struct Index {
        std::vector<std::string> keys;
        std::vector<uint32_t> rows;
    };
    std::map<int, Index> indexes;
    // Per column matched with LIKE: its case-folded fields in table order.
    std::map<int, std::vector<std::string>> foldedColumns;

    std::string_view Field(uint32_t row, int column) const
    {
        const std::size_t f = std::size_t(row) * columns.size() + column;
        const uint32_t start = f == 0 ? 0 : ends[f - 1];
        return std::string_view(text).substr(start, ends[f] - start);
    }

    // The column named `field`, ASCII letters compared without regard to case; -1 for none.
    int Column(const std::string& field) const
    {
        const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (std::equal(columns[c].begin(), columns[c].end(), field.begin(), field.end(),
                           [&](char a, char b) { return lower(a) == lower(b); }))
                return static_cast<int>(c);
        return -1;
    }

    const Index& IndexOf(int column)
    {
        auto found = indexes.find(column);
        if (found != indexes.end())
            return found->second;
        std::vector<std::pair<std::string, uint32_t>> keys;
        keys.reserve(rowCount);
        for (uint32_t row = 0; row < rowCount; ++row)
            keys.emplace_back(FoldCase(Field(row, column)), row);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Index index;
        index.keys.reserve(rowCount);
        index.rows.reserve(rowCount);
        for (auto& key : keys) {
            index.keys.push_back(std::move(key.first));
            index.rows.push_back(key.second);
        }
        return indexes.emplace(column, std::move(index)).first->second;
    }

    // The rows whose field in `column` equals `value`, ignoring case, in table order.
    std::vector<uint32_t> Equal(int column, const std::string& value)
    {
        const Index& index = IndexOf(column);
        const std::string key = FoldCase(value);
        std::vector<uint32_t> rows;
        for (auto at = std::lower_bound(index.keys.begin(), index.keys.end(), key);
             at != index.keys.end() && *at == key; ++at)
            rows.push_back(index.rows[at - index.keys.begin()]);
        return rows;
    }

    std::vector<uint32_t> Like(int column, const std::string& pattern)
    {
        auto kept = foldedColumns.find(column);
        if (kept == foldedColumns.end()) {
            std::vector<std::string> values;
            values.reserve(rowCount);
            for (uint32_t row = 0; row < rowCount; ++row)
                values.push_back(FoldCase(Field(row, column)));
            kept = foldedColumns.emplace(column, std::move(values)).first;
        }
        const std::string folded = FoldCase(pattern);
        std::vector<uint32_t> rows;
        for (uint32_t row = 0; row < rowCount; ++row)
            if (LikeMatch(kept->second[row], folded))
                rows.push_back(row);
        return rows;
    }
};

namespace {

// Sets libmdb's conversion buffer size for one memo and restores the default after it.
class BindSize
{
public:
    BindSize(MdbHandle* mdb, std::size_t size) : m_mdb(mdb) { mdb_set_bind_size(mdb, size); }
    ~BindSize() { mdb_set_bind_size(m_mdb, MDB_BIND_SIZE); }
    BindSize(const BindSize&) = delete;
    BindSize& operator=(const BindSize&) = delete;

private:
    MdbHandle* m_mdb;
};

// The text of a memo field of the row just fetched. libmdb converts into a buffer of its bind
// size and cuts what does not fit, so the buffer is sized from the stored length: UTF-8 takes
// at most two bytes per stored byte. A full buffer still means a cut value, which is refused.
std::string ReadMemo(MdbHandle* mdb, MdbColumn* col, const std::string& table)
{
    const int start = col->cur_value_start;
    const int length = col->cur_value_len;
    if (length <= 0)
        return std::string();
    if (start < 0 || length < 12 || start + 12 > MDB_PGSIZE)
        ThrowDBException(CString("Damaged memo field in table '") + table.c_str() + "'\n");
    const unsigned char* header = mdb->pg_buf + start;
    const std::size_t stored =
        std::max<std::size_t>(header[0] | (header[1] << 8) | (header[2] << 16), length);
    const std::size_t size = std::max<std::size_t>(2 * stored + 16, MDB_BIND_SIZE);
    BindSize bind(mdb, size);
    char* converted = mdb_col_to_string(mdb, mdb->pg_buf, start, MDB_MEMO, length);
    if (!converted)
        return std::string();
    std::string text(converted, strnlen(converted, size));
    g_free(converted);
    if (text.size() + 1 >= size)
        ThrowDBException(CString("A memo field of table '") + table.c_str() + "' does not read whole\n");
    return text;
}

MdbCatalogEntry* FindTable(MdbHandle* mdb, const std::string& name)
{
    for (guint i = 0; mdb->catalog && i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, name.c_str()) == 0)
            return entry;
    }
    return nullptr;
}

std::shared_ptr<CDatabase::Table> ReadTable(MdbHandle* mdb, const std::string& name)
{
    MdbCatalogEntry* entry = FindTable(mdb, name);
    MdbTableDef* def = entry ? mdb_read_table(entry) : nullptr;
    if (!def)
        ThrowDBException(CString("The database has no table '") + name.c_str() + "'\n");
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> owner(def, mdb_free_tabledef);
    if (!mdb_read_columns(def) || def->columns->len != def->num_cols)
        ThrowDBException(CString("Cannot read the columns of table '") + name.c_str() + "'\n");

    auto table = std::make_shared<CDatabase::Table>();
    table->name = def->name;
    const std::size_t columnCount = def->num_cols;
    std::vector<MdbColumn*> columns(columnCount);
    std::vector<std::vector<char>> buffers(columnCount);
    std::vector<int> lengths(columnCount, 0);
    for (std::size_t c = 0; c < columnCount; ++c) {
        columns[c] = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
        table->columns.emplace_back(columns[c]->name);
        // Memo and OLE fields are read after each fetch; everything else libmdb converts.
        if (columns[c]->col_type != MDB_MEMO && columns[c]->col_type != MDB_OLE) {
            buffers[c].assign(MDB_BIND_SIZE + 1, '\0');
            mdb_bind_column(def, static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
        }
    }
    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            MdbColumn* col = columns[c];
            if (col->col_type == MDB_MEMO) {
                table->text += ReadMemo(mdb, col, table->name);
            } else if (col->col_type != MDB_OLE && lengths[c] > 0) {
                const std::size_t length = std::min<std::size_t>(lengths[c], MDB_BIND_SIZE);
                table->text.append(buffers[c].data(), strnlen(buffers[c].data(), length));
            }
            if (table->text.size() > UINT32_MAX)
                ThrowDBException(CString("Table '") + name.c_str() + "' is too large\n");
            table->ends.push_back(static_cast<uint32_t>(table->text.size()));
        }
        ++table->rowCount;
    }
    table->text.shrink_to_fit();
    table->ends.shrink_to_fit();
    return table;
}

void PutNumber(std::string& out, uint64_t value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text)
{
    PutNumber(out, text.size());
    out += text;
}

std::string Serialize(const CDatabase::Table& table)
{
    std::string out;
    PutText(out, table.name);
    PutNumber(out, table.columns.size());
    for (const std::string& column : table.columns)
        PutText(out, column);
    PutNumber(out, table.rowCount);
    PutText(out, table.text);
    out.append(reinterpret_cast<const char*>(table.ends.data()), table.ends.size() * sizeof(uint32_t));
    return out;
}

// Reads what Serialize wrote, checking every count against the bytes there are.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool Number(uint64_t& value)
    {
        if (m_bytes.size() - m_pos < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof value);
        m_pos += sizeof value;
        return true;
    }
    bool Text(std::string& text)
    {
        uint64_t length;
        if (!Number(length) || length > m_bytes.size() - m_pos)
            return false;
        text.assign(m_bytes, m_pos, length);
        m_pos += length;
        return true;
    }
    std::size_t Left() const { return m_bytes.size() - m_pos; }
    const char* Here() const { return m_bytes.data() + m_pos; }

private:
    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

std::shared_ptr<CDatabase::Table> Deserialize(const std::string& bytes, const CString& path)
{
    auto table = std::make_shared<CDatabase::Table>();
    Reader in(bytes);
    uint64_t columns = 0, rows = 0;
    bool ok = in.Text(table->name) && in.Number(columns) && columns <= in.Left();
    for (uint64_t c = 0; ok && c < columns; ++c)
        ok = in.Text(table->columns.emplace_back());
    ok = ok && in.Number(rows) && rows <= UINT32_MAX && in.Text(table->text)
         && (columns == 0 || rows <= in.Left() / sizeof(uint32_t) / columns)
         && in.Left() == rows * columns * sizeof(uint32_t);
    if (ok) {
        table->rowCount = static_cast<uint32_t>(rows);
        table->ends.resize(rows * columns);
        if (in.Left() > 0)
            std::memcpy(table->ends.data(), in.Here(), in.Left());
        uint32_t previous = 0;
        for (uint32_t end : table->ends) {
            ok = ok && end >= previous && end <= table->text.size();
            previous = end;
        }
    }
    if (!ok)
        ThrowDBException("The database file " + path + " gave a table that does not read back\n");
    return table;
}

// A child process started on a database, its answer still to be read from `fd`.
struct IsolatedRead {
    pid_t child = -1;
    int fd = -1;
};

// Starts `body` on the opened database `path` in a child process, which writes what it
// returned, or the error it raised, into the pipe it is given.
IsolatedRead StartIsolated(const CString& path, const std::function<std::string(MdbHandle*)>& body)
{
    int fds[2];
    if (pipe(fds) != 0)
        ThrowDBException("Cannot read the database file " + path + ": no pipe\n");
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        ThrowDBException("Cannot read the database file " + path + ": no process\n");
    }
    if (child == 0) {
        close(fds[0]);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            signal(sig, SIG_DFL);
#if !defined(DREVIK_ADDRESS_SANITIZER)
        // A hostile file must not make libmdb take all memory (the sanitizers reserve far
        // more address space than this, so they go without the limit).
        const rlimit memory{std::size_t(4) << 30, std::size_t(4) << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        std::string answer;
        MdbHandle* mdb = nullptr;
        try {
            mdb = mdb_open(path, MDB_NOFLAGS);
            if (!mdb)
                ThrowDBException("Cannot open the database file " + path + "\n");
            if (!mdb_read_catalog(mdb, MDB_TABLE))
                ThrowDBException("The file " + path + " is not an Access database\n");
            mdb_set_boolean_fmt_numbers(mdb);
            answer = "O" + body(mdb);
        } catch (CDBException* e) {
            answer = "E" + e->m_strError.str();
            e->Delete();
        }
        const char* data = answer.data();
        for (std::size_t left = answer.size(); left > 0;) {
            const ssize_t n = write(fds[1], data, left);
            if (n <= 0)
                _exit(1);
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    return {child, fds[0]};
}

// Ends a child whose answer is no longer wanted.
void CancelIsolated(const IsolatedRead& read)
{
    kill(read.child, SIGKILL);
    close(read.fd);
    while (waitpid(read.child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Reads the answer of a started child. A failed open, CDBException from the body, and a
// child that crashes, takes longer than a minute from now or ends without a whole answer all
// raise CDBException.
std::string FinishIsolated(const CString& path, const IsolatedRead& read)
{
    std::string answer;
    char buffer[65536];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{read.fd, POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        const ssize_t n = ::read(read.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(read.fd);
    if (timedOut)
        kill(read.child, SIGKILL);
    int status = 0;
    while (waitpid(read.child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty())
        ThrowDBException("The database file " + path + " is damaged: reading it failed\n");
    if (answer[0] == 'E')
        ThrowDBException(CString(answer.substr(1)));
    return answer.substr(1);
}

// Runs `body` on the opened database `path` in a child process and returns what it returned.
std::string RunIsolated(const CString& path, const std::function<std::string(MdbHandle*)>& body)
{
    return FinishIsolated(path, StartIsolated(path, body));
}

// What the child that reads table `name` answers.
std::string SerializedTable(MdbHandle* mdb, const std::string& name)
{
    return Serialize(*ReadTable(mdb, name));
}

}  // namespace

CDatabase::CDatabase() = default;

CDatabase::~CDatabase()
{
    Close();
}

CString CDatabase::DatabasePath(const char* connect)
{
    const CString text(connect);
    CString upper = text;
    upper.MakeUpper();
    const int key = upper.Find("DBQ=");
    if (key < 0)
        return CString();
    CString path = text.Mid(key + 4);
    path.TrimRight();
    const int end = path.ReverseFind(';');
    if (end >= 0)
        path = path.Left(end);
    return path.Trim();
}

BOOL CDatabase::OpenEx(const char* connect, DWORD)
{
    Close();
    const CString path = DatabasePath(connect);
    if (path.IsEmpty())
        ThrowDBException(CString("The connect string names no database file (DBQ=): ") + CString(connect)
                         + "\n");
    RunIsolated(path, [](MdbHandle*) { return std::string(); });
    m_strPath = path;
    m_strConnect = connect;
    return TRUE;
}

void CDatabase::Close()
{
    StopReadingTables();
    m_tables.clear();
    m_unreadTables.clear();
    m_strPath.Empty();
    m_strConnect.Empty();
}

std::shared_ptr<CDatabase::Table> CDatabase::GetTable(const std::string& name)
{
    if (!IsOpen())
        ThrowDBException("The database connection is not open\n");
    const std::string key = FoldCase(name);
    auto found = m_tables.find(key);
    if (found != m_tables.end())
        return found->second;
    if (const auto unread = m_unreadTables.find(key); unread != m_unreadTables.end())
        ThrowDBException(unread->second);
    // A background read of the table under another spelling would name it otherwise in its
    // errors.
    std::optional<IsolatedRead> pending;
    if (const auto started = m_pendingTables.find(key); started != m_pendingTables.end()) {
        const IsolatedRead read{started->second.child, started->second.fd};
        if (started->second.name == name)
            pending = read;
        else
            CancelIsolated(read);
        m_pendingTables.erase(started);
    }
    std::shared_ptr<Table> table;
    try {
        const std::string bytes =
            pending ? FinishIsolated(m_strPath, *pending)
                    : RunIsolated(m_strPath, [&](MdbHandle* mdb) { return SerializedTable(mdb, name); });
        table = Deserialize(bytes, m_strPath);
    } catch (CDBException* e) {
        m_unreadTables.emplace(key, e->m_strError);
        throw;
    }
    m_tables.emplace(key, table);
    return table;
}

void CDatabase::StartReadingTable(const std::string& name)
{
    if (!IsOpen())
        return;
    const std::string key = FoldCase(name);
    if (m_tables.count(key) || m_unreadTables.count(key) || m_pendingTables.count(key))
        return;
    try {
        const IsolatedRead read =
            StartIsolated(m_strPath, [name](MdbHandle* mdb) { return SerializedTable(mdb, name); });
        m_pendingTables.emplace(key, PendingRead{name, read.child, read.fd});
    } catch (CDBException* e) {
        e->Delete();
    }
}

void CDatabase::StopReadingTables()
{
    for (const auto& [key, pending] : m_pendingTables)
        CancelIsolated({pending.child, pending.fd});
    m_pendingTables.clear();
}

CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database) {}

CRecordset::~CRecordset() = default;

BOOL CRecordset::Open(UINT, const char* sql, DWORD)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        ThrowDBException("The database connection is not open\n");
    return OpenStatement(ParseSqlStatement(sql ? sql : ""));
}

BOOL CRecordset::OpenStatement(const SqlStatement& statement)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        ThrowDBException("The database connection is not open\n");
    std::shared_ptr<CDatabase::Table> table = m_pDatabase->GetTable(statement.table);
    auto column = [&](const std::string& field) {
        const int c = table->Column(field);
        if (c < 0)
            ThrowDBException(CString("Table '") + table->name.c_str() + "' has no field '" + field.c_str()
                             + "'\n");
        return c;
    };
    std::vector<int> columns;
    for (const std::string& field : statement.fields)
        columns.push_back(column(field));
    std::vector<uint32_t> rows;
    if (!statement.where) {
        rows.resize(table->rowCount);
        for (uint32_t row = 0; row < table->rowCount; ++row)
            rows[row] = row;
    } else if (statement.where->op == SqlStatement::Op::Equals) {
        rows = table->Equal(column(statement.where->field), statement.where->value);
    } else {
        rows = table->Like(column(statement.where->field), statement.where->value);
    }
    m_table = std::move(table);
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_position = 0;
    m_bOpen = true;
    return TRUE;
}

void CRecordset::Close()
{
    m_bOpen = false;
    m_table.reset();
    m_columns.clear();
    m_rows.clear();
    m_position = 0;
}

void CRecordset::GetFieldValue(short index, CString& value)
{
    if (!m_bOpen || index < 0 || index >= GetODBCFieldCount() || m_position < 0
        || m_position >= static_cast<long>(m_rows.size()))
        ThrowDBException("No such field or row in the recordset\n");
    value = CString(m_table->Field(m_rows[m_position], m_columns[index]));
}
