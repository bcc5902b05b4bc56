/*
 * Converts between log times, their fixed 31-character text and Timestamp. Text is written and
 * read at fixed offsets, so write() and parse() must change together. Between LogTime and
 * Timestamp, the work is done in whole microseconds, with seconds and fraction kept apart to spare
 * the precision of a double.
 */
#include "OrreryCore/LogTimeFormat.h"

#include <algorithm>
#include <cmath>

namespace OrreryCore {

namespace {

using namespace std::chrono;

const LogTime kEarliest = sys_days(year(0) / January / 1);
const LogTime kLatest = sys_days(year(9999) / December / 31) + hours(23) + minutes(59) + seconds(59) + microseconds(999'999);

// Fills from the right and pads with zeros: 7 with count 2 gives "07". Value must not be negative,
// and digits beyond count are dropped.
void digits(char* out, long long value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The caller must have checked that the text is long enough; out is untouched on failure.
bool readDigits(std::string_view text, std::size_t at, int count, int& out) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

void LogTimeFormat::write(LogTime time, char* out) {
    // Keeps the year within four digits, which the fixed layout depends on.
    time = std::clamp(time, kEarliest, kLatest);
    // floor, unlike a truncating cast, rounds down before 1970 too, so inDay is never negative:
    // one microsecond before the epoch is 1969-12-31 23:59:59.999999.
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const auto inDay = time - day;  // microseconds within the day
    const long long micros = inDay.count();
    const long long secondsOfDay = micros / 1'000'000;

    digits(out, static_cast<int>(date.year()), 4);
    out[4] = '-';
    digits(out + 5, static_cast<unsigned>(date.month()), 2);
    out[7] = '-';
    digits(out + 8, static_cast<unsigned>(date.day()), 2);
    out[10] = ' ';
    digits(out + 11, secondsOfDay / 3600, 2);
    out[13] = ':';
    digits(out + 14, secondsOfDay / 60 % 60, 2);
    out[16] = ':';
    digits(out + 17, secondsOfDay % 60, 2);
    out[19] = '.';
    digits(out + 20, micros % 1'000'000, 6);
    out[26] = '+';
    out[27] = out[28] = out[29] = out[30] = '0';
}

std::string LogTimeFormat::text(LogTime time) {
    std::string result(textLength, '\0');
    write(time, result.data());
    return result;
}

std::string LogTimeFormat::dayText(LogTime time) { return text(time).substr(0, dayLength); }

std::optional<LogTime> LogTimeFormat::parse(std::string_view text) {
    // The exact length is checked first, so that the fixed positions read below all exist.
    if (text.size() != textLength) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
        text[19] != '.' || (text[26] != '+' && text[26] != '-')) {
        return std::nullopt;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, micro = 0, zh = 0, zm = 0;
    if (!readDigits(text, 0, 4, y) || !readDigits(text, 5, 2, mo) || !readDigits(text, 8, 2, d) ||
        !readDigits(text, 11, 2, h) || !readDigits(text, 14, 2, mi) || !readDigits(text, 17, 2, s) ||
        !readDigits(text, 20, 6, micro) || !readDigits(text, 27, 2, zh) || !readDigits(text, 29, 2, zm)) {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // date.ok() refuses days such as February 30. Hour 24 and second 60 are refused as well.
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || zh > 23 || zm > 59) return std::nullopt;
    // "04:05:06" at "+0200" is 02:05:06 UTC, and at "-0200" it is 06:05:06 UTC. The day may change
    // with it.
    const auto offset = hours(zh) + minutes(zm);
    LogTime result = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + microseconds(micro);
    // The text shows local time at the offset; UTC is that minus the offset.
    result += text[26] == '+' ? -offset : offset;
    return result;
}

LogTime LogTimeFormat::fromTimestamp(RavuzUzov::Timestamp timestamp) {
    // Whole seconds and the fraction apart, so a time 8e8 s after the reference keeps its
    // microseconds.
    double secondsSince = timestamp.secondsSinceReference;
    // NaN and the infinities become the reference time itself, since converting them to an integer
    // would be undefined.
    if (!std::isfinite(secondsSince)) secondsSince = 0;
    // Far beyond any year the text can show, and well inside 64-bit microseconds.
    secondsSince = std::clamp(secondsSince, -1e12, 1e12);
    const double whole = std::floor(secondsSince);
    // floor keeps the fraction from 0 up to 1, also for negative times. Rounding can give a full
    // 1,000,000, which the sum below simply carries into the next second.
    const auto fraction = std::llround((secondsSince - whole) * 1e6);
    const auto unixSeconds = static_cast<long long>(whole) + static_cast<long long>(RavuzUzov::Timestamp::referenceOffset);
    return LogTime(microseconds(unixSeconds * 1'000'000 + fraction));
}

RavuzUzov::Timestamp LogTimeFormat::toTimestamp(LogTime time) {
    const long long micros = time.time_since_epoch().count();
    const long long referenceMicros = static_cast<long long>(RavuzUzov::Timestamp::referenceOffset) * 1'000'000;
    const long long since = micros - referenceMicros;
    // Whole seconds and the fraction apart, for the same reason.
    long long seconds = since / 1'000'000;
    // Division truncates toward zero, so a time before the reference leaves a negative remainder.
    // For -250,000 µs, the step below turns 0 and -250,000 into -1 and 750,000, which gives -0.25
    // s.
    long long fraction = since % 1'000'000;
    if (fraction < 0) {
        fraction += 1'000'000;
        seconds -= 1;
    }
    return {static_cast<double>(seconds) + static_cast<double>(fraction) / 1e6};
}

}  // namespace OrreryCore
