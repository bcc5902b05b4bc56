#include "RacerUI/Shell/RacerShellModel.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/Shell/ShellCollectionsHost.h"
#include "RacerUI/Shell/ShellGarageHost.h"
#include "RacerUI/Shell/ShellFilesHost.h"
#include "RacerUI/Shell/ShellGrownUpsHost.h"
#include "RacerUI/Shell/ShellHomeHost.h"
#include "RacerUI/Shell/ShellItemsHost.h"
#include "RacerUI/Shell/ShellLooksHost.h"
#include "RacerUI/Shell/ShellPracticeHost.h"
#include "RacerUI/Shell/ShellRaceHost.h"
#include "RacerUI/Shell/ShellSyncViewsHost.h"
#include "RacerUI/RacerSyncViews/SyncViewsModel.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Files/FilesModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/GrownUps/GrownUpsModel.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationModel.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"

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
      sound_(sound ? std::move(sound) : std::make_unique<RacerSoundHost>(theme)),
      practiceHost_(std::make_unique<ShellPracticeHost>(*this)),
      practice_(std::make_unique<PracticeModel>(*practiceHost_)),
      garageHost_(std::make_unique<ShellGarageHost>(*this)),
      garage_(std::make_unique<GarageModel>(*garageHost_)),
      itemsHost_(std::make_unique<ShellItemsHost>(*this)),
      items_(std::make_unique<ItemsModel>(*itemsHost_)),
      looksHost_(std::make_unique<ShellLooksHost>(*this)),
      looks_(std::make_unique<LooksModel>(*looksHost_)),
      collectionsHost_(std::make_unique<ShellCollectionsHost>(*this)),
      collections_(std::make_unique<CollectionsModel>(*collectionsHost_)),
      homeHost_(std::make_unique<ShellHomeHost>(*this)),
      home_(std::make_unique<HomeModel>(*homeHost_)),
      grownUpsHost_(std::make_unique<ShellGrownUpsHost>(*this)),
      grownUps_(std::make_unique<GrownUpsModel>(*grownUpsHost_)),
      syncViewsHost_(std::make_unique<ShellSyncViewsHost>(*this)),
      syncViews_(std::make_unique<RacerSyncViews::SyncViewsModel>(*syncViewsHost_)),
      filesHost_(std::make_unique<ShellFilesHost>(*this)),
      files_(std::make_unique<FilesModel>(*filesHost_)) {
    // What the practice screen reads of this model; forwarded before anyone else listens.
    connect(this, &RacerShellModel::profileChanged, practice_.get(), &PracticeModel::surroundingsChanged);
    connect(this, &RacerShellModel::routeChanged, practice_.get(), &PracticeModel::surroundingsChanged);
    // What the garage's screens read of this model.
    for (const auto changed : {&RacerShellModel::contentChanged, &RacerShellModel::profileChanged,
                               &RacerShellModel::routeChanged, &RacerShellModel::errorChanged}) {
        connect(this, changed, garage_.get(), &GarageModel::surroundingsChanged);
    }
    // The looks' reads follow the catalogue, the racer, the route and the garage's tab and focus.
    for (const auto changed : {&RacerShellModel::contentChanged, &RacerShellModel::profileChanged,
                               &RacerShellModel::routeChanged}) {
        connect(this, changed, looks_.get(), &LooksModel::surroundingsChanged);
    }
    connect(garage_.get(), &GarageModel::garageTabChanged, looks_.get(), &LooksModel::surroundingsChanged);
    connect(garage_.get(), &GarageModel::garageFocusChanged, looks_.get(), &LooksModel::surroundingsChanged);
    // The item reads follow the catalogue and the racer.
    connect(this, &RacerShellModel::contentChanged, items_.get(), &ItemsModel::surroundingsChanged);
    connect(this, &RacerShellModel::profileChanged, items_.get(), &ItemsModel::surroundingsChanged);
    connect(this, &RacerShellModel::profileChanged, items_.get(), &ItemsModel::racerShown);
    // The upgrade rules read the catalogue and the racer.
    connect(this, &RacerShellModel::contentChanged, collections_.get(), &CollectionsModel::gameChanged);
    connect(this, &RacerShellModel::profileChanged, collections_.get(), &CollectionsModel::gameChanged);
    connect(this, &RacerShellModel::contentChanged, collections_.get(), &CollectionsModel::trophyRoomInputsChanged);
    connect(this, &RacerShellModel::profileChanged, collections_.get(), &CollectionsModel::trophyRoomInputsChanged);
    connect(this, &RacerShellModel::racePresentationChanged, collections_.get(),
            &CollectionsModel::trophyRoomInputsChanged);
    // The experience reads follow the catalogue and the racer.
    connect(this, &RacerShellModel::contentChanged, home_.get(), &HomeModel::gameChanged);
    connect(this, &RacerShellModel::profileChanged, home_.get(), &HomeModel::gameChanged);
    // The launch pad also reads the sync status, the error and the upgrade and season rules.
    connect(this, &RacerShellModel::syncChanged, home_.get(), &HomeModel::noteLaunchPadChanged);
    connect(this, &RacerShellModel::errorChanged, home_.get(), &HomeModel::noteLaunchPadChanged);
    connect(collections_.get(), &CollectionsModel::upgradesChanged, home_.get(), &HomeModel::noteLaunchPadChanged);
    connect(collections_.get(), &CollectionsModel::seasonMetadataChanged, home_.get(),
            &HomeModel::noteLaunchPadChanged);
    // What the grown-ups area reads of this model.
    for (const auto changed : {&RacerShellModel::profileChanged, &RacerShellModel::syncChanged,
                               &RacerShellModel::accountChanged, &RacerShellModel::ourAppsChanged,
                               &RacerShellModel::errorChanged, &RacerShellModel::contentChanged}) {
        connect(this, changed, grownUps_.get(), &GrownUpsModel::surroundingsChanged);
    }
    connect(looks_.get(), &LooksModel::customizeMetadataChanged, grownUps_.get(), &GrownUpsModel::surroundingsChanged);
    // What the grown-up sync cards read of this model; the controller's own values reach them
    // through `follow` in setSync.
    for (const auto changed : {&RacerShellModel::profilesChanged, &RacerShellModel::syncChanged,
                               &RacerShellModel::syncNoticeChanged}) {
        connect(this, changed, syncViews_.get(), &RacerSyncViews::SyncViewsModel::changed);
    }
    // What the racer-file screens read of this model.
    for (const auto changed : {&RacerShellModel::profilesChanged, &RacerShellModel::syncChanged,
                               &RacerShellModel::contentChanged}) {
        connect(this, changed, files_.get(), &FilesModel::surroundingsChanged);
    }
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

void RacerShellModel::selectGarageTab(const QString& tab) {
    const auto chosen = garageTabFromRaw(tab.toStdString());
    if (!chosen || *chosen == garage_->garageTab()) return;
    garage_->setGarageTab(*chosen);
    looks_->clearTryOns();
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
void RacerShellModel::setStore(std::shared_ptr<RacerStorage::RacerStore> value) {
    // The backup banner follows the store's warning as each archive pass ends, not only with
    // the next change to a racer: a pass runs some time after the commit it covers.
    if (store_ && store_ != value) store_->setOnBackupWarningChange(nullptr);
    if (value) {
        value->setOnBackupWarningChange([self = QPointer<RacerShellModel>(this)] {
            if (self) emit self->backupWarningChanged();
        });
    }
    assignAlways(store_, std::move(value), &RacerShellModel::storeChanged);
}
void RacerShellModel::setSync(std::shared_ptr<RacerStorage::RacerSyncController> value) {
    // The racers' sync statuses decide the paused screens and the save choice: whoever
    // follows the controller hears of them too.
    if (syncStatusesChanged_) disconnect(syncStatusesChanged_);
    if (value) {
        syncStatusesChanged_ = connect(value.get(), &RacerStorage::RacerSyncController::profileStatusesChanged, this,
                                       &RacerShellModel::syncChanged);
    }
    syncViews_->follow(value.get());
    assignAlways(sync_, std::move(value), &RacerShellModel::syncChanged);
}
void RacerShellModel::setAccount(std::shared_ptr<RacerAccount> value) {
    if (accountModelChanged_) disconnect(accountModelChanged_);
    if (value) {
        accountModelChanged_ = connect(&value->model(), &AccountModelControl::changed, grownUps_.get(),
                                       &GrownUpsModel::surroundingsChanged);
    }
    assignAlways(account_, std::move(value), &RacerShellModel::accountChanged);
}
void RacerShellModel::setAccountConfigurationFailed(bool value) {
    if (value == accountConfigurationFailed_) return;
    accountConfigurationFailed_ = value;
    emit grownUps_->surroundingsChanged();
}
void RacerShellModel::setOurApps(std::shared_ptr<OrreryPromo::PromoModel> value) { assignAlways(ourApps_, std::move(value), &RacerShellModel::ourAppsChanged); }
void RacerShellModel::setRoot(std::optional<std::filesystem::path> value) { assign(root_, std::move(value), &RacerShellModel::rootChanged); }
void RacerShellModel::setScope(std::optional<RacerStorage::CloudScope> value) { assign(scope_, std::move(value), &RacerShellModel::scopeChanged); }
void RacerShellModel::setAttemptedStoreDirectory(std::optional<std::filesystem::path> value) { assign(attemptedStoreDirectory_, std::move(value), &RacerShellModel::attemptedStoreDirectoryChanged); }

}  // namespace RacerUI
