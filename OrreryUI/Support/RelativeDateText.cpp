/*
 * Turns the distance between two moments into a short English phrase. Under an hour the elapsed
 * seconds decide; from there the calendar days between both dates in now's zone pick the wording,
 * then whole months and years. The steps run from the smallest unit up, and each relies on the
 * earlier ones having returned.
 */
#include "OrreryUI/Support/RelativeDateText.h"

#include <cstdint>
#include <cstdlib>

#include <QTimeZone>

namespace OrreryUI {

namespace {

QString amount(std::int64_t count, const char* unit, bool past, const QLocale& locale) {
    const QString words = locale.toString(static_cast<qlonglong>(count)) + QLatin1Char(' ') +
                          QLatin1String(unit) + (count == 1 ? QString() : QStringLiteral("s"));
    return past ? words + QStringLiteral(" ago") : QStringLiteral("in ") + words;
}

// Whole calendar months from the earlier date to the later one.
int monthsBetween(QDate earlier, QDate later) {
    // Counts by month number, then takes one off when the last month is not complete: 31 January
    // to 28 February gives 1, then 0, so those 28 days read as "4 weeks ago".
    int months = (later.year() - earlier.year()) * 12 + (later.month() - earlier.month());
    if (later.day() < earlier.day()) --months;
    return months;
}

}  // namespace

QString relativeDateText(const QDateTime& date, const QDateTime& now, const QLocale& locale) {
    const std::int64_t seconds = date.secsTo(now);  // positive: in the past
    const bool past = seconds >= 0;
    const std::int64_t elapsed = std::llabs(seconds);
    if (elapsed == 0) return QStringLiteral("now");
    if (elapsed < 60) return amount(elapsed, "second", past, locale);
    if (elapsed < 3600) return amount(elapsed / 60, "minute", past, locale);

    const QDate today = now.date();
    // 23:00 to 01:00 is two hours but one calendar day, so it reads "yesterday", not "2 hours
    // ago".
    const QDate day = date.toTimeZone(now.timeZone()).date();
    const std::int64_t days = std::llabs(day.daysTo(today));
    if (days == 0) return amount(elapsed / 3600, "hour", past, locale);
    if (days == 1) return past ? QStringLiteral("yesterday") : QStringLiteral("tomorrow");
    if (days < 7) return amount(days, "day", past, locale);

    const int months = past ? monthsBetween(day, today) : monthsBetween(today, day);
    if (months < 1) {
        // At least 7 days are left here, so weeks is never 0.
        const std::int64_t weeks = days / 7;
        if (weeks == 1) return past ? QStringLiteral("last week") : QStringLiteral("next week");
        return amount(weeks, "week", past, locale);
    }
    if (months < 12) {
        if (months == 1) return past ? QStringLiteral("last month") : QStringLiteral("next month");
        return amount(months, "month", past, locale);
    }
    const int years = months / 12;
    if (years == 1) return past ? QStringLiteral("last year") : QStringLiteral("next year");
    return amount(years, "year", past, locale);
}

}  // namespace OrreryUI
