#pragma once
// What the collections need of the shell that holds them: the edition, the loaded catalogue,
// the current racer with its experience level, the device's season and sticker memory store,
// the game audio's cues, and for the sticker book and its album: the way to the sticker book's
// screen, the names of courses and vehicles, whether the pit stop is open, a vehicle's drawn
// look, Zarov Edur's machine at an event, the album's command, the sentence shown to the child
// and the race screen that plays a postcard; and what the trophy room shows of the race flow.
// The shell model implements it; tests implement it with a fake.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <string>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerStorage/Profile/CosmeticLook.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerUI/Collections/PostcardReplay.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"
#include "RacerUI/Collections/TrophyRoom.h"
#include "RacerUI/Kit/TrophyRoomRows.h"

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

    // --- The sticker book and the album ----------------------------------------------------
    // A host without the sticker book's screen (a gallery's sample, a test of another part)
    // keeps these: no route, the IDs as names, a closed pit stop, the standard look, no album
    // command and no replay.
    // Shows the sticker book's screen unless it shows already.
    virtual void showStickerBook() {}
    // The edition's name of a course (its ID when the catalogue has none) and of a vehicle.
    virtual std::string courseName(const std::string& courseID) const { return courseID; }
    virtual std::string vehicleName(const std::string& vehicleID) const { return vehicleID; }
    // Whether the current racer's pit stop is open (false without a racer).
    virtual bool isPitStopOpen() const { return false; }
    // A vehicle drawn in stored cosmetics with a Shine level, named on its plate by the
    // current racer unless that racer hides the name.
    virtual RacerRendering::RaceVehicleLook raceVehicleLook(const RacerStorage::CosmeticLook&,
                                                            std::optional<std::int64_t>) const {
        return RacerRendering::RaceVehicleLook::standard();
    }
    // The body name of the machine Zarov Edur drives at an event in the edition.
    virtual std::string zeroMachineBody(const std::string&) const { return "balanced"; }
    // Runs an album command for the racer through the shell's one path of racer actions: the
    // command under a fresh command ID, a reload, and on failure the log line, a second reload
    // and the sentence in the shell's error. Nothing without a profile session.
    virtual void performAlbumCommand(const RacerStorage::ProfileCommand&, const RavuzUzov::Uuid&) {}
    // The sentence shown to the child.
    virtual void setError(std::optional<std::string>) {}
    // Plays a postcard's race on the race screen in place of whatever it shows.
    virtual void presentPostcardReplay(PostcardReplay) {}

    // --- The trophy room -------------------------------------------------------------------
    // A host without the trophy room's screen keeps these: no shelves, no races, no record, no
    // result and no cabinet look.
    // The current racer's trophy shelves (every slot at 0 without a racer) and newest settled
    // races, at most `limit`.
    virtual std::vector<TrophyShelf> trophyShelves() const { return {}; }
    virtual std::vector<RecentRaceRow> recentRaces(std::int64_t) const { return {}; }
    // The current racer's head-to-head record line ("You 3 · Zero 1"); none without a racer
    // or before the first settled race.
    virtual std::optional<std::string> raceRecordText() const { return std::nullopt; }
    // The race result on screen; none while no result is shown.
    virtual std::optional<ShownRaceResult> shownRaceResult() const { return std::nullopt; }
    // The current racer's equipped trophy-cabinet look; none when nothing is equipped.
    virtual std::optional<RavuzUzov::CosmeticDefinition> cabinetCosmetic() const { return std::nullopt; }
};

}  // namespace RacerUI
