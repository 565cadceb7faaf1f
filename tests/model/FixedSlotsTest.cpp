// Fixed slots for the model's small objects: distinct slots from every thread, reused once
// given back.
#include "FixedSlots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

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
    EXPECT_EQ(starts.size(), size_t{kThreads} * kPerThread);

    void* given = taken[3][17];
    slots.Give(given);
    EXPECT_EQ(slots.Take(), given);
}

}  // namespace
