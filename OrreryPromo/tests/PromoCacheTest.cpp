/*
 * Checks the cache text in both directions: what a good object decodes to, the exact text written
 * for it, which inputs count as no cache, and which values give no text. Comparing exact text pins
 * the stored form, which has to stay readable from one launch to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "OrreryPromo/PromoCache.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using OrreryPromo::decodePromoCache;
using OrreryPromo::encodePromoCache;
using OrreryPromo::PromoCache;

const std::string goodApp =
    R"({"id":"a1","project":"p","name":"Comet","shortDescription":"","platforms":["macos","ios"],)"
    R"("iconURL":"https://cdn.example.test/a1.png","bundleID":"com.example.comet"})";

TEST(PromoCache, ReadsTheStoredObjectAndWritesItBackCompact) {
    // The tag's own quotation marks are part of its value, hence the escaped quotes inside the
    // JSON string. The unknown key "extra" is ignored and does not come back below.
    const auto cache = decodePromoCache(R"({"etag":"\"v1\"","apps":[)" + goodApp + R"(],"loadedAt":12.25,"extra":1})");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->etag, "\"v1\"");
    ASSERT_EQ(cache->apps.size(), 1u);
    EXPECT_EQ(cache->apps[0].iconURL->text(), "https://cdn.example.test/a1.png");
    EXPECT_EQ(cache->loadedAt.secondsSinceReference, 12.25);

    const auto text = encodePromoCache(*cache);
    ASSERT_TRUE(text);
    // The sample app goes through parse and dump so that its keys are in the same sorted order as
    // the encoder's.
    EXPECT_EQ(*text, R"({"apps":[)" + RavuzUzov::Json::dump(RavuzUzov::Json::parse(goodApp)) +
                         R"(],"etag":"\"v1\"","loadedAt":12.25})");
    EXPECT_EQ(decodePromoCache(*text), cache);

    // No tag: the key is left out, and reading it back gives none.
    const PromoCache untagged{std::nullopt, {}, RavuzUzov::Timestamp{-3.5}};
    // Dates before the reference are valid: -3.5 is 3.5 seconds before the start of 2001.
    EXPECT_EQ(encodePromoCache(untagged), R"({"apps":[],"loadedAt":-3.5})");
    EXPECT_EQ(decodePromoCache(R"({"apps":[],"loadedAt":-3.5})"), untagged);
    EXPECT_EQ(decodePromoCache(R"({"etag":null,"apps":[],"loadedAt":7})")->etag, std::nullopt);
}

TEST(PromoCache, AnythingElseIsNoCache) {
    const std::string apps = R"("apps":[)" + goodApp + "]";
    const char* const cases[] = {
        "",
        "not json",
        "null",
        "[]",
        "\"text\"",
        "{}",
        R"({"loadedAt":1})",
        R"({"apps":[],"loadedAt":null})",
        R"({"apps":[],"loadedAt":"2026-01-01T00:00:00Z"})",
        R"({"apps":{},"loadedAt":1})",
        R"({"apps":null,"loadedAt":1})",
        R"({"apps":[],"loadedAt":1,"etag":7})",
        R"({"apps":[{"id":"a1"}],"loadedAt":1})",
        R"({"apps":[1],"loadedAt":1})",
        R"({"apps":[{"id":"a","project":"p","name":"n","shortDescription":"","platforms":[],"iconURL":"relative/icon.png"}],"loadedAt":1})",
        "{\"apps\":[],\"loadedAt\":1,\"etag\":\"\xff\"}",
    };
    // Prints the text that was wrongly accepted.
    for (const char* text : cases) EXPECT_EQ(decodePromoCache(text), std::nullopt) << text;
    // A good app beside an unreadable one spoils the whole list.
    EXPECT_EQ(decodePromoCache(R"({"apps":[)" + goodApp + R"(,{"id":2}],"loadedAt":1})"), std::nullopt);
    // The counterpart to the refusals: the same app decodes when it stands alone, so the one
    // beside it caused the failure above.
    EXPECT_TRUE(decodePromoCache("{" + apps + R"(,"loadedAt":1})"));
}

TEST(PromoCache, AValueThatCannotBeWrittenGivesNoText) {
    // JSON has no form for infinity or NaN, and a null date would be refused on reading.
    EXPECT_EQ(encodePromoCache({std::nullopt, {}, RavuzUzov::Timestamp{std::numeric_limits<double>::infinity()}}),
              std::nullopt);
    EXPECT_EQ(encodePromoCache({std::nullopt, {}, RavuzUzov::Timestamp{std::nan("")}}), std::nullopt);
}

}  // namespace
