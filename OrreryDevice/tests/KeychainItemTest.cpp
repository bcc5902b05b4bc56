/*
 * Checks how a keychain item spreads its work over the protected and login locations. Each test
 * arranges entries or scripted failures in the fake, runs one operation, then compares the
 * resulting entries, the order of the calls and the log lines. The order of calls matters as much
 * as the result, since it shows where an operation stopped or fell back. A last test pins the
 * texts of failures and the parsing of location names.
 */
#include <gtest/gtest.h>

#include "FakeKeychain.h"
#include "LogCapture.h"
#include "OrreryDevice/KeychainItem.h"

namespace {

using namespace OrreryDevice;
using namespace OrreryDeviceTests;
namespace Code = KeychainStatusCode;

class KeychainItemTest : public ::testing::Test {
protected:
    // Makes a new item each time over the same fake, so whatever carries over between two
    // operations is in the keyring and not in the item.
    KeychainItem item() { return KeychainItem("svc.account", "session", "Account", keychain.keychainCalls()); }
    // Keeps the keychain category only, so that lines from other loggers cannot upset exact
    // comparisons.
    std::vector<std::string> keychainLines() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines()) {
            if (line.find(" orrery.keychain ") != std::string::npos) out.push_back(line);
        }
        return out;
    }
    FakeKeychain keychain;
    LogCapture log;
};

TEST_F(KeychainItemTest, ReadsLookInTheProtectedLocationFirst) {
    keychain.put(false, "svc.account", "session", "login copy");
    EXPECT_EQ(item().read(), "login copy");
    // The login copy is returned together with its location, because the protected lookup answered
    // "not found" first.
    EXPECT_EQ(item().locate(), std::make_optional(std::pair<KeychainBytes, KeychainLocation>{"login copy", KeychainLocation::login}));

    keychain.put(true, "svc.account", "session", "protected copy");
    // Both copies exist now, and the protected one wins.
    EXPECT_EQ(item().read(), "protected copy");
    EXPECT_EQ(item().locate()->second, KeychainLocation::dataProtection);

    keychain.entries.clear();
    EXPECT_EQ(item().read(), std::nullopt);
    EXPECT_EQ(item().locate(), std::nullopt);
}

// Only "not found" leads on to the login location. A locked keyring throws instead, even though a
// login copy exists; returning that copy would hide the failure and might give an outdated value.
TEST_F(KeychainItemTest, AReadErrorDoesNotLookFurther) {
    keychain.put(false, "svc.account", "session", "login copy");
    keychain.failing["copyMatching:dp"] = Code::lockedOrRefused;
    EXPECT_THROW(item().read(), KeychainFailure);
    EXPECT_EQ(keychain.calls, (std::vector<std::string>{"copyMatching:dp"}));
    EXPECT_EQ(keychainLines(), (std::vector<std::string>{
                                   "error orrery.keychain Reading session from the data-protection keychain failed Keychain OSStatus=-25308"}));
}

// Success without bytes reads as no value and does not throw, yet it is still logged as a read.
TEST_F(KeychainItemTest, AResultThatIsNotBytesGivesNothing) {
    keychain.put(true, "svc.account", "session", "x");
    keychain.entries[true]["svc.account/session"].isBytes = false;
    EXPECT_EQ(item().read(true), std::nullopt);
    EXPECT_EQ(keychainLines(), (std::vector<std::string>{"debug orrery.keychain Read session from the data-protection keychain"}));
}

// The refused update leads to the login location, where the item does not exist yet: update:login
// answers "not found" and add:login creates it.
TEST_F(KeychainItemTest, ASaveRefusedByTheProtectedLocationFallsBackEveryTime) {
    keychain.failing["update:dp"] = Code::missingEntitlement;
    item().save("v1");
    EXPECT_EQ(keychain.find(false, "svc.account", "session")->value, "v1");
    EXPECT_EQ(keychain.calls, (std::vector<std::string>{"update:dp", "update:login", "add:login"}));
    const auto lines = keychainLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("notice", 0) == 0; }), 1);
    EXPECT_EQ(lines.front(),
              "notice orrery.keychain Data-protection keychain unavailable to this build; using the login keychain for session");

    keychain.calls.clear();
    item().save("v2");
    // The refusal is not remembered: the second save tries the protected location again before
    // falling back.
    EXPECT_EQ(keychain.calls.front(), "update:dp");
    EXPECT_EQ(keychain.find(false, "svc.account", "session")->value, "v2");
}

// The protected update finds nothing, so the item is added with the label "Account". After that
// the login copy is removed, since it would otherwise remain as an outdated second value.
TEST_F(KeychainItemTest, ASaveRemovesAStaleLoginCopyAndANewItemGetsItsLabel) {
    keychain.put(false, "svc.account", "session", "stale");
    item().save("fresh");
    EXPECT_EQ(keychain.find(true, "svc.account", "session")->value, "fresh");
    EXPECT_EQ(keychain.find(true, "svc.account", "session")->label, "Account");
    EXPECT_EQ(keychain.find(false, "svc.account", "session"), nullptr);
    EXPECT_EQ(keychainLines().back(), "debug orrery.keychain Removed session from the login keychain");

    // An existing item keeps its label; only its data changes.
    keychain.put(true, "svc.account", "session", "old", "Their label");
    item().save("new");
    EXPECT_EQ(keychain.find(true, "svc.account", "session")->label, "Their label");
    EXPECT_EQ(keychain.find(true, "svc.account", "session")->value, "new");

    // A stale copy that cannot be removed leaves the save done, with a warning.
    keychain.failing["remove:login"] = Code::requestFailed;
    EXPECT_NO_THROW(item().save("newer"));
    EXPECT_EQ(keychainLines().back(),
              "warning orrery.keychain A stale login-keychain copy of session remains; the saved item is unaffected");
}

// Storing nullopt deletes from both locations, protected first. "Not found" in either counts as
// done and writes no log line.
TEST_F(KeychainItemTest, DeletingNothingIsSilentAndAFailedDeleteStopsThere) {
    item().store(std::nullopt);
    EXPECT_TRUE(keychainLines().empty());
    EXPECT_EQ(keychain.calls, (std::vector<std::string>{"remove:dp", "remove:login"}));

    keychain.calls.clear();
    // A real failure in the first location throws before the login location is touched, so the
    // call list has one entry.
    keychain.failing["remove:dp"] = Code::lockedOrRefused;
    EXPECT_THROW(item().store(std::nullopt), KeychainFailure);
    EXPECT_EQ(keychain.calls, (std::vector<std::string>{"remove:dp"}));
}

// A missing keyring, unlike a missing entitlement, does not cause a fallback: the status reaches
// the caller unchanged and the login location is not tried.
TEST_F(KeychainItemTest, AnyOtherWriteFailureIsThrownAsItIs) {
    keychain.failing["update:dp"] = Code::noKeyring;
    try {
        item().save("v");
        // Without this, a save that wrongly succeeded would skip the catch block and its status
        // check.
        ADD_FAILURE() << "the save succeeded";
    } catch (const KeychainFailure& failure) {
        EXPECT_EQ(failure.status, Code::noKeyring);
    }
    EXPECT_EQ(keychain.calls, (std::vector<std::string>{"update:dp"}));
}

// The text for people explains the status, while the one for logs carries only the number. A code
// without a known text still shows its number.
TEST(KeychainFailureText, UserAndLogTextsDiffer) {
    EXPECT_EQ(KeychainFailure(-25300).description(), "Keychain: The item could not be found in the keyring. (-25300)");
    EXPECT_EQ(KeychainFailure(-25300).safeDescription(), "Keychain OSStatus=-25300");
    EXPECT_EQ(KeychainFailure(Code::noKeyring).description(), "Keychain: No keyring is available on this computer. (-25291)");
    EXPECT_EQ(KeychainFailure(Code::lockedOrRefused).description(),
              "Keychain: The keyring is locked or refused access. (-25308)");
    EXPECT_EQ(KeychainFailure(Code::requestFailed).description(),
              "Keychain: The keyring could not complete the request. (-26276)");
    EXPECT_EQ(KeychainFailure(12345).description(), "Keychain: unknown error (12345)");
    EXPECT_EQ(keychainLocationFromRaw("login"), KeychainLocation::login);
    // Names match by exact case; anything else gives nullopt, not a default location.
    EXPECT_EQ(keychainLocationFromRaw("Login"), std::nullopt);
}

}  // namespace
