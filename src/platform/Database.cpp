#include "Database.h"

#include "InputFile.h"
#include "MessagePath.h"

#include "Sanitizers.h"
#include "SqlStatement.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <mdbtools.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using drevik::AppendFoldedCase;
using drevik::FoldCase;
using drevik::kNotRegularFile;
using drevik::LikeMatch;
using drevik::ParseSqlStatement;
using drevik::SqlStatement;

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

// The bytes a reader answered.
struct ReaderAnswer {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;

    std::string_view View() const { return {bytes.get(), size}; }
};

// The rows of one table, kept in the bytes the reader answered: every field's text back to
// back from `textStart` on, and field f (row * columns + column) ending at the f-th number of
// the ends from `endsStart` on, starting where field f - 1 ends.
struct CDatabase::Table {
    std::string name;
    std::vector<std::string> columns;
    ReaderAnswer answer;
    std::size_t textStart = 0;
    std::size_t endsStart = 0;
    uint32_t rowCount = 0;
    // A column's fields case-folded, in table order, for the comparisons on it: field r ends at
    // ends[r]. For "=" also an open-addressing table over the keys, whose slots hold the high
    // half of a key's hash above 1 + its first row (0 for a free slot), and each row's next row
    // of the same key (1 + that row, 0 for none).
    struct FoldedColumn {
        std::string text;
        std::vector<uint32_t> ends;
        std::vector<uint64_t> slots;
        std::vector<uint32_t> next;

        static uint32_t Row(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }

        std::string_view Key(uint32_t row) const
        {
            const uint32_t start = row == 0 ? 0 : ends[row - 1];
            return std::string_view(text).substr(start, ends[row] - start);
        }
    };
    std::map<int, FoldedColumn> folded;
    std::string foldedValue;  // the value of the comparison being made

    uint32_t End(std::size_t field) const
    {
        uint32_t end;
        std::memcpy(&end, answer.bytes.get() + endsStart + field * sizeof end, sizeof end);
        return end;
    }

    std::string_view Field(uint32_t row, int column) const
    {
        const std::size_t f = std::size_t(row) * columns.size() + column;
        const uint32_t start = f == 0 ? 0 : End(f - 1);
        return answer.View().substr(textStart + start, End(f) - start);
    }

    // The column named `field`, ASCII letters compared without regard to case; -1 for none.
    int Column(const std::string& field) const
    {
        // Statements mostly spell the names as the table does.
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c] == field)
                return static_cast<int>(c);
        const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (std::equal(columns[c].begin(), columns[c].end(), field.begin(), field.end(),
                           [&](char a, char b) { return lower(a) == lower(b); }))
                return static_cast<int>(c);
        return -1;
    }

    FoldedColumn& Folded(int column)
    {
        auto found = folded.find(column);
        if (found != folded.end())
            return found->second;
        FoldedColumn result;
        result.ends.reserve(rowCount);
        for (uint32_t row = 0; row < rowCount; ++row) {
            AppendFoldedCase(result.text, Field(row, column));
            if (result.text.size() > UINT32_MAX)
                ThrowDBException(CString("Table '") + name.c_str() + "' is too large\n");
            result.ends.push_back(static_cast<uint32_t>(result.text.size()));
        }
        return folded.emplace(column, std::move(result)).first->second;
    }

    // The slot of `key` in the column's key table: the one that holds it, or the free one where
    // it would go. `tag` is the high half of the key's hash.
    static std::size_t Slot(const FoldedColumn& column, std::string_view key, uint64_t& tag)
    {
        const uint64_t hash = std::hash<std::string_view>()(key);
        tag = hash & ~uint64_t(UINT32_MAX);
        const std::size_t mask = column.slots.size() - 1;
        std::size_t slot = hash & mask;
        for (uint64_t held; (held = column.slots[slot]) != 0; slot = (slot + 1) & mask)
            if ((held & ~uint64_t(UINT32_MAX)) == tag && column.Key(FoldedColumn::Row(held)) == key)
                break;
        return slot;
    }

    const FoldedColumn& Indexed(int column)
    {
        FoldedColumn& keys = Folded(column);
        if (!keys.slots.empty())
            return keys;
        std::size_t size = 2;
        while (size < 2 * std::size_t(rowCount))
            size *= 2;
        keys.slots.assign(size, 0);
        keys.next.assign(rowCount, 0);
        std::vector<uint32_t> last(size);  // per slot: the last row of its key so far
        for (uint32_t row = 0; row < rowCount; ++row) {
            uint64_t tag;
            const std::size_t slot = Slot(keys, keys.Key(row), tag);
            if (keys.slots[slot] == 0)
                keys.slots[slot] = tag | (row + 1);
            else
                keys.next[last[slot]] = row + 1;
            last[slot] = row;
        }
        return keys;
    }

    // Into `rows`: the rows whose field in `column` equals `value`, ignoring case, in table
    // order.
    void Equal(int column, std::string_view value, std::vector<uint32_t>& rows)
    {
        const FoldedColumn& keys = Indexed(column);
        foldedValue.clear();
        AppendFoldedCase(foldedValue, value);
        rows.clear();
        uint64_t tag;
        const uint64_t first = keys.slots[Slot(keys, foldedValue, tag)];
        if (first != 0)
            for (uint32_t row = FoldedColumn::Row(first) + 1; row != 0; row = keys.next[row - 1])
                rows.push_back(row - 1);
    }

    std::vector<uint32_t> Like(int column, std::string_view pattern)
    {
        const FoldedColumn& keys = Folded(column);
        const std::string folded = FoldCase(pattern);
        std::vector<uint32_t> rows;
        for (uint32_t row = 0; row < rowCount; ++row)
            if (LikeMatch(keys.Key(row), folded))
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

// Appends stored Jet 4 text that holds ASCII characters only, compressed (FF FE, then one byte
// per character) or in UCS-2, and gives true; libmdb's conversion (through iconv) gives the
// same characters for it. Other text is left alone, for libmdb.
bool AppendAsciiText(const unsigned char* stored, int length, std::string& out)
{
    const auto ascii = [](unsigned char ch) { return ch >= 1 && ch <= 0x7F; };
    if (length > 2 && stored[0] == 0xFF && stored[1] == 0xFE) {
        if (!std::all_of(stored + 2, stored + length, ascii))
            return false;
        out.append(reinterpret_cast<const char*>(stored) + 2, length - 2);
        return true;
    }
    if (length <= 0 || length % 2 != 0)
        return false;
    for (int i = 0; i < length; i += 2)
        if (!ascii(stored[i]) || stored[i + 1] != 0)
            return false;
    for (int i = 0; i < length; i += 2)
        out += static_cast<char>(stored[i]);
    return true;
}

// Whether text fields may take AppendAsciiText: a Jet 4 file, converted to UTF-8 (libmdb takes
// another character set from MDBICONV).
bool ReadsAsciiDirectly(MdbHandle* mdb)
{
    return mdb->f->jet_version == MDB_VER_JET4 && !std::getenv("MDBICONV");
}

// Appends a text field of the row just fetched, as libmdb's bound conversion reads it.
void AppendTextField(MdbHandle* mdb, MdbColumn* col, std::string& out)
{
    const int start = col->cur_value_start;
    const int length = col->cur_value_len;
    if (length <= 0)
        return;
    if (start >= 0 && length <= MDB_PGSIZE && start <= MDB_PGSIZE - length
        && AppendAsciiText(mdb->pg_buf + start, length, out))
        return;
    // libmdb cuts a bound value to one byte less than its bind size.
    char* converted = mdb_col_to_string(mdb, mdb->pg_buf, start, MDB_TEXT, length);
    if (converted) {
        out.append(converted, strnlen(converted, MDB_BIND_SIZE - 1));
        g_free(converted);
    }
}

// The text of a memo field of the row just fetched. A memo kept in the row goes through
// AppendAsciiText when `asciiDirectly` (see ReadsAsciiDirectly). Otherwise libmdb converts into
// a buffer of its bind size and cuts what does not fit, so the buffer is sized from the stored
// length: UTF-8 takes at most two bytes per stored byte. A full buffer still means a cut value,
// which is refused.
std::string ReadMemo(MdbHandle* mdb, MdbColumn* col, const std::string& table, bool asciiDirectly)
{
    const int start = col->cur_value_start;
    const int length = col->cur_value_len;
    if (length <= 0)
        return std::string();
    if (start < 0 || length < 12 || start + 12 > MDB_PGSIZE)
        ThrowDBException(CString("Damaged memo field in table '") + table.c_str() + "'\n");
    const unsigned char* header = mdb->pg_buf + start;
    // The flag 0x80 of the length's high byte marks a memo kept in the row.
    std::string text;
    if (asciiDirectly && (header[3] & 0x80) && length <= MDB_PGSIZE && start <= MDB_PGSIZE - length
        && AppendAsciiText(header + 12, length - 12, text))
        return text;
    const std::size_t stored =
        std::max<std::size_t>(header[0] | (header[1] << 8) | (header[2] << 16), length);
    const std::size_t size = std::max<std::size_t>(2 * stored + 16, MDB_BIND_SIZE);
    BindSize bind(mdb, size);
    char* converted = mdb_col_to_string(mdb, mdb->pg_buf, start, MDB_MEMO, length);
    if (!converted)
        return std::string();
    text.assign(converted, strnlen(converted, size));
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

void PutNumber(std::string& out, uint64_t value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text)
{
    PutNumber(out, text.size());
    out += text;
}

// Reads table `name` and appends it to `out`: its name, its column names, the row count, the
// length of the fields' text, that text and the end of every field in it (see Table).
void ReadTable(MdbHandle* mdb, const CString& path, const std::string& name, std::string& out)
{
    MdbCatalogEntry* entry = FindTable(mdb, name);
    if (!entry)
        ThrowDBException(CString("The database has no table '") + name.c_str() + "'\n");
    // The catalog names the table, but its definition cannot be read: its pages lie past the
    // end of the file, or are no table definition.
    MdbTableDef* def = mdb_read_table(entry);
    if (!def)
        ThrowDBException("The database file " + drevik::MessagePath(path) + " is damaged: its table '"
                         + name.c_str() + "' cannot be read\n");
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> owner(def, mdb_free_tabledef);
    if (!mdb_read_columns(def) || def->columns->len != def->num_cols)
        ThrowDBException(CString("Cannot read the columns of table '") + name.c_str() + "'\n");

    const std::string tableName = def->name;
    PutText(out, tableName);
    const std::size_t columnCount = def->num_cols;
    PutNumber(out, columnCount);
    std::vector<MdbColumn*> columns(columnCount);
    std::vector<std::vector<char>> buffers(columnCount);
    std::vector<int> lengths(columnCount, 0);
    std::vector<bool> textColumns(columnCount);
    const bool asciiDirectly = ReadsAsciiDirectly(mdb);
    for (std::size_t c = 0; c < columnCount; ++c) {
        columns[c] = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
        PutText(out, columns[c]->name);
        // Memo, OLE and text fields are read after each fetch; everything else libmdb converts.
        if (columns[c]->col_type == MDB_TEXT && asciiDirectly) {
            textColumns[c] = true;
        } else if (columns[c]->col_type != MDB_MEMO && columns[c]->col_type != MDB_OLE) {
            buffers[c].assign(MDB_BIND_SIZE + 1, '\0');
            mdb_bind_column(def, static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
        }
    }
    const std::size_t counts = out.size();
    PutNumber(out, 0);
    PutNumber(out, 0);
    const std::size_t textStart = out.size();
    std::vector<uint32_t> ends;
    uint64_t rowCount = 0;
    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            MdbColumn* col = columns[c];
            if (col->col_type == MDB_MEMO) {
                out += ReadMemo(mdb, col, tableName, asciiDirectly);
            } else if (textColumns[c]) {
                AppendTextField(mdb, col, out);
            } else if (col->col_type != MDB_OLE && lengths[c] > 0) {
                const std::size_t length = std::min<std::size_t>(lengths[c], MDB_BIND_SIZE);
                out.append(buffers[c].data(), strnlen(buffers[c].data(), length));
            }
            if (out.size() - textStart > UINT32_MAX)
                ThrowDBException(CString("Table '") + name.c_str() + "' is too large\n");
            ends.push_back(static_cast<uint32_t>(out.size() - textStart));
        }
        ++rowCount;
    }
    const uint64_t textLength = out.size() - textStart;
    std::memcpy(&out[counts], &rowCount, sizeof rowCount);
    std::memcpy(&out[counts + sizeof rowCount], &textLength, sizeof textLength);
    out.append(reinterpret_cast<const char*>(ends.data()), ends.size() * sizeof(uint32_t));
}

// Reads what ReadTable wrote, checking every count against the bytes there are.
class Reader
{
public:
    Reader(std::string_view bytes, std::size_t pos) : m_bytes(bytes), m_pos(pos) {}
    bool Number(uint64_t& value)
    {
        if (m_bytes.size() - m_pos < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof value);
        m_pos += sizeof value;
        return true;
    }
    bool Skip(uint64_t length)
    {
        if (length > m_bytes.size() - m_pos)
            return false;
        m_pos += length;
        return true;
    }
    bool Text(std::string& text)
    {
        uint64_t length;
        const std::size_t start = m_pos + sizeof length;
        if (!Number(length) || !Skip(length))
            return false;
        text.assign(m_bytes.substr(start, length));
        return true;
    }
    std::size_t Left() const { return m_bytes.size() - m_pos; }
    std::size_t Pos() const { return m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos;
};

// The table in a reader's answer, from `start` on; the table keeps the answer.
std::shared_ptr<CDatabase::Table> TableOf(ReaderAnswer&& answer, std::size_t start, const CString& path)
{
    auto table = std::make_shared<CDatabase::Table>();
    Reader in(answer.View(), start);
    uint64_t columns = 0, rows = 0, textLength = 0;
    bool ok = in.Text(table->name) && in.Number(columns) && columns <= in.Left();
    for (uint64_t c = 0; ok && c < columns; ++c)
        ok = in.Text(table->columns.emplace_back());
    ok = ok && in.Number(rows) && rows <= UINT32_MAX && in.Number(textLength);
    table->textStart = in.Pos();
    ok = ok && in.Skip(textLength) && (columns == 0 || rows <= in.Left() / sizeof(uint32_t) / columns)
         && in.Left() == rows * columns * sizeof(uint32_t);
    table->endsStart = in.Pos();
    table->answer = std::move(answer);
    if (ok) {
        table->rowCount = static_cast<uint32_t>(rows);
        uint32_t previous = 0;
        for (std::size_t f = 0; ok && f < rows * columns; ++f) {
            const uint32_t end = table->End(f);
            ok = end >= previous && end <= textLength;
            previous = end;
        }
    }
    if (!ok)
        ThrowDBException("The database file " + drevik::MessagePath(path)
                         + " gave a table that does not read back\n");
    return table;
}

// What a child process hands back: the length of the rest, then "O" and what the body wrote,
// or "E" and the error text.
constexpr std::size_t kAnswerHeader = sizeof(uint64_t) + 1;
using IsolatedBody = std::function<void(MdbHandle*, std::string& out)>;

// A child process started on a database, its answer still to be read from `fd`.
struct IsolatedRead {
    pid_t child = -1;
    int fd = -1;
};

// Starts `body` on the opened database `path` in a child process, which writes what it
// appended, or the error it raised, into the pipe it is given.
IsolatedRead StartIsolated(const CString& path, const IsolatedBody& body)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        ThrowDBException("Cannot read the database file " + drevik::MessagePath(path) + ": no pipe\n");
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        ThrowDBException("Cannot read the database file " + drevik::MessagePath(path) + ": no process\n");
    }
    if (child == 0) {
        // The child keeps only its end of its own pipe: the ends of other readers' pipes would
        // keep those pipes open after their parent is gone.
        close_range(3, static_cast<unsigned>(fds[1]) - 1, 0);
        close_range(static_cast<unsigned>(fds[1]) + 1, ~0u, 0);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGIO, SIGPIPE})
            signal(sig, SIG_DFL);
        // The child ends with the parent, whichever of its threads started it: when the pipe's
        // reading end closes, the system sends SIGIO to the writer, which ends it.
        const int flags = fcntl(fds[1], F_GETFL);
        if (flags < 0 || fcntl(fds[1], F_SETOWN, getpid()) != 0
            || fcntl(fds[1], F_SETFL, flags | O_ASYNC) != 0)
            _exit(1);
        pollfd end{fds[1], 0, 0};
        if (poll(&end, 1, 0) != 0 && (end.revents & POLLERR))
            _exit(1);  // the parent was gone already
        if (std::getenv("DREVIK_TEST_READER_WAITS"))
            pause();  // a test's reader that waits for its end
#if !defined(DREVIK_ADDRESS_SANITIZER)
        // A hostile file must not make libmdb take all memory (the sanitizers reserve far
        // more address space than this, so they go without the limit).
        const rlimit memory{std::size_t(4) << 30, std::size_t(4) << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        std::string answer(kAnswerHeader - 1, '\0');
        answer += 'O';
        MdbHandle* mdb = nullptr;
        try {
            mdb = mdb_open(path, MDB_NOFLAGS);
            if (!mdb)
                ThrowDBException("Cannot open the database file " + drevik::MessagePath(path) + "\n");
            if (!mdb_read_catalog(mdb, MDB_TABLE))
                ThrowDBException("The file " + drevik::MessagePath(path) + " is not an Access database\n");
            mdb_set_boolean_fmt_numbers(mdb);
            body(mdb, answer);
        } catch (CDBException* e) {
            answer.resize(kAnswerHeader);
            answer.back() = 'E';
            answer += e->m_strError.str();
            e->Delete();
        }
        // The reader's progress would raise SIGIO too; a parent gone now raises SIGPIPE.
        fcntl(fds[1], F_SETFL, flags);
        const uint64_t length = answer.size() - sizeof length;
        std::memcpy(answer.data(), &length, sizeof length);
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

// Reads the answer of a started child, of which what the body wrote starts at kAnswerHeader. A
// failed open, CDBException from the body, and a child that crashes, takes longer than a minute
// from now or ends without a whole answer all raise CDBException.
ReaderAnswer FinishIsolated(const CString& path, const IsolatedRead& read)
{
    // The answer goes straight into place: its length first, then the rest, into a buffer of up
    // to 64 MiB at once and beyond that in steps that grow with what arrived, so that a wrong
    // length costs no more than what came.
    ReaderAnswer answer{std::make_unique<char[]>(sizeof(uint64_t)), sizeof(uint64_t)};
    uint64_t length = 0;
    std::size_t got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timedOut = false;
    bool whole = false;
    for (;;) {
        if (got == sizeof length) {
            std::memcpy(&length, answer.bytes.get(), sizeof length);
            if (length > UINT64_MAX - got)
                break;
        }
        const uint64_t total = got < sizeof length ? sizeof length : sizeof length + length;
        if (got == total) {
            whole = got > sizeof length;
            break;
        }
        if (answer.size == got) {
            const std::size_t size = std::min<uint64_t>(total, std::max<std::size_t>(2 * got, 64 << 20));
            std::unique_ptr<char[]> bytes(new char[size]);
            std::memcpy(bytes.get(), answer.bytes.get(), got);
            answer = {std::move(bytes), size};
        }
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
        const ssize_t n = ::read(read.fd, answer.bytes.get() + got, answer.size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // A child that answered whole is ended before its pipe closes, which would end it with
    // SIGIO on its way out.
    if (timedOut || !whole)
        kill(read.child, SIGKILL);
    int status = 0;
    while (waitpid(read.child, &status, 0) < 0 && errno == EINTR) {
    }
    close(read.fd);
    if (timedOut || !whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ThrowDBException("The database file " + drevik::MessagePath(path)
                         + " is damaged: reading it failed\n");
    if (answer.bytes[kAnswerHeader - 1] == 'E')
        ThrowDBException(CString(answer.View().substr(kAnswerHeader)));
    return answer;
}

// Runs `body` on the opened database `path` in a child process and returns the answer (see
// FinishIsolated).
ReaderAnswer RunIsolated(const CString& path, const IsolatedBody& body)
{
    return FinishIsolated(path, StartIsolated(path, body));
}

// What the child that reads table `name` does.
IsolatedBody TableReading(const CString& path, const std::string& name)
{
    return [path, name](MdbHandle* mdb, std::string& out) { ReadTable(mdb, path, name, out); };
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
        ThrowDBException(CString("The connect string names no database file (DBQ=): ")
                         + drevik::MessagePath(CString(connect)) + "\n");
    int error = 0;
    if (!drevik::IsReadableInputFile(path, error) && error == kNotRegularFile)
        ThrowDBException("The database file " + drevik::MessagePath(path)
                         + " is not a regular file; only regular "
                           "files are read\n");
    RunIsolated(path, [](MdbHandle*, std::string&) {});
    m_strPath = path;
    return TRUE;
}

void CDatabase::Close()
{
    ++m_nGeneration;
    StopReadingTables();
    m_tables.clear();
    m_tablesAsNamed.clear();
    m_unreadTables.clear();
    m_strPath.Empty();
}

std::shared_ptr<CDatabase::Table> CDatabase::GetTable(const std::string& name)
{
    if (!IsOpen())
        ThrowDBException("The database connection is not open\n");
    if (const auto named = m_tablesAsNamed.find(name); named != m_tablesAsNamed.end())
        return named->second;
    const std::string key = FoldCase(name);
    auto found = m_tables.find(key);
    if (found != m_tables.end())
        return m_tablesAsNamed.emplace(name, found->second).first->second;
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
        table = TableOf(pending ? FinishIsolated(m_strPath, *pending)
                                : RunIsolated(m_strPath, TableReading(m_strPath, name)),
                        kAnswerHeader, m_strPath);
    } catch (CDBException* e) {
        m_unreadTables.emplace(key, e->m_strError);
        throw;
    }
    m_tables.emplace(key, table);
    m_tablesAsNamed.emplace(name, table);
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
        const IsolatedRead read = StartIsolated(m_strPath, TableReading(m_strPath, name));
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
    columns.reserve(statement.fields.size());
    for (const std::string& field : statement.fields)
        columns.push_back(column(field));
    m_whereColumn = statement.where ? column(statement.where->field) : -1;
    m_whereOp = statement.where ? statement.where->op : SqlStatement::Op::Equals;
    if (m_whereColumn < 0) {
        m_rows.resize(table->rowCount);
        for (uint32_t row = 0; row < table->rowCount; ++row)
            m_rows[row] = row;
    } else if (m_whereOp == SqlStatement::Op::Equals) {
        table->Equal(m_whereColumn, statement.where->value, m_rows);
    } else {
        m_rows = table->Like(m_whereColumn, statement.where->value);
    }
    m_table = std::move(table);
    m_columns = std::move(columns);
    m_nGeneration = m_pDatabase->m_nGeneration;
    m_position = 0;
    m_bOpen = true;
    return TRUE;
}

BOOL CRecordset::Requery(std::string_view value)
{
    if (!m_bOpen || m_whereColumn < 0 || !m_pDatabase || m_nGeneration != m_pDatabase->m_nGeneration) {
        Close();
        return FALSE;
    }
    if (m_whereOp == SqlStatement::Op::Equals)
        m_table->Equal(m_whereColumn, value, m_rows);
    else
        m_rows = m_table->Like(m_whereColumn, value);
    m_position = 0;
    return TRUE;
}

void CRecordset::Close()
{
    m_bOpen = false;
    m_table.reset();
    m_columns.clear();
    m_rows.clear();
    m_whereColumn = -1;
    m_position = 0;
}

void CRecordset::GetFieldValue(short index, CString& value)
{
    if (!m_bOpen || index < 0 || index >= GetODBCFieldCount() || m_position < 0
        || m_position >= static_cast<long>(m_rows.size()))
        ThrowDBException("No such field or row in the recordset\n");
    // Into the memory the value already holds, as far as CString's lengths reach.
    const std::string_view field = m_table->Field(m_rows[m_position], m_columns[index]);
    if (field.size() > INT_MAX) {
        value = CString(field);
        return;
    }
    value.Empty();
    value.Append(field.data(), static_cast<int>(field.size()));
}
