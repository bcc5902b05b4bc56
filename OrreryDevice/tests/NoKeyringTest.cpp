// A session bus with no Secret Service on it, and a locked keyring: the keyring calls end
// in a failure of their own at once, never a hang.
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

const auto* const noKeyringApplication = ::testing::AddGlobalTestEnvironment(new CoreApplication);

TEST(NoKeyring, ABusWithoutASecretServiceGivesTheNoKeyringCode) {
    const PrivateSecretService bus(false);
    ASSERT_TRUE(bus.error().isEmpty()) << bus.error().toStdString();
    QElapsedTimer clock;
    clock.start();
    const auto status = await(CredentialWork::shared().perform([] {
        const KeychainItem item("com.tindle.Sumvale.Kerbdash.tests", "session", "Account", secretServiceKeychainCalls());
        try {
            (void)item.read();
        } catch (const KeychainFailure& failure) {
            return failure.status;
        }
        return KeychainStatusCode::success;
    }));
    EXPECT_EQ(status, KeychainStatusCode::noKeyring);
    EXPECT_LT(clock.elapsed(), 5'000);
}

}  // namespace
