/*
 * Checks how answer bodies become records and how request bodies become JSON text, without a
 * client or a transport. An unreadable body shows as an empty optional, not as an exception. The
 * request bodies are compared as exact text, which relies on the dump writing keys in sorted order
 * and without spaces.
 */
#include <gtest/gtest.h>

#include "OrreryTransport/AnswerModels.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryTransport;

TEST(AnswerDecoding, EmptyTakesAnyJSONAndAnEmptyBodyButNothingElse) {
    for (const char* body : {"{}", "[]", "\"text\"", "42", "null", "", "{\"ok\":true}"}) {
        EXPECT_TRUE(decodeAnswerBody<Empty>(body).has_value()) << body;
    }
    // A single space counts as unreadable, so the allowance for Empty covers a body of zero bytes
    // and not a blank one.
    for (const char* body : {"not json", "{", " ", "<html></html>"}) {
        EXPECT_FALSE(decodeAnswerBody<Empty>(body).has_value()) << body;
    }
}

TEST(AnswerDecoding, AnEmptyBodyIsUnreadableForEveryOtherAnswer) {
    EXPECT_FALSE(decodeAnswerBody<OrreryCore::ServiceStatus>("").has_value());
    EXPECT_FALSE(decodeAnswerBody<AppsBody>("").has_value());
    EXPECT_FALSE(decodeAnswerBody<OrreryCore::AccountSummary>("").has_value());
}

TEST(AnswerDecoding, RecordsReadTheirKeysAndIgnoreOthers) {
    const auto apps = decodeAnswerBody<AppsBody>(
        R"({"apps":[{"id":"a1","project":"p","name":"Name","shortDescription":"d","platforms":["mac"]}],"extra":1})");
    ASSERT_TRUE(apps.has_value());
    ASSERT_EQ(apps->apps.size(), 1u);
    EXPECT_EQ(apps->apps[0].id, "a1");
    // A missing "apps" key fails the decoding instead of giving an empty list.
    EXPECT_FALSE(decodeAnswerBody<AppsBody>(R"({"items":[]})").has_value());

    const auto start = decodeAnswerBody<AppleStartResponse>(R"({"authorizationURL":"https://appleid.example/auth"})");
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->authorizationURL, "https://appleid.example/auth");
    EXPECT_FALSE(decodeAnswerBody<AppleStartResponse>(R"({})").has_value());
    // Here the type is right and the content is not a URL; the 7 below already fails on its type.
    EXPECT_FALSE(decodeAnswerBody<AppleStartResponse>(R"({"authorizationURL":"not a url"})").has_value());
    EXPECT_FALSE(decodeAnswerBody<AppleStartResponse>(R"({"authorizationURL":7})").has_value());
}

TEST(RequestBodies, KeysAreTheFieldNamesAndAbsentOptionalsAreLeftOut) {
    using RavuzUzov::Json::dump;
    // The empty name is written as "" while the nullopt authorization code loses its key: empty
    // and absent differ on the wire.
    EXPECT_EQ(dump(toJson(SignInBody{"id", "n", "s", "d", "", std::nullopt})),
              R"({"deviceID":"d","identityToken":"id","name":"","nonce":"n","sessionToken":"s"})");
    EXPECT_EQ(dump(toJson(SignInBody{"id", "n", "s", "d", "Ann", "code"})),
              R"({"authorizationCode":"code","deviceID":"d","identityToken":"id","name":"Ann","nonce":"n","sessionToken":"s"})");
    EXPECT_EQ(dump(toJson(TapBody{OrreryCore::OurAppDestination::testFlight})), R"({"destination":"testflight"})");
    EXPECT_EQ(dump(toJson(CheckInBody{"i", "m", "o", "l"})), R"({"deviceID":"i","locale":"l","model":"m","osVersion":"o"})");
}

}  // namespace
