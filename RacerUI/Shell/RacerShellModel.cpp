#include "RacerUI/Shell/RacerShellModel.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

#include "OrreryCore/OrreryToken.h"
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/Shell/ShellRaceHost.h"

namespace RacerUI {

namespace {

// Entries are never removed or replaced, and the map is never destroyed: a model lives
// until the process ends, past the static destructors of the libraries it uses.
std::map<RavuzUzov::RacerTheme, RacerShellModel*>& registry() {
    static auto* models = new std::map<RavuzUzov::RacerTheme, RacerShellModel*>();
    return *models;
}

RavuzUzov::RacerTheme& qmlEditionSlot() {
    static RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    return edition;
}

}  // namespace

RacerShellModel& RacerShellModel::forTheme(RavuzUzov::RacerTheme theme) {
    auto& models = registry();
    const auto found = models.find(theme);
    if (found != models.end()) return *found->second;
    auto* model = new RacerShellModel(theme);
    models.emplace(theme, model);
    return *model;
}

void RacerShellModel::setQmlEdition(RavuzUzov::RacerTheme theme) { qmlEditionSlot() = theme; }

RavuzUzov::RacerTheme RacerShellModel::qmlEdition() { return qmlEditionSlot(); }

RacerShellModel* RacerShellModel::create(QQmlEngine*, QJSEngine*) {
    RacerShellModel* model = &forTheme(qmlEdition());
    // The engine deletes a singleton it owns when it goes; this one outlives every engine.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

RacerShellModel::RacerShellModel(RavuzUzov::RacerTheme theme, std::unique_ptr<RacerSoundHost> sound, QObject* parent)
    : QObject(parent),
      lifecycleCenter(QCoreApplication::instance()),
      seedRandom(&OrreryCore::SecureRandomSource::shared()),
      theme_(theme),
      supportRequests_(new SupportRequests(this)),
      access_(std::make_unique<RacerStorage::AdultAccessController>()),
      sound_(sound ? std::move(sound) : std::make_unique<RacerSoundHost>(theme)) {
    attachRaceSide();
}

RacerShellModel::~RacerShellModel() = default;

void RacerShellModel::setRacePresentation(RacePresentation value) {
    std::shared_ptr<RacerRacePlayback> old = racePresentation_.holdsPlayback() ? racePresentation_.playback : nullptr;
    if (old) old->stop();
    racePresentation_ = std::move(value);
    if (old && old != racePresentation_.playback) {
        // The old playback may be running the very tick that wrote this value: keep it alive
        // until control is back in the event loop, then let it go.
        QMetaObject::invokeMethod(
            this, [keep = std::move(old)]() mutable { keep.reset(); }, Qt::QueuedConnection);
    }
    emit racePresentationChanged();
}

std::set<RavuzUzov::PracticeSelection> RacerShellModel::allowedPracticeSelections() const {
    if (!profile_) return {};
    return profile_->settings.allowedSelections;
}

void RacerShellModel::goHome() {
    sound().audio().playCue(RacerRendering::RacerCue::back);
    setRoute(RacerRoute::home);
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void RacerShellModel::setRoute(RacerRoute value) { assign(route_, std::move(value), &RacerShellModel::routeChanged); }
void RacerShellModel::setProfiles(std::vector<RacerStorage::ProfileState> value) { assign(profiles_, std::move(value), &RacerShellModel::profilesChanged); }
void RacerShellModel::setProfile(std::optional<RacerStorage::ProfileState> value) { assign(profile_, std::move(value), &RacerShellModel::profileChanged); }
void RacerShellModel::setIntroCompleted(bool value) { assign(introCompleted_, std::move(value), &RacerShellModel::introCompletedChanged); }
void RacerShellModel::setLoadState(LoadState value) { assign(loadState_, std::move(value), &RacerShellModel::loadStateChanged); }
void RacerShellModel::setNotice(std::optional<std::string> value) { assign(notice_, std::move(value), &RacerShellModel::noticeChanged); }
void RacerShellModel::setError(std::optional<std::string> value) { assign(error_, std::move(value), &RacerShellModel::errorChanged); }
void RacerShellModel::setSyncNotice(std::optional<std::string> value) { assign(syncNotice_, std::move(value), &RacerShellModel::syncNoticeChanged); }
void RacerShellModel::setGrownUpsRequest(std::optional<RacerAdultPage> value) { assign(grownUpsRequest_, std::move(value), &RacerShellModel::grownUpsRequestChanged); }
void RacerShellModel::setIncomingFile(std::optional<RacerIncomingFile> value) { assign(incomingFile_, std::move(value), &RacerShellModel::incomingFileChanged); }
void RacerShellModel::setContent(std::optional<RavuzUzov::GameContent> value) { assign(content_, std::move(value), &RacerShellModel::contentChanged); }
void RacerShellModel::setSession(std::shared_ptr<RacerStorage::RacerProfileSession> value) { assignAlways(session_, std::move(value), &RacerShellModel::sessionChanged); }
void RacerShellModel::setStore(std::shared_ptr<RacerStorage::RacerStore> value) { assignAlways(store_, std::move(value), &RacerShellModel::storeChanged); }
void RacerShellModel::setSync(std::shared_ptr<RacerStorage::RacerSyncController> value) { assignAlways(sync_, std::move(value), &RacerShellModel::syncChanged); }
void RacerShellModel::setPracticeDrafts(std::map<PracticeDraftKey, std::string> value) { assign(practiceDrafts_, std::move(value), &RacerShellModel::practiceDraftsChanged); }
void RacerShellModel::setPracticeChoices(std::map<RavuzUzov::Uuid, RavuzUzov::PracticeSelection> value) { assign(practiceChoices_, std::move(value), &RacerShellModel::practiceChoicesChanged); }
void RacerShellModel::setPendingPractice(std::map<RavuzUzov::Uuid, PendingPracticeAction> value) { assign(pendingPractice_, std::move(value), &RacerShellModel::pendingPracticeChanged); }
void RacerShellModel::setPracticeFeedback(std::optional<PracticeFeedback> value) { assign(practiceFeedback_, std::move(value), &RacerShellModel::practiceFeedbackChanged); }
void RacerShellModel::setPracticeReward(std::optional<PracticeRewardEvent> value) { assign(practiceReward_, std::move(value), &RacerShellModel::practiceRewardChanged); }
void RacerShellModel::setPracticeStreak(std::optional<PracticeStreak> value) { assign(practiceStreak_, std::move(value), &RacerShellModel::practiceStreakChanged); }
void RacerShellModel::setIsPracticeBusy(bool value) { assign(isPracticeBusy_, std::move(value), &RacerShellModel::isPracticeBusyChanged); }
void RacerShellModel::setPracticeStalled(std::optional<RavuzUzov::Uuid> value) { assign(practiceStalled_, std::move(value), &RacerShellModel::practiceStalledChanged); }
void RacerShellModel::setSavedPracticeMetadata(std::optional<RacerStorage::LocalPracticeMetadata> value) { assign(savedPracticeMetadata_, std::move(value), &RacerShellModel::savedPracticeMetadataChanged); }
void RacerShellModel::setGarageFocus(std::optional<GarageFocus> value) { assign(garageFocus_, std::move(value), &RacerShellModel::garageFocusChanged); }
void RacerShellModel::setGarageConfirmation(std::optional<GarageConfirmation> value) { assign(garageConfirmation_, std::move(value), &RacerShellModel::garageConfirmationChanged); }
void RacerShellModel::setPendingGarage(std::map<RavuzUzov::Uuid, GarageOffer> value) { assign(pendingGarage_, std::move(value), &RacerShellModel::pendingGarageChanged); }
void RacerShellModel::setGarageEvent(std::optional<GaragePurchaseEvent> value) { assign(garageEvent_, std::move(value), &RacerShellModel::garageEventChanged); }
void RacerShellModel::setExperienceMetadata(RacerStorage::LocalExperienceMetadata value) { assign(experienceMetadata_, std::move(value), &RacerShellModel::experienceMetadataChanged); }
void RacerShellModel::setLevelUp(std::optional<LevelUpEvent> value) { assign(levelUp_, std::move(value), &RacerShellModel::levelUpChanged); }
void RacerShellModel::setWelcomeShowing(std::optional<RavuzUzov::Uuid> value) { assign(welcomeShowing_, std::move(value), &RacerShellModel::welcomeShowingChanged); }
void RacerShellModel::setSeasonMetadata(RacerStorage::LocalSeasonMetadata value) { assign(seasonMetadata_, std::move(value), &RacerShellModel::seasonMetadataChanged); }
void RacerShellModel::setSeasonStart(std::optional<SeasonStartEvent> value) { assign(seasonStart_, std::move(value), &RacerShellModel::seasonStartChanged); }
void RacerShellModel::setRollups(std::vector<RollupEvent> value) { assign(rollups_, std::move(value), &RacerShellModel::rollupsChanged); }
void RacerShellModel::setPitBasket(std::map<std::string, std::int64_t> value) { assign(pitBasket_, std::move(value), &RacerShellModel::pitBasketChanged); }
void RacerShellModel::setRaceItemChoices(std::map<RavuzUzov::Uuid, std::vector<std::string>> value) { assign(raceItemChoices_, std::move(value), &RacerShellModel::raceItemChoicesChanged); }
void RacerShellModel::setPendingItemPurchase(std::optional<PendingItemPurchase> value) { assign(pendingItemPurchase_, std::move(value), &RacerShellModel::pendingItemPurchaseChanged); }
void RacerShellModel::setItemNote(std::optional<ItemNote> value) { assign(itemNote_, std::move(value), &RacerShellModel::itemNoteChanged); }
void RacerShellModel::setItemEvent(std::optional<ItemPurchaseEvent> value) { assign(itemEvent_, std::move(value), &RacerShellModel::itemEventChanged); }
void RacerShellModel::setIsItemBusy(bool value) { assign(isItemBusy_, std::move(value), &RacerShellModel::isItemBusyChanged); }
void RacerShellModel::setSlotEvent(std::optional<SlotOpenedEvent> value) { assign(slotEvent_, std::move(value), &RacerShellModel::slotEventChanged); }
void RacerShellModel::setGarageTab(GarageTab value) { assign(garageTab_, std::move(value), &RacerShellModel::garageTabChanged); }
void RacerShellModel::setCustomizeCategory(CustomizeCategory value) { assign(customizeCategory_, std::move(value), &RacerShellModel::customizeCategoryChanged); }
void RacerShellModel::setLookPreview(std::optional<LookPreview> value) { assign(lookPreview_, std::move(value), &RacerShellModel::lookPreviewChanged); }
void RacerShellModel::setPendingCosmetic(std::optional<PendingCosmeticPurchase> value) { assign(pendingCosmetic_, std::move(value), &RacerShellModel::pendingCosmeticChanged); }
void RacerShellModel::setCustomizeNote(std::optional<ItemNote> value) { assign(customizeNote_, std::move(value), &RacerShellModel::customizeNoteChanged); }
void RacerShellModel::setCustomizeEvent(std::optional<CustomizeEvent> value) { assign(customizeEvent_, std::move(value), &RacerShellModel::customizeEventChanged); }
void RacerShellModel::setIsCustomizeBusy(bool value) { assign(isCustomizeBusy_, std::move(value), &RacerShellModel::isCustomizeBusyChanged); }
void RacerShellModel::setCustomizeScope(CustomizeScope value) { assign(customizeScope_, std::move(value), &RacerShellModel::customizeScopeChanged); }
void RacerShellModel::setProfileCategory(RavuzUzov::CosmeticSlot value) { assign(profileCategory_, std::move(value), &RacerShellModel::profileCategoryChanged); }
void RacerShellModel::setProfilePreview(std::optional<ProfilePreview> value) { assign(profilePreview_, std::move(value), &RacerShellModel::profilePreviewChanged); }
void RacerShellModel::setCelebrationRun(std::int64_t value) { assign(celebrationRun_, std::move(value), &RacerShellModel::celebrationRunChanged); }
void RacerShellModel::setCustomizeMetadata(RacerStorage::LocalCustomizeMetadata value) { assign(customizeMetadata_, std::move(value), &RacerShellModel::customizeMetadataChanged); }
void RacerShellModel::setStickerBookTab(StickerBookTab value) { assign(stickerBookTab_, std::move(value), &RacerShellModel::stickerBookTabChanged); }
void RacerShellModel::setStickerPage(StickerPage value) { assign(stickerPage_, std::move(value), &RacerShellModel::stickerPageChanged); }
void RacerShellModel::setAlbumPageIndex(std::int64_t value) { assign(albumPageIndex_, std::move(value), &RacerShellModel::albumPageIndexChanged); }
void RacerShellModel::setStickerMetadata(RacerStorage::LocalStickerMetadata value) { assign(stickerMetadata_, std::move(value), &RacerShellModel::stickerMetadataChanged); }
void RacerShellModel::setStickerPeelShowing(std::optional<StickerMoment> value) { assign(stickerPeelShowing_, std::move(value), &RacerShellModel::stickerPeelShowingChanged); }
void RacerShellModel::setAccount(std::shared_ptr<RacerAccount> value) { assignAlways(account_, std::move(value), &RacerShellModel::accountChanged); }
void RacerShellModel::setOurApps(std::shared_ptr<PromoModel> value) { assignAlways(ourApps_, std::move(value), &RacerShellModel::ourAppsChanged); }
void RacerShellModel::setRoot(std::optional<std::filesystem::path> value) { assign(root_, std::move(value), &RacerShellModel::rootChanged); }
void RacerShellModel::setScope(std::optional<RacerStorage::CloudScope> value) { assign(scope_, std::move(value), &RacerShellModel::scopeChanged); }
void RacerShellModel::setAttemptedStoreDirectory(std::optional<std::filesystem::path> value) { assign(attemptedStoreDirectory_, std::move(value), &RacerShellModel::attemptedStoreDirectoryChanged); }

}  // namespace RacerUI
