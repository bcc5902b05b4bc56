#include "RacerUI/Shell/RacerShellStartup.h"

#include <QCoreApplication>
#include <QPointer>

// Qt's keyword macro `slots` would rewrite a member name of the catalogue's item rules.
#pragma push_macro("slots")
#undef slots
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#pragma pop_macro("slots")

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerAccountWiring.h"
#include "RacerUI/Shell/RacerApplicationPaths.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Shell/TerminationObserver.h"

namespace RacerUI {

namespace {

constexpr std::int64_t contentVersion = 2;

}  // namespace

RacerShellStartup::Steps RacerShellStartup::Steps::system(QtStoreEnvironment& environment) {
    Steps steps;
    steps.loadContent = [] { return RavuzUzov::loadBundledContent(contentVersion); };
    steps.profilesDirectory = [](std::string_view applicationID) {
        return RacerApplicationPaths::localProfilesDirectory(applicationID);
    };
    steps.createProfilesRoot = RacerApplicationPaths::createProfilesRoot;
    steps.makeSync = [&environment](RacerStorage::RacerCloudHome home, const RacerDeviceIdentity& device,
                                    const RavuzUzov::GameContent& content) {
        return std::make_shared<RacerStorage::RacerSyncController>(std::move(home), device.fileText(), content,
                                                                   environment.environment());
    };
    steps.activeStoreFolder = [](const RacerStorage::RacerCloudHome& home) {
        return home.activeStoreFolder(home.readLedger().current);
    };
    steps.openStore = [](RacerStorage::RacerSyncController& sync) { return sync.openCurrentAccount(); };
    return steps;
}

RacerShellStartup::RacerShellStartup(RacerShellModel& model, Host& host, Steps steps,
                                     ConfigureAccountHook configureAccount)
    : QObject(&model), model_(model), host_(host), accountSetup_(std::move(configureAccount)) {
    Steps system = Steps::system(environment_);
    if (!steps.loadContent) steps.loadContent = std::move(system.loadContent);
    if (!steps.profilesDirectory) steps.profilesDirectory = std::move(system.profilesDirectory);
    if (!steps.createProfilesRoot) steps.createProfilesRoot = std::move(system.createProfilesRoot);
    if (!steps.makeSync) steps.makeSync = std::move(system.makeSync);
    if (!steps.activeStoreFolder) steps.activeStoreFolder = std::move(system.activeStoreFolder);
    if (!steps.openStore) steps.openStore = std::move(system.openStore);
    steps_ = std::move(steps);
}

RacerShellStartup::~RacerShellStartup() = default;

void RacerShellStartup::fail(const std::exception* error) {
    OrreryCore::OrreryLogger logger("storage");
    if (error) {
        logger.error("Saved racer profiles could not be opened.", *error);
    } else {
        logger.error("Saved racer profiles could not be opened.");
    }
    model_.setLoadState(RacerShellModel::LoadState::failed(openingFailure));
}

void RacerShellStartup::load() {
    if (model_.loadState().kind != RacerShellModel::LoadState::Kind::opening) return;
    try {
        model_.setContent(steps_.loadContent());
        const std::string applicationID = RacerApplicationPaths::applicationIdentifier(model_.theme());
        const std::filesystem::path root = steps_.profilesDirectory(applicationID);

        // The first load that gets this far configures the account; no later one does, so a
        // first load that failed earlier does not cost the process its account features.
        if (auto wiring = accountSetup_.configureOnce()) {
            if (wiring->account) model_.setAccount(std::move(wiring->account));
            if (wiring->ourApps) model_.setOurApps(std::move(wiring->ourApps));
        }

        model_.setRoot(root);
        steps_.createProfilesRoot(root);

        const std::string containerID = RacerApplicationPaths::containerIdentifier(applicationID);
        // Stands in until cloud sync exists: the controller does not ask it yet.
        accountProvider_ = std::make_shared<NoCloudAccountProvider>(containerID);
        RacerStorage::RacerCloudHome home{root, containerID, std::string(RacerStorage::RacerCloudHome::cloudZoneName)};
        deviceIdentity_ = loadDeviceIdentity(root, RacerDeviceIdentity::linuxLabel);
        model_.setSync(steps_.makeSync(home, *deviceIdentity_, *model_.content()));
        auto sync = model_.sync();
        model_.setScope(sync->currentScope());

        model_.setAttemptedStoreDirectory(steps_.activeStoreFolder(home));

        auto store = steps_.openStore(*sync);
        model_.setScope(sync->currentScope());
        model_.setAttemptedStoreDirectory(store->directory());
        model_.setStore(store);

        model_.setSession(std::make_shared<RacerStorage::RacerProfileSession>(*store, host_.access()));

        const QPointer<RacerShellStartup> self(this);
        sync->onStoreChange = [self](std::shared_ptr<RacerStorage::RacerStore> changed) {
            if (self) self->storeChanged(std::move(changed));
        };
        sync->onRemoteChange = [self] {
            if (self) self->host_.remoteChanged();
        };

        host_.loadDurableState();
    } catch (const std::exception& error) {
        fail(&error);
        return;
    } catch (...) {
        fail(nullptr);
        return;
    }

    host_.loadPracticeMetadata();
    host_.reloadLocalMetadata();
    model_.setLoadState(RacerShellModel::LoadState::ready());
    observeTermination();
    model_.sync()->connectAccountProvider();
    if (model_.account()) model_.account()->model().start();
}

void RacerShellStartup::storeChanged(std::shared_ptr<RacerStorage::RacerStore> store) {
    if (!store) return;
    host_.savePracticeMetadata();
    model_.setStore(store);
    model_.setSession(std::make_shared<RacerStorage::RacerProfileSession>(*store, host_.access()));
    model_.setAttemptedStoreDirectory(store->directory());
    if (model_.sync()) model_.setScope(model_.sync()->currentScope());
    host_.clearSavedPracticeMetadata();
    host_.loadPracticeMetadata();
    host_.reloadLocalMetadata();
    host_.remoteChanged();
}

void RacerShellStartup::retryOpening() {
    std::shared_ptr<RacerStorage::RacerSyncController> previous = model_.sync();
    model_.setSync(nullptr);
    if (model_.store()) model_.store()->close();
    model_.setStore(nullptr);
    model_.setSession(nullptr);
    model_.setLoadState(RacerShellModel::LoadState::opening());
    if (previous) {
        // The old controller's callbacks must not reach the model any more; it keeps its
        // unsent work and closes on the main loop, which this load does not wait for.
        previous->onStoreChange = nullptr;
        previous->onRemoteChange = nullptr;
        QMetaObject::invokeMethod(
            this, [previous] { previous->close(); }, Qt::QueuedConnection);
    }
    load();
}

void RacerShellStartup::applicationBecameActive() {
    if (model_.sync()) model_.sync()->fetchIfDue();
    if (model_.account()) model_.account()->scheduleCheckIn();
}

void RacerShellStartup::observeTermination() {
    if (model_.terminationObserver) return;
    QObject* center = model_.lifecycleCenter.data();
    if (!center) return;
    // Logout and Ctrl+C end the application through its will-terminate moment too.
    if (center == QCoreApplication::instance()) installTerminationSignals();
    // The receiver is this object, a child of the model: the connection ends with the model,
    // and is never removed before that.
    model_.terminationObserver = QObject::connect(center, SIGNAL(aboutToQuit()), this, SLOT(shutdown()));
}

void RacerShellStartup::shutdown() {
    if (model_.account()) model_.account()->model().stop();
    const auto& race = model_.racePresentation();
    if (race.holdsPlayback() && race.playback) race.playback->stop();
    host_.savePracticeMetadata();
    if (model_.sync()) model_.sync()->closeNow();
    if (model_.store()) model_.store()->close();
}

}  // namespace RacerUI
