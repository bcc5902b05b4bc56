/*
 * Takes a race from its start through playback to its settled result. startRace and settleRace
 * store a pending operation per racer before runRace sends it, so a retry can repeat the same
 * operation ID instead of making a second race or settlement. A confirmed start opens a playback
 * built from the saved race; when that playback ends, completeRace shows the unsettled result and
 * settleRace presents it again with the receipt. runRace reloads the durable state after sending,
 * so profile pointers taken before it must be fetched again. The rest derives readiness, hint
 * lines and the next showdown's preview from the host's current state.
 */
#include "RacerUI/RaceModel/RacerRaceFlow.h"

#include <algorithm>
#include <utility>

#include <QPointer>

#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/SessionError.h"
#include "RacerUI/RaceModel/RaceCourseNames.h"
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/RaceResultCues.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RacerUI/RaceModel/ShowdownHintLines.h"
#include "RacerUI/Kit/Fnv1aIndex.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace RacerUI {

namespace {

using RacerStorage::MutationReceipt;
using RacerStorage::ProfileCommand;
using RacerStorage::ProfileState;
using RacerStorage::SavedRace;
using RavuzUzov::RaceOutcome;
using RavuzUzov::Uuid;

constexpr const char* kStartConfirmed = "Race start was confirmed from durable storage.";
constexpr const char* kSettleConfirmed = "Race settlement was confirmed from durable storage.";
constexpr const char* kRaceKeptForRetry = "A race action could not be confirmed; its operation is kept for retry.";
constexpr const char* kOpenFailed = "The captured race could not be opened for playback.";

// "street" or "space": the edition part of the key a rival's line is picked by.
std::string_view themeWord(RavuzUzov::RacerTheme theme) {
    // Any theme other than street yields "space".
    return theme == RavuzUzov::RacerTheme::street ? "street" : "space";
}

}  // namespace

RacerRaceFlow::RacerRaceFlow(RaceFlowHost& host, RavuzUzov::RandomSource& random, QObject* parent)
    : QObject(parent), host_(host), random_(random), cuePlayer_(*this) {}

// The cue player was given a reference to this flow, so its cues are cancelled while the flow
// still exists.
RacerRaceFlow::~RacerRaceFlow() { cuePlayer_.cancel(); }

// MARK: - State

void RacerRaceFlow::setPendingRaceStart(std::map<Uuid, PendingRaceStart> value) {
    // An equal map is dropped without a signal. In the other case the value is stored before the
    // signal, so a listener that reads it back sees the new state.
    if (pendingRaceStart_ == value) return;
    pendingRaceStart_ = std::move(value);
    emit pendingRaceStartChanged();
}

void RacerRaceFlow::setPendingRaceSettle(std::map<Uuid, PendingRaceSettle> value) {
    if (pendingRaceSettle_ == value) return;
    pendingRaceSettle_ = std::move(value);
    emit pendingRaceSettleChanged();
}

void RacerRaceFlow::setRaceNote(std::optional<RaceNote> value) {
    if (raceNote_ == value) return;
    raceNote_ = value;
    emit raceNoteChanged();
}

void RacerRaceFlow::setIsRaceBusy(bool value) {
    if (isRaceBusy_ == value) return;
    isRaceBusy_ = value;
    emit isRaceBusyChanged();
}

QString RacerRaceFlow::raceNoteName() const {
    if (!raceNote_) return {};
    const auto text = raceNoteText(*raceNote_);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Removes the entry from a copy and hands that to the setter, which then sees a difference and
// signals it; erasing in place would signal nothing. A missing entry is a no-op, so clearing twice
// does no harm.
void RacerRaceFlow::eraseStart(const Uuid& profileID) {
    if (!pendingRaceStart_.contains(profileID)) return;
    auto next = pendingRaceStart_;
    next.erase(profileID);
    setPendingRaceStart(std::move(next));
}

void RacerRaceFlow::eraseSettle(const Uuid& profileID) {
    if (!pendingRaceSettle_.contains(profileID)) return;
    auto next = pendingRaceSettle_;
    next.erase(profileID);
    setPendingRaceSettle(std::move(next));
}

// MARK: - Start

void RacerRaceFlow::startRace(const std::optional<Uuid>& profileID) {
    const ProfileState* profile = host_.currentProfile();
    // The caller names the racer it means. If the screen has moved on to another racer meanwhile,
    // the request is dropped instead of starting a race for the wrong one.
    if (!profile || !profileID || profile->id != *profileID) return;
    if (isRaceBusy_ || host_.isLoadFailed()) return;
    if (profile->activeRaceID) {
        // A captured race is always played before a new one can start.
        openActiveRace(profile->id);
        return;
    }
    // This check comes before the selected vehicle is dereferenced below, so it must stay ahead of
    // that read.
    if (!hasRaceVehicle(profile) || !host_.isMeterFull()) return;
    setRaceNote(std::nullopt);

    // Copies of what the command needs: runRace reloads the durable state, after which the profile
    // pointer must not be relied on.
    const Uuid id = profile->id;
    const std::string vehicleID = *profile->selectedVehicleID;
    const std::int64_t wins = profile->completedWins;
    std::vector<std::string> items = host_.raceItemSlots();

    // The same vehicle, wins and items resend the same operation; a pending start whose
    // race the racer already holds was applied, so resending it could only replay its old
    // receipt.
    std::optional<PendingRaceStart> pending;
    if (const auto found = pendingRaceStart_.find(id); found != pendingRaceStart_.end()) {
        // The four conditions decide between a retry and a new race. For example, a start kept at
        // 4 wins no longer matches once the racer has 5, so a new operation, race ID and seed are
        // drawn.
        const auto& kept = found->second;
        if (kept.vehicleID == vehicleID && kept.winsAtStart == wins && kept.items == items &&
            !profile->races.contains(kept.raceID)) {
            pending = kept;
        }
    }
    if (!pending) {
        PendingRaceStart fresh;
        fresh.operationID = Uuid::v4(random_);
        fresh.profileID = id;
        fresh.raceID = Uuid::v4(random_);
        // The seed is drawn once and kept with the race ID, so a retry sends the same race and not
        // a newly rolled one.
        fresh.seed = random_.nextUInt64();
        fresh.vehicleID = vehicleID;
        fresh.winsAtStart = wins;
        fresh.items = std::move(items);
        auto next = pendingRaceStart_;
        // One start is kept per racer; a new one replaces an entry that no longer matched.
        next[id] = fresh;
        // Stored before the command is sent, so an attempt with an unknown outcome leaves behind
        // what a retry needs.
        setPendingRaceStart(std::move(next));
        pending = std::move(fresh);
    }

    ProfileCommand command;
    // A start without items uses the plain command; the item list travels only when it holds
    // something.
    if (pending->items.empty()) {
        command = ProfileCommand::StartRace{pending->raceID, pending->vehicleID, pending->seed};
    } else {
        command = ProfileCommand::StartRaceWithItems{pending->raceID, pending->vehicleID, pending->seed, pending->items};
    }
    const auto receipt = runRace(command, pending->operationID, id, [id](RacerRaceFlow& flow) { flow.eraseStart(id); });
    // runRace also returns nothing when the start was stored but the reload failed, so no playback
    // is opened on outdated state.
    if (!receipt) return;
    // Needed for the case where runRace found the receipt among the reloaded transactions, as that
    // path does not call the clearing callback.
    eraseStart(id);
    // The item choices go only after a confirmed start, so a failed one keeps the racer's
    // selection.
    host_.clearRaceItemChoices(id);
    openActiveRace(id);
}

// MARK: - Sending a command

std::optional<MutationReceipt> RacerRaceFlow::runRace(const ProfileCommand& command, const Uuid& operationID,
                                                      const Uuid& profileID, const Clearing& clearing) {
    // Without a session nothing is sent and the pending entry stays. settleRace turns that into
    // its settleFailed note, because it finds the entry still there.
    RaceCommandSession* session = host_.raceSession();
    if (!session) return std::nullopt;
    // Blocks further starts and settlements while the command and the reload run; the return paths
    // below each lower it again.
    setIsRaceBusy(true);

    std::optional<MutationReceipt> receipt;
    bool refused = false;
    std::string refusal;
    try {
        receipt = session->performRace(command, profileID, operationID);
    } catch (const RacerStorage::SessionError& error) {
        // A refusal would be refused again if sent as it is, so it is not kept for a retry.
        refused = !error.retryable;
        if (refused) {
            // The message is prepared while the error is at hand but shown only later, because the
            // reload may reveal that the operation was applied after all.
            refusal = host_.errorMessage(error);
        } else {
            logger_.error(kRaceKeptForRetry, error);
        }
    } catch (const std::exception& error) {
        // Other exceptions do not say whether the command reached the store, so they count as
        // unknown and keep the pending entry for a retry.
        logger_.error(kRaceKeptForRetry, error);
    } catch (...) {
        logger_.error(kRaceKeptForRetry);
    }

    if (receipt) {
        logger_.info(command.kind() == ProfileCommand::Kind::settleRace ? kSettleConfirmed : kStartConfirmed);
        // The store holds the command now: its pending entry goes at once, so a failed
        // reload can never leave it to be resent (the store would only replay this receipt).
        clearing(*this);
        // Reloaded before the busy flag falls, so that observers of the flag do not read the
        // profile from before the command.
        const bool reloaded = host_.reloadDurableState();
        setIsRaceBusy(false);
        // A stored command whose reload failed is reported as no receipt, since the callers would
        // go on to read a profile that lacks its effects.
        return reloaded ? receipt : std::nullopt;
    }

    // After an error the store is read again before anything is decided, because the error alone
    // does not settle whether the command was applied. If that fails too, the pending entry is
    // left as it is.
    if (!host_.reloadDurableState()) {
        setIsRaceBusy(false);
        return std::nullopt;
    }
    // Applied after all, although an error came back.
    if (const ProfileState* reloaded = host_.currentProfile(); reloaded && reloaded->id == profileID) {
        // Transactions are keyed by operation ID, which is why a retry must reuse its ID: a
        // receipt of the first attempt is then found here.
        if (const auto found = reloaded->transactions.find(operationID); found != reloaded->transactions.end()) {
            MutationReceipt applied = found->second;
            setIsRaceBusy(false);
            return applied;
        }
    }
    if (refused) {
        // Removing the entry also tells settleRace that the refusal is final, as it sets
        // settleFailed only while the entry exists.
        clearing(*this);
        host_.setError(refusal);
    } else {
        // settleRace replaces this note with settleFailed after the return; for a start it stays.
        setRaceNote(RaceNote::saveFailed);
    }
    setIsRaceBusy(false);
    return std::nullopt;
}

// MARK: - Playback

std::int64_t RacerRaceFlow::raceSeason(std::int64_t winsAtStart) const {
    const std::int64_t perSeason = host_.seasonRules().showdownsPerSeason;
    // Rules without showdowns per season have one endless season.
    if (perSeason < 1) return 1;
    // The season counts from 1. With 5 showdowns per season, 0 to 4 wins give season 1 and 5 wins
    // give 0 + 1 more, season 2. A negative count is treated as 0.
    return std::max<std::int64_t>(winsAtStart, 0) / perSeason + 1;
}

std::shared_ptr<RacerRacePlayback> RacerRaceFlow::makePlayback(const ProfileState& profile, const SavedRace& race) {
    const std::int64_t season = raceSeason(race.winsAtStart);
    const auto theme = host_.theme();
    const auto* content = host_.content();
    std::optional<RavuzUzov::DepthThemePresentation> presentation;
    if (content && content->depth) presentation = content->depth->themePresentation(theme);
    // Without a theme presentation in the catalogue the race is shown in the day look.
    const auto look = RacerRendering::raceLookOrDay(presentation ? presentation->look(season) : "day");
    const auto& attempt = race.attempt;
    const auto playerLook = host_.vehicleLook(attempt.player.vehicleID);
    const auto camera = host_.cameraMode();

    // Refused before the simulation, the scene setup and the renderer are made, so nothing has to
    // be undone.
    if (race.settledAt) throw RacerStorage::StorageError::invalid("A settled race is not replayed.");
    // A stored result was checked against its attempt when it was decoded.
    const RavuzUzov::RaceSimulationResult result =
        race.activeResult ? *race.activeResult : RavuzUzov::RaceSimulation::run(attempt);
    // The result comes from the saved race when it holds one and is otherwise simulated from the
    // captured attempt, so playback works without a stored result.
    RacerRendering::RacePresentationTimeline timeline(result, countdownSeconds);

    const auto machine = host_.zeroMachineForEvent(attempt.eventID, theme);
    // A rival whose configuration ID begins with "season-" is drawn from its own vehicle's art;
    // any other rival gets the body of the machine the host names for this event and theme.
    const std::string rivalSource = attempt.rival.configurationID.starts_with("season-")
                                        ? RacerRendering::VehicleArtIdentity::artVehicleID(attempt.rival.vehicleID)
                                        : machine.bodyID;
    auto setup = RacerRendering::RaceSceneSetup::forRace(theme, timeline,
                                                         RavuzUzov::courseStyleForCourseID(attempt.course.id),
                                                         RacerRendering::racerVehicleBody(rivalSource), std::nullopt,
                                                         camera, look);
    setup.playerLook = playerLook;
    // The renderer must be made before the next statement, which moves the setup into the
    // playback.
    auto renderer = host_.makeRaceRenderer(setup);
    auto playback = makeRacePlayback(profile.id, race.id, std::move(timeline), std::move(setup),
                                     RacerRendering::racerVehicleBody(attempt.player.vehicleID),
                                     race.items.value_or(std::vector<std::string>{}), std::move(renderer),
                                     host_.playbackSound());
    // The playback keeps this callback, so a shared pointer to itself in it would form a cycle and
    // never be freed. Weak pointers also make a late completion harmless once the flow or the
    // playback is gone.
    const QPointer<RacerRacePlayback> weakPlayback(playback.get());
    playback->setOnComplete([flow = QPointer<RacerRaceFlow>(this), weakPlayback] {
        if (flow && weakPlayback) flow->onPlaybackComplete(weakPlayback.data());
    });
    return playback;
}

void RacerRaceFlow::openActiveRace(const std::optional<Uuid>& profileID) {
    const ProfileState* profile = host_.currentProfile();
    if (!profile || !profileID || profile->id != *profileID) return;
    const SavedRace* race = activeRace(profile);
    if (!race) return;
    std::shared_ptr<RacerRacePlayback> playback;
    try {
        // Built completely before the host is touched, so a failure leaves the current
        // presentation and route in place and only sets an error.
        playback = makePlayback(*profile, *race);
    } catch (const std::exception& error) {
        logger_.error(kOpenFailed, error);
        host_.setError(host_.errorMessage(error));
        return;
    }
    // The playback is handed over before the route changes, so the race screen finds it when it
    // appears.
    host_.presentRacing(std::move(playback));
    host_.setRoute(RaceFlowRoute::race);
}

void RacerRaceFlow::onPlaybackComplete(RacerRacePlayback* playback) {
    const auto kind = host_.racePresentationKind();
    if (kind != RacePresentationKind::racing && kind != RacePresentationKind::postcard) return;
    // A completion from a playback that has since been replaced is ignored; it would otherwise end
    // the race now on screen.
    if (host_.presentedPlayback() != playback) return;
    // Copies: completing replaces the presentation that holds the playback.
    const Uuid raceID = playback->raceID();
    const Uuid profileID = playback->profileID();
    // A race the racer on screen no longer holds (sync moved to another store meanwhile) has
    // no result to show: the finished playback would hold the screen with every control off.
    // (A postcard's replay is no saved race; it ends on its own screen.)
    if (!completeRace(raceID, profileID) && kind == RacePresentationKind::racing) leaveRace();
}

// MARK: - Completion and settlement

bool RacerRaceFlow::completeRace(const Uuid& raceID, const Uuid& profileID) {
    // False means that no result could be shown because the racer changed or no longer holds the
    // race. onPlaybackComplete uses this to leave the race screen.
    const ProfileState* profile = host_.currentProfile();
    if (!profile || profile->id != profileID) return false;
    const auto found = profile->races.find(raceID);
    if (found == profile->races.end()) return false;
    const SavedRace race = found->second;
    // Cues of an earlier result must not sound over this one.
    cuePlayer_.cancel();
    // An unsettled race gets no receipt, so its first presentation shows the outcome but no
    // trophy, cup or refund.
    const auto receipt = race.settledAt ? settleReceipt(race, *profile) : std::nullopt;
    host_.presentResult(resultPresentation(race, receipt));
    host_.setRoute(RaceFlowRoute::result);
    host_.stopSpeaking();
    if (!race.settledAt) {
        // settleRace presents the result again and plays the cues on success. A race that was
        // settled before has no such second step, so its cues start here.
        settleRace(raceID, profileID);
    } else {
        playResultCues();
    }
    // True says that the result was shown, not that the settlement succeeded.
    return true;
}

void RacerRaceFlow::settleRace(const Uuid& raceID, const Uuid& profileID) {
    const ProfileState* profile = host_.currentProfile();
    if (!profile || profile->id != profileID || isRaceBusy_) return;
    const auto found = profile->races.find(raceID);
    if (found == profile->races.end()) return;
    // Already settled, so there is nothing to send: the pending entry and the note are dropped and
    // the result is rebuilt with the receipt found in the profile.
    if (found->second.settledAt) {
        eraseSettle(profileID);
        setRaceNote(std::nullopt);
        const SavedRace race = found->second;
        host_.presentResult(resultPresentation(race, settleReceipt(race, *profile)));
        return;
    }

    PendingRaceSettle pending;
    // A kept settlement is reused only for the same race. One for another race is replaced, since
    // its operation ID belongs to a different command.
    if (const auto kept = pendingRaceSettle_.find(profileID); kept != pendingRaceSettle_.end() && kept->second.raceID == raceID) {
        pending = kept->second;
    } else {
        pending = {Uuid::v4(random_), profileID, raceID};
    }
    auto next = pendingRaceSettle_;
    next[profileID] = pending;
    setPendingRaceSettle(std::move(next));
    // The note of an earlier attempt is cleared before the retry, so one that shows afterwards
    // belongs to this attempt.
    setRaceNote(std::nullopt);

    const auto receipt = runRace(ProfileCommand::SettleRace{raceID}, pending.operationID, profileID,
                                 [profileID](RacerRaceFlow& flow) { flow.eraseSettle(profileID); });
    if (!receipt) {
        // Still pending: the outcome is unknown. Gone: the store refused it for good.
        if (pendingRaceSettle_.contains(profileID)) setRaceNote(RaceNote::settleFailed);
        return;
    }
    // Covers a receipt found among the reloaded transactions, where runRace leaves the pending
    // entry in place.
    eraseSettle(profileID);
    // The profile and the race are looked up afresh after the reload; the iterator found above
    // belongs to the earlier state.
    const ProfileState* reloaded = host_.currentProfile();
    if (!reloaded || reloaded->id != profileID) return;
    const auto settled = reloaded->races.find(raceID);
    if (settled == reloaded->races.end()) return;
    const SavedRace race = settled->second;
    // This second presentation carries the receipt and the updated race, which lets the refund,
    // trophy, cup, experience and returned items appear.
    host_.presentResult(resultPresentation(race, receipt));
    // Only a settlement applied by this very call has news to tell; a receipt of another
    // kind means the race was found settled already.
    if (receipt->kind == "settleRace") {
        host_.noteOpenedSlots(race, profileID);
        host_.noteLevelUp(race, profileID);
        host_.raceEvents(race, profileID);
    }
    // Must follow presentResult, because playResultCues does nothing while the result on show is
    // unsettled.
    playResultCues();
}

// Finds the settlement receipt by comparing whole commands, race ID included. If several match,
// the earliest commit is taken: of two at times 10 and 12, the one at 10. With no match the caller
// still sees the race as settled through its settledAt.
std::optional<MutationReceipt> RacerRaceFlow::settleReceipt(const SavedRace& race, const ProfileState& profile) {
    const ProfileCommand settle = ProfileCommand::SettleRace{race.id};
    std::optional<MutationReceipt> earliest;
    for (const auto& [id, receipt] : profile.transactions) {
        if (receipt.command != settle) continue;
        if (!earliest || receipt.committedAt < earliest->committedAt) earliest = receipt;
    }
    return earliest;
}

void RacerRaceFlow::leaveRace() {
    // A postcard replay is closed by the host and leaves the route untouched here; only a real
    // race goes back to home.
    if (host_.racePresentationKind() == RacePresentationKind::postcard) {
        host_.closePostcardReplay();
        return;
    }
    host_.stopRacePlayback();
    host_.setRoute(RaceFlowRoute::home);
}

// MARK: - Result

std::string RacerRaceFlow::courseName(const std::string& courseID) const {
    return raceCourseName(courseID, host_.content(), host_.theme());
}

std::optional<RavuzUzov::CupKind> RacerRaceFlow::raceCup(bool settled, RaceOutcome outcome, const SavedRace& race) const {
    if (!settled || outcome != RaceOutcome::playerWin) return std::nullopt;
    const auto& progression = race.progression;
    if (!progression.completedTier) {
        // A showdown after the first season.
        const auto rules = host_.seasonRules();
        // With 5 showdowns per season, 5 completed wins give no cup on this path, while 6 or more
        // ask the rules, which may also answer none.
        if (progression.completedWins <= rules.showdownsPerSeason) return std::nullopt;
        return rules.cup(progression.completedWins);
    }
    const ProfileState* profile = host_.currentProfile();
    if (!profile) return std::nullopt;
    const std::int64_t tier = *progression.completedTier;
    // The cup depends on the racer's tier trophy naming this very race, so another win in a tier
    // whose trophy came from a different race shows no cup.
    const auto trophy = profile->trophies.find("tier:" + std::to_string(tier));
    if (trophy == profile->trophies.end() || trophy->second.raceID != race.id) return std::nullopt;
    // Tier 1 or below gives bronze, 2 silver, and 3 or above the top cup of season 1.
    if (tier <= 1) return RavuzUzov::CupKind::bronze();
    if (tier == 2) return RavuzUzov::CupKind::silver();
    return RavuzUzov::CupKind::top(1);
}

RaceResultPresentation RacerRaceFlow::resultPresentation(const SavedRace& race,
                                                          const std::optional<MutationReceipt>& receipt) {
    const ProfileState* profile = host_.currentProfile();
    const auto theme = host_.theme();
    const auto& attempt = race.attempt;
    RaceResultPresentation out;
    out.profileID = profile ? profile->id : Uuid::v4(random_);
    out.raceID = race.id;
    out.outcome = race.summary.outcome;
    out.courseID = attempt.course.id;
    out.style = courseStyleOrMixed(out.courseID);
    out.courseName = courseName(out.courseID);
    out.tier = race.capturedTier;
    out.season = raceSeason(race.winsAtStart);

    const auto situation = out.outcome == RaceOutcome::playerWin  ? AgentZeroSituation::playerWin
                           : out.outcome == RaceOutcome::rivalWin ? AgentZeroSituation::rivalWin
                                                                  : AgentZeroSituation::tie;
    // The last two arguments, season and level in nextShowdownPreview, are fixed at 1 for result
    // lines.
    const auto lines = host_.zeroLines(situation, theme, race.capturedTier, out.courseName, 1, 1);
    if (!lines.empty()) {
        // The key holds only the race ID and the edition, so the presentations before and after
        // settlement pick the same line from the same list.
        const std::string key = race.id.text() + std::string(themeWord(theme));
        out.line = lines[static_cast<std::size_t>(fnv1aIndex(key, static_cast<std::int64_t>(lines.size())))];
    }
    out.explanation = RaceExplainer::explanation(race, out.courseName);

    // Either proof is enough: the receipt of a settlement just made, or the time stored in the
    // race.
    out.isSettled = receipt.has_value() || race.settledAt.has_value();
    out.trophyAwarded = out.isSettled && race.progression.trophyCourseID.has_value() && profile &&
                        profile->trophies.contains("race:" + race.id.text());
    out.cup = raceCup(out.isSettled, out.outcome, race);
    if (out.cup) {
        out.cupName = host_.cupName(*out.cup);
        out.cupLine = "You took my " + *out.cupName + "?! I'll be back with something faster!";
    }
    // Without a receipt the refund is 0, even for a race that is already settled.
    out.refundUnits = receipt ? receipt->chargeDelta : 0;
    // Marks the first win alone: starting at 0 wins and ending at 1 qualifies, whereas a race
    // started at 1 win does not, nor does a tie or loss that leaves the count at 0.
    if (out.isSettled && race.progression.completedWins >= 1 && race.winsAtStart <= 0) {
        out.biggerMeterUnits = biggerMeterChargeUnits;
    }
    out.player = attempt.player.statistics;
    out.rival = attempt.rival.statistics;
    out.vehicleID = attempt.player.vehicleID;
    out.machine = host_.agentZeroMachine(attempt.eventID, attempt.rival);
    if (out.isSettled) out.experience = host_.experienceGain(race);
    out.items = race.items.value_or(std::vector<std::string>{});
    out.itemLine = host_.itemHelpLine(race);
    if (out.isSettled) out.itemsBack = host_.resultItems(race, receipt);
    out.fireworks = out.isSettled && out.outcome == RaceOutcome::playerWin &&
                    std::find(out.items.begin(), out.items.end(), "fireworks") != out.items.end();
    return out;
}

void RacerRaceFlow::playResultCues() {
    const RaceResultPresentation* shown = host_.presentedResult();
    if (host_.racePresentationKind() != RacePresentationKind::result || !shown || !shown->isSettled) return;
    cuePlayer_.cancel();
    // A copy, so the cues do not depend on the host keeping its presentation unchanged during the
    // calls below.
    const RaceResultPresentation result = *shown;
    const auto seasonLine = host_.seasonStartLine(result.raceID);
    const ProfileState* profile = host_.currentProfile();
    const bool spokenProblems = profile && profile->settings.spokenProblems;
    const auto spoken = RaceResultCues::spokenText(spokenProblems, result.line, result.cupLine, seasonLine);
    cuePlayer_.play(result.raceID, RaceResultCues::schedule(result.outcome, result.trophyAwarded, spoken));
}

bool RacerRaceFlow::isShowingResult(const Uuid& raceID) const {
    // Route, presentation kind and race ID must all agree; a result of another race on the same
    // screen answers false.
    if (!host_.isRouteResult() || host_.racePresentationKind() != RacePresentationKind::result) return false;
    const RaceResultPresentation* shown = host_.presentedResult();
    return shown && shown->raceID == raceID;
}

// MARK: - Readiness and the next showdown

RaceReadiness RacerRaceFlow::raceReadiness() const {
    // The qualifier selects the free function; inside this class the plain name would find the
    // member itself, which takes no arguments.
    return RacerUI::raceReadiness(host_.currentProfile(), host_.isMeterFull(), starterVehiclePriceUnits(host_.content()));
}

std::optional<HomeRaceStatus> RacerRaceFlow::homeRaceStatus() const {
    return RacerUI::homeRaceStatus(host_.currentProfile(), host_.isMeterFull(), starterVehiclePriceUnits(host_.content()),
                                   affordableSpeedUpgradeUnits());
}

std::optional<std::int64_t> RacerRaceFlow::affordableSpeedUpgradeUnits() const {
    return RacerUI::affordableSpeedUpgradeUnits(
        host_.currentProfile(), host_.content(),
        [this](const std::string& vehicleID, std::int64_t level) { return host_.upgradePrice(vehicleID, level); });
}

QString RacerRaceFlow::showdownHintLine(HomeRaceStatus status) const {
    // The upgrade price is worked out only for the status that offers the speed upgrade and stays
    // empty for the others.
    ShowdownHintFacts facts{host_.theme(), starterVehiclePriceUnits(host_.content()), host_.vehicleName("balanced"),
                            status == HomeRaceStatus::upgradeSpeed ? affordableSpeedUpgradeUnits() : std::nullopt};
    return RacerUI::showdownHintLine(status, facts);
}

QString RacerRaceFlow::coinsNeededLine() const {
    const ProfileState* profile = host_.currentProfile();
    ShowdownHintFacts facts{host_.theme(), starterVehiclePriceUnits(host_.content()), host_.vehicleName("balanced"),
                            std::nullopt};
    // Without a current racer the line is made for 0 available units.
    return RacerUI::coinsNeededLine(profile ? profile->economy.availablePointsUnits : 0, facts);
}

std::optional<ShowdownPreview> RacerRaceFlow::nextShowdownPreview() const {
    const ProfileState* profile = host_.currentProfile();
    const auto event = host_.nextEvent();
    if (!profile || !event) return std::nullopt;
    const auto theme = host_.theme();
    const auto* content = host_.content();
    const auto* course = host_.nextEventCourse();
    const auto position = host_.seasonPosition();

    ShowdownPreview out;
    out.eventID = event->id;
    out.season = position.season;
    out.number = position.number;
    out.tier = event->tier;
    // The style comes from the catalogue's course if there is one, else from the course ID, and is
    // mixed when the ID tells nothing.
    if (course) {
        out.style = course->style;
    } else {
        out.style = RavuzUzov::courseStyleForCourseID(event->courseID).value_or(RavuzUzov::CourseStyle::mixed);
    }
    out.courseName = host_.nextEventName();
    std::optional<RavuzUzov::DepthThemePresentation> presentation;
    if (content && content->depth) presentation = content->depth->themePresentation(theme);
    out.look = RacerRendering::raceLookOrDay(presentation ? presentation->look(out.season) : "day");
    out.courseTitle = host_.seasonCourseName(out.courseName, out.look);
    out.condition = host_.coursePreviewLine(out.style, theme);
    const auto zero = host_.zeroMachine();
    out.machine = host_.agentZeroMachine(event->id, zero);
    // The hint receives a style only from a catalogue course; the fallback chosen above for the
    // picture is not passed on as a fact.
    out.hint = host_.showdownHint(course ? std::optional(course->style) : std::nullopt, out.courseName);
    out.experience = host_.experienceProgress();
    out.zeroLevel = host_.agentZeroLevel();

    // The challenge of an event changes with the season, never between calls.
    const auto lines = host_.zeroLines(AgentZeroSituation::preview, theme, event->tier, out.courseName, out.season,
                                       out.experience ? out.experience->level : 1);
    if (!lines.empty()) {
        std::string key = event->id + std::string(themeWord(theme));
        // The season joins the key from the second on: event "e1" on the street gives "e1street"
        // in season 1 and "e1street-2" in season 2, so the pick can differ from season to season.
        if (out.season >= 2) key += "-" + std::to_string(out.season);
        out.line = lines[static_cast<std::size_t>(fnv1aIndex(key, static_cast<std::int64_t>(lines.size())))];
    }

    // Without a usable vehicle the preview is still returned, with its vehicle fields left at
    // their defaults.
    if (hasRaceVehicle(profile)) {
        const std::string& vehicleID = *profile->selectedVehicleID;
        out.vehicleID = vehicleID;
        if (content) {
            try {
                out.vehicle =
                    RavuzUzov::playerParticipant(*content, vehicleID, profile->economy.vehicles.at(vehicleID)).statistics;
            } catch (const RavuzUzov::GameRuleError&) {
                // A vehicle the catalogue does not know shows no strengths.
            }
        }
    }
    if (zero) out.rival = zero->statistics;
    return out;
}

void RacerRaceFlow::playShowdownChallenge() {
    // The cue is requested before the checks, so it does not depend on the spoken problems setting
    // or on a preview; only the speech does.
    host_.playCue(RacerRendering::RacerCue::zeroChallenge);
    const ProfileState* profile = host_.currentProfile();
    if (!profile || !profile->settings.spokenProblems) return;
    // The preview is built again here, yet the line spoken matches the one shown, because its
    // choice depends on the event, edition and season and not on chance.
    const auto preview = nextShowdownPreview();
    if (!preview || host_.isAudioMuted()) return;
    host_.speak(preview->line);
}

}  // namespace RacerUI
