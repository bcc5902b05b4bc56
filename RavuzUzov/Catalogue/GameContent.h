#pragma once
// The root of the read-only catalogue: versions, the four shared vehicles, twelve courses,
// twelve rivals, the twelve events of the progression, the exhibition rotation, the two
// edition presentations and, from content version 2 on, the depth tables. Decoded once,
// validated once, then only queried (CatalogueQueries.h) and passed by value. Loading it
// from files is CatalogueLoader.h's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/DepthContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/TextMap.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

// Which content and rule sets a catalogue (and a profile played with it) was made for.
struct ContentVersions {
    std::int64_t schema = 0;
    std::int64_t content = 0;
    std::int64_t mathRules = 0;
    std::int64_t rewards = 0;
    std::int64_t simulation = 0;  // the race rules version
    std::string randomAlgorithm;

    friend bool operator==(const ContentVersions&, const ContentVersions&) = default;
};

struct CourseDefinition {
    CourseStyle style = CourseStyle::clear;
    RaceCourse course;  // its id is the course's ID

    friend bool operator==(const CourseDefinition&, const CourseDefinition&) = default;
};

struct RivalDefinition {
    std::string id;
    RaceParticipant participant;

    friend bool operator==(const RivalDefinition&, const RivalDefinition&) = default;
};

struct AssignedEvent {
    std::string id;
    std::int64_t tier = 0;
    std::string courseID;
    std::string rivalID;

    friend bool operator==(const AssignedEvent&, const AssignedEvent&) = default;
};

// The names and assets one edition shows.
struct ThemePresentation {
    RacerTheme theme = RacerTheme::street;
    TextMap vehicleNames;  // by shared vehicle ID
    TextMap courseNames;   // by course style raw string
    std::vector<std::string> assetIDs;

    friend bool operator==(const ThemePresentation&, const ThemePresentation&) = default;
};

// What a settled showdown does to the progression; kept in every saved race.
struct ProgressionDecision {
    std::int64_t completedWins = 0;
    std::optional<std::string> trophyCourseID;
    std::optional<std::int64_t> completedTier;
    bool refundsCharge = false;

    friend bool operator==(const ProgressionDecision&, const ProgressionDecision&) = default;
};

struct GameContent {
    ContentVersions versions;
    std::vector<VehicleDefinition> vehicles;
    std::vector<CourseDefinition> courses;
    std::vector<RivalDefinition> rivals;
    std::vector<AssignedEvent> events;
    std::vector<std::string> exhibitionEventIDs;
    std::vector<ThemePresentation> themes;
    std::optional<DepthContent> depth;

    friend bool operator==(const GameContent&, const GameContent&) = default;
};

void fromJson(const Json::Reader& r, ContentVersions& out);
Json::Value toJson(const ContentVersions& value);
void fromJson(const Json::Reader& r, CourseDefinition& out);
Json::Value toJson(const CourseDefinition& value);
void fromJson(const Json::Reader& r, RivalDefinition& out);
Json::Value toJson(const RivalDefinition& value);
void fromJson(const Json::Reader& r, AssignedEvent& out);
Json::Value toJson(const AssignedEvent& value);
void fromJson(const Json::Reader& r, ThemePresentation& out);
Json::Value toJson(const ThemePresentation& value);
void fromJson(const Json::Reader& r, ProgressionDecision& out);
Json::Value toJson(const ProgressionDecision& value);
void fromJson(const Json::Reader& r, GameContent& out);
Json::Value toJson(const GameContent& value);

}  // namespace RavuzUzov
