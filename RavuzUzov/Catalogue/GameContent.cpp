/*
 * Converts the catalogue root and its records to and from JSON. Each pair of functions uses the
 * same keys in both directions, and GameContent's pair reaches the smaller records through the
 * typed get and put calls. Values are copied as they stand: sizes, versions and references between
 * records are judged later by validateGameContent.
 */
#include "RavuzUzov/Catalogue/GameContent.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

// These numbers are read without judging them; versionsHold decides which combinations are
// supported.
void fromJson(const Json::Reader& r, ContentVersions& out) {
    out.schema = r.get<std::int64_t>("schema");
    out.content = r.get<std::int64_t>("content");
    out.mathRules = r.get<std::int64_t>("mathRules");
    out.rewards = r.get<std::int64_t>("rewards");
    out.simulation = r.get<std::int64_t>("simulation");
    out.randomAlgorithm = r.get<std::string>("randomAlgorithm");
}

Json::Value toJson(const ContentVersions& value) {
    return Json::ObjectWriter()
        .put("schema", value.schema)
        .put("content", value.content)
        .put("mathRules", value.mathRules)
        .put("rewards", value.rewards)
        .put("simulation", value.simulation)
        .put("randomAlgorithm", value.randomAlgorithm)
        .take();
}

void fromJson(const Json::Reader& r, CourseDefinition& out) {
    out.style = r.get<CourseStyle>("style");
    out.course = r.get<RaceCourse>("course");
}

Json::Value toJson(const CourseDefinition& value) {
    return Json::ObjectWriter().put("style", value.style).put("course", value.course).take();
}

// The participant is stored whole, including modifiers and a level if present, which
// validateGameContent then reports for a catalogue rival.
void fromJson(const Json::Reader& r, RivalDefinition& out) {
    out.id = r.get<std::string>("id");
    out.participant = r.get<RaceParticipant>("participant");
}

Json::Value toJson(const RivalDefinition& value) {
    return Json::ObjectWriter().put("id", value.id).put("participant", value.participant).take();
}

// The course and rival stay plain identifiers here. They are not resolved to records, so the order
// in which GameContent reads its lists does not matter.
void fromJson(const Json::Reader& r, AssignedEvent& out) {
    out.id = r.get<std::string>("id");
    out.tier = r.get<std::int64_t>("tier");
    out.courseID = r.get<std::string>("courseID");
    out.rivalID = r.get<std::string>("rivalID");
}

Json::Value toJson(const AssignedEvent& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("tier", value.tier)
        .put("courseID", value.courseID)
        .put("rivalID", value.rivalID)
        .take();
}

void fromJson(const Json::Reader& r, ThemePresentation& out) {
    out.theme = r.get<RacerTheme>("theme");
    // Both name maps go through the TextMap helpers rather than get, and toJson uses the matching
    // helper, so a change of map format belongs in those helpers.
    out.vehicleNames = readTextMap(r.field("vehicleNames"));
    out.courseNames = readTextMap(r.field("courseNames"));
    out.assetIDs = r.get<std::vector<std::string>>("assetIDs");
}

Json::Value toJson(const ThemePresentation& value) {
    return Json::ObjectWriter()
        .put("theme", value.theme)
        .putValue("vehicleNames", textMapValue(value.vehicleNames))
        .putValue("courseNames", textMapValue(value.courseNames))
        .put("assetIDs", value.assetIDs)
        .take();
}

void fromJson(const Json::Reader& r, ProgressionDecision& out) {
    out.completedWins = r.get<std::int64_t>("completedWins");
    // The trophy course and completed tier may be absent, and toJson writes them through
    // putOptional to keep that state apart from a present value.
    out.trophyCourseID = r.getOptional<std::string>("trophyCourseID");
    out.completedTier = r.getOptional<std::int64_t>("completedTier");
    out.refundsCharge = r.get<bool>("refundsCharge");
}

Json::Value toJson(const ProgressionDecision& value) {
    return Json::ObjectWriter()
        .put("completedWins", value.completedWins)
        .putOptional("trophyCourseID", value.trophyCourseID)
        .putOptional("completedTier", value.completedTier)
        .put("refundsCharge", value.refundsCharge)
        .take();
}

// Fills all fields of the target. A new field needs a line here and in toJson, or it is lost when
// content is written and read back.
void fromJson(const Json::Reader& r, GameContent& out) {
    out.versions = r.get<ContentVersions>("versions");
    out.vehicles = r.get<std::vector<VehicleDefinition>>("vehicles");
    out.courses = r.get<std::vector<CourseDefinition>>("courses");
    out.rivals = r.get<std::vector<RivalDefinition>>("rivals");
    out.events = r.get<std::vector<AssignedEvent>>("events");
    out.exhibitionEventIDs = r.get<std::vector<std::string>>("exhibitionEventIDs");
    out.themes = r.get<std::vector<ThemePresentation>>("themes");
    // Content of version 1 has no depth tables, so this one section is optional;
    // validateGameContent checks that its presence agrees with the version.
    out.depth = r.getOptional<DepthContent>("depth");
}

Json::Value toJson(const GameContent& value) {
    return Json::ObjectWriter()
        .put("versions", value.versions)
        .put("vehicles", value.vehicles)
        .put("courses", value.courses)
        .put("rivals", value.rivals)
        .put("events", value.events)
        .put("exhibitionEventIDs", value.exhibitionEventIDs)
        .put("themes", value.themes)
        .putOptional("depth", value.depth)
        .take();
}

}  // namespace RavuzUzov
