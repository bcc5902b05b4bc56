/*
 * Takes a RacerShellModel from opening to ready by loading content, paths, account, device
 * identity, sync controller, store and session in an order where later steps use what earlier ones
 * put into the model. Outside work goes through replaceable Steps and the model's own operations
 * through a Host. Once open, the sync controller's callbacks swap in a new store and carry
 * metadata over. A failed load keeps what it had already set, so that a retry or the recovery of a
 * local backup can go on from there. The model's methods at the end forward to one startup object,
 * kept as the model's child.
 */
#include "RacerUI/Shell/RacerShellStartup.h"

#include "RacerUI/Looks/LooksModel.h"

#include <cstdlib>
#include <string_view>

#include <QCoreApplication>
#include <QPointer>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/SessionError.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "RacerStorage/CloudTransport/CloudProfileSync.h"
#include "RacerStorage/CloudTransport/CloudServerAccountProvider.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/AppServices/RacerAccountWiring.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RacerUI/AppServices/LocalBackupFiles.h"
#include "RacerUI/AppServices/RacerApplicationPaths.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/AppServices/TerminationObserver.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Home/HomeModel.h"

namespace RacerUI {

namespace {

constexpr std::int64_t contentVersion = 2;
constexpr std::string_view containerPrefix = "iCloud.";

// The sync timing: the game's own, or under a test runner scaled by the factor in
// "RACER_SYNC_TIME_SCALE", so tests that sync through the game run in seconds.
RacerStorage::RacerSyncTiming syncTiming() {
    RacerStorage::RacerSyncTiming timing;
    const char* underTests = std::getenv("RACER_UNDER_TESTS");
    const char* scale = std::getenv("RACER_SYNC_TIME_SCALE");
    // The scale counts only together with RACER_UNDER_TESTS set to exactly "1"; alone it has no
    // effect and the game's own timing stays.
    if (!underTests || std::string_view(underTests) != "1" || !scale) return timing;
    char* end = nullptr;
    const double factor = std::strtod(scale, &end);
    // The whole text must be a number. "0.01" is read to its end and used, "0.01s" stops at the
    // "s", and an empty text reads nothing; the last two leave the timing unscaled.
    if (end == scale || *end != '\0') return timing;
    return timing.scaled(factor);
}

}  // namespace

// The lambdas for makeSync and recoverStore hold the environment by reference, so it must outlive
// the returned steps. The startup object passes its own member for that reason.
RacerShellStartup::Steps RacerShellStartup::Steps::system(QtStoreEnvironment& environment) {
    Steps steps;
    steps.loadContent = [] { return RavuzUzov::loadBundledContent(contentVersion); };
    steps.profilesDirectory = [](std::string_view applicationID) {
        return RacerApplicationPaths::localProfilesDirectory(applicationID);
    };
    steps.createProfilesRoot = RacerApplicationPaths::createProfilesRoot;
    steps.makeSync = [&environment](RacerStorage::RacerCloudHome home, const RacerStorage::RacerDeviceIdentity& device,
                                    const RavuzUzov::GameContent& content,
                                    const RacerStorage::AdultAccessController& access) {
        // The family's sync server as saved in the grown-ups area: its address and user in the
        // user defaults, its password in the keyring under the application's identifier (the
        // container's identifier without its "iCloud." prefix). Without a server saved the
        // provider answers "no account" and nothing leaves the computer.
        std::string applicationID = home.containerID;
        // For example, "iCloud.org.game" becomes "org.game", the name the settings are kept under.
        // An identifier without the prefix is used whole. The provider below still gets the full
        // container identifier.
        if (applicationID.starts_with(containerPrefix)) applicationID.erase(0, containerPrefix.size());
        auto settings = std::make_shared<RacerStorage::CloudServerSettings>(
            OrreryCore::UserDefaults::standard(), applicationID, OrreryDevice::secretServiceKeychainCalls());
        auto provider = std::make_shared<RacerStorage::CloudServerAccountProvider>(home.containerID, std::move(settings));
        // The database source is taken here because the provider itself is moved into the
        // controller below. The factory keeps its own copy of the source and builds a transport
        // for whichever store it is handed.
        RacerStorage::RacerTransportFactory makeTransport = [source = provider->databaseSource()](
                                                                std::shared_ptr<RacerStorage::RacerStore> store) {
            return std::make_shared<RacerStorage::CloudProfileSync>(std::move(store), true, source);
        };
        return std::make_shared<RacerStorage::RacerSyncController>(std::move(home), device, std::move(provider), content,
                                                                   environment.environment(), std::move(makeTransport),
                                                                   syncTiming(), RacerStorage::RacerStoreOptions{}, &access);
    };
    // Works out the folder from the ledger's current entry without opening a store, so the folder
    // is known even if the opening then fails.
    steps.activeStoreFolder = [](const RacerStorage::RacerCloudHome& home) {
        return home.activeStoreFolder(home.readLedger().current);
    };
    steps.openStore = [](RacerStorage::RacerSyncController& sync) { return sync.openCurrentAccount(); };
    steps.recoverStore = [&environment](const std::filesystem::path& archive, const std::filesystem::path& target,
                                        const RacerStorage::CloudScope& scope, const std::string& device,
                                        const RacerStorage::AdultAccessController& access,
                                        const RacerStorage::AdultGrant& grant) {
        return RacerStorage::RacerProfileSession::recover(archive, target, scope, device, access, grant,
                                                          environment.environment());
    };
    // A step of its own, so that a caller can supply a fixed name in place of the random one.
    steps.recoveredFolderName = [] {
        OrreryCore::SecureRandomSource random;
        return LocalBackupFiles::recoveredFolderName(random);
    };
    return steps;
}

// The model is the QObject parent and deletes this object, so the references to the model and the
// host stay in use until then; a host passed by reference must live at least as long.
RacerShellStartup::RacerShellStartup(RacerShellModel& model, Host& host, Steps steps,
                                     ConfigureAccountHook configureAccount)
    : QObject(&model), model_(model), host_(host), accountSetup_(std::move(configureAccount)) {
    Steps system = Steps::system(environment_);
    // Steps are filled in one by one: a caller that supplies only openStore keeps that one and
    // gets the system's version of the other seven. A new step needs its line here, or it stays
    // empty and calling it throws std::bad_function_call.
    if (!steps.loadContent) steps.loadContent = std::move(system.loadContent);
    if (!steps.profilesDirectory) steps.profilesDirectory = std::move(system.profilesDirectory);
    if (!steps.createProfilesRoot) steps.createProfilesRoot = std::move(system.createProfilesRoot);
    if (!steps.makeSync) steps.makeSync = std::move(system.makeSync);
    if (!steps.activeStoreFolder) steps.activeStoreFolder = std::move(system.activeStoreFolder);
    if (!steps.openStore) steps.openStore = std::move(system.openStore);
    if (!steps.recoverStore) steps.recoverStore = std::move(system.recoverStore);
    if (!steps.recoveredFolderName) steps.recoveredFolderName = std::move(system.recoveredFolderName);
    steps_ = std::move(steps);
}

RacerShellStartup::~RacerShellStartup() = default;

namespace {

// The model's own operations, as start-up runs them.
class ModelHost final : public RacerShellStartup::Host {
public:
    explicit ModelHost(RacerShellModel& model) : model_(model) {}
    RacerStorage::AdultAccessController& access() override { return model_.access(); }
    void loadDurableState() override { model_.loadDurableState(); }
    void loadPracticeMetadata() override { model_.practice().loadPracticeMetadata(); }
    void savePracticeMetadata() override { model_.practice().savePracticeMetadata(); }
    void clearSavedPracticeMetadata() override { model_.practice().setSavedPracticeMetadata(std::nullopt); }
    void reloadLocalMetadata(const std::optional<RacerStorage::LocalExperienceMetadata>& previousExperience,
                             const std::optional<RacerStorage::LocalSeasonMetadata>& previousSeasons) override {
        // Without a session there is no open save to read the metadata from, so the present values
        // stay.
        if (!model_.session()) return;
        model_.refreshExperienceMetadata(previousExperience);
        model_.reloadSeasonMetadata(previousSeasons);
        // A store switch hands on the plates hidden so far; the first load has none.
        std::optional<std::set<RavuzUzov::Uuid>> hiddenPlates;
        // previousExperience doubles as the sign of a store switch. The hidden plates must be
        // copied before the next line, which replaces the metadata they are read from.
        if (previousExperience) hiddenPlates = model_.looks().customizeMetadata().hiddenNamePlates;
        model_.reloadCustomizeMetadata(hiddenPlates);
    }
    void remoteChanged() override { model_.remoteChanged(); }
    void perform(const std::function<void()>& operation) override { model_.perform(operation); }
    void closeGrownUps() override { model_.closeGrownUps(); }

private:
    RacerShellModel& model_;
};

}  // namespace

// The delegated constructor gets a reference to the host, and the pointer is taken over
// afterwards. Moving the unique pointer does not move the host itself, so the reference stays
// valid.
RacerShellStartup::RacerShellStartup(RacerShellModel& model, std::unique_ptr<Host> host, Steps steps,
                                     ConfigureAccountHook configureAccount)
    : RacerShellStartup(model, *host, std::move(steps), std::move(configureAccount)) {
    ownedHost_ = std::move(host);
}

RacerShellStartup& RacerShellStartup::of(RacerShellModel& model) { return of(model, servicesHook()); }

// There is one startup object per model, found again among its direct children. The hook is used
// only when the object is created here; on later calls it is ignored and the first one stays in
// force. The new object is owned by the model as its parent, so nobody else deletes it.
RacerShellStartup& RacerShellStartup::of(RacerShellModel& model, ConfigureAccountHook configureAccount) {
    if (auto* existing = model.findChild<RacerShellStartup*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
    return *new RacerShellStartup(model, std::make_unique<ModelHost>(model), {}, std::move(configureAccount));
}

// A null error stands for something thrown that is not a std::exception, which leaves nothing to
// describe in the log. The screen gets the same text in both cases; the details go to the log
// alone.
void RacerShellStartup::fail(const std::exception* error) {
    OrreryCore::OrreryLogger logger("storage");
    if (error) {
        logger.error("Saved racer profiles could not be opened.", *error);
    } else {
        logger.error("Saved racer profiles could not be opened.");
    }
    model_.setLoadState(RacerShellModel::LoadState::failed(openingFailure));
}

// Runs only from the opening state, so a second call after success or failure does nothing;
// retryOpening sets that state again first. Everything up to the durable state is inside the try,
// and a throw there ends in fail without undoing the steps already done.
void RacerShellStartup::load() {
    if (model_.loadState().kind != RacerShellModel::LoadState::Kind::opening) return;
    try {
        model_.setContent(steps_.loadContent());
        const std::string applicationID = RacerApplicationPaths::applicationIdentifier(model_.theme());
        const std::filesystem::path root = steps_.profilesDirectory(applicationID);

        // The first load that gets this far configures the account; no later one does, so a
        // first load that failed earlier does not cost the process its account features.
        if (auto wiring = accountSetup_.configureOnce()) {
            // Either part may be missing and is then left unset on the model, while the failure
            // flag is passed on whatever came.
            if (wiring->account) model_.setAccount(std::move(wiring->account));
            if (wiring->ourApps) model_.setOurApps(std::move(wiring->ourApps));
            model_.setAccountConfigurationFailed(accountSetup_.failed());
        }

        // Set before the folder is created: if that fails, recoverLocalBackup still has the root
        // to fall back on.
        model_.setRoot(root);
        steps_.createProfilesRoot(root);

        const std::string containerID = RacerApplicationPaths::containerIdentifier(applicationID);
        RacerStorage::RacerCloudHome home{root, containerID, std::string(RacerStorage::RacerCloudHome::cloudZoneName)};
        // Needs the root, so it comes after createProfilesRoot. The identity is kept in the member
        // and handed to the controller in the next step.
        deviceIdentity_ = RacerStorage::loadDeviceIdentity(root, RacerStorage::RacerDeviceIdentity::linuxLabel);
        // The controller goes into the model before the store is opened. If the opening throws,
        // recovery can still ask it for scope, account and device, and a retry finds it there to
        // close.
        model_.setSync(steps_.makeSync(home, *deviceIdentity_, *model_.content(), host_.access()));
        auto sync = model_.sync();
        model_.setScope(sync->currentScope());

        // Noted before the opening is tried, so that after a failure recovery knows which folder
        // to look in. Once the store is open, its real directory replaces this.
        model_.setAttemptedStoreDirectory(steps_.activeStoreFolder(home));

        auto store = steps_.openStore(*sync);
        // Read again because the scope above was taken before the account's store was opened.
        model_.setScope(sync->currentScope());
        model_.setAttemptedStoreDirectory(store->directory());
        model_.setStore(store);

        model_.setSession(std::make_shared<RacerStorage::RacerProfileSession>(*store, host_.access()));

        // The callbacks are set only now, when store and session are in place, so the opening
        // above does not run storeChanged on a model that is half set up.
        watchSync(*sync);

        host_.loadDurableState();
    } catch (const std::exception& error) {
        fail(&error);
        return;
    } catch (...) {
        fail(nullptr);
        return;
    }

    host_.loadPracticeMetadata();
    // Two empty values mark a first load, which has nothing to hand on. The metadata is read
    // before the state turns ready, so a screen that reacts to that change already finds it.
    host_.reloadLocalMetadata(std::nullopt, std::nullopt);
    model_.setLoadState(RacerShellModel::LoadState::ready());
    finishOpening();
}

// The controller is shared and can outlive this object, so the callbacks hold a QPointer and do
// nothing once it is gone. Calling this again replaces the callbacks and does not add to them,
// which lets finishOpening repeat it.
void RacerShellStartup::watchSync(RacerStorage::RacerSyncController& sync) {
    const QPointer<RacerShellStartup> self(this);
    sync.onStoreChange = [self](std::shared_ptr<RacerStorage::RacerStore> changed) {
        if (self) self->storeChanged(std::move(changed));
    };
    sync.onRemoteChange = [self] {
        if (self) self->host_.remoteChanged();
    };
}

// The part that follows any successful opening, whether by load or by recovery after a failed
// start. The callbacks are set again because a load that threw in openStore never reached its own
// watchSync.
void RacerShellStartup::finishOpening() {
    const auto sync = model_.sync();
    if (sync) watchSync(*sync);
    observeTermination();
    // Connects the account provider once per controller: the same controller is skipped, while the
    // new one made by a retry is connected. watchingAccount_ is weak, so it does not keep a
    // replaced controller alive.
    if (sync && watchingAccount_.lock() != sync) {
        watchingAccount_ = sync;
        sync->connectAccountProvider();
    }
    if (model_.account()) model_.account()->model().start();
}

// Called when the controller has moved to another store; a null store leaves everything as it is.
// What belongs to the old store is read and saved first, then the model is switched, then the new
// store's data is loaded.
void RacerShellStartup::storeChanged(std::shared_ptr<RacerStorage::RacerStore> store) {
    if (!store) return;
    // Copies, not references, because the reload further down overwrites the model's own values.
    const auto previousExperience = model_.home().experienceMetadata();
    const auto previousSeasons = model_.collections().seasonMetadata();
    // Must come before setStore, while the model still has the old store and session that these
    // values belong to.
    host_.savePracticeMetadata();
    model_.setStore(store);
    model_.setSession(std::make_shared<RacerStorage::RacerProfileSession>(*store, host_.access()));
    model_.setAttemptedStoreDirectory(store->directory());
    if (model_.sync()) model_.setScope(model_.sync()->currentScope());
    // The saved copy describes the old store, so it is dropped before the new store's practice
    // values are loaded.
    host_.clearSavedPracticeMetadata();
    host_.loadPracticeMetadata();
    host_.reloadLocalMetadata(previousExperience, previousSeasons);
    // Comes last, so that whatever it refreshes sees the new store, session and metadata together.
    host_.remoteChanged();
}

void RacerShellStartup::retryOpening() {
    // Holds the controller while the model lets go of it, since it still has to lose its callbacks
    // and be closed below.
    std::shared_ptr<RacerStorage::RacerSyncController> previous = model_.sync();
    model_.setSync(nullptr);
    // Closed before load runs, as that may open the same folder again.
    if (model_.store()) model_.store()->close();
    model_.setStore(nullptr);
    model_.setSession(nullptr);
    // Without this, load would see the failed or ready state and return at once.
    model_.setLoadState(RacerShellModel::LoadState::opening());
    if (previous) {
        // The old controller's callbacks must not reach the model any more; it keeps its
        // unsent work and closes on the main loop, which this load does not wait for.
        previous->onStoreChange = nullptr;
        previous->onRemoteChange = nullptr;
        QMetaObject::invokeMethod(
            this, [previous] { previous->close(); }, Qt::QueuedConnection);  // the close holds the controller
    }
    load();
}

// Can arrive before a load has set a controller or an account; the missing part is then skipped.
void RacerShellStartup::applicationBecameActive() {
    if (model_.sync()) model_.sync()->fetchIfDue();
    if (model_.account()) model_.account()->scheduleCheckIn();
}

void RacerShellStartup::observeTermination() {
    // The connection is kept in the model and made once, however often finishOpening runs. If the
    // center is already gone, nothing is stored and a later finishOpening tries again.
    if (model_.terminationObserver) return;
    // The center is a plain QObject that needs only an aboutToQuit signal, hence the connect by
    // name below. Such a connect is checked at run time, so renaming the signal or the shutdown
    // slot gives a warning there and no compile error. The termination signals are installed only
    // when the center is the application itself.
    QObject* center = model_.lifecycleCenter.data();
    if (!center) return;
    // Logout and Ctrl+C end the application through its will-terminate moment too.
    if (center == QCoreApplication::instance()) installTerminationSignals();
    // The receiver is this object, a child of the model: the connection ends with the model,
    // and is never removed before that.
    model_.terminationObserver = QObject::connect(center, SIGNAL(aboutToQuit()), this, SLOT(shutdown()));
}

// The order matters: account work and playback stop first, the practice metadata is saved while
// the store is still open, then the controller ends, and the store closes last because the
// controller works on it.
void RacerShellStartup::shutdown() {
    if (model_.account()) model_.account()->model().stop();
    const auto& race = model_.racePresentation();
    if (race.holdsPlayback() && race.playback) race.playback->stop();
    host_.savePracticeMetadata();
    // Closes at once, unlike the queued close in retryOpening: the application is quitting, and a
    // queued call may find no event loop left to run it.
    if (model_.sync()) model_.sync()->closeNow();
    if (model_.store()) model_.store()->close();
}

// Finds the scope and folder to recover into, then leaves the work to openLocalBackup. If a first
// load failed before the controller was made, there is neither controller nor scope, and the user
// is told to retry. If it failed while opening the store, the controller is there and answers for
// both.
void RacerShellStartup::recoverLocalBackup(const RacerStorage::AdultGrant& grant) {
    static constexpr const char* notFound = "The saved profiles could not be found. Retry opening them.";
    const auto sync = model_.sync();
    // The controller's scope goes before the model's, which is only the value last copied from a
    // controller.
    const std::optional<RacerStorage::CloudScope> scope = sync ? std::optional(sync->currentScope()) : model_.scope();
    if (!scope) {
        model_.setError(std::string(notFound));
        return;
    }
    std::optional<std::filesystem::path> accountFolder = model_.root();
    // The controller's current account is already the account's folder name.
    if (sync) accountFolder = sync->home().accountFolder(sync->currentAccount());
    if (!accountFolder) {
        model_.setError(std::string(notFound));
        return;
    }
    // The lambda holds locals by reference, so a Host must run the operation before perform
    // returns and must not queue it.
    host_.perform([&] { openLocalBackup(*accountFolder, *scope, grant); });
}

// Rebuilds a store from the local archive in a new folder, records that folder as active, and only
// then switches controller and model over. A throw before the switch leaves the model on the store
// it had.
void RacerShellStartup::openLocalBackup(const std::filesystem::path& accountFolder,
                                        const RacerStorage::CloudScope& scope, const RacerStorage::AdultGrant& grant) {
    // From the failure screen, where the start never finished.
    const bool startFinished = model_.loadState().kind == RacerShellModel::LoadState::Kind::ready;
    const auto oldStore = model_.store();
    const auto previousExperience = model_.home().experienceMetadata();
    const auto previousSeasons = model_.collections().seasonMetadata();
    // Offers the open store's directory, the directory last tried and the account folder. After a
    // failed start there may be no store, and the directory that load noted before opening then
    // matters.
    const std::filesystem::path source = LocalBackupFiles::sourceFolder(
        oldStore ? std::optional(oldStore->directory()) : std::nullopt, model_.attemptedStoreDirectory(), accountFolder);
    const std::filesystem::path archive = source / std::string(LocalBackupFiles::archiveName);
    // Kept in a variable because the same name is used twice, for the target path and for the
    // record of the active store; two calls could give two different names.
    const std::string folderName = steps_.recoveredFolderName();
    const std::filesystem::path target = accountFolder / folderName;
    const auto sync = model_.sync();
    const std::string device = sync ? sync->deviceText() : std::string("local-device");

    // The grant is checked before any file is touched; the store checks it again.
    if (!host_.access().holds(grant, RacerStorage::AdultScope::app())) {
        throw RacerStorage::SessionError::from(RacerStorage::AdultAccessError::authorizationRequired());
    }
    // A store that another game has open is in use, not damaged: a copy recorded as the
    // active store would hide everything that game saves from then on. Its lock is held here
    // until the copy is recorded, so no game opens the source meanwhile.
    RacerStorage::WriterLock sourceLock;
    // The lock is not tried while the model's own store is open. Only heldElsewhere stops the
    // recovery; with any other outcome it goes on.
    if ((!oldStore || oldStore->closed()) &&
        sourceLock.acquire(source) == RacerStorage::WriterLock::Outcome::heldElsewhere) {
        throw RacerStorage::SessionError::from(RacerStorage::StorageError::storeAlreadyOpen());
    }
    std::shared_ptr<RacerStorage::RacerStore> rebuilt =
        steps_.recoverStore(archive, target, scope, device, host_.access(), grant);
    // If the record cannot be written, the rebuilt store is closed so that it does not stay open
    // unused, and the error goes on to the caller. The model has not been touched at this point.
    try {
        LocalBackupFiles::recordActiveStore(accountFolder, folderName);
    } catch (...) {
        rebuilt->close();
        throw;
    }

    // The controller gets the new store before the old one closes, so that nothing it runs
    // later can reach a closed store.
    // (The controller stops its transport first; the task holds the controller until done.)
    if (sync) sync->adoptStore(rebuilt);
    if (oldStore) oldStore->close();
    model_.setStore(rebuilt);
    model_.setSession(std::make_shared<RacerStorage::RacerProfileSession>(*rebuilt, host_.access()));
    // As in storeChanged, the saved copy belongs to the store just left, so it is dropped before
    // the values are loaded from the recovered one.
    host_.clearSavedPracticeMetadata();
    model_.setLoadState(RacerShellModel::LoadState::ready());
    model_.setNotice(std::string("The local backup is open. The original save remains on this device."));
    host_.loadPracticeMetadata();
    // Passing the earlier values on makes this count as a store switch, so the name plates hidden
    // so far stay hidden.
    host_.reloadLocalMetadata(previousExperience, previousSeasons);
    host_.closeGrownUps();
    // A start that had finished has its observer and account connection already; after a failed
    // one they are made up for here. startFinished had to be read at the top, because the state
    // has been set to ready since.
    if (!startFinished) finishOpening();
}

// These forwarders create the startup object on first use, with the services hook. A caller that
// wants another hook must call RacerShellStartup::of with it before any of them runs.
void RacerShellModel::load() { RacerShellStartup::of(*this).load(); }
void RacerShellModel::retryOpening() { RacerShellStartup::of(*this).retryOpening(); }
void RacerShellModel::applicationBecameActive() { RacerShellStartup::of(*this).applicationBecameActive(); }
void RacerShellModel::shutdown() { RacerShellStartup::of(*this).shutdown(); }
void RacerShellModel::recoverLocalBackup(const RacerStorage::AdultGrant& grant) {
    RacerShellStartup::of(*this).recoverLocalBackup(grant);
}

}  // namespace RacerUI
