// Fuzz target: the input bytes as a type library file (MSFT, SLTG or a PE file with TYPELIB
// resources), loaded as LoadTypeLib loads a file and, when it loads, walked whole: every type,
// both views of a dual, every member, parameter, value and reference.
#include "TypeLibLoader.h"
#include "TypeLibWalk.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace drevik::typelib;
    // A folder that does not exist: imports resolve only to libraries already loaded and to
    // the built-in stdole2, never to files around the fuzzer.
    std::unique_ptr<TypeLibImpl> lib;
    if (SUCCEEDED(LoadTypeLibImage(data, size, "/nonexistent/fuzz/input.tlb", 1, lib)))
        WalkTypeLib(lib.get());
    return 0;
}
