/*
 * Lets the race flow and the confirmation sheet work on one shell model through two narrow
 * interfaces. Nearly every call goes straight to the model or one of its feature models, or to a
 * free function for rival and course texts, so the host keeps hardly any state. What it does keep
 * is the command object for the last race session asked for and a copy of the next event's course,
 * both overwritten by later calls. Several answers are bare pointers into the model or into this
 * host, to be used at once and asked for again after a reload or a new presentation. Season and
 * rollup answers are filtered by race and current racer.
 */
#pragma once
// The shell model as the race flow and the confirmation sheet's actions see it: the current
// racer, the profile session's race path, the reload, the presentation and route, the sound
// host, the randomness of new races, and the rival and experience of the home feature.

#include <optional>

#include "RacerUI/RaceConfirmation/RaceConfirmationActions.h"
#include "RacerUI/RaceModel/RaceFlowHost.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace RacerUI {

class RacerShellModel;

// One object serves both interfaces, so the flow and the sheet see the same racer and the same
// presentation. The reference and unique_ptr members rule out copying and assignment; pass the
// host by reference.
class ShellRaceHost final : public RaceFlowHost, public RaceConfirmationHost {
public:
    // The model is only referred to, here and in random_, so it must outlive the host.
    explicit ShellRaceHost(RacerShellModel& model) : model_(model), random_(model) {}

    // The model's race randomness, read at every draw so that it can be replaced.
    RavuzUzov::RandomSource& random() { return random_; }

    // RaceFlowHost
    const RacerStorage::ProfileState* currentProfile() const override;
    RaceCommandSession* raceSession() override;
    bool isLoadFailed() const override;
    bool reloadDurableState() override;
    bool isMeterFull() const override;
    std::string errorMessage(const std::exception& error) const override;
    void setError(std::optional<std::string> message) override;
    std::optional<std::string> currentError() const override;
    RavuzUzov::RacerTheme theme() const override;
    const RavuzUzov::GameContent* content() const override;
    std::string vehicleName(const std::string& vehicleID) const override;
    std::optional<RavuzUzov::AssignedEvent> nextEvent() const override;
    const RavuzUzov::CourseDefinition* nextEventCourse() const override;
    std::string nextEventName() const override;
    RacePresentationKind racePresentationKind() const override;
    RacerRacePlayback* presentedPlayback() const override;
    const RaceResultPresentation* presentedResult() const override;
    // The caller may keep its own share of the playback; the model holds another for as long as
    // the playback is presented.
    void presentRacing(std::shared_ptr<RacerRacePlayback> playback) override;
    void presentResult(RaceResultPresentation result) override;
    void stopRacePlayback() override;
    void setRoute(RaceFlowRoute route) override;
    bool isRouteResult() const override;
    std::unique_ptr<RacerRendering::RaceRenderer> makeRaceRenderer(const RacerRendering::RaceSceneSetup& setup) override;
    std::weak_ptr<RacePlaybackSound> playbackSound() override;
    bool isAudioMuted() const override;
    void playCue(RacerRendering::RacerCue cue) override;
    void speak(const std::string& text) override;
    void stopSpeaking() override;
    std::vector<std::string> raceItemSlots() const override;
    bool showsPreviewItems() const override;
    void clearRaceItemChoices(const RavuzUzov::Uuid& profileID) override;
    std::optional<std::string> itemHelpLine(const RacerStorage::SavedRace& race) const override;
    std::vector<std::string> resultItems(const RacerStorage::SavedRace& race,
                                         const std::optional<RacerStorage::MutationReceipt>& receipt) const override;
    void noteOpenedSlots(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) override;
    RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const override;
    std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const override;
    void closePostcardReplay() override;
    std::optional<std::int64_t> upgradePrice(const std::string& vehicleID, std::int64_t level) const override;
    std::optional<std::string> turboHint(const std::optional<std::string>& vehicleID,
                                         const std::vector<RavuzUzov::VehicleCharacteristic>& stats) const override;
    ShowdownHint showdownHint(std::optional<RavuzUzov::CourseStyle> style, const std::string& courseName) const override;
    std::optional<RavuzUzov::RaceParticipant> zeroMachine() const override;
    std::vector<std::string> zeroLines(AgentZeroSituation situation, RavuzUzov::RacerTheme theme, std::int64_t tier,
                                       const std::string& courseName, std::int64_t season,
                                       std::int64_t level) const override;
    AgentZeroMachine zeroMachineForEvent(const std::string& eventID, RavuzUzov::RacerTheme theme) const override;
    std::string coursePreviewLine(RavuzUzov::CourseStyle style, RavuzUzov::RacerTheme theme) const override;
    std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress() const override;
    std::optional<std::int64_t> agentZeroLevel() const override;
    std::optional<ExperienceGain> experienceGain(const RacerStorage::SavedRace& race) const override;
    void noteLevelUp(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) override;
    std::optional<LevelUpEvent> levelUp() const override;
    std::optional<std::string> agentZeroRecordText(const RacerStorage::RaceRecord& record) const override;
    void raceEvents(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) override;
    std::optional<std::string> seasonStartLine(const RavuzUzov::Uuid& raceID) const override;
    std::string seasonCourseName(const std::string& courseName, RacerRendering::RaceLook look) const override;
    // This and the next two look at the presented result, so they answer false or nothing until
    // presentResult has been called. seasonStartLine takes the race id instead and needs no
    // presented result.
    bool hasRollups() const override;
    bool hasSeasonStart() const override;
    std::optional<ResultSeasonStart> resultSeasonStart() const override;

    // RaceConfirmationHost (reloadDurableState above serves both)
    std::optional<RaceStartReview> raceStartReview(const std::optional<RavuzUzov::Uuid>& profileID) override;
    bool isRaceBusy() const override;
    RaceReadiness raceReadiness() const override;
    std::optional<RavuzUzov::Uuid> currentProfileID() const override;
    void startRace(const RavuzUzov::Uuid& profileID) override;
    bool hasActiveRace() const override;
    std::optional<RavuzUzov::Uuid> presentedPlaybackProfileID() const override;
    void showPreview() override;

private:
    // Stands between the race code and the model's source, so that the reference given out by
    // random() stays the same while the source behind it can change.
    class ModelRandom final : public RavuzUzov::RandomSource {
    public:
        explicit ModelRandom(RacerShellModel& model) : model_(model) {}
        void fill(std::span<std::uint8_t> bytes) override;

    private:
        // A nested class has no access to the outer object's members by itself, hence a reference
        // of its own.
        RacerShellModel& model_;
    };

    // Being a reference, it does not become const in const methods, which can therefore still call
    // the model's non-const operations.
    RacerShellModel& model_;
    ModelRandom random_;
    // Null until raceSession first finds a session. It owns what that method's bare pointer leads
    // to.
    std::unique_ptr<RaceCommandSession> commands_;
    // The course of the next event as last asked, so that a pointer to it can be answered.
    mutable std::optional<RavuzUzov::CourseDefinition> nextCourse_;
};

}  // namespace RacerUI
