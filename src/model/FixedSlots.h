// Slots of one size for the model's many small objects (members and parameters): cut from
// 16 KiB blocks without a heap header each, and reused once given back. The blocks stay for
// the life of the process. Taking and giving back is safe from any thread: each thread that
// lives works in a shard of its own, without a lock, and hands it on to a later thread when it
// ends; only threads beyond the shards' number share one shard behind a lock.
#pragma once

#include "Sanitizers.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

class FixedSlots
{
public:
    explicit FixedSlots(std::size_t size);
    // Gives back the blocks (the slots of the model's classes are never destroyed).
    ~FixedSlots();
    FixedSlots(const FixedSlots&) = delete;
    FixedSlots& operator=(const FixedSlots&) = delete;

    void* Take();
    void Give(void* slot);

    // For a class's own operator new and delete: objects of exactly the class's size take slots;
    // a derived class's larger objects, and every object in a build whose sanitizer watches the
    // heap, use the ordinary heap.
    template <class T>
    static void* New(std::size_t size)
    {
        return UseSlots(size, sizeof(T)) ? For<T>().Take() : ::operator new(size);
    }
    template <class T>
    static void Delete(void* object, std::size_t size)
    {
        if (UseSlots(size, sizeof(T)))
            For<T>().Give(object);
        else
            ::operator delete(object);
    }

    // Shards held by threads that live at once; a thread beyond them uses the shared shard.
    static constexpr std::size_t kShards = 16;

private:
#if defined(DREVIK_ADDRESS_SANITIZER) || defined(DREVIK_THREAD_SANITIZER)
    static constexpr bool kSanitized = true;
#else
    static constexpr bool kSanitized = false;
#endif
    static bool UseSlots(std::size_t size, std::size_t own)
    {
        return !kSanitized && size == own;
    }
    template <class T>
    static FixedSlots& For()
    {
        static FixedSlots* const slots = new FixedSlots(sizeof(T));
        return *slots;
    }

    struct alignas(64) Shard {
        void* free = nullptr;  // slots given back, each holding the next
        char* next = nullptr;  // the untouched rest of the newest block
        char* end = nullptr;
    };
    // The calling thread's own shard; null when it holds none.
    Shard* Mine();
    void* TakeFrom(Shard& shard);
    static void GiveTo(Shard& shard, void* slot);
    // Starts a new block for the shard.
    void Cut(Shard& shard);

    const std::size_t m_size;
    Shard m_shards[kShards];
    std::mutex m_sharedMutex;
    Shard m_shared;
    std::mutex m_blocksMutex;
    std::vector<void*> m_blocks;
};
