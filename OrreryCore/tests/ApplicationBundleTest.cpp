/*
 * Tests the application's built-in dictionary for the entries it must hold, and a hand-made one
 * for how lookups treat missing entries and wrong kinds.
 */
#include "OrreryCore/ApplicationBundle.h"

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {
namespace {

using RavuzUzov::Json::Value;

TEST(ApplicationBundle, TheCompiledInDictionaryNamesThisApplication) {
    const auto& bundle = ApplicationBundle::main();
    EXPECT_EQ(bundle.identifier(), "com.tindle.Sumvale.Kerbdash");
    // These entries must be present and not empty. The host checked after the loop must be present
    // but empty, since a missing entry would read as no value.
    for (const char* key : {"CFBundleShortVersionString", "CFBundleVersion", "OrreryDistributionChannel",
                            "RacerProjectID", "RacerServiceEnvironment", "RacerCloudContainer",
                            "RacerKeychainService", "RacerAuthScheme", "OrreryProductionHost", "OrreryStagingHost",
                            "OrreryAppleSignInHost", "OrreryAppStoreWebHost", "OrrerySupportWebsite",
                            "OrrerySupportStagingWebsite"}) {
        const auto text = bundle.string(key);
        // Ends the test on a missing entry, because the next line dereferences the optional.
        ASSERT_TRUE(text.has_value()) << key;
        EXPECT_FALSE(text->empty()) << key;
    }
    // No back end is named: the maker's service is not part of this project.
    EXPECT_EQ(bundle.string("RacerAPIHost"), "");
}

TEST(ApplicationBundle, ReadsTextsOnly) {
    // The number 12 tells the lookups apart: string() answers nothing for it, while value() still
    // finds it.
    const ApplicationBundle bundle(Value{{"CFBundleVersion", 12}, {"CFBundleShortVersionString", "1.2"}, {"N", nullptr}});
    EXPECT_EQ(bundle.string("CFBundleShortVersionString"), "1.2");
    EXPECT_EQ(bundle.string("CFBundleVersion"), std::nullopt);
    EXPECT_NE(bundle.value("CFBundleVersion"), nullptr);
    EXPECT_EQ(bundle.string("N"), std::nullopt);
    EXPECT_EQ(bundle.value("missing"), nullptr);
    EXPECT_EQ(bundle.identifier(), std::nullopt);
    // A dictionary that is not an object is replaced by an empty one.
    EXPECT_EQ(ApplicationBundle(Value::array()).infoDictionary(), Value::object());
}

}  // namespace
}  // namespace OrreryCore
