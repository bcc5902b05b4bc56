/*
 * Builds race inputs from the inside out: sections go into a course, and a course with two
 * participants becomes an attempt. Defaults give a complete attempt under rules version 1, so a
 * test changes just the fields it is about. The records are filled by position, so their field
 * order matters here.
 */
#pragma once
// Small builders shared by the race tests.

#include <string>

#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov::RaceTests {

inline CourseSection section(std::string id, double length, double curve = 0, double roughness = 0) {
    return {std::move(id), length, curve, roughness};
}

inline RaceCourse course(std::vector<CourseSection> sections, std::string id = "meadow") {
    return {std::move(id), 1, std::move(sections)};
}

inline RaceParticipant participant(VehicleStatistics statistics = {50, 50, 50, 50}, std::string vehicleID = "balanced") {
    return {std::move(vehicleID), "s0-a0-h0-r0", 1, statistics, std::nullopt, std::nullopt};
}

inline RaceAttempt attempt(RaceCourse raceCourse, std::uint64_t seed = 7) {
    return {"attempt-1", "event-1", seed, 1, 1, std::move(raceCourse), participant(), participant({40, 60, 30, 70}, "speed")};
}

// A typical course: twelve sections of mixed character, about 1,500 units.
inline RaceCourse typicalCourse() {
    // "kink" lies just under both limits of the straight boost and "gravel" exactly on them, so
    // the course covers each side.
    return course({
        section("start", 180, 0, 0),      section("bend", 110, 0.6, 0.1),  section("bridge", 140, 0.1, 0.7),
        section("hairpin", 60, 1, 0.2),   section("long", 200, 0, 0),      section("gravel", 120, 0.3, 0.5),
        section("esses", 100, 0.45, 0.05), section("dip", 90, 0.2, 0.9),   section("flat", 160, 0.05, 0.1),
        section("kink", 80, 0.29, 0.49),  section("rocks", 130, 0.7, 1),   section("home", 130, 0, 0),
    }, "valley");
}

}  // namespace RavuzUzov::RaceTests
