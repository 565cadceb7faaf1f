// Method declarations (comments and signatures) that a coclass writer made for the members of
// the interface it delegates to first, kept for the writer of that interface, so that each text
// is made once.
// The two types are written by one job chain, the coclass first, so an interface's store is
// filled and emptied on one thread. Everything kept at once in a run is bounded; a member whose texts
// are not kept has them made again by the interface writer.
#pragma once

#include "Printer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

class CClass;
class CInterface;
class SignatureShelves;

// The kept texts of one interface's members, in member order.
class SignatureShelf
{
public:
    SignatureShelf(const CClass& keeper, const CInterface& iface, SignatureShelves& shelves)
        : m_keeper(keeper), m_interface(iface), m_shelves(shelves)
    {}
    SignatureShelf(const SignatureShelf&) = delete;
    SignatureShelf& operator=(const SignatureShelf&) = delete;
    ~SignatureShelf() { Empty(); }

    // Keeps the declaration of member `index` (its signature from signatureStart on), made with
    // `form`'s line ends, unless the run's limit is reached, a later member is kept already or
    // the store was emptied.
    void Keep(int index, std::string_view declaration, std::size_t signatureStart, Printer::Form form,
              bool mayHoldNul);
    // The declaration kept for member `index` with `form`'s line ends, taken in member order.
    struct Texts {
        std::string_view declaration;
        std::size_t signatureStart = 0;
        bool mayHoldNul = true;
        std::string_view Signature() const { return declaration.substr(signatureStart); }
    };
    bool Take(int index, Printer::Form form, Texts& texts);
    // Gives back everything kept.
    void Empty();

private:
    friend class SignatureShelves;
    struct Entry {
        const char* text;  // the declaration
        std::uint32_t length;
        std::uint32_t signatureStart;
        int index;
        Printer::Form form;
        bool mayHoldNul;
    };
    // Counts `bytes` against the run's limit, when they fit within it.
    bool Count(std::size_t bytes);
    // Space for `bytes` more at m_at.
    bool Room(std::size_t bytes);

    const CClass& m_keeper;
    const CInterface& m_interface;
    SignatureShelves& m_shelves;
    std::size_t m_counted = 0;  // bytes of the run's limit this store holds
    bool m_emptied = false;     // the interface is written: nothing more is kept
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;       // the first entry not yet passed by Take
    std::vector<char*> m_blocks;  // taken from the run's blocks
    char* m_at = nullptr;
    std::size_t m_room = 0;
};

// The stores of a run, one per paired interface; paired before any writer starts.
class SignatureShelves
{
public:
    // What all stores of a run hold at once, at most.
    static constexpr std::size_t kRoom = 256 * 1024;

    // Whether the texts of iface are now kept by the writer of coclass; an interface is paired
    // with one coclass only.
    bool Pair(const CClass& coclass, const CInterface& iface);
    // The store the writer of coclass fills for iface, if any.
    SignatureShelf* ForKeeping(const CClass& coclass, const CInterface& iface);
    // The store of iface for its own writer, if any.
    SignatureShelf* ForTaking(const CInterface& iface);
    // Ends the run's stores and frees their blocks.
    void Clear();

private:
    friend class SignatureShelf;
    // Blocks for texts, handed from store to store whatever thread writes them, so that the
    // run never holds more of them than its limit.
    char* TakeBlock();
    void GiveBlock(char* block);

    std::atomic<std::size_t> m_kept{0};
    std::mutex m_blocksLock;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<char*> m_freeBlocks;
    std::unordered_map<const CInterface*, SignatureShelf> m_shelves;
};
