/*
 * Reads a date and time text in one pass from left to right and gives a UTC time point, or no
 * value at the first mismatch. A forward-only cursor hands out characters and fixed-width numbers,
 * and never steps back. The ranges of the date and clock fields are checked only after the whole
 * text is consumed, and the zone offset is applied last.
 */
#include "OrreryCore/ServiceDate.h"

namespace OrreryCore::ServiceDate {

namespace {

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return position_ == text_.size(); }
    bool peek(char c) const { return !atEnd() && text_[position_] == c; }
    bool take(char c) {
        if (!peek(c)) return false;
        ++position_;
        return true;
    }
    bool isDigit() const { return !atEnd() && text_[position_] >= '0' && text_[position_] <= '9'; }
    // Exactly `count` decimal digits.
    std::optional<int> number(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigit()) return std::nullopt;
            value = value * 10 + (text_[position_++] - '0');
        }
        return value;
    }
    // Has no bounds check: call it only after isDigit or peek has returned true.
    char next() { return text_[position_++]; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

std::optional<TimePoint> parse(std::optional<std::string_view> text) {
    using namespace std::chrono;
    if (!text) return std::nullopt;
    Cursor in(*text);

    const auto year = in.number(4);
    if (!year || !in.take('-')) return std::nullopt;
    const auto month = in.number(2);
    if (!month || !in.take('-')) return std::nullopt;
    const auto day = in.number(2);
    if (!day || !in.take('T')) return std::nullopt;
    const auto hour = in.number(2);
    if (!hour || !in.take(':')) return std::nullopt;
    const auto minute = in.number(2);
    if (!minute || !in.take(':')) return std::nullopt;
    const auto second = in.number(2);
    if (!second) return std::nullopt;

    std::int64_t micros = 0;
    if (in.take('.')) {
        if (!in.isDigit()) return std::nullopt;
        int digits = 0;
        while (in.isDigit()) {
            const int d = in.next() - '0';
            // Digits past the sixth are consumed but not added, so micros stays below 1,000,000.
            if (digits < 6) micros = micros * 10 + d;
            ++digits;
        }
        // Scales a short fraction: ".125" leaves 125 after three digits, and three more rounds
        // make it 125000.
        for (; digits < 6; ++digits) micros *= 10;
    }

    int offsetMinutes = 0;
    if (in.take('Z')) {
    } else if (in.peek('+') || in.peek('-')) {
        const int sign = in.next() == '-' ? -1 : 1;
        const auto offsetHours = in.number(2);
        if (!offsetHours) return std::nullopt;
        in.take(':');
        const auto offsetMins = in.number(2);
        if (!offsetMins || *offsetHours > 23 || *offsetMins > 59) return std::nullopt;
        offsetMinutes = sign * (*offsetHours * 60 + *offsetMins);
    } else {
        return std::nullopt;
    }
    if (!in.atEnd()) return std::nullopt;

    const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() refuses days the month lacks, such as 30 February. A second of 60 gives no value
    // either.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    const auto local = sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) + microseconds(micros);
    // Subtracted because local time runs ahead of UTC by the offset: 09:15:30+0100 becomes
    // 08:15:30.
    return TimePoint(local - minutes(offsetMinutes));
}

}  // namespace OrreryCore::ServiceDate
