#include "SharedText.h"

#include "JoinedText.h"
#include "TextHash.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace drevik {

namespace {

// The first chunk, with "" as number 0, is there before any text is made, and like every
// chunk it is never destroyed: model objects may be read late in the process's exit.
union FirstChunk {
    constexpr FirstChunk() : texts() {}
    ~FirstChunk() {}
    CString texts[SharedText::kChunkSize];
};
FirstChunk g_firstChunk;

// The numbers of the texts are kept in shards chosen by the hash's top bits, each with its
// own lock, so that threads loading members at once rarely wait on each other. A shard is an
// open-addressing table of (low hash bits, number) pairs; number 0 marks an empty place.
struct Entry {
    std::uint32_t hash;
    std::uint32_t number;
};

struct Shard {
    std::mutex mutex;
    std::vector<Entry> entries;  // a power of two in size, at most half full
    std::size_t used = 0;
};

constexpr unsigned kShardBits = 6;
constexpr std::size_t kShards = std::size_t{1} << kShardBits;

struct Pool {
    Shard shards[kShards];
    std::atomic<std::uint32_t> count{1};
};

// Kept for the life of the process: model objects may be released late in its exit.
Pool& ThePool()
{
    static Pool* const pool = new Pool;
    return *pool;
}

void Place(std::vector<Entry>& entries, Entry entry)
{
    const std::size_t mask = entries.size() - 1;
    std::size_t at = entry.hash & mask;
    while (entries[at].number != 0)
        at = (at + 1) & mask;
    entries[at] = entry;
}

void Grow(Shard& shard)
{
    std::vector<Entry> grown(shard.entries.empty() ? 64 : shard.entries.size() * 2, Entry{0, 0});
    for (const Entry& entry : shard.entries)
        if (entry.number != 0)
            Place(grown, entry);
    shard.entries.swap(grown);
}

// Each thread that asks for texts remembers the numbers of those it asked for last, by hash,
// so that the texts every member names ("int", "void", a library's types) are found without a
// lock. The table is made at a thread's first question: most threads ask none.
struct Recent {
    std::uint64_t hash;
    std::uint32_t number;
};
constexpr std::size_t kRecent = 1024;

Recent* RecentOfThread()
{
    thread_local std::unique_ptr<Recent[]> recent;
    if (!recent)
        recent = std::make_unique<Recent[]>(kRecent);
    return recent.get();
}

}  // namespace

SharedText::Table SharedText::g_texts = {{g_firstChunk.texts}};

std::uint32_t SharedText::Find(std::string_view text)
{
    if (text.empty())
        return 0;
    const std::uint64_t hash = TextHash(text);
    Recent& recent = RecentOfThread()[hash % kRecent];
    if (recent.hash == hash && recent.number != 0 && View(Text(recent.number)) == text)
        return recent.number;
    recent = Recent{hash, FindShared(text, hash)};
    return recent.number;
}

std::uint32_t SharedText::FindShared(std::string_view text, std::uint64_t hash)
{
    const auto low = static_cast<std::uint32_t>(hash);
    Pool& pool = ThePool();
    Shard& shard = pool.shards[hash >> (64 - kShardBits)];
    const std::lock_guard<std::mutex> lock(shard.mutex);
    if (shard.used * 2 >= shard.entries.size())
        Grow(shard);
    const std::size_t mask = shard.entries.size() - 1;
    std::size_t at = low & mask;
    for (; shard.entries[at].number != 0; at = (at + 1) & mask) {
        const Entry& entry = shard.entries[at];
        if (entry.hash == low && View(Text(entry.number)) == text)
            return entry.number;
    }
    const std::uint32_t number = pool.count.fetch_add(1, std::memory_order_relaxed);
    if (number / kChunkSize >= kChunks)
        throw std::bad_alloc();
    std::atomic<CString*>& chunk = g_texts.chunks[number / kChunkSize];
    CString* texts = chunk.load(std::memory_order_acquire);
    if (texts == nullptr) {
        auto made = std::make_unique<CString[]>(kChunkSize);
        if (chunk.compare_exchange_strong(texts, made.get(), std::memory_order_acq_rel))
            texts = made.release();
    }
    texts[number % kChunkSize] = CString(text);
    shard.entries[at] = Entry{low, number};
    ++shard.used;
    return number;
}

SharedText& SharedText::operator+=(const char* suffix)
{
    if (suffix != nullptr && *suffix != '\0')
        m_index = Find(JoinedText(Text().str(), suffix).Text());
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

}  // namespace drevik
