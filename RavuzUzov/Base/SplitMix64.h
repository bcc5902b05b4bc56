#pragma once
// The SplitMix64 step shared by the practice generator and the race simulation. Each
// keeps its own draws on top of it; the step itself must never change, since saved
// generators and races are replayed from stored states and seeds.

#include <cstdint>

namespace RavuzUzov {

// Advances `state` by the golden gamma and returns the mixed output.
constexpr std::uint64_t splitMix64Next(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace RavuzUzov
