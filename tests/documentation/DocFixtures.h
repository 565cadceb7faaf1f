// The documentation databases the tests read: the four tables the documentation layer asks,
// with rows for every section, long memos, NULL and empty fields, keys that differ only in
// case, a key with an apostrophe and non-ASCII keys. `tag` marks which database a text came
// from.
#pragma once

#include "Jet4Writer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace doc_test {

// ASCII text of `length` bytes.
inline std::string AsciiText(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

// Non-ASCII text (Latin, Greek, Cyrillic) of at least `length` bytes of UTF-8.
inline std::string WorldText(std::size_t length)
{
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += "Ærø ünïcødé " + std::to_string(i) + " — Ωμέγα текст; ";
    return text;
}

// The Documentation table's columns, without rows.
inline jet4::Table DocumentationTable()
{
    using jet4::Type;
    const auto memo = [](const char* name) { return jet4::Column{name, Type::Memo}; };
    return {"Documentation",
            {{"Name", Type::Text},
             memo("Long Description"),
             memo("Remarks"),
             memo("When To Use"),
             memo("SupportedPlatforms"),
             {"Singleton", Type::Text},
             memo("SeeAlsos"),
             memo("Java-specific"),
             {"SupersededBy", Type::Text},
             memo("Keywords")},
            {}};
}

inline std::vector<jet4::Table> DocTables(const std::string& tag)
{
    using jet4::Type;
    const auto memo = [](const char* name) { return jet4::Column{name, Type::Memo}; };
    jet4::Table documentation = DocumentationTable();
    auto& rows = documentation.rows;
    rows.push_back({"Lib::Type", tag + " describes Type", "Type remarks", "Use Type often", "Desktop;Server",
                    "1", "Lib::Other;Keyword", "Deprecated: gone", "NewType", "Alpha;Beta"});
    rows.push_back({"Lib::Type::Count", "Counts", std::nullopt, "", std::nullopt, "0", std::nullopt,
                    std::nullopt, std::nullopt, "BETA;gamma"});
    rows.push_back({"Lib::Big", AsciiText(25000), WorldText(80000), std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, "delta"});
    rows.push_back({"Lib::Case", "first of two", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    rows.push_back({"LIB::CASE", "second of two", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    rows.push_back({"O'Brien::Type", "apostrophe key", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, "it's"});
    rows.push_back({"Bibliothèque::Übersicht", "ünïcødé key", std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    rows.push_back({"Библиотека::Тип", "cyrillic key", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, "Ωμέγα"});
    // A micro sign, a long s, a final sigma and a capital I with a dot, which Unicode's simple
    // case folding folds otherwise than lower-casing does.
    rows.push_back({"Lib::\u00B5", "micro sign key", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, "\u017Ftra\u00DFe;\u03B1\u03C2;\u0130"});
    rows.push_back({std::nullopt, "a row without key", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, "x_y"});

    jet4::Table java{"Java",
                     {{"Name", Type::Text}, {"Title", Type::Text}},
                     {{"Lib::Type", "Using Type"}, {"Lib::Type::Count", "Counting"}}};
    jet4::Table examples{"JavaExamples",
                         {{"Title", Type::Text}, memo("Example")},
                         {{"Using Type", "Type t = new Type(); /* done */"}, {"Counting", ""}}};
    jet4::Table libraries{
        "Libraries",
        {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
        {{"Lib", tag + " library", "12"}, {"Other", std::nullopt, std::nullopt}}};
    return {documentation, java, examples, libraries};
}

inline void WriteDatabase(const std::filesystem::path& file, const std::vector<jet4::Table>& tables,
                          const jet4::Options& options = {})
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << jet4::WriteDatabase(tables, options);
}

// The connect string the generator builds for a database file.
inline std::string ConnectString(const std::filesystem::path& file)
{
    return "Driver={Microsoft Access Driver (*.mdb)}; DBQ=" + file.string() + ";";
}

}  // namespace doc_test
