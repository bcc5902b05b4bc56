#pragma once
// The race side of the shell model: the commands that start a showdown, open the captured
// race for playback, settle it when the playback ends and keep every race command the
// store could not confirm, so that it is sent again under the same operation ID; the
// result presentation; and the result's timed cues. It never decides an outcome: the
// reducer simulates the race when the start is applied, and this only replays and records
// what the store holds. Main thread only; the shell model owns one and implements its host.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerUI/RaceModel/PendingRaceSettle.h"
#include "RacerUI/RaceModel/PendingRaceStart.h"
#include "RacerUI/RaceModel/RaceFlowHost.h"
#include "RacerUI/RaceModel/RaceNote.h"
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"
#include "RacerUI/RaceModel/ShowdownPreview.h"
#include "RavuzUzov/Base/RandomSource.h"
#include "RavuzUzov/Base/Uuid.h"

#include <QObject>
#include <QString>

#include "RacerUI/RaceModel/RaceResultCuePlayer.h"

namespace RacerUI {

class RacerRacePlayback;

class RacerRaceFlow : public QObject, private RaceResultCueHost {
    Q_OBJECT
    Q_PROPERTY(bool isRaceBusy READ isRaceBusy NOTIFY isRaceBusyChanged)
    Q_PROPERTY(QString raceNote READ raceNoteName NOTIFY raceNoteChanged)

public:
    using Clearing = std::function<void(RacerRaceFlow&)>;

    // The playback's countdown before the start signal.
    static constexpr double countdownSeconds = 3.0;

    // `random` gives the new operation and race IDs and the race seed (the secure source in
    // the application). Both references outlive the flow.
    RacerRaceFlow(RaceFlowHost& host, RavuzUzov::RandomSource& random, QObject* parent = nullptr);
    ~RacerRaceFlow() override;

    // MARK: Observable state (each setter notifies only on a change)

    const std::map<RavuzUzov::Uuid, PendingRaceStart>& pendingRaceStart() const { return pendingRaceStart_; }
    void setPendingRaceStart(std::map<RavuzUzov::Uuid, PendingRaceStart> value);
    const std::map<RavuzUzov::Uuid, PendingRaceSettle>& pendingRaceSettle() const { return pendingRaceSettle_; }
    void setPendingRaceSettle(std::map<RavuzUzov::Uuid, PendingRaceSettle> value);
    std::optional<RaceNote> raceNote() const { return raceNote_; }
    void setRaceNote(std::optional<RaceNote> value);
    bool isRaceBusy() const { return isRaceBusy_; }
    QString raceNoteName() const;

    // MARK: Commands

    // Starts a showdown for the racer on the confirmation sheet or, when a captured race
    // exists, opens it. Every check that fails ends it silently.
    void startRace(const std::optional<RavuzUzov::Uuid>& profileID);
    // Sends one race command and answers its receipt, or none when it was refused, its
    // outcome is unknown, or the reload after it failed.
    std::optional<RacerStorage::MutationReceipt> runRace(const RacerStorage::ProfileCommand& command,
                                                         const RavuzUzov::Uuid& operationID,
                                                         const RavuzUzov::Uuid& profileID, const Clearing& clearing);
    // Builds the playback of the racer's captured race and shows the race screen.
    void openActiveRace(const std::optional<RavuzUzov::Uuid>& profileID);
    // A playback of this race ended: show its result and settle it. False when the racer on
    // screen holds no such race.
    bool completeRace(const RavuzUzov::Uuid& raceID, const RavuzUzov::Uuid& profileID);
    void settleRace(const RavuzUzov::Uuid& raceID, const RavuzUzov::Uuid& profileID);
    // The way out of the race and result screens.
    void leaveRace();

    // The receipt of the race's settlement with the earliest commit time, or none.
    static std::optional<RacerStorage::MutationReceipt> settleReceipt(const RacerStorage::SavedRace& race,
                                                                      const RacerStorage::ProfileState& profile);

    // MARK: Result

    RaceResultPresentation resultPresentation(const RacerStorage::SavedRace& race,
                                              const std::optional<RacerStorage::MutationReceipt>& receipt);
    std::string courseName(const std::string& courseID) const;
    std::optional<RavuzUzov::CupKind> raceCup(bool settled, RavuzUzov::RaceOutcome outcome,
                                              const RacerStorage::SavedRace& race) const;
    // Plays the cues of the settled result on screen, cancelling any cue task before it.
    void playResultCues();
    void cancelResultCues() { cuePlayer_.cancel(); }
    // The route is the result and it shows this race's result.
    bool isShowingResult(const RavuzUzov::Uuid& raceID) const override;
    // The cue task's player; tests and the app install its sleep.
    RaceResultCuePlayer& resultCuePlayer() { return cuePlayer_; }

    // MARK: Readiness and the next showdown (read at the moment they are asked)

    RaceReadiness raceReadiness() const;
    std::optional<HomeRaceStatus> homeRaceStatus() const;
    std::optional<std::int64_t> affordableSpeedUpgradeUnits() const;
    QString showdownHintLine(HomeRaceStatus status) const;
    QString coinsNeededLine() const;
    std::optional<ShowdownPreview> nextShowdownPreview() const;
    // The rival's challenge when the preview appears: its cue, then its line spoken.
    void playShowdownChallenge();

signals:
    void pendingRaceStartChanged();
    void pendingRaceSettleChanged();
    void raceNoteChanged();
    void isRaceBusyChanged();

private:
    void setIsRaceBusy(bool value);
    void eraseStart(const RavuzUzov::Uuid& profileID);
    void eraseSettle(const RavuzUzov::Uuid& profileID);
    std::shared_ptr<RacerRacePlayback> makePlayback(const RacerStorage::ProfileState& profile,
                                                    const RacerStorage::SavedRace& race);
    std::int64_t raceSeason(std::int64_t winsAtStart) const;
    void onPlaybackComplete(RacerRacePlayback* playback);

    // RaceResultCueHost
    bool isAudioMuted() const override { return host_.isAudioMuted(); }
    void playCue(RacerRendering::RacerCue cue) override { host_.playCue(cue); }
    void speak(const std::string& text) override { host_.speak(text); }

    RaceFlowHost& host_;
    RavuzUzov::RandomSource& random_;
    OrreryCore::OrreryLogger logger_{"racer.race"};
    RaceResultCuePlayer cuePlayer_;

    std::map<RavuzUzov::Uuid, PendingRaceStart> pendingRaceStart_;
    std::map<RavuzUzov::Uuid, PendingRaceSettle> pendingRaceSettle_;
    std::optional<RaceNote> raceNote_;
    bool isRaceBusy_ = false;
};

}  // namespace RacerUI
