#include "RavuzUzov/Race/RaceSimulationError.h"

#include <utility>

#include "RavuzUzov/Base/QuotedLiteral.h"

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
