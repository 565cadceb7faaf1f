#include "FixedSlots.h"

#include "Sanitizers.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr std::size_t kBlockSize = 1 << 14;

#if defined(DREVIK_ADDRESS_SANITIZER) || defined(DREVIK_THREAD_SANITIZER)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

FixedSlots::FixedSlots(std::size_t size) : m_size(size < sizeof(void*) ? sizeof(void*) : size) {}

FixedSlots::~FixedSlots()
{
    for (Shard& shard : m_shards)
        for (void* block : shard.blocks)
            ::operator delete(block);
}

bool FixedSlots::UseSlots(std::size_t size, std::size_t own)
{
    return !kSanitized && size == own;
}

FixedSlots::Shard& FixedSlots::Mine()
{
    static std::atomic<unsigned> threads{0};
    thread_local const unsigned thread = threads.fetch_add(1, std::memory_order_relaxed);
    return m_shards[thread % kShards];
}

void* FixedSlots::Take()
{
    Shard& shard = Mine();
    const std::lock_guard<std::mutex> lock(shard.mutex);
    if (shard.free != nullptr) {
        void* slot = shard.free;
        shard.free = *static_cast<void**>(slot);
        return slot;
    }
    if (shard.next == nullptr || static_cast<std::size_t>(shard.end - shard.next) < m_size) {
        const std::size_t bytes = std::max(kBlockSize, m_size);
        shard.next = static_cast<char*>(::operator new(bytes));
        shard.blocks.push_back(shard.next);
        shard.end = shard.next + bytes;
    }
    void* slot = shard.next;
    shard.next += m_size;
    return slot;
}

void FixedSlots::Give(void* slot)
{
    if (slot == nullptr)
        return;
    Shard& shard = Mine();
    const std::lock_guard<std::mutex> lock(shard.mutex);
    *static_cast<void**>(slot) = shard.free;
    shard.free = slot;
}
