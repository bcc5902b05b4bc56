#pragma once
// The depth half of the catalogue: the garage, race items, experience and season rules,
// Zarov Edur's season book, cosmetics, stickers, per-edition names and Shine. Decoded
// with the game content, validated once, afterwards only read.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/DepthThemePresentation.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Catalogue/GarageVehicle.h"
#include "RavuzUzov/Catalogue/RaceItem.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"
#include "RavuzUzov/Catalogue/ShineRules.h"
#include "RavuzUzov/Catalogue/StickerDefinition.h"
#include "RavuzUzov/Catalogue/ZeroSeasonBook.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

// The racer's bought levels per garage vehicle ID.
using OwnedLevels = std::map<std::string, UpgradeLevels>;

// Where a progression index stands: season and showdown, both from 1.
struct SeasonPosition {
    std::int64_t season = 1;
    std::int64_t showdown = 1;
    friend bool operator==(const SeasonPosition&, const SeasonPosition&) = default;
};

// Operations of the member records that live with the depth lookups.
SeasonPosition position(const SeasonRules& rules, std::int64_t forProgressionIndex);
// zeroPerShowdown × (12 × (season − 1) + (showdown − 1)), saturating at the largest value.
std::int64_t zeroExperience(const ExperienceRules& rules, std::int64_t season, std::int64_t showdown);
// Zero's participant for a book machine, configuration "season-<serving season>".
std::optional<RaceParticipant> participant(const ZeroSeasonBook& book, std::int64_t season, std::int64_t showdown);

struct DepthContent {
    std::vector<GarageVehicle> garage;
    std::vector<VehicleClass> buyableClasses;
    std::vector<RaceItem> items;
    ItemRules itemRules;
    ExperienceRules experience;
    SeasonRules seasons;
    ZeroSeasonBook zeroSeasonBook;
    std::vector<CosmeticDefinition> cosmetics;
    std::vector<StickerDefinition> stickers;
    std::vector<DepthThemePresentation> themes;
    std::optional<ShineRules> shine;

    // Lookups by key. IDs compare exactly; the first match in catalogue order wins.
    const GarageVehicle& garageVehicle(std::string_view id) const;  // GameRuleError unknownVehicle
    std::optional<DepthThemePresentation> themePresentation(RacerTheme theme) const;
    bool isBuyable(const GarageVehicle& vehicle) const;

    // Zarov Edur along the racer's progression (a negative index counts as 0).
    std::int64_t zeroExperience(std::int64_t forProgressionIndex) const;
    std::int64_t zeroLevel(std::int64_t forProgressionIndex) const;
    // The last book season up to which every machine is a garage vehicle of a buyable class.
    std::int64_t seasonBookCap() const;
    std::optional<std::int64_t> bookSeason(std::int64_t forSeason) const;
    // Zero's season, held at 5 until the pro book starts and at 25 until the legend book
    // starts; an absent start counts as a start at the current index.
    std::optional<std::int64_t> zeroSeason(std::int64_t forProgressionIndex, std::optional<std::int64_t> proBookStart,
                                           std::optional<std::int64_t> legendBookStart) const;
    // Zero's machine for the next race: the one the race set-up races. There is
    // deliberately no form without the book starts.
    std::optional<RaceParticipant> zeroRival(std::int64_t forProgressionIndex, std::optional<std::int64_t> proBookStart,
                                             std::optional<std::int64_t> legendBookStart) const;
    // The book's machine without the pro and legend holds.
    std::optional<RaceParticipant> bookRival(std::int64_t forProgressionIndex) const;

    // Garage classes, levels and progress.
    bool isClassOpen(VehicleClass vehicleClass, const OwnedLevels& ownedLevels) const;
    std::int64_t openLevelCount(const GarageVehicle& vehicle, std::int64_t completedShowdowns) const;
    bool hasGoldCup(std::int64_t completedShowdowns) const;
    struct LevelProgress {
        std::int64_t bought = 0;
        std::int64_t possible = 0;
        friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
    };
    LevelProgress classLevelProgress(VehicleClass vehicleClass, const OwnedLevels& ownedLevels) const;
    struct TurboProgress {
        std::int64_t levels = 0;
        std::int64_t points = 0;
        friend bool operator==(const TurboProgress&, const TurboProgress&) = default;
    };
    TurboProgress turboProgress(const OwnedLevels& ownedLevels) const;

    // Race items.
    std::optional<RaceItem> item(std::string_view id) const;
    const RaceItem& requireItem(std::string_view id) const;  // GameRuleError unknownItem
    std::int64_t itemSlots(std::int64_t experience, std::int64_t completedWins) const;
    struct ItemModifiers {
        RaceModifiers player;
        RaceModifiers rival;
        friend bool operator==(const ItemModifiers&, const ItemModifiers&) = default;
    };
    // Each listed item once, summed in catalogue order whatever the order of the IDs.
    ItemModifiers itemModifiers(std::span<const std::string> ids) const;

    // Cosmetics.
    std::optional<CosmeticDefinition> cosmetic(std::string_view id) const;
    // The cosmetics of a slot that are sold (sticker rewards without a price left out).
    std::vector<CosmeticDefinition> cosmeticsIn(CosmeticSlot slot) const;
    // Only a cosmetic with a price of at least 1; GameRuleError unknownItem otherwise.
    const CosmeticDefinition& requireCosmetic(std::string_view id) const;

    // Stickers: the first sticker in catalogue order that claims a stored earned-rung ID.
    struct EarnedSticker {
        StickerDefinition sticker;
        std::int64_t rung = 0;
        friend bool operator==(const EarnedSticker&, const EarnedSticker&) = default;
    };
    std::optional<EarnedSticker> sticker(std::string_view forEarnedID) const;

    friend bool operator==(const DepthContent&, const DepthContent&) = default;

private:
    // Showdowns per season; never below 1, so the season arithmetic cannot divide by 0
    // on a catalogue that has not been validated.
    std::int64_t showdownsPerSeason() const;
};

void fromJson(const Json::Reader& r, DepthContent& out);
Json::Value toJson(const DepthContent& v);

}  // namespace RavuzUzov
