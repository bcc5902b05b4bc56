#include "RacerUI/Collections/CollectionsModel.h"

namespace RacerUI {

CollectionsModel::CollectionsModel(QObject* parent) : QObject(parent) {}

void CollectionsModel::currentRacerChanged() {
    setSeasonStart(std::nullopt);
    setRollups({});
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void CollectionsModel::setSeasonMetadata(RacerStorage::LocalSeasonMetadata value) { assign(seasonMetadata_, std::move(value), &CollectionsModel::seasonMetadataChanged); }
void CollectionsModel::setSeasonStart(std::optional<SeasonStartEvent> value) { assign(seasonStart_, std::move(value), &CollectionsModel::seasonStartChanged); }
void CollectionsModel::setRollups(std::vector<RollupEvent> value) { assign(rollups_, std::move(value), &CollectionsModel::rollupsChanged); }
void CollectionsModel::setStickerBookTab(StickerBookTab value) { assign(stickerBookTab_, std::move(value), &CollectionsModel::stickerBookTabChanged); }
void CollectionsModel::setStickerPage(StickerPage value) { assign(stickerPage_, std::move(value), &CollectionsModel::stickerPageChanged); }
void CollectionsModel::setAlbumPageIndex(std::int64_t value) { assign(albumPageIndex_, std::move(value), &CollectionsModel::albumPageIndexChanged); }
void CollectionsModel::setStickerMetadata(RacerStorage::LocalStickerMetadata value) { assign(stickerMetadata_, std::move(value), &CollectionsModel::stickerMetadataChanged); }
void CollectionsModel::setStickerPeelShowing(std::optional<StickerMoment> value) { assign(stickerPeelShowing_, std::move(value), &CollectionsModel::stickerPeelShowingChanged); }

}  // namespace RacerUI
