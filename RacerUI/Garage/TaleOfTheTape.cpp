/*
 * Turns a course's style into advice on the strengths that help there, and a level into a strength
 * from 0 up to but not reaching 1. Both results depend on the arguments alone.
 */
#include "RacerUI/Garage/TaleOfTheTape.h"

#include <algorithm>

namespace RacerUI {

using RavuzUzov::CourseStyle;
using RavuzUzov::VehicleCharacteristic;

ShowdownHint showdownHint(std::optional<CourseStyle> style, const std::string& courseName) {
    // A missing style joins the mixed case, which leaves the switch for the shared return below
    // it.
    switch (style.value_or(CourseStyle::mixed)) {
    case CourseStyle::clear:
        return {courseName + " is straight and fast: Top speed helps!", {VehicleCharacteristic::speed}, "wind"};
    case CourseStyle::turns:
        return {courseName + " is full of turns: Handling helps!", {VehicleCharacteristic::handling},
                "arrow.turn.up.right"};
    case CourseStyle::rough:
        return {courseName + " is rough: Ruggedness helps!", {VehicleCharacteristic::ruggedness}, "mountain.2.fill"};
    case CourseStyle::mixed: break;
    }
    return {courseName + " has turns and bumps: Handling and Ruggedness help!",
            {VehicleCharacteristic::handling, VehicleCharacteristic::ruggedness},
            "point.topleft.down.to.point.bottomright.curvepath.fill"};
}

double levelStrength(std::int64_t level, double halfLevel) {
    // With halfLevel 10, level 11 gives k = 10 and 10 / 20 = 0.5, while level −5 is raised to 1
    // and gives 0. halfLevel must not be 0, or level 1 would compute 0 / 0.
    const auto k = static_cast<double>(std::max<std::int64_t>(level, 1) - 1);
    return k / (halfLevel + k);
}

}  // namespace RacerUI
