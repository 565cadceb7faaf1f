#include "SharedText.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>

namespace {

struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    size_t operator()(const CString& text) const { return (*this)(std::string_view(text.str())); }
};

struct ViewEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, const CString& b) const { return a == std::string_view(b.str()); }
    bool operator()(const CString& a, std::string_view b) const { return std::string_view(a.str()) == b; }
    bool operator()(const CString& a, const CString& b) const { return a.str() == b.str(); }
};

// Texts in several independently locked parts, so that threads loading members side by side
// seldom wait for each other. The nodes of a set never move, so the texts stay where they are.
class TextPool
{
public:
    const CString& Find(std::string_view text)
    {
        const size_t hash = ViewHash()(text);
        Part& part = m_parts[hash % kParts];
        const std::lock_guard<std::mutex> lock(part.mutex);
        auto found = part.texts.find(text);
        if (found == part.texts.end())
            found = part.texts.emplace(text).first;
        return *found;
    }

private:
    static constexpr size_t kParts = 16;
    struct Part {
        std::mutex mutex;
        std::unordered_set<CString, ViewHash, ViewEqual> texts;
    };
    Part m_parts[kParts];
};

// Kept for the life of the process: model objects may be released late in its exit.
TextPool& Pool()
{
    static TextPool* const pool = new TextPool;
    return *pool;
}

}  // namespace

const CString& SharedText::EmptyText()
{
    static const CString* const empty = new CString;
    return *empty;
}

const CString& SharedText::Find(std::string_view text)
{
    return text.empty() ? EmptyText() : Pool().Find(text);
}

SharedText& SharedText::operator+=(const char* suffix)
{
    if (suffix != nullptr && *suffix != '\0') {
        std::string text;
        text.reserve(static_cast<size_t>(GetLength()) + std::char_traits<char>::length(suffix));
        text.append(m_text->str()).append(suffix);
        m_text = &Find(text);
    }
    return *this;
}

void SharedText::Replace(const char* oldText, const char* newText)
{
    if (m_text->Find(oldText) < 0)
        return;
    CString text = *m_text;
    text.Replace(oldText, newText);
    m_text = &Find(View(text));
}
