#pragma once
// The input records of a race: vehicle ratings, the course, per-racer modifiers, the two
// participants and the attempt that ties them to a seed and a rules version. Each
// validation throws the first RaceSimulationError it meets and never repairs a value.
//
// Units: time in seconds, distance in course units, speed in units per second.
// Every range check is a pair of ordered comparisons, so a NaN fails all of them and
// -0 passes a lower bound of 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RavuzUzov {

// A closed range of reals: both ends belong to it, a NaN never does.
struct RealRange {
    double lower;
    double upper;
    constexpr bool contains(double value) const { return lower <= value && value <= upper; }
    friend bool operator==(const RealRange&, const RealRange&) = default;
};

// An identifier is valid when something other than white space and newlines remains
// after trimming, and the whole untrimmed text is at most 128 UTF-8 bytes. Throws
// invalidIdentifier(label); the payload never echoes the identifier itself.
void validateIdentifier(std::string_view identifier, std::string_view label);

// The four ratings of a vehicle, each 0 to 100.
struct VehicleStatistics {
    double speed = 0;
    double acceleration = 0;
    double handling = 0;
    double ruggedness = 0;

    static constexpr RealRange ratingRange{0, 100};

    // invalidStatistic("speed" / "acceleration" / "handling" / "ruggedness"), in that order.
    void validate() const;

    friend bool operator==(const VehicleStatistics&, const VehicleStatistics&) = default;
};

// One stretch of a course.
struct CourseSection {
    std::string id;
    double length = 0;     // 0.001 to 5000
    double curve = 0;      // 0 straight to 1 sharpest
    double roughness = 0;  // 0 smooth to 1 roughest

    static constexpr RealRange lengthRange{0.001, 5000};
    static constexpr RealRange curveRange{0, 1};
    static constexpr RealRange roughnessRange{0, 1};

    // invalidIdentifier("section"), then invalidSection(id).
    void validate() const;

    friend bool operator==(const CourseSection&, const CourseSection&) = default;
};

// A course is driven once from the start of its first section to the end of its last.
struct RaceCourse {
    std::string id;
    std::int64_t version = 1;
    std::vector<CourseSection> sections;

    static constexpr std::size_t maximumSectionCount = 128;
    static constexpr double maximumLength = 10000;

    // Identifier, version, section count, each section (then its uniqueness), total length.
    void validate() const;
    // The section lengths added one by one in course order from 0: the same sum the
    // simulation forms, so the two agree bit for bit.
    double length() const;

    friend bool operator==(const RaceCourse&, const RaceCourse&) = default;
};

// Five per-racer adjustments from race items and experience; they take effect only under
// rules version 2. A default set is neutral.
struct RaceModifiers {
    double launch = 0;    // relative change of the acceleration rate in the first section
    double corner = 0;    // fraction of the curve penalty removed
    double rough = 0;     // fraction of the roughness penalty removed
    double floor = 0;     // raises the lower end of the per-section variation
    double straight = 0;  // relative boost of the target speed on straight, smooth sections

    static constexpr RealRange launchRange{-0.015, 0.165};
    static constexpr RealRange cornerRange{0, 0.5};
    static constexpr RealRange roughRange{0, 0.5};
    static constexpr RealRange floorRange{0, 0.03};
    static constexpr RealRange straightRange{0, 0.002};

    // invalidModifiers when a value lies outside its range (launch, corner, rough, floor,
    // straight tested in that order).
    void validate() const;
    // True exactly when validate() would pass.
    bool isWithinItemLimits() const;
    // True when all five compare equal to 0 (-0 counts, a NaN does not).
    bool isNeutral() const;
    // Field-wise sum.
    RaceModifiers combined(const RaceModifiers& other) const;

    friend bool operator==(const RaceModifiers&, const RaceModifiers&) = default;
};

// One of the two racers of an attempt.
struct RaceParticipant {
    std::string vehicleID;
    std::string configurationID;
    std::int64_t version = 1;
    VehicleStatistics statistics;
    std::optional<RaceModifiers> modifiers;  // absent when the racer has none
    std::optional<std::int64_t> level;       // 1 to 1,000,000; carried along, never simulated

    static constexpr std::int64_t minimumLevel = 1;
    static constexpr std::int64_t maximumLevel = 1'000'000;

    // Identifiers "vehicle" and "configuration", version, statistics, modifiers when
    // present, level when present (out of range reports invalidModifiers).
    void validate() const;
    // The modifiers, or a neutral set when absent.
    RaceModifiers effectiveModifiers() const;
    // A copy with modifiers and level replaced by the given values (absent stays absent).
    RaceParticipant replacingModifiers(std::optional<RaceModifiers> newModifiers,
                                       std::optional<std::int64_t> newLevel) const;

    friend bool operator==(const RaceParticipant&, const RaceParticipant&) = default;
};

// Everything one race needs; simulating the same attempt always gives the same result.
struct RaceAttempt {
    std::string id;
    std::string eventID;
    std::uint64_t seed = 0;  // every value is valid
    std::int64_t contentVersion = 1;
    std::int64_t rulesVersion = 1;  // 1 or 2
    RaceCourse course;
    RaceParticipant player;
    RaceParticipant rival;

    // Identifiers "attempt" and "event", content version, rules version, course, player,
    // rival, and under rules version 1 no modifiers or level on either participant.
    void validate() const;

    friend bool operator==(const RaceAttempt&, const RaceAttempt&) = default;
};

// Stored form: keys are the field names. Reading checks kinds only; the validations run
// where the rules call them. RaceModifiers is sparse (a zero value is not written, a
// missing or null key reads as 0); a participant's "modifiers" and "level" are left out
// when absent, and missing or null reads as absent.
void fromJson(const Json::Reader& reader, VehicleStatistics& out);
Json::Value toJson(const VehicleStatistics& value);
void fromJson(const Json::Reader& reader, CourseSection& out);
Json::Value toJson(const CourseSection& value);
void fromJson(const Json::Reader& reader, RaceCourse& out);
Json::Value toJson(const RaceCourse& value);
void fromJson(const Json::Reader& reader, RaceModifiers& out);
Json::Value toJson(const RaceModifiers& value);
void fromJson(const Json::Reader& reader, RaceParticipant& out);
Json::Value toJson(const RaceParticipant& value);
void fromJson(const Json::Reader& reader, RaceAttempt& out);
Json::Value toJson(const RaceAttempt& value);

namespace RaceCoding {
// A real of a stored race record. JSON text cannot carry a non-finite real, so one that
// reaches us through a value built in memory is corrupted data.
double readReal(const Json::Reader& reader, std::string_view key);
}  // namespace RaceCoding

}  // namespace RavuzUzov
