// Writes documentation databases into the folder named on the command line: the tables the
// documentation layer reads, in the compressed and the two-byte text encoding, one with long
// memos in every storage kind. They start the database fuzz corpus.
#include "DocFixtures.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mdb_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Small tables: the test tables without their long memos, which stay in their rows.
    std::vector<jet4::Table> small = doc_test::DocTables("fuzz");
    small[0].rows.erase(small[0].rows.begin() + 2);  // the long memos
    jet4::Options options;
    doc_test::WriteDatabase(folder / "small.mdb", small, options);
    options.compress = false;
    doc_test::WriteDatabase(folder / "small-ucs2.mdb", small, options);
    // Memos in long-value rows and chains.
    jet4::Table memos{
        "Documentation",
        {{"Name", jet4::Type::Text}, {"Long Description", jet4::Type::Memo}, {"Keywords", jet4::Type::Memo}},
        {{"Lib::One", doc_test::AsciiText(3000), "a;b"},
         {"Lib::Two", doc_test::WorldText(9000), doc_test::AsciiText(200)}}};
    options.compress = true;
    options.inlineMemoLimit = 100;
    doc_test::WriteDatabase(folder / "memos.mdb", {memos}, options);
    return 0;
}
