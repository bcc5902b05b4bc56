#include "RavuzUzov/Race/RaceSimulationError.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "RavuzUzov/Base/Text.h"

namespace RavuzUzov {

namespace {

bool carriesText(RaceSimulationError::Kind kind) {
    using Kind = RaceSimulationError::Kind;
    switch (kind) {
    case Kind::invalidIdentifier:
    case Kind::invalidVersion:
    case Kind::invalidStatistic:
    case Kind::invalidSection:
    case Kind::invalidCourse: return true;
    default: return false;
    }
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// "\u{" and the scalar's value in upper-case hexadecimal, `digits` digits long.
std::string hexEscape(char32_t scalar, int digits) {
    std::string out = "\\u{";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHexDigits[(scalar >> shift) & 0xF]);
    out.push_back('}');
    return out;
}

// The escape of a scalar that may not appear as itself; none for one that may.
std::optional<std::string> escapeOf(char32_t scalar) {
    switch (scalar) {
    case U'\\': return "\\\\";
    case U'\'': return "\\'";
    case U'"': return "\\\"";
    case U'\0': return "\\0";
    case U'\n': return "\\n";
    case U'\r': return "\\r";
    case U'\t': return "\\t";
    default: break;
    }
    if (scalar >= 0x20 && scalar < 0x7F) return std::nullopt;
    if (scalar < 0x80) return hexEscape(scalar, 2);
    return std::nullopt;
}

// The escape used when a scalar must not show as itself: four digits within the basic
// plane, eight beyond it.
std::string forcedEscape(char32_t scalar) { return hexEscape(scalar, scalar <= 0xFFFF ? 4 : 8); }

struct Scalar {
    char32_t value;
    std::string_view bytes;  // as written; one byte that is not UTF-8 stands for itself
};

// Splits UTF-8 into scalars. A byte that starts no well-formed sequence becomes a scalar
// of its own (above the Unicode range, so nothing escapes it), kept as it was.
std::vector<Scalar> scalarsOf(std::string_view text) {
    std::vector<Scalar> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xF4) {
            length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            value = lead & (0x7F >> length);
        }
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            valid = (c & 0xC0) == 0x80;
            value = (value << 6) | (c & 0x3F);
        }
        valid = valid && !(length == 3 && value < 0x800) && !(length == 4 && (value < 0x10000 || value > 0x10FFFF)) &&
                !(value >= 0xD800 && value <= 0xDFFF);
        if (!valid) {
            out.push_back({0x110000, text.substr(i, 1)});
            ++i;
            continue;
        }
        out.push_back({value, text.substr(i, length)});
        i += length;
    }
    return out;
}

// Whether the scalar would join an ASCII character before it: a combining mark, a spacing
// mark or a joiner.
bool joinsPreviousASCII(std::string_view scalar) {
    return Text::characterCount(std::string("a").append(scalar)) == 1;
}

// Whether an ASCII character after the scalar would join it (a prepended mark).
bool joinsNext(std::string_view scalar) { return Text::characterCount(std::string(scalar).append("a")) == 1; }

}  // namespace

const char* caseName(RaceSimulationError::Kind kind) {
    using Kind = RaceSimulationError::Kind;
    switch (kind) {
    case Kind::invalidIdentifier: return "invalidIdentifier";
    case Kind::invalidVersion: return "invalidVersion";
    case Kind::unsupportedRulesVersion: return "unsupportedRulesVersion";
    case Kind::invalidStatistic: return "invalidStatistic";
    case Kind::invalidSection: return "invalidSection";
    case Kind::invalidCourse: return "invalidCourse";
    case Kind::invalidModifiers: return "invalidModifiers";
    case Kind::invalidFinishTime: return "invalidFinishTime";
    case Kind::invalidTimeline: return "invalidTimeline";
    case Kind::invalidResult: return "invalidResult";
    case Kind::numericalLimit: return "numericalLimit";
    }
    return "unknown";
}

// As the platform writes a text for debugging: quotes, backslashes, apostrophes and the
// common control characters get their short escapes, other ASCII control characters
// \u{XX}. Everything else, non-ASCII included, stays as it is, so identifiers read
// naturally in catalogue reports, except a scalar that would join the opening quote or
// an escape before it, or the closing quote after it: that one is written as \u{XXXX}
// so the literal's bounds stay visible.
std::string quotedLiteral(const std::string& text) {
    std::string out = "\"";
    bool afterEscape = true;  // the opening quote counts as one
    // The scalars written as themselves since the last escape, with where they start.
    std::vector<std::pair<Scalar, std::size_t>> plainTail;
    for (const auto& scalar : scalarsOf(text)) {
        const bool unicode = scalar.value >= 0x80 && scalar.value <= 0x10FFFF;
        if (auto escape = escapeOf(scalar.value)) {
            out += *escape;
            afterEscape = true;
            plainTail.clear();
        } else if (afterEscape && unicode && joinsPreviousASCII(scalar.bytes)) {
            out += forcedEscape(scalar.value);
            plainTail.clear();
        } else {
            plainTail.emplace_back(scalar, out.size());
            out += scalar.bytes;
            afterEscape = false;
        }
    }
    // What follows the text (the closing quote, or the escape of a scalar after it) begins
    // with an ASCII character; scalars that would take it in are escaped from the end back.
    std::string closing = "\"";
    while (!plainTail.empty()) {
        const auto& [scalar, at] = plainTail.back();
        if (scalar.value < 0x80 || scalar.value > 0x10FFFF || !joinsNext(scalar.bytes)) break;
        closing = forcedEscape(scalar.value) + closing;
        out.resize(at);
        plainTail.pop_back();
    }
    out += closing;
    return out;
}

RaceSimulationError::RaceSimulationError(Kind kind, std::string text, std::int64_t number)
    : kind(kind), text(std::move(text)), number(number) {
    description_ = description();
}

RaceSimulationError RaceSimulationError::invalidIdentifier(std::string label) {
    return {Kind::invalidIdentifier, std::move(label), 0};
}
RaceSimulationError RaceSimulationError::invalidVersion(std::string label) {
    return {Kind::invalidVersion, std::move(label), 0};
}
RaceSimulationError RaceSimulationError::unsupportedRulesVersion(std::int64_t version) {
    return {Kind::unsupportedRulesVersion, {}, version};
}
RaceSimulationError RaceSimulationError::invalidStatistic(std::string name) {
    return {Kind::invalidStatistic, std::move(name), 0};
}
RaceSimulationError RaceSimulationError::invalidSection(std::string sectionID) {
    return {Kind::invalidSection, std::move(sectionID), 0};
}
RaceSimulationError RaceSimulationError::invalidCourse(std::string courseID) {
    return {Kind::invalidCourse, std::move(courseID), 0};
}
RaceSimulationError RaceSimulationError::invalidModifiers() { return {Kind::invalidModifiers, {}, 0}; }
RaceSimulationError RaceSimulationError::invalidFinishTime() { return {Kind::invalidFinishTime, {}, 0}; }
RaceSimulationError RaceSimulationError::invalidTimeline() { return {Kind::invalidTimeline, {}, 0}; }
RaceSimulationError RaceSimulationError::invalidResult() { return {Kind::invalidResult, {}, 0}; }
RaceSimulationError RaceSimulationError::numericalLimit() { return {Kind::numericalLimit, {}, 0}; }

std::string RaceSimulationError::description() const {
    std::string out = caseName(kind);
    if (carriesText(kind)) {
        out += "(" + quotedLiteral(text) + ")";
    } else if (kind == Kind::unsupportedRulesVersion) {
        out += "(" + std::to_string(number) + ")";
    }
    return out;
}

const char* RaceSimulationError::what() const noexcept { return description_.c_str(); }

}  // namespace RavuzUzov
