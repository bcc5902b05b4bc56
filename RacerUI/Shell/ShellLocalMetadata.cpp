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

// The store's read holds live racers only. Marks held before come in for the loaded racers,
// each keeping the larger number, and are written back when the store differs.
void RacerShellModel::reloadSeasonMetadata(const std::optional<RacerStorage::LocalSeasonMetadata>& previous) {
    if (!session_) return;
    RacerStorage::LocalSeasonMetadata metadata;
    try {
        metadata = session_->seasonMetadata();
    } catch (const std::exception&) {
        return;
    }
    if (previous) {
        std::set<RavuzUzov::Uuid> loaded;
        for (const auto& racer : profiles_) loaded.insert(racer.id);
        metadata.merge(*previous, loaded);
        bool stored = false;
        try {
            stored = session_->seasonMetadata() == metadata;
        } catch (const std::exception&) {
        }
        if (!stored) {
            try {
                session_->saveSeasonMetadata(metadata);
            } catch (const std::exception&) {
                // Dropped: the merged memory is kept and written with the next change.
            }
        }
    }
    collections_->setSeasonMetadata(std::move(metadata));
}

void RacerShellModel::reloadCustomizeMetadata(const std::optional<std::set<RavuzUzov::Uuid>>& previous) {
    looks_->reloadCustomizeMetadata(previous);
}

}  // namespace RacerUI
