// Writes small Access (Jet 4) database files for tests, fuzz seeds and benchmarks: a header
// page, one page of usage maps, the catalogue on page 2, and per table a definition page with
// its data pages and long-value pages. No indexes, no further system tables.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace jet4 {

// These values are the type bytes written into each column descriptor of a table definition.
enum class Type : uint8_t { Integer = 0x03, Long = 0x04, Text = 0x0A, Ole = 0x0B, Memo = 0x0C };

struct Column {
    std::string name;
    Type type = Type::Text;
};

// A field's UTF-8 text, or no value (NULL).
using Value = std::optional<std::string>;

// Every row must have exactly one value per column, and Integer and Long values are decimal text
// read with stoi and stol.
struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

struct Options {
    // Text of U+0001..U+00FF only is stored in the one-byte compressed form; otherwise UCS-2.
    bool compress = true;
    // Memos of more stored bytes than this leave the row for long-value pages.
    std::size_t inlineMemoLimit = 1000;
};

namespace detail {

// Every page is this size, the header page included, and a page's number times kPage is its file
// offset.
constexpr std::size_t kPage = 4096;

// Only the low two bytes of v are written, least significant first; b must already reach at + 2,
// since operator[] does no bounds check.
inline void Put16(std::string& b, std::size_t at, uint32_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& b, std::size_t at, uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

inline std::string Le16(uint32_t v)
{
    std::string b(2, '\0');
    Put16(b, 0, v);
    return b;
}

inline std::string Le32(uint32_t v)
{
    std::string b(4, '\0');
    Put32(b, 0, v);
    return b;
}

// UTF-8 to UTF-16 code units (the basic plane only).
inline std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else
            throw std::invalid_argument("jet4: only UTF-8 of the basic plane is written");
        // The last continuation byte, at i + extra, must lie inside the text.
        if (i + extra >= text.size())
            throw std::invalid_argument("jet4: truncated UTF-8");
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += static_cast<char16_t>(cp);
        i += 1 + extra;
    }
    return out;
}

// The stored bytes of a text: compressed (FF FE, one byte per character) when allowed and
// every character is U+0001..U+00FF, else UCS-2 little-endian.
inline std::string Encode(std::string_view text, bool compress)
{
    const std::u16string units = Utf16(text);
    // An empty text or one holding U+0000 is stored as UCS-2, and an empty text then takes zero
    // bytes.
    bool small = compress && !units.empty();
    for (char16_t u : units)
        small = small && u >= 1 && u <= 0xFF;
    std::string out;
    if (small) {
        // For example, "Ab" is stored compressed as FF FE 41 62, four bytes, against 41 00 62 00
        // in UCS-2.
        out = "\xFF\xFE";
        for (char16_t u : units)
            out += static_cast<char>(u);
        return out;
    }
    for (char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// A data page collecting rows from its end downwards.
struct DataPage {
    uint32_t number = 0;
    uint32_t owner = 0;  // definition page, or 0 for a long-value or map page
    bool lval = false;
    std::vector<std::string> rows;
    std::size_t used = 0;

    // The space needed is a 14-byte page header, 2 bytes of row pointer per row, and the row
    // bytes. For example, a single row of 4080 bytes on an empty page needs 14 + 2 + 4080 = 4096,
    // which still fits. The limit of 255 rows keeps the index within the low byte of a row
    // pointer.
    bool Fits(std::size_t length) const
    {
        return rows.size() < 255 && 14 + 2 * (rows.size() + 1) + used + length <= kPage;
    }
    // Adds a row; its row pointer (page * 256 + index).
    uint32_t Add(std::string row)
    {
        used += row.size();
        rows.push_back(std::move(row));
        // For example, the third row on page 5 gets the pointer 5 * 256 + 2 = 1282.
        return number * 256 + static_cast<uint32_t>(rows.size() - 1);
    }
    std::string Bytes() const
    {
        std::string b(kPage, '\0');
        b[0] = 0x01;
        b[1] = 0x01;
        // Offset 2 holds the free space left after the header, the pointers and the rows.
        Put16(b, 2, static_cast<uint32_t>(kPage - 14 - 2 * rows.size() - used));
        if (lval)
            b.replace(4, 4, "LVAL");
        else
            Put32(b, 4, owner);
        Put16(b, 12, static_cast<uint32_t>(rows.size()));
        std::size_t end = kPage;
        // Rows are laid from the end of the page down, so the first row ends at 4096, and the
        // offset of row i goes in the pointer at 14 + 2i.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            end -= rows[i].size();
            b.replace(end, rows[i].size(), rows[i]);
            Put16(b, 14 + 2 * i, static_cast<uint32_t>(end));
        }
        return b;
    }
};

class Writer
{
public:
    // Page 0 is the header, page 1 holds the usage maps of every table, and page 2 holds the
    // catalogue definition; every other page is appended by NewPage.
    explicit Writer(const Options& options) : m_options(options)
    {
        m_pages.resize(3);  // header, usage maps, catalogue definition
        m_maps.number = 1;
    }

    std::string Write(const std::vector<Table>& tables)
    {
        Table catalogue{"MSysObjects",
                        {{"Id", Type::Long},
                         {"Name", Type::Text},
                         {"Type", Type::Integer},
                         {"Flags", Type::Long},
                         {"LvProp", Type::Ole}},
                        {}};
        // Each user table gets its definition page before its data pages, and its catalogue row
        // records that page number as Id.
        for (const Table& table : tables) {
            const uint32_t tdef = NewPage();
            WriteTable(table, tdef, 0x4E);
            catalogue.rows.push_back({std::to_string(tdef), table.name, "1", "0", std::nullopt});
        }
        // The catalogue goes last, because its rows need the definition page numbers of all the
        // user tables.
        WriteTable(catalogue, 2, 0x53);
        // AddLvalRow writes a long-value page out only when it starts the next one, so the last
        // such page is written here.
        FlushLval();
        // The maps page is serialised only now, after every table, the catalogue included, has
        // added its two maps.
        m_pages[1] = m_maps.Bytes();
        m_pages[0] = HeaderPage();
        std::string file;
        for (const std::string& page : m_pages)
            file += page.empty() ? std::string(kPage, '\0') : page;
        return file;
    }

private:
    uint32_t NewPage()
    {
        m_pages.emplace_back();
        return static_cast<uint32_t>(m_pages.size() - 1);
    }

    void FlushLval()
    {
        if (m_lval.rows.empty())
            return;
        m_pages[m_lval.number] = m_lval.Bytes();
        m_lval = DataPage();
    }

    // Stores a long value in long-value rows; its row pointer.
    uint32_t AddLvalRow(std::string row)
    {
        // A new long-value page starts for the first long value and whenever the current page
        // cannot take the row.
        if (m_lval.rows.empty() || !m_lval.Fits(row.size())) {
            FlushLval();
            m_lval.number = NewPage();
            m_lval.lval = true;
        }
        return m_lval.Add(std::move(row));
    }

    // Returns a 12-byte field header, which is the byte length with a form flag in its top byte,
    // then a row pointer and 4 zero bytes. The form is inline (0x80) with the data appended, one
    // long-value row (0x40), or a chain (0x00). The length must stay below 2^24 because the flag
    // takes the top byte.
    std::string MemoField(const std::string& text)
    {
        const std::string stored = Encode(text, m_options.compress);
        if (stored.size() >= (1u << 24))
            throw std::invalid_argument("jet4: memo too long");
        std::string header = Le32(static_cast<uint32_t>(stored.size()));
        if (stored.size() <= m_options.inlineMemoLimit) {
            header[3] = static_cast<char>(0x80);
            return header + Le32(0) + Le32(0) + stored;
        }
        // 4064 bytes is the largest row that fits an empty page: 14 + 2 + 4064 = 4080.
        constexpr std::size_t kOneRow = 4064;
        if (stored.size() <= kOneRow) {
            header[3] = 0x40;
            return header + Le32(AddLvalRow(stored)) + Le32(0);
        }
        // A chain: written last piece first, so that each piece knows the next one.
        constexpr std::size_t kPiece = 4000;
        uint32_t next = 0;
        // For example, 9000 bytes make 3 pieces of 4000, 4000 and 1000 bytes. Each row holds a
        // 4-byte pointer to the next piece, with 0 on the last, and the header points at the first
        // piece.
        std::size_t count = (stored.size() + kPiece - 1) / kPiece;
        for (std::size_t i = count; i-- > 0;) {
            const std::string piece = stored.substr(i * kPiece, kPiece);
            next = AddLvalRow(Le32(next) + piece);
        }
        header[3] = 0x00;
        return header + Le32(next) + Le32(0);
    }

    // The row is laid out as the column count, the fixed values in column order, and the variable
    // values. A tail follows only if there are variable columns: the row-end offset, the variable
    // offsets last to first, and their count. The null mask comes last.
    std::string Row(const Table& table, const std::vector<Value>& values)
    {
        const std::size_t n = table.columns.size();
        if (values.size() != n)
            throw std::invalid_argument("jet4: a row of " + table.name + " has the wrong width");
        std::string fixed;
        std::vector<std::string> variable;
        // The mask has one bit per column, set for a non-null value. For example, 5 columns with
        // values in columns 0 and 2 give the one byte 0x05.
        std::string mask((n + 7) / 8, '\0');
        for (std::size_t c = 0; c < n; ++c) {
            const Value& value = values[c];
            if (value)
                mask[c / 8] = static_cast<char>(mask[c / 8] | (1 << (c % 8)));
            switch (table.columns[c].type) {
            case Type::Integer:
                // A null fixed value still takes its width, as zeros.
                fixed += Le16(value ? static_cast<uint32_t>(std::stoi(*value)) : 0);
                break;
            case Type::Long:
                fixed += Le32(value ? static_cast<uint32_t>(std::stol(*value)) : 0);
                break;
            case Type::Text: {
                // A null variable value is stored as an empty field whose offset is still
                // recorded.
                std::string stored = value ? Encode(*value, m_options.compress) : std::string();
                if (value && Utf16(*value).size() > 255)
                    throw std::invalid_argument("jet4: text longer than 255 characters");
                variable.push_back(stored);
                break;
            }
            case Type::Memo:
                variable.push_back(value ? MemoField(*value) : std::string());
                break;
            case Type::Ole:
                variable.push_back(value ? MemoField(*value) : std::string());
                break;
            }
        }
        std::string row = Le16(static_cast<uint32_t>(n)) + fixed;
        std::vector<uint32_t> offsets;
        for (const std::string& v : variable) {
            offsets.push_back(static_cast<uint32_t>(row.size()));
            row += v;
        }
        if (!variable.empty()) {
            std::string tail = Le16(static_cast<uint32_t>(row.size()));
            for (std::size_t k = offsets.size(); k-- > 0;)
                tail += Le16(offsets[k]);
            tail += Le16(static_cast<uint32_t>(variable.size()));
            row += tail;
        }
        row += mask;
        // A row must fit one page beside the 14-byte header and its own 2-byte pointer.
        if (row.size() > kPage - 16)
            throw std::invalid_argument("jet4: a row of " + table.name + " is too long");
        return row;
    }

    void WriteTable(const Table& table, uint32_t tdef, uint8_t kind)
    {
        std::vector<uint32_t> dataPages;
        DataPage page;
        for (const auto& values : table.rows) {
            std::string row = Row(table, values);
            // A full page is serialised before a new page, owned by this definition, replaces it.
            if (page.rows.empty() || !page.Fits(row.size())) {
                if (!page.rows.empty())
                    m_pages[page.number] = page.Bytes();
                page = DataPage();
                page.number = NewPage();
                page.owner = tdef;
                dataPages.push_back(page.number);
            }
            page.Add(std::move(row));
        }
        if (!page.rows.empty())
            m_pages[page.number] = page.Bytes();

        // Usage map: an inline bitmap from the first data page on.
        std::string used(1, '\0');
        // For example, data pages 7, 8 and 10 give the first page 7 and a bitmap of (10 - 7) / 8 +
        // 1 = 1 byte with bits 0, 1 and 3 set, which is 0x0B. A table without rows gets the first
        // page 0 and a single zero byte.
        const uint32_t first = dataPages.empty() ? 0 : dataPages.front();
        used += Le32(first);
        std::string bits(dataPages.empty() ? 1 : (dataPages.back() - first) / 8 + 1, '\0');
        for (uint32_t p : dataPages)
            bits[(p - first) / 8] = static_cast<char>(bits[(p - first) / 8] | (1 << ((p - first) % 8)));
        used += bits;
        // The 6 extra bytes reserve room for the free map added next: 1 + 4 + 1 bytes.
        if (!m_maps.Fits(used.size() + 6))
            throw std::invalid_argument("jet4: usage maps do not fit one page");
        const uint32_t usedMap = m_maps.Add(used);
        const uint32_t freeMap = m_maps.Add(std::string(1, '\0') + Le32(0) + std::string(1, '\0'));

        // The definition is a 63-byte head, then a 25-byte descriptor per column, then the column
        // names.
        std::string def(63, '\0');
        def[0] = 0x02;
        def[1] = 0x01;
        Put32(def, 16, static_cast<uint32_t>(table.rows.size()));
        def[40] = static_cast<char>(kind);
        const uint32_t n = static_cast<uint32_t>(table.columns.size());
        uint32_t varCount = 0;
        for (const Column& c : table.columns)
            varCount += c.type == Type::Text || c.type == Type::Memo || c.type == Type::Ole;
        Put16(def, 41, n);
        Put16(def, 43, varCount);
        Put16(def, 45, n);
        Put32(def, 55, usedMap);
        Put32(def, 59, freeMap);
        uint32_t varIndex = 0;
        uint32_t fixedOffset = 0;
        std::string names;
        for (uint32_t c = 0; c < n; ++c) {
            const Column& column = table.columns[c];
            std::string d(25, '\0');
            d[0] = static_cast<char>(column.type);
            Put16(d, 5, c);
            Put16(d, 9, c);
            const bool text = column.type == Type::Text || column.type == Type::Memo;
            if (text)
                Put16(d, 11, 0x0409);
            // Fixed columns take consecutive offsets in the fixed area. For the catalogue, Id is
            // at 0 (4 bytes), Type at 4 (2 bytes) and Flags at 6 (4 bytes).
            if (column.type == Type::Integer || column.type == Type::Long) {
                const uint32_t size = column.type == Type::Long ? 4 : 2;
                d[15] = 0x03;
                Put16(d, 21, fixedOffset);
                Put16(d, 23, size);
                fixedOffset += size;
            } else {
                d[15] = 0x02;
                // Variable indexes follow the column order, the same order in which Row appends
                // the variable values.
                Put16(d, 7, varIndex++);
                if (text && m_options.compress)
                    d[16] = 0x01;
                // 510 bytes is 255 UCS-2 characters, the limit Row enforces.
                Put16(d, 23, column.type == Type::Text ? 510 : 0);
            }
            def += d;
            std::string name;
            // Column names are always stored as UCS-2, each preceded by its byte length, whatever
            // the compress option.
            for (char16_t u : Utf16(column.name)) {
                name += static_cast<char>(u & 0xFF);
                name += static_cast<char>(u >> 8);
            }
            names += Le16(static_cast<uint32_t>(name.size())) + name;
        }
        def += names;
        if (def.size() > kPage)
            throw std::invalid_argument("jet4: the definition of " + table.name + " is too long");
        // The length and free space are set before padding, while def.size() is still the used
        // size.
        Put32(def, 8, static_cast<uint32_t>(def.size()));
        Put16(def, 2, static_cast<uint32_t>(kPage - def.size() - 8));
        def.resize(kPage, '\0');
        m_pages[tdef] = def;
    }

    // RC4: a key schedule over the four key bytes, then 128 keystream bytes XORed into the region.
    static std::string HeaderPage()
    {
        std::string b(kPage, '\0');
        b[1] = 0x01;
        // Building the std::string with an explicit length of 16 keeps the trailing NUL.
        b.replace(4, 16, std::string("Standard Jet DB\0", 16));
        b[0x14] = 0x01;
        std::string region(128, '\0');
        // The region starts at file offset 0x18, so the file offsets are rebased onto it.
        Put16(region, 0x3C - 0x18, 1252);
        Put16(region, 0x6E - 0x18, 0x0409);
        // The region is stored RC4-encoded with a fixed key.
        const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
        unsigned char s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = static_cast<unsigned char>(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + key[i % 4]) & 0xFF;
            std::swap(s[i], s[j]);
        }
        for (int k = 0, i = 0, j = 0; k < 128; ++k) {
            i = (i + 1) & 0xFF;
            j = (j + s[i]) & 0xFF;
            std::swap(s[i], s[j]);
            region[k] = static_cast<char>(region[k] ^ s[(s[i] + s[j]) & 0xFF]);
        }
        b.replace(0x18, 128, region);
        return b;
    }

    Options m_options;
    // The index into m_pages is the page number.
    std::vector<std::string> m_pages;
    DataPage m_maps;
    // The current long-value page, which is not written into m_pages until FlushLval.
    DataPage m_lval;
};

}  // namespace detail

// The bytes of a database holding `tables`, in catalogue order.
inline std::string WriteDatabase(const std::vector<Table>& tables, const Options& options = {})
{
    // A new Writer per call, so page numbering starts afresh for every database.
    return detail::Writer(options).Write(tables);
}

}  // namespace jet4
