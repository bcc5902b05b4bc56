// A locked keyring: reading fails at once with a failure of our own, never waiting for an
// unlock prompt that no one can answer.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "PrivateSecretService.h"
#include "OrreryCore/TestSupport/QtTasks.h"

using TaskTesting::await;
using TaskTesting::CoreApplication;

namespace {

using namespace OrreryDevice;
using namespace OrreryDeviceTests;

// Registered during static initialisation, so the application object is set up before the test
// runs. GoogleTest owns the environment and deletes it.
const auto* const lockedKeyringApplication = ::testing::AddGlobalTestEnvironment(new CoreApplication);

TEST(LockedKeyring, ReadingAndWritingFailWithTheLockedCode) {
    const PrivateSecretService service;
    ASSERT_TRUE(service.error().isEmpty()) << service.error().toStdString();
    const KeychainItem item("com.tindle.Sumvale.Kerbdash.tests", "session", "Account", secretServiceKeychainCalls());
    // Saved while the keyring is still unlocked, so the later read cannot fail merely because the
    // item is missing.
    await(CredentialWork::shared().perform([&] { item.save("kept"); }));
    ASSERT_TRUE(service.lock());

    QElapsedTimer clock;
    clock.start();
    const auto statuses = await(CredentialWork::shared().perform([&] {
        std::vector<KeychainStatus> seen;
        // Each attempt catches its own failure inside the block; otherwise the failed read would
        // end the block and the save would go untested.
        for (const auto& attempt : std::vector<std::function<void()>>{[&] { (void)item.read(); }, [&] { item.save("new"); }}) {
            try {
                attempt();
                seen.push_back(KeychainStatusCode::success);
            } catch (const KeychainFailure& failure) {
                seen.push_back(failure.status);
            }
        }
        return seen;
    }));
    EXPECT_EQ(statuses, (std::vector<KeychainStatus>{KeychainStatusCode::lockedOrRefused, KeychainStatusCode::lockedOrRefused}));
    // Far below the default patience of 90 seconds, so neither failure can come from a job timing
    // out.
    EXPECT_LT(clock.elapsed(), 5'000);
}

}  // namespace
