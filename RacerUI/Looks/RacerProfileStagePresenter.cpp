/*
 * Works out what the profile stage shows afresh on each property read; the pointer to the looks
 * model is its one piece of state. Signals from the model and the shared environment are funnelled
 * into changed, which notifies every property except model, so QML reads them all again together.
 * The slot chosen in the model decides the content, the item, the label and the backdrop line,
 * while cosmeticOf() fetches the cosmetics through the model.
 */
#include "RacerUI/Looks/RacerProfileStagePresenter.h"

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Looks/LooksHost.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

using RavuzUzov::CosmeticSlot;

double profileStageHeight(bool compact) { return compact ? 220 : 280; }

RacerProfileStagePresenter::RacerProfileStagePresenter(QObject* parent) : QObject(parent) {
    RacerEnvironment& environment = RacerEnvironment::shared();
    connect(&environment, &RacerEnvironment::compactChanged, this, &RacerProfileStagePresenter::changed);
    connect(&environment, &RacerEnvironment::systemReducedMotionChanged, this, &RacerProfileStagePresenter::changed);
}

void RacerProfileStagePresenter::setModel(LooksModel* model) {
    if (model_ == model) return;
    // Drops every connection from the old model to this object, which would otherwise go on
    // raising changed. The environment's connections have another sender and stay.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        // The loop's list needs a single element type, so a signal added here must have the same
        // signature as the others.
        for (const auto signal : {&LooksModel::profileCategoryChanged, &LooksModel::profilePreviewChanged,
                                  &LooksModel::celebrationRunChanged, &LooksModel::customizeScopeChanged,
                                  &LooksModel::surroundingsChanged, &LooksModel::customizeEventChanged}) {
            connect(model_, signal, this, &RacerProfileStagePresenter::changed);
        }
    }
    emit modelChanged();
    // A new model can alter any derived value, so changed goes out even though none of the model's
    // own signals fired.
    emit changed();
}

// Null without a model as well as without a current profile. model_ is a QPointer, so it also
// reads as null once the model is destroyed.
const RacerStorage::ProfileState* RacerProfileStagePresenter::racer() const {
    return model_ ? model_->host().currentProfile() : nullptr;
}

CosmeticSlot RacerProfileStagePresenter::slot() const {
    return model_ ? model_->profileCategory() : CosmeticSlot::frame;
}

QString RacerProfileStagePresenter::category() const { return qtText(RavuzUzov::CosmeticSlots::rawValue(slot())); }

QString RacerProfileStagePresenter::content() const {
    // Both backdrop slots share one layout, and slots without a case, such as frame, badge, helmet
    // and outfit, are shown on the avatar.
    switch (slot()) {
    case CosmeticSlot::launchBackdrop:
    case CosmeticSlot::garageBackdrop: return QStringLiteral("backdrop");
    case CosmeticSlot::cabinet: return QStringLiteral("cabinet");
    case CosmeticSlot::meter: return QStringLiteral("meter");
    case CosmeticSlot::keypad: return QStringLiteral("keypad");
    case CosmeticSlot::celebration: return QStringLiteral("celebration");
    default: return QStringLiteral("avatar");
    }
}

double RacerProfileStagePresenter::stageHeight() const { return profileStageHeight(RacerEnvironment::shared().compact()); }

QString RacerProfileStagePresenter::theme() const { return model_ ? model_->themeName() : QStringLiteral("street"); }

QString RacerProfileStagePresenter::name() const {
    const auto* current = racer();
    return current ? qtText(current->settings.name) : QStringLiteral("Racer");
}

QString RacerProfileStagePresenter::avatarID() const {
    const auto* current = racer();
    return current ? qtText(current->settings.avatar) : QStringLiteral("avatar-1");
}

// An invalid QVariant stands for no cosmetic, whether the model, the racer or the cosmetic itself
// is absent; the drawing items read it as nothing to draw.
QVariant RacerProfileStagePresenter::cosmeticOf(CosmeticSlot slot) const {
    if (!model_ || !racer()) return {};
    const auto cosmetic = model_->profileCosmetic(slot);
    return cosmetic ? QVariant::fromValue(*cosmetic) : QVariant();
}

QVariant RacerProfileStagePresenter::item() const { return cosmeticOf(slot()); }

QString RacerProfileStagePresenter::backdropLine() const {
    // Without a racer, name() supplies the fallback, giving "Ready, Racer?".
    if (slot() == CosmeticSlot::launchBackdrop) return QStringLiteral("Ready, ") + name() + QStringLiteral("?");
    return model_ && model_->host().theme() == RavuzUzov::RacerTheme::space ? QStringLiteral("Hangar") : QStringLiteral("Garage");
}

QString RacerProfileStagePresenter::vehicleID() const {
    const auto* current = racer();
    if (!model_ || !current) return {};
    // The racer's own selection wins; otherwise the first customizable vehicle is used, and an
    // empty list gives an empty string.
    if (current->selectedVehicleID) return qtText(*current->selectedVehicleID);
    const auto vehicles = model_->customizeVehicleIDs();
    return vehicles.empty() ? QString() : qtText(vehicles.front());
}

QVariant RacerProfileStagePresenter::vehicleLook() const {
    const QString vehicle = vehicleID();
    // Relies on vehicleID() being empty when there is no racer, so the look is never requested for
    // an empty ID.
    if (!model_ || vehicle.isEmpty()) return {};
    return QVariant::fromValue(model_->vehicleLook(vehicle.toStdString()));
}

QString RacerProfileStagePresenter::celebrationStyle() const {
    if (!model_ || !racer()) return {};
    const auto cosmetic = model_->profileCosmetic(CosmeticSlot::celebration);
    const auto style = cosmetic ? cosmetic->celebrationStyle() : std::nullopt;
    return style ? qtText(RavuzUzov::Json::rawValue(*style)) : QString();
}

int RacerProfileStagePresenter::celebrationRun() const {
    // The 64-bit run is capped before narrowing, since int cannot hold, say, 3,000,000,000; that
    // run is reported as 1,000,000,000.
    return model_ ? int(std::min<std::int64_t>(model_->celebrationRun(), 1'000'000'000)) : 0;
}

bool RacerProfileStagePresenter::reducedMotion() const {
    // Either setting is enough: the system's applies even without a racer, and a racer's setting
    // cannot switch it off.
    if (RacerEnvironment::shared().systemReducedMotion()) return true;
    const auto* current = racer();
    return current && current->settings.reducedMotion;
}

bool RacerProfileStagePresenter::tryingOn() const { return model_ && model_->activeProfilePreview().has_value(); }

QString RacerProfileStagePresenter::label() const { return model_ ? qtText(model_->styleSampleLabel(slot())) : QString(); }

}  // namespace RacerUI
