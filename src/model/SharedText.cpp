#include "SharedText.h"

#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

namespace {

// The first chunk, with "" as number 0, is there before any text is made, and like every
// chunk it is never destroyed: model objects may be read late in the process's exit.
union FirstChunk {
    constexpr FirstChunk() : texts() {}
    ~FirstChunk() {}
    CString texts[SharedText::kChunkSize];
};
FirstChunk g_firstChunk;

struct Pool {
    std::mutex mutex;
    // Views of the texts in the table (which never move) to their numbers.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::uint32_t count = 1;
};

// Kept for the life of the process: model objects may be released late in its exit.
Pool& ThePool()
{
    static Pool* const pool = new Pool;
    return *pool;
}

}  // namespace

SharedText::Table SharedText::g_texts = {{g_firstChunk.texts}};

std::uint32_t SharedText::Find(std::string_view text)
{
    if (text.empty())
        return 0;
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    if (const auto found = pool.numbers.find(text); found != pool.numbers.end())
        return found->second;
    const std::uint32_t number = pool.count;
    CString*& chunk = g_texts.chunks[number / kChunkSize];
    if (chunk == nullptr) {
        if (number / kChunkSize >= kChunks)
            throw std::bad_alloc();
        chunk = new CString[kChunkSize];
    }
    CString& slot = chunk[number % kChunkSize];
    slot = CString(text);
    pool.numbers.emplace(View(slot), number);
    ++pool.count;
    return number;
}

SharedText& SharedText::operator+=(const char* suffix)
{
    if (suffix != nullptr && *suffix != '\0') {
        std::string text;
        text.reserve(static_cast<size_t>(GetLength()) + std::char_traits<char>::length(suffix));
        text.append(Text().str()).append(suffix);
        m_index = Find(text);
    }
    return *this;
}

void SharedText::Replace(const char* oldText, const char* newText)
{
    if (Text().Find(oldText) < 0)
        return;
    CString text = Text();
    text.Replace(oldText, newText);
    m_index = Find(View(text));
}
