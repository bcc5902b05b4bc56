/*
 * Checks how a device description is built from replaceable sources, without reading the real
 * computer. The tests call DeviceIdentity's static helpers directly, or run current over the
 * fixture's sources, whose keyring is an in-memory fake. The identifier has two routes: a valid
 * machine ID is turned into a UUID and hashed with the bundle, while a missing or malformed one
 * leads to an identifier kept in the keyring. Log output is captured where the fallback route must
 * announce itself or where the machine ID must not appear.
 */
#include <gtest/gtest.h>

#include <regex>

#include "FakeKeychain.h"
#include "LogCapture.h"
#include "OrreryDevice/DeviceIdentity.h"

namespace {

using namespace OrreryDevice;
using namespace OrreryDeviceTests;

const std::string machineID = "4c3b2a1908f7e6d5c4b3a29180f7e6d5";
const std::string bundle = "com.tindle.Sumvale.Kerbdash";

class DeviceIdentityTest : public ::testing::Test {
protected:
    // Only the machine ID varies between tests; the other facts are fixed. The keychain and UUID
    // lambdas hold this, so the returned sources must not outlive the fixture.
    DeviceIdentity::Sources sources(std::optional<std::string> machine) {
        DeviceIdentity::Sources s;
        s.machineID = [machine] { return machine; };
        // The padding and second line are there to be removed: the model expected from this is
        // "Laptop 13 (AMD)".
        s.productName = [] { return std::optional<std::string>("  Laptop 13 (AMD)\nsecond line"); };
        s.osRelease = [] {
            return std::optional<std::string>("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n");
        };
        s.kernelRelease = [] { return std::string("6.1.0-18-amd64"); };
        s.localeName = [] { return std::string("en_GB"); };
        s.keychain = [this] { return keychain.keychainCalls(); };
        // Predictable but different on each call: the first ends in 100000000001, the next in
        // 100000000002. Starting from a twelve-digit number keeps the last group at its proper
        // length.
        s.randomUUID = [this] { return "00000000-0000-4000-8000-" + std::to_string(100000000000 + ++uuids); };
        return s;
    }
    FakeKeychain keychain;
    // Kept in the fixture, not in the sources, so the numbering continues when a test builds a
    // second set. Restarting it would make two launches draw the same UUID.
    int uuids = 0;
};

TEST_F(DeviceIdentityTest, TheMachineIDGivesAStableApplicationSpecificUUID) {
    const auto uuid = DeviceIdentity::platformUUID(machineID);
    ASSERT_TRUE(uuid);
    // The pattern also fixes the version digit to 4 and the variant digit to 8, 9, A or B, in
    // upper case.
    EXPECT_TRUE(std::regex_match(*uuid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"))) << *uuid;
    // One trailing newline is accepted, since the file normally ends with one; the last bad value
    // below shows that two are refused.
    EXPECT_EQ(DeviceIdentity::platformUUID(machineID + "\n"), uuid);
    EXPECT_NE(DeviceIdentity::platformUUID("5c3b2a1908f7e6d5c4b3a29180f7e6d5"), uuid);
    // Nothing of the machine ID shows in what it gives.
    EXPECT_EQ(uuid->find(machineID.substr(0, 8)), std::string::npos);
    // In order: empty, 31 digits, upper case, a letter outside hexadecimal, and two newlines. Each
    // gives nullopt rather than a UUID made from doubtful input.
    for (const std::string bad : {"", "4c3b2a1908f7e6d5c4b3a29180f7e6d", "4C3B2A1908F7E6D5C4B3A29180F7E6D5",
                                  "4c3b2a1908f7e6d5c4b3a29180f7e6dz", "4c3b2a1908f7e6d5c4b3a29180f7e6d5\n\n"}) {
        EXPECT_EQ(DeviceIdentity::platformUUID(bad), std::nullopt) << bad;
    }
}

TEST_F(DeviceIdentityTest, TheIdentifierDependsOnTheBundleAndNotOnTheUUIDsCase) {
    const std::string upper = "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3";
    std::string lower = upper;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto id = DeviceIdentity::hashedIdentifier(upper, bundle);
    EXPECT_EQ(id.size(), 43u);
    EXPECT_EQ(DeviceIdentity::hashedIdentifier(lower, bundle), id);
    EXPECT_NE(DeviceIdentity::hashedIdentifier(upper, bundle + ".Other"), id);

    const auto first = DeviceIdentity::current(bundle, sources(machineID));
    EXPECT_EQ(first.id, DeviceIdentity::current(bundle, sources(machineID)).id);
    EXPECT_EQ(first.id, DeviceIdentity::hashedIdentifier(*DeviceIdentity::platformUUID(machineID), bundle));
    EXPECT_NE(first.id, DeviceIdentity::current("com.tindle.Other", sources(machineID)).id);
    // With a valid machine ID the keyring is not asked at all, not even for a read.
    EXPECT_TRUE(keychain.calls.empty());
}

// The keyring outlives each call to current, so repeated calls stand for repeated launches of the
// application.
TEST_F(DeviceIdentityTest, WithoutAMachineIDOneIdentifierIsStoredAndReused) {
    LogCapture log;
    const auto first = DeviceIdentity::current(bundle, sources(std::nullopt));
    EXPECT_EQ(first.id.size(), 43u);
    const auto* stored = keychain.find(true, bundle + ".device", "identifier");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->value, first.id);
    EXPECT_EQ(stored->label, "Device identifier");
    // A malformed machine ID takes the same route as a missing one and finds the identifier stored
    // by the first call.
    EXPECT_EQ(DeviceIdentity::current(bundle, sources("not a machine id")).id, first.id);
    EXPECT_NE(log.all().find("warning orrery.device No machine ID; using a stored random device identifier"), std::string::npos);

    // Kept only in the older location: returned unchanged, not moved.
    keychain.entries.clear();
    // The value has the accepted length of 43, so it counts as intact and is returned as it
    // stands.
    keychain.put(false, bundle + ".device", "identifier", std::string(43, 'L'));
    EXPECT_EQ(DeviceIdentity::current(bundle, sources(std::nullopt)).id, std::string(43, 'L'));
    EXPECT_EQ(keychain.find(true, bundle + ".device", "identifier"), nullptr);

    // A damaged value is replaced.
    for (const std::size_t length : {42u, 44u}) {
        keychain.entries.clear();
        keychain.put(true, bundle + ".device", "identifier", std::string(length, 'x'));
        const auto replaced = DeviceIdentity::current(bundle, sources(std::nullopt)).id;
        EXPECT_EQ(replaced.size(), 43u);
        EXPECT_EQ(keychain.find(true, bundle + ".device", "identifier")->value, replaced);
    }
}

TEST_F(DeviceIdentityTest, AnUnreadableKeyringGivesAnIdentifierForThisLaunchOnly) {
    LogCapture log;
    // The failure applies to reads of the protected location only. Adding would succeed, so the
    // empty keyring checked below shows that no write was kept after the failed read.
    keychain.failing["copyMatching:dp"] = KeychainStatusCode::lockedOrRefused;
    const auto first = DeviceIdentity::current(bundle, sources(std::nullopt)).id;
    const auto second = DeviceIdentity::current(bundle, sources(std::nullopt)).id;
    EXPECT_EQ(first.size(), 43u);
    // Nothing was stored, so the second call draws a new UUID and its identifier differs.
    EXPECT_NE(first, second);
    EXPECT_TRUE(keychain.entries[true].empty());
    EXPECT_NE(log.all().find("Could not read the device identifier; this launch uses one it will not keep Keychain OSStatus=-25308"),
              std::string::npos);
}

// Covers the machine ID route, where the raw value is actually in hand; both the description's
// fields and the log lines are searched for it.
TEST_F(DeviceIdentityTest, TheRawMachineIDReachesNoOutputAndNoLog) {
    LogCapture log;
    const auto description = DeviceIdentity::current(bundle, sources(machineID));
    for (const auto& field : {description.id, description.model, description.osVersion, description.locale}) {
        EXPECT_EQ(field.find(machineID), std::string::npos);
    }
    EXPECT_EQ(log.all().find(machineID), std::string::npos);
}

TEST_F(DeviceIdentityTest, TheDescriptionNamesThisComputer) {
    const auto description = DeviceIdentity::current(bundle, sources(machineID));
    EXPECT_EQ(description.model, "Laptop 13 (AMD)");
    // Built from NAME and VERSION_ID; PRETTY_NAME would have added "(bookworm)".
    EXPECT_EQ(description.osVersion, "Debian GNU/Linux 12");
    EXPECT_EQ(description.locale, "en_GB");

    EXPECT_EQ(DeviceIdentity::model(std::nullopt), "Linux");
    // A name that is only white space counts as no name.
    EXPECT_EQ(DeviceIdentity::model(" \n"), "Linux");
    EXPECT_EQ(DeviceIdentity::osVersion(std::nullopt, "6.1.0"), "Linux 6.1.0");
    // Without VERSION_ID the distribution's name is dropped as well, and the kernel release is
    // used instead.
    EXPECT_EQ(DeviceIdentity::osVersion("NAME=Arch Linux\n", "6.7.1"), "Linux 6.7.1");
    // Single-quoted and unquoted values are both understood.
    EXPECT_EQ(DeviceIdentity::osVersion("NAME='Fedora Linux'\nVERSION_ID=40\n", "6.8"), "Fedora Linux 40");
    // A locale is cut to 40 characters.
    EXPECT_EQ(DeviceIdentity::locale(std::string(50, 'a')), std::string(40, 'a'));

    // Bytes of no encoding (a firmware's name, a read cut inside a character) go out as U+FFFD.
    EXPECT_EQ(DeviceIdentity::model(std::string("Box\xff\xfe")), "Box\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(DeviceIdentity::model(std::string("Caf\xc3")), "Caf\xef\xbf\xbd");
    EXPECT_EQ(DeviceIdentity::model(std::string("Caf\xc3\xa9")), "Caf\xc3\xa9");
    EXPECT_EQ(DeviceIdentity::osVersion("NAME=Os\x80\nVERSION_ID=1\n", "6.1"), "Os\xef\xbf\xbd 1");
}

}  // namespace
