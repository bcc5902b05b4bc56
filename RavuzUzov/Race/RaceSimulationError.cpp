/*
 * Builds the race area's error values and turns them into text. The named factories are thin
 * fronts for one private constructor, which stores a kind with its text or number and renders the
 * description at once, so what() only hands out a finished string. The case names come from a
 * single table, and a separate switch decides whether the text payload is printed.
 */
#include "RavuzUzov/Race/RaceSimulationError.h"

#include <array>
#include <utility>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/QuotedLiteral.h"

namespace RavuzUzov {

namespace {

// The count is part of the type: a new kind needs both a row here and a larger number. Too many
// rows do not compile, while a count above the rows would leave blank entries at the end.
constexpr std::array<Json::EnumEntry<RaceSimulationError::Kind>, 11> kCaseNames{{
    {RaceSimulationError::Kind::invalidIdentifier, "invalidIdentifier"},
    {RaceSimulationError::Kind::invalidVersion, "invalidVersion"},
    {RaceSimulationError::Kind::unsupportedRulesVersion, "unsupportedRulesVersion"},
    {RaceSimulationError::Kind::invalidStatistic, "invalidStatistic"},
    {RaceSimulationError::Kind::invalidSection, "invalidSection"},
    {RaceSimulationError::Kind::invalidCourse, "invalidCourse"},
    {RaceSimulationError::Kind::invalidModifiers, "invalidModifiers"},
    {RaceSimulationError::Kind::invalidFinishTime, "invalidFinishTime"},
    {RaceSimulationError::Kind::invalidTimeline, "invalidTimeline"},
    {RaceSimulationError::Kind::invalidResult, "invalidResult"},
    {RaceSimulationError::Kind::numericalLimit, "numericalLimit"},
}};

// A kind that falls to the default prints without its text, so a new kind with a text payload has
// to be listed here.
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

std::span<const Json::EnumEntry<RaceSimulationError::Kind>> rawValues(RaceSimulationError::Kind) { return kCaseNames; }

std::string_view RaceSimulationError::caseName(Kind kind) { return Json::rawValue(kind); }

RaceSimulationError::RaceSimulationError(Kind kind, std::string text, std::int64_t number)
    : kind(kind), text(std::move(text)), number(number) {
    // Called from the body because description() reads the members, which are set by then. The
    // string is not rendered again, so a field changed afterwards does not show in what().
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

// The kind alone decides whether a payload is printed: an empty text still gets its parentheses,
// and a number stored under another kind would not appear.
std::string RaceSimulationError::description() const {
    std::string out(caseName(kind));
    if (carriesText(kind)) {
        out += "(" + quotedLiteral(text) + ")";
    } else if (kind == Kind::unsupportedRulesVersion) {
        out += "(" + std::to_string(number) + ")";
    }
    return out;
}

const char* RaceSimulationError::what() const noexcept { return description_.c_str(); }

}  // namespace RavuzUzov
