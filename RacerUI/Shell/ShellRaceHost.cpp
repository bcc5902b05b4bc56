// The shell model behind the race flow and the confirmation sheet's actions.
#include "RacerUI/Shell/ShellRaceHost.h"

#include <algorithm>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/Shell/ProfileRaceCommands.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/TaleOfTheTape.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Home/AgentZeroRules.h"
#include "RacerUI/Home/HomeModel.h"

namespace RacerUI {

using Presentation = RacerShellModel::RacePresentation;

// The source is looked up on each call and never stored, so a source put into the model between
// two draws serves the second one. With raceRandom null the bytes come from the shared secure
// source, so a race can draw its randomness without any setup.
void ShellRaceHost::ModelRandom::fill(std::span<std::uint8_t> bytes) {
    RavuzUzov::RandomSource* source = model_.raceRandom;
    if (!source) source = &OrreryCore::SecureRandomSource::shared();
    source->fill(bytes);
}

// MARK: - The shell model

const RacerStorage::ProfileState* ShellRaceHost::currentProfile() const {
    // Bound by reference, so the pointer answered aims at the racer the model holds and not at a
    // local copy. A refresh of the same racer assigns into that object and the pointer then reads
    // the new values, but a failed reload clears the racer, so ask again after a reload instead of
    // keeping the pointer.
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

// Answers null without a profile session, and commands_ then stays as it was. Otherwise each call
// wraps the model's current session anew, which keeps the commands from working on a session the
// model has since replaced.
RaceCommandSession* ShellRaceHost::raceSession() {
    if (!model_.session()) return nullptr;
    // The assignment destroys the commands of the call before, so a pointer from an earlier call
    // is dead from here on. Callers should use the answer at once and not call raceSession again
    // while they still work with it.
    commands_ = std::make_unique<ProfileRaceCommands>(model_.session());
    return commands_.get();
}

bool ShellRaceHost::isLoadFailed() const { return model_.loadState().isFailed(); }

// False means that the load threw: the model has then closed the grown-ups' area, dropped the
// current racer, emptied the list of racers and set a failed load state. Pointers taken from
// currentProfile before the call must not be used after it.
bool ShellRaceHost::reloadDurableState() { return model_.reloadDurableState(); }

bool ShellRaceHost::isMeterFull() const { return model_.isMeterFull(); }

std::string ShellRaceHost::errorMessage(const std::exception& error) const { return model_.errorMessage(error); }

void ShellRaceHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

std::optional<std::string> ShellRaceHost::currentError() const { return model_.error(); }

RavuzUzov::RacerTheme ShellRaceHost::theme() const { return model_.theme(); }

// Null while the model holds no content. As with the racer, the pointer leads into the model's own
// optional and does not pass ownership.
const RavuzUzov::GameContent* ShellRaceHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

std::string ShellRaceHost::vehicleName(const std::string& vehicleID) const { return model_.vehicleName(vehicleID); }

std::optional<RavuzUzov::AssignedEvent> ShellRaceHost::nextEvent() const { return model_.nextEvent(); }

const RavuzUzov::CourseDefinition* ShellRaceHost::nextEventCourse() const {
    // The model's answer is kept in a mutable member because a pointer to a local would dangle on
    // return. The next call writes to the same place: an earlier pointer then reads the newer
    // course, or is dead if there is no next event course any more.
    nextCourse_ = model_.nextEventCourse();
    return nextCourse_ ? &*nextCourse_ : nullptr;
}

std::string ShellRaceHost::nextEventName() const { return model_.nextEventName(); }

// MARK: - Presentation and route

RacePresentationKind ShellRaceHost::racePresentationKind() const {
    // There is no default label, so that a compiler with switch warnings on can point at a
    // presentation kind added later and not mapped here.
    switch (model_.racePresentation().kind) {
        case Presentation::Kind::racing: return RacePresentationKind::racing;
        case Presentation::Kind::postcard: return RacePresentationKind::postcard;
        case Presentation::Kind::result: return RacePresentationKind::result;
        case Presentation::Kind::idle: return RacePresentationKind::idle;
    }
    // Reached only by a value outside the four cases; it counts as nothing being presented.
    return RacePresentationKind::idle;
}

RacerRacePlayback* ShellRaceHost::presentedPlayback() const {
    const auto& presentation = model_.racePresentation();
    // The presentation keeps its share of the playback and the caller gets a bare pointer.
    // Replacing the presentation, as stopRacePlayback does, can therefore end the playback under
    // it.
    return presentation.holdsPlayback() ? presentation.playback.get() : nullptr;
}

const RaceResultPresentation* ShellRaceHost::presentedResult() const {
    const auto& presentation = model_.racePresentation();
    // Both the kind and the filled optional are checked, so a presentation of kind result without
    // a result gives null and not a bad dereference. The pointer is good until the model's
    // presentation changes.
    return presentation.kind == Presentation::Kind::result && presentation.result ? &*presentation.result : nullptr;
}

void ShellRaceHost::presentRacing(std::shared_ptr<RacerRacePlayback> playback) {
    model_.setRacePresentation(Presentation::racing(std::move(playback)));
}

void ShellRaceHost::presentResult(RaceResultPresentation result) {
    model_.setRacePresentation(Presentation::showingResult(std::move(result)));
}

// The model goes to idle only if its presentation holds a playback. One that holds none stays in
// place, so calling this twice does no more than calling it once.
void ShellRaceHost::stopRacePlayback() { model_.stopRacePlayback(); }

void ShellRaceHost::setRoute(RaceFlowRoute route) {
    // The race flow can reach just these three routes. The preview route has no case here and is
    // set by showPreview for the confirmation sheet.
    switch (route) {
        case RaceFlowRoute::home: model_.setRoute(RacerRoute::home); return;
        case RaceFlowRoute::race: model_.setRoute(RacerRoute::race); return;
        case RaceFlowRoute::result: model_.setRoute(RacerRoute::result); return;
    }
}

bool ShellRaceHost::isRouteResult() const { return model_.route() == RacerRoute::result; }

// MARK: - Renderer and sound

std::unique_ptr<RacerRendering::RaceRenderer> ShellRaceHost::makeRaceRenderer(const RacerRendering::RaceSceneSetup& setup) {
    // A factory set in the model takes precedence and is read for each renderer, so setting one
    // affects the renderers made afterwards.
    if (model_.raceRendererFactory) return (*model_.raceRendererFactory)(setup);
    // The class name in front is needed: it calls the base version directly, whereas the bare name
    // would dispatch back to this override and recurse without end.
    return RaceFlowHost::makeRaceRenderer(setup);
}

// A weak pointer does not keep the sound alive. The playback has to lock it before use and cope
// with it being gone.
std::weak_ptr<RacePlaybackSound> ShellRaceHost::playbackSound() { return model_.playbackSound(); }

bool ShellRaceHost::isAudioMuted() const { return model_.sound().audio().isMuted(); }

void ShellRaceHost::playCue(RacerRendering::RacerCue cue) { model_.sound().audio().playCue(cue); }

void ShellRaceHost::speak(const std::string& text) { model_.sound().speech().speak(text, true); }

void ShellRaceHost::stopSpeaking() { model_.sound().speech().stop(); }

// MARK: - Items and collections

std::vector<std::string> ShellRaceHost::raceItemSlots() const { return model_.items().raceItemSlots(); }

bool ShellRaceHost::showsPreviewItems() const { return model_.items().showsPreviewItems(); }

void ShellRaceHost::clearRaceItemChoices(const RavuzUzov::Uuid& profileID) {
    model_.items().clearRaceItemChoices(profileID);
}

std::optional<std::string> ShellRaceHost::itemHelpLine(const RacerStorage::SavedRace& race) const {
    return model_.items().itemHelpLine(race);
}

std::vector<std::string> ShellRaceHost::resultItems(const RacerStorage::SavedRace& race,
                                                    const std::optional<RacerStorage::MutationReceipt>& receipt) const {
    return model_.items().resultItems(race, receipt);
}

void ShellRaceHost::noteOpenedSlots(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) {
    model_.items().noteOpenedSlots(race, profileID);
}

RacerRendering::RaceVehicleLook ShellRaceHost::vehicleLook(const std::string& vehicleID) const {
    return model_.looks().vehicleLook(vehicleID);
}

std::optional<RavuzUzov::CosmeticDefinition> ShellRaceHost::profileCosmetic(RavuzUzov::CosmeticSlot slot) const {
    return model_.looks().profileCosmetic(slot);
}

void ShellRaceHost::closePostcardReplay() { model_.closePostcardReplay(); }

std::optional<std::int64_t> ShellRaceHost::upgradePrice(const std::string& vehicleID, std::int64_t level) const {
    return model_.collections().upgradePrice(vehicleID, level);
}

std::optional<std::string> ShellRaceHost::turboHint(const std::optional<std::string>& vehicleID,
                                                    const std::vector<RavuzUzov::VehicleCharacteristic>& stats) const {
    return model_.collections().turboHint(vehicleID, stats);
}

// MARK: - Rival and experience

std::vector<std::string> ShellRaceHost::zeroLines(AgentZeroSituation situation, RavuzUzov::RacerTheme theme,
                                                  std::int64_t tier, const std::string& courseName, std::int64_t season,
                                                  std::int64_t level) const {
    return zeroLine(situation, theme, tier, courseName, season, level);
}

AgentZeroMachine ShellRaceHost::zeroMachineForEvent(const std::string& eventID, RavuzUzov::RacerTheme theme) const {
    // The namespace is needed here and in the similar forwards below. Inside the class the bare
    // name finds the member first, which would call itself for ever or, where the parameters
    // differ as in agentZeroRecordText, not compile.
    return RacerUI::zeroMachineForEvent(eventID, theme);
}

std::string ShellRaceHost::coursePreviewLine(RavuzUzov::CourseStyle style, RavuzUzov::RacerTheme theme) const {
    return RacerUI::coursePreviewLine(style, theme);
}

std::optional<RavuzUzov::ExperienceRules::Progress> ShellRaceHost::experienceProgress() const {
    return model_.home().experienceProgress();
}

std::optional<std::int64_t> ShellRaceHost::agentZeroLevel() const { return model_.home().agentZeroLevel(); }

std::optional<ExperienceGain> ShellRaceHost::experienceGain(const RacerStorage::SavedRace& race) const {
    return model_.home().experienceGain(race);
}

void ShellRaceHost::noteLevelUp(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) {
    model_.home().noteLevelUp(race, profileID);
}

std::optional<LevelUpEvent> ShellRaceHost::levelUp() const { return model_.home().levelUp(); }

std::optional<std::string> ShellRaceHost::agentZeroRecordText(const RacerStorage::RaceRecord& record) const {
    // The counts go by position: the player's wins, Zero's wins, then ties. A record of 3 wins, 2
    // losses and 1 tie is passed as 3, 2, 1.
    return RacerUI::agentZeroRecordText(record.playerWins, record.zeroWins, record.ties);
}

ShowdownHint ShellRaceHost::showdownHint(std::optional<RavuzUzov::CourseStyle> style, const std::string& courseName) const {
    return RacerUI::showdownHint(style, courseName);
}

std::optional<RavuzUzov::RaceParticipant> ShellRaceHost::zeroMachine() const { return model_.zeroMachine(); }

void ShellRaceHost::raceEvents(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) {
    model_.collections().raceEvents(race, profileID);
}

namespace {

// True when the event belongs to the race `raceID` of the current racer.
template <class Event>
bool isOfRace(const Event& event, const RavuzUzov::Uuid& raceID, const RacerStorage::ProfileState* current) {
    // The racer is tested for null before its id is read, so without a current racer no event
    // matches. Both ids must agree: an event of race R saved for racer A stays hidden while racer
    // B is current, even if R is asked for.
    return event.raceID == raceID && current && event.profileID == current->id;
}

}  // namespace

std::optional<std::string> ShellRaceHost::seasonStartLine(const RavuzUzov::Uuid& raceID) const {
    const auto& start = model_.collections().seasonStart();
    // The empty check must come first, since the argument *start is dereferenced before isOfRace
    // runs.
    if (!start || !isOfRace(*start, raceID, currentProfile())) return std::nullopt;
    return start->line;
}

std::string ShellRaceHost::seasonCourseName(const std::string& courseName, RacerRendering::RaceLook look) const {
    return RacerUI::seasonCourseName(courseName, look);
}

// The presented result shows only the events of its own race and the current racer.
bool ShellRaceHost::hasRollups() const {
    const auto* shown = presentedResult();
    if (!shown) return false;
    const auto& rollups = model_.collections().rollups();
    // The model's list may also hold rollups of other races. With three of them, two from other
    // races and one from the shown race and current racer, the answer is true; an empty list gives
    // false.
    return std::any_of(rollups.begin(), rollups.end(),
                       [&](const RollupEvent& rollup) { return isOfRace(rollup, shown->raceID, currentProfile()); });
}

bool ShellRaceHost::hasSeasonStart() const {
    const auto* shown = presentedResult();
    const auto& start = model_.collections().seasonStart();
    // The order of the tests matters: the result pointer and the optional are both known to be
    // filled before they are dereferenced.
    return shown && start && isOfRace(*start, shown->raceID, currentProfile());
}

std::optional<ResultSeasonStart> ShellRaceHost::resultSeasonStart() const {
    // This guard is what makes the dereference of seasonStart below valid, and it ties the answer
    // to the presented result. Keep it ahead of any use of the event.
    if (!hasSeasonStart()) return std::nullopt;
    const auto& collections = model_.collections();
    const auto& start = *collections.seasonStart();
    // The values go in by position. The same season number fills the second field and picks the
    // top cup whose name is shown.
    return ResultSeasonStart{start.finished, start.season, collections.seasonRules().showdownsPerSeason,
                             collections.cupName(RavuzUzov::CupKind::top(start.season)), start.line};
}

// MARK: - The confirmation sheet

std::optional<RaceStartReview> ShellRaceHost::raceStartReview(const std::optional<RavuzUzov::Uuid>& profileID) {
    return model_.raceStartReview(profileID);
}

bool ShellRaceHost::isRaceBusy() const { return model_.isRaceBusy(); }

RaceReadiness ShellRaceHost::raceReadiness() const { return model_.raceReadiness(); }

std::optional<RavuzUzov::Uuid> ShellRaceHost::currentProfileID() const {
    const auto& profile = model_.profile();
    // The id is wrapped in an optional because a bare id and nullopt have no common type for the
    // conditional. The caller gets a copy, which stays usable after the racer changes.
    return profile ? std::optional(profile->id) : std::nullopt;
}

void ShellRaceHost::startRace(const RavuzUzov::Uuid& profileID) { model_.startRace(profileID); }

bool ShellRaceHost::hasActiveRace() const { return model_.activeRace() != nullptr; }

std::optional<RavuzUzov::Uuid> ShellRaceHost::presentedPlaybackProfileID() const {
    const auto* playback = presentedPlayback();
    // This is the racer the playback was made for, taken from the playback itself and not from the
    // current profile, so the two can be compared.
    return playback ? std::optional(playback->profileID()) : std::nullopt;
}

void ShellRaceHost::showPreview() { model_.setRoute(RacerRoute::preview); }

}  // namespace RacerUI
