// The production models over this computer's services: the private keyring of the tests and
// the standard user defaults in a temporary configuration folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "OrreryAccount/AccountModel.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryTransport/tests/ClientTestSupport.h"

namespace {

using namespace OrreryAccount;
using OrreryCore::StoredAccount;
using TaskTesting::await;

// Null until main() makes the service and dangling after main() deletes it, so it may be used only
// inside the tests.
OrreryDeviceTests::PrivateSecretService* secretService = nullptr;

const StoredAccount ann{"acct-1234567", "token-a", "apple.1", "ann@example.com", "Ann"};

class AccountProductionTest : public ::testing::Test {
protected:
    // The keyring and the standard defaults outlive a single test, so each test starts by deleting
    // the account and the erase flag the one before may have left. When the service failed to
    // start, the fatal assertion returns here and the test body does not run.
    void SetUp() override {
        ASSERT_TRUE(secretService->error().isEmpty()) << secretService->error().toStdString();
        keep(std::nullopt);
        defaults()->remove(storage.suppressAccountRestoreKey);
    }
    static std::shared_ptr<OrreryCore::UserDefaults> defaults() { return OrreryCore::UserDefaults::standard(); }
    // Passing no account deletes the item. The closure takes copies, and await returns only when
    // the save is done, so a model built on the next line finds the result.
    void keep(std::optional<StoredAccount> account) {
        await(OrreryDevice::CredentialWork::shared().perform(
            [account, service = keychain.account] { KeychainAccountStore(service, "Account").save(account); }));
    }
    // Reads through a new store object, so the answer comes from the keyring and not from a
    // model's state.
    std::optional<StoredAccount> kept() {
        return await(OrreryDevice::CredentialWork::shared().perform(
            [service = keychain.account] { return KeychainAccountStore(service, "Account").load(); }));
    }

    // The tests and the models are given these same two values. That is why keep() writes the item
    // the model restores, and why the flag set by a test is the one the model reads.
    AccountModel::KeychainServices keychain{"Racer.productionTest"};
    AccountModel::Storage storage{"Racer.productionTest"};
    OrreryCore::OrreryConfiguration configuration = OrreryTransportTests::configurationFor("http://127.0.0.1:9");
    OrreryCore::ClientIdentity identity = OrreryTransportTests::testIdentity();
};

TEST_F(AccountProductionTest, TheSynchronousModelRestoresTheKeyringsAccountBeforeItReturns) {
    keep(ann);
    const auto model = AccountModel::production(configuration, identity, keychain, storage, "Sumvale");
    EXPECT_EQ(model->account(), ann);
    EXPECT_EQ(model->appName(), "Sumvale");
    EXPECT_EQ(model->client().identity(), identity);
    EXPECT_EQ(model->device().id.size(), 43u);
    // Monitored, and not started: offline until the monitor first reports.
    EXPECT_FALSE(model->isOnline());
    EXPECT_FALSE(model->hasCheckInLoop());
    EXPECT_EQ(model->storageVersion(), 0u);
}

TEST_F(AccountProductionTest, TheGamesModelLoadsOrErasesOnTheCredentialsThread) {
    keep(ann);
    auto model = await(AccountModel::productionAsync(configuration, identity, keychain, storage));
    EXPECT_EQ(model->account(), ann);
    EXPECT_EQ(model->appName(), AccountModel::bundleAppName());
    EXPECT_FALSE(model->hasNotice());

    // A change that was never saved: the flag makes the next launch erase the account.
    defaults()->setBool(storage.suppressAccountRestoreKey, true);
    // The new model stands for the next launch: it shares nothing with the one it replaces but the
    // keyring and the defaults.
    model = await(AccountModel::productionAsync(configuration, identity, keychain, storage));
    EXPECT_EQ(model->account(), std::nullopt);
    EXPECT_EQ(kept(), std::nullopt);
    // The flag is removed, not set to false, so it works for one launch and a later saved account
    // is restored again.
    EXPECT_FALSE(defaults()->boolValue(storage.suppressAccountRestoreKey).has_value());
    // Erasing moves the storage version from 0 to 1, while the plain restore in the test above
    // leaves it at 0.
    EXPECT_EQ(model->storageVersion(), 1u);
}

}  // namespace

// The order matters: the environment is set before Qt or the service can read it, and the service
// is made once the application exists. It is deleted by hand before the return, while the
// application and the temporary folder are still there.
int main(int argc, char** argv) {
    // Nothing of the tests reaches the real configuration folder or the real keyring.
    QTemporaryDir home;
    ::setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
    ::setenv("HOME", home.path().toUtf8().constData(), 1);
    QCoreApplication application(argc, argv);
    secretService = new OrreryDeviceTests::PrivateSecretService;
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    delete secretService;
    return result;
}
