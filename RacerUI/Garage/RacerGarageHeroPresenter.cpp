/*
 * Feeds the garage's hero area: which hero to show, its button, and the banner that celebrates a
 * purchase. Signals from the model lead to recompute, which rebuilds the choice and the button, or
 * to eventChanged, which celebrates an event not seen before. The banner is stored with its event
 * and cleared by a delayed dismiss, while bannerVisible checks the racer and the focused vehicle
 * at each read.
 */
#include "RacerUI/Garage/RacerGarageHeroPresenter.h"

#include <QTimer>

#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

RacerGarageHeroPresenter::RacerGarageHeroPresenter(QObject* parent) : QObject(parent) {
    schedule_ = [this](std::chrono::milliseconds delay, std::function<void()> done) {
        // Passing `this` as the context means Qt drops the call if the presenter is destroyed
        // first.
        QTimer::singleShot(delay, this, std::move(done));
    };
}

void RacerGarageHeroPresenter::setModel(GarageModel* model) {
    if (model_ == model) return;
    // Otherwise the old model would go on triggering recompute and eventChanged here.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    seenEventID_.reset();
    if (model_) {
        // The purchase already there when the hero appears is not celebrated.
        if (const auto& event = model_->garageEvent()) seenEventID_ = event->id;
        // All four signals share one type, so one loop can connect them to the same slot.
        for (const auto signal : {&GarageModel::garageFocusChanged, &GarageModel::garageConfirmationChanged,
                                  &GarageModel::garageTabChanged, &GarageModel::surroundingsChanged}) {
            connect(model_, signal, this, &RacerGarageHeroPresenter::recompute);
        }
        connect(model_, &GarageModel::garageEventChanged, this, &RacerGarageHeroPresenter::eventChanged);
    }
    recompute();
    emit modelChanged();
}

void RacerGarageHeroPresenter::setSystemReducedMotion(bool value) {
    if (systemReducedMotion_ == value) return;
    systemReducedMotion_ = value;
    emit changed();
}

void RacerGarageHeroPresenter::recompute() {
    // Starts from the defaults, so without a model there is no button and the hero is "vehicles".
    button_.reset();
    choice_ = GarageHeroChoice::vehicles;
    if (model_) {
        const GarageHost& host = model_->host();
        const auto* content = host.content();
        choice_ = garageHeroChoice(content && content->depth, drivesOwnedVehicle(host.currentProfile()),
                                   model_->garageTab());
        const std::string vehicleID = model_->focusedVehicleID();
        if (const auto action = model_->heroAction(vehicleID)) {
            button_ = vehiclesHeroButton(*action, qtText(host.vehicleName(vehicleID)));
        }
    }
    emit changed();
}

QString RacerGarageHeroPresenter::hero() const {
    switch (choice_) {
    case GarageHeroChoice::customize: return QStringLiteral("customize");
    case GarageHeroChoice::none: return QStringLiteral("none");
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case GarageHeroChoice::vehicles: break;
    }
    return QStringLiteral("vehicles");
}

QString RacerGarageHeroPresenter::theme() const {
    return model_ ? qtText(RavuzUzov::Json::rawValue(model_->host().theme())) : QStringLiteral("street");
}

bool RacerGarageHeroPresenter::actionEnabled() const {
    // Enabled without a model too, but activate checks the model itself and does nothing then.
    if (!model_) return true;
    const auto& confirmation = model_->garageConfirmation();
    return !(confirmation && confirmation->phase.isSaving());
}

// Either source is enough: the system setting wins, and otherwise the current racer's own setting
// decides.
bool RacerGarageHeroPresenter::reducedMotion() const {
    if (systemReducedMotion_) return true;
    const auto* racer = model_ ? model_->host().currentProfile() : nullptr;
    return racer && racer->settings.reducedMotion;
}

// Hides the banner without clearing it. If the racer moves to another vehicle and back before the
// timer ends, it shows again.
bool RacerGarageHeroPresenter::bannerVisible() const {
    if (!shown_ || !model_) return false;
    const auto* racer = model_->host().currentProfile();
    return racer && shown_->profileID == racer->id && shown_->vehicleID == model_->focusedVehicleID();
}

// True comes only from offerVehicle. The other actions return false even after doing their work,
// so false doesn't mean failure.
bool RacerGarageHeroPresenter::activate() {
    if (!model_ || !button_ || !actionEnabled()) return false;
    GarageHost& host = model_->host();
    const std::string vehicleID = model_->focusedVehicleID();
    const auto* racer = host.currentProfile();
    // Copied out before the host is asked to change anything. Goals and selection need a racer and
    // are skipped without one.
    const std::optional<RavuzUzov::Uuid> profileID = racer ? std::optional(racer->id) : std::nullopt;
    using Kind = GarageHeroAction::Kind;
    switch (button_->action.kind) {
    case Kind::buy: return model_->offerVehicle(vehicleID, profileID);
    case Kind::saveFor:
        if (profileID) host.setSavingsGoal(vehicleID, *profileID);
        return false;
    case Kind::earnCoins:
        if (!host.showsPractice()) host.showPractice();
        return false;
    case Kind::select:
        if (profileID) host.selectVehicle(vehicleID, *profileID);
        return false;
    case Kind::race: host.showPreview(); return false;
    }
    return false;
}

void RacerGarageHeroPresenter::eventChanged() {
    if (!model_) return;
    const auto& event = model_->garageEvent();
    const std::optional<RavuzUzov::Uuid> id = event ? std::optional(event->id) : std::nullopt;
    if (id == seenEventID_) return;
    // Recorded before celebrating, so an event that belongs to another racer counts as seen and
    // isn't celebrated later. A cleared event is recorded as none.
    seenEventID_ = id;
    celebrate();
}

void RacerGarageHeroPresenter::celebrate() {
    if (!model_) return;
    const auto& event = model_->garageEvent();
    if (!event) return;
    const GarageHost& host = model_->host();
    const auto* racer = host.currentProfile();
    if (!racer || event->profileID != racer->id) return;
    shown_ = *event;
    bannerTitle_ = celebrationTitle(host, *event);
    bannerAmount_ = celebrationAmount(*event);
    emit changed();
    Announcer::shared().announce(celebrationAnnouncement(host, *event));
    // The id is captured by value, because the model may hold another event when the timer fires.
    // If purchase B follows A, A's timer finds B's id in shown_ and leaves the banner alone.
    const RavuzUzov::Uuid id = event->id;
    schedule_(celebrationTime, [this, id] { dismiss(id); });
}

void RacerGarageHeroPresenter::dismiss(const RavuzUzov::Uuid& eventID) {
    // A newer purchase took the banner: its own timer clears it.
    if (!shown_ || shown_->id != eventID) return;
    shown_.reset();
    emit changed();
}

}  // namespace RacerUI
