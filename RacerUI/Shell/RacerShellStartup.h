#pragma once
// Opening the saved data when the window exists, keeping it open and letting it go at the
// end: the shell model's start-up, the store-change callback, the recovery screen's retry,
// activation, the termination observer and shutdown.
//
// `load()` runs its steps in a fixed order (catalogue, profiles root, account set-up, root
// folder, sync controller, active store folder, store, session, callbacks, durable state,
// local metadata, ready, termination observer, account provider, account model) and has one
// failure path: one log line, one sentence on the model, nothing closed and nothing moved.
// Every field an earlier step stored stays stored, so the retry can close it.
//
// The model's own operations that start-up runs (the durable reload, the practice input,
// the local metadata) are reached through `Host`. Everything here belongs to the main thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>

#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"
#include "RacerStorage/Store/RacerCloudHome.h"
#include "RacerUI/AppServices/AccountSetup.h"
#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerStorage/Store/DeviceIdentityFile.h"

namespace RacerStorage {
class AdultAccessController;
struct AdultGrant;
struct CloudScope;
class RacerStore;
class CloudAccountProvider;
class RacerSyncController;
}  // namespace RacerStorage

namespace RavuzUzov {
struct GameContent;
}

namespace RacerUI {

class RacerShellModel;

class RacerShellStartup : public QObject {
    Q_OBJECT

public:
    static constexpr const char* openingFailure =
        "Your saved profiles could not be opened. Retry, or ask a grown-up to recover the last local backup. "
        "The original files are kept.";

    // The model operations start-up and shutdown run.
    class Host {
    public:
        virtual ~Host() = default;
        virtual RacerStorage::AdultAccessController& access() = 0;
        // Reads the racers, the current racer and the intro flag; throws on failure.
        virtual void loadDurableState() = 0;
        virtual void loadPracticeMetadata() = 0;
        virtual void savePracticeMetadata() = 0;
        virtual void clearSavedPracticeMetadata() = 0;
        // The experience, season and customize metadata, in that order, each ignoring its
        // own failure. After a store change the experience record and season memory held
        // before it are given, and the racers are not reloaded yet.
        virtual void reloadLocalMetadata(const std::optional<RacerStorage::LocalExperienceMetadata>& previousExperience,
                                         const std::optional<RacerStorage::LocalSeasonMetadata>& previousSeasons) = 0;
        virtual void remoteChanged() = 0;
        // A grown-up's action: the operation, then the durable reload; a failure of either
        // is logged and shown as the action's sentence, never thrown.
        virtual void perform(const std::function<void()>& operation) = 0;
        virtual void closeGrownUps() = 0;
    };

    // The steps that reach the system, replaceable so each can be made to fail.
    struct Steps {
        std::function<RavuzUzov::GameContent()> loadContent;
        std::function<std::filesystem::path(std::string_view applicationID)> profilesDirectory;
        std::function<void(const std::filesystem::path&)> createProfilesRoot;
        // The controller checks the grown-ups' grants with the access given.
        std::function<std::shared_ptr<RacerStorage::RacerSyncController>(
            RacerStorage::RacerCloudHome, const RacerStorage::RacerDeviceIdentity&, const RavuzUzov::GameContent&,
            const RacerStorage::AdultAccessController&)>
            makeSync;
        // The active store folder of the ledger's current scope.
        std::function<std::filesystem::path(const RacerStorage::RacerCloudHome&)> activeStoreFolder;
        std::function<std::shared_ptr<RacerStorage::RacerStore>(RacerStorage::RacerSyncController&)> openStore;
        // Authorizes the grant for the whole app, then builds a store from an archive into a
        // new folder and returns it open.
        std::function<std::unique_ptr<RacerStorage::RacerStore>(
            const std::filesystem::path& archive, const std::filesystem::path& target, const RacerStorage::CloudScope&,
            const std::string& device, const RacerStorage::AdultAccessController&, const RacerStorage::AdultGrant&)>
            recoverStore;
        // The fresh name of each recovered store folder.
        std::function<std::string()> recoveredFolderName;

        // The real ones: the bundled catalogue of version 2, the user's data folder, the
        // sync controller over the Qt event loop following the family's sync server.
        static Steps system(QtStoreEnvironment& environment);
    };

    // `steps` left empty are the system's. The account hook runs once for the process.
    RacerShellStartup(RacerShellModel& model, Host& host, Steps steps = {},
                      ConfigureAccountHook configureAccount = buildNoAccountWiring);
    // Over the model's own operations, owning the adapter.
    RacerShellStartup(RacerShellModel& model, std::unique_ptr<Host> host, Steps steps = {},
                      ConfigureAccountHook configureAccount = buildNoAccountWiring);
    ~RacerShellStartup() override;

    // The model's start-up, made on first use as a child of the model (so it lives exactly
    // as long as the model) over the model's own operations, the system's steps and the
    // game's account hook over the application's bundle.
    static RacerShellStartup& of(RacerShellModel& model);
    // The same, made with this account hook when the model has no start-up yet.
    static RacerShellStartup& of(RacerShellModel& model, ConfigureAccountHook configureAccount);

    void load();
    void retryOpening();
    void applicationBecameActive();
    void observeTermination();
    // Account service, race playback, practice input, sync controller, store: in that order.
    // Never fails, logs nothing, clears nothing, waits for nothing.
    Q_SLOT void shutdown();
    // Opens the last local backup of the current store as a new, separate store and makes
    // it the account's active one, also for later launches; the old folder stays as it was.
    // Without a scope or an account folder only `error` is set.
    void recoverLocalBackup(const RacerStorage::AdultGrant& grant);
    // The work of the recovery; throws, and then the previous store stays in use.
    void openLocalBackup(const std::filesystem::path& accountFolder, const RacerStorage::CloudScope& scope,
                         const RacerStorage::AdultGrant& grant);
    // The sync controller opened another store.
    void storeChanged(std::shared_ptr<RacerStorage::RacerStore> store);

    // Built by the last load that reached that step.
    const std::optional<RacerStorage::RacerDeviceIdentity>& deviceIdentity() const { return deviceIdentity_; }

private:
    void fail(const std::exception* error);
    // What an opening does once a store is in use, after a start that opened one or a
    // recovery from the failure screen alike: sync's changes reach the screens, quitting
    // closes the store, sync watches its account (once per controller), the account starts.
    void finishOpening();
    void watchSync(RacerStorage::RacerSyncController& sync);

    RacerShellModel& model_;
    std::unique_ptr<Host> ownedHost_;
    Host& host_;
    // Must outlive every store the controller opens: it lives as long as the start-up.
    QtStoreEnvironment environment_;
    Steps steps_;
    AccountSetup accountSetup_;
    std::optional<RacerStorage::RacerDeviceIdentity> deviceIdentity_;
    std::weak_ptr<RacerStorage::RacerSyncController> watchingAccount_;
};

}  // namespace RacerUI
