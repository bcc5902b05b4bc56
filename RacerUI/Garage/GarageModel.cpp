/*
 * Runs the garage for the current racer: which vehicle is in focus, which purchase is on offer,
 * and how a confirmed purchase reaches the profile session. Vehicle lists are worked out afresh
 * from the host on each call, while focus, confirmation, pending purchases, last event and tab are
 * stored and changed through setters that share assign. An offer method checks the rules and opens
 * a confirmation; confirmGarageOffer then passes that offer to runGarage, which sends it, reloads
 * the racers and returns a receipt or leaves the sheet in a phase that tells the outcome. A
 * purchase with an unknown outcome stays pending for its racer, so that the same offer made again
 * reuses its operation ID.
 */
#include "RacerUI/Garage/GarageModel.h"

#include <algorithm>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Session/SessionError.h"
#include "RacerUI/Garage/GarageEntries.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RacerUI {

using RacerStorage::MutationReceipt;
using RacerStorage::ProfileState;
using RacerStorage::SessionError;
using RacerRendering::RacerCue;
using RavuzUzov::Uuid;
using Phase = GarageConfirmation::Phase;

namespace {

OrreryCore::OrreryLogger garageLogger() { return OrreryCore::OrreryLogger("racer.garage"); }

}  // namespace

// The host is kept by reference and not owned, so it has to outlive the model.
GarageModel::GarageModel(GarageHost& host, QObject* parent) : QObject(parent), host_(host) {}

// --- Entries and focus ---------------------------------------------------------------------------

std::vector<GarageEntry> GarageModel::garageEntries() const {
    return RacerUI::garageEntries(host_.content(), host_.currentProfile());
}

std::vector<GarageEntry> GarageModel::ownedVehicleEntries() const { return showableEntries(garageEntries()); }

std::vector<GarageEntry> GarageModel::unavailableGarageEntries() const { return unavailableEntries(garageEntries()); }

std::string GarageModel::focusedVehicleID() const {
    return RacerUI::focusedVehicleID(ownedVehicleEntries(), garageFocus_, host_.currentProfile());
}

// None when no entry is showable: the focus rule then answers "balanced", which matches nothing in
// the empty list.
std::optional<GarageEntry> GarageModel::focusedGarageEntry() const {
    const auto showable = ownedVehicleEntries();
    const auto focused = RacerUI::focusedVehicleID(showable, garageFocus_, host_.currentProfile());
    const auto at = std::find_if(showable.begin(), showable.end(), [&](const auto& e) { return e.id == focused; });
    if (at == showable.end()) return std::nullopt;
    return *at;
}

std::optional<GarageEntry> GarageModel::showableEntry(const std::string& vehicleID) const {
    for (auto& entry : ownedVehicleEntries()) {
        // The list is a temporary that lives until the loop ends, so the entry can be moved out
        // instead of copied.
        if (entry.id == vehicleID) return std::move(entry);
    }
    return std::nullopt;
}

// Lets a request through when it names the racer who is current now. A request without an ID, or
// one made for a racer who has since been replaced, gets null, and the callers then do nothing.
const ProfileState* GarageModel::racerNamed(const std::optional<Uuid>& profileID) const {
    const auto* racer = host_.currentProfile();
    return racer && profileID && *profileID == racer->id ? racer : nullptr;
}

void GarageModel::setGarageFocus(const std::string& vehicleID, const std::optional<Uuid>& profileID, bool playSound) {
    const auto* racer = racerNamed(profileID);
    if (!racer) return;
    const auto showable = ownedVehicleEntries();
    // A vehicle without a card cannot take the focus; the earlier focus stays as it was.
    if (std::none_of(showable.begin(), showable.end(), [&](const auto& e) { return e.id == vehicleID; })) return;
    // Compared with the vehicle actually shown, which may come from the selected vehicle or the
    // goal when no focus is stored. Focusing what is already on show is therefore silent, but is
    // still stored below.
    if (playSound && vehicleID != RacerUI::focusedVehicleID(showable, garageFocus_, racer)) host_.playCue(RacerCue::select);
    storeGarageFocus(GarageFocus{racer->id, vehicleID});
}

// The class only decides whether the request is allowed; the ID prefix picks the vehicle, and the
// entry's own class is not compared. With no match the focus stays.
void GarageModel::focusFirstOwned(RavuzUzov::VehicleClass vehicleClass, const std::string& idPrefix,
                                  const std::optional<Uuid>& profileID) {
    if (!host_.isClassOpen(vehicleClass)) return;
    // The cards of an open class include the vehicles still for sale; the way leads to one
    // the racer has.
    for (const auto& entry : ownedVehicleEntries()) {
        if (entry.isOwned() && entry.id.starts_with(idPrefix)) {
            setGarageFocus(entry.id, profileID, true);
            return;
        }
    }
}

// Unlike focusFirstOwned, this also stops at a vehicle that is still for sale.
void GarageModel::focusFirstVehicle(RavuzUzov::VehicleClass vehicleClass, const std::string& prefix,
                                    const std::optional<Uuid>& profileID) {
    if (!host_.isClassOpen(vehicleClass)) return;
    for (const auto& entry : ownedVehicleEntries()) {
        if (entry.id.starts_with(prefix)) {
            setGarageFocus(entry.id, profileID, true);
            return;
        }
    }
}

void GarageModel::moveGarageFocus(std::int64_t step, const std::optional<Uuid>& profileID) {
    const auto showable = ownedVehicleEntries();
    const auto focused = RacerUI::focusedVehicleID(showable, garageFocus_, host_.currentProfile());
    // With three cards and the first in focus, a step of -1 gives (0 - 1 + 3) % 3 = 2, the last
    // card. The step counts from the vehicle shown, so it also works before any focus has been
    // stored.
    if (const auto target = steppedVehicleID(showable, focused, step)) setGarageFocus(*target, profileID, true);
}

void GarageModel::showStarterInGarage() {
    // When "balanced" has no card the focus is left alone, and the garage is shown all the same.
    if (const auto* racer = host_.currentProfile()) setGarageFocus("balanced", racer->id, false);
    host_.showGarage();
}

void GarageModel::showSelectedVehicleInGarage() {
    const auto* racer = host_.currentProfile();
    if (racer && racer->selectedVehicleID) setGarageFocus(*racer->selectedVehicleID, racer->id, false);
    host_.showGarage();
}

// An open sheet belongs to the racer who was current before. Focus and pending purchases may stay,
// since both carry their racer's ID.
void GarageModel::currentRacerChanged() { setGarageConfirmation(std::nullopt); }

// --- Offers and confirmation --------------------------------------------------------------------

std::optional<GarageHeroAction> GarageModel::heroAction(const std::string& vehicleID) const {
    const auto entry = showableEntry(vehicleID);
    if (!entry) return std::nullopt;
    const auto* racer = host_.currentProfile();
    // Without a racer the action is worked out for zero available units.
    return RacerUI::heroAction(*entry, racer ? racer->economy.availablePointsUnits : 0);
}

bool GarageModel::offerVehicle(const std::string& vehicleID, const std::optional<Uuid>& profileID) {
    const auto* racer = racerNamed(profileID);
    // While a purchase is being saved a new offer would replace the sheet that reports its
    // outcome. An owned vehicle is not sold again.
    if (!racer || isSaving() || racer->economy.vehicles.contains(vehicleID)) return false;
    // A showable entry carries the catalogue's definition.
    const auto entry = showableEntry(vehicleID);
    if (!entry) return false;
    // A price whose points units the economy refuses is offered nowhere.
    const auto price = vehiclePriceUnits(*entry->definition);
    if (!price) return false;
    return openGarageConfirmation(GarageOffer{host_.newOperationID(), racer->id, vehicleID, GarageOffer::Item::vehicle(), *price});
}

bool GarageModel::offerUpgrade(const std::string& vehicleID, RavuzUzov::VehicleCharacteristic characteristic,
                               const std::optional<Uuid>& profileID) {
    const auto* racer = racerNamed(profileID);
    if (!racer || isSaving()) return false;
    const auto owned = racer->economy.vehicles.find(vehicleID);
    if (owned == racer->economy.vehicles.end()) return false;
    const auto level = owned->second.level(characteristic);
    // With level 2 and an unlocked maximum of 3, level 3 is offered; at level 3 nothing is.
    if (level >= host_.unlockedMaximumLevel(vehicleID)) return false;
    const auto entries = garageEntries();
    // A definition is enough here, strengths are not required, so this searches the full list and
    // not the showable one.
    if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.id == vehicleID && e.definition; })) {
        return false;
    }
    const auto price = host_.upgradePrice(vehicleID, level + 1);
    if (!price) return false;
    return openGarageConfirmation(GarageOffer{host_.newOperationID(), racer->id, vehicleID,
                                              GarageOffer::Item::upgrade(characteristic, level + 1), *price});
}

bool GarageModel::openGarageConfirmation(GarageOffer offer) {
    // The same purchase at the same price as one whose outcome is unknown keeps its ID, so
    // the store recognises it if it was applied after all.
    const auto pending = pendingGarage_.find(offer.profileID);
    // Both the command and the price must match. If the price has changed, the offer keeps its
    // fresh ID and counts as a new purchase.
    if (pending != pendingGarage_.end() && storeCommand(pending->second) == storeCommand(offer) &&
        pending->second.priceUnits == offer.priceUnits) {
        offer = pending->second;
    }
    // Copied first, because the offer is moved into the confirmation before the focus is set.
    const auto vehicleID = offer.vehicleID;
    const auto profileID = offer.profileID;
    setGarageConfirmation(GarageConfirmation{std::move(offer), Phase::ready()});
    setGarageFocus(vehicleID, profileID, false);
    return true;
}

void GarageModel::saveForGarageOffer(const std::optional<Uuid>& profileID) {
    if (!garageConfirmation_ || !profileID || *profileID != garageConfirmation_->offer.profileID) return;
    const auto offer = garageConfirmation_->offer;
    // A vehicle can be saved for, and so can an upgrade to a Turbo level, in which case the goal
    // is the vehicle it belongs to. For other upgrades nothing happens.
    if (!offer.item.isVehicle() && !host_.levelNeedsGoldCup(offer.vehicleID, offer.item.level)) return;
    // The goal's own failure is what decides whether the sheet stays: an older sentence must
    // not keep it open after a goal that saved.
    host_.setError(std::nullopt);
    host_.setSavingsGoal(offer.vehicleID, offer.profileID);
    if (!host_.currentError()) setGarageConfirmation(std::nullopt);
}

// --- The purchase ----------------------------------------------------------------------------------

void GarageModel::confirmGarageOffer(const Uuid& offerID, const std::optional<Uuid>& profileID) {
    // An offer ID that is no longer the one on the sheet is ignored, so a late confirmation cannot
    // buy what replaced it.
    if (!garageConfirmation_ || garageConfirmation_->offer.id != offerID) return;
    // A copy, since runGarage replaces the stored confirmation at each change of phase and a
    // reference into it would not survive.
    const auto offer = garageConfirmation_->offer;
    const auto* racer = racerNamed(profileID);
    if (!racer || offer.profileID != racer->id) {
        setGarageConfirmation(std::nullopt);
        return;
    }
    if (isSaving()) return;
    const auto receipt = runGarage(offer);
    // Without a receipt nothing is celebrated; runGarage has already set the sheet's phase or
    // closed it.
    if (!receipt) return;
    GaragePurchaseEvent event{receipt->commandID, offer.profileID, offer.vehicleID, offer.item, receipt->pointsDelta};
    // A purchase the store answers from its ledger again celebrates once.
    if (!garageEvent_ || garageEvent_->id != event.id) {
        host_.playCue(offer.item.isVehicle() ? RacerCue::purchase : RacerCue::upgrade);
    }
    setGarageEvent(std::move(event));
    setGarageConfirmation(std::nullopt);
}

std::optional<MutationReceipt> GarageModel::runGarage(const GarageOffer& offer) {
    auto* session = host_.garageSession();
    if (!session) return std::nullopt;
    // Recorded before the session is called, so that a failure with an unknown outcome leaves the
    // operation and its ID behind for openGarageConfirmation to find.
    keepPending(offer);
    if (garageConfirmation_) setPhase(Phase::saving());

    std::optional<SessionError> failure;
    try {
        auto receipt = session->performGarage(storeCommand(offer), offer.profileID, offer.id);
        garageLogger().info("A vehicle purchase or upgrade was confirmed from durable storage.");
        // The store has confirmed the purchase, so it stops being pending even if the reload that
        // follows fails.
        dropPending(offer.profileID);
        const bool reloaded = host_.reloadDurableState();
        finishGarageSaving();
        // The racers on screen are not up to date after a failed reload, so the caller gets no
        // receipt and keeps the sheet open.
        if (!reloaded) return std::nullopt;
        return receipt;
    } catch (...) {
        failure = SessionError::fromCurrentException();
    }

    // A refusal of the request itself would be refused again; anything else may have been
    // applied, or may pass, and is kept for a retry under the same ID.
    const bool refused = !failure->retryable;
    if (refused) {
        // Dropped before the reload: sent again under the same ID it could only be refused
        // again or be answered from the ledger.
        dropPending(offer.profileID);
    } else {
        garageLogger().error("A vehicle purchase or upgrade could not be confirmed; its operation is kept for retry.",
                             *failure);
    }
    if (!host_.reloadDurableState()) {
        finishGarageSaving();
        return std::nullopt;
    }
    // Read after the reload, so that the lookup below sees the transactions as they are stored
    // now, and because the current racer may be a different one.
    const auto* racer = host_.currentProfile();
    const bool sameRacer = racer && racer->id == offer.profileID;
    if (sameRacer) {
        // The offer's ID was sent as the operation ID, so a stored transaction under it proves
        // that this very purchase went through, whatever error was reported.
        const auto stored = racer->transactions.find(offer.id);
        if (stored != racer->transactions.end()) {
            // The store applied the purchase after all.
            auto receipt = stored->second;
            dropPending(offer.profileID);
            finishGarageSaving();
            return receipt;
        }
    }
    if (!refused) {
        // The notice takes the place of the saving phase, so finishGarageSaving leaves it
        // standing.
        if (garageConfirmation_) setPhase(Phase::notice(GarageOfferNote::saveFailed));
        finishGarageSaving();
        return std::nullopt;
    }
    if (!sameRacer) {
        setGarageConfirmation(std::nullopt);
    } else {
        const auto rule = failure->causeAs<RavuzUzov::GameRuleError>();
        // A shortage of coins gets no "changed" notice: the sheet goes back to ready over the
        // reloaded balance.
        const bool shortOfCoins = rule && rule->kind == RavuzUzov::GameRuleError::Kind::insufficientPoints;
        if (!shortOfCoins && garageConfirmation_) setPhase(Phase::notice(GarageOfferNote::changed));
        // This conflict is reported through the host's error sentence instead of on the sheet,
        // which closes.
        if (failure->kind == SessionError::Kind::conflictRequiresAdult) {
            host_.setError(host_.errorMessage(*failure));
            setGarageConfirmation(std::nullopt);
        }
    }
    finishGarageSaving();
    return std::nullopt;
}

// --- The next showdown --------------------------------------------------------------------------

std::optional<TaleOfTheTape> GarageModel::taleOfTheTape(const std::string& vehicleID) const {
    const auto event = host_.nextEvent();
    if (!event) return std::nullopt;
    const auto entry = showableEntry(vehicleID);
    if (!entry) return std::nullopt;
    const auto zero = host_.zeroMachine();
    if (!zero) return std::nullopt;
    TaleOfTheTape tape{vehicleID,
                       *entry->statistics,
                       host_.agentZeroMachine(event->id, zero),
                       zero->statistics,
                       showdownHint(host_.nextEventCourseStyle(), host_.nextEventName()),
                       std::nullopt};
    const auto* content = host_.content();
    const auto progress = host_.experienceProgress();
    const auto zeroLevel = host_.agentZeroLevel();
    // All four are needed together, as both strengths are computed with the catalogue's halfLevel.
    if (content && content->depth && progress && zeroLevel) {
        const double half = content->depth->experience.halfLevel;
        tape.experience = TapeExperience{progress->level, *zeroLevel, levelStrength(progress->level, half),
                                         levelStrength(*zeroLevel, half)};
    }
    return tape;
}

// Returns to ready from the saving phase alone, so each exit of runGarage can call it without
// wiping a notice or reopening a closed sheet.
void GarageModel::finishGarageSaving() {
    if (isSaving()) setPhase(Phase::ready());
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void GarageModel::setPhase(Phase phase) {
    if (!garageConfirmation_) return;
    // Changed on a copy, so that the setter still has the old value to compare with and can signal
    // the change.
    auto confirmation = *garageConfirmation_;
    confirmation.phase = phase;
    setGarageConfirmation(std::move(confirmation));
}

void GarageModel::keepPending(const GarageOffer& offer) {
    auto pending = pendingGarage_;
    // One purchase is kept per racer: a new one replaces an earlier one that was still pending.
    pending.insert_or_assign(offer.profileID, offer);
    setPendingGarage(std::move(pending));
}

void GarageModel::dropPending(const Uuid& profileID) {
    if (!pendingGarage_.contains(profileID)) return;
    auto pending = pendingGarage_;
    pending.erase(profileID);
    setPendingGarage(std::move(pending));
}

void GarageModel::storeGarageFocus(std::optional<GarageFocus> value) { assign(garageFocus_, std::move(value), &GarageModel::garageFocusChanged); }
void GarageModel::setGarageConfirmation(std::optional<GarageConfirmation> value) { assign(garageConfirmation_, std::move(value), &GarageModel::garageConfirmationChanged); }
void GarageModel::setPendingGarage(std::map<Uuid, GarageOffer> value) { assign(pendingGarage_, std::move(value), &GarageModel::pendingGarageChanged); }
void GarageModel::setGarageEvent(std::optional<GaragePurchaseEvent> value) { assign(garageEvent_, std::move(value), &GarageModel::garageEventChanged); }
void GarageModel::setGarageTab(GarageTab value) { assign(garageTab_, std::move(value), &GarageModel::garageTabChanged); }

}  // namespace RacerUI
