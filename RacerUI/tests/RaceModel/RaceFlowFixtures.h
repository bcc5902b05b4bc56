/*
 * Lets race flow tests run without real storage, screens or sound. FakeHost hands out a
 * ScriptedSession, which applies race commands to its own durable racer and can be told to fail
 * before or after applying one. The host keeps a separate copy of the racer, which follows the
 * store only through loadFromStore() or a successful reload, so a test can see the two drift
 * apart. Presentations, routes and cues end up in the host's fields and its log, where their order
 * can be checked.
 */
#pragma once
// A scripted store behind the race session and a shell-model host that records what the
// race flow does to it.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PlaybackFixtures.h"
#include "TestIDs.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/SessionError.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RacerUI/RaceModel/RaceFlowHost.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"

namespace RacerUI::FlowTests {

using RacerStorage::MutationReceipt;
using RacerStorage::ProfileCommand;
using RacerStorage::ProfileState;
using RacerStorage::SavedRace;
using RavuzUzov::Uuid;

using ModelTests::uuid;

// A captured race of the player-win fixture under `id`.
inline SavedRace capturedRace(const Uuid& id, std::int64_t winsAtStart = 0) {
    const auto result = PlaybackTests::playerWin();
    SavedRace race;
    // Only the race takes the caller's ID. attempt.id stays the fixture's fixed one, so races have
    // to be told apart by race.id.
    race.id = id;
    race.attempt = result.attempt;
    race.attempt.course.id = "turns-1";
    race.summary = result.summary;
    race.activeResult = result;
    // The attempt is held twice, in the race and inside activeResult. A different course ID has to
    // be set in both, or the copies would name different courses.
    race.activeResult->attempt.course.id = "turns-1";
    race.winsAtStart = winsAtStart;
    race.capturedTier = 1;
    return race;
}

// A racer who owns and selected "balanced".
inline ProfileState racer(const Uuid& id) {
    ProfileState state;
    state.id = id;
    // The selected ID and the key in economy.vehicles have to agree, or the racer would have
    // selected a vehicle that is not owned. The entry itself holds only default values.
    state.selectedVehicleID = "balanced";
    state.economy.vehicles["balanced"] = {};
    return state;
}

// The store: applies race commands to its own copy of the racer the way the reducer does
// in outline (a start captures the race, a settlement settles it), records every call, and
// answers a command ID it has applied with the receipt stored then.
struct ScriptedSession final : RaceCommandSession {
    // The two fields combine. The default applies and returns a receipt. Applying with a fail
    // models a command that was stored although the caller saw an error. Not applying with a fail
    // leaves the store untouched. Not applying without one returns an empty receipt.
    struct Step {
        bool applies = true;
        std::function<void()> fail;  // throws, after applying when `applies`
    };
    struct Call {
        ProfileCommand command;
        Uuid profileID;
        Uuid commandID;
    };

    // The store's truth. Tests may fill it before a flow starts; the host's profile does not
    // change along with it.
    ProfileState durable;
    std::deque<Step> script;  // then every call applies
    std::vector<Call> calls;
    // Raised by one before each receipt, so the first is stamped 101 and later ones follow in
    // order.
    double clock = 100;

    MutationReceipt performRace(const ProfileCommand& command, const Uuid& profileID, const Uuid& commandID) override {
        // Recorded before anything can return or throw, so failed calls and repeats are counted
        // too.
        calls.push_back({command, profileID, commandID});
        // A repeated command ID gets its stored receipt without a look at the command and without
        // using up a script step. A retry under the same ID after a stored but failed start
        // therefore succeeds and captures no second race.
        if (const auto found = durable.transactions.find(commandID); found != durable.transactions.end()) {
            return found->second;
        }
        const Step step = script.empty() ? Step{} : script.front();
        if (!script.empty()) script.pop_front();
        MutationReceipt receipt;
        // Applying comes before failing, so that a step with both leaves the race in the store
        // when the error reaches the caller.
        if (step.applies) receipt = apply(command, commandID);
        if (step.fail) {
            // The profile session lets every failure out as its one error.
            try {
                step.fail();
            } catch (...) {
                // This has to be called inside the catch block, where the thrown exception is
                // still the current one.
                throw RacerStorage::SessionError::fromCurrentException();
            }
        }
        return receipt;
    }

    MutationReceipt apply(const ProfileCommand& command, const Uuid& commandID) {
        MutationReceipt receipt;
        receipt.commandID = commandID;
        receipt.command = command;
        receipt.committedAt = RavuzUzov::Timestamp{clock += 1};
        // A command of none of these three kinds changes no race, but its receipt is still stored
        // under its ID.
        if (const auto* start = command.as<ProfileCommand::StartRace>()) {
            capture(start->raceID, std::nullopt);
            receipt.kind = "startRace";
        } else if (const auto* withItems = command.as<ProfileCommand::StartRaceWithItems>()) {
            capture(withItems->raceID, withItems->items);
            receipt.kind = "startRace";
        } else if (const auto* settle = command.as<ProfileCommand::SettleRace>()) {
            // at() throws for an unknown race, so a settlement has to follow a start or a race the
            // test put into durable.
            auto& race = durable.races.at(settle->raceID);
            // The kind is read before settledAt is set; the other way round, the first settlement
            // would already report "alreadySettled". A second one under a new command ID does
            // report that, and moves settledAt to its own time. completedWins is left alone, so a
            // test that needs another win has to add it.
            receipt.kind = race.settledAt ? "alreadySettled" : "settleRace";
            race.settledAt = receipt.committedAt;
            durable.activeRaceID.reset();
        }
        durable.transactions[commandID] = receipt;
        return receipt;
    }

    void capture(const Uuid& raceID, std::optional<std::vector<std::string>> items) {
        auto race = capturedRace(raceID, durable.completedWins);
        // A plain start leaves nullopt here, which stays distinct from a start with an empty list
        // of items.
        race.items = std::move(items);
        durable.races[raceID] = race;
        durable.activeRaceID = raceID;
        // A start spends the whole meter in the store. The host's meterFull is a separate flag and
        // does not follow.
        durable.economy.chargeUnits = 0;
    }
};

// Ready-made values for Step::fail: two storage errors and a game rule error. Thrown from a step,
// each reaches the caller as a SessionError.
inline void throwUnknown() { throw RacerStorage::StorageError::injectedFailure(); }
inline void throwRejection() { throw RacerStorage::StorageError::profileNotFound(); }
inline void throwRule() { throw RavuzUzov::GameRuleError::invalid("No."); }

// The shell as the race flow sees it. Most answers come straight from the public fields, which a
// test sets beforehand. The presentation methods keep kind, playback and result in step, so tests
// should change those through them.
struct FakeHost final : RaceFlowHost {
    std::optional<ProfileState> profile;
    ScriptedSession session;
    bool hasSession = true;
    bool loadFailed = false;
    bool reloadFails = false;
    bool meterFull = true;
    std::vector<std::string> itemSlots;
    std::optional<std::string> error;
    RacePresentationKind kind = RacePresentationKind::idle;
    std::shared_ptr<RacerRacePlayback> playback;
    std::optional<RaceResultPresentation> result;
    RaceFlowRoute route = RaceFlowRoute::home;
    std::vector<std::string> log;  // routes, cues, speech and follow-ups, in order
    std::vector<std::string> soundLog;
    // The sound writes into this host's soundLog through a plain pointer, so the host has to
    // outlive it. A copied host would share the sound and go on logging into the first one.
    std::shared_ptr<PlaybackTests::RecordingSound> sound = std::make_shared<PlaybackTests::RecordingSound>(&soundLog);
    // The renderer made last, owned by whoever called makeRaceRenderer(). It may be used only
    // while that owner keeps it.
    PlaybackTests::FakeRenderer* renderer = nullptr;
    bool muted = false;
    std::optional<RavuzUzov::AssignedEvent> event;
    std::vector<std::string> lines{"Good race!"};
    // Mutable because zeroLines(), which fills it, is const.
    mutable std::vector<AgentZeroSituation> situations;  // every moment lines were asked for
    std::optional<RavuzUzov::ExperienceRules::Progress> progress;
    std::optional<std::int64_t> zeroLevel;
    std::optional<ExperienceGain> gain;
    std::optional<std::int64_t> price;  // of every upgrade level
    bool rollups = false;
    bool seasonStart = false;

    // The session's state becomes the current racer.
    void loadFromStore() { profile = session.durable; }

    // Points into profile, so a reload changes what the caller sees through it, and a failed
    // reload ends its life.
    const ProfileState* currentProfile() const override { return profile ? &*profile : nullptr; }
    RaceCommandSession* raceSession() override { return hasSession ? &session : nullptr; }
    bool isLoadFailed() const override { return loadFailed; }
    // Logged before the outcome is known, so failed reloads show up as well. A failure drops the
    // racer and sets loadFailed, which stays set until the test clears it.
    bool reloadDurableState() override {
        log.push_back("reload");
        if (reloadFails) {
            profile.reset();
            loadFailed = true;
            return false;
        }
        loadFromStore();
        return true;
    }
    bool isMeterFull() const override { return meterFull; }
    // One text for every exception: tests can tell that an error was shown, but not which.
    std::string errorMessage(const std::exception&) const override { return "That did not work."; }
    void setError(std::optional<std::string> message) override { error = std::move(message); }
    std::optional<std::string> currentError() const override { return error; }
    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    const RavuzUzov::GameContent* catalogue = nullptr;
    const RavuzUzov::GameContent* content() const override { return catalogue; }
    std::string vehicleName(const std::string& vehicleID) const override { return "Name of " + vehicleID; }
    // Without a current racer there is no next event, even when the test has set one.
    std::optional<RavuzUzov::AssignedEvent> nextEvent() const override { return profile ? event : std::nullopt; }
    const RavuzUzov::CourseDefinition* nextEventCourse() const override { return nullptr; }
    std::string nextEventName() const override { return event ? "Course of " + event->id : "Your first event"; }
    std::vector<std::string> zeroLines(AgentZeroSituation situation, RavuzUzov::RacerTheme, std::int64_t,
                                       const std::string&, std::int64_t, std::int64_t) const override {
        situations.push_back(situation);
        return lines;
    }
    AgentZeroMachine zeroMachineForEvent(const std::string& eventID, RavuzUzov::RacerTheme) const override {
        return {"Machine of " + eventID, "balanced"};
    }
    std::string coursePreviewLine(RavuzUzov::CourseStyle, RavuzUzov::RacerTheme) const override { return "Ahead!"; }
    std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress() const override { return progress; }
    std::optional<std::int64_t> agentZeroLevel() const override { return zeroLevel; }
    std::optional<ExperienceGain> experienceGain(const SavedRace&) const override { return gain; }
    std::optional<LevelUpEvent> levelUp() const override { return std::nullopt; }
    std::optional<std::string> agentZeroRecordText(const RacerStorage::RaceRecord&) const override {
        return std::nullopt;
    }
    std::optional<std::int64_t> upgradePrice(const std::string&, std::int64_t) const override { return price; }

    RacePresentationKind racePresentationKind() const override { return kind; }
    RacerRacePlayback* presentedPlayback() const override { return playback.get(); }
    const RaceResultPresentation* presentedResult() const override { return result ? &*result : nullptr; }
    void presentRacing(std::shared_ptr<RacerRacePlayback> next) override {
        // Clearing first stops an earlier playback and removes an old result, so a race and a
        // result are never presented together.
        replace();
        playback = std::move(next);
        kind = RacePresentationKind::racing;
    }
    void presentResult(RaceResultPresentation next) override {
        replace();
        result = std::move(next);
        kind = RacePresentationKind::result;
        // Reads the stored result, since next has been moved from by now.
        log.push_back(std::string("result ") + (result->isSettled ? "settled" : "unsettled"));
    }
    void stopRacePlayback() override {
        // A result on show is left alone, so a late stop cannot take it away.
        if (kind == RacePresentationKind::racing || kind == RacePresentationKind::postcard) {
            replace();
            kind = RacePresentationKind::idle;
        }
    }
    void replace() {
        // The playback is shared, so dropping this pointer might not end it; it has to be stopped
        // explicitly first.
        if (playback) playback->stop();
        playback.reset();
        result.reset();
    }
    void setRoute(RaceFlowRoute next) override {
        route = next;
        log.push_back(next == RaceFlowRoute::home ? "route home" : next == RaceFlowRoute::race ? "route race" : "route result");
    }
    bool isRouteResult() const override { return route == RaceFlowRoute::result; }
    std::unique_ptr<RacerRendering::RaceRenderer> makeRaceRenderer(const RacerRendering::RaceSceneSetup&) override {
        auto made = std::make_unique<PlaybackTests::FakeRenderer>();
        // The plain pointer is taken before ownership leaves with the return value, so that a test
        // can still drive frames.
        renderer = made.get();
        return made;
    }
    RacerRendering::RaceCameraMode cameraMode() const override { return RacerRendering::RaceCameraMode::chase; }
    // Handed out as a weak pointer: the host's own member keeps the sound alive, not the one who
    // asked for it.
    std::weak_ptr<RacePlaybackSound> playbackSound() override { return sound; }
    bool isAudioMuted() const override { return muted; }
    void playCue(RacerRendering::RacerCue cue) override { log.push_back("cue " + std::string(RacerRendering::racerCueRaw(cue))); }
    void speak(const std::string& text) override { log.push_back("say " + text); }
    void stopSpeaking() override { log.push_back("stop speech"); }
    void noteOpenedSlots(const SavedRace&, const Uuid&) override { log.push_back("slots"); }
    void noteLevelUp(const SavedRace&, const Uuid& profileID) override {
        // The log tells whether the race belonged to the current racer. With no racer loaded it
        // counts as another's.
        log.push_back(profile && profile->id == profileID ? "level" : "level of another racer");
    }
    void raceEvents(const SavedRace&, const Uuid&) override { log.push_back("events"); }
    std::vector<std::string> raceItemSlots() const override { return itemSlots; }
    void clearRaceItemChoices(const Uuid&) override { log.push_back("clear items"); }
    void closePostcardReplay() override { log.push_back("close postcard"); }
    bool hasRollups() const override { return rollups; }
    bool hasSeasonStart() const override { return seasonStart; }
};

}  // namespace RacerUI::FlowTests
