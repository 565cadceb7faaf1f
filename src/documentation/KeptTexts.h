// Texts kept under keys, as a run keeps its composed comments: each key lies beside its text in
// blocks of memory filled one after the other, and an open-addressing table of hashes finds
// them. Nothing is removed before Clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class KeptTexts
{
public:
    // The text kept under `key`; false when there is none.
    bool Find(std::string_view key, std::string_view& text) const;
    // Keeps `text` under `key`, which has none yet (a key or text beyond 4 GiB is not kept).
    void Add(std::string_view key, std::string_view text);
    void Clear();

private:
    struct Slot {
        std::uint64_t hash = 0;
        const char* entry = nullptr;  // key length, text length, key, text; null for a free slot
    };
    // The slot that holds `key`, or the free one where it would go.
    std::size_t SlotOf(std::string_view key, std::uint64_t hash) const;

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;  // in the last block
    std::size_t m_freeSize = 0;
};
