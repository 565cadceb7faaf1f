// Fixed slots for the model's small objects: distinct slots from every thread, reused once
// given back, also by a later thread, and threads beyond the shards share one.
#include "FixedSlots.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

// Eight threads take 2000 slots each and fill each slot with their thread index. The slots are
// checked after all the threads have joined.
TEST(FixedSlotsTest, ThreadsTakeDistinctSlotsAndAGivenBackSlotIsTakenAgain)
{
    constexpr size_t kSize = 120;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;  // several blocks each
    FixedSlots slots(kSize);
    std::vector<std::vector<void*>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&slots, &taken, t] {
            for (int i = 0; i < kPerThread; ++i) {
                void* slot = slots.Take();
                // The whole slot is filled, so if two slots overlapped, one thread's bytes would
                // overwrite the other's first or last byte.
                std::memset(slot, t, kSize);
                taken[t].push_back(slot);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::set<const char*> starts;
    for (int t = 0; t < kThreads; ++t) {
        for (void* slot : taken[t]) {
            const auto* bytes = static_cast<const unsigned char*>(slot);
            EXPECT_EQ(bytes[0], t);
            EXPECT_EQ(bytes[kSize - 1], t);  // no other slot overlaps it
            starts.insert(static_cast<const char*>(slot));
        }
    }
    // 16000 distinct start addresses mean that no slot was handed out twice.
    EXPECT_EQ(starts.size(), size_t{kThreads} * kPerThread);

    // Once a slot is given back, the next Take on the same thread must return that same slot.
    void* given = taken[3][17];
    slots.Give(given);
    EXPECT_EQ(slots.Take(), given);
}

TEST(FixedSlotsTest, MoreThreadsThanShardsAtOnceTakeDistinctSlots)
{
    constexpr size_t kSize = 48;
    // Four more threads than shards run at once, so some of them cannot hold a shard of their own.
    constexpr int kThreads = static_cast<int>(FixedSlots::kShards) + 4;
    constexpr int kPerThread = 500;
    FixedSlots slots(kSize);
    std::vector<std::vector<void*>> taken(kThreads);
    // Every thread lives until all have taken their slots, so that some hold no shard.
    std::barrier allTaken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                taken[t].push_back(slots.Take());
            // Giving back the last slot and taking again checks reuse while other threads are
            // busy; the distinct count below must still hold.
            slots.Give(taken[t].back());
            taken[t].back() = slots.Take();
            for (void* slot : taken[t])
                std::memset(slot, t, kSize);
            allTaken.arrive_and_wait();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::set<const void*> starts;
    for (int t = 0; t < kThreads; ++t) {
        for (void* slot : taken[t]) {
            EXPECT_EQ(static_cast<const unsigned char*>(slot)[kSize - 1], t);
            starts.insert(slot);
        }
    }
    // Every slot, including the retaken ones, has a start address of its own.
    EXPECT_EQ(starts.size(), size_t{kThreads} * kPerThread);
}

TEST(FixedSlotsTest, AThreadStartedLaterTakesTheSlotAnEndedThreadGaveBack)
{
    FixedSlots slots(64);
    void* given = nullptr;
    // The first thread gives back one of its two slots and then ends.
    std::thread first([&] {
        given = slots.Take();
        slots.Take();
        slots.Give(given);
    });
    first.join();
    void* taken = nullptr;
    std::thread second([&] { taken = slots.Take(); });
    second.join();
    // The later thread's first Take must return the slot the ended thread gave back.
    EXPECT_EQ(taken, given);
}

}  // namespace
