// Re-reading the racers' per-device metadata after the store was replaced. Each read keeps
// the field as it was when the session cannot answer.
#include "RacerUI/Shell/RacerShellModel.h"

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Looks/LooksModel.h"

namespace RacerUI {

namespace {

template <class Metadata>
void restrictToRacers(Metadata& metadata, const std::vector<RacerStorage::ProfileState>& racers) {
    std::set<RavuzUzov::Uuid> live;
    for (const auto& racer : racers) live.insert(racer.id);
    metadata.restrictTo(live);
}

}  // namespace

void RacerShellModel::refreshExperienceMetadata(const std::optional<RacerStorage::LocalExperienceMetadata>& previous) {
    home_->refreshExperienceMetadata(previous);
}

void RacerShellModel::reloadSeasonMetadata() {
    if (!session_) return;
    try {
        auto metadata = session_->seasonMetadata();
        restrictToRacers(metadata, profiles_);
        collections_->setSeasonMetadata(std::move(metadata));
    } catch (const std::exception&) {
    }
}

void RacerShellModel::reloadCustomizeMetadata() {
    if (!session_) return;
    try {
        auto metadata = session_->customizeMetadata();
        restrictToRacers(metadata, profiles_);
        looks_->setCustomizeMetadata(std::move(metadata));
    } catch (const std::exception&) {
    }
}

}  // namespace RacerUI
