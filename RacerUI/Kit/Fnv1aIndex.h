#pragma once
// The stable pick of one choice out of several: the same seed and count always give the same
// index, on every machine, so an event, a season or a race always shows the same line.

#include <cstdint>
#include <string_view>

namespace RacerUI {

// The 64-bit FNV-1a hash of the seed's UTF-8 bytes modulo the count, from 0 to count − 1;
// 0 when the count is below 2.
std::int64_t fnv1aIndex(std::string_view seed, std::int64_t count);

}  // namespace RacerUI
