// Jobs run side by side: each runs once, and failures come out as the failure of the
// lowest-numbered failing job, with every job before it done and the others freed.
#include "ParallelJobs.h"
#include "StdioFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace {

// A file exception that counts the ones alive, so that none is left over.
std::atomic<int> g_alive{0};

struct CountedFailure : CFileException {
    explicit CountedFailure(std::size_t job)
        : CFileException(CFileException::diskFull, ENOSPC, std::to_string(job).c_str())
    {
        ++g_alive;
    }
    ~CountedFailure() override { --g_alive; }
};

struct JobCase {
    const char* name;
    unsigned threads;
    std::size_t count;
    std::vector<std::size_t> failing;
};

class ParallelJobsTest : public ::testing::TestWithParam<JobCase>
{
};

TEST_P(ParallelJobsTest, EveryJobBeforeTheFirstFailureRunsOnceAndThatFailureComesOut)
{
    const JobCase& c = GetParam();
    std::unique_ptr<std::atomic<int>[]> runs(new std::atomic<int>[c.count + 1]());
    const auto job = [&](std::size_t i) {
        ++runs[i];
        if (std::find(c.failing.begin(), c.failing.end(), i) != c.failing.end())
            throw static_cast<CException*>(new CountedFailure(i));
    };

    std::string failed;
    try {
        // One job per chain: any job may run beside any other.
        std::vector<std::vector<std::size_t>> chains(c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            chains[i] = {i};
        drevik::RunJobChains(chains, c.threads, job);
    } catch (CException* e) {
        failed = static_cast<CFileException*>(e)->m_strFileName.GetString();
        e->Delete();
    }

    const std::size_t first = c.failing.empty() ? c.count : c.failing.front();
    EXPECT_EQ(c.failing.empty() ? "" : std::to_string(first), failed);
    for (std::size_t i = 0; i < c.count; ++i) {
        if (i <= first)
            EXPECT_EQ(1, runs[i].load()) << "job " << i;
        else
            EXPECT_LE(runs[i].load(), 1) << "job " << i;
    }
    EXPECT_EQ(0, g_alive.load());
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallelJobsTest,
                         ::testing::Values(JobCase{"OneThread", 1, 300, {}},
                                           JobCase{"EightThreads", 8, 300, {}}, JobCase{"NoJobs", 8, 0, {}},
                                           JobCase{"MoreThreadsThanJobs", 8, 3, {}},
                                           JobCase{"FailuresOnOneThread", 1, 300, {40, 120}},
                                           JobCase{"FailuresOnEightThreads", 8, 300, {40, 41, 120, 299}},
                                           JobCase{"FirstJobFails", 8, 300, {0}}),
                         [](const ::testing::TestParamInfo<JobCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
