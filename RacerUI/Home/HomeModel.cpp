#include "RacerUI/Home/HomeModel.h"

namespace RacerUI {

HomeModel::HomeModel(QObject* parent) : QObject(parent) {}

void HomeModel::currentRacerChanged() { setLevelUp(std::nullopt); }

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void HomeModel::setExperienceMetadata(RacerStorage::LocalExperienceMetadata value) { assign(experienceMetadata_, std::move(value), &HomeModel::experienceMetadataChanged); }
void HomeModel::setLevelUp(std::optional<LevelUpEvent> value) { assign(levelUp_, std::move(value), &HomeModel::levelUpChanged); }
void HomeModel::setWelcomeShowing(std::optional<RavuzUzov::Uuid> value) { assign(welcomeShowing_, std::move(value), &HomeModel::welcomeShowingChanged); }

}  // namespace RacerUI
