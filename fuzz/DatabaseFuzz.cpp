// Fuzz target: the input bytes as a documentation database, opened as GenerateJavadoc opens
// one and read whole through the statements the documentation layer sends: every field of
// the four tables, a comparison through the key index and a keyword search.
#include "Database.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Run(CDatabase& db, const std::string& sql)
{
    try {
        CRecordset records(&db);
        records.Open(CRecordset::snapshot, sql.c_str());
        CString value;
        for (records.MoveFirst(); !records.IsEOF(); records.MoveNext())
            for (short c = 0; c < records.GetODBCFieldCount(); ++c)
                records.GetFieldValue(c, value);
    } catch (CDBException* e) {
        e->Delete();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The bytes as a file that only this process sees.
    const int fd = memfd_create("fuzz.mdb", 0);
    if (fd < 0)
        return 0;
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    CDatabase db;
    try {
        db.OpenEx(("Driver={Microsoft Access Driver (*.mdb)}; DBQ=/proc/self/fd/" + std::to_string(fd) + ";")
                      .c_str(),
                  CDatabase::openReadOnly | CDatabase::noOdbcDialog);
        Run(db,
            "SELECT Name,  \"Long Description\" , Remarks,  \"When To Use\" , SupportedPlatforms, Singleton, "
            "SeeAlsos,  \"Java-specific\" , SupersededBy, Keywords FROM Documentation ; ");
        Run(db, "SELECT  \"Long Description\"  FROM Documentation WHERE Name   =   'lib::type' ; ");
        Run(db, "SELECT Name, Keywords FROM Documentation WHERE Keywords  LIKE  '%b_a%' ; ");
        Run(db, "SELECT Name, Title FROM Java ; ");
        Run(db, "SELECT Title, Example FROM JavaExamples WHERE Title   =   'Using Type' ; ");
        Run(db, "SELECT Name,  \"Short Description\" , ProductCode FROM Libraries ; ");
    } catch (CDBException* e) {
        e->Delete();
    }
    db.Close();
    close(fd);
    return 0;
}
