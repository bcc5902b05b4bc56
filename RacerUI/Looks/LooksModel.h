#pragma once
// The looks screens' state: the category and scope shown, the vehicle or profile look tried
// on, the purchase kept for retry, the note after a looks command, the looks moment, the busy
// flag, the profile category, the celebration's run and the racers' local looks metadata.
//
// Stands in until the looks screens exist: the fields are stored, cleared and handed on,
// typed by the folder's stand-in values.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal.

#include <cstdint>
#include <optional>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/CosmeticSlot.h"
#include "RacerStorage/Store/LocalCustomizeMetadata.h"
#include "RacerUI/Kit/ItemNote.h"
#include "RacerUI/Looks/CustomizeCategory.h"
#include "RacerUI/Looks/CustomizeEvent.h"
#include "RacerUI/Looks/CustomizeScope.h"
#include "RacerUI/Looks/LookPreview.h"
#include "RacerUI/Looks/PendingCosmeticPurchase.h"
#include "RacerUI/Looks/ProfilePreview.h"

namespace RacerUI {

class LooksModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the looks model.")

public:
    explicit LooksModel(QObject* parent = nullptr);

    // --- Observed fields -----------------------------------------------------------------
    const CustomizeCategory& customizeCategory() const { return customizeCategory_; }
    void setCustomizeCategory(CustomizeCategory value);
    const std::optional<LookPreview>& lookPreview() const { return lookPreview_; }
    void setLookPreview(std::optional<LookPreview> value);
    const std::optional<PendingCosmeticPurchase>& pendingCosmetic() const { return pendingCosmetic_; }
    void setPendingCosmetic(std::optional<PendingCosmeticPurchase> value);
    const std::optional<ItemNote>& customizeNote() const { return customizeNote_; }
    void setCustomizeNote(std::optional<ItemNote> value);
    const std::optional<CustomizeEvent>& customizeEvent() const { return customizeEvent_; }
    void setCustomizeEvent(std::optional<CustomizeEvent> value);
    const bool& isCustomizeBusy() const { return isCustomizeBusy_; }
    void setIsCustomizeBusy(bool value);
    const CustomizeScope& customizeScope() const { return customizeScope_; }
    void setCustomizeScope(CustomizeScope value);
    const RavuzUzov::CosmeticSlot& profileCategory() const { return profileCategory_; }
    void setProfileCategory(RavuzUzov::CosmeticSlot value);
    const std::optional<ProfilePreview>& profilePreview() const { return profilePreview_; }
    void setProfilePreview(std::optional<ProfilePreview> value);
    const std::int64_t& celebrationRun() const { return celebrationRun_; }
    void setCelebrationRun(std::int64_t value);
    const RacerStorage::LocalCustomizeMetadata& customizeMetadata() const { return customizeMetadata_; }
    void setCustomizeMetadata(RacerStorage::LocalCustomizeMetadata value);

signals:
    void customizeCategoryChanged();
    void lookPreviewChanged();
    void pendingCosmeticChanged();
    void customizeNoteChanged();
    void customizeEventChanged();
    void isCustomizeBusyChanged();
    void customizeScopeChanged();
    void profileCategoryChanged();
    void profilePreviewChanged();
    void celebrationRunChanged();
    void customizeMetadataChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (LooksModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }

    CustomizeCategory customizeCategory_{CustomizeCategory::slot};
    std::optional<LookPreview> lookPreview_;
    std::optional<PendingCosmeticPurchase> pendingCosmetic_;
    std::optional<ItemNote> customizeNote_;
    std::optional<CustomizeEvent> customizeEvent_;
    bool isCustomizeBusy_{false};
    CustomizeScope customizeScope_{CustomizeScope::vehicle};
    RavuzUzov::CosmeticSlot profileCategory_{RavuzUzov::CosmeticSlot::frame};
    std::optional<ProfilePreview> profilePreview_;
    std::int64_t celebrationRun_{0};
    RacerStorage::LocalCustomizeMetadata customizeMetadata_;
};

}  // namespace RacerUI
