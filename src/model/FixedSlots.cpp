#include "FixedSlots.h"

#include <algorithm>

namespace {

constexpr std::size_t kBlockSize = 1 << 14;

// Each living thread that takes or gives back slots holds a number below kShards, the same
// for every FixedSlots: its shard's. A thread gives its number back as it ends, and a later
// thread takes it over with the shard as it was left; the lock that hands the number on orders
// the two threads' work on the shard.
constexpr int kNotAsked = -2;
constexpr int kNoNumber = -1;
thread_local int t_number = kNotAsked;

struct Numbers {
    Numbers() { freed.reserve(FixedSlots::kShards); }
    std::mutex mutex;
    std::vector<int> freed;  // room for every number, so that giving one back cannot fail
    int next = 0;
};

// Kept for the life of the process: threads end until the very last moment.
Numbers& TheNumbers()
{
    static Numbers* const numbers = new Numbers;
    return *numbers;
}

// Gives the thread's number back as the thread ends. Slots taken or given back after that, by
// the thread's later exit steps, go to the shared shard.
struct NumberHolder {
    NumberHolder() = default;
    ~NumberHolder()
    {
        Numbers& numbers = TheNumbers();
        const std::lock_guard<std::mutex> lock(numbers.mutex);
        numbers.freed.push_back(t_number);
        t_number = kNoNumber;
    }
    NumberHolder(const NumberHolder&) = delete;
    NumberHolder& operator=(const NumberHolder&) = delete;
};

// Out of line: the shards are found without a call on the way that every slot takes.
__attribute__((noinline)) int AskNumber()
{
    Numbers& numbers = TheNumbers();
    {
        const std::lock_guard<std::mutex> lock(numbers.mutex);
        if (!numbers.freed.empty()) {
            t_number = numbers.freed.back();
            numbers.freed.pop_back();
        } else if (numbers.next < static_cast<int>(FixedSlots::kShards)) {
            t_number = numbers.next++;
        } else {
            t_number = kNoNumber;
            return t_number;
        }
    }
    thread_local NumberHolder holder;
    return t_number;
}

}  // namespace

FixedSlots::FixedSlots(std::size_t size) : m_size(size < sizeof(void*) ? sizeof(void*) : size) {}

FixedSlots::~FixedSlots()
{
    for (void* block : m_blocks)
        ::operator delete(block);
}

inline FixedSlots::Shard* FixedSlots::Mine()
{
    int number = t_number;
    if (number == kNotAsked)
        number = AskNumber();
    return number >= 0 ? &m_shards[number] : nullptr;
}

inline void* FixedSlots::TakeFrom(Shard& shard)
{
    if (shard.free != nullptr) {
        void* slot = shard.free;
        shard.free = *static_cast<void**>(slot);
        return slot;
    }
    if (shard.next == nullptr || static_cast<std::size_t>(shard.end - shard.next) < m_size)
        Cut(shard);
    void* slot = shard.next;
    shard.next += m_size;
    return slot;
}

void* FixedSlots::Take()
{
    if (Shard* shard = Mine())
        return TakeFrom(*shard);
    const std::lock_guard<std::mutex> lock(m_sharedMutex);
    return TakeFrom(m_shared);
}

void FixedSlots::Cut(Shard& shard)
{
    const std::size_t bytes = std::max(kBlockSize, m_size);
    char* block = static_cast<char*>(::operator new(bytes));
    {
        const std::lock_guard<std::mutex> lock(m_blocksMutex);
        m_blocks.push_back(block);
    }
    shard.next = block;
    shard.end = block + bytes;
}

inline void FixedSlots::GiveTo(Shard& shard, void* slot)
{
    *static_cast<void**>(slot) = shard.free;
    shard.free = slot;
}

void FixedSlots::Give(void* slot)
{
    if (slot == nullptr)
        return;
    if (Shard* shard = Mine())
        return GiveTo(*shard, slot);
    const std::lock_guard<std::mutex> lock(m_sharedMutex);
    GiveTo(m_shared, slot);
}
