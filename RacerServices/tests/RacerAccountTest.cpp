// The game's account wiring over the real account model, the back end's stand-in on loopback
// and a private keyring: what `make` builds from a bundle and refuses, the environment's keys,
// the desk or the stand-alone diagnostics beside the account, the grown-up's permission before
// any check-in, and one credential check per activation.

#include "RacerServices/RacerAccount.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "OrreryAccount/AccountStore.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerServices {
namespace {

using OrreryAccount::AccountModel;
using OrreryDeviceTests::LogCapture;
using RavuzUzov::Json::Value;
using TaskTesting::await;

// The user's folders of the tests, before anything reads them (the standard user defaults).
class Folders : public ::testing::Environment {
public:
    // Googletest sets global environments up in the order they were registered, and this one is
    // registered first. The three variables therefore point below `root` before the application or
    // the keyring starts. Anything that read the standard folders earlier would use the real ones
    // of whoever runs the tests.
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            ::setenv(name, (root.path() + "/" + name).toUtf8().constData(), 1);
        }
    }
    // Made with the environment object, before `SetUp` needs its path, and removed with its
    // contents when googletest deletes the environment.
    QTemporaryDir root;
};

class Keyring : public ::testing::Environment {
public:
    // Started here and not in a constructor, because the environment object is made during static
    // initialisation, when the folders are not yet redirected and no application exists.
    void SetUp() override { service = new OrreryDeviceTests::PrivateSecretService; }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
// The order of these three definitions matters: statics of one source file are initialised from
// top to bottom, so folders, application and keyring are registered, and later set up, in that
// order. Teardown runs in reverse, so the keyring goes while the application still exists.
[[maybe_unused]] const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new Folders);
[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

// The shipped dictionary with a back end named, in either environment.
OrreryCore::ApplicationBundle bundle(RacerServiceConfiguration::Environment environment) {
    Value info = OrreryCore::ApplicationBundle::main().infoDictionary();
    const bool staging = environment == RacerServiceConfiguration::Environment::staging;
    info["RacerServiceEnvironment"] = staging ? "staging" : "production";
    // The shipped dictionary has no such key and would be refused as missing it, so this line is
    // what lets the bundle pass the check.
    info["RacerAPIHost"] = RacerServiceConfiguration::apiHost(environment, info);
    // The suffix has to follow the environment: a production dictionary with the staging keychain
    // service is refused.
    info["RacerKeychainService"] = std::string("com.tindle.Sumvale.Kerbdash.") + (staging ? "staging" : "production");
    return OrreryCore::ApplicationBundle(info);
}

template <class Done>
bool waitUntil(Done done) {
    // `qWaitFor` runs the event loop between the checks, so network replies and coroutines on this
    // thread can go on. It gives up after 20 seconds and returns false, which the callers assert
    // on.
    return QTest::qWaitFor([&] { return done(); }, 20'000);
}

// Points the back end's variable at a local server for the length of a scope. Make it before
// `RacerAccount::make`, and only one at a time, since the environment belongs to the whole
// process. The variable is unset in the destructor's body, so it goes before the server it names
// does.
struct StandInAddress {
    OrreryStandIn::OrreryStandIn standIn;
    explicit StandInAddress(const std::string& address = {}) {
        qputenv(RacerAccount::baseURLVariable, QByteArray::fromStdString(address.empty() ? standIn.baseAddress() : address));
    }
    ~StandInAddress() { qunsetenv(RacerAccount::baseURLVariable); }
    // Each comparison adds 0 or 1. Only the end of the path is compared, so whatever stands before
    // "devices/check-in" makes no difference.
    std::size_t checkIns() const {
        std::size_t count = 0;
        for (const auto& request : standIn.requests()) count += request.path.ends_with("devices/check-in");
        return count;
    }
};

TEST(RacerAccount, AFailingConfigurationIsThrownBeforeAnythingIsBuilt) {
    Value info = bundle(RacerServiceConfiguration::Environment::production).infoDictionary();
    // A well-formed host name, but not the dictionary's production host, so the error is `invalid`
    // and not `missing`.
    info["RacerAPIHost"] = "orrery.example.com";
    LogCapture log;
    try {
        RacerAccount::make(OrreryCore::ApplicationBundle(info));
        // Reached only when `make` returns, which must fail the test as well as a wrong error
        // does.
        ADD_FAILURE() << "built";
    } catch (const RacerServiceConfiguration::ConfigurationError& error) {
        EXPECT_EQ(error, RacerServiceConfiguration::ConfigurationError::invalid("RacerAPIHost"));
    }
    // No account model was made (it says so at launch), so no keyring was read.
    EXPECT_EQ(log.all().find("Account state at launch"), std::string::npos) << log.all();
}

TEST(RacerAccount, TheProductionWiringHasTheDeskAndSendsNothingUntilAGrownUpAllowsIt) {
    StandInAddress address;
    auto defaults = OrreryCore::UserDefaults::standard();
    // The standard defaults are shared by the tests of this process, so a permission left from
    // before has to go for this to count as a fresh install.
    defaults->remove("Racer.production.servicesAllowed");
    const auto account = RacerAccount::make(bundle(RacerServiceConfiguration::Environment::production));
    ASSERT_NE(account->support(), nullptr);
    EXPECT_EQ(account->supportDraft(), nullptr);
    EXPECT_EQ(account->model()->client().configuration().baseURL.text(), address.standIn.baseAddress());
    EXPECT_EQ(account->model()->client().configuration().authCallbackScheme, "com.tindle.sumvale.kerbdash.auth");
    EXPECT_EQ(account->model()->client().identity().bundleID, "com.tindle.Sumvale.Kerbdash");
    EXPECT_EQ(account->model()->appName(), "Sumvale");

    // A fresh install: started and activated, nothing goes out.
    account->start();
    account->scheduleCheckIn();
    QTest::qWait(200);
    EXPECT_TRUE(address.standIn.requests().empty());
    EXPECT_FALSE(account->servicesAllowed());

    // The grown-up opened the account page: one check-in, and it is remembered.
    account->allowServices();
    ASSERT_TRUE(waitUntil([&] { return address.checkIns() == 1 && !account->model()->isCheckInRunning(); }));
    EXPECT_TRUE(defaults->boolValue("Racer.production.servicesAllowed").value_or(false));
    EXPECT_TRUE(defaults->contains("Racer.production.serviceSnapshot"));
    account->stop();
}

TEST(RacerAccount, EachEnvironmentKeepsItsOwnKeysAndKeyringItem) {
    StandInAddress address;
    const auto account = RacerAccount::make(bundle(RacerServiceConfiguration::Environment::staging));
    auto defaults = OrreryCore::UserDefaults::standard();
    // The production test may already have stored its own permission in the same defaults. It must
    // not count here, since the key carries the environment.
    EXPECT_FALSE(account->servicesAllowed());
    // Permission comes before `start` here, the other way round from the production test, and the
    // total must still be one check-in.
    account->allowServices();
    EXPECT_TRUE(defaults->boolValue("Racer.staging.servicesAllowed").value_or(false));
    account->start();
    ASSERT_TRUE(waitUntil([&] { return address.checkIns() == 1 && !account->model()->isCheckInRunning(); }));
    EXPECT_TRUE(defaults->contains("Racer.staging.serviceSnapshot"));

    // A session the service knows, kept through the model.
    const std::string token(43, 't');
    const auto summary =
        await(account->model()->client().signIn("identity-ann", "nonce", token, "DEVICE-1", "Ann", std::nullopt, {}));
    const OrreryCore::StoredAccount ann{summary.accountID, token, "apple.ann", "ann@example.com", "Ann"};
    account->model()->replaceAccount(ann);
    ASSERT_TRUE(await(account->model()->persist(ann)));
    // Read through a new store and not through the model, so the result shows what the keyring
    // holds and not what the model remembers. The item's service name is the configuration's
    // keychain service with ".account" added.
    const auto kept = await(OrreryDevice::CredentialWork::shared().perform([] {
        return OrreryAccount::KeychainAccountStore("com.tindle.Sumvale.Kerbdash.staging.account", "Account").load();
    }));
    EXPECT_EQ(kept, ann);
    const auto other = await(OrreryDevice::CredentialWork::shared().perform([] {
        return OrreryAccount::KeychainAccountStore("com.tindle.Sumvale.Kerbdash.production.account", "Account").load();
    }));
    // Same account name, other service name: the staging account must not be found under
    // production.
    EXPECT_EQ(other, std::nullopt);

    // Deleting the account forgets the grown-up's permission; check-ins stop.
    await(account->deleteAccount());
    EXPECT_FALSE(account->model()->account().has_value()) << account->model()->noticeText().toStdString();
    EXPECT_FALSE(account->servicesAllowed());
    // The permission is held in two places, the account's stored one and the model's, and deletion
    // has to clear both.
    EXPECT_FALSE(account->model()->checkInsAllowed());
    account->stop();
}

TEST(RacerAccount, APermissionThatCannotBeForgottenIsToldWithTheDeletion) {
    OrreryStandIn::OrreryStandIn standIn;
    OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor(standIn.baseAddress()),
                                         OrreryTransportTests::testIdentity(),
                                         std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
    const std::string token(43, 'u');
    const auto summary = await(client.signIn("identity-bo", "nonce", token, "DEVICE-2", "Bo", std::nullopt, {}));
    auto store = std::make_shared<OrreryAccount::InMemoryAccountStore>();
    // Saved before the model is created, so that it starts signed in, without using the keyring.
    store->save(OrreryCore::StoredAccount{summary.accountID, token, "apple.bo", "bo@example.com", "Bo"});
    // The model gets `UserDefaults` of its own. The file-backed ones below go to `RacerAccount`
    // alone, so the fault hits the stored permission and nothing the model stores.
    AccountModel::Parameters parameters{client,
                                        store,
                                        std::make_shared<OrreryCore::UserDefaults>(),
                                        AccountModel::Storage("Racer.faulty"),
                                        OrreryCore::DeviceDescription{"DEVICE-2", "Linux", "Debian 12", "en_GB"},
                                        nullptr,
                                        "Sumvale",
                                        {},
                                        {},
                                        true,
                                        {},
                                        {}};
    // Declared before `account`, so the folder outlives the defaults that write into it.
    OrreryCore::Testing::TestFolder folder;
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    const auto path = folder / "UserDefaults.json";
    RacerAccount account(AccountModel::create(std::move(parameters)), OrreryCore::DiagnosticLogStore::shared(),
                         std::make_shared<OrreryCore::UserDefaults>(path, files), std::nullopt, "Racer.faulty");
    // Must come before the fault is planned: this write has to succeed, so that there is a stored
    // permission that deletion can fail to remove.
    account.allowServices();
    ASSERT_TRUE(account.model()->account().has_value());

    // The defaults' file is replaced by a rename. When that fails with `ENOSPC`, the old file
    // stays as it was, still saying true.
    files->plan().failing(OrreryCore::FaultPlan::Operation::rename, 1, ENOSPC);
    await(account.deleteAccount());
    EXPECT_FALSE(account.model()->account().has_value());
    EXPECT_FALSE(account.model()->checkInsAllowed());
    // A second `UserDefaults` over the same path, without the faulty file system, reads what the
    // next launch would find. The optional is compared with true, so a missing key would fail too.
    EXPECT_EQ(OrreryCore::UserDefaults(path).boolValue("Racer.faulty.servicesAllowed"), true);
    EXPECT_EQ(account.model()->noticeText().toStdString(),
              "Your Sumvale account has been deleted. The permission to use online services could not be removed from "
              "this device. Sumvale will use them again at the next launch.");
}

TEST(RacerAccount, OnlyALoopbackAddressReplacesTheBackEnd) {
    const auto configuration = RacerServiceConfiguration::fromInfoDictionary(
        bundle(RacerServiceConfiguration::Environment::production).infoDictionary());
    const std::string shipped = configuration.serviceBaseURL().text();
    // The refused rows each break another rule: a private but not loopback address, a scheme other
    // than http or https, a remote host, a user before a loopback host, and a text that is no URL.
    const struct {
        const char* value;
        bool replaces;
    } cases[] = {
        {"http://127.0.0.1:8080", true},  {"https://localhost:4443", true}, {"http://[::1]:9000", true},
        {"http://10.0.0.2:8080", false},  {"ftp://127.0.0.1", false},        {"https://orrery.example.com", false},
        {"http://u@127.0.0.1:1", false},  {"not an address", false},
    };
    LogCapture log;
    for (const auto& c : cases) {
        qputenv(RacerAccount::baseURLVariable, c.value);
        // The variable changes with every row in one process, so this holds only while it is read
        // at each call and not remembered.
        EXPECT_EQ(RacerAccount::serviceBaseURL(configuration).text(), c.replaces ? std::string(c.value) : shipped) << c.value;
    }
    qunsetenv(RacerAccount::baseURLVariable);
    std::size_t warnings = 0;
    for (const auto& line : log.lines()) warnings += line.find("RACER_SERVICE_BASE_URL is ignored") != std::string::npos;
    // Five of the eight values are refused, yet one line is expected: the warning is not repeated
    // for each refusal.
    EXPECT_EQ(warnings, 1u) << log.all();
}

TEST(RacerAccount, WithoutSupportOptionsADiagnosticsModelStandsAlone_AndEachActivationChecksTheCredential) {
    OrreryStandIn::OrreryStandIn standIn;
    OrreryCore::ClientIdentity identity = OrreryTransportTests::testIdentity();
    identity.channel = OrreryCore::DistributionChannel{"mac-app-store"};
    // Declared before `account`, because the credential check below holds a reference to it and
    // may run as long as the model lives.
    int checks = 0;
    auto store = std::make_shared<OrreryAccount::InMemoryAccountStore>();
    store->save(OrreryCore::StoredAccount{"acct-1", "token-1", "apple.ann", "ann@example.com", "Ann"});
    AccountModel::Parameters parameters{
        OrreryTransport::OrreryClient(OrreryTransportTests::configurationFor(standIn.baseAddress()), identity,
                                      std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; }),
        store,
        OrreryCore::UserDefaults::standard(),
        AccountModel::Storage("Racer.test"),
        OrreryCore::DeviceDescription{"DEVICE-1", "Linux", "Debian 12", "en_GB"},
        nullptr,
        "Sumvale",
        [&checks](std::string) -> QCoro::Task<AccountModel::CredentialState> {
            ++checks;
            co_return AccountModel::CredentialState::authorized;
        },
        {},
        true,
        {},
        {}};
    // The `nullopt` stands where support options would go. Without them there is no desk, and the
    // diagnostics draft exists in its place.
    RacerAccount account(AccountModel::create(std::move(parameters)), OrreryCore::DiagnosticLogStore::shared(),
                         OrreryCore::UserDefaults::standard(), std::nullopt, "Racer.test");
    EXPECT_EQ(account.support(), nullptr);
    ASSERT_NE(account.supportDraft(), nullptr);
    account.allowServices();
    // `start` is not called in this test, and the two activations come back to back: the second
    // must neither be dropped nor merged into the first.
    account.scheduleCheckIn();
    account.scheduleCheckIn();
    ASSERT_TRUE(waitUntil([&] { return checks == 2; }));
    // The wait above ends the moment the count reaches two, so a third check would go unseen
    // without this pause.
    QTest::qWait(50);
    EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace RacerServices
