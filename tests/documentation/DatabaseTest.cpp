// The database classes over libmdb: opening (and refusing) files, reading every field whole,
// and the fixture writer checked once against mdbtools' own export.
#include "Database.h"
#include "DocFixtures.h"
#include "TestSupport.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using doc_test::ConnectString;
using drevik::test::TempDir;
namespace fs = std::filesystem;

// The first field of every row that `sql` selects; the CDBException's text when it fails.
std::vector<std::string> Select(CDatabase& db, const std::string& sql)
{
    std::vector<std::string> values;
    try {
        CRecordset records(&db);
        records.Open(CRecordset::snapshot, sql.c_str());
        for (records.MoveFirst(); !records.IsEOF(); records.MoveNext()) {
            CString value;
            records.GetFieldValue(0, value);
            values.emplace_back(value.GetString());
        }
    } catch (CDBException* e) {
        values = {"error: " + e->m_strError.str()};
        e->Delete();
    }
    return values;
}

// The error text of opening `connect`, or "" when it opens.
std::string OpenError(CDatabase& db, const std::string& connect)
{
    try {
        db.OpenEx(connect.c_str(), CDatabase::openReadOnly | CDatabase::noOdbcDialog);
    } catch (CDBException* e) {
        const std::string text = e->m_strError.str();
        e->Delete();
        return text;
    }
    return "";
}

TEST(DatabaseTest, TheFixtureWriterAgreesWithMdbtools)
{
    TempDir dir;
    doc_test::WriteDatabase(dir / "docs.mdb", doc_test::DocTables("main"));
    const auto tables = drevik::test::RunCommand({"mdb-tables", "-1", (dir / "docs.mdb").string()});
    EXPECT_EQ("Documentation\nJava\nJavaExamples\nLibraries\n", tables.out);
    const auto libraries = drevik::test::RunCommand({"mdb-export", (dir / "docs.mdb").string(), "Libraries"});
    EXPECT_EQ("Name,Short Description,ProductCode\n\"Lib\",\"main library\",12\n\"Other\",,\n",
              libraries.out);
    const auto docs = drevik::test::RunCommand(
        {"mdb-export", "-Q", "-d", "|", (dir / "docs.mdb").string(), "Documentation"});
    const std::string big =
        "Lib::Big|" + doc_test::AsciiText(25000) + "|" + doc_test::WorldText(80000) + "||||||";
    EXPECT_NE(std::string::npos, docs.out.find(big + "|delta\n")) << docs.err;
}

// Memos come back whole in both encodings a file uses for them, from inline, single-row and
// chained storage, with several long memos in one row.
TEST(DatabaseTest, MemosReadWhole)
{
    TempDir dir;
    const std::string ascii = doc_test::AsciiText(25000);
    const std::string world = doc_test::WorldText(80000);
    jet4::Table table{"Memos",
                      {{"Key", jet4::Type::Text}, {"A", jet4::Type::Memo}, {"B", jet4::Type::Memo}},
                      {{"long", ascii, world},
                       {"mid", ascii.substr(0, 3000), world.substr(0, 2000)},
                       {"short", "tiny", "Ωμέγα"},
                       {"none", std::nullopt, ""}}};
    for (bool compress : {true, false}) {
        jet4::Options options;
        options.compress = compress;
        const fs::path file = dir / (compress ? "c.mdb" : "u.mdb");
        doc_test::WriteDatabase(file, {table}, options);
        CDatabase db;
        ASSERT_EQ("", OpenError(db, ConnectString(file)));
        const std::vector<std::string> a = {ascii, ascii.substr(0, 3000), "tiny", ""};
        const std::vector<std::string> b = {world, world.substr(0, 2000), "Ωμέγα", ""};
        EXPECT_EQ(a, Select(db, "SELECT A FROM Memos"));
        EXPECT_EQ(b, Select(db, "SELECT B FROM Memos"));
    }
}

TEST(DatabaseTest, FilesThatAreNoDatabaseDoNotOpen)
{
    TempDir dir;
    doc_test::WriteDatabase(dir / "good.mdb", doc_test::DocTables("main"));
    const std::string good = drevik::test::ReadFile(dir / "good.mdb");
    drevik::test::WriteFile(dir / "empty.mdb", "");
    drevik::test::WriteFile(dir / "truncated.mdb", good.substr(0, 2 * 4096));
    drevik::test::WriteFile(dir / "text.mdb", "Name,Value\nnot,a database\n");
    for (const char* name : {"empty.mdb", "truncated.mdb", "text.mdb", "missing.mdb"}) {
        CDatabase db;
        testing::internal::CaptureStdout();
        const std::string error = OpenError(db, ConnectString(dir / name));
        EXPECT_EQ("", testing::internal::GetCapturedStdout()) << name;
        EXPECT_NE("", error) << name;
        EXPECT_FALSE(db.IsOpen()) << name;
    }
    CDatabase db;
    EXPECT_NE("", OpenError(db, "Driver={Microsoft Access Driver (*.mdb)};"));
    EXPECT_NE("", OpenError(db, ""));
}

TEST(DatabaseTest, TheDatabasePathRunsToTheFinalSemicolon)
{
    TempDir dir;
    const fs::path file = dir / "a;b" / "docs.mdb";
    fs::create_directories(file.parent_path());
    doc_test::WriteDatabase(file, doc_test::DocTables("main"));
    EXPECT_EQ(CString(file.string().c_str()), CDatabase::DatabasePath(ConnectString(file).c_str()));
    EXPECT_EQ(CString("/x/y.mdb"), CDatabase::DatabasePath("Driver={X}; dbq=/x/y.mdb"));
    CDatabase db;
    ASSERT_EQ("", OpenError(db, ConnectString(file)));
    EXPECT_EQ(std::vector<std::string>{"main library"},
              Select(db, "SELECT \"Short Description\" FROM libraries WHERE name = 'LIB' ;"));
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(std::vector<std::string>{"error: The database connection is not open\n"},
              Select(db, "SELECT Name FROM Libraries"));
}

}  // namespace

namespace {

// Files damaged where libmdb trusts them: a statement on them fails with an error text (or,
// for a data page that is no longer one, finds no rows), and the program goes on.
// A connection reads a table once; a table it cannot read fails every later statement the same
// way, also after the file changes, until the connection is opened again.
TEST(DatabaseTest, AConnectionReadsATableOnceAlsoWhenItIsMissing)
{
    TempDir dir;
    const std::vector<jet4::Table> tables = doc_test::DocTables("main");
    doc_test::WriteDatabase(dir / "docs.mdb", {tables[0]});
    CDatabase db;
    ASSERT_EQ("", OpenError(db, ConnectString(dir / "docs.mdb")));
    const std::string missing = "SELECT Title FROM Java WHERE Name = 'Lib::Type'";
    const std::vector<std::string> error = Select(db, missing);
    ASSERT_EQ(1u, error.size());
    EXPECT_EQ(0u, error[0].rfind("error: ", 0)) << error[0];

    doc_test::WriteDatabase(dir / "docs.mdb", tables);
    EXPECT_EQ(error, Select(db, missing));
    ASSERT_EQ("", OpenError(db, ConnectString(dir / "docs.mdb")));
    EXPECT_EQ(std::vector<std::string>{"Using Type"}, Select(db, missing));
}

TEST(DatabaseTest, DamagedFilesFailTheirStatements)
{
    TempDir dir;
    doc_test::WriteDatabase(dir / "good.mdb", doc_test::DocTables("main"));
    const std::string good = drevik::test::ReadFile(dir / "good.mdb");
    struct Damage {
        const char* what;
        std::size_t offset;
        std::string bytes;
        bool fails;
    };
    const Damage damages[] = {
        {"usage maps", 4096 + 12, std::string(4084, '\xFF'), true},
        {"table definition", 3 * 4096 + 43, std::string(20, '\x7F'), true},
        {"data page", 4 * 4096 + 12, std::string(4084, '\xEE'), false},
    };
    for (const Damage& damage : damages) {
        std::string bytes = good;
        bytes.replace(damage.offset, damage.bytes.size(), damage.bytes);
        drevik::test::WriteFile(dir / "bad.mdb", bytes);
        CDatabase db;
        testing::internal::CaptureStdout();
        const std::string error = OpenError(db, ConnectString(dir / "bad.mdb"));
        const auto rows = error.empty() ? Select(db, "SELECT Name, Keywords FROM Documentation")
                                        : std::vector<std::string>{};
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        const std::string outcome = error.empty() ? rows.empty() ? "" : rows[0] : "error: " + error;
        EXPECT_EQ(damage.fails, outcome.rfind("error: ", 0) == 0) << damage.what << ": " << outcome;
        EXPECT_TRUE(damage.fails || rows.empty()) << damage.what;
    }
}

}  // namespace

namespace {

// A file on which libmdb itself crashes (found by fuzzing): opening it fails with an error
// text, and the program goes on to open a sound one.
TEST(DatabaseTest, AFileThatCrashesTheReaderFailsOnlyItsOpen)
{
    const fs::path file = drevik::test::SourceDir() / "tests/documentation/data/damaged-usage-map.mdb";
    CDatabase db;
    testing::internal::CaptureStdout();
    EXPECT_EQ("The database file " + file.string() + " is damaged: reading it failed\n",
              OpenError(db, ConnectString(file)));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(db.IsOpen());

    TempDir dir;
    doc_test::WriteDatabase(dir / "good.mdb", doc_test::DocTables("main"));
    ASSERT_EQ("", OpenError(db, ConnectString(dir / "good.mdb")));
    EXPECT_EQ(std::vector<std::string>{"Lib"}, Select(db, "SELECT Name FROM Libraries WHERE Name = 'lib'"));
}

}  // namespace

namespace {

// A table read in the background ahead of its first statement answers that statement exactly
// as a read on demand would, rows or error text; a read no statement asked for ends with the
// connection and leaves no process behind.
TEST(DatabaseTest, ATableReadAheadAnswersAsAReadOnDemand)
{
    TempDir dir;
    doc_test::WriteDatabase(dir / "good.mdb", doc_test::DocTables("main"));
    std::string damaged = drevik::test::ReadFile(dir / "good.mdb");
    damaged.replace(3 * 4096 + 43, 20, std::string(20, '\x7F'));
    drevik::test::WriteFile(dir / "damaged.mdb", damaged);
    struct Case {
        const char* file;
        const char* started;
        const char* sql;
    };
    const Case cases[] = {
        {"good.mdb", "Documentation", "SELECT Name, Keywords FROM Documentation"},
        {"good.mdb", "Libraries", "SELECT Name FROM Libraries WHERE Name = 'LIB'"},
        {"good.mdb", "Nowhere", "SELECT Name FROM Nowhere"},
        {"good.mdb", "nowhere", "SELECT Name FROM NOWHERE"},
        {"good.mdb", "Nowhere", "SELECT Name FROM Libraries"},
        {"damaged.mdb", "Documentation", "SELECT Name FROM Documentation"},
    };
    for (const Case& c : cases) {
        CDatabase onDemand;
        CDatabase ahead;
        ASSERT_EQ("", OpenError(onDemand, ConnectString(dir / c.file)));
        ASSERT_EQ("", OpenError(ahead, ConnectString(dir / c.file)));
        ahead.StartReadingTable(c.started);
        testing::internal::CaptureStdout();
        const std::vector<std::string> expected = Select(onDemand, c.sql);
        EXPECT_EQ(expected, Select(ahead, c.sql)) << c.file << ": " << c.sql;
        EXPECT_EQ(expected, Select(ahead, c.sql)) << c.file << ": " << c.sql;
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
    }

    CDatabase db;
    ASSERT_EQ("", OpenError(db, ConnectString(dir / "good.mdb")));
    db.StartReadingTable("Documentation");
    db.Close();
    errno = 0;
    EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
    EXPECT_EQ(ECHILD, errno);
}

}  // namespace

namespace {

// Every field of every row the open recordset selects, row after row.
std::vector<std::string> AllFields(CRecordset& records)
{
    std::vector<std::string> values;
    for (records.MoveFirst(); !records.IsEOF(); records.MoveNext())
        for (short c = 0; c < records.GetODBCFieldCount(); ++c) {
            CString value;
            records.GetFieldValue(c, value);
            values.emplace_back(value.GetString());
        }
    return values;
}

// A recordset run again with other values of its comparison selects, for each, what the
// statement written with that value selects; once its connection was closed it runs nothing.
TEST(DatabaseTest, ARecordsetRunAgainSelectsAsTheStatementWithTheNewValue)
{
    TempDir dir;
    doc_test::WriteDatabase(dir / "docs.mdb", doc_test::DocTables("main"));
    CDatabase db;
    ASSERT_EQ("", OpenError(db, ConnectString(dir / "docs.mdb")));
    struct Case {
        const char* statement;  // with {} where the value goes
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"SELECT Name, Remarks FROM Documentation WHERE Name = '{}'",
         {"Lib::Type", "lib::case", "Nowhere", "", "LIB::TYPE::COUNT", "bibliothèque::Übersicht"}},
        {"SELECT Title FROM Java WHERE Name = '{}'", {"Lib::Type::Count", "Lib::Type", "Lib"}},
        {"SELECT Name FROM Documentation WHERE Keywords LIKE '{}'", {"%beta%", "%[_]%", "x_y", "%", "ωμέγα"}},
    };
    const auto withValue = [](std::string statement, const std::string& value) {
        return statement.replace(statement.find("{}"), 2, value);
    };
    for (const Case& c : cases) {
        CRecordset again(&db);
        again.OpenStatement(drevik::ParseSqlStatement(withValue(c.statement, c.values[0])));
        for (const std::string& value : c.values) {
            if (&value != &c.values[0]) {
                ASSERT_TRUE(again.Requery(value)) << c.statement << ": " << value;
            }
            CRecordset fresh(&db);
            fresh.Open(CRecordset::snapshot, withValue(c.statement, value).c_str());
            EXPECT_EQ(AllFields(fresh), AllFields(again)) << c.statement << ": " << value;
        }
        db.Close();
        EXPECT_FALSE(again.Requery(c.values[0])) << c.statement;
        EXPECT_FALSE(again.IsOpen());
        ASSERT_EQ("", OpenError(db, ConnectString(dir / "docs.mdb")));
    }

    CRecordset whole(&db);
    whole.Open(CRecordset::snapshot, "SELECT Name FROM Libraries");
    EXPECT_FALSE(whole.Requery("Lib"));
}

}  // namespace

namespace {

// Only a regular file is opened as a database: a FIFO would keep the reader waiting for a
// writer until it gives up.
TEST(DatabaseTest, AFileThatIsNoRegularFileIsRefusedAtOnce)
{
    TempDir dir;
    const fs::path fifo = dir / "Kelpo.mdb";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    for (const fs::path& file : {fifo, fs::path("/dev/zero")}) {
        CDatabase db;
        EXPECT_EQ("The database file " + file.string()
                      + " is not a regular file; only regular files are read\n",
                  OpenError(db, ConnectString(file)));
        EXPECT_FALSE(db.IsOpen());
    }
}

// A table that the catalog names but whose pages lie past the end of the file is reported as
// damage to the file, not as a table that is not there.
TEST(DatabaseTest, ATableWhosePagesAreMissingNamesTheDamagedFile)
{
    TempDir dir;
    doc_test::WriteDatabase(dir / "good.mdb", doc_test::DocTables("main"));
    std::string bytes = drevik::test::ReadFile(dir / "good.mdb");
    // The catalogue's row of Documentation (its five columns, then its definition page 3), on
    // the catalogue's data page at the end, names page 1000 instead.
    const std::size_t lastPage = bytes.size() - 4096;
    const std::size_t row = bytes.find(std::string("\x05\x00\x03\x00\x00\x00", 6), lastPage);
    ASSERT_NE(std::string::npos, row);
    bytes.replace(row + 2, 4, std::string("\xE8\x03\x00\x00", 4));
    const fs::path file = dir / "cut.mdb";
    drevik::test::WriteFile(file, bytes);
    CDatabase db;
    ASSERT_EQ("", OpenError(db, ConnectString(file)));
    EXPECT_EQ(std::vector<std::string>{"error: The database file " + file.string()
                                       + " is damaged: its table 'Documentation' cannot be read\n"},
              Select(db, "SELECT Name FROM Documentation"));
    EXPECT_EQ(std::vector<std::string>{"error: The database has no table 'Nowhere'\n"},
              Select(db, "SELECT Name FROM Nowhere"));
}

// A process's reader child ends with the process, also while it reads: the process here opens a
// database and starts reading a table with a reader that waits, then is killed. The orphaned
// reader comes to this test's helper process, which takes the place of init for it.
TEST(DatabaseTest, AReaderEndsWithItsParent)
{
    TempDir dir;
    doc_test::WriteDatabase(dir / "good.mdb", doc_test::DocTables("main"));
    const std::string connect = ConnectString(dir / "good.mdb");
    const pid_t helper = fork();
    ASSERT_LE(0, helper);
    if (helper == 0) {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        int report[2];
        if (pipe(report) != 0)
            _exit(10);
        const pid_t parent = fork();
        if (parent == 0) {
            CDatabase db;
            try {
                db.OpenEx(connect.c_str());
            } catch (CDBException* e) {
                _exit(11);
            }
            setenv("DREVIK_TEST_READER_WAITS", "1", 1);
            db.StartReadingTable("Documentation");
            // The reader is this process's one child.
            std::string children =
                drevik::test::ReadFile("/proc/self/task/" + std::to_string(getpid()) + "/children");
            const pid_t reader = static_cast<pid_t>(std::atoi(children.c_str()));
            if (write(report[1], &reader, sizeof reader) != sizeof reader)
                _exit(12);
            pause();
            _exit(13);
        }
        pid_t reader = 0;
        if (parent < 0 || read(report[0], &reader, sizeof reader) != sizeof reader || reader <= 0)
            _exit(14);
        kill(parent, SIGKILL);
        waitpid(parent, nullptr, 0);
        // The reader would wait for ever; ended with its parent, it is gone at once, while it
        // waits (or, killed before it got so far, as it starts), not when it comes to write
        // its answer into the pipe nobody reads (SIGPIPE), nor after a whole answer.
        for (int tries = 0; tries < 2000; ++tries) {
            int status = 0;
            if (waitpid(reader, &status, WNOHANG) == reader)
                _exit((WIFSIGNALED(status) && WTERMSIG(status) != SIGPIPE)
                              || (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                          ? 0
                          : 15);
            usleep(10000);
        }
        kill(reader, SIGKILL);
        waitpid(reader, nullptr, 0);
        _exit(16);
    }
    int status = 0;
    ASSERT_EQ(helper, waitpid(helper, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}

}  // namespace
