// Slots of one size for the model's many small objects (members and parameters): cut from
// 16 KiB blocks without a heap header each, and reused once given back. The blocks stay for
// the life of the process. Taking and giving back is safe from any thread: each thread works
// in one of several shards, each with its own lock, blocks and given-back slots, so that
// threads loading members at once rarely wait on each other.
#pragma once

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

private:
    static bool UseSlots(std::size_t size, std::size_t own);
    template <class T>
    static FixedSlots& For()
    {
        static FixedSlots* const slots = new FixedSlots(sizeof(T));
        return *slots;
    }

    struct alignas(64) Shard {
        std::mutex mutex;
        void* free = nullptr;  // slots given back, each holding the next
        char* next = nullptr;  // the untouched rest of the newest block
        char* end = nullptr;
        std::vector<void*> blocks;
    };
    static constexpr std::size_t kShards = 16;
    // The calling thread's shard.
    Shard& Mine();

    const std::size_t m_size;
    Shard m_shards[kShards];
};
