/*
 * Checks the service's status record and the snapshot that stores it with the app's bundle,
 * version, channel and check time. A status reads leniently, with defaults for absent keys, while
 * a snapshot needs its five keys. statusFor joins the two: for the same version it hands the
 * status back as stored, and for another version it gives what evaluated works out for that
 * version.
 */
#include "OrreryCore/ServiceStatus.h"

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {
namespace {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::decodeText;
using RavuzUzov::Json::encodeText;

TEST(ServiceStatus, MissingAndNullKeysTakeTheirDefaults) {
    const auto empty = decodeText<ServiceStatus>("{}");
    EXPECT_EQ(empty, ServiceStatus{});
    EXPECT_FALSE(empty.accountConfigured);
    // Diagnostics default to on and the account to off, so an empty object is not the same as one
    // with false everywhere.
    EXPECT_TRUE(empty.diagnosticsEnabled);
    EXPECT_EQ(encodeText(empty), R"({"accountConfigured":false,"diagnosticsEnabled":true})");

    // A null counts as a missing key, and the unknown key is ignored.
    const auto nulls = decodeText<ServiceStatus>(
        R"({"service":null,"isPrerelease":null,"accountConfigured":null,"diagnosticsEnabled":null,"extra":1})");
    EXPECT_EQ(nulls, ServiceStatus{});
}

TEST(ServiceStatus, WrongKindsMakeItUnreadable) {
    // Leniency ends at the type: a 1 or the text true is not taken for a boolean.
    for (const char* text : {R"({"isPrerelease":"yes"})", R"({"service":3})", R"({"accountConfigured":1})",
                             R"({"diagnosticsEnabled":"true"})", R"([])"}) {
        EXPECT_THROW(decodeText<ServiceStatus>(text), DecodeError) << text;
    }
}

TEST(ServiceStatus, RoundTripsEveryField) {
    const ServiceStatus full{"orrery", "sumvale", "2.0", "1.5", true, false, true, false};
    EXPECT_EQ(decodeText<ServiceStatus>(encodeText(full)), full);
    EXPECT_EQ(full.isReleased(), false);
    EXPECT_EQ(ServiceStatus{}.isReleased(), std::nullopt);
}

TEST(ServiceStatus, EvaluatedWorksTheVersionFactsOutAgain) {
    const auto status = [](std::optional<bool> prerelease, std::optional<std::string> production,
                           std::optional<std::string> minimum) {
        ServiceStatus s;
        s.service = "orrery";
        s.isPrerelease = prerelease;
        s.isDeprecated = true;  // never carried over
        s.productionVersion = std::move(production);
        s.minimumVersion = std::move(minimum);
        s.accountConfigured = true;
        return s;
    };
    // The first row has neither a prerelease flag nor a production version and gets no facts, even
    // with a minimum of 9.0. Against production 2.0 and minimum 1.5, version 1.4 is deprecated,
    // and 2.0.1 is a prerelease because it is above 2.0. The last version, 2.0b, is not purely
    // numeric, so both facts are absent.
    const struct {
        ServiceStatus receiver;
        const char* app;
        std::optional<bool> prerelease;
        std::optional<bool> deprecated;
    } cases[] = {
        {status(std::nullopt, std::nullopt, "9.0"), "1.0", std::nullopt, std::nullopt},
        {status(false, std::nullopt, std::nullopt), "1.2", true, false},
        {status(true, "2.0", "1.5"), "1.4", false, true},
        {status(true, "2.0", "1.5"), "2.0.1", true, false},
        {status(true, "2.0", "1.5"), "2.0b", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto result = c.receiver.evaluated(c.app);
        EXPECT_EQ(result.isPrerelease, c.prerelease) << c.app;
        EXPECT_EQ(result.isDeprecated, c.deprecated) << c.app;
        EXPECT_EQ(result.service, c.receiver.service);
        EXPECT_EQ(result.productionVersion, c.receiver.productionVersion);
        EXPECT_TRUE(result.accountConfigured);
    }
}

class ServiceSnapshotTest : public ::testing::Test {
protected:
    ServiceStatus status{"orrery", "sumvale", "2.0", "1.5", false, false, true, true};
    // Built from status, so it must be declared after it: members are initialised in the order
    // they are declared.
    ServiceSnapshot snapshot{status, "com.example.App", "2.0", DistributionChannel{"mac-direct"},
                             RavuzUzov::Timestamp{820000000.25}};
    ClientIdentity identity{"com.example.App", "2.0", "7", DistributionChannel{"mac-direct"}, ClientPlatform::macos};
};

TEST_F(ServiceSnapshotTest, AppliesOnlyToTheSameBundleAndChannel) {
    // The flag is false for a status taken as stored and true for one worked out again for a
    // different version.
    EXPECT_EQ(snapshot.statusFor(identity), std::pair(status, false));

    auto updated = identity;
    updated.version = "2.1";
    const auto provisional = snapshot.statusFor(updated);
    ASSERT_TRUE(provisional);
    EXPECT_TRUE(provisional->second);
    EXPECT_EQ(provisional->first, status.evaluated("2.1"));
    EXPECT_EQ(provisional->first.isPrerelease, true);

    auto otherChannel = identity;
    // Differs from the stored channel only in its capital letter, and that is enough to refuse it.
    otherChannel.channel = DistributionChannel{"Mac-direct"};
    EXPECT_EQ(snapshot.statusFor(otherChannel), std::nullopt);
    auto otherBundle = identity;
    otherBundle.bundleID = "com.example.Other";
    EXPECT_EQ(snapshot.statusFor(otherBundle), std::nullopt);
}

TEST_F(ServiceSnapshotTest, StoredFormRoundTripsAndRequiresEveryKey) {
    const auto text = encodeText(snapshot);
    EXPECT_EQ(decodeText<ServiceSnapshot>(text), snapshot);
    const auto value = RavuzUzov::Json::parse(text);
    // The quarter second survives because the time is written as a number with its fraction, and
    // .25 is exact in binary.
    EXPECT_EQ(value.at("checkedAt"), 820000000.25);
    EXPECT_EQ(value.at("channel"), "mac-direct");
    for (const char* key : {"status", "bundleID", "appVersion", "channel", "checkedAt"}) {
        auto missing = value;
        missing.erase(key);
        EXPECT_THROW(RavuzUzov::Json::Reader(missing).as<ServiceSnapshot>(), DecodeError) << key;
        auto null = value;
        null[key] = nullptr;
        EXPECT_THROW(RavuzUzov::Json::Reader(null).as<ServiceSnapshot>(), DecodeError) << key;
    }
}

}  // namespace
}  // namespace OrreryCore
