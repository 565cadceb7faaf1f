/*
 * Answers resource lookups for tests: ids 103 and 10018 give fixed texts, 10017 reads
 * DREVIK_FAKE_10017, and data lookups find nothing.
 */
#include "ResourceExports.h"

#include <cstdlib>

extern "C" const char* drevikResourceString(unsigned id)
{
    switch (id) {
    case 103:
        return "marker";
    case 10018:
        return "Generating";
    case 10017:
        return std::getenv("DREVIK_FAKE_10017");
    default:
        return nullptr;
    }
}

extern "C" const void* drevikResourceData(unsigned, const char*, std::size_t* size)
{
    if (size)
        *size = 0;
    return nullptr;
}
