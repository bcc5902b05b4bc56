/*
 * Finds the time of a log line by byte position and turns it into a LogTime. read asks
 * timestampOffset for the start, checks the shape of the 31 bytes there, and calls the parser only
 * when the 24-byte key of second and zone differs from the cached one. The microseconds stay out
 * of the key and are added at the end.
 */
#include "diagnostics/TimestampReader.h"

#include <algorithm>
#include <string>

namespace OrreryDiagnostics {

namespace {

// 19 bytes of date and time, 7 of point and microseconds, 5 of zone.
constexpr std::size_t timestampLength = 31;

struct Separator {
    std::size_t position;
    char byte;
};

constexpr Separator separators[] = {{4, '-'}, {7, '-'}, {10, ' '}, {13, ':'}, {16, ':'}, {19, '.'}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::size_t> TimestampReader::timestampOffset(std::string_view line) {
    std::size_t at = 0;
    if (line.size() < 1 || line[0] != '[') return std::nullopt;
    at = 1;
    const std::size_t levelStart = at;
    while (at < line.size() && line[at] >= 'A' && line[at] <= 'Z') ++at;
    if (at == levelStart || at >= line.size() || line[at] != ']') return std::nullopt;
    ++at;
    if (line.size() - at < 2 || line[at] != ' ' || line[at + 1] != '[') return std::nullopt;
    at += 2;
    const auto close = line.find(']', at);
    if (close == std::string_view::npos) return std::nullopt;
    at = close + 1;
    if (at >= line.size() || line[at] != ' ') return std::nullopt;
    return at + 1;
}

std::optional<OrreryCore::LogTime> TimestampReader::read(std::string_view line) {
    const auto offset = timestampOffset(line);
    // The offset is never past the end of the line, so the unsigned subtraction cannot wrap.
    if (!offset || line.size() - *offset < timestampLength) return std::nullopt;
    const std::string_view t = line.substr(*offset, timestampLength);
    for (const auto& separator : separators) {
        if (t[separator.position] != separator.byte) return std::nullopt;
    }
    if (t[26] != '+' && t[26] != '-') return std::nullopt;
    // On a cached second the parser sees none of this text, so the digits are checked here before
    // the loop below does arithmetic on them.
    if (!std::all_of(t.begin() + 20, t.begin() + 26, isDigit)) return std::nullopt;

    std::array<char, keyLength> key;
    std::copy_n(t.begin(), 19, key.begin());
    std::copy_n(t.begin() + 26, 5, key.begin() + 19);
    if (!hasLastSecond_ || key != lastSecond_) {
        // Any byte that is not a digit or separator makes the parser refuse the text, so
        // bytes that are not valid UTF-8 need no replacing first.
        std::string whole;
        whole.reserve(timestampLength);
        whole.append(t.substr(0, 19)).append(".000000").append(t.substr(26, 5));
        const auto parsed = parse_(whole);
        if (!parsed) return std::nullopt;
        // Stored only after a successful parse, so a refused text never replaces a good second.
        lastSecond_ = key;
        hasLastSecond_ = true;
        lastDate_ = parsed;
    }
    int micros = 0;
    // "000250" gives 250.
    for (std::size_t i = 20; i < 26; ++i) micros = micros * 10 + (t[i] - '0');
    return *lastDate_ + std::chrono::microseconds(micros);
}

}  // namespace OrreryDiagnostics
