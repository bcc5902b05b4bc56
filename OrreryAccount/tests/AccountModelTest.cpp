/*
 * Drives an AccountModel through launch, saving, check-in and its repeating loop, with the store,
 * transport, clock and sleeps under the test's control. A Fixture owns these collaborators and
 * hands the model callbacks that point back at itself, so it has to outlive the model built from
 * it. Requests and loop waits suspend on gates; a test starts an operation, lets events run with
 * settle or await, opens the next gate and then checks what was sent, stored, logged or shown.
 * Order matters: store contents, failures and defaults are set before the model is created, since
 * creation is when it restores.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <deque>
#include <functional>
#include <future>

#include "OrreryAccount/AccountModel.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RavuzUzov/Base/Json.h"

using TaskTesting::await;

namespace AccountModelTests {

using namespace OrreryAccount;
using OrreryCore::StoredAccount;
using OrreryDeviceTests::LogCapture;
using std::chrono::seconds;

// The ID is longer than eight characters on purpose: the check-in summary is expected to cut
// "acct-1234567" down to "acct-123".
const StoredAccount ann{"acct-1234567", "token-a", "apple.1", "ann@example.com", "Ann"};

// A store whose saves and loads can be told to fail, and which counts its saves.
class ScriptedStore final : public AccountStore {
public:
    // The hook comes before the failure test, so a load that is going to throw can be held back in
    // the same way as one that succeeds.
    std::optional<StoredAccount> load() override {
        if (beforeLoad) beforeLoad();
        if (failLoad) throw std::runtime_error("load");
        return kept;
    }
    // Each save takes one entry from the front of `failures`, and an empty queue means success.
    // With {true, false} the first save throws and the second stores its account. A failing save
    // is still counted, but leaves `kept` as it was. Passing nullopt is how the stored account is
    // erased.
    void save(const std::optional<StoredAccount>& account) override {
        ++saves;
        if (!failures.empty()) {
            const bool fail = failures.front();
            failures.pop_front();
            if (fail) throw std::runtime_error("save");
        }
        kept = account;
    }
    std::optional<StoredAccount> kept;
    // Runs on the credentials thread at the start of each load.
    std::function<void()> beforeLoad;
    bool failLoad = false;
    std::deque<bool> failures;
    int saves = 0;
};

// A transport whose answers wait until the test lets them go.
class GatedTransport final : public OrreryTransport::Transport {
public:
    // Records the request and queues its gate before suspending, so a test can see both while the
    // answer is still pending. Opening the gate with true gives a 200 answer with the next body; a
    // stop request opens it with false, which becomes a CancellationError. A body is taken only
    // after the release, so a cancelled request uses none up.
    QCoro::Task<OrreryTransport::TransportResponse> send(OrreryTransport::OrreryRequest request,
                                                         std::optional<std::filesystem::path>,
                                                         std::stop_token stop) override {
        requests.push_back(request);
        auto gate = std::make_shared<SharedCompletion>();
        gates.push_back(gate);
        // The callback holds its own reference to the gate and lives across the wait below. If the
        // stop was already requested, it runs right here, and the wait then ends with false.
        std::stop_callback onStop(stop, [gate] { gate->finish(false); });
        const bool released = co_await *gate;
        if (!released) throw OrreryTransport::CancellationError{};
        if (bodies.empty()) throw std::logic_error("no scripted answer");
        auto body = bodies.front();
        bodies.pop_front();
        co_return OrreryTransport::TransportResponse{200, {}, body};
    }
    // Opens the oldest gate. There has to be one in the queue, so tests first wait for `gates` to
    // fill. A cancelled request leaves its gate in the queue, because send never removes it.
    void releaseNext() {
        auto gate = gates.front();
        gates.pop_front();
        gate->finish(true);
    }
    // Returns the whole header value, such as "Bearer token-b", not the bare token. An index past
    // the recorded requests throws.
    std::string tokenOf(std::size_t index) const {
        for (const auto& [name, value] : requests.at(index).headers)
            if (name == "Authorization") return value;
        return "";
    }
    std::vector<OrreryTransport::OrreryRequest> requests;
    std::deque<std::shared_ptr<SharedCompletion>> gates;
    std::deque<std::string> bodies;
};

// Builds a service answer as JSON text. The account object is added only when an account ID is
// given, and its name is fixed to "Ann" so that it matches `ann`. The arguments are inserted
// without escaping, so they must not hold quotes or backslashes.
std::string answer(const std::string& session, const std::string& accountID = "", const std::string& email = "",
                   bool prerelease = false) {
    std::string text = R"({"diagnosticsEnabled":true,"productionVersion":"1.0.0","isPrerelease":)" +
                       std::string(prerelease ? "true" : "false") + R"(,"session":")" + session + "\"";
    if (!accountID.empty())
        text += R"(,"account":{"accountID":")" + accountID + R"(","email":")" + email + R"(","name":"Ann"})";
    return text + "}";
}

struct Fixture {
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<GatedTransport> transport = std::make_shared<GatedTransport>();
    // Read through a callback each time the client asks, so changing it affects a client that
    // already exists.
    bool online = true;
    // Time stands still unless a test moves it, which makes elapsed times in log lines exact.
    std::chrono::nanoseconds now{seconds(1000)};
    std::vector<seconds> sleeps;
    std::deque<std::shared_ptr<SharedCompletion>> sleepGates;

    OrreryCore::ClientIdentity identity = OrreryTransportTests::testIdentity();

    // Each call builds a new client and parameter set over the same store, defaults and transport,
    // so two models made from one fixture act like two launches on one device. The values are
    // positional and must keep the order the parameters expect.
    AccountModel::Parameters parameters(bool restores = true) {
        OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor("http://127.0.0.1:9"), identity,
                                             transport, [this] { return online; });
        return AccountModel::Parameters{client,
                                        store,
                                        defaults,
                                        AccountModel::Storage("Racer.test"),
                                        OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux", "Debian 12", "en_GB"},
                                        nullptr,
                                        "Sumvale",
                                        {},
                                        [this] { return now; },
                                        restores,
                                        {},
                                        {}};
    }
    // Swaps the loop's sleep for one that notes the requested delay and then waits on a gate, so
    // waits of hours end when the test says so. The swap is made before the model is returned, and
    // so before a test can start the loop.
    std::shared_ptr<AccountModel> make(bool restores = true) {
        auto model = AccountModel::create(parameters(restores));
        model->setLoopSleep([this](seconds delay, std::stop_token stop) -> QCoro::Task<> {
            sleeps.push_back(delay);
            auto gate = std::make_shared<SharedCompletion>();
            sleepGates.push_back(gate);
            // Stopping the loop opens the gate with false, which the next line turns into the
            // cancellation a stopped wait has to report.
            std::stop_callback onStop(stop, [gate] { gate->finish(false); });
            if (!co_await *gate) throw OrreryTransport::CancellationError{};
        });
        return model;
    }
    // Stores a snapshot as an earlier run would have left it, with production at 2.0.0. The key
    // needs the same "Racer.test" prefix that parameters() passes, and the bundle ID is the
    // client's own, so only version, channel and the pre-release mark vary.
    void saveSnapshot(const std::string& version, const std::string& channel, bool prerelease) {
        OrreryCore::ServiceStatus status;
        status.productionVersion = "2.0.0";
        status.isPrerelease = prerelease;
        const OrreryCore::ServiceSnapshot snapshot{status, identity.bundleID, version,
                                                   OrreryCore::DistributionChannel{channel}, {}};
        defaults->setValue("Racer.test.serviceSnapshot", RavuzUzov::Json::encode(snapshot));
    }
    // A missing value reads as false, so this does not tell a removed flag from one stored as
    // false.
    bool flag() const { return defaults->boolValue("Racer.test.suppressAccountRestore").value_or(false); }
};

// Runs queued events until `done` holds (each step ends at the first idle moment).
template <class Done>
void settle(Done done) {
    // Gives up after 200 rounds of at most 5 ms, about one second, without failing the test;
    // callers check the condition again afterwards. A condition that is always false runs the full
    // 200 rounds, which is how tests show that nothing happens.
    for (int round = 0; round < 200 && !done(); ++round) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// MARK: - Surface

TEST(AccountModelSurface, SessionFlagsFollowTheToken) {
    Fixture fixture;
    struct Case {
        std::optional<StoredAccount> account;
        bool signedIn, expired;
    };
    StoredAccount expired = ann;
    // An account that is present but has no token is the expired state: neither signed in nor the
    // same as having no account.
    expired.token.clear();
    for (const auto& [account, signedIn, isExpired] :
         std::vector<Case>{{std::nullopt, false, false}, {ann, true, false}, {expired, false, true}}) {
        fixture.store->kept = account;
        auto model = fixture.make();
        EXPECT_EQ(model->isSignedIn(), signedIn);
        EXPECT_EQ(model->isSessionExpired(), isExpired);
    }
}

TEST(AccountModelSurface, EqualNoticeWakesNobodyAndPrefixesAreKeptAsGiven) {
    Fixture fixture;
    auto model = fixture.make();
    EXPECT_TRUE(model->isOnline());  // no monitor
    // Of the three calls below, the first sets no notice where there is none, the second is a
    // change and the third repeats it, so one signal is expected.
    QSignalSpy spy(model.get(), &AccountModel::noticeChanged);
    model->setNotice(std::nullopt);
    model->setNotice(AccountModel::Notice{"A", "B"});
    model->setNotice(AccountModel::Notice{"A", "B"});
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(AccountModel::Storage("").snapshotKey, ".serviceSnapshot");
    EXPECT_EQ(AccountModel::Storage("Racer.x").suppressAccountRestoreKey, "Racer.x.suppressAccountRestore");
    EXPECT_EQ(AccountModel::KeychainServices("").account, ".account");
    EXPECT_EQ(AccountModel::KeychainServices("k").account, "k.account");
}

TEST(AccountModelSurface, StartsOfflineWithAMonitorUntilItReports) {
    Fixture fixture;
    auto parameters = fixture.parameters();
    // The factory supplies no monitor, so no report can arrive and the model stays in its initial
    // state. That differs from having no connectivity object at all, which counts as online.
    parameters.connectivity = std::make_shared<OrreryDevice::NetworkConnectivity>([] { return nullptr; });
    EXPECT_FALSE(AccountModel::create(parameters)->isOnline());
}

// MARK: - Restoration and persistence

TEST(AccountModelRestoration, LaunchCases) {
    {  // The flag set and an erase that works: nothing, the flag gone.
        Fixture fixture;
        fixture.store->kept = ann;
        fixture.defaults->setBool("Racer.test.suppressAccountRestore", true);
        // The capture has to exist before the model, because the launch lines are written during
        // creation.
        LogCapture log;
        auto model = fixture.make();
        EXPECT_EQ(model->account(), std::nullopt);
        EXPECT_EQ(fixture.store->kept, std::nullopt);
        EXPECT_FALSE(fixture.flag());
        // The erase counts as one storage write, although no account was ever shown.
        EXPECT_EQ(model->storageVersion(), 1u);
        EXPECT_EQ(model->notice(), std::nullopt);
        EXPECT_NE(log.all().find(", signed in = false"), std::string::npos);
    }
    {  // The flag set and an erase that fails: the notice, the flag kept, no error line.
        Fixture fixture;
        fixture.store->kept = ann;
        // The one scripted failure is used up by the erase, which goes through save with no
        // account.
        fixture.store->failures = {true};
        fixture.defaults->setBool("Racer.test.suppressAccountRestore", true);
        LogCapture log;
        auto model = fixture.make();
        EXPECT_EQ(model->account(), std::nullopt);
        EXPECT_EQ(model->notice()->title, "Account Storage Failed");
        // The store still holds the account here, so the kept flag is what stops a later launch
        // from restoring it.
        EXPECT_TRUE(fixture.flag());
        EXPECT_EQ(log.all().find("error"), std::string::npos);
    }
    {  // A load that throws: the error line and the notice; the flag not set.
        Fixture fixture;
        fixture.store->failLoad = true;
        LogCapture log;
        auto model = fixture.make();
        EXPECT_EQ(model->account(), std::nullopt);
        EXPECT_EQ(model->notice()->title, "Account Storage Failed");
        EXPECT_NE(log.all().find("error orrery.account The stored account could not be loaded"), std::string::npos);
        EXPECT_FALSE(fixture.flag());
        // A failed load does not count as a change of account, so the generation stays at its
        // starting value.
        EXPECT_EQ(model->sessionGeneration(), 0u);
    }
}

TEST(AccountModelRestoration, SnapshotCases) {
    struct Case {
        std::string version, channel;
        bool restores;
        std::string releaseLine;
    };
    for (const auto& c : std::vector<Case>{
             {"1.0.0", "mac-direct", true, "Release: prerelease = false, production version 2.0.0"},
             {"0.9.0", "mac-direct", true, "Release: prerelease = false, production version 2.0.0 (provisional)"},
             {"1.0.0", "other", true, "Release: service never reached"},
             {"1.0.0", "mac-direct", false, "Release: prerelease = false, production version 2.0.0"},
         }) {
        Fixture fixture;
        fixture.store->kept = ann;
        // Stored as a pre-release of 0.9.0; for 1.0.0 it is worked out again.
        fixture.saveSnapshot(c.version, c.channel, c.version == "0.9.0");
        LogCapture log;
        auto model = fixture.make(c.restores);
        // The provisional status is worked out again for 1.0.0 against production 2.0.0.
        EXPECT_EQ(model->checkInSummary().at(2), c.releaseLine) << c.version << c.channel;
        EXPECT_EQ(model->isSignedIn(), c.restores);
        EXPECT_NE(log.all().find("Account state at launch: device DEVICEID"), std::string::npos);
        if (c.version == "0.9.0") {
            EXPECT_NE(log.all().find(" (provisional)"), std::string::npos);
        }
    }
    Fixture garbage;
    garbage.defaults->setString("Racer.test.serviceSnapshot", "not a snapshot");
    EXPECT_EQ(garbage.make()->serviceStatus(), std::nullopt);
    // An unreadable snapshot gives no status, but the stored text is left in place and not erased.
    EXPECT_TRUE(garbage.defaults->stringValue("Racer.test.serviceSnapshot"));
}

TEST(AccountModelPersistence, OnlyTheLatestWriteClearsTheFlagOrReports) {
    Fixture fixture;
    // The first save fails and the second works, so the older write's failure arrives when a newer
    // one has already been asked for.
    fixture.store->failures = {true, false};
    auto model = fixture.make();
    LogCapture log;
    // Both start as the opposite of what is expected, so the checks cannot pass on the initial
    // values.
    bool first = true, second = false;
    auto a = model->persist(ann);
    StoredAccount ann2 = ann;
    ann2.token = "token-b";
    // Asked for before the first write is awaited, which makes that first write outdated. Its
    // caller still gets false, but there is no notice and no error line.
    auto b = model->persist(ann2);
    first = await(std::move(a));
    EXPECT_FALSE(first);
    second = await(std::move(b));
    EXPECT_TRUE(second);
    EXPECT_FALSE(fixture.flag());
    EXPECT_EQ(model->notice(), std::nullopt);
    EXPECT_EQ(log.all().find("could not be updated"), std::string::npos);
    // The account went from none to token-a to token-b, two changes of session and two writes, and
    // a failed write counts as well.
    EXPECT_EQ(model->sessionGeneration(), 2u);
    EXPECT_EQ(model->storageVersion(), 2u);

    // A failing latest write reports; a later success clears only that notice.
    fixture.store->failures = {true};
    EXPECT_FALSE(await(model->persist(ann)));
    EXPECT_EQ(model->notice()->title, "Account Storage Failed");
    EXPECT_NE(log.all().find("The stored account could not be updated; restoration is disabled"), std::string::npos);
    EXPECT_TRUE(fixture.flag());
    EXPECT_TRUE(await(model->persist(ann)));
    EXPECT_EQ(model->notice(), std::nullopt);
    model->setNotice(AccountModel::Notice{"Other", "text"});
    StoredAccount newMail = ann;
    newMail.email = "new@example.com";
    // Only the e-mail differs from the saved account. The token and account ID are the same, so
    // the generation must not move; otherwise a check-in under way would have its answer dropped
    // over a mere detail change.
    const auto generation = model->sessionGeneration();
    EXPECT_TRUE(await(model->persist(newMail)));
    // A successful write takes down the storage failure notice but leaves one with other content
    // alone.
    EXPECT_EQ(model->notice()->title, "Other");
    EXPECT_EQ(model->sessionGeneration(), generation);
}

TEST(AccountModelPersistence, AsyncRestorationLoadsOnTheCredentialsThread) {
    Fixture fixture;
    fixture.store->kept = ann;
    auto model = await(AccountModel::createRestoringAsync(fixture.parameters()));
    EXPECT_EQ(model->account(), ann);
    // With the flag set, the second model erases the account that the first one had just restored
    // from the same store.
    fixture.defaults->setBool("Racer.test.suppressAccountRestore", true);
    auto erased = await(AccountModel::createRestoringAsync(fixture.parameters()));
    EXPECT_EQ(erased->account(), std::nullopt);
    EXPECT_EQ(fixture.store->kept, std::nullopt);
    EXPECT_FALSE(fixture.flag());
}

// A sign-in that lands while the stored account is still being read (a locked keyring asks
// for its password meanwhile) is not undone by what that read finds, nor by its failure.
TEST(AccountModelPersistence, ARestorationThatEndsAfterANewerSaveLeavesTheNewerAccount) {
    for (const bool loadFails : {false, true}) {
        Fixture fixture;
        StoredAccount older = ann;
        older.token = "token-old";
        fixture.store->kept = older;
        fixture.store->failLoad = loadFails;
        std::promise<void> unlocked;
        // A std::function needs a copyable callable and a plain future can only be moved, hence
        // the shared one. The load blocks here until `unlocked` is set.
        fixture.store->beforeLoad = [waited = unlocked.get_future().share()] { waited.wait(); };
        auto parameters = fixture.parameters();
        // Restoring during creation would wait for a promise that this same thread sets only
        // further down, and the test would hang.
        parameters.restoresStoredState = false;
        auto model = AccountModel::create(std::move(parameters));

        // The order is the point: the read starts and blocks, the new account is persisted, and
        // only then is the read let go. The read therefore ends last, with token-old or an
        // exception, and token-new must still win in memory and in the store.
        auto restoring = model->restoreStoredStateAsync();
        StoredAccount signedIn = ann;
        signedIn.token = "token-new";
        auto persisting = model->persist(signedIn);
        unlocked.set_value();
        await(std::move(restoring));
        EXPECT_TRUE(await(std::move(persisting)));
        EXPECT_EQ(model->account(), signedIn) << loadFails;
        EXPECT_EQ(fixture.store->kept, signedIn) << loadFails;
        EXPECT_EQ(model->notice(), std::nullopt) << loadFails;
    }
}

// MARK: - Check-in

TEST(AccountModelCheckIn, MergedCallersShareOneRequestAndAChangedAccountSendsItsOwn) {
    Fixture fixture;
    fixture.store->kept = ann;
    auto model = fixture.make();
    fixture.transport->bodies = {answer("valid"), answer("valid")};
    std::vector<bool> results;
    // Tasks start running when called, so the request count can be checked right after the two
    // calls, before any event is processed.
    auto collect = [&](std::shared_ptr<AccountModel> m) -> QCoro::Task<> { results.push_back(co_await m->checkIn()); };
    auto first = collect(model);
    auto second = collect(model);
    EXPECT_EQ(fixture.transport->requests.size(), 1u);
    // A third caller after a new sign-in waits for the running one, then sends its own.
    StoredAccount bob{"acct-bob", "token-b", "apple.2", "bob@example.com", "Bob"};
    // Changes the account while the first request is waiting, so its answer belongs to an earlier
    // generation and both merged callers get false.
    model->replaceAccount(bob);
    auto third = collect(model);
    fixture.transport->releaseNext();
    settle([&] { return fixture.transport->requests.size() == 2; });
    ASSERT_EQ(fixture.transport->requests.size(), 2u);
    // Shows that the third caller did not reuse the running request: its own carries the new
    // account's token.
    EXPECT_EQ(fixture.transport->tokenOf(1), "Bearer token-b");
    fixture.transport->releaseNext();
    settle([&] { return results.size() == 3; });
    // The first answer came back under another generation: applied to nobody.
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(model->isProductionRelease());
}

TEST(AccountModelCheckIn, SkipLineOfflineAndGate) {
    Fixture fixture;
    auto model = fixture.make();
    fixture.transport->bodies = {answer("none")};
    auto running = model->checkIn();
    fixture.transport->releaseNext();
    EXPECT_TRUE(await(std::move(running)));
    // Ten seconds is less than the 60 asked for below, so the check-in is refused without a
    // request and the log gives the exact age.
    fixture.now += seconds(10);
    LogCapture log;
    EXPECT_FALSE(await(model->checkIn(seconds(60))));
    EXPECT_NE(log.all().find("Check-in skipped: the last one ended 10s ago"), std::string::npos);
    model->setCheckInsAllowed(false);
    EXPECT_FALSE(await(model->checkIn()));
    model->setCheckInsAllowed(true);
    fixture.online = false;  // the client's own test: nothing sent, one warning
    EXPECT_FALSE(await(model->checkIn()));
    // Still only the first request: the calls refused for age, by the gate and for being offline
    // sent nothing.
    EXPECT_EQ(fixture.transport->requests.size(), 1u);
}

TEST(AccountModelCheckIn, AnswersAppliedByTheirSession) {
    {  // Expired for the token sent: the session ends, the account stays.
        Fixture fixture;
        fixture.store->kept = ann;
        auto model = fixture.make();
        fixture.transport->bodies = {answer("expired")};
        auto running = model->checkIn();
        fixture.transport->releaseNext();
        EXPECT_TRUE(await(std::move(running)));
        EXPECT_TRUE(model->isSessionExpired());
        EXPECT_EQ(model->expiredSessionToken(), "token-a");
        // After expiry the account has no token, yet it still answers for the one that expired, so
        // late replies about token-a can be matched to it.
        EXPECT_TRUE(model->ownsSessionToken("token-a"));
        EXPECT_FALSE(model->ownsSessionToken("token-x"));
        EXPECT_TRUE(fixture.defaults->value("Racer.test.serviceSnapshot").has_value());
        await(model->expireSession("token-a"));  // a second time: nothing
        // One write for the expiry itself; the repeated call added none.
        EXPECT_EQ(model->storageVersion(), 1u);
        // The same account ID with a new token starts a new session, and the remembered expired
        // token is dropped.
        model->replaceAccount(StoredAccount{"acct-1234567", "token-n", "apple.1", "", ""});
        EXPECT_FALSE(model->ownsSessionToken("token-a"));
    }
    {  // Expired for a request without a token: only the status.
        Fixture fixture;
        auto model = fixture.make();
        fixture.transport->bodies = {answer("expired")};
        auto running = model->checkIn();
        fixture.transport->releaseNext();
        EXPECT_TRUE(await(std::move(running)));
        // With no token sent there is no session to end, so nothing is written, though the status
        // in the answer is still taken.
        EXPECT_EQ(model->storageVersion(), 0u);
        EXPECT_TRUE(model->serviceStatus().has_value());
    }
    {  // Another account's summary, then the same summary: no write; a new e-mail: one.
        Fixture fixture;
        fixture.store->kept = ann;
        auto model = fixture.make();
        fixture.transport->bodies = {answer("valid", "acct-other", "x@example.com"),
                                     answer("valid", ann.accountID, ann.email),
                                     answer("valid", ann.accountID, "new@example.com")};
        for (int pass = 0; pass < 3; ++pass) {
            auto running = model->checkIn();
            fixture.transport->releaseNext();
            EXPECT_TRUE(await(std::move(running)));
        }
        // Pass one names another account and is ignored, pass two equals what is held, and pass
        // three changes the e-mail, so three answers lead to one save.
        EXPECT_EQ(fixture.store->saves, 1);
        EXPECT_EQ(model->account()->email, "new@example.com");
        EXPECT_EQ(model->checkInSummary().at(1), "Account: signed in, acct-123");
        EXPECT_EQ(model->checkInSummary().at(0), "Device ID: DEVICEID-0123456789");
    }
}

TEST(AccountModelCheckIn, ProductionReleaseNeedsAnAnswer) {
    Fixture fixture;
    auto model = fixture.make();
    EXPECT_FALSE(model->isProductionRelease());
    EXPECT_EQ(model->checkInSummary().at(1), "Account: not signed in");
    // The answer leaves out the pre-release field. Unknown must not count as a production release,
    // even after a successful check-in.
    fixture.transport->bodies = {R"({"session":"none"})"};
    auto running = model->checkIn();
    fixture.transport->releaseNext();
    EXPECT_TRUE(await(std::move(running)));
    EXPECT_FALSE(model->isProductionRelease());  // no pre-release answer
    EXPECT_EQ(model->checkInSummary().at(2), "Release: prerelease = unknown, production version none");
}

// MARK: - The loop

TEST(AccountModelLoop, WaitsBackOffAndRestartsWhenTheNetworkReturns) {
    Fixture fixture;
    auto model = fixture.make();
    // An unreadable body counts as a failed check-in, so this scripts six failures and then a
    // success.
    fixture.transport->bodies = {"garbage", "garbage", "garbage", "garbage", "garbage", "garbage", answer("none")};
    model->start();
    model->start();  // one loop
    for (int pass = 0; pass < 7; ++pass) {
        // Waits for the request before releasing it, since releaseNext needs a queued gate. The
        // sleep gate is then awaited and removed in the same way, so each pass covers one request
        // and one wait.
        settle([&] { return fixture.transport->gates.size() == 1; });
        ASSERT_EQ(fixture.transport->gates.size(), 1u) << pass;
        fixture.transport->releaseNext();
        settle([&] { return fixture.sleepGates.size() == 1; });
        ASSERT_EQ(fixture.sleepGates.size(), 1u);
        fixture.sleepGates.front()->finish(true);
        fixture.sleepGates.pop_front();
    }
    // The wait doubles with each failure: 300, 600, 1200, 2400. The next would be 4800 but is held
    // at 3600, and stays there. The success then asks for 86400 seconds, one day.
    EXPECT_EQ(fixture.sleeps, (std::vector<seconds>{seconds(300), seconds(600), seconds(1200), seconds(2400),
                                                    seconds(3600), seconds(3600), seconds(86400)}));
    settle([&] { return fixture.transport->gates.size() == 1; });
    model->stop();
    settle([&] { return !model->isCheckInRunning(); });
    EXPECT_FALSE(model->isCheckInRunning());
    EXPECT_FALSE(model->hasCheckInLoop());
    // Stop then start: a fresh loop checks in at once.
    fixture.transport->bodies = {answer("none")};
    model->start();
    settle([&] { return fixture.transport->gates.size() == 1; });
    // Seven requests from the passes, an eighth cancelled by stop, and a ninth from the fresh
    // loop.
    EXPECT_EQ(fixture.transport->requests.size(), 9u);
    model->stop();
}

// A path monitor the test drives.
class TestMonitor final : public OrreryDevice::PathMonitor {
public:
    // Keeps the model's callback so the test can report changes by calling `report`. It is empty
    // before start and after cancel, and calling it then would throw.
    void start(std::function<void(bool)> onUpdate) override { report = std::move(onUpdate); }
    void cancel() override { report = nullptr; }
    std::function<void(bool)> report;
};

TEST(AccountModelLoop, ANetworkLossCancelsTheCheckInAndItsReturnChecksInAtOnce) {
    Fixture fixture;
    auto monitor = std::make_shared<TestMonitor>();
    auto parameters = fixture.parameters();
    // The factory returns the monitor the test already holds, so both sides share one object.
    parameters.connectivity = std::make_shared<OrreryDevice::NetworkConnectivity>([monitor] { return monitor; });
    auto model = AccountModel::create(parameters);
    // This model is created directly and not through make, so it needs the gated sleep set here,
    // before start.
    model->setLoopSleep([&fixture](seconds delay, std::stop_token stop) -> QCoro::Task<> {
        fixture.sleeps.push_back(delay);
        auto gate = std::make_shared<SharedCompletion>();
        fixture.sleepGates.push_back(gate);
        std::stop_callback onStop(stop, [gate] { gate->finish(false); });
        if (!co_await *gate) throw OrreryTransport::CancellationError{};
    });
    model->start();
    // Runs the full number of rounds to give an unwanted request time to appear.
    settle([] { return false; });
    EXPECT_TRUE(fixture.transport->requests.empty());  // offline until the monitor reports
    monitor->report(true);
    settle([&] { return fixture.transport->gates.size() == 1; });
    ASSERT_EQ(fixture.transport->requests.size(), 1u);
    monitor->report(false);
    settle([&] { return !model->isCheckInRunning(); });
    EXPECT_FALSE(model->isCheckInRunning());
    settle([&] { return fixture.sleepGates.size() == 1; });
    EXPECT_EQ(fixture.sleeps, std::vector<seconds>{seconds(300)});  // the cancelled one failed
    // The cancelled request's gate is still queued; without this the wait below for exactly one
    // gate would be met by the old one.
    fixture.transport->gates.clear();
    // Back mid-wait: at once, and the count starts again.
    fixture.transport->bodies = {"garbage"};
    monitor->report(true);
    settle([&] { return fixture.transport->gates.size() == 1; });
    ASSERT_EQ(fixture.transport->requests.size(), 2u);
    fixture.transport->releaseNext();
    // Watches the number of recorded delays, because the gate of the interrupted wait is still in
    // `sleepGates`.
    settle([&] { return fixture.sleeps.size() == 2; });
    // A second failure in a row would give 600. Getting 300 shows that the network's return reset
    // the count.
    EXPECT_EQ(fixture.sleeps.back(), seconds(300));
    model->stop();
}

TEST(AccountModelLoop, GateOffEndsTheLoopAndOnStartsAFreshOne) {
    Fixture fixture;
    auto model = fixture.make();
    model->setCheckInsAllowed(false);
    // Starting while check-ins are not allowed sends nothing, but the request to run is
    // remembered: allowing them further down begins the loop without another start.
    model->start();
    settle([] { return false; });
    EXPECT_TRUE(fixture.transport->requests.empty());
    fixture.transport->bodies = {answer("none")};
    model->setCheckInsAllowed(true);
    settle([&] { return fixture.transport->gates.size() == 1; });
    EXPECT_EQ(fixture.transport->requests.size(), 1u);
    model->setCheckInsAllowed(false);  // cancels the running one
    settle([&] { return !model->isCheckInRunning(); });
    EXPECT_FALSE(model->isCheckInRunning());
    model->stop();
}

TEST(AccountModelLoop, BootClockSleepEndsOnStop) {
    std::stop_source stop;
    bool threw = false;
    auto waiting = [&]() -> QCoro::Task<> {
        try {
            // This is the real sleep, not the gated one. The hour is far longer than settle will
            // run, so only the stop can end it within the test.
            co_await AccountModel::sleepOnBootClock(seconds(3600), stop.get_token());
        } catch (const OrreryTransport::CancellationError&) {
            threw = true;
        }
    }();
    stop.request_stop();
    settle([&] { return threw; });
    EXPECT_TRUE(threw);
    bool woke = false;
    auto zero = [&]() -> QCoro::Task<> {
        // A default stop_token can never be stopped, so this wait can end only because its time is
        // up.
        co_await AccountModel::sleepOnBootClock(seconds(0), std::stop_token{});
        woke = true;
    }();
    settle([&] { return woke; });
    EXPECT_TRUE(woke);
}

}  // namespace AccountModelTests
