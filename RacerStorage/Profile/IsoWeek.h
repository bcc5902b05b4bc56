#pragma once
// The ISO 8601 week of a moment in a time zone (weeks start on Monday; week 1 holds the
// year's first Thursday). The weekly coin spending of race items is counted under a key
// made from it. The time zone is injected so tests choose it; the default is the
// system's.

#include <cstdint>
#include <string>

#include "RavuzUzov/Base/Timestamp.h"

namespace RacerStorage {

struct IsoWeek {
    std::int64_t yearForWeekOfYear = 0;
    std::int64_t week = 0;
    friend bool operator==(const IsoWeek&, const IsoWeek&) = default;
};

class IsoWeekCalendar {
public:
    // An Olson time-zone identifier such as "Europe/Berlin"; an unknown one is GMT (ICU's rule).
    explicit IsoWeekCalendar(std::string timeZoneID);
    // The calendar of the system's time zone.
    static IsoWeekCalendar current();

    const std::string& timeZoneID() const { return timeZoneID_; }
    // The week of a finite moment; a component ICU cannot give counts as 0.
    IsoWeek week(RavuzUzov::Timestamp time) const;
    // The week of `time` moved back one week of the year on the calendar (without wrapping
    // into the same year): a calendar week, not 604,800 s, which from the small hours of a
    // Monday after a week with a daylight-saving change lands two weeks back. The week of
    // `time` itself when the calendar cannot move it.
    IsoWeek weekBefore(RavuzUzov::Timestamp time) const;

private:
    std::string timeZoneID_;
};

// "items.coins.%04d-w%02d" of the week of `time` in `calendar`.
std::string weeklyCoinItemID(RavuzUzov::Timestamp time, const IsoWeekCalendar& calendar);
// The same key of a week already reckoned.
std::string weeklyCoinItemID(const IsoWeek& week);

}  // namespace RacerStorage
