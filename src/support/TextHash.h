// A quick hash of a text, a machine word at a time, for the model's tables of texts (shared
// texts, sets of names and signatures). Not for anything that must resist chosen input.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace drevik {

inline std::uint64_t TextHash(std::string_view text)
{
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15u ^ n;
    // Each word is mixed in by a multiplication; a rotation brings the product's well-mixed
    // high bits down to meet the next word. Two words a round, for long texts.
    const auto mix = [&h](const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        h = std::rotl((h ^ word) * 0xBF58476D1CE4E5B9u, 31);
    };
    for (; n >= 16; p += 16, n -= 16) {
        mix(p);
        mix(p + 8);
    }
    if (n >= 8) {
        mix(p);
        p += 8;
        n -= 8;
    }
    // The last bytes: two words of four that may overlap, or each of up to three bytes.
    std::uint64_t tail = 0;
    if (n >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        tail = first | std::uint64_t{last} << 32;
    } else if (n > 0) {
        tail = static_cast<unsigned char>(p[0])
               | static_cast<unsigned>(static_cast<unsigned char>(p[n / 2])) << 8
               | static_cast<unsigned>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    h = (h ^ tail) * 0x94D049BB133111EBu;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    return h ^ (h >> 32);
}

}  // namespace drevik
