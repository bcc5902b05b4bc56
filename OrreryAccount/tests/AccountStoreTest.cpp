/*
 * Checks that an account store gives back what was last saved, both in memory and through a real
 * Secret Service keyring. One private service is shared by the whole run: a global environment
 * starts it after the Qt application, and the fixture fails a test early if it did not come up.
 * Keyring work is passed to the shared credential worker through the fixture, and only plain
 * values come back to be compared. The two keyring tests use different service names, so the
 * damaged item of one is not seen by the other.
 */
#include <gtest/gtest.h>

#include "OrreryAccount/AccountStore.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "OrreryCore/TestSupport/QtTasks.h"

using TaskTesting::await;
using TaskTesting::CoreApplication;

namespace {

using namespace OrreryAccount;
using namespace OrreryDeviceTests;
using OrreryCore::StoredAccount;
using OrreryDevice::CredentialWork;

PrivateSecretService* sharedSecretService = nullptr;

// The private Secret Service comes up before any test, so the session bus is the private one
// from the start.
class SecretServiceEnvironment : public ::testing::Environment {
public:
    void SetUp() override { sharedSecretService = new PrivateSecretService; }
    // Environments are torn down in reverse order of registration, so the service goes while the
    // Qt application still exists.
    void TearDown() override {
        delete sharedSecretService;
        sharedSecretService = nullptr;
    }
};

// These two constants exist for their initialisers, which register the environments before the
// tests run. Set-up follows the order of registration, so the application must stay above the
// service. The test framework owns both objects and deletes them.
const auto* const accountTestsApplication = ::testing::AddGlobalTestEnvironment(new CoreApplication);
const auto* const accountTestsSecretService = ::testing::AddGlobalTestEnvironment(new SecretServiceEnvironment);

const StoredAccount ann{"acct-1", "session-token", "apple.1", "ann@example.com", "Ann"};

TEST(InMemoryAccountStore, KeepsItsValue) {
    InMemoryAccountStore empty;
    EXPECT_EQ(empty.load(), std::nullopt);
    empty.save(ann);
    EXPECT_EQ(empty.load(), ann);
    empty.save(std::nullopt);
    EXPECT_EQ(empty.load(), std::nullopt);
    EXPECT_EQ(InMemoryAccountStore(ann).load(), ann);
}

// Valid only between the environment's SetUp and TearDown, as the pointer is not checked.
PrivateSecretService& secretService() { return *sharedSecretService; }

class KeychainAccountStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(secretService().error().isEmpty()) << secretService().error().toStdString(); }
    // Waits for the work and returns its result. Because it does not return earlier, a closure may
    // capture the test's locals by reference.
    template <class Work>
    auto onCredentials(Work work) {
        return await(CredentialWork::shared().perform(std::move(work)));
    }
};

TEST_F(KeychainAccountStoreTest, TheAccountIsWrittenReadReplacedAndDeletedInTheKeyring) {
    LogCapture log;
    StoredAccount later = ann;
    // Only the token differs, and it is empty. The third read therefore shows that the second save
    // replaced the first, and that an empty token is still an account and not none.
    later.token = "";
    const auto seen = onCredentials([&] {
        KeychainAccountStore store("com.tindle.Sumvale.Kerbdash.tests.account", "Account");
        std::vector<std::optional<StoredAccount>> reads;
        store.save(std::nullopt);  // nothing stored yet: no error
        reads.push_back(store.load());
        store.save(ann);
        reads.push_back(store.load());
        store.save(later);
        // A second store object reads here, so the value must come from the keyring and not from
        // the first object's memory.
        reads.push_back(KeychainAccountStore("com.tindle.Sumvale.Kerbdash.tests.account", "Account").load());
        store.save(std::nullopt);
        reads.push_back(store.load());
        return reads;
    });
    EXPECT_EQ(seen, (std::vector<std::optional<StoredAccount>>{std::nullopt, ann, later, std::nullopt}));
    EXPECT_EQ(log.all().find("session-token"), std::string::npos);
}

TEST_F(KeychainAccountStoreTest, AnUndecodableItemReadsAsNoneWithOneWarningAndStays) {
    LogCapture log;
    const auto result = onCredentials([] {
        KeychainAccountStore store("com.tindle.Sumvale.Kerbdash.tests.damaged", "Account");
        // Written straight to the item, past the account's own encoding: it is valid JSON, but the
        // account ID is a number where text is expected.
        store.item().save("{\"accountID\": 7}");
        const auto loaded = store.load();
        return std::pair{loaded, store.item().read()};
    });
    EXPECT_EQ(result.first, std::nullopt);
    // The item is read after the load and is unchanged, so a failed decode does not delete or
    // rewrite it.
    EXPECT_EQ(result.second, "{\"accountID\": 7}");
    const auto lines = log.lines();
    // Compares whole lines, so the count would drop to 0 if the warning also quoted the damaged
    // content.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "warning orrery.account The stored account could not be decoded and is ignored"),
              1);
}

}  // namespace
