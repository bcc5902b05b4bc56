#pragma once
// What the collections need of the shell that holds them: the edition, the loaded catalogue,
// the current racer with its experience level, the device's season and sticker memory store,
// and the game audio's cues. The shell model implements it; tests implement it with a fake.

#include <cstdint>
#include <optional>

#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"

namespace RacerUI {

class CollectionsHost {
public:
    virtual ~CollectionsHost() = default;

    virtual RavuzUzov::RacerTheme theme() const = 0;
    // None until the catalogue is loaded.
    virtual const RavuzUzov::GameContent* content() const = 0;
    // None while no racer is chosen.
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    // The current racer's experience level; none without a racer or a catalogue.
    virtual std::optional<std::int64_t> experienceLevel() const = 0;
    // Writes the season memory through the profile session; nothing without a session, and a
    // failed write is dropped (the next change writes it again).
    virtual void saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata& metadata) = 0;
    // Writes the sticker queue through the profile session; nothing without a session, and a
    // failed write is dropped (the queue in memory stays as it is).
    virtual void saveStickerMetadata(const RacerStorage::LocalStickerMetadata& metadata) = 0;
    // Plays a cue through the sound host's audio.
    virtual void playCue(RacerRendering::RacerCue cue) = 0;
};

}  // namespace RacerUI
