#pragma once
// What the race flow needs of the shell model that holds it: the current racer, the
// session, the reload, the error wording, the race presentation and route, the sound host,
// and the services of the neighbouring subsystems. The shell model implements it; tests
// implement it with a scripted fake.
//
// The services of the items, looks and collections subsystems are virtual with a neutral
// default here, which the flow's tests keep; the shell model overrides them.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"

#include "RacerRendering/RacePresentation/RaceCameraMode.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"
#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerRendering/SpriteRaceRenderer/RaceRenderer.h"
#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerUI/RaceModel/ResultSeasonStart.h"
#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RacerUI/Kit/AgentZeroSituation.h"
#include "RacerUI/Kit/ExperienceGain.h"
#include "RacerUI/Kit/LevelUpEvent.h"
#include "RacerUI/Kit/ShowdownHint.h"
#include "RacerUI/RaceModel/RaceCommandSession.h"
#include "RacerUI/RaceModel/RacePlaybackSound.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"

namespace RacerUI {

class RacerRacePlayback;

// The routes the race flow moves to.
enum class RaceFlowRoute { home, race, result };

enum class RacePresentationKind { idle, racing, postcard, result };

class RaceFlowHost {
public:
    virtual ~RaceFlowHost() = default;

    // MARK: The shell model

    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    // None without a profile session.
    virtual RaceCommandSession* raceSession() = 0;
    virtual bool isLoadFailed() const = 0;
    // Reloads the racers from the session; false (with the reload's own report) on failure.
    virtual bool reloadDurableState() = 0;
    virtual bool isMeterFull() const = 0;
    // The sentence of an error: a session error's by its kind, any other the general one.
    virtual std::string errorMessage(const std::exception& error) const = 0;
    virtual void setError(std::optional<std::string> message) = 0;
    // The error sentence on screen; none without one.
    virtual std::optional<std::string> currentError() const = 0;
    virtual RavuzUzov::RacerTheme theme() const = 0;
    virtual const RavuzUzov::GameContent* content() const = 0;
    virtual std::string vehicleName(const std::string& vehicleID) const = 0;
    // The catalogue event at the racer's progression index; none without one.
    virtual std::optional<RavuzUzov::AssignedEvent> nextEvent() const = 0;
    // That event's course entry; null when the catalogue has none.
    virtual const RavuzUzov::CourseDefinition* nextEventCourse() const = 0;
    virtual std::string nextEventName() const = 0;

    virtual RacePresentationKind racePresentationKind() const = 0;
    // The playback of a racing or postcard presentation, else null.
    virtual RacerRacePlayback* presentedPlayback() const = 0;
    // The result of a result presentation, else null.
    virtual const RaceResultPresentation* presentedResult() const = 0;
    // Each replaces the presentation, stopping the playback it held.
    virtual void presentRacing(std::shared_ptr<RacerRacePlayback> playback) = 0;
    virtual void presentResult(RaceResultPresentation result) = 0;
    // Racing or postcard become idle; result and idle stay.
    virtual void stopRacePlayback() = 0;
    virtual void setRoute(RaceFlowRoute route) = 0;
    virtual bool isRouteResult() const = 0;

    // The renderer of a race: the installed factory's, else the standard sprite renderer.
    virtual std::unique_ptr<RacerRendering::RaceRenderer> makeRaceRenderer(const RacerRendering::RaceSceneSetup& setup);
    virtual RacerRendering::RaceCameraMode cameraMode() const;
    // The sound host's audio for a playback, held weakly by it.
    virtual std::weak_ptr<RacePlaybackSound> playbackSound() = 0;
    virtual bool isAudioMuted() const = 0;
    virtual void playCue(RacerRendering::RacerCue cue) = 0;
    // Speaks with the lively voice.
    virtual void speak(const std::string& text) = 0;
    virtual void stopSpeaking() = 0;

    // MARK: Seasons and cups (from the catalogue)

    // The catalogue's season rules, or the built-in ones without a catalogue.
    virtual RavuzUzov::SeasonRules seasonRules() const;
    // The edition's name of a cup; the built-in names without a catalogue.
    virtual std::string cupName(const RavuzUzov::CupKind& cup) const;

    // MARK: Rival and experience

    // The rival's candidate lines of a moment, never empty; the flow picks one.
    virtual std::vector<std::string> zeroLines(AgentZeroSituation situation, RavuzUzov::RacerTheme theme,
                                               std::int64_t tier, const std::string& courseName, std::int64_t season,
                                               std::int64_t level) const = 0;
    virtual AgentZeroMachine zeroMachineForEvent(const std::string& eventID, RavuzUzov::RacerTheme theme) const = 0;
    // The line that announces a course of that style.
    virtual std::string coursePreviewLine(RavuzUzov::CourseStyle style, RavuzUzov::RacerTheme theme) const = 0;
    // The current racer's experience; none without a racer or depth content.
    virtual std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress() const = 0;
    // The rival's level for the current racer; none without a racer or depth content.
    virtual std::optional<std::int64_t> agentZeroLevel() const = 0;
    // What a settled race of the current racer added; none when it cannot be told.
    virtual std::optional<ExperienceGain> experienceGain(const RacerStorage::SavedRace& race) const = 0;
    // After a race of the racer `profileID` was settled and its result published.
    virtual void noteLevelUp(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) = 0;
    // The level-up moment waiting to be shown, of whichever race and racer.
    virtual std::optional<LevelUpEvent> levelUp() const = 0;
    // The head-to-head record line; none before the first settled race.
    virtual std::optional<std::string> agentZeroRecordText(const RacerStorage::RaceRecord& record) const = 0;

    // MARK: Garage

    // Which strengths help on the course, the garage's advice. The base gives none (empty
    // text, no strengths, no symbol).
    virtual ShowdownHint showdownHint(std::optional<RavuzUzov::CourseStyle> style, const std::string& courseName) const;
    // The Turbo advice for the vehicle over the strengths a showdown hint names; none without
    // advice. The base gives none.
    virtual std::optional<std::string> turboHint(const std::optional<std::string>& vehicleID,
                                                 const std::vector<RavuzUzov::VehicleCharacteristic>& stats) const;

    // MARK: Items

    // What the current racer's next race takes along. The base packs nothing.
    virtual std::vector<std::string> raceItemSlots() const;
    // Whether the showdown preview shows its race items. The base shows none.
    virtual bool showsPreviewItems() const;
    // Forgets the racer's item choices once a race took them.
    virtual void clearRaceItemChoices(const RavuzUzov::Uuid& profileID) = 0;
    // The line about the item that helped most in a won race. The base gives none.
    virtual std::optional<std::string> itemHelpLine(const RacerStorage::SavedRace& race) const;
    // The items a settled race gave back. The base gives none.
    virtual std::vector<std::string> resultItems(const RacerStorage::SavedRace& race,
                                                 const std::optional<RacerStorage::MutationReceipt>& receipt) const;
    // After a settlement of the racer `profileID` applied now: the item slots the race
    // opened. The base announces nothing.
    virtual void noteOpenedSlots(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID);

    // MARK: Looks

    // The look the racer's vehicle is drawn in. The base gives the standard look.
    virtual RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const;
    // The current racer's cosmetic of a profile slot (the win celebration). The base gives none.
    virtual std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const;

    // MARK: Collections

    // The event's built-in machine or, for a season-book rival, that vehicle's art named
    // "Zero " + the edition's name of the vehicle (the event machine's name without one).
    virtual AgentZeroMachine agentZeroMachine(const std::string& eventID,
                                              const std::optional<RavuzUzov::RaceParticipant>& rival) const;
    // After a race of the racer `profileID` was settled: the season start and roll-ups it
    // made. The base makes none.
    virtual void raceEvents(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID);
    // The rival's line of the current racer's season start that this race began. The base
    // gives none.
    virtual std::optional<std::string> seasonStartLine(const RavuzUzov::Uuid& raceID) const;
    // The price in points units of an upgrade level; none when the level cannot be bought.
    // The base gives none.
    virtual std::optional<std::int64_t> upgradePrice(const std::string& vehicleID, std::int64_t level) const;
    // The rival of the racer's next showdown from the season book. The base gives none.
    virtual std::optional<RavuzUzov::RaceParticipant> zeroMachine() const;
    // The course name with the look's phrase. The base gives the name alone.
    virtual std::string seasonCourseName(const std::string& courseName, RacerRendering::RaceLook look) const;
    struct SeasonPosition {
        std::int64_t season = 1;
        std::int64_t number = 1;
    };
    // Season and showdown number (from 1) of the racer's next showdown.
    virtual SeasonPosition seasonPosition() const;
    // Ends a postcard replay and shows the postcards.
    virtual void closePostcardReplay() = 0;
    // The result's roll-ups and season start wait to be shown.
    virtual bool hasRollups() const = 0;
    virtual bool hasSeasonStart() const = 0;
    // The season card of the presented result's season start. The base gives none.
    virtual std::optional<ResultSeasonStart> resultSeasonStart() const;
};

}  // namespace RacerUI
