/*
 * Checks which gear an avatar wears, how a gear item is previewed, and how repainted avatar
 * pictures are made and cached. Items built by one small helper go through the matching rules
 * first. The fixture then feeds the renderer from an in-memory art loader and a cache it can
 * inspect, so a test sees both the picture returned and what was stored. The last test drives the
 * cache alone, up to its limits on count and cost.
 */
#include <map>

#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerAvatarGear.h"
#include "RacerUI/Kit/RacerAvatarGlyph.h"

namespace {

using namespace RacerUI;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::HelmetStyle;
using RavuzUzov::OutfitStyle;
using RavuzUzov::RacerTheme;

// Gives each item the same id, so results can differ only through the slot, the avatar or the
// style.
CosmeticDefinition gear(CosmeticSlot slot, std::optional<std::string> avatar, std::optional<std::string> style) {
    CosmeticDefinition item;
    item.id = "gear-test";
    item.slot = slot;
    item.avatar = std::move(avatar);
    item.style = std::move(style);
    return item;
}

// An item is worn only if it sits in its own slot, names this avatar and has a known style. A
// failed condition yields empty gear, not an error.
TEST(RacerAvatarGlyph, WearsOnlyGearMadeForThisAvatar) {
    const auto comet = gear(CosmeticSlot::helmet, "avatar-2", "comet");
    const auto lightning = gear(CosmeticSlot::outfit, "avatar-2", "lightning");
    EXPECT_EQ(wornGear("avatar-2", comet, lightning), (AvatarGear{HelmetStyle::comet, OutfitStyle::lightning}));
    EXPECT_TRUE(wornGear("avatar-3", comet, lightning).isEmpty());                        // made for another
    // The first item names no avatar, which does not mean that it suits everyone; the second has a
    // style that matches no helmet.
    EXPECT_TRUE(wornGear("avatar-2", gear(CosmeticSlot::helmet, std::nullopt, "comet"), std::nullopt).isEmpty());
    EXPECT_TRUE(wornGear("avatar-2", gear(CosmeticSlot::helmet, "avatar-2", "tophat"), std::nullopt).isEmpty());
    EXPECT_TRUE(wornGear("avatar-2", lightning, comet).isEmpty());                         // slots swapped
    EXPECT_TRUE(wornGear("star", gear(CosmeticSlot::helmet, "star", "comet"), std::nullopt).isEmpty());  // no art
}

// An item without an avatar still needs a figure to be shown on, so the swatch falls back to
// avatar-1 and passes the item along unchanged.
TEST(RacerAvatarGlyph, GearSwatchDrawsTheItemsOwnAvatar) {
    const auto rally = gear(CosmeticSlot::helmet, std::nullopt, "rally");
    const auto swatch = avatarGearSwatch(rally);
    EXPECT_EQ(swatch.avatarID, "avatar-1");
    EXPECT_EQ(swatch.helmet, rally);
    EXPECT_EQ(swatch.outfit, std::nullopt);
    // The owl then wears nothing: the item names no avatar.
    EXPECT_TRUE(wornGear(swatch.avatarID, swatch.helmet, swatch.outfit).isEmpty());

    const auto explorer = gear(CosmeticSlot::outfit, "avatar-4", "explorer");
    EXPECT_EQ(avatarGearSwatch(explorer), (AvatarGearSwatch{"avatar-4", std::nullopt, explorer}));
}

// Gear that is absent is written as a dash in its own place, so a helmet alone and an outfit alone
// cannot give the same key. The pixel size and the edition are part of the key too.
TEST(RacerAvatarGlyph, CacheKeyText) {
    EXPECT_EQ(avatarGearCacheKey(RacerTheme::street, ":/RacerArt/Avatar-1", 512, 480, "avatar-1",
                                 AvatarGear{HelmetStyle::comet, std::nullopt}),
              "street|:/RacerArt/Avatar-1|512x480|avatar-1|comet|-");
    EXPECT_EQ(avatarGearCacheKey(RacerTheme::space, ":/RacerArt/Avatar-6", 8, 8, "avatar-6",
                                 AvatarGear{std::nullopt, OutfitStyle::starlight}),
              "space|:/RacerArt/Avatar-6|8x8|avatar-6|-|starlight");
}

class GlyphRendererTest : public ::testing::Test {
protected:
    // Art for every pictured avatar but the bear, each an 8 × 8 picture in the owl's gear hue.
    AvatarGlyphRenderer renderer{[this](const QString& name) -> std::optional<QImage> {
                                     // Counted before the bear is turned away, so requests that
                                     // find no art are recorded as well.
                                     ++loads[name];
                                     if (name == "Avatar-3") return std::nullopt;
                                     QImage art(8, 8, QImage::Format_RGBA8888_Premultiplied);
                                     art.fill(QColor(0, 255, 255));
                                     return art;
                                 },
                                 cache};
    AvatarGearCache cache;
    std::map<QString, int> loads;
};

// No picture means the caller has to show the symbol. Gear does not change that, as there is
// nothing to repaint, and the failure leaves no cache entry behind.
TEST_F(GlyphRendererTest, SymbolWhenThereIsNoArt) {
    EXPECT_FALSE(renderer.picture("star", {}, RacerTheme::street));
    EXPECT_FALSE(renderer.picture("dragon", {}, RacerTheme::street));
    EXPECT_FALSE(renderer.picture("avatar-3", {}, RacerTheme::street));
    EXPECT_FALSE(renderer.picture("avatar-3", {HelmetStyle::comet, std::nullopt}, RacerTheme::street));
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(loads.count("star"), 0u);  // symbol-only avatars ask for no art
}

TEST_F(GlyphRendererTest, WithoutGearTheArtIsDrawnAsStoredAndNothingIsCached) {
    const auto picture = renderer.picture("avatar-1", {}, RacerTheme::street);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelColor(0, 0), QColor(0, 255, 255));
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(GlyphRendererTest, OneCacheEntryPerAvatarGearAndEdition) {
    const AvatarGear comet{HelmetStyle::comet, std::nullopt};
    const auto first = renderer.picture("avatar-1", comet, RacerTheme::street);
    const auto second = renderer.picture("avatar-1", comet, RacerTheme::street);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->pixelColor(0, 0), QColor(0, 255, 255));  // repainted
    // Copies of a QImage that share their pixels have equal cache keys, while a second repaint
    // would have got a new one.
    EXPECT_EQ(first->cacheKey(), second->cacheKey());        // the same stored picture
    EXPECT_EQ(cache.count(), 1u);
    // The cost is the size in bytes: 64 pixels of 4 bytes each make 256.
    EXPECT_EQ(cache.totalCost(), 8 * 8 * 4);

    renderer.picture("avatar-1", comet, RacerTheme::space);
    EXPECT_EQ(cache.count(), 2u);
    renderer.picture("avatar-2", comet, RacerTheme::space);  // the fox's hue is not in this art: stored as is
    EXPECT_EQ(cache.count(), 3u);
}

TEST(AvatarGearCache, EvictsLeastRecentlyUsedByCountAndCost) {
    AvatarGearCache cache;
    const QImage small(4, 4, QImage::Format_RGBA8888_Premultiplied);
    // Inserts 65 entries, k0 to k64, one more than the cache holds.
    for (int i = 0; i <= 64; ++i) cache.insert("k" + std::to_string(i), small);
    EXPECT_EQ(cache.count(), 64u);
    EXPECT_FALSE(cache.find("k0"));  // the oldest went first
    EXPECT_TRUE(cache.find("k1"));   // now the most recently used
    // The lookup above moved k1 to the front, which leaves k2 as the oldest entry and the one that
    // makes room for k65.
    cache.insert("k65", small);
    EXPECT_TRUE(cache.find("k1"));
    EXPECT_FALSE(cache.find("k2"));

    AvatarGearCache large;
    const QImage big(2048, 2048, QImage::Format_RGBA8888_Premultiplied);  // 16 MiB each
    large.insert("a", big);
    large.insert("b", big);
    // 2048 × 2048 × 4 bytes is 16 MiB, so two pictures reach the limit exactly and both stay. Only
    // the third goes over it and pushes out the oldest, though the count is far below 64.
    EXPECT_EQ(large.totalCost(), AvatarGearCache::costLimit);
    large.insert("c", big);
    EXPECT_EQ(large.count(), 2u);
    EXPECT_FALSE(large.find("a"));
}

}  // namespace
