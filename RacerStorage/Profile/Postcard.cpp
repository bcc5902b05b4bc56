/*
 * Packs a finished race into a compact record, checks it, and rebuilds from it the race setup and
 * the vehicle look against the current game content. The constructor reduces a saved race to whole
 * seconds, hundredths and short lists; `toJson` and `appendPostcardText` write the same members
 * under short keys, and `fromJson` reads them back. Neither the constructor nor `fromJson` calls
 * `validate`, so a caller has to run it before relying on the ranges. `raceSetup` and `look` then
 * treat content differently: a missing course is an error, a missing cosmetic is skipped.
 */
#include "RacerStorage/Profile/Postcard.h"

#include <cmath>

#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/JsonText.h"
#include "RavuzUzov/Catalogue/ContentIssue.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"

namespace RacerStorage {

using RavuzUzov::RaceOutcome;

namespace {

StorageError invalidPostcard() {
    return StorageError::invalid("Invalid postcard.");
}

// -2^63 <= value < 2^63: the reals that convert to a signed 64-bit integer exactly.
bool fitsInt64(double value) {
    // The upper bound is exclusive because 2^63 is itself a double but one past the largest signed
    // value, and casting it would be undefined. NaN fails both comparisons.
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

std::optional<std::int64_t> wholeSeconds(Timestamp time) {
    // Floor rounds towards the past on both sides of the reference date: 12.9 becomes 12 and -0.5
    // becomes -1, where a plain cast would give 0.
    const double seconds = std::floor(time.secondsSinceReference);
    if (!std::isfinite(seconds) || !fitsInt64(seconds)) return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

bool isPostcardIdentifier(const std::string& text) {
    // The length limit counts bytes, and applies on top of the catalogue's own identifier rule.
    return RavuzUzov::ContentValidation::isValidIdentifier(text) &&
           text.size() <= Postcard::maximumIdentifierCharacters;
}

Postcard::Racer racerOf(const RavuzUzov::RaceParticipant& participant) {
    Postcard::Racer racer;
    racer.vehicleID = participant.vehicleID;
    racer.statistics = participant.statistics;
    // Neutral modifiers are stored as none, which keeps them out of the JSON and lets such a racer
    // pass the rules version 1 check in `validate`, which refuses a racer with modifiers present.
    if (participant.modifiers && !participant.modifiers->isNeutral()) racer.modifiers = participant.modifiers;
    racer.level = participant.level;
    return racer;
}

constexpr std::string_view outcomeLetter(RaceOutcome outcome) {
    switch (outcome) {
    case RaceOutcome::playerWin: return "w";
    case RaceOutcome::rivalWin: return "l";
    case RaceOutcome::tie: return "t";
    }
    // Reached only by a value outside the three enumerators, which is then written as a tie.
    return "t";
}

// A list of exactly `count` JSON numbers, else "Invalid postcard.".
std::vector<double> readNumbers(const Json::Reader& list, std::size_t count) {
    // The exact count lets the callers index the result without further checks.
    if (!list.isArray() || list.size() != count) throw invalidPostcard();
    std::vector<double> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& element = list.element(i).value();
        if (!element.is_number()) throw invalidPostcard();
        out.push_back(list.element(i).real());
    }
    return out;
}

}  // namespace

// Rebuilds the form the simulation takes. The JSON carries no configuration id or version for a
// racer, so the vehicle id stands in for the first and the version is 1.
RavuzUzov::RaceParticipant Postcard::Racer::participant() const {
    RavuzUzov::RaceParticipant out;
    out.vehicleID = vehicleID;
    out.configurationID = vehicleID;
    out.version = 1;
    out.statistics = statistics;
    out.modifiers = modifiers;
    out.level = level;
    return out;
}

Postcard::Postcard(const SavedRace& race, Timestamp takenAt,
                   const std::optional<std::map<std::string, std::string>>& equipped,
                   std::optional<std::int64_t> number, std::optional<std::int64_t> shine) {
    // The time is cut to whole seconds here, not just when written, so a postcard keeps the same
    // time after a round trip through JSON.
    const auto seconds = wholeSeconds(takenAt);
    if (!seconds) throw invalidPostcard();
    // Positive when the player finished first: a rival at 62.34 s and a player at 61.10 s give
    // about 124 hundredths.
    const double margin = (race.summary.rivalFinishTime - race.summary.playerFinishTime) * 100.0;
    // std::round rounds halves away from zero; only a finite value in range is converted.
    const double rounded = std::isfinite(margin) ? std::round(margin) : margin;
    // A margin that is not finite reaches this test unrounded and is refused. The test must come
    // before the cast to an integer below, which is undefined for a value out of range.
    if (!std::isfinite(rounded) || rounded < -static_cast<double>(maximumMarginHundredths) ||
        rounded > static_cast<double>(maximumMarginHundredths)) {
        throw invalidPostcard();
    }

    const auto& attempt = race.attempt;
    id = race.id;
    this->takenAt = Timestamp{static_cast<double>(*seconds)};
    eventID = attempt.eventID;
    courseID = attempt.course.id;
    courseVersion = attempt.course.version;
    contentVersion = attempt.contentVersion;
    rulesVersion = attempt.rulesVersion;
    seed = attempt.seed;
    winsAtStart = race.winsAtStart;
    player = racerOf(attempt.player);
    rival = racerOf(attempt.rival);
    outcome = race.summary.outcome;
    marginHundredths = static_cast<std::int64_t>(rounded);

    if (equipped) {
        std::vector<std::string> ids;
        // Walking the vehicle slots, not the map, puts the ids in the fixed slot order and leaves
        // out cosmetics of other slots. The slot names are not stored; `look` finds each slot
        // again from its id.
        for (const auto slot : RavuzUzov::CosmeticSlots::vehicleSlots) {
            const auto found = equipped->find(std::string(RavuzUzov::CosmeticSlots::rawValue(slot)));
            if (found != equipped->end()) ids.push_back(found->second);
        }
        // A vehicle with no cosmetics gets no list at all, so the "look" member is left out
        // instead of being written as an empty array.
        if (!ids.empty()) lookIDs = std::move(ids);
        // The racing number is kept only along with the number cosmetic; otherwise the argument is
        // ignored.
        if (equipped->contains("number")) this->number = number;
    }
    // Zero or less becomes absent, since `validate` refuses a shine below 1.
    if (shine && *shine > 0) this->shine = shine;
}

// Every refusal gives the same "Invalid postcard." error, so callers cannot tell which rule
// failed.
void Postcard::validate() const {
    if (!isPostcardIdentifier(eventID)) throw invalidPostcard();
    if (!isPostcardIdentifier(courseID)) throw invalidPostcard();
    if (courseVersion < 1 || contentVersion < 1) throw invalidPostcard();
    if (rulesVersion != 1 && rulesVersion != 2) throw invalidPostcard();
    if (winsAtStart < 0) throw invalidPostcard();
    if (marginHundredths < -maximumMarginHundredths || marginHundredths > maximumMarginHundredths) {
        throw invalidPostcard();
    }
    if (shine && *shine < 1) throw invalidPostcard();
    if (lookIDs) {
        if (lookIDs->size() > maximumLookIDs) throw invalidPostcard();
        for (const auto& lookID : *lookIDs) {
            if (!isPostcardIdentifier(lookID)) throw invalidPostcard();
        }
    }
    if (number && (*number < 0 || *number > 99)) throw invalidPostcard();
    for (const Racer* racer : {&player, &rival}) {
        try {
            // The racer is checked by the simulation's own rules through a temporary participant.
            // Only `RaceSimulationError` is translated; other exceptions pass through unchanged.
            racer->participant().validate();
        } catch (const RavuzUzov::RaceSimulationError&) {
            throw invalidPostcard();
        }
    }
    // Under rules version 1 a racer may carry neither modifiers nor a level, not even neutral
    // modifiers.
    if (rulesVersion == 1) {
        for (const Racer* racer : {&player, &rival}) {
            if (racer->modifiers || racer->level) throw invalidPostcard();
        }
    }
}

RavuzUzov::RaceAttempt Postcard::raceSetup(const RavuzUzov::GameContent& content) const {
    const RavuzUzov::CourseDefinition* course = nullptr;
    for (const auto& definition : content.courses) {
        if (definition.course.id == courseID) {
            course = &definition;
            break;
        }
    }
    // The version must match exactly, because the attempt takes its course from the content and
    // not from the postcard. The search stops at the first course with the id, so a later entry
    // with the same id is not considered.
    if (!course || course->course.version != courseVersion) {
        throw StorageError::invalid("This postcard's course is not in this build.");
    }
    RavuzUzov::RaceAttempt attempt;
    attempt.id = id.text();
    attempt.eventID = eventID;
    attempt.seed = seed;
    attempt.contentVersion = contentVersion;
    attempt.rulesVersion = rulesVersion;
    attempt.course = course->course;
    attempt.player = player.participant();
    attempt.rival = rival.participant();
    return attempt;
}

// Rebuilds the look from bare ids. Without a list, or without depth content, the result is an
// empty look.
CosmeticLook Postcard::look(const RavuzUzov::GameContent& content) const {
    CosmeticLook out;
    if (lookIDs && content.depth) {
        for (const auto& lookID : *lookIDs) {
            const auto cosmetic = content.depth->cosmetic(lookID);
            // An id the catalogue does not know, or one whose slot is not a vehicle slot, is
            // passed over so that the rest of the look still shows.
            if (!cosmetic || !RavuzUzov::CosmeticSlots::isVehicleSlot(cosmetic->slot)) continue;
            // `emplace` does not overwrite, so when two ids share a slot the first in the list
            // wins.
            out.equipped.emplace(std::string(RavuzUzov::CosmeticSlots::rawValue(cosmetic->slot)), lookID);
        }
    }
    // Depends on the rebuilt slots, not on the stored number: if the number cosmetic was skipped
    // above, the number is dropped too. With the cosmetic but no stored number it is 0.
    if (out.equipped.contains("number")) out.number = number.value_or(0);
    return out;
}

void fromJson(const Json::Reader& reader, Postcard::Racer& out) {
    out.vehicleID = reader.get<std::string>("v");
    // The values have no names in the JSON, only positions: speed, acceleration, handling,
    // ruggedness. Both writers must keep this order, and the order launch, corner, rough, floor,
    // straight for the five modifiers.
    const auto s = readNumbers(reader.field("s"), 4);
    out.statistics = RavuzUzov::VehicleStatistics{s[0], s[1], s[2], s[3]};
    out.modifiers.reset();
    if (const auto m = reader.optionalField("m")) {
        const auto values = readNumbers(*m, 5);
        out.modifiers = RavuzUzov::RaceModifiers{values[0], values[1], values[2], values[3], values[4]};
    }
    out.level = reader.getOptional<std::int64_t>("l");
}

Json::Value toJson(const Postcard::Racer& value) {
    const auto& s = value.statistics;
    Json::Value statistics = Json::Value::array(
        {Json::real(s.speed), Json::real(s.acceleration), Json::real(s.handling), Json::real(s.ruggedness)});
    Json::ObjectWriter writer;
    writer.put("v", value.vehicleID).putValue("s", std::move(statistics)).putOptional("l", value.level);
    if (value.modifiers) {
        const auto& m = *value.modifiers;
        writer.putValue("m", Json::Value::array({Json::real(m.launch), Json::real(m.corner), Json::real(m.rough),
                                                 Json::real(m.floor), Json::real(m.straight)}));
    }
    return writer.take();
}

void fromJson(const Json::Reader& reader, Postcard& out) {
    out.id = reader.get<RavuzUzov::Uuid>("id");
    // Read as an integer, matching the whole seconds the writers produce.
    out.takenAt = Timestamp{static_cast<double>(reader.get<std::int64_t>("at"))};
    out.eventID = reader.get<std::string>("e");
    out.courseID = reader.get<std::string>("c");
    out.courseVersion = reader.get<std::int64_t>("cv");
    out.contentVersion = reader.get<std::int64_t>("k");
    out.rulesVersion = reader.get<std::int64_t>("r");
    out.seed = reader.get<std::uint64_t>("s");
    out.winsAtStart = reader.get<std::int64_t>("w");
    out.player = reader.get<Postcard::Racer>("p");
    out.rival = reader.get<Postcard::Racer>("z");
    const auto& letter = reader.get<std::string>("o");
    if (letter == "w") {
        out.outcome = RaceOutcome::playerWin;
    } else if (letter == "l") {
        out.outcome = RaceOutcome::rivalWin;
    } else if (letter == "t") {
        out.outcome = RaceOutcome::tie;
    } else {
        // An unknown letter is refused here, since no outcome could hold it for `validate` to find
        // later.
        throw invalidPostcard();
    }
    out.marginHundredths = reader.get<std::int64_t>("d");
    out.lookIDs = reader.getOptional<std::vector<std::string>>("look");
    out.number = reader.getOptional<std::int64_t>("n");
    out.shine = reader.getOptional<std::int64_t>("sh");
}

Json::Value toJson(const Postcard& value) {
    const auto seconds = wholeSeconds(value.takenAt);
    // Happens for a time that is not finite or whose floor does not fit in 64 bits. A fraction is
    // no error; it is floored away.
    if (!seconds) throw Json::EncodeError("a postcard time must be a representable whole second");
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("at", *seconds)
        .put("e", value.eventID)
        .put("c", value.courseID)
        .put("cv", value.courseVersion)
        .put("k", value.contentVersion)
        .put("r", value.rulesVersion)
        .put("s", value.seed)
        .put("w", value.winsAtStart)
        .put("p", value.player)
        .put("z", value.rival)
        .put("o", std::string(outcomeLetter(value.outcome)))
        .put("d", value.marginHundredths)
        .putOptional("look", value.lookIDs)
        .putOptional("n", value.number)
        .putOptional("sh", value.shine)
        .take();
}

namespace {

// `toJson(Postcard::Racer)` above, members in sorted order; the two lists keep their order.
void appendPostcardRacerText(std::string& out, const Postcard::Racer& value) {
    const auto list = [&](std::initializer_list<double> values) {
        Json::appendList(out, values, [](std::string& text, double value) { Json::appendReal(text, value); });
    };
    // "l" and "m" are optional and sort before "s", so each brings its own trailing comma. "s"
    // always follows, so no comma is left hanging: a level of 3 alone gives
    // `{"l":3,"s":[...],"v":...}`.
    out.push_back('{');
    if (value.level) {
        out += "\"l\":";
        Json::appendInteger(out, *value.level);
        out.push_back(',');
    }
    if (value.modifiers) {
        const auto& m = *value.modifiers;
        out += "\"m\":";
        list({m.launch, m.corner, m.rough, m.floor, m.straight});
        out.push_back(',');
    }
    const auto& s = value.statistics;
    out += "\"s\":";
    list({s.speed, s.acceleration, s.handling, s.ruggedness});
    out += ",\"v\":";
    Json::appendQuoted(out, value.vehicleID);
    out.push_back('}');
}

}  // namespace

void appendPostcardText(std::string& out, const Postcard& value) {
    // The members of `toJson` above, in the sorted order the tree writes them.
    const auto seconds = wholeSeconds(value.takenAt);
    // Tested before the first append, so `out` is unchanged when this throws.
    if (!seconds) throw Json::EncodeError("a postcard time must be a representable whole second");
    // "at" sorts first and is always present, so every later member, optional or not, can begin
    // with its comma.
    out += "{\"at\":";
    Json::appendInteger(out, *seconds);
    out += ",\"c\":";
    Json::appendQuoted(out, value.courseID);
    out += ",\"cv\":";
    Json::appendInteger(out, value.courseVersion);
    out += ",\"d\":";
    Json::appendInteger(out, value.marginHundredths);
    out += ",\"e\":";
    Json::appendQuoted(out, value.eventID);
    out += ",\"id\":";
    Json::appendQuoted(out, value.id);
    out += ",\"k\":";
    Json::appendInteger(out, value.contentVersion);
    if (value.lookIDs) {
        out += ",\"look\":";
        Json::appendList(out, *value.lookIDs,
                         [](std::string& text, const std::string& lookID) { Json::appendQuoted(text, lookID); });
    }
    if (value.number) {
        out += ",\"n\":";
        Json::appendInteger(out, *value.number);
    }
    out += ",\"o\":";
    Json::appendQuoted(out, outcomeLetter(value.outcome));
    out += ",\"p\":";
    appendPostcardRacerText(out, value.player);
    out += ",\"r\":";
    Json::appendInteger(out, value.rulesVersion);
    out += ",\"s\":";
    // The seed uses the full unsigned 64-bit range, whose upper half does not fit the signed
    // integers used for the other numbers.
    Json::appendUnsigned(out, value.seed);
    if (value.shine) {
        out += ",\"sh\":";
        Json::appendInteger(out, *value.shine);
    }
    out += ",\"w\":";
    Json::appendInteger(out, value.winsAtStart);
    out += ",\"z\":";
    appendPostcardRacerText(out, value.rival);
    out.push_back('}');
}

}  // namespace RacerStorage
