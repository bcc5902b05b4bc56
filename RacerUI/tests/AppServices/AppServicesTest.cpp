// The profiles root, the updater slot, and termination by signal in
// a child process. The store's headers come before Qt's, whose "slots" keyword they use.
#include "RacerStorage/Store/RacerStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryPromo/PromoModel.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/RacerCloudHome.h"
#include "RacerUI/AppServices/AccountSetup.h"
#include "RacerUI/AppServices/LocalBackupFiles.h"
#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerUI/AppServices/RacerApplicationPaths.h"
#include "RacerUI/AppServices/SoftwareUpdater.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerUI {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// comparison with expected text fails without a separate existence check.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test an empty folder of its own under the temporary directory and removes it
// afterwards. The process id in the name keeps test processes that run at the same time apart.
class ShellFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("racer-device-" + std::to_string(::getpid()));
        // A run that ended early may have left a folder under a reused process id, so it is
        // cleared before use.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(ShellFolders, TheProfilesRootIsMadePrivateAndAnExistingOneIsLeftAlone) {
    namespace paths = RacerApplicationPaths;
    EXPECT_EQ(paths::applicationIdentifier(RavuzUzov::RacerTheme::street), "com.tindle.Sumvale.Kerbdash");
    EXPECT_EQ(paths::applicationIdentifier(RavuzUzov::RacerTheme::space), "com.tindle.Sumvale.Orbitdash");
    EXPECT_EQ(paths::containerIdentifier("com.tindle.Sumvale.Orbitdash"), "iCloud.com.tindle.Sumvale.Orbitdash");

    const auto data = root_ / "home" / ".local" / "share";
    const auto profiles = paths::localProfilesDirectory("com.tindle.Sumvale.Kerbdash", data);
    EXPECT_EQ(profiles, data / "com.tindle.Sumvale.Kerbdash" / "LocalProfiles");
    // Asking for the path already creates the data folder, but not the profiles root; that is left
    // to createProfilesRoot.
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_FALSE(fs::exists(profiles));
    paths::createProfilesRoot(profiles);
    for (const auto& folder : {data, profiles.parent_path(), profiles}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also carries. 0700 means that only the
        // owner can list, enter or change the folder, and this is expected of the parents as well
        // as the root.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    // An existing root keeps its mode and its files.
    fs::permissions(profiles, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    std::ofstream(profiles / "accounts.json") << "{}";
    // The group bits set above make a second tightening visible: if the call reset an existing
    // root to 0700, the group_read check below would fail.
    paths::createProfilesRoot(profiles);
    EXPECT_EQ(readFile(profiles / "accounts.json"), "{}");
    EXPECT_EQ(fs::status(profiles).permissions() & fs::perms::group_read, fs::perms::group_read);

    // With no data folder to build on, the call has to throw and not make up a location.
    EXPECT_THROW(paths::localProfilesDirectory("com.tindle.Sumvale.Kerbdash", std::nullopt), OrreryCore::FileError);
    std::ofstream(root_ / "plain-file") << "x";
    // A regular file stands where a parent folder is needed, so creation fails whatever rights the
    // user running the test has.
    EXPECT_THROW(paths::createProfilesRoot(root_ / "plain-file" / "LocalProfiles"), OrreryCore::FileError);
}

TEST_F(ShellFolders, ALocalBackupIsReadFromTheNewestFolderAndRecordedForTheNextLaunch) {
    namespace files = LocalBackupFiles;
    const auto account = root_;
    // The order of choice is the first folder if given, then the second, then "main" inside the
    // account folder.
    EXPECT_EQ(files::sourceFolder(account / "recovered-A", account / "main", account), account / "recovered-A");
    EXPECT_EQ(files::sourceFolder(std::nullopt, account / "recovered-B", account), account / "recovered-B");
    EXPECT_EQ(files::sourceFolder(std::nullopt, std::nullopt, account), account / "main");

    RavuzUzov::SequenceRandomSource random(std::vector<std::uint8_t>{0xab, 0x01, 0x7f});
    const std::string first = files::recoveredFolderName(random);
    const std::string second = files::recoveredFolderName(random);
    EXPECT_NE(first, second);
    for (const auto& name : {first, second}) {
        // Ten characters for "recovered-" and 36 for the UUID text, which is 32 hex digits and
        // four hyphens.
        ASSERT_EQ(name.size(), 10u + 36u) << name;
        EXPECT_TRUE(name.starts_with("recovered-"));
        EXPECT_TRUE(RavuzUzov::Uuid::parse(name.substr(10))) << name;
        // Parsing and printing again must give the same text, which shows that the name uses the
        // canonical spelling and not merely one the parser accepts.
        EXPECT_EQ(name.substr(10), RavuzUzov::Uuid::parse(name.substr(10))->text());  // upper case
    }

    const RacerStorage::RacerCloudHome home{account, "iCloud.com.tindle.Sumvale.Kerbdash", "RacerProfiles-v1"};
    // No record has been written yet, so the active store is "main". The checks after each
    // recordActiveStore show that the home follows the file on disk, though it was created before
    // the file was.
    EXPECT_EQ(home.activeStoreFolder(std::nullopt), account / "main");
    files::recordActiveStore(account, first);
    EXPECT_EQ(readFile(account / "active-store.txt"), first);
    EXPECT_EQ(home.activeStoreFolder(std::nullopt), account / first);
    files::recordActiveStore(account, second);
    EXPECT_EQ(home.activeStoreFolder(std::nullopt), account / second);
    // The temporary name must be gone after a successful write, which also leaves it free for the
    // folder that blocks it next.
    EXPECT_FALSE(fs::exists(account / "active-store.txt.writing"));

    // A record that cannot be written (its temporary name is taken by a folder) leaves the old one.
    fs::create_directory(account / "active-store.txt.writing");
    EXPECT_THROW(files::recordActiveStore(account, first), OrreryCore::FileError);
    // The failed write must not have touched the record, so the next launch would still open the
    // second folder.
    EXPECT_EQ(readFile(account / "active-store.txt"), second);
}

// Checks that work posted from another thread waits for the main event loop, and that a cancelled
// timer does not fire.
TEST(QtStoreEnvironment, PostsFromAnyThreadAndTimersRunOnTheMainLoopUnlessCancelled) {
    QtStoreEnvironment qt;
    auto environment = qt.environment();
    std::vector<std::string> ran;
    std::thread worker([&] { environment.mainThread.post([&] { ran.push_back("posted"); }); });
    // Joining first means the post has certainly been made, so an empty list proves that it was
    // queued and not run on the worker. It also means the list is never touched by two threads at
    // once.
    worker.join();
    EXPECT_TRUE(ran.empty());
    auto kept = environment.timers.start(0, [&] { ran.push_back("timer"); });
    // Both timers start with the same zero delay and both handles live to the end of the test, so
    // only the cancel call sets them apart.
    auto cancelled = environment.timers.start(0, [&] { ran.push_back("cancelled"); });
    cancelled->cancel();
    // Allows a few passes because the post and the timer need not arrive in the same one. The
    // limit of five keeps a lost callback from hanging the test; the comparison below then fails.
    for (int i = 0; i < 5 && ran.size() < 2; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"posted", "timer"}));
}

// The least that satisfies the account interface: every operation is empty, since the test below
// only needs an account that is not null.
struct FakeAccount final : RacerAccount {
    struct Model final : AccountModelControl {
        void start() override {}
        void stop() override {}
    } accountModel;
    AccountModelControl& model() override { return accountModel; }
    void scheduleCheckIn() override {}
    void signInInBrowser(QWindow*) override {}
    void signOut() override {}
    void dismissNotice() override {}
};

TEST(AccountSetup, TheHookRunsOnceWhetherItBuiltTheWiringOrFailed) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns; the last line does that.
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string& category, const std::string& message) {
        if (level == OrreryCore::LogLevel::error) errors.push_back(category + ": " + message);
    });
    int runs = 0;
    AccountSetup failing([&]() -> RacerAccountWiring {
        ++runs;
        throw std::runtime_error("missing key");
    });
    const auto first = failing.configureOnce();
    // A failed hook still yields a wiring, only with both members empty, so the caller can carry
    // on without the services. An empty result is kept for later calls, as the next check shows.
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->account);
    EXPECT_FALSE(first->ourApps);
    EXPECT_FALSE(failing.configureOnce());
    EXPECT_TRUE(failing.failed());
    // The second call did not run the hook again: a failure uses up the one run just as a success
    // does.
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("account"), std::string::npos);
    EXPECT_NE(errors[0].find("The account configuration is invalid."), std::string::npos);

    AccountSetup building([&] {
        // The client is only constructed here, to have something to hand to the promo model, so it
        // gets a null transport.
        const OrreryTransport::OrreryClient client(
            OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse("https://api.example.test"), "sumvale-auth"},
            OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                       OrreryCore::DistributionChannel{"mac-direct"}, OrreryCore::ClientPlatform::macos},
            nullptr, [] { return false; });
        return RacerAccountWiring{std::make_shared<FakeAccount>(),
                                  std::make_shared<OrreryPromo::PromoModel>(client, std::make_shared<OrreryCore::UserDefaults>(),
                                                                            "Racer.production.ourApps", false)};
    });
    const auto built = building.configureOnce();
    ASSERT_TRUE(built && built->account && built->ourApps);
    EXPECT_FALSE(building.configureOnce());
    EXPECT_FALSE(building.failed());

    // The stand-in builds nothing and says nothing.
    AccountSetup standIn;
    const auto none = standIn.configureOnce();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->account);
    EXPECT_FALSE(standIn.failed());
    EXPECT_EQ(errors.size(), 1u);
    OrreryCore::OrreryLogger::setSink(std::nullopt);
}

// A family's service file that is refused keeps the services off, and the one error line says
// which file and why, so that the family can mend it.
TEST_F(ShellFolders, ARefusedServiceFileIsNamedWithItsReasonInTheLog) {
    struct Case {
        const char* text;
        fs::perms mode;
        const char* reason;
    };
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // The first text is well formed and refused for its mode alone, 0644. The other two are
    // private to the owner, so only their content can be the reason.
    const Case cases[] = {
        {R"({"RacerAPIHost": "api.example.test"})", ownerOnly | fs::perms::group_read | fs::perms::others_read,
         "others may read or change it"},
        {"RacerAPIHost = api.example.test", ownerOnly, "it is not JSON"},
        {R"({"RacerAPIHost": 7})", ownerOnly, "its \"RacerAPIHost\" is not a text"},
    };
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // The value is copied at once because the pointer from getenv may stop being valid when setenv
    // changes the variable.
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    const auto file = root_ / "config" / "com.tindle.Sumvale.Kerbdash" / "Service.json";
    fs::create_directories(file.parent_path());
    std::vector<std::string> errors;
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string&, const std::string& message) {
        if (level == OrreryCore::LogLevel::error) errors.push_back(message);
    });
    for (const Case& each : cases) {
        // Removing the file first gives each case a new one; writing over the old file would keep
        // the mode of the case before.
        fs::remove(file);
        std::ofstream(file) << each.text;
        // The mode is set after writing because a new file's mode depends on the umask. The
        // unnamed stream on the line above is already closed here, so the text is on disk.
        fs::permissions(file, each.mode);
        errors.clear();
        // Each case needs a new setup, since one setup runs its hook only once.
        AccountSetup setup(servicesHook());
        const auto wiring = setup.configureOnce();
        ASSERT_TRUE(wiring) << each.text;
        EXPECT_FALSE(wiring->account) << each.text;
        EXPECT_TRUE(setup.failed()) << each.text;
        ASSERT_EQ(errors.size(), 1u) << each.text;
        EXPECT_NE(errors[0].find("The account configuration is invalid."), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Service.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(each.reason), std::string::npos) << errors[0];
    }
    OrreryCore::OrreryLogger::setSink(std::nullopt);
    // Puts the variable back as it was, and removes it if it was not set, so that later tests in
    // this process see the same environment.
    if (kept) {
        ::setenv("XDG_CONFIG_HOME", kept->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

struct UpdaterProbe final : SoftwareUpdater {};

// Unlike the account setup, a slot whose factory failed stays open for another try; only a success
// closes it.
TEST(SoftwareUpdater, StartsOnceAndAFailedStartIsLoggedAndTriedAgain) {
    std::vector<std::string> errors;
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string& category, const std::string& message) {
        if (level == OrreryCore::LogLevel::error) errors.push_back(category + ": " + message);
    });
    int attempts = 0;
    bool failing = true;
    // The factory reads the flag by reference, so the test can turn failure into success between
    // two calls on the same slot.
    SoftwareUpdaterSlot slot([&]() -> std::unique_ptr<SoftwareUpdater> {
        ++attempts;
        if (failing) throw std::runtime_error("no framework");
        return std::make_unique<UpdaterProbe>();
    });
    slot.start();
    EXPECT_FALSE(slot.isStarted());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("updater"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("The software update framework failed to start."), std::string::npos) << errors[0];
    failing = false;
    slot.start();
    slot.start();
    EXPECT_TRUE(slot.isStarted());
    // Three calls but two attempts: the first failed, the second succeeded, and the third found
    // the updater already started.
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(errors.size(), 1u);
    OrreryCore::OrreryLogger::setSink(std::nullopt);

    startSoftwareUpdater();
    // The shared slot belongs to the whole process, so it stays started for tests that run after
    // this one.
    EXPECT_TRUE(SoftwareUpdaterSlot::shared().isStarted());
}

// Runs the helper program and gathers its output. The constructor returns once "ready" has been
// read, or when starting or reading fails, so a test has to check ready() before it sends a
// signal.
struct Probe {
    explicit Probe(const QStringList& arguments) {
        child.start(QString::fromUtf8(RACER_TERMINATION_PROBE), arguments);
        if (!child.waitForStarted()) return;
        while (!out.contains("ready\n") && child.waitForReadyRead()) out += child.readAllStandardOutput();
    }
    bool ready() const { return out.contains("ready\n"); }
    // Sends the signal and waits for the child's end.
    void end(int signal) {
        // A fatal assertion leaves only this function, not the test that called it, so the callers
        // go on to check the exit code and the output themselves.
        ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), signal), 0);
        ASSERT_TRUE(child.waitForFinished());
        // The closing lines are printed after the signal, so what is left in the pipe is collected
        // once the child has ended.
        out += child.readAllStandardOutput();
    }
    // QProcess kills a child that is still running when it is destroyed, so a test that stops
    // early leaves no process behind.
    QProcess child;
    QByteArray out;
};

// A child process that observes termination: it prints "ready", runs its event loop, and
// prints "shut down" from its will-terminate action.
TEST(Termination, EachSignalQuitsThroughTheWillTerminateAction) {
    // A new child is needed for every signal, since each one ends its process.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Probe probe({});
        ASSERT_TRUE(probe.ready()) << signal;
        probe.end(signal);
        // A process ended by a signal's default action would be reported as a crash exit. A normal
        // exit with code 0 shows that the signal was turned into an orderly quit.
        EXPECT_EQ(probe.child.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(probe.child.exitCode(), 0) << signal;
        EXPECT_TRUE(probe.out.contains("shut down\n")) << signal << " " << probe.out.toStdString();
    }
}

// Shows that a store folder has one holder across processes: opening it fails while the child has
// it, and works once SIGTERM has made the child close it.
TEST_F(ShellFolders, AStoreHeldByAProcessSentSigtermIsClosedAndOpensElsewhere) {
    const auto folder = root_ / "main";
    QtStoreEnvironment environment;
    const RacerStorage::CloudScope scope{RacerStorage::RacerStore::kerbContainer, "local-device-v1", "LocalProfiles-v1"};
    const auto content = RavuzUzov::loadCurrentContent();
    // Each call builds a new store on the same folder and scope, so the two attempts differ only
    // in whether the child still holds it.
    auto open = [&] { return std::make_unique<RacerStorage::RacerStore>(folder, scope, "test|Linux", content, environment.environment()); };

    Probe probe({QString::fromStdString(folder.string())});
    ASSERT_TRUE(probe.ready()) << probe.out.toStdString();
    try {
        open();
        ADD_FAILURE() << "the child's store was opened a second time";
    } catch (const RacerStorage::StorageError& error) {
        // The kind matters: any other storage error would mean that the open failed for a reason
        // unrelated to the child.
        EXPECT_EQ(error.kind, RacerStorage::StorageError::Kind::storeAlreadyOpen);
    }
    probe.end(SIGTERM);
    EXPECT_EQ(probe.child.exitCode(), 0);
    // Matching both lines as one string also checks their order: the store is closed before the
    // shutdown is reported, with nothing printed in between.
    EXPECT_TRUE(probe.out.contains("store closed\nshut down\n")) << probe.out.toStdString();
    auto store = open();
    EXPECT_FALSE(store->closed());
    store->close();
    // The empty task waits its turn on the backup queue before TearDown removes the folder that
    // the store was using.
    RacerStorage::RacerStore::backupQueue().sync([] {});
}

}  // namespace
}  // namespace RacerUI
