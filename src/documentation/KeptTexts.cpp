/*
 * Add copies each key and its text into the unused tail of the newest block, behind a head of two
 * 32-bit lengths, and files a pointer to that entry with the key's hash in a slot of a
 * power-of-two table. Find hashes the key the same way, walks the same probe sequence through
 * SlotOf and cuts the text out of the entry it lands on. Growing the table refiles the existing
 * slots by their stored hashes, without moving any entry. A view that Find returns points into a
 * block, so it stays valid until Clear frees the blocks.
 */
#include "KeptTexts.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// A block holds 1 MiB; an entry bigger than that gets a block of exactly its own size.
constexpr std::size_t kBlockSize = std::size_t(1) << 20;
// The key length, then the text length, each a uint32_t: 8 bytes.
constexpr std::size_t kEntryHead = 2 * sizeof(std::uint32_t);

std::uint32_t Length(const char* entry, int which)
{
    std::uint32_t length;
    // Read with memcpy because entries are packed back to back at arbitrary offsets, so a length
    // need not be aligned.
    std::memcpy(&length, entry + which * sizeof length, sizeof length);
    return length;
}

std::string_view KeyOf(const char* entry)
{
    return {entry + kEntryHead, Length(entry, 0)};
}

std::uint64_t HashOf(std::string_view key)
{
    return std::hash<std::string_view>()(key);
}

}  // namespace

std::size_t KeptTexts::SlotOf(std::string_view key, std::uint64_t hash) const
{
    // The mask works because the size is always a power of two (64, then doubling): with 64 slots
    // the mask is 63 and hash 130 starts at slot 2.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    // The cheap hash compare comes first; the walk always ends because growth keeps at least half
    // the slots free.
    while (m_slots[slot].entry && (m_slots[slot].hash != hash || KeyOf(m_slots[slot].entry) != key))
        slot = (slot + 1) & mask;
    return slot;
}

bool KeptTexts::Find(std::string_view key, std::string_view& text) const
{
    // Before the first Add there is no table, and the mask would wrap around.
    if (m_slots.empty())
        return false;
    const char* entry = m_slots[SlotOf(key, HashOf(key))].entry;
    if (!entry)
        return false;
    text = std::string_view(entry + kEntryHead + Length(entry, 0), Length(entry, 1));
    return true;
}

void KeptTexts::Add(std::string_view key, std::string_view text)
{
    // The head stores each length in 32 bits.
    if (key.size() > UINT32_MAX || text.size() > UINT32_MAX)
        return;
    // The table stays at most half full.
    if (2 * (m_count + 1) > m_slots.size()) {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
        // After the swap m_slots is the new empty table, so SlotOf refiles each slot there by its
        // saved hash.
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.entry)
                m_slots[SlotOf(KeyOf(slot.entry), slot.hash)] = slot;
    }
    const std::size_t size = kEntryHead + key.size() + text.size();
    // Whatever is left of the old block's tail is given up.
    if (size > m_freeSize) {
        const std::size_t block = std::max(size, kBlockSize);
        m_blocks.emplace_back(new char[block]);
        m_free = m_blocks.back().get();
        m_freeSize = block;
    }
    char* entry = m_free;
    const std::uint32_t lengths[2] = {static_cast<std::uint32_t>(key.size()),
                                      static_cast<std::uint32_t>(text.size())};
    std::memcpy(entry, lengths, kEntryHead);
    std::memcpy(entry + kEntryHead, key.data(), key.size());
    std::memcpy(entry + kEntryHead + key.size(), text.data(), text.size());
    m_free += size;
    m_freeSize -= size;
    const std::uint64_t hash = HashOf(key);
    m_slots[SlotOf(key, hash)] = Slot{hash, entry};
    ++m_count;
}

void KeptTexts::Clear()
{
    // Shrinking releases the table itself; the next Add starts again at 64 slots.
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_count = 0;
    m_blocks.clear();
    m_free = nullptr;
    m_freeSize = 0;
}
