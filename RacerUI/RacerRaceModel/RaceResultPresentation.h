#pragma once
// Everything the result screen shows of one showdown, so the screen computes nothing: the
// outcome, the course, the rival's line, the explanation, trophy, cup, refund, the bigger
// meter after the first win, both racers' strengths, experience and items. Built from the
// saved race before its settlement (no receipt) and again after it (with the receipt).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RacerUI/Home/AgentZeroMachine.h"
#include "RacerUI/Home/ExperienceGain.h"
#include "RacerUI/RacerRaceModel/RaceExplainer.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RacerUI {

struct RaceResultPresentation {
    RavuzUzov::Uuid profileID;  // a fresh random ID when no racer is current
    RavuzUzov::Uuid raceID;
    RavuzUzov::RaceOutcome outcome = RavuzUzov::RaceOutcome::tie;
    std::string courseID;
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::mixed;
    std::string courseName;
    std::int64_t tier = 0;
    std::int64_t season = 1;
    std::string line;  // the rival's line for the outcome
    RaceExplanation explanation;
    bool isSettled = false;
    bool trophyAwarded = false;
    std::optional<RavuzUzov::CupKind> cup;
    std::optional<std::string> cupName;
    std::optional<std::string> cupLine;
    std::int64_t refundUnits = 0;  // charge units given back (a tie's refund)
    std::optional<std::int64_t> biggerMeterUnits;  // after the first showdown win only
    RavuzUzov::VehicleStatistics player;
    RavuzUzov::VehicleStatistics rival;
    std::string vehicleID;
    AgentZeroMachine machine;
    std::optional<ExperienceGain> experience;
    std::vector<std::string> items;
    std::optional<std::string> itemLine;
    std::vector<std::string> itemsBack;
    bool fireworks = false;

    friend bool operator==(const RaceResultPresentation&, const RaceResultPresentation&) = default;
};

// The charge units a full meter holds after the first showdown win.
inline constexpr std::int64_t biggerMeterChargeUnits = 6400;

}  // namespace RacerUI
