/*
 * Checks that an asset inventory is read from JSON and written back unchanged, that incomplete or
 * unknown content is refused, and that a declaration is found by its id. The lookup tests build
 * their declarations directly, without JSON.
 */
#include "RavuzUzov/Catalogue/AssetInventory.h"

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

TEST(AssetInventoryCoding, ReadsDeclarationsWithOptionalDrawingKey) {
    const auto inventory = Json::decodeText<AssetInventory>(R"({"version":1,"extra":true,"assets":[
        {"id":"a","owner":"street","status":"planned","paths":["art/a.png"]},
        {"id":"b","owner":"shared","status":"available","paths":[],"implementationKey":null},
        {"id":"c","owner":"space","status":"available","paths":[],"implementationKey":"drawn.c"}]})");
    // Ends the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(inventory.assets.size(), 3u);
    EXPECT_EQ(inventory.assets[0].status, AssetStatus::planned);
    EXPECT_EQ(inventory.assets[0].paths, std::vector<std::string>{"art/a.png"});
    EXPECT_EQ(inventory.assets[1].implementationKey, std::nullopt);
    EXPECT_EQ(inventory.assets[2].implementationKey, "drawn.c");
    EXPECT_EQ(Json::decodeText<AssetInventory>(Json::encodeText(inventory)), inventory);
    // An implementation key read as null is left out when written, and the keys come out sorted.
    EXPECT_EQ(Json::dump(toJson(inventory.assets[1])),
              R"({"id":"b","owner":"shared","paths":[],"status":"available"})");
}

TEST(AssetInventoryCoding, RefusesUnknownStatusAndMissingMembers) {
    // In order: a status in the wrong case, an unknown status, an asset without paths and an
    // inventory without a version.
    const char* bad[] = {
        R"({"version":1,"assets":[{"id":"a","owner":"street","status":"Planned","paths":[]}]})",
        R"({"version":1,"assets":[{"id":"a","owner":"street","status":"done","paths":[]}]})",
        R"({"version":1,"assets":[{"id":"a","owner":"street","status":"planned"}]})",
        R"({"assets":[]})",
    };
    for (const char* text : bad) EXPECT_THROW(Json::decodeText<AssetInventory>(text), Json::DecodeError) << text;
}

TEST(AssetLookup, FindsTheFirstExactMatch) {
    const std::vector<AssetDeclaration> assets{{"a", "street", AssetStatus::planned, {}, std::nullopt},
                                               {"b", "space", AssetStatus::planned, {}, std::nullopt},
                                               {"b", "shared", AssetStatus::planned, {}, std::nullopt}};
    // Must end the test on null, because the next line dereferences the result. Two declarations
    // share the id "b"; the earlier one, owned by "space", is returned. Case counts, so "B" finds
    // nothing and gives null.
    ASSERT_NE(assetDeclaration(assets, "b"), nullptr);
    EXPECT_EQ(assetDeclaration(assets, "b")->owner, "space");
    EXPECT_EQ(assetDeclaration(assets, "B"), nullptr);
}

}  // namespace
}  // namespace RavuzUzov
