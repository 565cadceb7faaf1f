#include "FixedSlots.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

FixedSlots::FixedSlots(std::size_t size) : m_size(size < sizeof(void*) ? sizeof(void*) : size) {}

FixedSlots::~FixedSlots()
{
    for (void* block : m_blocks)
        ::operator delete(block);
}

bool FixedSlots::UseSlots(std::size_t size, std::size_t own)
{
    return !kSanitized && size == own;
}

void* FixedSlots::Take()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_free != nullptr) {
        void* slot = m_free;
        m_free = *static_cast<void**>(slot);
        return slot;
    }
    if (m_next == nullptr || static_cast<std::size_t>(m_end - m_next) < m_size) {
        m_next = static_cast<char*>(::operator new(kBlockSize));
        m_blocks.push_back(m_next);
        m_end = m_next + kBlockSize;
    }
    void* slot = m_next;
    m_next += m_size;
    return slot;
}

void FixedSlots::Give(void* slot)
{
    if (slot == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    *static_cast<void**>(slot) = m_free;
    m_free = slot;
}
