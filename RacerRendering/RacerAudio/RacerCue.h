#pragma once
// The named sound cues the screens play. Each cue's raw string is its case name.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Race/RaceOutcome.h"

namespace RacerRendering {

enum class RacerCue {
    keyTap,
    submit,
    correct,
    wrong,
    correctionDone,
    coin,
    meterFull,
    purchase,
    upgrade,
    countdownTick,
    countdownGo,
    finish,
    trophySparkle,
    select,
    back,
    pause,
    resume,
    win,
    loss,
    tie,
    zeroChallenge,
    zeroDefeated,
    zeroGloat,
};

std::span<const RavuzUzov::Json::EnumEntry<RacerCue>> rawValues(RacerCue);

// Every cue in declaration order.
const std::array<RacerCue, 23>& allRacerCues();
// The cue whose case name is exactly `raw` (letter case counts), or none.
std::optional<RacerCue> racerCueFromRaw(std::string_view raw);
std::string_view racerCueRaw(RacerCue cue);

// The shortest time in seconds between two starts of the same cue: 0.04 for a key tap.
double minimumInterval(RacerCue cue);
// The cue of a race outcome: win, loss or tie.
RacerCue resultCue(RavuzUzov::RaceOutcome outcome);

}  // namespace RacerRendering

template <>
struct std::hash<RacerRendering::RacerCue> {
    std::size_t operator()(RacerRendering::RacerCue cue) const noexcept {
        return std::hash<std::string_view>{}(RacerRendering::racerCueRaw(cue));
    }
};
