#include "RacerUI/Garage/GarageModel.h"

namespace RacerUI {

GarageModel::GarageModel(GarageHost& host, QObject* parent) : QObject(parent), host_(host) {}

void GarageModel::showInGarage(const std::optional<std::string>& vehicle) {
    const auto* racer = host_.currentProfile();
    if (racer && vehicle && racer->economy.vehicles.contains(*vehicle)) setGarageFocus(GarageFocus{racer->id, *vehicle});
    host_.showGarage();
}

void GarageModel::currentRacerChanged() { setGarageConfirmation(std::nullopt); }

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void GarageModel::setGarageFocus(std::optional<GarageFocus> value) { assign(garageFocus_, std::move(value), &GarageModel::garageFocusChanged); }
void GarageModel::setGarageConfirmation(std::optional<GarageConfirmation> value) { assign(garageConfirmation_, std::move(value), &GarageModel::garageConfirmationChanged); }
void GarageModel::setPendingGarage(std::map<RavuzUzov::Uuid, GarageOffer> value) { assign(pendingGarage_, std::move(value), &GarageModel::pendingGarageChanged); }
void GarageModel::setGarageEvent(std::optional<GaragePurchaseEvent> value) { assign(garageEvent_, std::move(value), &GarageModel::garageEventChanged); }
void GarageModel::setGarageTab(GarageTab value) { assign(garageTab_, std::move(value), &GarageModel::garageTabChanged); }

}  // namespace RacerUI
