/*
 * Checks which buttons a promoted app gets on a platform and what they do. app() and url() build
 * the input, and OurApps::actions turns it into a list of actions compared by destination and
 * kind. An app's plain addresses decide whether there is a button, while a click address shows up
 * only in a QR code, with the source written into it. Smaller steps such as appStoreProductID,
 * attributed and macAppStoreURL are also tested alone.
 */
#include "OrreryCore/OurApps.h"

#include "OrreryCore/ApplicationBundle.h"
#include "RavuzUzov/Base/Json.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using Action = OurAppAction;
using D = OurAppDestination;

Url url(const char* text) {
    auto parsed = Url::parse(text);
    EXPECT_TRUE(parsed) << text;
    return *parsed;
}

// Fills the fields an app must have and leaves the addresses unset, so a test gets buttons only
// for the addresses it sets itself.
PromotedApp app(std::vector<std::string> platforms) {
    PromotedApp a;
    a.id = "a1";
    a.project = "p";
    a.name = "Name";
    a.shortDescription = "Short";
    a.platforms = std::move(platforms);
    return a;
}

TEST(OurApps, NoPlainAddressesNoButtons) {
    // The list names iOS, macOS and tvOS, so on those platforms it is the lack of a plain address
    // that leaves the result empty.
    auto a = app({"ios", "macos", "tvos"});
    a.appStoreClickURL = url("https://c.example/s");
    a.websiteClickURL = url("https://c.example/w");
    for (const auto platform : allAppPlatforms) EXPECT_TRUE(OurApps::actions(a, platform, "src").empty());
}

TEST(OurApps, AppStoreActionByPlatform) {
    const Url store = url("https://apps.example/app/some-name/id42");
    // The click address set below has from=old before x=1: the old value goes, x stays, and the
    // new source is appended last.
    const Url codeWithSource = url("https://c.example/s?x=1&from=src");
    // The TV link keeps only the product number of the store address; some-name is dropped and the
    // host comes from the bundle.
    const std::string tvLink = "com.apple.TVAppStore://" + ApplicationBundle::main().string("OrreryAppStoreWebHost").value() + "/app/id42";
    const struct {
        const char* name;
        std::vector<std::string> platforms;
        AppPlatform platform;
        // No value means no button. An app that does not list the platform gets none on iPhone,
        // Mac or Vision, but on Apple TV it still gets a code.
        std::optional<Action::Kind> expected;
    } cases[] = {
        {"iPhone listed", {"ios"}, AppPlatform::iPhone, Action::StoreSheet{"42", store}},
        {"iPad listed", {"ipados"}, AppPlatform::iPad, Action::StoreSheet{"42", store}},
        {"iPhone not listed", {"macos"}, AppPlatform::iPhone, std::nullopt},
        {"mac listed", {"macos"}, AppPlatform::mac,
         Action::Open{url("macappstore://apps.example/app/some-name/id42"), store}},
        {"mac not listed", {"ios"}, AppPlatform::mac, std::nullopt},
        {"tv listed", {"tvos"}, AppPlatform::appleTV, Action::OpenOrShowCode{url(tvLink.c_str()), codeWithSource, store}},
        {"tv not listed", {"ios"}, AppPlatform::appleTV, Action::QrCode{codeWithSource, store}},
        {"vision listed", {"visionos"}, AppPlatform::vision, Action::Open{store, std::nullopt}},
        {"vision not listed", {"ios"}, AppPlatform::vision, std::nullopt},
    };
    for (const auto& c : cases) {
        auto a = app(c.platforms);
        a.appStoreURL = store;
        a.appStoreClickURL = url("https://c.example/s?from=old&x=1");
        const auto actions = OurApps::actions(a, c.platform, "src");
        if (!c.expected) {
            EXPECT_TRUE(actions.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(actions.size(), 1u) << c.name;
        EXPECT_EQ(actions[0], (Action{D::appStore, *c.expected})) << c.name;
    }
}

TEST(OurApps, WithoutAProductNumber) {
    auto a = app({"ios", "tvos"});
    // The letter in id12a4 keeps it from being a product number, so neither a store sheet nor a TV
    // link can be built, though both platforms are listed.
    a.appStoreURL = url("https://apps.example/app/id12a4");
    EXPECT_EQ(OurApps::actions(a, AppPlatform::iPhone, std::nullopt),
              (std::vector<Action>{{D::appStore, Action::Open{*a.appStoreURL, std::nullopt}}}));
    // No click address: the code is the plain address.
    EXPECT_EQ(OurApps::actions(a, AppPlatform::appleTV, "src"),
              (std::vector<Action>{{D::appStore, Action::QrCode{*a.appStoreURL, *a.appStoreURL}}}));
}

TEST(OurApps, ProductNumbers) {
    // The product is the last path part made of a lowercase id and digits. In the second row 22
    // wins over 11; in the third the last part does not qualify, so 11 is taken. The path is
    // percent-decoded first, turning %69d7 into id7, and the query is not looked at.
    const struct {
        const char* address;
        std::optional<std::string> product;
    } cases[] = {
        {"https://apps.example/app/some-name/id42", "42"},
        {"https://apps.example/id11/x/id22", "22"},
        {"https://apps.example/id11/x/id123456789012345678901", "11"},  // 21 digits do not qualify
        {"https://apps.example/app/id12a4", std::nullopt},
        {"https://apps.example/app/ID42", std::nullopt},
        {"https://apps.example/app/id", std::nullopt},
        {"https://apps.example/app/%69d7", "7"},
        {"https://apps.example/app/id42?id=43", "42"},
        {"https://apps.example", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(OurApps::appStoreProductID(url(c.address)), c.product) << c.address;
}

TEST(OurApps, TestFlightAndWebsiteIgnoreThePlatformList) {
    auto a = app({"ios"});
    a.testflightURL = url("https://tf.example/join/x");
    a.websiteURL = url("https://w.example/");
    a.websiteClickURL = url("https://c.example/w");
    a.appStoreURL = url("https://apps.example/app/id42");
    // An app listing only iOS gets no App Store button on the Mac; the website opens at its plain
    // address even though a click address is set.
    const std::vector<Action> onMac = {{D::testFlight, Action::Open{*a.testflightURL, std::nullopt}},
                                       {D::website, Action::Open{*a.websiteURL, std::nullopt}}};
    EXPECT_EQ(OurApps::actions(a, AppPlatform::mac, "src"), onMac);

    const auto onTV = OurApps::actions(a, AppPlatform::appleTV, "src");
    ASSERT_EQ(onTV.size(), 3u);
    EXPECT_EQ(onTV[0].destination, D::appStore);
    EXPECT_EQ(onTV[1], (Action{D::testFlight, Action::QrCode{*a.testflightURL, *a.testflightURL}}));
    EXPECT_EQ(onTV[2], (Action{D::website, Action::QrCode{url("https://c.example/w?from=src"), *a.websiteURL}}));
    EXPECT_FALSE(onTV[2].opensDirectly());
    EXPECT_TRUE(onMac[0].opensDirectly());
    EXPECT_EQ(onMac[1].title(), "Website");
}

TEST(OurApps, SourceAttribution) {
    // Old from items are removed and one is added at the end of the query, before the fragment.
    // The new value is escaped, a b&c becoming a%20b%26c, while the rest of the query keeps its
    // spelling. With no source or an empty one the address comes back unchanged, old from
    // included.
    const struct {
        const char* click;
        std::optional<std::string> source;
        const char* expected;
    } cases[] = {
        {"https://c.example/s?from=old&x=1", "viewer", "https://c.example/s?x=1&from=viewer"},
        {"https://c.example/s?from=a&from=b", "viewer", "https://c.example/s?from=viewer"},
        {"https://c.example/s", "viewer", "https://c.example/s?from=viewer"},
        {"https://c.example/s?x=%20#top", "a b&c", "https://c.example/s?x=%20&from=a%20b%26c#top"},
        {"https://c.example/s?from=old", std::nullopt, "https://c.example/s?from=old"},
        {"https://c.example/s?from=old", "", "https://c.example/s?from=old"},
    };
    for (const auto& c : cases) EXPECT_EQ(OurApps::attributed(url(c.click), c.source).text(), c.expected) << c.click;
}

TEST(OurApps, MacStoreFormOnlyForHttps) {
    // An uppercase HTTPS counts as https and is replaced; http comes back as it was.
    EXPECT_EQ(OurApps::macAppStoreURL(url("HTTPS://a.example/x")).text(), "macappstore://a.example/x");
    EXPECT_EQ(OurApps::macAppStoreURL(url("http://a.example/x")).text(), "http://a.example/x");
}

// Addresses from the catalogue are only opened when they are https: a plain http, a
// custom-scheme or a store-scheme address gets no button to open it. The store schemes
// appear only in the links built here (the Mac form of an https address, the TV link of a
// product number), and codes are only shown, never opened.
TEST(OurApps, OnlyHttpsAddressesFromTheCatalogueAreOpened) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://x.example/app/id42", true},
        {"HTTPS://x.example/app/id42", true},
        {"http://x.example/app/id42", false},
        {"macappstore://evil.example/app/id42", false},
        {"MacAppStore://evil.example/x", false},
        {"com.apple.TVAppStore://evil.example/app/id42", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        // Lists the platforms tried below, so that the scheme alone decides between three buttons
        // and none.
        auto a = app({"macos", "ios", "visionos", "tvos"});
        a.appStoreURL = url(c.address);
        a.testflightURL = url(c.address);
        a.websiteURL = url(c.address);
        EXPECT_EQ(OurApps::isOpenable(url(c.address)), c.opened) << c.address;
        for (const auto platform : {AppPlatform::iPhone, AppPlatform::mac, AppPlatform::vision}) {
            EXPECT_EQ(OurApps::actions(a, platform, "src").size(), c.opened ? 3u : 0u)
                << c.address << " on " << displayName(platform);
        }
        const auto onTV = OurApps::actions(a, AppPlatform::appleTV, "src");
        ASSERT_EQ(onTV.size(), 3u) << c.address;
        // When the first button can open something, its target must be the link built from product
        // number 42, not the catalogue's address.
        if (const auto* open = std::get_if<Action::OpenOrShowCode>(&onTV[0].kind)) {
            EXPECT_EQ(open->target, OurApps::tvAppStoreURL("42")) << c.address;
        }
    }
    // The store links built here stay offered.
    auto a = app({"macos"});
    a.appStoreURL = url("https://x.example/app/id42");
    EXPECT_EQ(OurApps::actions(a, AppPlatform::mac, std::nullopt),
              (std::vector<Action>{{D::appStore, Action::Open{url("macappstore://x.example/app/id42"), *a.appStoreURL}}}));
}

TEST(OurApps, PlatformVocabulary) {
    // Names outside the vocabulary pass through unchanged, and MacOS is one of them because case
    // counts.
    EXPECT_EQ(OurApps::platformNames({"macos", "watchos", "linux", "ios", "ipados", "tvos", "visionos", "MacOS"}),
              (std::vector<std::string>{"Mac", "Apple Watch", "linux", "iPhone", "iPad", "Apple TV", "Apple Vision Pro",
                                        "MacOS"}));
    EXPECT_EQ(appPlatformFromRaw("iOS"), std::nullopt);
    EXPECT_EQ(appPlatformFromRaw("ios"), AppPlatform::iPhone);
    // The second flag wins over the first: both set means Mac, the first alone iPad.
    EXPECT_EQ(currentAppPlatform(true, true), AppPlatform::mac);
    EXPECT_EQ(currentAppPlatform(true, false), AppPlatform::iPad);
    EXPECT_EQ(currentAppPlatform(false, false), AppPlatform::iPhone);
    EXPECT_EQ(ourAppDestinationFromRaw("testflight"), D::testFlight);
    EXPECT_EQ(RavuzUzov::Json::encodeText(D::appStore), "\"appstore\"");
    // watchos has a display name above but is no AppPlatform value, so decoding it throws.
    EXPECT_THROW(RavuzUzov::Json::decodeText<AppPlatform>("\"watchos\""), RavuzUzov::Json::DecodeError);
}

}  // namespace
}  // namespace OrreryCore
