// The cosmetic tiles and the Customize hero over the looks model on a scripted host: columns
// and rows, each tile's words, outline and spoken label, the price tiers, the swatch by slot,
// a tap's try-on, the hero's main action for every offer, and the purchase pill's timing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/Looks/CosmeticTiles.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Looks/RacerCosmeticTilesPresenter.h"
#include "RacerUI/Looks/RacerCustomizeHeroPresenter.h"
#include "ScriptedLooksHost.h"

namespace RacerUI {
namespace {

using namespace LooksTests;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticPriceTier;
using RavuzUzov::CosmeticSlot;

// The host is declared before the model that is built on it, so it is constructed first and
// destroyed last. racer() reads through the optional and may be called just while the host has a
// current racer.
struct TilesRig {
    ScriptedLooksHost host;
    LooksModel looks{host};
    TilesRig() { host.current = racerWithCar(); }
    RacerStorage::ProfileState& racer() { return *host.current; }
    // A missing choice becomes an invalid QVariant instead of being dropped, so the None tile
    // keeps its place and list indexes match those of choices.
    static QVariantList items(const std::vector<std::optional<CosmeticDefinition>>& choices) {
        QVariantList list;
        for (const auto& choice : choices) list.append(choice ? QVariant::fromValue(*choice) : QVariant());
        return list;
    }
};

TEST(CosmeticTiles, ColumnsAndRowsWithFillers) {
    // The first flag is the accessibility text size and the second is compact. Large text wins
    // over both compact cases and gives a single column.
    EXPECT_EQ(tileColumns(true, false), 1);
    EXPECT_EQ(tileColumns(true, true), 1);
    EXPECT_EQ(tileColumns(false, true), 3);
    EXPECT_EQ(tileColumns(false, false), 5);

    // Seven tiles in five columns fill one row and leave two over. The number after the indexes
    // counts the fillers, here 3, which keep the last two tiles as wide as those above.
    const auto rows = tileRows(7, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (TileRow{{0, 1, 2, 3, 4}, 0}));
    EXPECT_EQ(rows[1], (TileRow{{5, 6}, 3}));
    EXPECT_TRUE(tileRows(0, 5).empty());
    EXPECT_EQ(tileRows(3, 1).size(), 3u);
    EXPECT_EQ(tileRows(3, 1)[2], (TileRow{{2}, 0}));
}

TEST(CosmeticTiles, PriceTiers) {
    // A cosmetic without a price counts as everyday. The upper bounds are inclusive: 600 is still
    // everyday and 1500 still special.
    EXPECT_EQ(tilePriceTier(std::nullopt), CosmeticPriceTier::everyday);
    EXPECT_EQ(tilePriceTier(600), CosmeticPriceTier::everyday);
    EXPECT_EQ(tilePriceTier(601), CosmeticPriceTier::special);
    EXPECT_EQ(tilePriceTier(1500), CosmeticPriceTier::special);
    EXPECT_EQ(tilePriceTier(1501), CosmeticPriceTier::superTier);
}

TEST(CosmeticTiles, WordsOutlinesAndSpokenLabels) {
    // An empty id stands for the None tile, and an empty status means the tile shows no status
    // words, as for an item still for sale.
    struct Case {
        const char* name;
        std::optional<std::string> id;
        TileFacts facts;
        std::optional<std::string> status;
        bool inTheme;
        TileOutline outline;
        std::string label;
    };
    // The base facts describe something neither owned nor equipped, so a case names just what it
    // changes.
    TileFacts vehicle;
    vehicle.name = "Cherry";
    vehicle.priceUnits = 250 * 16;
    TileFacts profile = vehicle;
    profile.profileSlot = true;
    // Takes the facts by value, so a change made for one case does not leak into the shared base
    // facts.
    const auto with = [](TileFacts f, auto change) {
        change(f);
        return f;
    };
    // The amount is worded by the same function the tiles' labels are compared against, so this
    // test does not depend on how numbers are formatted.
    const std::string coins = coinAmountText(250 * 16).toStdString();
    // The cases also fix which fact wins. Equipped comes before owned in status and label, a
    // sticker prize replaces the Owned status but is still spoken as owned, and a try-on changes
    // the outline while the words stay those of an equipped item.
    const std::vector<Case> cases{
        {"none, equipped", std::nullopt, with(vehicle, [](auto& f) { f.equipped = true; }), "On it", true, TileOutline::equipped,
         "None. Take it off"},
        {"none on a profile slot", std::nullopt, with(profile, [](auto& f) { f.equipped = true; }), "Using it", true,
         TileOutline::equipped, "None. Use the usual one"},
        {"none, not equipped", std::nullopt, vehicle, "Free", false, TileOutline::other, "None. Take it off"},
        {"equipped on the car", "paint-cherry", with(vehicle, [](auto& f) { f.equipped = true; f.owned = true; }), "On it", true,
         TileOutline::equipped, "Cherry, on your car"},
        {"equipped on the ship", "paint-cherry",
         with(vehicle, [](auto& f) { f.equipped = true; f.theme = RavuzUzov::RacerTheme::space; }), "On it", true,
         TileOutline::equipped, "Cherry, on your spacecraft"},
        {"equipped on the racer", "frame-gold", with(profile, [](auto& f) { f.equipped = true; }), "Using it", true,
         TileOutline::equipped, "Cherry, using it"},
        {"a sticker prize", "sticker.wins-5", with(vehicle, [](auto& f) { f.owned = true; f.stickerPrize = true; }),
         "Sticker prize", false, TileOutline::other, "Cherry, owned"},
        {"owned", "paint-cherry", with(vehicle, [](auto& f) { f.owned = true; }), "Owned", false, TileOutline::other,
         "Cherry, owned"},
        {"for sale", "paint-cherry", vehicle, std::nullopt, false, TileOutline::other, "Cherry, " + coins + " coins"},
        {"tried on, equipped", "paint-cherry", with(vehicle, [](auto& f) { f.triedOn = true; f.equipped = true; }), "On it",
         true, TileOutline::triedOn, "Cherry, on your car"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CosmeticTile tile = cosmeticTile(c.id, c.facts);
        EXPECT_EQ(tile.status, c.status);
        EXPECT_EQ(tile.statusInTheme, c.inTheme);
        EXPECT_EQ(tile.outline, c.outline);
        EXPECT_EQ(tile.label, c.label);
        EXPECT_EQ(tile.identifier, "customize.item." + c.id.value_or("none"));
        // The facts carry the name Cherry in these cases too, so None has to come from the missing
        // id and not from the facts.
        EXPECT_EQ(tile.name, c.id ? "Cherry" : "None");
    }
}

TEST(CosmeticTiles, ThePresenterFollowsTheTryOnAndATapTriesOn) {
    TilesRig rig;
    // Declared after the rig, so it is destroyed before the model it points to.
    RacerCosmeticTilesPresenter presenter;
    presenter.setModel(&rig.looks);
    presenter.setSlot("paint");
    const auto choices = rig.looks.customizeChoices(CosmeticSlot::paint);
    // Seven choices, None included, are enough to need a second row at five columns.
    ASSERT_GE(choices.size(), 7u);
    presenter.setItems(TilesRig::items(choices));
    ASSERT_EQ(presenter.tileValues().size(), choices.size());
    const auto& none = presenter.tileValues()[0];
    EXPECT_EQ(none.status, "On it");  // nothing painted yet
    EXPECT_EQ(none.outline, TileOutline::equipped);
    const auto& first = presenter.tileValues()[1];
    EXPECT_FALSE(first.status);  // for sale
    EXPECT_EQ(first.priceUnits, rig.looks.cosmeticPriceUnits(choices[1]->id));
    EXPECT_EQ(presenter.columns(), 5);
    // Rounds the division up: seven choices give (7 + 4) / 5 = 2 rows.
    EXPECT_EQ(presenter.rows().size(), qsizetype((choices.size() + 4) / 5));

    presenter.tap(1);
    EXPECT_TRUE(rig.looks.isTryingOn(choices[1]->id, CosmeticSlot::paint));
    EXPECT_TRUE(presenter.tileValues()[1].triedOn);
    EXPECT_EQ(presenter.tileValues()[1].outline, TileOutline::triedOn);
    // The list meant for QML carries the outline as a word, not as the enum value.
    EXPECT_EQ(presenter.tiles()[1].toMap()["outline"].toString(), "triedOn");
    presenter.tap(0);
    // Nothing is painted, so taking the paint off matches what the car already wears. Either a
    // try-on of None or no preview at all is accepted.
    EXPECT_TRUE(rig.looks.isTryingOn(std::nullopt, CosmeticSlot::paint) || !rig.looks.activeLookPreview());

    // An accessibility text size gives one column; compact three.
    RacerEnvironment::shared().setCompact(true);
    EXPECT_EQ(presenter.columns(), 3);
    // Compact is still on here, so the single column shows that the text size takes precedence.
    RacerEnvironment::shared().setTextScale(2.0);
    EXPECT_EQ(presenter.columns(), 1);
    EXPECT_EQ(presenter.rows().size(), qsizetype(choices.size()));
    // The environment is one shared object, so both settings are put back; otherwise later tests
    // would find other column counts.
    RacerEnvironment::shared().setTextScale(1.0);
    RacerEnvironment::shared().setCompact(false);

    // No choices, no rows.
    presenter.setItems({});
    EXPECT_TRUE(presenter.rows().isEmpty());
}

TEST(CosmeticTiles, ProfileSlotsTryOnTheRacerAndReadTheProfileLook) {
    TilesRig rig;
    rig.looks.setCustomizeScope(CustomizeScope::profile);
    RacerCosmeticTilesPresenter presenter;
    presenter.setModel(&rig.looks);
    presenter.setSlot("frame");
    const auto choices = rig.looks.customizeChoices(CosmeticSlot::frame);
    ASSERT_GE(choices.size(), 2u);
    const std::string frame = choices[1]->id;
    // The frame is put into both the owned set and the look. equip returns the changed look, so
    // its result must be assigned back.
    rig.racer().ownedCosmetics.insert(frame);
    rig.racer().profileLook = rig.racer().profileLook.equip(frame, CosmeticSlot::frame);
    // The racer was changed directly on the host, so the items are handed over afterwards, for
    // tiles that reflect the new state.
    presenter.setItems(TilesRig::items(choices));
    // With a frame in use None is no longer the equipped choice, so it reads Free.
    EXPECT_EQ(presenter.tileValues()[0].status, "Free");
    EXPECT_EQ(presenter.tileValues()[1].status, "Using it");
    EXPECT_EQ(presenter.tileValues()[1].label, rig.looks.cosmeticName(frame) + ", using it");
    // Unlike the paint test, a frame is equipped here, so None is a real change and has to appear
    // as a try-on.
    presenter.tap(0);
    EXPECT_TRUE(rig.looks.isTryingOnProfile(std::nullopt, CosmeticSlot::frame));
    EXPECT_TRUE(presenter.tileValues()[0].triedOn);

    // Without a racer nothing is owned and the empty look reads as in use.
    rig.host.current.reset();
    // The same choices are set again so that the tiles are worked out without a racer. The frame
    // that read as in use has no status now, since both the owned set and the look went with the
    // racer.
    presenter.setItems(TilesRig::items(choices));
    EXPECT_EQ(presenter.tileValues()[0].status, "Using it");
    EXPECT_FALSE(presenter.tileValues()[1].status);
}

TEST(CosmeticTiles, SwatchBySlot) {
    // Fills in just an id, a slot and an optional colour; a style is added afterwards where a case
    // needs one.
    const auto cosmetic = [](CosmeticSlot slot, std::optional<std::string> colour = {}) {
        CosmeticDefinition c;
        c.id = "x";
        c.slot = slot;
        c.colour = std::move(colour);
        return c;
    };
    EXPECT_EQ(swatchPicture(std::nullopt).kind, SwatchKind::none);
    EXPECT_EQ(swatchPicture(std::nullopt).symbol, "circle.slash");
    EXPECT_EQ(swatchPicture(cosmetic(CosmeticSlot::paint, "#FF0000")).colour, QColor(Qt::red));
    // A colour that does not parse draws cream.
    EXPECT_EQ(swatchPicture(cosmetic(CosmeticSlot::trail, "red")).colour, Palette::cream.toQColor());
    // A trail without a colour is still a filled swatch, not the None picture.
    EXPECT_EQ(swatchPicture(cosmetic(CosmeticSlot::trail)).kind, SwatchKind::fill);
    EXPECT_EQ(swatchPicture(cosmetic(CosmeticSlot::decal)).symbol, "star.fill");
    auto rainbow = cosmetic(CosmeticSlot::trailStyle);
    rainbow.style = "rainbow";
    EXPECT_EQ(swatchPicture(rainbow).symbol, "rainbow");
    EXPECT_TRUE(swatchPicture(rainbow).rainbowSymbol);
    auto unknown = cosmetic(CosmeticSlot::trailStyle);
    // A style name that is not recognised falls back to a plain circle, so the swatch still has
    // something to draw.
    unknown.style = "zigzag";
    EXPECT_EQ(swatchPicture(unknown).symbol, "circle.fill");
    // These definitions have neither colour nor style, so the kind here is decided by the slot
    // alone.
    const std::pair<CosmeticSlot, SwatchKind> kinds[] = {
        {CosmeticSlot::stripe, SwatchKind::stripe}, {CosmeticSlot::finish, SwatchKind::finish},
        {CosmeticSlot::glow, SwatchKind::glow},     {CosmeticSlot::number, SwatchKind::number},
        {CosmeticSlot::bodyKit, SwatchKind::accessory}, {CosmeticSlot::rims, SwatchKind::accessory},
        {CosmeticSlot::helmet, SwatchKind::gear},   {CosmeticSlot::outfit, SwatchKind::gear},
        {CosmeticSlot::plate, SwatchKind::style},   {CosmeticSlot::horn, SwatchKind::style},
        {CosmeticSlot::engine, SwatchKind::style},  {CosmeticSlot::frame, SwatchKind::style},
        {CosmeticSlot::celebration, SwatchKind::style}};
    for (const auto& [slot, kind] : kinds) EXPECT_EQ(swatchPicture(cosmetic(slot)).kind, kind) << int(slot);

    // Finish fills: cream without a style; the rainbow mirrored for the counter-clockwise gradient.
    EXPECT_EQ(finishFill(std::nullopt).direction, SwatchGradient::solid);
    const FinishFill fill = finishFill(RavuzUzov::FinishStyle::rainbow);
    // Seven stops a sixth apart cover the full turn, with the last at 1.0 meeting the first at 0.
    ASSERT_EQ(fill.stops.size(), 7u);
    EXPECT_EQ(fill.direction, SwatchGradient::conical);
    EXPECT_DOUBLE_EQ(fill.stops.front().position, 0);
    EXPECT_DOUBLE_EQ(fill.stops[1].position, 1.0 / 6.0);
    // Going round clockwise from red the screen shows orange first: the gradient's last stops.
    EXPECT_EQ(fill.stops[1].colour, StandardColours::pink.toQColor());
    // Stop 5 lies at 5/6 counter-clockwise, which is one sixth clockwise from the start, so orange
    // is what follows red on the screen.
    EXPECT_EQ(fill.stops[5].colour, StandardColours::orange.toQColor());
    EXPECT_EQ(fill.stops.back().position, 1.0);
    EXPECT_EQ(finishFill(RavuzUzov::FinishStyle::fade).direction, SwatchGradient::vertical);
    EXPECT_EQ(finishFill(RavuzUzov::FinishStyle::metallic).stops[1].colour, QColor::fromRgbF(0.55f, 0.55f, 0.55f));
}

TEST(CustomizeHero, ContentForEveryOffer) {
    const std::string c100 = coinAmountText(100).toStdString();
    // The content holds whether there is a button, its title, its symbol and whether it is
    // enabled. The second argument tells whether Customize is open; while it is closed the title
    // says how to open it.
    EXPECT_EQ(customizeHeroContent(std::nullopt, true), (CustomizeHeroContent{false, "Tap anything to try it on", "", true}));
    EXPECT_EQ(customizeHeroContent(std::nullopt, false).title, "Win Zero's Bronze Cup to open Customize!");
    EXPECT_EQ(customizeHeroContent(CustomizeOffer::canBuy(100), true),
              (CustomizeHeroContent{true, "Buy for " + c100 + " coins", "cart.fill", true}));
    // The shine offer takes the level first and the price second; swapping them would change both
    // numbers in the title.
    EXPECT_EQ(customizeHeroContent(CustomizeOffer::canBuyShine(3, 100), true),
              (CustomizeHeroContent{true, "Buy Shine 3 for " + c100 + " coins", "star.fill", true}));
    EXPECT_EQ(customizeHeroContent(CustomizeOffer::useIt(), true),
              (CustomizeHeroContent{true, "Use it", "checkmark.circle.fill", true}));
    // Both shortfalls give the same words without naming the shine level, and the button stays
    // visible but disabled.
    for (const auto& offer : {CustomizeOffer::needsMore(100), CustomizeOffer::needsMoreForShine(2, 100)}) {
        EXPECT_EQ(customizeHeroContent(offer, true),
                  (CustomizeHeroContent{true, "Need " + c100 + " more coins", "plus.forwardslash.minus", false}));
    }
    // A purchase is a negative amount. The pill writes a true minus sign and then the positive
    // amount, so the text does not take its sign from the number formatting.
    EXPECT_EQ(customizePillAmount(-250 * 16), "\u2212" + coinAmountText(250 * 16).toStdString() + " coins");
}

// Adds the hero to the tiles rig. The model lives in the base, so it outlives the hero that points
// to it.
struct HeroRig : TilesRig {
    RacerCustomizeHeroPresenter hero;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> waits;
    HeroRig() {
        // Instead of starting timers the hero's waits are collected here, so a test ends them by
        // hand and in the order it wants. The function captures this, so the rig must stay where
        // it was built.
        hero.setSchedule([this](std::chrono::milliseconds delay, std::function<void()> done) {
            waits.emplace_back(delay, std::move(done));
        });
    }
    // The same number gives the same event id again, which lets a test build an event anew to
    // compare ids. The racer defaults to 1, the one whose purchases the pill shows.
    CustomizeEvent event(int id, int racer = 1) {
        return {TestBuilders::uuid(0x900 + id), TestBuilders::uuid(racer), "Cherry is yours!", -250 * 16};
    }
};

TEST(CustomizeHero, TheOfferFollowsTheTryOnAndBusyDisablesTheAction) {
    HeroRig rig;
    rig.hero.setModel(&rig.looks);
    EXPECT_FALSE(rig.hero.button());
    EXPECT_EQ(rig.hero.title(), "Tap anything to try it on");
    rig.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    EXPECT_TRUE(rig.hero.button());
    EXPECT_TRUE(rig.hero.title().startsWith("Buy for "));

    // While busy the button is still there but activate refuses, so a second press cannot start
    // another purchase.
    rig.looks.setIsCustomizeBusy(true);
    EXPECT_TRUE(rig.hero.busy());
    EXPECT_FALSE(rig.hero.activate());
    rig.looks.setIsCustomizeBusy(false);

    // Leaves the racer with too little for the next paint. It is set before the try-on, so the
    // offer is worked out from the new balance and becomes a shortfall.
    rig.racer().economy.availablePointsUnits = 16;
    rig.looks.tryOnCosmetic("paint-mint", CosmeticSlot::paint);
    EXPECT_TRUE(rig.hero.title().startsWith("Need "));
    EXPECT_FALSE(rig.hero.actionEnabled());
    EXPECT_FALSE(rig.hero.activate());
    EXPECT_TRUE(rig.looks.lookPreview());  // the shortfall's button does nothing
}

TEST(CustomizeHero, ThePillShowsNewPurchasesOfThisRacerForTheirFullThreeSeconds) {
    HeroRig rig;
    // The event is in the model before the hero gets it, and this order is what the first checks
    // depend on.
    rig.looks.setCustomizeEvent(rig.event(1));
    rig.hero.setModel(&rig.looks);
    // The purchase made before the hero was shown is not celebrated.
    EXPECT_FALSE(rig.hero.pillVisible());
    // No wait was asked for either, so nothing is left that could hide a later pill early.
    EXPECT_TRUE(rig.waits.empty());

    rig.looks.setCustomizeEvent(rig.event(2));
    EXPECT_TRUE(rig.hero.pillVisible());
    EXPECT_EQ(rig.hero.pillTitle(), "Cherry is yours!");
    ASSERT_EQ(rig.waits.size(), 1u);
    EXPECT_EQ(rig.waits[0].first, std::chrono::milliseconds(3000));
    // A second purchase a second later: the first wait ends without hiding it.
    rig.looks.setCustomizeEvent(rig.event(3));
    ASSERT_EQ(rig.waits.size(), 2u);
    // Ending the wait for event 2 must leave event 3 alone, so a wait may hide the pill only while
    // its own purchase is still shown. With the second bought at one second, the waits end at
    // three and four seconds.
    rig.waits[0].second();
    EXPECT_TRUE(rig.hero.pillVisible());
    EXPECT_EQ(rig.hero.shown()->id, rig.event(3).id);
    // This wait belongs to the purchase on show, so now the pill goes.
    rig.waits[1].second();
    EXPECT_FALSE(rig.hero.pillVisible());

    // Another racer's purchase shows no pill.
    rig.looks.setCustomizeEvent(rig.event(4, 2));
    EXPECT_FALSE(rig.hero.pillVisible());
}

}  // namespace
}  // namespace RacerUI
