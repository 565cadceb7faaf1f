/*
 * Keeps member declaration texts in 16 KiB blocks drawn from a pool in SignatureShelves. A
 * run-wide atomic counter caps everything held at kRoom. Keep copies a text into the current block
 * and records an entry, Take hands entries back as views in increasing member order, and Empty
 * returns the blocks to the pool and gives back the counted bytes. SignatureShelves owns every
 * block, so views stay valid until a shelf is emptied or the run is cleared.
 */
#include "SignatureShelves.h"

#include "CInterface.h"

#include <algorithm>
#include <cstring>

namespace {

// Texts are kept in blocks of this size; a longer declaration is not kept.
constexpr std::size_t kBlock = 16 * 1024;

}  // namespace

// The counter is raised before the check and lowered again on failure. With 250 KiB kept, asking
// for 16 KiB reaches 266 KiB, over the 256 KiB limit, so the addition is undone and false is
// returned.
bool SignatureShelf::Count(std::size_t bytes)
{
    // Space another store gives back may take the next member's texts.
    if (m_shelves.m_kept.fetch_add(bytes) + bytes > SignatureShelves::kRoom) {
        m_shelves.m_kept.fetch_sub(bytes);
        return false;
    }
    m_counted += bytes;
    return true;
}

bool SignatureShelf::Room(std::size_t bytes)
{
    if (bytes <= m_room)
        return true;
    // A whole block is counted, not just the text. Any space left in the previous block is
    // abandoned, and a text longer than one block is never kept.
    if (bytes > kBlock || !Count(kBlock))
        return false;
    m_blocks.push_back(m_shelves.TakeBlock());
    m_at = m_blocks.back();
    m_room = kBlock;
    return true;
}

void SignatureShelf::Keep(int index, std::string_view declaration, std::size_t signatureStart,
                          Printer::Form form, bool mayHoldNul)
{
    // Entries must arrive in strictly increasing index order; a repeated or earlier index is
    // dropped.
    if (m_emptied || (!m_entries.empty() && m_entries.back().index >= index))
        return;
    if (m_entries.capacity() == 0) {
        // One entry per member at most: the list is made once, at its full size.
        const std::size_t entries =
            static_cast<std::size_t>(std::max<INT_PTR>(m_interface.m_arrMembers.GetSize(), 1));
        // The entry list counts against the limit too. If it does not fit, no capacity is
        // reserved, so a later Keep tries again.
        if (!Count(entries * sizeof(Entry)))
            return;
        m_entries.reserve(entries);
    }
    const std::size_t bytes = declaration.size();
    if (m_entries.size() == m_entries.capacity() || !Room(bytes))
        return;
    char* const text = m_at;
    std::memcpy(text, declaration.data(), bytes);
    m_at += bytes;
    m_room -= bytes;
    // signatureStart is clamped to the text length, so Texts::Signature never starts past the end.
    m_entries.push_back(Entry{text, static_cast<std::uint32_t>(bytes),
                              static_cast<std::uint32_t>(std::min(signatureStart, bytes)), index, form,
                              mayHoldNul});
}

bool SignatureShelf::Take(int index, Printer::Form form, Texts& texts)
{
    // Passed entries are never revisited, so taking out of order loses them. A form mismatch
    // returns false without consuming the entry.
    while (m_next < m_entries.size() && m_entries[m_next].index < index)
        ++m_next;
    if (m_next == m_entries.size() || m_entries[m_next].index != index || m_entries[m_next].form != form)
        return false;
    const Entry& entry = m_entries[m_next++];
    texts.declaration = std::string_view(entry.text, entry.length);
    texts.signatureStart = entry.signatureStart;
    texts.mayHoldNul = entry.mayHoldNul;
    return true;
}

void SignatureShelf::Empty()
{
    // Counted bytes are returned along with the blocks so other shelves can use the space. The
    // swaps release the vectors' memory, and a second call, as from the destructor, finds nothing
    // left to return.
    for (char* block : m_blocks)
        m_shelves.GiveBlock(block);
    m_shelves.m_kept.fetch_sub(m_counted);
    m_counted = 0;
    m_emptied = true;
    std::vector<Entry>().swap(m_entries);
    m_next = 0;
    std::vector<char*>().swap(m_blocks);
    m_at = nullptr;
    m_room = 0;
}

bool SignatureShelves::Pair(const CClass& coclass, const CInterface& iface)
{
    // try_emplace keeps the first coclass paired with an interface; a later pairing returns false.
    return m_shelves.try_emplace(&iface, coclass, iface, *this).second;
}

char* SignatureShelves::TakeBlock()
{
    // The lock is needed because shelves of different interfaces may take and give blocks on
    // different threads. Freed blocks are reused before new uninitialised ones are allocated.
    const std::lock_guard<std::mutex> lock(m_blocksLock);
    if (m_freeBlocks.empty()) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
        return m_blocks.back().get();
    }
    char* const block = m_freeBlocks.back();
    m_freeBlocks.pop_back();
    return block;
}

void SignatureShelves::GiveBlock(char* block)
{
    const std::lock_guard<std::mutex> lock(m_blocksLock);
    m_freeBlocks.push_back(block);
}

SignatureShelf* SignatureShelves::ForKeeping(const CClass& coclass, const CInterface& iface)
{
    const auto at = m_shelves.find(&iface);
    // Only the coclass the interface was paired with gets the shelf for keeping.
    return at != m_shelves.end() && &at->second.m_keeper == &coclass ? &at->second : nullptr;
}

SignatureShelf* SignatureShelves::ForTaking(const CInterface& iface)
{
    const auto at = m_shelves.find(&iface);
    return at != m_shelves.end() ? &at->second : nullptr;
}

void SignatureShelves::Clear()
{
    // Destroying the shelves empties them, which returns their blocks to the free list. Only then
    // are the free list and the owning block list cleared.
    m_shelves.clear();
    m_freeBlocks.clear();
    m_blocks.clear();
}
