#pragma once
// A roll-up to show after a race: ten trophies of one course, or ten cups of one kind,
// became one of the next place value.

#include <cstdint>
#include <string>
#include <variant>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"

namespace RacerUI {

// The trophy shelf of one course.
struct RollupCourseShelf {
    std::string id;
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::mixed;
    friend bool operator==(const RollupCourseShelf&, const RollupCourseShelf&) = default;
};

struct RollupEvent {
    using CourseShelf = RollupCourseShelf;
    // A course shelf or a cup shelf; equal when of one case with equal contents.
    using Shelf = std::variant<CourseShelf, RavuzUzov::CupKind>;

    RavuzUzov::Uuid raceID;
    RavuzUzov::Uuid profileID;
    Shelf shelf;
    std::string key;         // the course ID, or "cup.bronze", "cup.silver", "cup.champion"
    std::int64_t value = 0;  // the place value reached: 10, 100, 1000 …
    std::int64_t count = 0;  // trophies or cups now on the shelf
    std::string text;        // the sentence shown and spoken

    friend bool operator==(const RollupEvent&, const RollupEvent&) = default;
};

}  // namespace RacerUI
