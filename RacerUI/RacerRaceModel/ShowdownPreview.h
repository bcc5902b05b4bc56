#pragma once
// What the preview screen shows of the next showdown: event, season, course, look, the
// rival's machine and challenge, the garage's hint, both racers' strengths and levels.

#include <cstdint>
#include <optional>
#include <string>

#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerUI/Garage/ShowdownHint.h"
#include "RacerUI/Home/AgentZeroMachine.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RacerUI {

struct ShowdownPreview {
    std::string eventID;
    std::int64_t season = 1;
    std::int64_t number = 1;  // showdown number within the season
    std::int64_t tier = 0;
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::mixed;
    std::string courseName;
    RacerRendering::RaceLook look = RacerRendering::RaceLook::day;
    std::string courseTitle;
    std::string condition;
    AgentZeroMachine machine;
    std::string line;  // the rival's challenge
    ShowdownHint hint;
    std::optional<std::string> vehicleID;  // only with a race vehicle
    std::optional<RavuzUzov::VehicleStatistics> vehicle;
    std::optional<RavuzUzov::VehicleStatistics> rival;
    std::optional<RavuzUzov::ExperienceRules::Progress> experience;
    std::optional<std::int64_t> zeroLevel;

    friend bool operator==(const ShowdownPreview&, const ShowdownPreview&) = default;
};

}  // namespace RacerUI
