#include "RavuzUzov/Race/RaceSimulationError.h"

#include <utility>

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

void appendHex(std::string& out, unsigned value) {
    static constexpr char digits[] = "0123456789abcdef";
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (n > 0) out.push_back(buffer[--n]);
}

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

// Quotes, backslashes and the common control characters get their short escapes; other
// control characters are written as \u{hex}. Everything else, non-ASCII included, stays
// as it is, so identifiers read naturally in catalogue reports.
std::string quotedLiteral(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\0': out += "\\0"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\u{";
                appendHex(out, c);
                out.push_back('}');
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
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
