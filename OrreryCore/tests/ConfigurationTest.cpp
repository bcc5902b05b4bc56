/*
 * Pins down the text, JSON and URL rules behind a client's identity and its service configuration.
 * Channels are an open set, so unknown text still decodes, while platforms are a closed set that
 * rejects it. An identity is read from bundle values, and missing ones become empty texts instead
 * of errors. No test shares a fixture or changes state, so they can run in any order.
 */
#include "OrreryCore/ClientIdentity.h"
#include "OrreryCore/OrreryConfiguration.h"
#include "RavuzUzov/Base/Json.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using RavuzUzov::Json::Value;

// The comparison is exact: a capital letter or a leading space is enough to make a channel not
// direct.
TEST(DistributionChannel, DirectBuildsAreExactlyDirectAndMacDirect) {
    const struct {
        const char* raw;
        bool direct;
    } cases[] = {{"direct", true},   {"mac-direct", true}, {"mac-app-store", false}, {"app-store", false},
                 {"ios", false},     {"", false},          {"Direct", false},        {" direct", false}};
    for (const auto& c : cases) EXPECT_EQ(DistributionChannel{c.raw}.isDirect(), c.direct) << c.raw;
}

TEST(DistributionChannel, AnyStringDecodesAsAChannel) {
    EXPECT_EQ(RavuzUzov::Json::decodeText<DistributionChannel>("\"somewhere-else\""), DistributionChannel{"somewhere-else"});
    EXPECT_EQ(RavuzUzov::Json::encodeText(DistributionChannel::appStore()), "\"app-store\"");
    // A channel travels as a bare JSON string, so an object wrapping the same text is refused.
    EXPECT_THROW(RavuzUzov::Json::decodeText<DistributionChannel>("{\"rawValue\":\"ios\"}"), RavuzUzov::Json::DecodeError);
}

TEST(ClientPlatform, RawValuesMatchExactly) {
    EXPECT_EQ(clientPlatformFromRaw("visionos"), ClientPlatform::visionos);
    EXPECT_EQ(clientPlatformFromRaw("macOS"), std::nullopt);
    EXPECT_EQ(clientPlatformFromRaw("linux"), std::nullopt);
    EXPECT_EQ(rawValue(ClientPlatform::macos), "macos");
    EXPECT_EQ(RavuzUzov::Json::decodeText<ClientPlatform>("\"tvos\""), ClientPlatform::tvos);
    // The plain lookup answers nullopt for an unknown platform, but decoding one throws.
    EXPECT_THROW(RavuzUzov::Json::decodeText<ClientPlatform>("\"windows\""), RavuzUzov::Json::DecodeError);
}

TEST(ClientIdentity, ReadsTextsOfTheBundleAndNothingElse) {
    const ApplicationBundle bundle(Value{{"CFBundleIdentifier", "com.example.App"},
                                         {"CFBundleShortVersionString", "2.1"},
                                         {"CFBundleVersion", 57},
                                         {"OrreryDistributionChannel", "mac-direct"},
                                         {"OtherChannel", "ios"}});
    // CFBundleVersion holds the number 57, not a text, so the build stays empty instead of
    // becoming "57".
    EXPECT_EQ(ClientIdentity::ofBundle(bundle),
              (ClientIdentity{"com.example.App", "2.1", "", DistributionChannel{"mac-direct"}, ClientPlatform::macos}));
    // The second argument names the key the channel is read from, here the one holding "ios".
    EXPECT_EQ(ClientIdentity::ofBundle(bundle, "OtherChannel").channel, DistributionChannel::ios());

    const auto empty = ClientIdentity::ofBundle(ApplicationBundle());
    EXPECT_EQ(empty, (ClientIdentity{"", "", "", DistributionChannel::unspecified(), ClientPlatform::macos}));
}

TEST(ClientIdentity, OfTheRunningApplication) {
    const auto identity = ClientIdentity::ofBundle(ApplicationBundle::main());
    // Passes only when the test program runs with a main bundle carrying this identifier and a
    // direct channel.
    EXPECT_EQ(identity.bundleID, "com.tindle.Sumvale.Kerbdash");
    EXPECT_FALSE(identity.version.empty());
    EXPECT_FALSE(identity.build.empty());
    EXPECT_TRUE(identity.channel.isDirect());
}

TEST(OrreryConfiguration, ApiRootIgnoresATrailingSlashOfTheBase) {
    const OrreryConfiguration bare{"sumvale", *Url::parse("https://api.example"), "x.auth"};
    const OrreryConfiguration slashed{"sumvale", *Url::parse("https://api.example/"), "x.auth"};
    // The base gains "/sumvale/v1" with a single slash between, whether or not it already ended in
    // one.
    EXPECT_EQ(bare.apiRootURL().text(), "https://api.example/sumvale/v1");
    EXPECT_EQ(slashed.apiRootURL(), bare.apiRootURL());
    EXPECT_NE(bare, slashed);  // base addresses compare as written
    EXPECT_NE(bare, (OrreryConfiguration{"sumvale", *Url::parse("https://api.example"), "y.auth"}));
}

TEST(OrreryConfiguration, EnvironmentBaseAddressesAreBareHttpsHosts) {
    const Url& production = OrreryConfiguration::productionBaseURL();
    const Url& staging = OrreryConfiguration::stagingBaseURL();
    for (const Url* url : {&production, &staging}) {
        EXPECT_EQ(url->scheme(), "https");
        EXPECT_EQ(url->path(), "");
        EXPECT_FALSE(url->port() || url->user() || url->query() || url->fragment());
    }
    EXPECT_EQ(production.host()->find("staging"), std::string::npos);
    EXPECT_NE(staging.host()->find("staging"), std::string::npos);
    // Repeated calls return the same object, so a reference or pointer to it can be kept.
    EXPECT_EQ(&production, &OrreryConfiguration::productionBaseURL());
}

}  // namespace
}  // namespace OrreryCore
