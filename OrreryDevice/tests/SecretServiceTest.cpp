/*
 * Drives the keychain calls against the private keyring that the whole test process shares. The
 * fixture first checks that this keyring came up; each test then hands a lambda to the credentials
 * thread, waits for its result and compares it on the test's own thread. Every test uses an
 * account name of its own, so what one leaves behind cannot change another.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "PrivateSecretService.h"
#include "OrreryCore/TestSupport/QtTasks.h"

using TaskTesting::await;

namespace {

using namespace OrreryDevice;
using namespace OrreryDeviceTests;
namespace Code = KeychainStatusCode;

}  // namespace

namespace OrreryDeviceTests {
extern PrivateSecretService* sharedSecretService;  // DeviceTestsMain.cpp
}  // namespace OrreryDeviceTests

namespace {

PrivateSecretService& secretService() { return *OrreryDeviceTests::sharedSecretService; }

class SecretServiceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a keyring that did not
    // start is reported as such and not as a string of keychain errors.
    void SetUp() override { ASSERT_TRUE(secretService().error().isEmpty()) << secretService().error().toStdString(); }

    // Runs keyring work where the game runs it: on the credentials thread.
    template <class Work>
    auto onCredentials(Work work) {
        return await(CredentialWork::shared().perform(std::move(work)));
    }
    static KeychainItem item(std::string account) {
        return KeychainItem("com.tindle.Sumvale.Kerbdash.tests", std::move(account), "Label", secretServiceKeychainCalls());
    }
};

TEST_F(SecretServiceTest, AnItemIsWrittenReadReplacedAndDeleted) {
    // The length is given because the value starts with a zero byte, which would otherwise end it
    // at once: 2 bytes, 6 letters and 1 byte make 9.
    const KeychainBytes binary("\x00\x01secret\xff", 9);
    const auto seen = onCredentials([&] {
        std::vector<std::optional<KeychainBytes>> reads;
        const KeychainItem it = item("round-trip");
        reads.push_back(it.read());
        it.save("first");
        reads.push_back(it.read());
        it.save(binary);
        reads.push_back(it.read());
        // The fourth entry is not a value but the name of the place where locate() finds the item.
        reads.push_back(it.locate() ? std::optional<KeychainBytes>(rawValue(it.locate()->second)) : std::nullopt);
        it.store(std::nullopt);
        reads.push_back(it.read());
        it.store(std::nullopt);  // nothing to delete
        return reads;
    });
    EXPECT_EQ(seen, (std::vector<std::optional<KeychainBytes>>{std::nullopt, "first", binary, "data-protection", std::nullopt}));
}

TEST_F(SecretServiceTest, TheOlderLocationIsEmptyAndRefusesWrites) {
    const auto status = onCredentials([] {
        const KeychainItem it = item("older");
        EXPECT_EQ(it.read(false), std::nullopt);
        EXPECT_NO_THROW(it.remove(false));
        try {
            it.write("x", false);
        } catch (const KeychainFailure& failure) {
            return failure.status;
        }
        // Reached only when the write did not throw, which the comparison below then reports.
        return Code::success;
    });
    EXPECT_EQ(status, Code::noKeyring);
}

TEST_F(SecretServiceTest, NoValueReachesALogLine) {
    LogCapture log;
    onCredentials([] {
        const KeychainItem it = item("quiet");
        it.save("very-secret-value");
        (void)it.read();
        it.store(std::nullopt);
    });
    // Proves that the capture received lines at all; without it the search below would also pass
    // on an empty log.
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(log.all().find("very-secret-value"), std::string::npos);
}

}  // namespace
