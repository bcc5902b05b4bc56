/*
 * Checks how a promoted app is read from JSON, written back, compared and looked up. The tests
 * start from minimalApp, which holds just the required keys, change the tree and pass it through
 * read, so a refusal can be traced to that one change. The lookup test sets fields on the decoded
 * app instead.
 */
#include "OrreryCore/PromotedApp.h"

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {
namespace {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::decodeText;
using RavuzUzov::Json::encodeText;
using RavuzUzov::Json::Value;

Value minimalApp() {
    return Value{{"id", "a1"}, {"project", "p"}, {"name", "Name"}, {"shortDescription", "Short"},
                 {"platforms", Value::array()}};
}

PromotedApp read(const Value& value) { return RavuzUzov::Json::Reader(value).as<PromotedApp>(); }

TEST(PromotedApp, OptionalFieldsMayBeMissingOrNull) {
    auto value = minimalApp();
    value["bundleID"] = nullptr;
    value["iconURL"] = nullptr;
    const auto app = read(value);
    EXPECT_TRUE(app.platforms.empty());
    EXPECT_EQ(app.bundleID, std::nullopt);
    EXPECT_EQ(app.iconURL, std::nullopt);
    // Unset optionals are left out rather than written as null, while an empty platform list is
    // still written; the keys come out in alphabetical order.
    EXPECT_EQ(encodeText(app), R"({"id":"a1","name":"Name","platforms":[],"project":"p","shortDescription":"Short"})");
}

TEST(PromotedApp, UnreadableApps) {
    for (const char* key : {"id", "project", "name", "shortDescription", "platforms"}) {
        auto value = minimalApp();
        value.erase(key);
        EXPECT_THROW(read(value), DecodeError) << key;
    }
    // An address must be absolute text: a relative path or a number fails the whole app rather
    // than leaving the field unset.
    for (const Value& bad : {Value("not an address"), Value("relative/path"), Value(3)}) {
        auto value = minimalApp();
        value["iconURL"] = bad;
        EXPECT_THROW(read(value), DecodeError) << bad.dump();
    }
    auto value = minimalApp();
    value["platforms"] = Value::array({"ios", 2});
    EXPECT_THROW(read(value), DecodeError);
}

TEST(PromotedApp, RoundTripsAndComparesEveryField) {
    auto value = minimalApp();
    value["platforms"] = Value::array({"macos", "ios", "watchos"});
    value["appStoreURL"] = "https://apps.example/app/x/id42";
    value["websiteURL"] = "https://example.com/";
    value["websiteClickURL"] = "https://t.example/c?id=1";
    value["bundleID"] = "com.example.X";
    const auto app = read(value);
    EXPECT_EQ(decodeText<PromotedApp>(encodeText(app)), app);

    auto other = app;
    // Only one optional field differs and the id is the same, which shows that equality is not
    // decided by id.
    other.websiteClickURL = Url::parse("https://t.example/c?id=2");
    EXPECT_NE(other, app);
    EXPECT_EQ(other.id, app.id);
}

TEST(PromotedApp, Lookups) {
    auto app = read(minimalApp());
    EXPECT_EQ(app.firstLinkURL(), std::nullopt);
    app.websiteURL = Url::parse("https://w.example");
    EXPECT_EQ(app.firstLinkURL(), app.websiteURL);
    app.appStoreURL = Url::parse("https://s.example");
    // With both set, the App Store address comes before the website.
    EXPECT_EQ(app.firstLinkURL(), app.appStoreURL);
    EXPECT_EQ(app.url(OurAppDestination::website), app.websiteURL);
    // A missing click address is not replaced by the plain one.
    EXPECT_EQ(app.clickURL(OurAppDestination::website), std::nullopt);

    EXPECT_FALSE(app.matchesBundleID("com.example.X"));  // the app has none
    app.bundleID = "com.example.X";
    EXPECT_TRUE(app.matchesBundleID("com.example.X"));
    // Bundle identifiers are compared with case; an empty or absent one does not match.
    EXPECT_FALSE(app.matchesBundleID("com.example.x"));
    EXPECT_FALSE(app.matchesBundleID(""));
    EXPECT_FALSE(app.matchesBundleID(std::nullopt));
}

}  // namespace
}  // namespace OrreryCore
