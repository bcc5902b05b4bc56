#pragma once
// One engine loop of a race: the player's, voiced by a vehicle body, or the rival's.

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"

namespace RacerRendering {

struct RacerEngineVoice {
    bool isRival = false;
    // The player's body; not consulted for the rival.
    RacerVehicleBody body = RacerVehicleBody::balanced;

    static RacerEngineVoice player(RacerVehicleBody body) { return RacerEngineVoice{false, body}; }
    static RacerEngineVoice rival() { return RacerEngineVoice{true, RacerVehicleBody::balanced}; }

    bool operator==(const RacerEngineVoice& other) const {
        return isRival == other.isRival && (isRival || body == other.body);
    }
};

// player(balanced), player(speed), player(handling), player(rugged), rival.
const std::array<RacerEngineVoice, 5>& allRacerEngineVoices();

}  // namespace RacerRendering

// A player voice hashes its marker 0 and its body's raw value; the rival hashes marker 1.
template <>
struct std::hash<RacerRendering::RacerEngineVoice> {
    std::size_t operator()(const RacerRendering::RacerEngineVoice& voice) const noexcept {
        if (voice.isRival) return std::hash<int>{}(1);
        const std::size_t marker = std::hash<int>{}(0);
        return marker ^ (std::hash<std::string_view>{}(RacerRendering::racerVehicleBodyText(voice.body)) + 0x9e3779b97f4a7c15ULL +
                         (marker << 6) + (marker >> 2));
    }
};
