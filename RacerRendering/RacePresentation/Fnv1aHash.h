#pragma once
// The 64-bit FNV-1a hash of a text's UTF-8 bytes: how the presentation varies stably with
// an identifier (turn directions, the scene seed, scenery, the rival's line picks). It is
// part of what a replayed race looks like, so it must never change.

#include <cstdint>
#include <string_view>

namespace RacerRendering {

inline constexpr std::uint64_t fnv1aOffsetBasis = 0xcbf29ce484222325ull;
inline constexpr std::uint64_t fnv1aPrime = 0x100000001b3ull;

// Per byte: exclusive-or, then multiply, wrapping. The empty text gives the offset basis.
constexpr std::uint64_t fnv1aHash(std::string_view text) {
    std::uint64_t hash = fnv1aOffsetBasis;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= fnv1aPrime;
    }
    return hash;
}

}  // namespace RacerRendering
