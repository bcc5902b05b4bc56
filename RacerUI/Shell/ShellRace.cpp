// The race side of the shell model: the race flow it hosts, the race fields kept there, the
// model the race screens read and the confirmation sheet's, and when they change.
//
// The rule headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/Shell/ShellRaceHost.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "RacerUI/RaceConfirmation/RaceConfirmationModel.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Shell/ShellPlaybackSound.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Home/HomeModel.h"

namespace RacerUI {

// Builds the race side in order of need: the host over this model, the flow over the host, the
// screens over both, and the confirmation over host and screens. The sound host and the items,
// collections and home models must exist already, since they are dereferenced here. Call it once,
// as a second call would connect this model's own signals again and repeat every notice.
void RacerShellModel::attachRaceSide() {
    raceRandom = &OrreryCore::SecureRandomSource::shared();
    playbackSound_ = std::make_shared<ShellPlaybackSound>(sound_->audio());
    raceHost_ = std::make_unique<ShellRaceHost>(*this);
    raceFlow_ = std::make_unique<RacerRaceFlow>(*raceHost_, raceHost_->random());
    raceScreens_ = std::make_unique<RaceScreensModel>(*raceHost_, *raceFlow_);
    raceConfirmation_ = std::make_unique<RaceConfirmationModel>(*raceHost_, *raceScreens_);

    // The pause between result cues is this model's when one is set.
    auto& cues = raceFlow_->resultCuePlayer();
    // The initialiser copies the standard pause before setSleep() replaces it, so the fallback
    // cannot call itself. resultCueSleep is looked at on each pause, so it can be set or cleared
    // after this point. Either way `done` is moved on to exactly one of the two.
    cues.setSleep([this, standard = cues.sleep()](double seconds, std::function<void(bool)> done) {
        if (resultCueSleep) {
            resultCueSleep(seconds, std::move(done));
        } else {
            standard(seconds, std::move(done));
        }
    });

    // The race fields live in the flow but are read through this model, so the flow's signals are
    // sent on under this model's names.
    connect(raceFlow_.get(), &RacerRaceFlow::pendingRaceStartChanged, this, &RacerShellModel::pendingRaceStartChanged);
    connect(raceFlow_.get(), &RacerRaceFlow::pendingRaceSettleChanged, this, &RacerShellModel::pendingRaceSettleChanged);
    connect(raceFlow_.get(), &RacerRaceFlow::raceNoteChanged, this, &RacerShellModel::raceNoteChanged);
    connect(raceFlow_.get(), &RacerRaceFlow::isRaceBusyChanged, this, &RacerShellModel::isRaceBusyChanged);

    // What the readiness, the next showdown and the review are read from.
    for (auto changed : {&RacerShellModel::profileChanged, &RacerShellModel::contentChanged,
                         &RacerShellModel::isRaceBusyChanged, &RacerShellModel::loadStateChanged,
                         &RacerShellModel::syncChanged}) {
        // Funnels several causes into one signal. A busy change, for example, goes from the flow
        // to isRaceBusyChanged, then raceStateChanged, then RaceScreensModel::changed. A new
        // source of readiness belongs in this list, or the screens would show the old answer.
        connect(this, changed, this, &RacerShellModel::raceStateChanged);
    }
    connect(items_.get(), &ItemsModel::raceItemChoicesChanged, this, &RacerShellModel::raceStateChanged);
    // What the race screens read.
    for (auto changed : {&RacerShellModel::raceStateChanged, &RacerShellModel::raceNoteChanged,
                         &RacerShellModel::errorChanged, &RacerShellModel::racePresentationChanged}) {
        // raceStateChanged already carries the racer, content, load and sync changes, so those are
        // not connected to the screens a second time.
        connect(this, changed, raceScreens_.get(), &RaceScreensModel::changed);
    }
    for (auto changed : {&CollectionsModel::seasonStartChanged, &CollectionsModel::rollupsChanged}) {
        connect(collections_.get(), changed, raceScreens_.get(), &RaceScreensModel::changed);
    }
    connect(home_.get(), &HomeModel::levelUpChanged, raceScreens_.get(), &RaceScreensModel::changed);
}

// MARK: - The race fields

const std::map<RavuzUzov::Uuid, PendingRaceStart>& RacerShellModel::pendingRaceStart() const {
    // This model keeps no copy. Every accessor here dereferences the flow, so none may be called
    // before attachRaceSide().
    return raceFlow_->pendingRaceStart();
}

// Takes the whole map, keyed by racer. To change one racer's entry, start from the present map so
// the others' pending starts are passed along too.
void RacerShellModel::setPendingRaceStart(std::map<RavuzUzov::Uuid, PendingRaceStart> value) {
    raceFlow_->setPendingRaceStart(std::move(value));
}

const std::map<RavuzUzov::Uuid, PendingRaceSettle>& RacerShellModel::pendingRaceSettle() const {
    return raceFlow_->pendingRaceSettle();
}

void RacerShellModel::setPendingRaceSettle(std::map<RavuzUzov::Uuid, PendingRaceSettle> value) {
    raceFlow_->setPendingRaceSettle(std::move(value));
}

std::optional<RaceNote> RacerShellModel::raceNote() const { return raceFlow_->raceNote(); }

void RacerShellModel::setRaceNote(std::optional<RaceNote> value) { raceFlow_->setRaceNote(value); }

bool RacerShellModel::isRaceBusy() const { return raceFlow_->isRaceBusy(); }

// MARK: - Operations

void RacerShellModel::startRace(const std::optional<RavuzUzov::Uuid>& profileID) { raceFlow_->startRace(profileID); }

void RacerShellModel::openActiveRace(const std::optional<RavuzUzov::Uuid>& profileID) {
    raceFlow_->openActiveRace(profileID);
}

void RacerShellModel::completeRace(const RavuzUzov::Uuid& raceID, const RavuzUzov::Uuid& profileID) {
    raceFlow_->completeRace(raceID, profileID);
}

void RacerShellModel::settleRace(const RavuzUzov::Uuid& raceID, const RavuzUzov::Uuid& profileID) {
    raceFlow_->settleRace(raceID, profileID);
}

void RacerShellModel::leaveRace() { raceFlow_->leaveRace(); }

void RacerShellModel::playResultCues() { raceFlow_->playResultCues(); }

void RacerShellModel::closePostcardReplay() {
    // Leaves a live race or a result alone, so a late close from the replay screen cannot clear
    // them.
    if (racePresentation_.kind != RacePresentation::Kind::postcard) return;
    setRacePresentation(RacePresentation::idle());
    // The tab is chosen before the route changes, so the sticker book is already on the postcards
    // when it is shown.
    collections_->setStickerBookTab(StickerBookTab::postcards);
    setRoute(RacerRoute::stickers);
}

std::unique_ptr<RacerRendering::RaceRenderer> RacerShellModel::makeRaceRenderer(
    const RacerRendering::RaceSceneSetup& setup) const {
    return raceHost_->makeRaceRenderer(setup);
}

const RacerStorage::SavedRace* RacerShellModel::activeRace() const {
    // Qualified because the member hides the free function of the same name; the same holds for
    // the review functions further down. Null is passed when no racer is current.
    return RacerUI::activeRace(profile_ ? &*profile_ : nullptr);
}

RaceReadiness RacerShellModel::raceReadiness() const { return raceFlow_->raceReadiness(); }

std::optional<ShowdownPreview> RacerShellModel::nextShowdownPreview() const { return raceFlow_->nextShowdownPreview(); }

std::optional<RavuzUzov::RaceParticipant> RacerShellModel::zeroMachine() const {
    if (!profile_ || !content_) return std::nullopt;
    // An exception while the rival is worked out counts as no rival, so this read can be used by a
    // screen without a catch of its own.
    try {
        return profile_->nextZeroMachine(*content_);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

AgentZeroMachine RacerShellModel::agentZeroMachine(const std::string& eventID,
                                                   const std::optional<RavuzUzov::RaceParticipant>& rival) const {
    return raceHost_->agentZeroMachine(eventID, rival);
}

void RacerShellModel::openActiveRace() {
    // Without a current racer this does nothing; otherwise the overload above gets that racer's
    // ID.
    if (profile_) openActiveRace(profile_->id);
}

void RacerShellModel::settleShownResult() {
    // Settles for the race and racer named in the result itself, not for whoever is current now.
    // With no result on show there is nothing to settle.
    const auto* result = raceHost_->presentedResult();
    if (result) settleRace(result->raceID, result->profileID);
}

void RacerShellModel::playShowdownChallenge() { raceFlow_->playShowdownChallenge(); }

// MARK: - The confirmation sheet's review

std::optional<RaceStartReview> RacerShellModel::raceStartReview(const std::optional<RavuzUzov::Uuid>& profileID) const {
    // Gathers one snapshot of the race state for buildRaceStartReview(), which works from this
    // source instead of the shell model. The profile pointer and the two lambdas borrow from this
    // model, so the source must not outlive the call.
    RaceStartReviewSource source;
    source.profile = profile_ ? &*profile_ : nullptr;
    source.raceBusy = isRaceBusy();
    // Needs a racer, a sync controller and the needsChoice status together. With sync absent the
    // flag is false, so play on this device alone is never held up by it.
    source.saveChoicePending = profile_ && sync_ &&
                               sync_->profileStatus(profile_->id) == RacerStorage::RacerProfileSyncStatus::needsChoice;
    source.loadFailed = loadState_.isFailed();
    source.readiness = raceReadiness();
    source.preview = nextShowdownPreview();
    // Names and looks are passed as functions, so the builder can ask for just the vehicles it
    // needs.
    source.vehicleName = [this](const std::string& id) { return vehicleName(id); };
    source.vehicleLook = [this](const std::string& id) { return raceHost_->vehicleLook(id); };
    source.items = raceHost_->raceItemSlots();
    // The requested racer goes in beside the current one, so the builder can compare them. A new
    // random ID is drawn on every call, which means two reviews of the same state still carry
    // different IDs.
    return buildRaceStartReview(source, profileID, RavuzUzov::Uuid::v4(raceHost_->random()));
}

bool RacerShellModel::isReviewCurrent(const RaceStartReview& review) { return RacerUI::isReviewCurrent(*raceHost_, review); }

bool RacerShellModel::confirmStart(const RaceStartReview& review) { return RacerUI::confirmStart(*raceHost_, review); }

std::optional<RaceStartReview> RacerShellModel::raceAgainReview(const std::optional<RavuzUzov::Uuid>& profileID) {
    return RacerUI::raceAgainReview(*raceHost_, profileID);
}

// MARK: - QML reads

QString RacerShellModel::raceNoteText() const {
    // No note becomes a null QString, which QML sees as empty text.
    const auto note = raceNote();
    return note ? qtText(RacerUI::raceNoteText(*note)) : QString();
}

QVariantMap RacerShellModel::pendingRaceStartMap() const {
    QVariantMap out;
    // QML gets text keys and values: each racer's ID text maps to a small map of that start. A
    // start with two items has an "items" list of two strings; no pending starts give an empty
    // map. These key names are what QML reads, so renaming one here breaks its reader silently.
    for (const auto& [profileID, pending] : pendingRaceStart()) {
        QStringList items;
        for (const auto& item : pending.items) items.append(qtText(item));
        // winsAtStart becomes a double, the number type of QML's JavaScript, which holds whole
        // numbers exactly up to 2 to the 53rd.
        out.insert(qtText(profileID.text()), QVariantMap{{"operationID", qtText(pending.operationID.text())},
                                                        {"raceID", qtText(pending.raceID.text())},
                                                        {"vehicleID", qtText(pending.vehicleID)},
                                                        {"winsAtStart", static_cast<double>(pending.winsAtStart)},
                                                        {"items", items}});
    }
    return out;
}

QVariantMap RacerShellModel::pendingRaceSettleMap() const {
    QVariantMap out;
    for (const auto& [profileID, pending] : pendingRaceSettle()) {
        // Same shape as the starts, with just the two IDs a settle holds. It is a copy, so a
        // change made to it in QML does not reach the flow.
        out.insert(qtText(profileID.text()), QVariantMap{{"operationID", qtText(pending.operationID.text())},
                                                        {"raceID", qtText(pending.raceID.text())}});
    }
    return out;
}

QString RacerShellModel::racePresentationKindText() const {
    // There is no default label, so a compiler that checks switches can point out a kind added
    // later. The return after the switch covers a value outside the enumerators and reads as idle.
    switch (racePresentation_.kind) {
        case RacePresentation::Kind::racing: return QStringLiteral("racing");
        case RacePresentation::Kind::postcard: return QStringLiteral("postcard");
        case RacePresentation::Kind::result: return QStringLiteral("result");
        case RacePresentation::Kind::idle: return QStringLiteral("idle");
    }
    return QStringLiteral("idle");
}

RacerRacePlayback* RacerShellModel::racePlayback() const { return raceHost_->presentedPlayback(); }

QQuickItem* RacerShellModel::raceSceneItem() const {
    auto* playback = racePlayback();
    // The view belongs to the playback's renderer and is reached anew on each read. Null means no
    // playback is on show, so QML has to accept a null item.
    return playback ? playback->renderer().view() : nullptr;
}

QString RacerShellModel::raceReadinessText() const { return qtText(RacerUI::raceReadinessText(raceReadiness())); }

double RacerShellModel::starterPriceUnits() const {
    // Passed as a double for QML. The content pointer goes to the free function as the host gives
    // it.
    return static_cast<double>(starterVehiclePriceUnits(raceHost_->content()));
}

}  // namespace RacerUI
