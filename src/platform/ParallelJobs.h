// Runs independent jobs side by side on a few threads, with the outcome of running them one
// after the other: every job before the first failing one has run, and the failure of the
// lowest-numbered failing job is the one passed on.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace drevik {

// Runs the jobs of the chains, each once, on up to `threads` threads (the calling thread among
// them): the jobs of one chain run one after another in the order listed, on one thread; chains
// run side by side, taken in the order given. Every job number appears in one chain at most. A
// job numbered above a failed one may be left out; when jobs fail, the exception of the
// lowest-numbered one is thrown again here once all running jobs have ended, and the others
// are deleted.
void RunJobChains(const std::vector<std::vector<std::size_t>>& chains, unsigned threads,
                  const std::function<void(std::size_t)>& job);

// The number of threads for writing: DREVIK_THREADS when it holds a whole number from 1 up
// (1 writes one file after another), else the processors this process may run on, at most eight.
unsigned WriterThreadCount();

}  // namespace drevik
