// The catalogue the game ships, loaded through the real loader from the bundle beside this
// executable. Validation already guarantees the format; these tests pin the values that the
// rest of the game names in its own code and texts, and that validation cannot see.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/AssetInventory.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/DepthValidation.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/GameContentValidation.h"

namespace RavuzUzov {
namespace {

const GameContent& shipped() {
    static const GameContent content = loadCurrentContent();
    return content;
}

const DepthContent& depth() {
    return *shipped().depth;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

TEST(ShippedCatalogue, LoadsWithTheVersionsTheRulesExpect) {
    const GameContent& content = shipped();
    EXPECT_EQ(content.versions, (ContentVersions{2, 2, 1, 1, 2, "splitmix64-v1"}));
    ASSERT_TRUE(content.depth.has_value());
    EXPECT_EQ(depth().seasons, SeasonRules::standard());
}

// The loader already refuses any error; this also runs the depth rules on their own and
// shows every finding at once when an edit breaks one.
TEST(ShippedCatalogue, PassesEveryValidationRuleWithOnlyPlannedAssets) {
    const AssetInventory inventory = bundledAssetInventory(coreResourceBundle());
    std::vector<std::string> errors;
    for (const ContentIssue& issue : validateGameContent(shipped(), inventory.version, inventory.assets,
                                                         AssetValidationPolicy::allowPlanned, {}, {})) {
        if (issue.severity == ContentIssue::Severity::error) errors.push_back(issue.message);
    }
    for (const ContentIssue& issue : validateDepthContent(depth(), shipped())) {
        errors.push_back(issue.message);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Nothing ships as a file yet.
    for (const AssetDeclaration& asset : inventory.assets) {
        EXPECT_EQ(asset.status, AssetStatus::planned) << asset.id;
    }
}

// Zero's machine table, the tier trophies and the postcards key on these IDs.
TEST(ShippedCatalogue, EventsAreNumberedInProgressionOrderWithMatchingCourses) {
    const GameContent& content = shipped();
    ASSERT_EQ(content.events.size(), 12u);
    std::map<std::string, CourseStyle> styleOfCourse;
    for (const CourseDefinition& c : content.courses) {
        // The scene, the names and the course roll-ups read the style from the ID.
        EXPECT_TRUE(startsWith(c.course.id, std::string(Json::rawValue(c.style)) + "-")) << c.course.id;
        EXPECT_LE(c.course.id.size(), 80u) << c.course.id;
        styleOfCourse[c.course.id] = c.style;
    }
    std::set<std::string> courseIDs;
    for (int i = 0; i < 12; ++i) {
        const AssignedEvent& e = content.events[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.id, "event-" + twoDigits(i + 1));
        EXPECT_EQ(e.tier, i / 4 + 1);
        courseIDs.insert(e.courseID);
    }
    EXPECT_EQ(courseIDs.size(), 12u) << "one course per event";
    // The tier-three machines are the speed, handling, rugged and balanced bodies in turn.
    const std::vector<CourseStyle> tierThree{CourseStyle::clear, CourseStyle::turns, CourseStyle::rough,
                                             CourseStyle::mixed};
    const std::vector<std::string> bodies{"speed", "handling", "rugged", "balanced"};
    for (std::size_t k = 0; k < 4; ++k) {
        const AssignedEvent& e = content.events[8 + k];
        EXPECT_EQ(styleOfCourse.at(e.courseID), tierThree[k]) << e.id;
        const auto rival = std::find_if(content.rivals.begin(), content.rivals.end(),
                                        [&](const RivalDefinition& r) { return r.id == e.rivalID; });
        ASSERT_NE(rival, content.rivals.end());
        EXPECT_EQ(rival->participant.vehicleID, bodies[k]) << e.id;
    }
    EXPECT_EQ(content.exhibitionEventIDs, (std::vector<std::string>{"event-09", "event-10", "event-11", "event-12"}));
    for (const RivalDefinition& r : content.rivals) {
        EXPECT_FALSE(startsWith(r.participant.configurationID, "season-")) << r.id << " would pass for a book machine";
    }
}

TEST(ShippedCatalogue, GarageOpensOnTheStarterAndTurboRaisesEveryStandardBody) {
    const std::vector<GarageVehicle>& garage = depth().garage;
    ASSERT_EQ(garage.size(), 12u);
    EXPECT_EQ(garage.front().id, "balanced") << "a new racer's garage opens on the vehicle the home screen names";
    EXPECT_EQ(shipped().vehicles.front().id, "balanced");
    // The home screen's starter price is 16 units per point of this vehicle.
    EXPECT_EQ(vehicleDefinition(shipped(), "balanced").pricePoints, 100);
    // The first, smaller meter (200 coins) buys the starter and a first upgrade.
    EXPECT_LE(garage.front().pricePoints + garage.front().levelPrices().front(), 200);
    for (const GarageVehicle& v : garage) {
        if (v.vehicleClass != VehicleClass::standard) {
            continue;
        }
        ASSERT_EQ(v.stages.size(), 2u) << v.id;
        const VehicleStatistics& before = v.stages[0].maximum;
        const VehicleStatistics& after = v.stages[1].maximum;
        // Every Turbo level should make some strength better, or the Turbo hint says nothing.
        EXPECT_GT(after.speed, before.speed) << v.id;
        EXPECT_GT(after.acceleration, before.acceleration) << v.id;
        EXPECT_GT(after.handling, before.handling) << v.id;
        EXPECT_GT(after.ruggedness, before.ruggedness) << v.id;
    }
    EXPECT_EQ(depth().buyableClasses,
              (std::vector<VehicleClass>{VehicleClass::standard, VehicleClass::pro, VehicleClass::legend}));
}

TEST(ShippedCatalogue, ItemsTheCodeNamesAreThereWithTheRightKinds) {
    const std::map<std::string, RaceItemKind> named{
        {"booster", RaceItemKind::race},          {"rocket-start", RaceItemKind::race},
        {"grip", RaceItemKind::race},             {"shield", RaceItemKind::race},
        {"lucky-charm", RaceItemKind::race},      {"bubble-blaster", RaceItemKind::race},
        {"spare-parts", RaceItemKind::spareParts}, {"fireworks", RaceItemKind::fireworks},
        {"race-camera", RaceItemKind::camera}};
    std::map<std::string, RaceItemKind> shippedItems;
    for (const RaceItem& item : depth().items) {
        shippedItems[item.id] = item.kind;
    }
    ASSERT_EQ(shippedItems, named);
    // Each race item does what its help line says.
    const auto item = [&](std::string_view id) {
        return *std::find_if(depth().items.begin(), depth().items.end(),
                             [&](const RaceItem& i) { return i.id == id; });
    };
    EXPECT_GT(item("booster").player.straight, 0);
    EXPECT_GT(item("rocket-start").player.launch, 0);
    EXPECT_GT(item("grip").player.corner, 0);
    EXPECT_GT(item("shield").player.rough, 0);
    EXPECT_GT(item("lucky-charm").player.floor, 0);
    EXPECT_LT(item("bubble-blaster").rival.launch, 0);
    EXPECT_TRUE(item("bubble-blaster").player.isNeutral());
    // "Up to 9 of each." and "Win Zero's Bronze Cup to open the pit stop!"
    EXPECT_EQ(depth().itemRules.maximumOwned, 9);
    EXPECT_EQ(depth().itemRules.opensAtCompletedWins, 4);
    EXPECT_EQ(depth().itemRules.slots.front(), (ItemRules::SlotStep{1, 1}));
}

TEST(ShippedCatalogue, ZeroClimbsThroughTheClassesOfHisBook) {
    const ZeroSeasonBook& book = depth().zeroSeasonBook;
    EXPECT_EQ(book.firstSeason, 2);
    ASSERT_EQ(book.seasons.size(), 29u);
    const GameContent& content = shipped();
    for (std::size_t k = 0; k < book.seasons.size(); ++k) {
        const std::int64_t season = book.firstSeason + static_cast<std::int64_t>(k);
        const std::string prefix = season <= 5 ? "" : season <= 24 ? "pro-" : "legend-";
        for (std::size_t m = 0; m < 12; ++m) {
            // Zero's body suits the ground of the showdown's course.
            const CourseDefinition& course = *std::find_if(content.courses.begin(), content.courses.end(),
                [&](const CourseDefinition& c) { return c.course.id == content.events[m].courseID; });
            const std::map<CourseStyle, std::string> body{{CourseStyle::clear, "speed"},
                                                          {CourseStyle::turns, "handling"},
                                                          {CourseStyle::rough, "rugged"},
                                                          {CourseStyle::mixed, "balanced"}};
            EXPECT_EQ(book.seasons[k][m].vehicleID, prefix + body.at(course.style))
                << "season " << season << " showdown " << m + 1;
            if (k > 0) {
                const auto& was = book.seasons[k - 1][m].statistics;
                const auto& now = book.seasons[k][m].statistics;
                for (std::size_t s = 0; s < 4; ++s) {
                    EXPECT_GE(now[s], was[s]) << "Zero never gets weaker: season " << season;
                }
            }
        }
    }
}

// Every picture a screen may ask for is declared for its edition, beside the drawing that
// stands in while it is missing: the rear view of each of Zero's machines (the Pro and
// Legend ones have art of their own, the others fall back to their body's) and the three
// moods of his portrait.
TEST(ShippedCatalogue, EveryPictureOfZeroIsDeclaredWithItsDrawing) {
    const AssetInventory inventory = bundledAssetInventory(coreResourceBundle());
    std::set<std::string> machines{"balanced", "speed", "handling", "rugged"};
    for (const auto& season : depth().zeroSeasonBook.seasons) {
        for (const auto& machine : season) machines.insert(machine.vehicleID);
    }
    for (const ThemePresentation& presentation : shipped().themes) {
        const std::string theme(Json::rawValue(presentation.theme));
        std::set<std::string> paths;
        std::set<std::string> drawings;
        for (const std::string& id : presentation.assetIDs) {
            const AssetDeclaration* asset = assetDeclaration(inventory.assets, id);
            ASSERT_NE(asset, nullptr) << id;
            paths.insert(asset->paths.begin(), asset->paths.end());
            if (asset->implementationKey) drawings.insert(*asset->implementationKey);
        }
        for (const std::string& machine : machines) {
            EXPECT_TRUE(paths.contains("Art/" + theme + "/ZeroRear-" + machine + ".png")) << theme << " " << machine;
        }
        for (const char* mood : {"Taunt", "Defeated", "Victory"}) {
            EXPECT_TRUE(paths.contains("Art/" + theme + "/AgentZero" + mood + ".png")) << theme << " " << mood;
        }
        EXPECT_TRUE(drawings.contains("drawn." + theme + ".rival")) << theme;
        EXPECT_TRUE(drawings.contains("drawn." + theme + ".zero.portrait")) << theme;
    }
}

TEST(ShippedCatalogue, EditionNamesMatchTheFixedTexts) {
    const std::set<std::string> raceLooks{"day", "night", "sunset", "ion-storm", "rain", "nebula", "snow"};
    for (RacerTheme theme : {RacerTheme::street, RacerTheme::space}) {
        const auto presentation = depth().themePresentation(theme);
        ASSERT_TRUE(presentation.has_value());
        EXPECT_EQ(presentation->bronzeCupName, "Bronze Cup");
        EXPECT_EQ(presentation->silverCupName, "Silver Cup");
        EXPECT_EQ(presentation->championCupName, "Champion Cup");
        ASSERT_FALSE(presentation->topCupNames.empty());
        EXPECT_EQ(presentation->topCupNames.front(), "Gold Cup");
        EXPECT_LE(presentation->topCupNames.size(), 10u) << "the cup art has looks for ten seasons";
        for (const std::string& name : presentation->topCupNames) {
            EXPECT_TRUE(name.ends_with(" Cup")) << name << " must pluralise with an s";
        }
        EXPECT_EQ(presentation->looks.front(), "day");
        for (const std::string& look : presentation->looks) {
            EXPECT_TRUE(raceLooks.contains(look)) << look << " would silently race as day";
        }
        const auto today = std::find_if(shipped().themes.begin(), shipped().themes.end(),
                                        [&](const ThemePresentation& t) { return t.theme == theme; });
        ASSERT_NE(today, shipped().themes.end());
        for (const auto& [style, name] : today->courseNames) {
            EXPECT_FALSE(startsWith(name, "The ")) << "\"The \" + name + \" is MY playground.\"";
        }
    }
}

TEST(ShippedCatalogue, CosmeticsCarryThePrefixesAndAvatarsTheGameReadsThem) {
    std::set<std::string> pricedSlots;
    std::map<std::string, int> helmets, outfits;
    int numbers = 0;
    for (const CosmeticDefinition& c : depth().cosmetics) {
        EXPECT_LE(c.id.size(), 80u);
        if (c.pricePoints) {
            pricedSlots.insert(std::string(Json::rawValue(c.slot)));
        }
        switch (c.slot) {
        case CosmeticSlot::bodyKit: EXPECT_TRUE(startsWith(c.id, "bodykit-")) << c.id; break;
        case CosmeticSlot::rims: EXPECT_TRUE(startsWith(c.id, "rims-")) << c.id; break;
        case CosmeticSlot::helmet:
            EXPECT_TRUE(startsWith(c.id, "helmet-" + c.avatar.value_or("?") + "-")) << c.id;
            ++helmets[c.avatar.value_or("")];
            break;
        case CosmeticSlot::outfit:
            EXPECT_TRUE(startsWith(c.id, "outfit-" + c.avatar.value_or("?") + "-")) << c.id;
            ++outfits[c.avatar.value_or("")];
            break;
        case CosmeticSlot::number: numbers += c.pricePoints ? 1 : 0; break;
        default: break;
        }
    }
    EXPECT_EQ(numbers, 1) << "the number steppers need one priced racing number";
    for (int n = 1; n <= 8; ++n) {
        const std::string avatar = "avatar-" + std::to_string(n);
        EXPECT_GE(helmets[avatar], 1) << avatar;
        EXPECT_GE(outfits[avatar], 1) << avatar;
    }
    // A sticker look can only be worn in a slot the looks screens show, and they show a slot
    // only when it sells something.
    for (const CosmeticDefinition& c : depth().cosmetics) {
        if (!c.pricePoints) {
            EXPECT_TRUE(pricedSlots.contains(std::string(Json::rawValue(c.slot)))) << c.id;
        }
    }
    EXPECT_LT(depth().cosmetics.size(), 500u) << "a racer may own at most 1000 cosmetics";
}

TEST(ShippedCatalogue, StickerLaddersStayFarBelowTheProfileLimit) {
    const auto pilot = [&](std::string_view id) {
        return std::any_of(depth().stickers.begin(), depth().stickers.end(),
                           [&](const StickerDefinition& s) { return s.id == id; });
    };
    EXPECT_TRUE(pilot("pro-pilot"));
    EXPECT_TRUE(pilot("legend-pilot"));
    // Goals that grow by at most one a season (cups, finished seasons, the fullest shelf) may
    // step by adding; every other goal can be counted up to the largest number and must climb
    // by multiplying, so its ladder stays short.
    const std::set<StickerGoal> slowGoals{StickerGoal::bronzeCups, StickerGoal::silverCups, StickerGoal::topCups,
                                          StickerGoal::seasonsFinished, StickerGoal::biggestShelf};
    constexpr std::int64_t thousandSeasons = 1'000;  // far beyond any child
    std::size_t keys = 0;
    for (const StickerDefinition& s : depth().stickers) {
        const bool slow = slowGoals.contains(s.goal);
        if (s.then && s.then->every) {
            EXPECT_TRUE(slow) << s.id << " adds rungs one step at a time on a fast-growing goal";
        }
        const std::int64_t count = slow ? thousandSeasons : std::numeric_limits<std::int64_t>::max();
        const std::vector<std::int64_t> reached = s.rungsReached(count);
        EXPECT_LE(reached.size(), slow ? 250u : 70u) << s.id;
        keys += reached.size();
        for (std::int64_t rung : reached) {
            const std::string key = s.rungID(rung);
            EXPECT_LE(key.size(), 80u) << key;
            if (const auto reward = s.rewardReference(rung)) {
                EXPECT_LE(reward->size(), 80u) << *reward;
            }
        }
    }
    EXPECT_LT(keys, 5'000u) << "a profile holds at most 10,000 sticker keys";
}

}  // namespace
}  // namespace RavuzUzov
