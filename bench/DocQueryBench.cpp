// Documentation query benchmark.
//   doc_query_bench write ROWS FILE   writes a documentation database of ROWS documented types
//   doc_query_bench query FILE ROWS KEYS   answers the Javadoc composition's ten queries for
//                                          each of KEYS keys spread over the ROWS documented types
// The query run prints: file bytes, queries, ms of the first queries (which read the tables),
// microseconds per query after them, and the peak resident memory over what the process held
// before opening the database (bytes), and the whole peak of the child processes that read
// the file with libmdb (bytes).
#include "CDatabaseDoc.h"
#include "DocConstants.h"
#include "DocFixtures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

std::string Key(long i)
{
    return "BenchLib::Type" + std::to_string(i);
}

int Write(long rows, const char* file)
{
    using jet4::Type;
    jet4::Table documentation = doc_test::DocumentationTable();
    jet4::Table java{"Java", {{"Name", Type::Text}, {"Title", Type::Text}}, {}};
    for (long i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        documentation.rows.push_back(
            {Key(i),
             "The type number " + n
                 + " of the benchmark library, described in one sentence of ordinary length.",
             i % 3 ? jet4::Value() : jet4::Value("Remarks on type " + n), std::nullopt, "Desktop;Server",
             i % 7 ? "0" : "1", "BenchLib::Type" + std::to_string(i + 1), std::nullopt, std::nullopt,
             "bench;type" + n});
        if (i % 2 == 0)
            java.rows.push_back({Key(i), "Example " + n});
    }
    jet4::Table libraries{
        "Libraries",
        {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
        {{"Lib", "The benchmark library", "3"}}};
    doc_test::WriteDatabase(file, {documentation, java, libraries});
    return 0;
}

long ResidentKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

int Query(const char* file, long rows, long keys)
{
    long fileBytes = 0;
    {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        fileBytes = static_cast<long>(in.tellg());
    }
    const long before = ResidentKiB("VmRSS:");
    CDatabaseDoc doc;
    doc.SetConnectStrings(doc_test::ConnectString(file).c_str(), "", "");
    doc.UseConnection("");
    const CString fields[] = {DOC_FIELD_LONG_DESCRIPTION,    DOC_FIELD_REMARKS,      DOC_FIELD_WHEN_TO_USE,
                              DOC_FIELD_SUPPORTED_PLATFORMS, DOC_FIELD_SINGLETON,    DOC_FIELD_SEE_ALSOS,
                              DOC_FIELD_JAVA_SPECIFIC,       DOC_FIELD_SUPERSEDED_BY};
    using Clock = std::chrono::steady_clock;
    // The first queries read the tables and build their indexes.
    const auto start = Clock::now();
    doc.QueryValue(DOC_TABLE_DOCUMENTATION, DOC_FIELD_LONG_DESCRIPTION, "Name", " = ", Key(0).c_str());
    doc.QueryValue(DOC_TABLE_JAVA, DOC_FIELD_TITLE, "Name", " = ", Key(0).c_str());
    doc.QueryValue(DOC_TABLE_LIBRARIES, DOC_FIELD_PRODUCT_CODE, "Name", " = ", "Lib");
    const auto loaded = Clock::now();
    long queries = 0;
    std::size_t answered = 0;
    for (long k = 0; k < keys; ++k) {
        // Keys spread over the table, one in ten documented nowhere.
        const std::string key =
            k % 10 == 9 ? "BenchLib::Missing" + std::to_string(k) : Key((k * 7919) % rows);
        for (const CString& field : fields)
            answered +=
                doc.QueryValue(DOC_TABLE_DOCUMENTATION, field, "Name", " = ", key.c_str()).GetLength();
        answered += doc.QueryValue(DOC_TABLE_JAVA, DOC_FIELD_TITLE, "Name", " = ", key.c_str()).GetLength();
        answered +=
            doc.QueryValue(DOC_TABLE_LIBRARIES, DOC_FIELD_PRODUCT_CODE, "Name", " = ", "Lib").GetLength();
        queries += 10;
    }
    const auto done = Clock::now();
    const long peak = ResidentKiB("VmHWM:");
    const double loadMs = std::chrono::duration<double, std::milli>(loaded - start).count();
    const double perQueryUs = std::chrono::duration<double, std::micro>(done - loaded).count() / queries;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("%ld %ld %.1f %.2f %ld %ld\n", fileBytes, queries, loadMs, perQueryUs, (peak - before) * 1024,
                children.ru_maxrss * 1024);
    return answered > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "write")
        return Write(std::atol(argv[2]), argv[3]);
    if (argc == 5 && std::string(argv[1]) == "query")
        return Query(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    std::fprintf(stderr, "usage: doc_query_bench write ROWS FILE | query FILE ROWS KEYS\n");
    return 2;
}
