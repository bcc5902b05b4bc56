/*
 * Builds, checks and converts the settings of one racer. The constructor derives a full set of
 * choices from an age band. Checking is a separate step: neither the constructor nor fromJson
 * calls validate, so a caller that needs checked settings must do so. JSON is produced in two
 * ways, as a tree by toJson and straight into a string by appendSettingsText, so a member added to
 * one has to be added to the other and to fromJson.
 */
#include "RacerStorage/Profile/ProfileSettings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "RacerStorage/Profile/PracticeText.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/JsonText.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerStorage {

using RavuzUzov::PracticeSelection;

ProfileSettings::ProfileSettings(std::string name, std::string avatar, RavuzUzov::AgeBand ageBand)
    : name(std::move(name)),
      avatar(std::move(avatar)),
      ageBand(ageBand),
      multiplier(RavuzUzov::EffortMultiplier::create(RavuzUzov::defaultMultiplier(ageBand))),
      allowedSelections(PracticeSelection::allCases().begin(), PracticeSelection::allCases().end()) {}

void ProfileSettings::validate() const {
    using RavuzUzov::Text::characterCount;
    // Trimming serves only the blank test. The length is counted on the name as stored, so spaces
    // around it use up part of the 60.
    const bool nameValid = !RavuzUzov::Text::trimmingWhitespaceAndNewlines(name).empty() &&
                           characterCount(name) <= maximumNameCharacters;
    // The avatar is not trimmed, so one made only of spaces counts as filled.
    const bool avatarValid = !avatar.empty() && characterCount(avatar) <= maximumAvatarCharacters;
    const bool selectionsValid = !allowedSelections.empty() && allowedSelections.size() <= 12;
    if (!nameValid || !avatarValid || !selectionsValid) throw StorageError::invalid("Invalid profile settings.");
    const auto units = multiplier.quarterUnits();
    // Both bounds are allowed values; only units outside them throw.
    if (units < RavuzUzov::EffortMultiplier::minimumQuarterUnits ||
        units > RavuzUzov::EffortMultiplier::maximumQuarterUnits) {
        throw RavuzUzov::PracticeRuleError::invalidMultiplier();
    }
}

Json::Value encodeSelectionSet(const std::set<PracticeSelection>& set) {
    std::vector<std::pair<std::string, Json::Value>> elements;
    elements.reserve(set.size());
    for (const auto& selection : set) {
        auto value = Json::encode(selection);
        // The text is the sort key. std::move is only a cast here, and the value is emptied when
        // the pair is built, after dump has returned, so it is still whole when dumped.
        elements.emplace_back(Json::dump(value), std::move(value));
    }
    // The set iterates in the order of PracticeSelection itself, which need not be the order of
    // the texts, hence this second sort.
    std::sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json::Value out = Json::Value::array();
    for (auto& element : elements) out.push_back(std::move(element.second));
    return out;
}

std::set<PracticeSelection> decodeSelectionSet(const Json::Reader& reader) {
    std::set<PracticeSelection> out;
    const std::size_t n = reader.size();
    // Inserting into a set merges repeats, so validate counts distinct selections: a list of 13
    // with one repeat arrives as 12 and passes the size test.
    for (std::size_t i = 0; i < n; ++i) out.insert(reader.element(i).as<PracticeSelection>());
    return out;
}

void fromJson(const Json::Reader& reader, ProfileSettings& out) {
    out.name = reader.get<std::string>("name");
    out.avatar = reader.get<std::string>("avatar");
    out.ageBand = reader.get<RavuzUzov::AgeBand>("ageBand");
    out.multiplier = reader.get<RavuzUzov::EffortMultiplier>("multiplier");
    out.allowedSelections = decodeSelectionSet(reader.field("allowedSelections"));
    out.soundEnabled = reader.get<bool>("soundEnabled");
    // soundEnabled has to be read before these two, as it is their fallback: with sound false and
    // no "musicEnabled", music becomes false, not the struct's default of true.
    out.musicEnabled = reader.getOptional<bool>("musicEnabled").value_or(out.soundEnabled);
    out.effectsEnabled = reader.getOptional<bool>("effectsEnabled").value_or(out.soundEnabled);
    out.reducedMotion = reader.get<bool>("reducedMotion");
    out.spokenProblems = reader.get<bool>("spokenProblems");
    out.largerText = reader.getOptional<bool>("largerText").value_or(false);
}

Json::Value toJson(const ProfileSettings& value) {
    return Json::ObjectWriter()
        .put("name", value.name)
        .put("avatar", value.avatar)
        .put("ageBand", value.ageBand)
        .put("multiplier", value.multiplier)
        .putValue("allowedSelections", encodeSelectionSet(value.allowedSelections))
        .put("soundEnabled", value.soundEnabled)
        .put("musicEnabled", value.musicEnabled)
        .put("effectsEnabled", value.effectsEnabled)
        .put("reducedMotion", value.reducedMotion)
        .put("spokenProblems", value.spokenProblems)
        .put("largerText", value.largerText)
        .take();
}

void appendSettingsText(std::string& out, const ProfileSettings& value) {
    // The members of `toJson` above, in the sorted order the tree writes them; the allowed
    // selections sorted by their texts, as `encodeSelectionSet` sorts them.
    std::vector<std::string> selections;
    selections.reserve(value.allowedSelections.size());
    for (const auto& selection : value.allowedSelections) {
        // emplace_back returns the new empty string, so each text is built in place inside the
        // vector.
        appendSelectionText(selections.emplace_back(), selection);
    }
    std::sort(selections.begin(), selections.end());
    // Every member here is always written, so the commas can be part of the fixed key texts.
    out += "{\"ageBand\":";
    Json::appendQuoted(out, Json::rawValue(value.ageBand));
    out += ",\"allowedSelections\":";
    // The selections are JSON texts already and are added as they are; quoting them would turn
    // them into JSON strings.
    Json::appendList(out, selections, [](std::string& text, const std::string& selection) { text += selection; });
    out += ",\"avatar\":";
    Json::appendQuoted(out, value.avatar);
    out += ",\"effectsEnabled\":";
    Json::appendBool(out, value.effectsEnabled);
    out += ",\"largerText\":";
    Json::appendBool(out, value.largerText);
    out += ",\"multiplier\":";
    appendMultiplierText(out, value.multiplier);
    out += ",\"musicEnabled\":";
    Json::appendBool(out, value.musicEnabled);
    out += ",\"name\":";
    Json::appendQuoted(out, value.name);
    out += ",\"reducedMotion\":";
    Json::appendBool(out, value.reducedMotion);
    out += ",\"soundEnabled\":";
    Json::appendBool(out, value.soundEnabled);
    out += ",\"spokenProblems\":";
    Json::appendBool(out, value.spokenProblems);
    out += '}';
}

}  // namespace RacerStorage
