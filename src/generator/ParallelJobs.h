// Runs independent jobs side by side on a few threads, with the outcome of running them one
// after the other: every job before the first failing one has run, and the failure of the
// lowest-numbered failing job is the one passed on.
#pragma once

#include <cstddef>
#include <functional>

// Runs job(0) .. job(count - 1), each once, on up to `threads` threads (the calling thread
// among them). A job numbered above a failed one may be left out; when jobs fail, the exception of
// the lowest-numbered one is thrown again here once all running jobs have ended, and the
// others are deleted.
void RunParallelJobs(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job);

// The number of threads for writing: the machine's processors, at most eight.
unsigned WriterThreadCount();
