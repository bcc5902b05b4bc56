/*
 * Checks the input records of a race and converts them to and from their JSON form. The checks
 * nest: an attempt validates its course and both participants, the course validates its sections,
 * and a participant its statistics and modifiers, so one call on the attempt covers the whole
 * tree. The first failure throws and ends the walk, which makes the order of tests decide the
 * error reported. Reading and checking are separate steps, so a record fresh from fromJson may
 * still hold out-of-range values until validate() runs.
 */
#include "RavuzUzov/Race/RaceRecords.h"

#include <cmath>
#include <unordered_set>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Text.h"

namespace RavuzUzov {

namespace {

// Counts bytes, not characters: 64 two-byte letters just fit, 65 do not.
constexpr std::size_t kMaximumIdentifierBytes = 128;

bool isFiniteIn(double value, RealRange range) { return std::isfinite(value) && range.contains(value); }

}  // namespace

void validateIdentifier(std::string_view identifier, std::string_view label) {
    // The byte count needs no trimming and bounds the work of the trim.
    if (identifier.size() > kMaximumIdentifierBytes || Text::trimmingWhitespaceAndNewlines(identifier).empty()) {
        throw RaceSimulationError::invalidIdentifier(std::string(label));
    }
}

void VehicleStatistics::validate() const {
    if (!isFiniteIn(speed, ratingRange)) throw RaceSimulationError::invalidStatistic("speed");
    if (!isFiniteIn(acceleration, ratingRange)) throw RaceSimulationError::invalidStatistic("acceleration");
    if (!isFiniteIn(handling, ratingRange)) throw RaceSimulationError::invalidStatistic("handling");
    if (!isFiniteIn(ruggedness, ratingRange)) throw RaceSimulationError::invalidStatistic("ruggedness");
}

// The identifier is checked first, so the id carried by invalidSection is already known to be
// non-blank and at most 128 bytes.
void CourseSection::validate() const {
    validateIdentifier(id, "section");
    if (!isFiniteIn(length, lengthRange) || !isFiniteIn(curve, curveRange) ||
        !isFiniteIn(roughness, roughnessRange)) {
        throw RaceSimulationError::invalidSection(id);
    }
}

void RaceCourse::validate() const {
    validateIdentifier(id, "course");
    if (version < 1) throw RaceSimulationError::invalidVersion("course");
    // The count is bounded before anything walks the sections: courses arrive from files
    // and other devices.
    if (sections.empty() || sections.size() > maximumSectionCount) throw RaceSimulationError::invalidCourse(id);
    // Holds views into the sections' own ids, so nothing is copied; the sections must not change
    // while the set is in use.
    std::unordered_set<std::string_view> seen;
    seen.reserve(sections.size());
    for (const auto& section : sections) {
        section.validate();
        // Ids are compared byte for byte. Trimming only serves the blank test, so "a" and "a "
        // count as two different sections.
        if (!seen.insert(section.id).second) throw RaceSimulationError::invalidCourse(id);
    }
    // Needed besides the limit per section: two sections of 5000 reach exactly 10000 and pass,
    // while a third of any legal length fails. The negated form would also refuse a NaN total.
    if (!(length() <= maximumLength)) throw RaceSimulationError::invalidCourse(id);
}

// Floating-point sums depend on order, so summing in parallel or in another order could change the
// last bits. Starting from 0 is harmless, as 0 plus the first length is that length, the value
// from which integrate starts its sectionEnd.
double RaceCourse::length() const {
    double total = 0;
    for (const auto& section : sections) total = total + section.length;
    return total;
}

void RaceModifiers::validate() const {
    if (!isWithinItemLimits()) throw RaceSimulationError::invalidModifiers();
}

// No separate finiteness test is needed, because the ranges have finite ends and so refuse
// infinities too. Only launch may be negative, down to -0.015.
bool RaceModifiers::isWithinItemLimits() const {
    return launchRange.contains(launch) && cornerRange.contains(corner) && roughRange.contains(rough) &&
           floorRange.contains(floor) && straightRange.contains(straight);
}

bool RaceModifiers::isNeutral() const {
    return launch == 0 && corner == 0 && rough == 0 && floor == 0 && straight == 0;
}

// The sum is neither clamped nor checked: corner values of 0.3 and 0.3 give 0.6, above the limit
// of 0.5, and only a later validate() refuses it.
RaceModifiers RaceModifiers::combined(const RaceModifiers& other) const {
    return {launch + other.launch, corner + other.corner, rough + other.rough, floor + other.floor,
            straight + other.straight};
}

// Modifiers and level are tested independently, so a participant may carry either one without the
// other.
void RaceParticipant::validate() const {
    validateIdentifier(vehicleID, "vehicle");
    validateIdentifier(configurationID, "configuration");
    if (version < 1) throw RaceSimulationError::invalidVersion("participant");
    statistics.validate();
    if (modifiers) modifiers->validate();
    // The error has no case of its own for a level.
    if (level && (*level < minimumLevel || *level > maximumLevel)) throw RaceSimulationError::invalidModifiers();
}

RaceModifiers RaceParticipant::effectiveModifiers() const { return modifiers.value_or(RaceModifiers{}); }

// An empty argument clears the field rather than keeping the old value. Passing two empty values
// therefore gives a participant that rules version 1 accepts. The result is not validated here.
RaceParticipant RaceParticipant::replacingModifiers(std::optional<RaceModifiers> newModifiers,
                                                    std::optional<std::int64_t> newLevel) const {
    RaceParticipant copy = *this;
    copy.modifiers = newModifiers;
    copy.level = newLevel;
    return copy;
}

void RaceAttempt::validate() const {
    validateIdentifier(id, "attempt");
    validateIdentifier(eventID, "event");
    if (contentVersion < 1) throw RaceSimulationError::invalidVersion("content");
    // simulateRace sends version 2 to its own path and runs everything else as version 1, so this
    // test is what keeps an unknown version from being simulated under the wrong rules.
    if (rulesVersion != 1 && rulesVersion != 2) throw RaceSimulationError::unsupportedRulesVersion(rulesVersion);
    course.validate();
    player.validate();
    rival.validate();
    // Rules version 1 has no modifiers: even a present neutral set is refused.
    if (rulesVersion == 1 && (player.modifiers || player.level || rival.modifiers || rival.level)) {
        throw RaceSimulationError::invalidModifiers();
    }
}

// ---- Stored form ----

namespace RaceCoding {

// The finiteness failure is raised on the member's reader, not the record's, so it belongs to the
// offending key.
double readReal(const Json::Reader& reader, std::string_view key) {
    const auto member = reader.field(key);
    const double value = member.real();
    if (!std::isfinite(value)) member.corrupted("non-finite real");
    return value;
}

}  // namespace RaceCoding

using RaceCoding::readReal;

// Values go straight into out, so a read that throws partway leaves the earlier fields
// overwritten. A speed of 250 is read as it stands and refused only by validate().
void fromJson(const Json::Reader& reader, VehicleStatistics& out) {
    out.speed = readReal(reader, "speed");
    out.acceleration = readReal(reader, "acceleration");
    out.handling = readReal(reader, "handling");
    out.ruggedness = readReal(reader, "ruggedness");
}

Json::Value toJson(const VehicleStatistics& value) {
    return Json::ObjectWriter()
        .put("speed", value.speed)
        .put("acceleration", value.acceleration)
        .put("handling", value.handling)
        .put("ruggedness", value.ruggedness)
        .take();
}

void fromJson(const Json::Reader& reader, CourseSection& out) {
    out.id = reader.get<std::string>("id");
    out.length = readReal(reader, "length");
    out.curve = readReal(reader, "curve");
    out.roughness = readReal(reader, "roughness");
}

Json::Value toJson(const CourseSection& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("length", value.length)
        .put("curve", value.curve)
        .put("roughness", value.roughness)
        .take();
}

void fromJson(const Json::Reader& reader, RaceCourse& out) {
    out.id = reader.get<std::string>("id");
    out.version = reader.get<std::int64_t>("version");
    out.sections = reader.get<std::vector<CourseSection>>("sections");
}

Json::Value toJson(const RaceCourse& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("version", value.version)
        .put("sections", value.sections)
        .take();
}

namespace {

// Absence is an ordinary case here, unlike in readReal, but a value that is present must still be
// finite.
double readSparseModifier(const Json::Reader& reader, std::string_view key) {
    const auto member = reader.optionalField(key);
    if (!member) return 0;
    const double value = member->real();
    if (!std::isfinite(value)) member->corrupted("non-finite real");
    return value;
}

void putSparseModifier(Json::ObjectWriter& writer, std::string_view key, double value) {
    // Zero (either sign) is the meaning of a missing key; a NaN is written (and refused
    // by JSON text like any other non-finite real).
    if (value != 0) writer.put(key, value);
}

}  // namespace

void fromJson(const Json::Reader& reader, RaceModifiers& out) {
    // None of the reads below insists on a key, so the kind has to be settled first; otherwise
    // something that is no object might pass for a neutral set.
    if (!reader.isObject()) reader.fail(Json::DecodeError::Kind::wrongType, "expected an object");
    out.launch = readSparseModifier(reader, "launch");
    out.corner = readSparseModifier(reader, "corner");
    out.rough = readSparseModifier(reader, "rough");
    out.floor = readSparseModifier(reader, "floor");
    out.straight = readSparseModifier(reader, "straight");
}

// A set with only corner at 0.2 writes that single key, and a neutral set writes none. A -0 is
// dropped and comes back as 0, which still compares equal.
Json::Value toJson(const RaceModifiers& value) {
    Json::ObjectWriter writer;
    putSparseModifier(writer, "launch", value.launch);
    putSparseModifier(writer, "corner", value.corner);
    putSparseModifier(writer, "rough", value.rough);
    putSparseModifier(writer, "floor", value.floor);
    putSparseModifier(writer, "straight", value.straight);
    return writer.take();
}

void fromJson(const Json::Reader& reader, RaceParticipant& out) {
    out.vehicleID = reader.get<std::string>("vehicleID");
    out.configurationID = reader.get<std::string>("configurationID");
    out.version = reader.get<std::int64_t>("version");
    out.statistics = reader.get<VehicleStatistics>("statistics");
    // Absent stays absent instead of becoming a neutral set. The difference matters to
    // RaceAttempt::validate, which refuses even a neutral set under rules version 1.
    out.modifiers = reader.getOptional<RaceModifiers>("modifiers");
    out.level = reader.getOptional<std::int64_t>("level");
}

Json::Value toJson(const RaceParticipant& value) {
    return Json::ObjectWriter()
        .put("vehicleID", value.vehicleID)
        .put("configurationID", value.configurationID)
        .put("version", value.version)
        .put("statistics", value.statistics)
        .putOptional("modifiers", value.modifiers)
        .putOptional("level", value.level)
        .take();
}

void fromJson(const Json::Reader& reader, RaceAttempt& out) {
    out.id = reader.get<std::string>("id");
    out.eventID = reader.get<std::string>("eventID");
    // Read as an unsigned 64-bit integer because every bit counts: going through a double would
    // round many seeds above 2^53 and replay a different race.
    out.seed = reader.get<std::uint64_t>("seed");
    out.contentVersion = reader.get<std::int64_t>("contentVersion");
    out.rulesVersion = reader.get<std::int64_t>("rulesVersion");
    out.course = reader.get<RaceCourse>("course");
    out.player = reader.get<RaceParticipant>("player");
    out.rival = reader.get<RaceParticipant>("rival");
}

// These keys must match the ones fromJson reads, or attempts already stored can no longer be read
// back.
Json::Value toJson(const RaceAttempt& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("eventID", value.eventID)
        .put("seed", value.seed)
        .put("contentVersion", value.contentVersion)
        .put("rulesVersion", value.rulesVersion)
        .put("course", value.course)
        .put("player", value.player)
        .put("rival", value.rival)
        .take();
}

}  // namespace RavuzUzov
