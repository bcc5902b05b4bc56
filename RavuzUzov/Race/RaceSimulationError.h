#pragma once
// The one error of race validation, simulation and the reading of stored race results.
// It carries no user-facing text: callers map the case to their own messages.

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

struct RaceSimulationError : std::exception {
    enum class Kind {
        invalidIdentifier,        // text: "attempt", "event", "course", "section", "vehicle", "configuration"
        invalidVersion,           // text: "content", "course", "participant"
        unsupportedRulesVersion,  // number: the rules version given
        invalidStatistic,         // text: "speed", "acceleration", "handling", "ruggedness"
        invalidSection,           // text: the section's id
        invalidCourse,            // text: the course's id
        invalidModifiers,
        invalidFinishTime,
        invalidTimeline,
        invalidResult,
        numericalLimit,
    };

    Kind kind = Kind::numericalLimit;
    std::string text;         // the payload of the text cases
    std::int64_t number = 0;  // the payload of unsupportedRulesVersion

    static RaceSimulationError invalidIdentifier(std::string label);
    static RaceSimulationError invalidVersion(std::string label);
    static RaceSimulationError unsupportedRulesVersion(std::int64_t version);
    static RaceSimulationError invalidStatistic(std::string name);
    static RaceSimulationError invalidSection(std::string sectionID);
    static RaceSimulationError invalidCourse(std::string courseID);
    static RaceSimulationError invalidModifiers();
    static RaceSimulationError invalidFinishTime();
    static RaceSimulationError invalidTimeline();
    static RaceSimulationError invalidResult();
    static RaceSimulationError numericalLimit();

    // The case name alone, e.g. "invalidSection".
    static std::string_view caseName(Kind kind);
    // The textual form written into catalogue issues: the case name, then the payload in
    // parentheses for the cases that carry one: invalidSection("s\"1"),
    // unsupportedRulesVersion(3), invalidModifiers.
    std::string description() const;
    const char* what() const noexcept override;

    // Equal when the case and the payload are equal.
    friend bool operator==(const RaceSimulationError& a, const RaceSimulationError& b) {
        return a.kind == b.kind && a.text == b.text && a.number == b.number;
    }

private:
    RaceSimulationError(Kind kind, std::string text, std::int64_t number);
    std::string description_;  // kept so what() can hand out a stable pointer
};

// The case names, one table.
std::span<const Json::EnumEntry<RaceSimulationError::Kind>> rawValues(RaceSimulationError::Kind);

}  // namespace RavuzUzov
