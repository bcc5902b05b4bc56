#pragma once
// The looks' state and operations: the garage tab's Customize side (the category open, the
// vehicle being customized, the free try-on of a cosmetic, a racing number or the next
// Shine level, the offer of the main action and the purchase and equip commands, kept
// pending under their operation IDs so a retry never charges twice); the look every screen
// draws a vehicle in, and its spoken description and names; and the racer's own style (the
// scope switch, the Style screen's try-on and offer, the equipped cosmetic of each profile
// slot, the name plates a grown-up hid on this device and the sound previews). It reaches
// the shell through its host.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal; none of them is reset
// when the current racer changes. The reads below are worked out afresh on every call and
// do not notify: presenters recompute on the change signals of this model and of the shell
// (route, racer, catalogue, garage tab).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerStorage/Profile/CosmeticLook.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerStorage/Store/LocalCustomizeMetadata.h"
#include "RacerUI/Kit/ItemNote.h"
#include "RacerUI/Kit/PendingCommandRunner.h"
#include "RacerUI/Looks/CustomizeCategory.h"
#include "RacerUI/Looks/CustomizeEvent.h"
#include "RacerUI/Looks/CustomizeOffer.h"
#include "RacerUI/Looks/CustomizeScope.h"
#include "RacerUI/Looks/LookPreview.h"
#include "RacerUI/Looks/PendingCosmeticPurchase.h"
#include "RacerUI/Looks/ProfilePreview.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"
#include "RavuzUzov/Catalogue/DepthContent.h"

namespace RacerUI {

class LooksHost;

// The renderer's look of stored cosmetics: keys that name no slot are dropped.
RacerRendering::RaceVehicleLook makeRaceVehicleLook(const std::map<std::string, std::string>& equipped,
                                                    std::optional<std::int64_t> number, std::int64_t shine,
                                                    const RavuzUzov::DepthContent* depth,
                                                    std::optional<std::string> plateName);

// The fixed title and symbol of a category, per edition.
std::string categoryTitle(const CustomizeCategory& category, RavuzUzov::RacerTheme theme);
std::string categorySymbolName(const CustomizeCategory& category);

class LooksModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the looks model.")
    // The edition's raw value, "street" or "space".
    Q_PROPERTY(QString theme READ themeName CONSTANT)

public:
    // The host outlives the model.
    explicit LooksModel(LooksHost& host, QObject* parent = nullptr);
    const LooksHost& host() const { return host_; }
    LooksHost& host() { return host_; }

    // The path of looks commands while a profile session is open: the session's garage path
    // unless a test sets its own.
    ProfileCommandPath* customizeCommands = nullptr;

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

    // --- The vehicle side -----------------------------------------------------------------------
    bool isCustomizeOpen() const;
    std::optional<std::string> customizeVehicleID() const;
    std::vector<std::string> customizeVehicleIDs() const;
    std::vector<CustomizeCategory> customizeCategories() const;
    // The tiles of a slot: the empty one first, then the priced cosmetics that fit, then the
    // owned rewards that fit.
    std::vector<std::optional<RavuzUzov::CosmeticDefinition>> customizeChoices(RavuzUzov::CosmeticSlot slot) const;
    RacerStorage::CosmeticLook equippedLook(const std::string& vehicleID) const;
    std::int64_t shineLevel(const std::string& vehicleID) const;
    std::optional<LookPreview> activeLookPreview() const;
    std::pair<RacerStorage::CosmeticLook, std::int64_t> previewedLook(const std::string& vehicleID) const;
    std::int64_t shownRacingNumber() const;
    bool isTryingOn(const std::optional<std::string>& cosmeticID, RavuzUzov::CosmeticSlot slot) const;
    bool isEquipped(const std::optional<std::string>& cosmeticID, RavuzUzov::CosmeticSlot slot) const;
    std::int64_t cosmeticPriceUnits(const std::string& cosmeticID) const;
    std::int64_t shinePriceUnits(std::int64_t level) const;
    std::optional<CustomizeOffer> tryOnOffer() const;

    // Clears both try-ons and the note (a change of garage tab, the garage leaving).
    void clearTryOns();
    void selectCustomizeCategory(const CustomizeCategory& category);
    void tryOnCosmetic(const std::optional<std::string>& cosmeticID, RavuzUzov::CosmeticSlot slot,
                       std::optional<std::int64_t> number = std::nullopt);
    void stepRacingNumber(std::int64_t step);
    void tryNextShine();
    bool keepTryOn(const std::optional<RavuzUzov::Uuid>& profileID);
    bool equipTryOn(const LookPreview& tryOn, const RavuzUzov::Uuid& profileID);
    std::optional<RacerStorage::MutationReceipt> runCustomizeCommand(const RacerStorage::ProfileCommand& command,
                                                                     const RavuzUzov::Uuid& profileID);
    void noteCustomizePurchase(const RacerStorage::MutationReceipt& receipt, const std::string& title);

    // --- Looks, descriptions and names ------------------------------------------------------------
    RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const;
    // Stored cosmetics (a postcard's) at a Shine level, with the current racer's name on the
    // plate unless that racer hides it.
    RacerRendering::RaceVehicleLook vehicleLook(const RacerStorage::CosmeticLook& look, std::int64_t shine) const;
    std::string lookDescription(const std::string& vehicleID) const;
    std::string cosmeticName(const std::string& cosmeticID) const;
    std::string slotTitle(RavuzUzov::CosmeticSlot slot) const;
    std::string categoryTitle(const CustomizeCategory& category) const;

    // --- The racer's own style ------------------------------------------------------------------------
    std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const;
    // What a style sample shows, as it is read out: "Frame: Gold ring", or "Frame: the usual one"
    // when the slot shows nothing of the racer's own.
    std::string styleSampleLabel(RavuzUzov::CosmeticSlot slot) const;
    std::optional<RavuzUzov::CosmeticDefinition> equippedProfileCosmetic(RavuzUzov::CosmeticSlot slot,
                                                                        const RacerStorage::CosmeticLook& look) const;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic(RavuzUzov::CosmeticSlot slot,
                                                          const RacerStorage::ProfileState& racer) const;
    bool isNamePlateHidden() const;
    void setNamePlateHidden(bool hidden, const std::optional<RavuzUzov::Uuid>& profileID);
    // Reads this device's record of the store now open; with the hidden plates held before a
    // store switch, those of racers still listed are kept (and saved when they add any).
    void reloadCustomizeMetadata(const std::optional<std::set<RavuzUzov::Uuid>>& previous);
    void selectCustomizeScope(CustomizeScope scope);
    std::vector<RavuzUzov::CosmeticSlot> styleCategories() const;
    // A Style screen chip's title and symbol in the edition's words.
    std::string styleSlotTitle(RavuzUzov::CosmeticSlot slot) const;
    std::string styleSlotSymbol(RavuzUzov::CosmeticSlot slot) const;
    void selectProfileCategory(RavuzUzov::CosmeticSlot slot);
    void ensureProfileCategory();
    std::optional<ProfilePreview> activeProfilePreview() const;
    void tryOnProfileCosmetic(const std::optional<std::string>& cosmeticID, RavuzUzov::CosmeticSlot slot);
    bool isTryingOnProfile(const std::optional<std::string>& cosmeticID, RavuzUzov::CosmeticSlot slot) const;
    std::optional<CustomizeOffer> profileTryOnOffer() const;
    bool keepProfileTryOn(const std::optional<RavuzUzov::Uuid>& profileID);
    bool equipProfileTryOn(const ProfilePreview& tryOn, const RavuzUzov::Uuid& profileID);
    // The garage's tabs for QML: [{id, title, symbol}] in order, in the edition's words.
    Q_INVOKABLE QVariantList garageTabs() const;
    QString themeName() const;

    // Plays a horn or engine cosmetic; true for a known sound cosmetic (played or not).
    bool previewSound(const std::optional<std::string>& cosmeticID, RavuzUzov::CosmeticSlot slot);
    std::optional<RavuzUzov::CosmeticDefinition> soundCosmetic(RavuzUzov::CosmeticSlot slot) const;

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
    // The shell's catalogue, racer, route or garage tab or focus changed: the reads above may
    // give new answers.
    void surroundingsChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (LooksModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }
    const RacerStorage::ProfileState* racer() const;
    const RavuzUzov::DepthContent* depth() const;
    std::optional<std::string> avatar() const;
    bool fits(const RavuzUzov::CosmeticDefinition& cosmetic, const std::optional<std::string>& vehicleID) const;
    std::optional<RavuzUzov::CosmeticDefinition> resolve(RavuzUzov::CosmeticSlot slot, const RacerStorage::CosmeticLook& look,
                                                         const std::optional<std::string>& avatar) const;

    LooksHost& host_;
    CustomizeCategory customizeCategory_ = CustomizeCategory::ofSlot(RavuzUzov::CosmeticSlot::paint);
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
