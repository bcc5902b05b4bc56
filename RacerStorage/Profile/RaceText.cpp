/*
 * Appends race attempts and race summaries as JSON text directly to the caller's string, with no
 * value tree in between. The two public writers work down through file-local ones: an attempt goes
 * through its course, the sections and both participants, a summary through the section times of
 * each side. Keys and commas are literals, so the sorted order of the members rests on the order
 * of the statements alone. A new member has to be inserted at its sorted place, not at the end.
 * Text already in the string is left as it is.
 */
#include "RacerStorage/Profile/RaceText.h"

#include <string_view>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

namespace {

// The writers of the attempt's parts, each the members of its `toJson` in sorted order.
void appendVehicleStatisticsText(std::string& out, const RavuzUzov::VehicleStatistics& value) {
    // The first key opens the object and each later literal brings its own leading comma. This
    // works because all four members are written unconditionally.
    out += "{\"acceleration\":";
    Json::appendReal(out, value.acceleration);
    out += ",\"handling\":";
    Json::appendReal(out, value.handling);
    out += ",\"ruggedness\":";
    Json::appendReal(out, value.ruggedness);
    out += ",\"speed\":";
    Json::appendReal(out, value.speed);
    out += '}';
}

void appendCourseSectionText(std::string& out, const RavuzUzov::CourseSection& value) {
    out += "{\"curve\":";
    Json::appendReal(out, value.curve);
    out += ",\"id\":";
    Json::appendQuoted(out, value.id);
    out += ",\"length\":";
    Json::appendReal(out, value.length);
    out += ",\"roughness\":";
    Json::appendReal(out, value.roughness);
    out += '}';
}

void appendRaceCourseText(std::string& out, const RavuzUzov::RaceCourse& value) {
    out += "{\"id\":";
    Json::appendQuoted(out, value.id);
    out += ",\"sections\":";
    // The list writer calls the section writer for each element, so that function must append one
    // complete object and no separator.
    Json::appendList(out, value.sections, appendCourseSectionText);
    out += ",\"version\":";
    Json::appendInteger(out, value.version);
    out += '}';
}

// As the tree writes modifiers (sparsely): a zero is left out, a NaN is written (and so
// refused).
void appendRaceModifiersText(std::string& out, const RavuzUzov::RaceModifiers& value) {
    out.push_back('{');
    // With any member possibly left out, the commas cannot be part of the literals. This flag puts
    // one before each written member except the first: if only floor and rough are nonzero, the
    // result has two members and one comma.
    bool first = true;
    const auto member = [&](std::string_view key, double modifier) {
        // Negative zero also compares equal to zero and is left out.
        if (modifier == 0) return;
        if (!first) out.push_back(',');
        first = false;
        Json::appendQuoted(out, key);
        out.push_back(':');
        Json::appendReal(out, modifier);
    };
    // These calls run in the sorted order of the keys, which nothing else enforces.
    member("corner", value.corner);
    member("floor", value.floor);
    member("launch", value.launch);
    member("rough", value.rough);
    member("straight", value.straight);
    out.push_back('}');
}

void appendRaceParticipantText(std::string& out, const RavuzUzov::RaceParticipant& value) {
    out += "{\"configurationID\":";
    Json::appendQuoted(out, value.configurationID);
    // An absent level leaves out the whole key instead of writing null. The commas stay right
    // because configurationID is always written before it.
    if (value.level) {
        out += ",\"level\":";
        Json::appendInteger(out, *value.level);
    }
    // Presence decides here, not content: modifiers that are all zero still give "modifiers":{},
    // while absent ones give no key.
    if (value.modifiers) {
        out += ",\"modifiers\":";
        appendRaceModifiersText(out, *value.modifiers);
    }
    out += ",\"statistics\":";
    appendVehicleStatisticsText(out, value.statistics);
    out += ",\"vehicleID\":";
    Json::appendQuoted(out, value.vehicleID);
    out += ",\"version\":";
    Json::appendInteger(out, value.version);
    out += '}';
}

// `toJson(RaceSectionTime)`, members in sorted order.
void appendSectionTimeText(std::string& out, const RavuzUzov::RaceSectionTime& value) {
    out += "{\"entrySpeed\":";
    Json::appendReal(out, value.entrySpeed);
    out += ",\"exitSpeed\":";
    Json::appendReal(out, value.exitSpeed);
    out += ",\"finishTime\":";
    Json::appendReal(out, value.finishTime);
    out += ",\"sectionID\":";
    Json::appendQuoted(out, value.sectionID);
    out += ",\"startTime\":";
    Json::appendReal(out, value.startTime);
    out += ",\"targetSpeed\":";
    Json::appendReal(out, value.targetSpeed);
    out += ",\"variation\":";
    Json::appendReal(out, value.variation);
    out += '}';
}

}  // namespace

void appendRaceAttemptText(std::string& out, const RavuzUzov::RaceAttempt& value) {
    // The members of `toJson(RaceAttempt)`, in the sorted order the tree writes them.
    out += "{\"contentVersion\":";
    Json::appendInteger(out, value.contentVersion);
    out += ",\"course\":";
    appendRaceCourseText(out, value.course);
    out += ",\"eventID\":";
    Json::appendQuoted(out, value.eventID);
    out += ",\"id\":";
    Json::appendQuoted(out, value.id);
    out += ",\"player\":";
    appendRaceParticipantText(out, value.player);
    out += ",\"rival\":";
    appendRaceParticipantText(out, value.rival);
    out += ",\"rulesVersion\":";
    Json::appendInteger(out, value.rulesVersion);
    out += ",\"seed\":";
    // The seed uses the full unsigned 64-bit range, so the signed integer writer would not do for
    // its upper half.
    Json::appendUnsigned(out, value.seed);
    out += '}';
}

void appendRaceSummaryText(std::string& out, const RavuzUzov::RaceSimulationSummary& value) {
    // The members of `toJson(RaceSimulationSummary)`, in the sorted order the tree writes them.
    out += "{\"outcome\":";
    // The outcome is stored as the quoted raw value of its enumerator, so changing that value
    // changes the stored text.
    Json::appendQuoted(out, Json::rawValue(value.outcome));
    out += ",\"playerFinishTime\":";
    Json::appendReal(out, value.playerFinishTime);
    out += ",\"playerSections\":";
    Json::appendList(out, value.playerSections, appendSectionTimeText);
    out += ",\"rivalFinishTime\":";
    Json::appendReal(out, value.rivalFinishTime);
    out += ",\"rivalSections\":";
    Json::appendList(out, value.rivalSections, appendSectionTimeText);
    out += '}';
}

}  // namespace RacerStorage
