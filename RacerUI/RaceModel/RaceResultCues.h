#pragma once
// When the result screen's sound cues and spoken line play, in seconds after the cues begin.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RavuzUzov/Race/RaceOutcome.h"

namespace RacerUI::RaceResultCues {

// A step plays a sound cue or speaks a text.
using Step = std::variant<RacerRendering::RacerCue, std::string>;

struct Timed {
    double at = 0;
    Step step;

    friend bool operator==(const Timed&, const Timed&) = default;
};

// The outcome's cue at 0, then the rival's reaction, the trophy sparkle after a win that
// awarded a trophy, and the spoken text last when there is one.
std::vector<Timed> schedule(RavuzUzov::RaceOutcome outcome, bool trophyAwarded,
                            const std::optional<std::string>& spoken);

// The text spoken with a result: the rival's line, the cup line and the season line, the
// missing ones left out, joined with single spaces. None while spoken problems are off.
std::optional<std::string> spokenText(bool spokenProblems, const std::string& line,
                                      const std::optional<std::string>& cupLine,
                                      const std::optional<std::string>& seasonLine);

}  // namespace RacerUI::RaceResultCues
