/*
 * Copies six switches between a full ProfileSettings, this smaller struct and JSON. A change is
 * carried as a whole value: it is built or decoded first, then applyTo writes it over settings
 * that already hold the other fields. Both JSON functions use the same key strings, so a key
 * renamed on one side alone breaks the round trip.
 */
#include "RacerStorage/Session/ProfilePreferences.h"

#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage {

// Six bools in a row: two swapped arguments still compile, so callers must keep exactly this
// order.
ProfilePreferences::ProfilePreferences(bool soundEnabled, bool musicEnabled, bool effectsEnabled, bool reducedMotion,
                                       bool spokenProblems, bool largerText)
    : soundEnabled(soundEnabled),
      musicEnabled(musicEnabled),
      effectsEnabled(effectsEnabled),
      reducedMotion(reducedMotion),
      spokenProblems(spokenProblems),
      largerText(largerText) {}

ProfilePreferences::ProfilePreferences(const ProfileSettings& settings)
    : ProfilePreferences(settings.soundEnabled, settings.musicEnabled, settings.effectsEnabled, settings.reducedMotion,
                         settings.spokenProblems, settings.largerText) {}

void ProfilePreferences::applyTo(ProfileSettings& settings) const {
    // All six are written, changed or not, so a caller altering one switch must start from the
    // racer's current values.
    settings.soundEnabled = soundEnabled;
    settings.musicEnabled = musicEnabled;
    settings.effectsEnabled = effectsEnabled;
    settings.reducedMotion = reducedMotion;
    settings.spokenProblems = spokenProblems;
    settings.largerText = largerText;
}

void fromJson(const Json::Reader& reader, ProfilePreferences& out) {
    // Fields are filled one by one; if a later read throws, the earlier ones are already
    // overwritten.
    out.soundEnabled = reader.get<bool>("soundEnabled");
    out.musicEnabled = reader.get<bool>("musicEnabled");
    out.effectsEnabled = reader.get<bool>("effectsEnabled");
    out.reducedMotion = reader.get<bool>("reducedMotion");
    out.spokenProblems = reader.get<bool>("spokenProblems");
    out.largerText = reader.get<bool>("largerText");
}

Json::Value toJson(const ProfilePreferences& value) {
    return Json::ObjectWriter()
        .put("soundEnabled", value.soundEnabled)
        .put("musicEnabled", value.musicEnabled)
        .put("effectsEnabled", value.effectsEnabled)
        .put("reducedMotion", value.reducedMotion)
        .put("spokenProblems", value.spokenProblems)
        .put("largerText", value.largerText)
        .take();
}

}  // namespace RacerStorage
