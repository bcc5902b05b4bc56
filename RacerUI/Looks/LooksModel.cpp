#include "RacerUI/Looks/LooksModel.h"

namespace RacerUI {

LooksModel::LooksModel(QObject* parent) : QObject(parent) {}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void LooksModel::setCustomizeCategory(CustomizeCategory value) { assign(customizeCategory_, std::move(value), &LooksModel::customizeCategoryChanged); }
void LooksModel::setLookPreview(std::optional<LookPreview> value) { assign(lookPreview_, std::move(value), &LooksModel::lookPreviewChanged); }
void LooksModel::setPendingCosmetic(std::optional<PendingCosmeticPurchase> value) { assign(pendingCosmetic_, std::move(value), &LooksModel::pendingCosmeticChanged); }
void LooksModel::setCustomizeNote(std::optional<ItemNote> value) { assign(customizeNote_, std::move(value), &LooksModel::customizeNoteChanged); }
void LooksModel::setCustomizeEvent(std::optional<CustomizeEvent> value) { assign(customizeEvent_, std::move(value), &LooksModel::customizeEventChanged); }
void LooksModel::setIsCustomizeBusy(bool value) { assign(isCustomizeBusy_, std::move(value), &LooksModel::isCustomizeBusyChanged); }
void LooksModel::setCustomizeScope(CustomizeScope value) { assign(customizeScope_, std::move(value), &LooksModel::customizeScopeChanged); }
void LooksModel::setProfileCategory(RavuzUzov::CosmeticSlot value) { assign(profileCategory_, std::move(value), &LooksModel::profileCategoryChanged); }
void LooksModel::setProfilePreview(std::optional<ProfilePreview> value) { assign(profilePreview_, std::move(value), &LooksModel::profilePreviewChanged); }
void LooksModel::setCelebrationRun(std::int64_t value) { assign(celebrationRun_, std::move(value), &LooksModel::celebrationRunChanged); }
void LooksModel::setCustomizeMetadata(RacerStorage::LocalCustomizeMetadata value) { assign(customizeMetadata_, std::move(value), &LooksModel::customizeMetadataChanged); }

}  // namespace RacerUI
