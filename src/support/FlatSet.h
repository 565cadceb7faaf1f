// A set of small values (numbers, views of texts that outlive it) in one array, looked up by
// open addressing: adding a value costs no heap block of its own, only the array's growth.
#pragma once

#include "TextHash.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace drevik {

// The hash a set uses unless it names one: std::hash, but texts take the quicker TextHash.
template <class Key>
struct FlatSetHash : std::hash<Key> {};
template <>
struct FlatSetHash<std::string_view> {
    std::size_t operator()(std::string_view text) const { return static_cast<std::size_t>(TextHash(text)); }
};

// A view of a text with its hash, made once: for a set that a text is looked up in and then
// added to, or that holds texts long enough for hashing to count. Equal by text.
struct HashedText {
    std::string_view text;
    std::uint64_t hash = 0;
    bool operator==(const HashedText& other) const { return hash == other.hash && text == other.text; }
};
template <>
struct FlatSetHash<HashedText> {
    std::size_t operator()(const HashedText& text) const { return static_cast<std::size_t>(text.hash); }
};

template <class Key, class Hash = FlatSetHash<Key>>
class FlatSet
{
public:
    // Room for count values before the array grows.
    void reserve(std::size_t count)
    {
        if (count * 2 > m_slots.size())
            Grow(count);
    }

    bool contains(const Key& key) const { return find(key) != nullptr; }
    // The value in the set equal to key (Key's == may compare only a part of it), or null.
    const Key* find(const Key& key) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot& slot = m_slots[Place(key)];
        return slot.used ? &slot.key : nullptr;
    }

    // True when key was not yet in the set.
    bool insert(const Key& key)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow(m_count + 1);
        Slot& slot = m_slots[Place(key)];
        if (slot.used)
            return false;
        slot = Slot{key, true};
        ++m_count;
        return true;
    }

private:
    struct Slot {
        Key key{};
        bool used = false;
    };

    // The slot that holds key, or the free slot where it would go.
    std::size_t Place(const Key& key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        // The hash is multiplied so that all its bits reach the bits taken: close numbers land apart.
        std::size_t at =
            static_cast<std::size_t>((static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull) >> 32)
            & mask;
        while (m_slots[at].used && !(m_slots[at].key == key))
            at = (at + 1) & mask;
        return at;
    }

    // At most half the slots used after the growth, so that a search always meets a free one.
    void Grow(std::size_t count)
    {
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.used)
                m_slots[Place(slot.key)] = slot;
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

}  // namespace drevik
