#pragma once
// What the rival says when it takes the lead during a playback.

#include <cstdint>
#include <string_view>

namespace RacerUI {

// The line for the n-th time (counted from 1) the rival took the lead in the race whose ID
// text is raceID. The first time (and any n below 2) it is "Try to keep up!"; later it is
// entry (h + n) mod 4 of the rotating list, h being the 64-bit FNV-1a hash of raceID, the
// sum wrapping, so each race rotates through the lines in its own order.
std::string_view rivalTauntLine(std::string_view raceID, std::uint64_t n);

}  // namespace RacerUI
