#include "Registry.h"

#include "InputFile.h"
#include "ReplacementFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct HKEY__ {
    std::string path;  // full key path, such as "HKEY_CLASSES_ROOT\\TypeLib"
};

namespace {

HKEY__ g_roots[4];
const char* const kRootNames[4] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                   "HKEY_USERS"};
const char kHeader5[] = "Windows Registry Editor Version 5.00";
const char kHeader4[] = "REGEDIT4";

struct Value {
    std::string name;  // "" for the default value
    DWORD type;
    std::vector<BYTE> data;  // text types: UTF-8 with a terminating 0
};

struct Key {
    std::string path;
    std::vector<Value> values;
    std::vector<std::string> unparsed;  // comments and lines not understood, written back as read
};

// The whole store as read from the file, keys in file order, with case-folded look-ups over
// them so that neither reading a file nor looking a key up walks every key.
struct Store {
    std::vector<Key> keys;
    std::vector<std::string> leading;  // unparsed lines before the first key
    bool valid = true;  // false: the file is unreadable or no registry export; never overwritten
    // Every key and every level above one, by folded path: its place in keys, if it is stored,
    // and the names of the keys right below it, in the order first met in the store.
    struct Node {
        std::size_t key = SIZE_MAX;
        std::vector<std::string> children;
    };
    std::unordered_map<std::string, Node> nodes;
    std::size_t unreadLine = 0;  // the first line that cannot be read and is kept as written
    const char* unreadCause = nullptr;
};

// Writes `message` to standard error the first time `path` is added to `reported`: each kind
// of report keeps a set of its own, and is made once per file.
void ReportOncePerFile(std::set<std::string>& reported, const std::string& path, const std::string& message)
{
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    if (!reported.insert(path).second)
        return;
    std::fflush(stdout);
    std::fputs(message.c_str(), stderr);
}

// A store that cannot be read or written is reported once per file; the run goes on without
// it.
void ReportStoreProblem(const std::string& path, const std::string& problem)
{
    static std::set<std::string> reported;
    ReportOncePerFile(reported, path,
                      "Registry store " + path + " " + problem
                          + "; type-library registrations and settings are not stored in it.\n");
}

// A line of the store that cannot be read, and is kept as it was written, is reported once per
// file.
void ReportUnreadLine(const std::string& path, std::size_t line, const char* cause)
{
    static std::set<std::string> reported;
    ReportOncePerFile(reported, path,
                      "Registry store " + path + ", line " + std::to_string(line)
                          + ": the line cannot be read (" + cause + "); it is kept as it was written.\n");
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
               return fold(x) == fold(y);
           });
}

// True when `path` is `parent` or lies below it.
bool IsWithin(std::string_view path, std::string_view parent)
{
    return path.size() >= parent.size() && SameText(path.substr(0, parent.size()), parent)
           && (path.size() == parent.size() || path[parent.size()] == '\\');
}

bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// ---- reading ---------------------------------------------------------------------------------

// True when `s` is UTF-8 text: no byte out of place, no overlong form, no surrogate, nothing
// past U+10FFFF.
bool ValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80                  ? 1
                                : (c >= 0xC2 && c < 0xE0) ? 2
                                : (c >= 0xE0 && c < 0xF0) ? 3
                                : (c >= 0xF0 && c < 0xF5) ? 4
                                                          : 0;
        if (!len || i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        const unsigned char second = len > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90)
            || (c == 0xF4 && second >= 0x90))
            return false;
        i += len;
    }
    return true;
}

// Windows-1252 (the code page of 8-bit exports) to UTF-8.
std::string FromCodePage1252(std::string_view s)
{
    static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::u16string wide;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        wide += (c >= 0x80 && c < 0xA0) ? k80[c - 0x80] : static_cast<char16_t>(c);
    }
    return Utf16ToUtf8(wide);
}

// The file's text: a UTF-16 file (with its byte-order mark) decoded to UTF-8 in `decoded`,
// an 8-bit file as it is, without a UTF-8 byte-order mark. `wide` tells which.
std::string_view FileText(const std::string& bytes, std::string& decoded, bool& wide)
{
    wide = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
           && static_cast<unsigned char>(bytes[1]) == 0xFE;
    if (wide) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                           | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        decoded = Utf16ToUtf8(units);
        return decoded;
    }
    std::string_view text(bytes);
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

// A quoted text starting at s[pos] == '"'; pos ends after the closing quote.
bool ParseQuoted(std::string_view s, std::size_t& pos, std::string& out)
{
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < s.size())
            c = s[++pos];
        out += c;
    }
    return false;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A number of one to eight hexadecimal digits, as "dword:" and "hex(...)" hold one.
bool ParseHexNumber(std::string_view digits, DWORD& n)
{
    if (digits.empty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
        return false;
    n = static_cast<DWORD>(std::strtoul(std::string(digits).c_str(), nullptr, 16));
    return true;
}

bool ParseHexBytes(std::string_view s, std::vector<BYTE>& out)
{
    out.clear();
    std::string digits;
    auto flush = [&]() {
        if (digits.empty())
            return true;
        if (digits.size() > 2)
            return false;
        out.push_back(static_cast<BYTE>(std::strtoul(digits.c_str(), nullptr, 16)));
        digits.clear();
        return true;
    };
    for (char c : s) {
        if (IsHexDigit(c))
            digits += c;
        else if (c == ',') {
            if (!flush())
                return false;
        } else if (c != ' ' && c != '\t' && c != '\r')
            return false;
    }
    return flush();
}

// Text data read from hex, in place: UTF-16LE in version 5 files, 8-bit in REGEDIT4 files.
// False when UTF-16 data is no UTF-16 text (an odd length, a lone surrogate), which could not
// be written back as it was.
bool TextFromHex(std::vector<BYTE>& data, bool utf16)
{
    std::string text;
    if (utf16) {
        if (data.size() % 2)
            return false;
        std::u16string wide;
        for (std::size_t i = 0; i + 1 < data.size(); i += 2)
            wide += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        text = Utf16ToUtf8(wide);
        if (Utf8ToUtf16(text) != wide)
            return false;
    } else {
        text = FromCodePage1252(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    if (text.empty() || text.back() != '\0')
        text += '\0';
    data.assign(text.begin(), text.end());
    return true;
}

std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return folded;
}

// Store and Key may be const; the result is then const too.
template <class S>
auto FindKey(S& store, std::string_view path) -> decltype(&store.keys.front())
{
    const auto found = store.nodes.find(Folded(path));
    return found == store.nodes.end() || found->second.key == SIZE_MAX ? nullptr
                                                                       : &store.keys[found->second.key];
}

// Enters the key at keys[k] in the store's nodes, with each level above it that is new; the
// key's place when the store has that key already.
std::size_t IndexKey(Store& store, std::size_t k)
{
    const std::string& path = store.keys[k].path;
    const auto [node, added] = store.nodes.try_emplace(Folded(path));
    const std::string& folded = node->first;
    if (node->second.key != SIZE_MAX)
        return node->second.key;
    node->second.key = k;
    if (!added)
        return k;  // a key below it came first, and with it every level above
    // From the key upwards, each level met for the first time is listed below its parent.
    for (std::size_t end = folded.size(), cut = folded.rfind('\\'); cut != std::string::npos;
         end = cut, cut = cut ? folded.rfind('\\', cut - 1) : std::string::npos) {
        const auto [parent, parentAdded] = store.nodes.try_emplace(folded.substr(0, cut));
        if (cut + 1 < end)
            parent->second.children.push_back(path.substr(cut + 1, end - cut - 1));
        if (!parentAdded)
            break;
    }
    return k;
}

Key& AddKey(Store& store, std::string path)
{
    store.keys.push_back(Key{std::move(path), {}, {}});
    const std::size_t k = IndexKey(store, store.keys.size() - 1);
    if (k != store.keys.size() - 1)
        store.keys.pop_back();  // the store has it already
    return store.keys[k];
}

template <class K>
auto FindValue(K& key, std::string_view name) -> decltype(&key.values.front())
{
    for (auto& value : key.values)
        if (SameText(value.name, name))
            return &value;
    return nullptr;
}

void SetValue(Key& key, Value value)
{
    if (Value* existing = FindValue(key, value.name))
        *existing = std::move(value);
    else
        key.values.push_back(std::move(value));
}

void DeleteTree(Store& store, std::string_view path)
{
    if (!store.nodes.contains(Folded(path)))
        return;
    std::erase_if(store.keys, [&](const Key& key) { return IsWithin(key.path, path); });
    store.nodes.clear();
    for (std::size_t k = 0; k < store.keys.size(); ++k)
        IndexKey(store, k);
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

constexpr const char* kNoLine = "it is neither a key, a value nor a comment";

// Reads a value line into `key`; what makes it unreadable when it cannot be read exactly.
const char* ParseValueLine(std::string_view line, bool version5, Key& key)
{
    std::size_t pos = 0;
    std::string name;
    if (line[0] == '@')
        pos = 1;
    else if (line[0] != '"')
        return kNoLine;
    else if (!ParseQuoted(line, pos, name))
        return "its name has no closing quote";
    if (pos >= line.size() || line[pos] != '=')
        return kNoLine;
    const std::string_view data = line.substr(pos + 1);
    Value value{name, REG_SZ, {}};
    if (data == "-") {
        std::erase_if(key.values, [&](const Value& v) { return SameText(v.name, name); });
        return nullptr;
    }
    if (!data.empty() && data[0] == '"') {
        std::size_t at = 0;
        std::string text;
        if (!ParseQuoted(data, at, text))
            return "its text has no closing quote";
        if (!IsBlank(data.substr(at)))
            return "more follows its text";
        value.data.assign(text.begin(), text.end());
        value.data.push_back(0);
    } else if (data.starts_with("dword:")) {
        DWORD n = 0;
        if (!ParseHexNumber(data.substr(6), n))
            return "its dword is not one to eight hexadecimal digits";
        value.type = REG_DWORD;
        for (int i = 0; i < 4; ++i)
            value.data.push_back(static_cast<BYTE>(n >> (8 * i)));
    } else if (data.starts_with("hex")) {
        std::string_view rest = data.substr(3);
        value.type = REG_BINARY;
        if (rest.starts_with("(")) {
            const std::size_t close = rest.find(')');
            if (close == std::string_view::npos || !ParseHexNumber(rest.substr(1, close - 1), value.type))
                return "its type is not one to eight hexadecimal digits";
            rest.remove_prefix(close + 1);
        }
        if (!rest.starts_with(":"))
            return "its data is of a kind not read here";
        if (!ParseHexBytes(rest.substr(1), value.data))
            return "its bytes are not hexadecimal pairs separated by commas";
        if (IsText(value.type) && !TextFromHex(value.data, version5))
            return "its text is not UTF-16";
    } else {
        return "its data is of a kind not read here";
    }
    SetValue(key, std::move(value));
    return nullptr;
}

// Reads a file's text one line at a time; the lines of a hex value that continue with a
// backslash come as one line.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    // The next line in `line`, its text as the file holds it (continuations and all) in `raw`,
    // and the number of the file's line where it starts; false past the end.
    bool Next(std::string& line, std::string_view& raw, std::size_t& number)
    {
        if (m_pos > m_text.size())
            return false;
        line.clear();
        number = m_number + 1;
        const std::size_t start = m_pos;
        std::size_t rawEnd = start;
        for (bool continued = false; m_pos <= m_text.size(); continued = true) {
            std::size_t end = m_text.find('\n', m_pos);
            if (end == std::string_view::npos)
                end = m_text.size();
            std::string_view piece = m_text.substr(m_pos, end - m_pos);
            m_pos = end + 1;
            ++m_number;
            if (!piece.empty() && piece.back() == '\r')
                piece.remove_suffix(1);
            rawEnd = static_cast<std::size_t>(piece.data() + piece.size() - m_text.data());
            if (continued)
                piece.remove_prefix(std::min(piece.find_first_not_of(" \t"), piece.size()));
            line += piece;
            if (line.empty() || line.back() != '\\' || line.find("=hex") == std::string::npos)
                break;
            line.pop_back();
        }
        raw = m_text.substr(start, rawEnd - start);
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_number = 0;
};

// Reads a file's text (FileText). An 8-bit line that is no UTF-8 text is read as Windows-1252
// in a REGEDIT4 file (the code page of 8-bit exports); in any other file it cannot be read
// exactly, and is kept as it was written, like any other line that cannot be read; a key's
// name is kept as its bytes are. `unreadLine` and `unreadCause` name the first such line.
Store Parse(std::string_view text, bool wide)
{
    Store store;
    // Space for the nodes of a file of keys a few levels deep, so that they are not moved as
    // the file is read.
    store.nodes.reserve(2 * static_cast<std::size_t>(std::count(text.begin(), text.end(), '[')));
    LineReader reader(text);
    std::string line;
    std::string_view raw;
    std::size_t number = 0;
    bool any = false;
    while ((any = reader.Next(line, raw, number)) && IsBlank(line)) {
    }
    if (!any)
        return store;  // an empty file is an empty store
    const std::string header = line.substr(0, line.find_last_not_of(" \t") + 1);
    const bool version5 = header == kHeader5;
    if (!version5 && header != kHeader4) {
        store.valid = false;
        return store;
    }
    auto unread = [&](const char* cause) {
        if (!store.unreadLine) {
            store.unreadLine = number;
            store.unreadCause = cause;
        }
    };
    Key* key = nullptr;
    while (reader.Next(line, raw, number)) {
        if (IsBlank(line))
            continue;
        const char* cause = nullptr;
        if (!wide && !ValidUtf8(line)) {
            if (version5)
                cause = "it is not UTF-8 text";
            else
                line = FromCodePage1252(line);
        }
        std::size_t close = line[0] == '[' ? line.rfind(']') : std::string::npos;
        if (close != std::string::npos && close > 1) {
            if (cause)
                unread(cause);
            if (line[1] == '-') {
                DeleteTree(store, line.substr(2, close - 2));
                key = nullptr;
            } else {
                key = &AddKey(store, line.substr(1, close - 1));
            }
            continue;
        }
        // Comments and lines that cannot be read are kept as they were written, so a rewrite
        // loses nothing.
        if (line[0] != ';' && !cause)
            cause = key ? ParseValueLine(line, version5, *key) : kNoLine;
        if (line[0] != ';' && !cause)
            continue;
        if (line[0] != ';')
            unread(cause);
        (key ? key->unparsed : store.leading).emplace_back(version5 ? std::string(raw) : line);
    }
    return store;
}

// The file's bytes; `exists` false when there is no file, `readable` false (with the cause
// in `error`) when there is one that cannot be read or is no regular file.
std::string ReadFileBytes(const std::string& path, bool& exists, bool& readable, int& error)
{
    std::string bytes;
    readable = drevik::ReadInputFile(path.c_str(), bytes, error);
    exists = readable || error != ENOENT;
    readable = readable || !exists;
    return bytes;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The store last read or saved, kept while its file stays the same file with the same size
// and time: the model asks for a library's registration once per type. Saves replace the
// file, so they always show. A file that someone else wrote less than two seconds before it
// was read is read again on every use, as a same-sized rewrite within the file system's
// timestamp granularity would not show; the file this process saved last is trusted as
// right after the save while it stays that file, also when it is read again to be changed.
struct LoadedStore {
    std::string path;
    struct stat file {
    };
    bool trusted = false;
    std::string savedPath;  // where the last save went, and its file as the save left it
    struct stat saved {
    };
    Store store;
    std::string bytes;  // the file's text that the store was read from or saved as
    // While a RegistryChangeBatch lives (the store's lock is then held): how many live, and
    // whether a change is waiting for the batch's save.
    int batches = 0;
    bool batchChanged = false;
};

LoadedStore& Loaded()
{
    static LoadedStore loaded;
    return loaded;
}

// Drops the store held, which no longer matches its file, so that the next use reads it.
void Forget()
{
    LoadedStore& loaded = Loaded();
    loaded.store = Store{};
    loaded.bytes.clear();
    loaded.path.clear();
    loaded.trusted = false;
}

const Store& Current()
{
    LoadedStore& loaded = Loaded();
    if (loaded.batches > 0)
        return loaded.store;  // the batch holds the lock: no one else changes the file
    const std::string path = drevik::GetRegistryFilePath().GetString();
    struct stat before {
    };
    const bool found = ::stat(path.c_str(), &before) == 0;
    if (found && loaded.trusted && loaded.path == path && SameFile(loaded.file, before))
        return loaded.store;
    loaded.trusted = false;
    bool exists, readable;
    int readError = 0;
    std::string bytes = ReadFileBytes(path, exists, readable, readError);
    // A file read again while it is too new to trust, with the text that the store was made
    // from, keeps the store: only the trust is looked at again.
    const bool same =
        found && exists && readable && loaded.store.valid && loaded.path == path && bytes == loaded.bytes;
    if (!same) {
        loaded.bytes.clear();
        loaded.store = Store{};
        loaded.store.valid = readable;
        if (!readable) {
            ReportStoreProblem(path, "cannot be read (" + drevik::InputFileErrorText(readError) + ")");
            return loaded.store;
        }
        if (!exists)
            return loaded.store;
        std::string decoded;
        bool wide = false;
        loaded.store = Parse(FileText(bytes, decoded, wide), wide);
        if (loaded.store.valid && loaded.store.unreadLine)
            ReportUnreadLine(path, loaded.store.unreadLine, loaded.store.unreadCause);
        if (loaded.store.valid)
            loaded.bytes = std::move(bytes);
        else
            ReportStoreProblem(path, "is no registry export (its first line is neither \""
                                         + std::string(kHeader5) + "\" nor \"" + kHeader4
                                         + "\") and is left as it is");
    }
    struct stat after {
    };
    if (found && ::stat(path.c_str(), &after) == 0 && SameFile(before, after)) {
        loaded.path = path;
        loaded.file = after;
        loaded.trusted = std::time(nullptr) - after.st_mtim.tv_sec >= 2
                         || (loaded.savedPath == path && SameFile(loaded.saved, after));
    }
    return loaded.store;
}

// The store read afresh, to change and save under the store's lock.
void Load()
{
    Loaded().trusted = false;
    Current();
}

// ---- writing ---------------------------------------------------------------------------------

std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string ValueData(const Value& value)
{
    char buffer[16];
    if (value.type == REG_SZ && !value.data.empty() && value.data.back() == 0) {
        std::string text(value.data.begin(), value.data.end() - 1);
        if (text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos)
            return Quote(text);
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD n = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) | (DWORD(value.data[3]) << 24);
        std::snprintf(buffer, sizeof buffer, "dword:%08x", n);
        return buffer;
    }
    std::vector<BYTE> bytes = value.data;
    if (IsText(value.type)) {  // stored as UTF-16LE, as version 5 files hold them
        std::u16string wide = Utf8ToUtf16(
            std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size()));
        bytes.clear();
        for (char16_t c : wide) {
            bytes.push_back(static_cast<BYTE>(c & 0xFF));
            bytes.push_back(static_cast<BYTE>(c >> 8));
        }
    }
    std::string out;
    if (value.type == REG_BINARY) {
        out = "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.type));
        out = buffer;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%s%02x", i ? "," : "", bytes[i]);
        out += buffer;
    }
    return out;
}

bool MakeParents(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string dir = path.substr(0, slash);
        if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// The file that the store's path leads to: a symbolic link is followed, so that a save
// replaces its target and the link stays a link.
std::string StoreTarget(const std::string& path)
{
    std::string target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link);
        if (n <= 0 || n == static_cast<ssize_t>(sizeof link))
            break;
        std::string next(link, static_cast<std::size_t>(n));
        if (next[0] != '/')
            next = target.substr(0, target.rfind('/') + 1) + next;
        target = std::move(next);
    }
    return target;
}

// An exclusive lock on the sibling file "<store>.lock" while the store is read, changed and
// saved, so that runs side by side do not lose each other's changes. Without the lock file
// (a folder that cannot be written) the change goes ahead; its save fails and is reported.
class StoreLock
{
public:
    explicit StoreLock(const std::string& target)
    {
        if (MakeParents(target))
            m_fd = ::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~StoreLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int m_fd = -1;
};

LSTATUS SaveFailed(const std::string& path, int error)
{
    ReportStoreProblem(path, std::string("cannot be written (") + std::strerror(error) + ")");
    return ERROR_WRITE_FAULT;
}

LSTATUS Save(const Store& store)
{
    if (!store.valid)
        return ERROR_INVALID_DATA;
    std::string text = std::string(kHeader5) + "\n\n";
    for (const std::string& line : store.leading)
        text += line + "\n";
    if (!store.leading.empty())
        text += "\n";
    for (const Key& key : store.keys) {
        text += "[" + key.path + "]\n";
        for (const Value& value : key.values)
            text +=
                (value.name.empty() ? std::string("@") : Quote(value.name)) + "=" + ValueData(value) + "\n";
        for (const std::string& line : key.unparsed)
            text += line + "\n";
        text += "\n";
    }
    const std::string path = drevik::GetRegistryFilePath().GetString();
    const std::string target = StoreTarget(path);
    if (!MakeParents(target))
        return SaveFailed(path, errno);
    // The file is replaced by a new one that keeps its permissions; one that may not be
    // written is not replaced.
    struct stat old {
    };
    const bool existing = ::stat(target.c_str(), &old) == 0;
    if (existing && ::access(target.c_str(), W_OK) != 0)
        return SaveFailed(path, errno);
    drevik::ReplacementFile file;
    if (file.Open(target, existing ? &old : nullptr, 0644) < 0 || !file.Write(text)
        || file.Commit(true) != drevik::ReplacementFile::none)
        return SaveFailed(path, errno);
    LoadedStore& loaded = Loaded();
    loaded.trusted = ::stat(path.c_str(), &loaded.file) == 0;
    loaded.path = path;
    loaded.savedPath = loaded.trusted ? path : std::string();
    loaded.saved = loaded.file;
    loaded.store = store;
    loaded.bytes = std::move(text);
    return ERROR_SUCCESS;
}

// Reads the store afresh under its lock, lets `change` edit it and saves it. `change` answers
// ERROR_SUCCESS to save, kUnchanged when nothing needs writing, or a failure to give up with.
constexpr LSTATUS kUnchanged = -1;

template <class Change>
LSTATUS ChangeStore(Change change)
{
    LoadedStore& loaded = Loaded();
    std::optional<StoreLock> lock;
    if (loaded.batches == 0) {
        lock.emplace(StoreTarget(drevik::GetRegistryFilePath().GetString()));
        Load();
    }
    // The change edits the store held; one that cannot be saved is dropped with it.
    Store& store = loaded.store;
    const LSTATUS status = change(store);
    if (status == kUnchanged)
        return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS)
        return status;
    if (!store.valid) {
        Forget();
        return ERROR_INVALID_DATA;
    }
    if (loaded.batches > 0) {
        loaded.batchChanged = true;
        return ERROR_SUCCESS;
    }
    const LSTATUS saved = Save(store);
    if (saved != ERROR_SUCCESS)
        Forget();
    return saved;
}

// ---- keys ----------------------------------------------------------------------------------

int RootIndex(HKEY key)
{
    for (int i = 0; i < 4; ++i)
        if (key == &g_roots[i])
            return i;
    return -1;
}

bool PathOf(HKEY key, std::string& path)
{
    if (!key)
        return false;
    int root = RootIndex(key);
    path = root >= 0 ? kRootNames[root] : key->path;
    return true;
}

std::string Join(const std::string& base, const char* subKey)
{
    std::string sub(subKey ? subKey : "");
    while (!sub.empty() && sub.back() == '\\')
        sub.pop_back();
    return sub.empty() ? base : base + "\\" + sub;
}

// The stored places a key path stands for: keys of HKEY_CLASSES_ROOT may also be stored under
// the two Software\Classes keys, as Windows exports write them.
std::vector<std::string> Places(const std::string& path)
{
    std::vector<std::string> places{path};
    std::string_view root = kRootNames[0];
    if (IsWithin(path, root)) {
        std::string rest = path.substr(root.size());
        places.push_back(std::string(kRootNames[1]) + "\\Software\\Classes" + rest);
        places.push_back(std::string(kRootNames[2]) + "\\Software\\Classes" + rest);
    }
    return places;
}

// True when the current store has the key or a key below it.
bool KeyExists(const std::string& path)
{
    const Store& store = Current();
    for (const std::string& place : Places(path)) {
        if (std::find(std::begin(kRootNames), std::end(kRootNames), place) != std::end(kRootNames))
            return true;
        if (store.nodes.contains(Folded(place)))
            return true;
    }
    return false;
}

HKEY NewHandle(const std::string& path)
{
    return new HKEY__{path};
}

}  // namespace

const HKEY HKEY_CLASSES_ROOT = &g_roots[0];
const HKEY HKEY_CURRENT_USER = &g_roots[1];
const HKEY HKEY_LOCAL_MACHINE = &g_roots[2];
const HKEY HKEY_USERS = &g_roots[3];

CString drevik::GetRegistryFilePath()
{
    const char* explicitPath = std::getenv("WEMBREL_REGISTRY");
    if (explicitPath && *explicitPath)
        return explicitPath;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return CString(config) + "/wembrel/registry.reg";
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : "/";
    }
    return CString(home) + "/.config/wembrel/registry.reg";
}

LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM, PHKEY result)
{
    std::string base;
    if (!result || !PathOf(key, base))
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string path = Join(base, subKey);
    if (!KeyExists(path))
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(path);
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyA(HKEY key, const char* subKey, PHKEY result)
{
    return RegOpenKeyExA(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM, void*, PHKEY result,
                        DWORD* disposition)
{
    std::string base;
    if (!result || !PathOf(key, base))
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string path = Join(base, subKey);
    const bool exists = KeyExists(path);
    if (!exists) {
        const LSTATUS status = ChangeStore([&](Store& store) {
            if (KeyExists(path))
                return kUnchanged;  // made by someone else meanwhile
            AddKey(store, path);
            return LSTATUS(ERROR_SUCCESS);
        });
        if (status != ERROR_SUCCESS)
            return status;
    }
    if (disposition)
        *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(path);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyA(HKEY key, const char* subKey, PHKEY result)
{
    return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result,
                           nullptr);
}

LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    std::string path;
    if (!PathOf(key, path) || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    const Store& store = Current();
    for (const std::string& place : Places(path)) {
        const Key* stored = FindKey(store, place);
        const Value* value = stored ? FindValue(*stored, valueName ? valueName : "") : nullptr;
        if (!value)
            continue;
        if (type)
            *type = value->type;
        DWORD size = static_cast<DWORD>(value->data.size());
        if (data) {
            if (*dataSize < size) {
                *dataSize = size;
                return ERROR_MORE_DATA;
            }
            std::memcpy(data, value->data.data(), size);
        }
        if (dataSize)
            *dataSize = size;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

namespace {

// Stores the value under the key at `path`, creating the key when it is missing. A value that
// is already stored as given leaves the file as it is.
struct PlacedValue {
    std::string path;
    Value value;
};

PlacedValue MakeValue(std::string path, const char* valueName, DWORD type, const BYTE* data, DWORD dataSize)
{
    Value value{valueName ? valueName : "", type, std::vector<BYTE>(data, data + dataSize)};
    if (IsText(type)) {
        // Text is kept up to its terminating 0, which is always present.
        auto end = std::find(value.data.begin(), value.data.end(), BYTE(0));
        if (type != REG_MULTI_SZ)
            value.data.erase(end, value.data.end());
        if (value.data.empty() || value.data.back() != 0)
            value.data.push_back(0);
    }
    return PlacedValue{std::move(path), std::move(value)};
}

// Sets the values in one change of the file, which is left alone when it holds them all.
LSTATUS StoreValues(std::vector<PlacedValue> values)
{
    return ChangeStore([&](Store& store) {
        const bool same = store.valid && std::all_of(values.begin(), values.end(), [&](const PlacedValue& v) {
                              const Key* stored = FindKey(store, v.path);
                              const Value* found = stored ? FindValue(*stored, v.value.name) : nullptr;
                              return found && found->name == v.value.name && found->type == v.value.type
                                     && found->data == v.value.data;
                          });
        if (same)
            return kUnchanged;
        for (PlacedValue& v : values)
            SetValue(AddKey(store, v.path), std::move(v.value));
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS StoreValue(const std::string& path, const char* valueName, DWORD type, const BYTE* data,
                   DWORD dataSize)
{
    std::vector<PlacedValue> values;
    values.push_back(MakeValue(path, valueName, type, data, dataSize));
    return StoreValues(std::move(values));
}

}  // namespace

LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    std::string path;
    if (!PathOf(key, path) || (!data && dataSize))
        return ERROR_INVALID_PARAMETER;
    return StoreValue(path, valueName, type, data, dataSize);
}

LSTATUS RegSetKeyValueA(HKEY key, const char* subKey, const char* valueName, DWORD type, const void* data,
                        DWORD dataSize)
{
    std::string base;
    if (!PathOf(key, base) || (!data && dataSize))
        return ERROR_INVALID_PARAMETER;
    return StoreValue(Join(base, subKey), valueName, type, static_cast<const BYTE*>(data), dataSize);
}

LSTATUS drevik::RegSetKeyTextValues(HKEY key, const std::vector<RegTextValue>& values)
{
    std::string base;
    if (!PathOf(key, base))
        return ERROR_INVALID_PARAMETER;
    std::vector<PlacedValue> placed;
    for (const RegTextValue& v : values)
        placed.push_back(MakeValue(Join(base, v.subKey.c_str()), v.name.c_str(), REG_SZ,
                                   reinterpret_cast<const BYTE*>(v.text.c_str()),
                                   static_cast<DWORD>(v.text.size() + 1)));
    return StoreValues(std::move(placed));
}

LSTATUS RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD nameSize)
{
    std::string path;
    if (!PathOf(key, path) || !name)
        return ERROR_INVALID_PARAMETER;
    const Store& stored = Current();
    std::vector<std::string> children;
    std::unordered_set<std::string> listed;  // folded names, so a child of two places counts once
    for (const std::string& place : Places(path)) {
        const auto below = stored.nodes.find(Folded(place));
        if (below == stored.nodes.end())
            continue;
        for (const std::string& child : below->second.children)
            if (listed.insert(Folded(child)).second)
                children.push_back(child);
    }
    if (index >= children.size())
        return ERROR_NO_MORE_ITEMS;
    const std::string& child = children[index];
    if (child.size() + 1 > nameSize)
        return ERROR_MORE_DATA;
    std::memcpy(name, child.c_str(), child.size() + 1);
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueA(HKEY key, const char* valueName)
{
    std::string path;
    if (!PathOf(key, path))
        return ERROR_INVALID_PARAMETER;
    const std::string name = valueName ? valueName : "";
    return ChangeStore([&](Store& store) {
        Key* stored = FindKey(store, path);
        if (!stored || !FindValue(*stored, name))
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        std::erase_if(stored->values, [&](const Value& v) { return SameText(v.name, name); });
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegDeleteKeyA(HKEY key, const char* subKey)
{
    std::string base;
    if (!PathOf(key, base) || !subKey || !*subKey)
        return ERROR_INVALID_PARAMETER;
    std::string path = Join(base, subKey);
    return ChangeStore([&](Store& store) {
        if (!KeyExists(path))
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        DeleteTree(store, path);
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegCloseKey(HKEY key)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (RootIndex(key) < 0)
        delete key;
    return ERROR_SUCCESS;
}

namespace {

std::unique_ptr<StoreLock>& BatchLock()
{
    static std::unique_ptr<StoreLock> lock;
    return lock;
}

}  // namespace

drevik::RegistryChangeBatch::RegistryChangeBatch()
{
    LoadedStore& loaded = Loaded();
    if (loaded.batches > 0) {
        ++loaded.batches;
        return;
    }
    BatchLock() = std::make_unique<StoreLock>(StoreTarget(drevik::GetRegistryFilePath().GetString()));
    Load();  // the file as it is now that the lock is held
    loaded.batches = 1;
    loaded.batchChanged = false;
}

drevik::RegistryChangeBatch::~RegistryChangeBatch()
{
    LoadedStore& loaded = Loaded();
    if (--loaded.batches > 0)
        return;
    if (loaded.batchChanged && Save(loaded.store) != ERROR_SUCCESS)
        Forget();
    loaded.batchChanged = false;
    BatchLock().reset();
}
