#include "ParallelJobs.h"

#include "StdioFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sched.h>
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

void drevik::RunJobChains(const std::vector<std::vector<std::size_t>>& chains, unsigned threads,
                          const std::function<void(std::size_t)>& job)
{
    const std::size_t none = static_cast<std::size_t>(-1);
    std::atomic<std::size_t> next{0};
    // The lowest failed job so far; jobs above it are not started.
    std::atomic<std::size_t> failedAt{none};
    std::mutex failureLock;
    std::exception_ptr failure;
    std::vector<std::exception_ptr> discarded;

    auto work = [&] {
        for (;;) {
            const std::size_t chain = next.fetch_add(1);
            if (chain >= chains.size())
                return;
            for (const std::size_t index : chains[chain]) {
                if (index > failedAt.load())
                    break;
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
                    break;
                }
            }
        }
    };

    // The calling thread works too; threads that cannot be started leave their share to it.
    const unsigned workers =
        static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), chains.size()));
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

unsigned drevik::WriterThreadCount()
{
    if (const char* setting = std::getenv("DREVIK_THREADS")) {
        char* end = nullptr;
        errno = 0;
        const unsigned long wanted = std::strtoul(setting, &end, 10);
        if (errno == 0 && end != setting && *end == '\0' && wanted >= 1 && wanted <= 256
            && std::isdigit(static_cast<unsigned char>(*setting)))
            return static_cast<unsigned>(wanted);
    }
    // The processors the process may run on (taskset, cgroups' cpusets), not all the machine has.
    unsigned available = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        available = static_cast<unsigned>(CPU_COUNT(&set));
    if (available == 0)
        available = std::thread::hardware_concurrency();
    return std::clamp(available, 1u, 8u);
}
