#pragma once
// The trophy room's rows as plain values: a shelf per course style with a slot per tier, and
// a settled race. The race flow makes them; the collections show them.

#include <cstdint>
#include <string>
#include <vector>

#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Race/RaceOutcome.h"

namespace RacerUI {

struct TrophySlot {
    std::string courseID;  // style word, "-", tier
    std::int64_t tier = 1;
    std::int64_t wins = 0;

    friend bool operator==(const TrophySlot&, const TrophySlot&) = default;
};

// Qt's keyword macro `slots` would rewrite the member name below wherever a Qt header was read
// first; the declaration is read without it.
#pragma push_macro("slots")
#undef slots
struct TrophyShelf {
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::clear;
    std::string name;
    std::vector<TrophySlot> slots;  // tiers 1, 2, 3

    friend bool operator==(const TrophyShelf&, const TrophyShelf&) = default;
};
#pragma pop_macro("slots")

struct RecentRaceRow {
    RavuzUzov::Uuid id;
    std::string courseName;
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::mixed;
    RavuzUzov::RaceOutcome outcome = RavuzUzov::RaceOutcome::tie;
    RavuzUzov::Timestamp date;  // settled, or started when never settled

    friend bool operator==(const RecentRaceRow&, const RecentRaceRow&) = default;
};

}  // namespace RacerUI
