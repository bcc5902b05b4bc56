#include "RacerStorage/Profile/IsoWeek.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include <unicode/ucal.h>
#include <unicode/ustring.h>

namespace RacerStorage {

namespace {

std::u16string toUtf16(const std::string& text) {
    std::u16string out(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return u"GMT";
    out.resize(static_cast<std::size_t>(length));
    return out;
}

struct CalendarClose {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};

// The ISO week calendar of the zone asked for last on this thread, kept open: opening one
// loads the zone's rules and the locale's week data, several times the cost of reckoning a
// week, and far more when the processor's caches are cold, as they are at the first
// purchase after the game opens. Setting the moment clears every field the last reckoning
// computed, so a kept calendar answers as a newly opened one would. None when ICU cannot
// open one.
UCalendar* weekCalendar(const std::string& timeZoneID) {
    struct Kept {
        std::string timeZoneID;
        std::unique_ptr<UCalendar, CalendarClose> calendar;
    };
    thread_local Kept kept;
    if (kept.calendar && kept.timeZoneID == timeZoneID) return kept.calendar.get();
    const auto zone = toUtf16(timeZoneID);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCalendar, CalendarClose> calendar(ucal_open(reinterpret_cast<const UChar*>(zone.data()),
                                                                 static_cast<int32_t>(zone.size()), "en_US_POSIX",
                                                                 UCAL_GREGORIAN, &status));
    if (U_FAILURE(status)) return nullptr;
    ucal_setAttribute(calendar.get(), UCAL_FIRST_DAY_OF_WEEK, UCAL_MONDAY);
    ucal_setAttribute(calendar.get(), UCAL_MINIMAL_DAYS_IN_FIRST_WEEK, 4);
    kept.calendar = std::move(calendar);
    kept.timeZoneID = timeZoneID;
    return kept.calendar.get();
}

// The zone's kept calendar set to a finite moment; none for another moment or when ICU cannot
// open one.
UCalendar* calendarAt(const std::string& timeZoneID, RavuzUzov::Timestamp time, UErrorCode& status) {
    const double millis = time.unixSeconds() * 1000.0;
    if (!std::isfinite(millis)) return nullptr;
    UCalendar* calendar = weekCalendar(timeZoneID);
    if (calendar) ucal_setMillis(calendar, millis, &status);
    return calendar;
}

// The week the calendar, set to a moment, stands in; none when ICU cannot reckon it.
IsoWeek weekOf(UCalendar* calendar, UErrorCode& status) {
    const int32_t year = ucal_get(calendar, UCAL_YEAR_WOY, &status);
    const int32_t week = ucal_get(calendar, UCAL_WEEK_OF_YEAR, &status);
    return U_SUCCESS(status) ? IsoWeek{year, week} : IsoWeek{};
}

}  // namespace

IsoWeekCalendar::IsoWeekCalendar(std::string timeZoneID) : timeZoneID_(std::move(timeZoneID)) {}

IsoWeekCalendar IsoWeekCalendar::current() {
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucal_getDefaultTimeZone(buffer, 128, &status);
    if (U_FAILURE(status) || length <= 0 || length >= 128) return IsoWeekCalendar("GMT");
    char utf8[512];
    int32_t utf8Length = 0;
    u_strToUTF8(utf8, sizeof utf8, &utf8Length, buffer, length, &status);
    if (U_FAILURE(status)) return IsoWeekCalendar("GMT");
    return IsoWeekCalendar(std::string(utf8, static_cast<std::size_t>(utf8Length)));
}

IsoWeek IsoWeekCalendar::week(RavuzUzov::Timestamp time) const {
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* calendar = calendarAt(timeZoneID_, time, status);
    return calendar ? weekOf(calendar, status) : IsoWeek{};
}

IsoWeek IsoWeekCalendar::weekBefore(RavuzUzov::Timestamp time) const {
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* calendar = calendarAt(timeZoneID_, time, status);
    if (!calendar) return {};
    ucal_add(calendar, UCAL_WEEK_OF_YEAR, -1, &status);
    if (U_FAILURE(status)) return week(time);
    return weekOf(calendar, status);
}

std::string weeklyCoinItemID(RavuzUzov::Timestamp time, const IsoWeekCalendar& calendar) {
    return weeklyCoinItemID(calendar.week(time));
}

std::string weeklyCoinItemID(const IsoWeek& week) {
    char text[64];
    std::snprintf(text, sizeof text, "items.coins.%04lld-w%02lld", static_cast<long long>(week.yearForWeekOfYear),
                  static_cast<long long>(week.week));
    return text;
}

}  // namespace RacerStorage
