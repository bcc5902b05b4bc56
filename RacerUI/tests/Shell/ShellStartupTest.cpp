// Start-up, retry and shutdown of the shell model, over the real store in temporary XDG
// folders, with each step that reaches the system made to fail in turn.
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerStorage/CloudTransport/CloudServerAccountProvider.h"
#include "RacerUI/AppServices/RacerApplicationPaths.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/tests/RaceModel/PlaybackFixtures.h"

namespace RacerUI {
namespace {

using RavuzUzov::RacerTheme;
using Kind = RacerShellModel::LoadState::Kind;
namespace fs = std::filesystem;

// Stands where the application's will-terminate notification comes from.
class LifecycleCenter : public QObject {
    Q_OBJECT
signals:
    void aboutToQuit();
};

// The model operations start-up runs, written down in order.
struct RecordingHost final : RacerShellStartup::Host {
    std::vector<std::string>* log;
    RacerShellModel* model = nullptr;
    RacerStorage::AdultAccessController controller;
    bool failDurableState = false;

    explicit RecordingHost(std::vector<std::string>* into) : log(into) {}
    RacerStorage::AdultAccessController& access() override { return controller; }
    void loadDurableState() override {
        log->push_back("durable");
        if (failDurableState) throw std::runtime_error("injected");
        // The session reaches the opened store.
        model->session()->profileSummaries();
    }
    void loadPracticeMetadata() override { log->push_back("practice.load"); }
    void savePracticeMetadata() override {
        std::string at = "practice.save";
        if (model && model->sync() && model->sync()->isClosed()) at += " after sync closed";
        if (model && model->store() && model->store()->closed()) at += " after store closed";
        log->push_back(at);
    }
    void clearSavedPracticeMetadata() override { log->push_back("practice.clear"); }
    void reloadLocalMetadata(const std::optional<RacerStorage::LocalExperienceMetadata>& previous,
                             const std::optional<RacerStorage::LocalSeasonMetadata>&) override {
        log->push_back(previous ? "metadata after change" : "metadata");
    }
    void remoteChanged() override { log->push_back("remote"); }
    void perform(const std::function<void()>& operation) override {
        try {
            operation();
            log->push_back("done");
        } catch (const std::exception&) {
            log->push_back("action failed");
        }
    }
    void closeGrownUps() override { log->push_back("closeGrownUps"); }
};

struct FakeAccount final : RacerAccount {
    struct Model final : AccountModelControl {
        std::vector<std::string>* log = nullptr;
        void start() override { log->push_back("account.start"); }
        void stop() override { log->push_back("account.stop"); }
    } accountModel;
    std::vector<std::string>* log;
    explicit FakeAccount(std::vector<std::string>* into) : log(into) { accountModel.log = into; }
    AccountModelControl& model() override { return accountModel; }
    void scheduleCheckIn() override { log->push_back("account.checkIn"); }
    void signInInBrowser(QWindow*) override {}
    void signOut() override {}
    void dismissNotice() override {}
};

// A start-up in its own XDG data folder with every step's calls counted; `failAt` names the
// step that throws.
struct StartupRig {
    // First made, last gone: the stores opened here use it to the end.
    QtStoreEnvironment environment;
    QTemporaryDir folder;
    std::vector<std::string> log;
    std::vector<std::string> errors;
    int failAt = 0;
    int contentLoads = 0;
    int accountRuns = 0;
    RacerShellModel model{RacerTheme::street, std::make_unique<RacerSoundHost>(RacerTheme::street,
                                                                               std::make_unique<RecordingAudio>())};
    LifecycleCenter center;
    RecordingHost host{&log};
    std::unique_ptr<RacerShellStartup> startup;

    StartupRig() {
        ::setenv("XDG_DATA_HOME", folder.path().toStdString().c_str(), 1);
        model.lifecycleCenter = &center;
        host.model = &model;
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string&, const std::string& message) {
            if (level == OrreryCore::LogLevel::error) errors.push_back(message);
        });
        startup = std::make_unique<RacerShellStartup>(model, host, steps(), [this] {
            ++accountRuns;
            return RacerAccountWiring{std::make_shared<FakeAccount>(&log), nullptr};
        });
    }
    ~StartupRig() { OrreryCore::OrreryLogger::setSink(nullptr); }

    fs::path root() const {
        return fs::path(folder.path().toStdString()) / "com.tindle.Sumvale.Kerbdash" / "LocalProfiles";
    }

    void injectAt(int step) const {
        if (failAt == step) throw std::runtime_error("injected at " + std::to_string(step));
    }

    // The system's steps, each failing when asked.
    RacerShellStartup::Steps steps() {
        RacerShellStartup::Steps system = RacerShellStartup::Steps::system(environment);
        RacerShellStartup::Steps steps;
        steps.loadContent = [this, real = system.loadContent] {
            ++contentLoads;
            injectAt(2);
            return real();
        };
        steps.profilesDirectory = [this, real = system.profilesDirectory](std::string_view id) {
            injectAt(4);
            return real(id);
        };
        steps.createProfilesRoot = [this, real = system.createProfilesRoot](const fs::path& path) {
            injectAt(6);
            real(path);
        };
        steps.activeStoreFolder = [this, real = system.activeStoreFolder](const RacerStorage::RacerCloudHome& home) {
            injectAt(9);
            return real(home);
        };
        steps.openStore = [this, real = system.openStore](RacerStorage::RacerSyncController& sync) {
            injectAt(10);
            return real(sync);
        };
        return steps;
    }
};

TEST(ShellStartup, AReadyLoadStartsTheControllerWithSyncOffAndItsNewsReachTheShell) {
    StartupRig rig;
    rig.startup->load();
    ASSERT_EQ(rig.model.loadState().kind, Kind::ready) << rig.model.loadState().failure;
    const auto sync = rig.model.sync();
    ASSERT_TRUE(sync);
    // The provider follows the family's sync server; none is saved here, so sync is off for
    // want of an account and nothing leaves the computer.
    EXPECT_TRUE(std::dynamic_pointer_cast<RacerStorage::CloudServerAccountProvider>(sync->accountProvider()));
    const RacerStorage::RacerSyncStatus off =
        RacerStorage::RacerSyncStatusCase::Off{RacerStorage::RacerSyncOffReason::noAccount};
    EXPECT_TRUE(QTest::qWaitFor([&] { return sync->status() == off; }, 10'000));
    EXPECT_FALSE(sync->transport());
    EXPECT_EQ(rig.model.store(), sync->store());

    rig.log.clear();
    sync->onRemoteChange();
    EXPECT_EQ(rig.log, std::vector<std::string>{"remote"});
    rig.model.store()->close();
    const auto other = sync->openCurrentAccount();
    sync->onStoreChange(other);
    EXPECT_EQ(rig.model.store(), other);
}

// The model's own start-up: after the sync controller opened another store, the celebration
// record keeps the higher level of each racer listed before the switch, nothing of racers
// that were not, and the new store holds the merge.
TEST(ShellStartup, AStoreSwitchKeepsTheHigherCelebratedLevelsOfTheRacersListedBefore) {
    QtStoreEnvironment environment;
    QTemporaryDir folder;
    ::setenv("XDG_DATA_HOME", folder.path().toStdString().c_str(), 1);
    RacerShellModel model{RacerTheme::street,
                          std::make_unique<RacerSoundHost>(RacerTheme::street, std::make_unique<RecordingAudio>())};
    model.lifecycleCenter = nullptr;
    auto& startup = RacerShellStartup::of(model);
    startup.load();
    ASSERT_EQ(model.loadState().kind, Kind::ready) << model.loadState().failure;
    const auto grant = model.access().grant(RacerStorage::AdultScope::app());
    const auto listed =
        model.session()
            ->createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant)
            .id;
    ASSERT_TRUE(model.reloadDurableState());
    const auto unlisted = *RavuzUzov::Uuid::parse("0000000A-0000-4000-8000-000000000009");
    model.home().setExperienceMetadata({{{listed, 4}, {unlisted, 6}}, {unlisted}, {}});

    auto other = std::make_shared<RacerStorage::RacerStore>(fs::path(folder.path().toStdString()) / "other",
                                                            *model.scope(), "other-device", std::nullopt,
                                                            environment.environment());
    // The same racer, as another account's store or a backup would hold it.
    other->createProfile(listed, RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7);
    RacerStorage::RacerProfileSession(*other, model.access()).saveExperienceMetadata({{{listed, 2}}, {}, {}});
    startup.storeChanged(other);

    const RacerStorage::LocalExperienceMetadata merged{{{listed, 4}}, {}, {}};
    EXPECT_EQ(model.home().experienceMetadata(), merged);
    EXPECT_EQ(model.session()->experienceMetadata(), merged);
    other->close();
}

// After a store switch the season memory keeps the higher marks of the racers listed before,
// and the marks of a racer found only in the new store, which are not loaded yet at the switch.
TEST(ShellStartup, AStoreSwitchKeepsTheSeasonMarksOfRacersOfEitherStore) {
    QtStoreEnvironment environment;
    QTemporaryDir folder;
    ::setenv("XDG_DATA_HOME", folder.path().toStdString().c_str(), 1);
    RacerShellModel model{RacerTheme::street,
                          std::make_unique<RacerSoundHost>(RacerTheme::street, std::make_unique<RecordingAudio>())};
    model.lifecycleCenter = nullptr;
    auto& startup = RacerShellStartup::of(model);
    startup.load();
    ASSERT_EQ(model.loadState().kind, Kind::ready) << model.loadState().failure;
    const auto grant = model.access().grant(RacerStorage::AdultScope::app());
    const RacerStorage::ProfileSettings mia("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine);
    const auto listed = model.session()->createProfile(mia, 7, grant).id;
    ASSERT_TRUE(model.reloadDurableState());
    const auto unlisted = *RavuzUzov::Uuid::parse("0000000A-0000-4000-8000-000000000009");
    const auto newcomer = *RavuzUzov::Uuid::parse("0000000A-0000-4000-8000-00000000000B");
    model.collections().setSeasonMetadata({{{listed, 4}, {unlisted, 6}}, {{listed, {{"cup.bronze", 10}}}}});

    auto other = std::make_shared<RacerStorage::RacerStore>(fs::path(folder.path().toStdString()) / "other",
                                                            *model.scope(), "other-device", std::nullopt,
                                                            environment.environment());
    other->createProfile(listed, mia, 7);
    other->createProfile(newcomer, RacerStorage::ProfileSettings("Leo", "avatar-2", RavuzUzov::AgeBand::sevenToNine), 7);
    RacerStorage::RacerProfileSession(*other, model.access())
        .saveSeasonMetadata({{{listed, 2}, {newcomer, 3}}, {{newcomer, {{"rough-hills", 20}}}}});
    startup.storeChanged(other);

    const RacerStorage::LocalSeasonMetadata merged{{{listed, 4}, {newcomer, 3}},
                                                   {{listed, {{"cup.bronze", 10}}}, {newcomer, {{"rough-hills", 20}}}}};
    EXPECT_EQ(model.collections().seasonMetadata(), merged);
    EXPECT_EQ(model.session()->seasonMetadata(), merged);
    other->close();
}

constexpr const char* sentence =
    "Your saved profiles could not be opened. Retry, or ask a grown-up to recover the last local backup. "
    "The original files are kept.";

TEST(ShellStartup, AnEmptyStoreOpensReadyInItsOwnFolders) {
    StartupRig rig;
    rig.startup->load();
    ASSERT_EQ(rig.model.loadState().kind, Kind::ready) << rig.model.loadState().failure;
    EXPECT_EQ(rig.model.root(), rig.root());
    EXPECT_EQ(rig.model.attemptedStoreDirectory(), rig.root() / "main");
    ASSERT_TRUE(rig.model.store());
    EXPECT_EQ(rig.model.store()->directory(), rig.root() / "main");
    EXPECT_TRUE(rig.model.session());
    EXPECT_EQ(rig.model.scope(), rig.model.sync()->currentScope());
    EXPECT_TRUE(fs::exists(rig.root() / "device-id.txt"));
    EXPECT_TRUE(rig.model.terminationObserver);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"durable", "practice.load", "metadata", "account.start"}));
    EXPECT_TRUE(rig.errors.empty());

    // A second load after success does nothing.
    rig.startup->load();
    EXPECT_EQ(rig.contentLoads, 1);
    EXPECT_EQ(rig.accountRuns, 1);
}

// One failure path for every step that can fail: one log line, one sentence, what earlier
// steps stored stays stored and nothing is closed.
TEST(ShellStartup, AFailureAtAnyStepShowsTheSentenceAndKeepsWhatWasOpened) {
    struct Case {
        int step;
        bool content, root, sync, attempted, store, accountConfigured;
    };
    const Case cases[] = {
        {2, false, false, false, false, false, false}, {4, true, false, false, false, false, false},
        {6, true, true, false, false, false, true},    {9, true, true, true, false, false, true},
        {10, true, true, true, true, false, true},     {13, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        StartupRig rig;
        rig.failAt = c.step == 13 ? 0 : c.step;
        rig.host.failDurableState = c.step == 13;
        rig.startup->load();

        EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(sentence));
        ASSERT_EQ(rig.errors.size(), 1u);
        EXPECT_NE(rig.errors[0].find("Saved racer profiles could not be opened. "), std::string::npos) << rig.errors[0];
        EXPECT_EQ(rig.model.content().has_value(), c.content);
        EXPECT_EQ(rig.model.root().has_value(), c.root);
        EXPECT_EQ(rig.model.sync() != nullptr, c.sync);
        EXPECT_EQ(rig.model.attemptedStoreDirectory().has_value(), c.attempted);
        EXPECT_EQ(rig.model.store() != nullptr, c.store);
        EXPECT_EQ(rig.model.session() != nullptr, c.store);
        EXPECT_EQ(rig.accountRuns, c.accountConfigured ? 1 : 0);
        EXPECT_FALSE(rig.model.terminationObserver);
        if (rig.model.store()) {
            EXPECT_FALSE(rig.model.store()->closed());
        }
        if (rig.model.sync()) {
            EXPECT_FALSE(rig.model.sync()->isClosed());
        }

        // A load while failed does nothing.
        rig.startup->load();
        EXPECT_EQ(rig.contentLoads, 1);

        // The retry closes the open store before opening again; account set-up runs once for
        // the process, also when the first load failed before reaching it.
        const auto oldStore = rig.model.store();
        const auto oldSync = rig.model.sync();
        rig.failAt = 0;
        rig.host.failDurableState = false;
        rig.startup->retryOpening();
        EXPECT_EQ(rig.model.loadState().kind, Kind::ready) << rig.model.loadState().failure;
        if (oldStore) {
            EXPECT_TRUE(oldStore->closed());
        }
        EXPECT_NE(rig.model.store(), oldStore);
        EXPECT_EQ(rig.accountRuns, 1);
        if (oldSync) {
            EXPECT_FALSE(oldSync->isClosed());  // closed later, on the main loop
            QCoreApplication::processEvents();
            EXPECT_TRUE(oldSync->isClosed());
        }
    }
}

TEST(ShellStartup, AnActiveStoreRecordNamingNoStoreFailsAndStaysAsItWas) {
    for (const std::string text : {"mian", "main\n", "recovered-nope", "recovered-"}) {
        SCOPED_TRACE(text);
        StartupRig rig;
        RacerApplicationPaths::createProfilesRoot(rig.root());
        std::ofstream(rig.root() / "keep.txt") << "kept";
        std::ofstream(rig.root() / "active-store.txt", std::ios::binary) << text;
        rig.startup->load();
        EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(sentence));
        EXPECT_FALSE(rig.model.store());
        std::ostringstream marker;
        marker << std::ifstream(rig.root() / "active-store.txt", std::ios::binary).rdbuf();
        EXPECT_EQ(marker.str(), text);
        std::ostringstream kept;
        kept << std::ifstream(rig.root() / "keep.txt").rdbuf();
        EXPECT_EQ(kept.str(), "kept");
        EXPECT_FALSE(fs::exists(rig.root() / "main"));
    }
}

TEST(ShellStartup, AStoreHeldElsewhereFailsTheLoadAndTheRetryOpensItOnceReleased) {
    StartupRig rig;
    RacerApplicationPaths::createProfilesRoot(rig.root());
    RacerStorage::RacerCloudHome home{rig.root(), "iCloud.com.tindle.Sumvale.Kerbdash", "RacerProfiles-v1"};
    auto holder = std::make_unique<RacerStorage::RacerStore>(rig.root() / "main", home.localScope(), "other-device",
                                                             std::nullopt, rig.environment.environment());
    rig.startup->load();
    EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(sentence));
    EXPECT_EQ(rig.model.attemptedStoreDirectory(), rig.root() / "main");

    holder->close();
    rig.startup->retryOpening();
    EXPECT_EQ(rig.model.loadState().kind, Kind::ready) << rig.model.loadState().failure;
    EXPECT_FALSE(rig.model.store()->closed());
}

TEST(ShellStartup, ActivationFetchesAndSchedulesACheckInOnlyWithWhatExists) {
    StartupRig rig;
    rig.startup->applicationBecameActive();
    EXPECT_TRUE(rig.log.empty());
    rig.startup->load();
    rig.log.clear();
    rig.startup->applicationBecameActive();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"account.checkIn"}));
}

// A real playback of a short race, so that shutdown can be seen to stop it.
std::shared_ptr<RacerRacePlayback> playback(std::vector<std::string>& soundLog) {
    RacerRendering::RacePresentationTimeline timeline(PlaybackTests::tie(), 3.0);
    auto setup = RacerRendering::RaceSceneSetup::forRace(RacerTheme::street, timeline, std::nullopt, std::nullopt,
                                                         std::nullopt, RacerRendering::RaceCameraMode::chase,
                                                         RacerRendering::RaceLook::day);
    RavuzUzov::Uuid::Bytes a{}, b{};
    a[15] = 1;
    b[15] = 2;
    return std::make_shared<RacerRacePlayback>(RavuzUzov::Uuid(a), RavuzUzov::Uuid(b), std::move(timeline),
                                               std::move(setup), RacerRendering::RacerVehicleBody::balanced,
                                               std::vector<std::string>{},
                                               std::make_unique<PlaybackTests::FakeRenderer>(),
                                               std::make_shared<PlaybackTests::RecordingSound>(&soundLog));
}

TEST(ShellStartup, TerminationStopsAccountAndRaceThenSavesThenClosesSyncAndStoreOnce) {
    StartupRig rig;
    rig.startup->load();
    ASSERT_EQ(rig.model.loadState().kind, Kind::ready);
    std::vector<std::string> soundLog;
    auto race = playback(soundLog);
    rig.model.setRacePresentation(RacerShellModel::RacePresentation::racing(race));
    const auto observer = rig.model.terminationObserver;
    rig.startup->retryOpening();  // registers no second observer
    EXPECT_EQ(rig.model.terminationObserver.has_value(), observer.has_value());
    rig.log.clear();

    emit rig.center.aboutToQuit();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"account.stop", "practice.save"}));
    EXPECT_EQ(race->lifecycle(), RacerRacePlayback::Lifecycle::stopped);
    EXPECT_TRUE(rig.model.sync()->isClosed());
    EXPECT_TRUE(rig.model.store()->closed());
    EXPECT_EQ(rig.model.loadState().kind, Kind::ready);  // nothing cleared
    EXPECT_TRUE(rig.model.store());
}

TEST(ShellStartup, TerminationWithoutAStoreSavesNothingAndAfterTheModelIsGoneDoesNothing) {
    StartupRig rig;
    rig.startup->shutdown();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"practice.save"}));

    rig.startup->load();
    rig.log.clear();
    rig.startup.reset();
    emit rig.center.aboutToQuit();
    EXPECT_TRUE(rig.log.empty());
}

std::string fileText(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Recovery rebuilds the open store's archive into a new folder beside it, records that
// folder for the next launch, and works on it from then on; a second one reads the first's.
TEST(ShellStartup, ALocalBackupOpensBesideTheOldStoreAndASecondReadsTheFirst) {
    StartupRig rig;
    rig.startup->load();
    ASSERT_EQ(rig.model.loadState().kind, Kind::ready);
    const auto mainStore = rig.model.store();
    mainStore->close();  // writes its archive
    rig.startup->retryOpening();
    ASSERT_EQ(rig.model.loadState().kind, Kind::ready);
    const auto reopened = rig.model.store();

    // A grown-up's grant for one racer is refused before any file is written.
    const auto profileGrant = rig.host.controller.grant(RacerStorage::AdultScope::profile(RavuzUzov::Uuid()));
    rig.log.clear();
    rig.startup->recoverLocalBackup(profileGrant);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"action failed"}));
    EXPECT_FALSE(fs::exists(rig.root() / "active-store.txt"));
    EXPECT_EQ(rig.model.store(), reopened);

    const auto grant = rig.host.controller.grant(RacerStorage::AdultScope::app());
    rig.log.clear();
    rig.startup->recoverLocalBackup(grant);
    ASSERT_EQ(rig.log, (std::vector<std::string>{"practice.clear", "practice.load", "metadata after change", "closeGrownUps", "done"}));
    const auto first = rig.model.store();
    const std::string firstName = first->directory().filename().string();
    EXPECT_EQ(first->directory().parent_path(), rig.root());
    EXPECT_EQ(firstName.rfind("recovered-", 0), 0u);
    EXPECT_TRUE(RavuzUzov::Uuid::parse(firstName.substr(10)));
    EXPECT_EQ(firstName.substr(10), RavuzUzov::Uuid::parse(firstName.substr(10))->text());
    EXPECT_EQ(fileText(rig.root() / "active-store.txt"), firstName);
    EXPECT_TRUE(reopened->closed());
    EXPECT_EQ(rig.model.sync()->store(), first);  // handed over at once
    EXPECT_EQ(rig.model.notice(), "The local backup is open. The original save remains on this device.");
    EXPECT_TRUE(fs::exists(rig.root() / "main" / "Racer.sqlite"));

    first->close();  // its own archive
    rig.startup->retryOpening();
    ASSERT_EQ(rig.model.store()->directory(), rig.root() / firstName);
    rig.startup->recoverLocalBackup(grant);
    const std::string secondName = rig.model.store()->directory().filename().string();
    EXPECT_NE(secondName, firstName);
    EXPECT_EQ(fileText(rig.root() / "active-store.txt"), secondName);
    EXPECT_TRUE(fs::exists(rig.root() / firstName / "Racer.sqlite"));
}

// A store in the account folder's "main" holding one racer, closed (so its archive is
// written) before the start-up runs.
RavuzUzov::Uuid seedMainStore(StartupRig& rig) {
    RacerApplicationPaths::createProfilesRoot(rig.root());
    RacerStorage::RacerCloudHome home{rig.root(), "iCloud.com.tindle.Sumvale.Kerbdash", "RacerProfiles-v1"};
    RacerStorage::RacerStore store(rig.root() / "main", home.localScope(), "other-device", std::nullopt,
                                   rig.environment.environment());
    const auto racer = *RavuzUzov::Uuid::parse("0000000A-0000-4000-8000-000000000001");
    store.createProfile(racer, RacerStorage::ProfileSettings("Mia", "car.fill", RavuzUzov::AgeBand::sevenToNine), 42);
    store.close();
    return racer;
}

std::vector<fs::path> recoveredFolders(const fs::path& root) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.path().filename().string().rfind("recovered-", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// The current account's backup opens in that account's own folder: the controller names
// the folder, which is not hashed a second time.
TEST(ShellStartup, AnAccountsLocalBackupOpensInThatAccountsFolder) {
    StartupRig rig;
    RacerApplicationPaths::createProfilesRoot(rig.root());
    RacerStorage::RacerCloudHome home{rig.root(), "iCloud.com.tindle.Sumvale.Kerbdash", "RacerProfiles-v1"};
    const std::string key(64, 'a');
    const std::string account = RacerStorage::RacerCloudHome::accountDirectoryName(key);
    RacerStorage::RacerCloudHome::Ledger ledger;
    ledger.current = account;
    ledger.adoptedLocalInto = account;
    ledger.accounts[account] = {key, RacerStorage::Timestamp{800'000'000}};
    home.saveLedger(ledger);
    rig.startup->load();
    ASSERT_EQ(rig.model.loadState().kind, Kind::ready) << rig.model.loadState().failure;
    ASSERT_EQ(rig.model.store()->directory(), rig.root() / account / "main");
    EXPECT_EQ(rig.model.sync()->currentAccount(), account);
    rig.model.store()->close();  // writes its archive
    rig.startup->retryOpening();
    ASSERT_EQ(rig.model.loadState().kind, Kind::ready);

    rig.log.clear();
    rig.startup->recoverLocalBackup(rig.host.controller.grant(RacerStorage::AdultScope::app()));
    ASSERT_EQ(rig.log.back(), "done");
    EXPECT_EQ(rig.model.store()->directory().parent_path(), rig.root() / account);
    EXPECT_EQ(fileText(rig.root() / account / "active-store.txt"), rig.model.store()->directory().filename().string());
    EXPECT_EQ(rig.model.store()->cloudScope().accountKey, key);
}

// A load that failed before it chose a store folder leaves no store and no attempted folder:
// the recovery reads the archive of the account folder's "main".
TEST(ShellStartup, RecoveryWithNoStoreAndNoAttemptedFolderReadsTheAccountFoldersMain) {
    StartupRig rig;
    const auto racer = seedMainStore(rig);
    rig.failAt = 9;
    rig.startup->load();
    ASSERT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(sentence));
    ASSERT_TRUE(rig.model.sync());
    ASSERT_FALSE(rig.model.store());
    ASSERT_FALSE(rig.model.attemptedStoreDirectory());

    rig.log.clear();
    rig.startup->recoverLocalBackup(rig.host.controller.grant(RacerStorage::AdultScope::app()));
    ASSERT_EQ(rig.log.back(), "done");
    ASSERT_TRUE(rig.model.store());
    EXPECT_EQ(rig.model.store()->directory().parent_path(), rig.root());
    EXPECT_EQ(fileText(rig.root() / "active-store.txt"), rig.model.store()->directory().filename().string());
    EXPECT_EQ(rig.model.loadState().kind, Kind::ready);
    EXPECT_EQ(rig.model.store()->profileIDs(), std::vector<RavuzUzov::Uuid>{racer});
    EXPECT_EQ(rig.model.sync()->store(), rig.model.store());

    // The game goes on as after a start that opened: sync's changes reach the screens, and
    // quitting closes the store, which brings its archive up to date.
    EXPECT_TRUE(rig.model.sync()->onRemoteChange);
    EXPECT_TRUE(rig.model.sync()->onStoreChange);
    ASSERT_TRUE(rig.model.terminationObserver);
    const auto recovered = rig.model.store();
    emit rig.center.aboutToQuit();
    EXPECT_TRUE(recovered->closed());
}

// The rebuild fails (a damaged archive), or the rebuilt store cannot be recorded as the
// active one: either way the store in use stays open and in use, and nothing says otherwise.
TEST(ShellStartup, AFailedRecoveryLeavesThePreviousStoreInUse) {
    enum class Fault { damagedArchive, unrecordable };
    for (const Fault fault : {Fault::damagedArchive, Fault::unrecordable}) {
        SCOPED_TRACE(fault == Fault::damagedArchive ? "damaged archive" : "unrecordable");
        StartupRig rig;
        const auto racer = seedMainStore(rig);
        rig.startup->load();
        ASSERT_EQ(rig.model.loadState().kind, Kind::ready) << rig.model.loadState().failure;
        const auto inUse = rig.model.store();
        const auto session = rig.model.session();
        if (fault == Fault::damagedArchive) {
            std::ofstream(rig.root() / "main" / "backup.json", std::ios::binary | std::ios::trunc) << "{\"format\":";
        } else {
            // A folder where the record goes: the atomic replace cannot put a file there.
            fs::create_directories(rig.root() / "active-store.txt" / "occupied");
        }

        rig.log.clear();
        rig.startup->recoverLocalBackup(rig.host.controller.grant(RacerStorage::AdultScope::app()));
        EXPECT_EQ(rig.log, (std::vector<std::string>{"action failed"}));
        EXPECT_EQ(rig.model.store(), inUse);
        EXPECT_EQ(rig.model.session(), session);
        EXPECT_EQ(rig.model.sync()->store(), inUse);
        EXPECT_FALSE(inUse->closed());
        EXPECT_EQ(rig.model.loadState().kind, Kind::ready);
        EXPECT_FALSE(rig.model.notice().has_value());
        EXPECT_EQ(rig.model.session()->profileSummaries().size(), 1u);
        EXPECT_EQ(inUse->profileIDs(), std::vector<RavuzUzov::Uuid>{racer});
        if (fault == Fault::unrecordable) {
            // The rebuilt store was closed again: its folder's lock is free.
            const auto rebuilt = recoveredFolders(rig.root());
            ASSERT_EQ(rebuilt.size(), 1u);
            RacerStorage::RacerStore reopened(rebuilt[0], inUse->cloudScope(), "other-device", std::nullopt,
                                              rig.environment.environment());
            EXPECT_EQ(reopened.profileIDs(), std::vector<RavuzUzov::Uuid>{racer});
            reopened.close();
        } else {
            EXPECT_FALSE(fs::exists(rig.root() / "active-store.txt"));
        }
    }
}

// A load that failed because another game has the save open finds nothing damaged: the
// recovery it offers is refused while that game holds the store, so its saves stay the ones
// the next launch opens, and once it has let go the recovery works as ever.
TEST(ShellStartup, NoLocalBackupOpensOverAStoreAnotherGameHolds) {
    StartupRig rig;
    const auto racer = seedMainStore(rig);
    RacerStorage::RacerCloudHome home{rig.root(), "iCloud.com.tindle.Sumvale.Kerbdash", "RacerProfiles-v1"};
    auto holder = std::make_unique<RacerStorage::RacerStore>(rig.root() / "main", home.localScope(), "other-device",
                                                             std::nullopt, rig.environment.environment());
    rig.startup->load();
    ASSERT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(sentence));

    rig.log.clear();
    rig.startup->recoverLocalBackup(rig.host.controller.grant(RacerStorage::AdultScope::app()));
    EXPECT_EQ(rig.log, (std::vector<std::string>{"action failed"}));
    EXPECT_FALSE(fs::exists(rig.root() / "active-store.txt"));
    EXPECT_TRUE(recoveredFolders(rig.root()).empty());
    EXPECT_FALSE(rig.model.store());
    EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(sentence));
    EXPECT_EQ(holder->profileIDs(), std::vector<RavuzUzov::Uuid>{racer});

    holder->close();
    rig.log.clear();
    rig.startup->recoverLocalBackup(rig.host.controller.grant(RacerStorage::AdultScope::app()));
    ASSERT_EQ(rig.log.back(), "done");
    EXPECT_EQ(fileText(rig.root() / "active-store.txt"), rig.model.store()->directory().filename().string());
    EXPECT_EQ(rig.model.store()->profileIDs(), std::vector<RavuzUzov::Uuid>{racer});
    // The source store's lock was let go again once the recovery had read it.
    RacerStorage::RacerStore reopened(rig.root() / "main", home.localScope(), "other-device", std::nullopt,
                                      rig.environment.environment());
    reopened.close();
}

TEST(ShellStartup, RecoveryWithoutAScopeOrFolderOnlySaysSo) {
    StartupRig rig;
    rig.startup->recoverLocalBackup(rig.host.controller.grant(RacerStorage::AdultScope::app()));
    EXPECT_EQ(rig.model.error(), "The saved profiles could not be found. Retry opening them.");
    EXPECT_TRUE(rig.log.empty());
}

}  // namespace
}  // namespace RacerUI

#include "ShellStartupTest.moc"
