#include "ParallelJobs.h"

#include "StdioFile.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Frees an exception that is not passed on: the framework's exceptions are thrown as
// pointers that their catcher deletes.
void Discard(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

}  // namespace

void RunParallelJobs(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next{0};
    // The lowest failed job so far; jobs above it are not started.
    std::atomic<std::size_t> failedAt{count};
    std::mutex failureLock;
    std::exception_ptr failure;
    std::vector<std::exception_ptr> discarded;

    auto work = [&] {
        for (;;) {
            const std::size_t index = next.fetch_add(1);
            if (index >= count || index > failedAt.load())
                return;
            try {
                job(index);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (index < failedAt.load()) {
                    if (failure)
                        discarded.push_back(failure);
                    failure = std::current_exception();
                    failedAt.store(index);
                } else {
                    discarded.push_back(std::current_exception());
                }
            }
        }
    };

    // The calling thread works too; threads that cannot be started leave their share to it.
    const unsigned workers = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), count));
    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (unsigned i = 1; i < workers; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& thread : pool)
        thread.join();
    for (const std::exception_ptr& other : discarded)
        Discard(other);
    if (failure)
        std::rethrow_exception(failure);
}

unsigned WriterThreadCount()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}
