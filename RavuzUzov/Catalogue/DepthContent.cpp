/*
 * Answers questions about the loaded catalogue: Zero's season, level and machine, which classes
 * and levels are open, upgrade progress, and lookups of items, cosmetics and stickers. A
 * progression index counts showdowns from zero, and position turns it into a season and showdown
 * that both start at one. Zero's rival is found by limiting that season with seasonBookCap and the
 * pro and legend limits, then reading the season book through participant. The methods keep no
 * state of their own: they read the catalogue fields and take the player's progress as arguments.
 * Counts and sums mostly saturate instead of overflowing.
 */
#include "RavuzUzov/Catalogue/DepthContent.h"

#include <algorithm>
#include <set>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {

constexpr std::int64_t largest = INT64_MAX;
// Zero's experience counts twelve showdowns to a season whatever the season rules say.
constexpr std::int64_t experienceSeasonLength = 12;
// The book seasons at which the pro and legend limits start; bookLimit adds the full seasons raced
// to them.
constexpr std::int64_t proBookSeason = 5;
constexpr std::int64_t legendBookSeason = 25;

// zeroPerShowdown × (12 × seasonsBefore + showdownsBefore), the largest value on overflow.
std::int64_t saturatedZeroExperience(std::int64_t perShowdown, std::int64_t seasonsBefore, std::int64_t showdownsBefore) {
    // Each step is checked separately, because an intermediate product can overflow before the
    // final one does.
    const auto seasonShowdowns = checkedMul(experienceSeasonLength, seasonsBefore);
    if (!seasonShowdowns) return largest;
    const auto showdowns = checkedAdd(*seasonShowdowns, showdownsBefore);
    if (!showdowns) return largest;
    const auto total = checkedMul(perShowdown, *showdowns);
    if (!total) return largest;
    return *total;
}

bool contains(const std::vector<VehicleClass>& classes, VehicleClass vehicleClass) {
    return std::find(classes.begin(), classes.end(), vehicleClass) != classes.end();
}

// How far the pro or legend book has come: its first season, plus one for every full
// season raced since its start. The start is clamped to 0 … index.
std::int64_t bookLimit(std::int64_t index, std::optional<std::int64_t> start, std::int64_t showdownsPerSeason,
                       std::int64_t firstBookSeason) {
    // An absent start counts as the current index, which holds the limit at firstBookSeason. With
    // index 30, start 6, 12 showdowns a season and first season 5, the limit is 24 / 12 + 5 = 7.
    // The index must not be negative, or the clamp bounds would cross.
    const std::int64_t clamped = std::clamp<std::int64_t>(start.value_or(index), 0, index);
    return saturatingAdd((index - clamped) / showdownsPerSeason, firstBookSeason);
}

}  // namespace

// With 12 showdowns a season, index 11 is season 1, showdown 12, and index 12 is season 2,
// showdown 1. A negative index counts as 0, and a season length below 1 as 1, which avoids
// dividing by zero.
SeasonPosition position(const SeasonRules& rules, std::int64_t forProgressionIndex) {
    const std::int64_t index = std::max<std::int64_t>(forProgressionIndex, 0);
    const std::int64_t perSeason = std::max<std::int64_t>(rules.showdownsPerSeason, 1);
    return {index / perSeason + 1, index % perSeason + 1};
}

// Season and showdown start at one and the experience covers only what came before them: season 3,
// showdown 4 gives 12 × 2 + 3 = 27 showdowns' worth. Values below one are treated as one.
std::int64_t zeroExperience(const ExperienceRules& rules, std::int64_t season, std::int64_t showdown) {
    // max(x, 1) − 1 cannot overflow.
    return saturatedZeroExperience(rules.zeroPerShowdown, std::max<std::int64_t>(season, 1) - 1,
                                   std::max<std::int64_t>(showdown, 1) - 1);
}

std::optional<RaceParticipant> participant(const ZeroSeasonBook& book, std::int64_t season, std::int64_t showdown) {
    if (season < book.firstSeason || book.seasons.empty()) return std::nullopt;
    // A book that starts at season 5 and holds 3 seasons ends at 7. Season 9 then gets 7 in its
    // configuration ID, while the machine lookup below still receives the 9.
    const std::int64_t lastSeason =
        saturatingAdd(book.firstSeason, static_cast<std::int64_t>(book.seasons.size()) - 1);
    const std::int64_t shown = std::min(season, lastSeason);
    const auto machine = book.machine(season, showdown);
    // The four statistics are read by index below, so a machine with another number of them gives
    // no participant.
    if (!machine || machine->statistics.size() != 4) return std::nullopt;
    RaceParticipant out;
    out.vehicleID = machine->vehicleID;
    out.configurationID = std::string(seasonIDPrefix) + std::to_string(shown);
    out.version = 1;
    out.statistics = {machine->statistics[0], machine->statistics[1], machine->statistics[2], machine->statistics[3]};
    return out;
}

// At least 1, so callers can divide by it and take remainders.
std::int64_t DepthContent::showdownsPerSeason() const {
    return std::max<std::int64_t>(seasons.showdownsPerSeason, 1);
}

// Returns a reference into garage, so it is valid only while that vector is unchanged. The first
// vehicle with the ID wins, and an unknown ID throws.
const GarageVehicle& DepthContent::garageVehicle(std::string_view id) const {
    for (const auto& vehicle : garage) {
        if (vehicle.id == id) return vehicle;
    }
    throw GameRuleError::unknownVehicle(std::string(id));
}

std::optional<DepthThemePresentation> DepthContent::themePresentation(RacerTheme theme) const {
    for (const auto& presentation : themes) {
        if (presentation.theme == theme) return presentation;
    }
    return std::nullopt;
}

bool DepthContent::isBuyable(const GarageVehicle& vehicle) const {
    return contains(buyableClasses, vehicle.vehicleClass);
}

// The season length used for the position can differ from the fixed 12 used for experience. With
// 10 showdowns a season, index 25 is season 3, showdown 6, which counts as 12 × 2 + 5 = 29
// showdowns, not 25.
std::int64_t DepthContent::zeroExperience(std::int64_t forProgressionIndex) const {
    const auto where = position(seasons, forProgressionIndex);
    return saturatedZeroExperience(experience.zeroPerShowdown, where.season - 1, where.showdown - 1);
}

std::int64_t DepthContent::zeroLevel(std::int64_t forProgressionIndex) const {
    return experience.level(zeroExperience(forProgressionIndex));
}

// Finds the last book season reachable without a gap, where every machine belongs to a buyable
// class. If the book starts at season 2 and its fourth entry has a machine that is not buyable,
// the cap is 4, even if later entries would qualify. If the first entry already fails, or the book
// is empty, the result is one below firstSeason.
std::int64_t DepthContent::seasonBookCap() const {
    const std::set<VehicleClass> buyable(buyableClasses.begin(), buyableClasses.end());
    // The keys are views of the IDs inside garage, which outlives this local map.
    std::map<std::string_view, VehicleClass> classes;
    for (const auto& vehicle : garage) classes.emplace(vehicle.id, vehicle.vehicleClass);  // first one wins

    std::int64_t last = saturatingAdd(zeroSeasonBook.firstSeason, -1);
    for (const auto& season : zeroSeasonBook.seasons) {
        for (const auto& machine : season) {
            const auto found = classes.find(machine.vehicleID);
            // A machine whose vehicle is not in the garage ends the walk just like one of a closed
            // class.
            if (found == classes.end() || !buyable.contains(found->second)) return last;
        }
        last = saturatingAdd(last, 1);
    }
    return last;
}

std::optional<std::int64_t> DepthContent::bookSeason(std::int64_t forSeason) const {
    if (forSeason < zeroSeasonBook.firstSeason) return std::nullopt;
    // The cap can lie below firstSeason, so a returned season is not certain to exist in the book;
    // participant rejects such a season.
    return std::min(forSeason, seasonBookCap());
}

std::optional<std::int64_t> DepthContent::zeroSeason(std::int64_t forProgressionIndex,
                                                     std::optional<std::int64_t> proBookStart,
                                                     std::optional<std::int64_t> legendBookStart) const {
    const std::int64_t index = std::max<std::int64_t>(forProgressionIndex, 0);
    const std::int64_t perSeason = showdownsPerSeason();
    const std::int64_t season = index / perSeason + 1;
    if (season < zeroSeasonBook.firstSeason) return std::nullopt;
    // The result is the lowest of several limits. At index 130 with 12 showdowns a season the
    // season is 11; a pro book started at 100 allows (130 − 100) / 12 + 5 = 7, so Zero stays at 7
    // unless another limit is lower. The pro and legend limits count only while their class is
    // buyable.
    std::int64_t result = std::min(season, seasonBookCap());
    if (contains(buyableClasses, VehicleClass::pro)) {
        result = std::min(result, bookLimit(index, proBookStart, perSeason, proBookSeason));
    }
    if (contains(buyableClasses, VehicleClass::legend)) {
        result = std::min(result, bookLimit(index, legendBookStart, perSeason, legendBookSeason));
    }
    return result;
}

std::optional<RaceParticipant> DepthContent::zeroRival(std::int64_t forProgressionIndex,
                                                       std::optional<std::int64_t> proBookStart,
                                                       std::optional<std::int64_t> legendBookStart) const {
    // The showdown follows the player's real progress even when the season is held back, so the
    // position within the season keeps moving.
    const std::int64_t showdown = std::max<std::int64_t>(forProgressionIndex, 0) % showdownsPerSeason() + 1;
    const auto season = zeroSeason(forProgressionIndex, proBookStart, legendBookStart);
    if (!season) return std::nullopt;
    return participant(zeroSeasonBook, *season, showdown);
}

// Differs from zeroRival in that only the book cap limits the season; the pro and legend starts
// play no part.
std::optional<RaceParticipant> DepthContent::bookRival(std::int64_t forProgressionIndex) const {
    const auto where = position(seasons, forProgressionIndex);
    if (where.season < zeroSeasonBook.firstSeason) return std::nullopt;
    return participant(zeroSeasonBook, std::min(seasonBookCap(), where.season), where.showdown);
}

// A buyable class with no class below it is open at once. Any other class needs all vehicles of
// the class below to be owned and fully upgraded.
bool DepthContent::isClassOpen(VehicleClass vehicleClass, const OwnedLevels& ownedLevels) const {
    if (!contains(buyableClasses, vehicleClass)) return false;
    const auto below = classBelow(vehicleClass);
    if (!below) return true;
    std::vector<const GarageVehicle*> lower;
    for (const auto& vehicle : garage) {
        if (vehicle.vehicleClass == *below) lower.push_back(&vehicle);
    }
    // Exactly four vehicles are expected below; without this check an empty lower class would pass
    // the loop and open the class.
    if (lower.size() != 4) return false;
    for (const auto* vehicle : lower) {
        const auto owned = ownedLevels.find(vehicle->id);
        if (owned == ownedLevels.end()) return false;
        const auto count = vehicle->levelCount();
        for (const auto characteristic : allVehicleCharacteristics) {
            // The match is exact, so a level above the vehicle's count does not pass either.
            if (owned->second.level(characteristic) != count) return false;
        }
    }
    return true;
}

std::int64_t DepthContent::openLevelCount(const GarageVehicle& vehicle, std::int64_t completedShowdowns) const {
    std::int64_t count = 0;
    for (const auto& stage : vehicle.stages) {
        // Stages open strictly in order: the first unmet unlock ends the count, and later stages
        // stay closed even if their own unlock is met. Stages with 3, 2 and 4 prices and a locked
        // second stage give 3. A stage without an unlock is open.
        if (stage.unlock && !isMet(*stage.unlock, completedShowdowns, seasons.showdownsPerSeason)) break;
        count += static_cast<std::int64_t>(stage.upgradePrices.size());
    }
    return count;
}

bool DepthContent::hasGoldCup(std::int64_t completedShowdowns) const {
    return isMet(UpgradeUnlock::goldCup, completedShowdowns, seasons.showdownsPerSeason);
}

DepthContent::LevelProgress DepthContent::classLevelProgress(VehicleClass vehicleClass,
                                                             const OwnedLevels& ownedLevels) const {
    LevelProgress progress;
    for (const auto& vehicle : garage) {
        if (vehicle.vehicleClass != vehicleClass) continue;
        const auto n = vehicle.levelCount();
        // Added before the ownership check, so vehicles not owned still raise the possible total.
        // Two vehicles of 5 levels give 4 × 5 × 2 = 40.
        progress.possible = saturatingAdd(progress.possible, saturatingMul(4, n));
        const auto owned = ownedLevels.find(vehicle.id);
        if (owned == ownedLevels.end()) continue;
        for (const auto characteristic : allVehicleCharacteristics) {
            // Capped at the vehicle's own count, so a stored level of 7 on a 5-level vehicle adds
            // 5 and bought levels cannot outgrow the possible ones.
            progress.bought = saturatingAdd(progress.bought, std::min(owned->second.level(characteristic), n));
        }
    }
    return progress;
}

DepthContent::TurboProgress DepthContent::turboProgress(const OwnedLevels& ownedLevels) const {
    TurboProgress progress;
    for (const auto& entry : ownedLevels) {
        const auto& levels = entry.second;
        const auto vehicle =
            std::find_if(garage.begin(), garage.end(), [&](const GarageVehicle& v) { return v.id == entry.first; });
        // Owned entries for vehicles outside the garage have no prices to count and are passed
        // over.
        if (vehicle == garage.end()) continue;
        const auto n = vehicle->levelCount();
        const auto prices = vehicle->levelPrices();
        for (const auto characteristic : allVehicleCharacteristics) {
            const auto owned = levels.level(characteristic);
            // Levels count from one and prices from zero, so level 3 reads prices[2]. Stopping at
            // n keeps levels beyond the vehicle's count out of the price list.
            for (std::int64_t level = 1; level <= std::min(owned, n); ++level) {
                if (!vehicle->isTurboLevel(level)) continue;
                progress.levels = saturatingAdd(progress.levels, 1);
                progress.points = saturatingAdd(progress.points, prices[static_cast<std::size_t>(level - 1)]);
            }
        }
    }
    return progress;
}

std::optional<RaceItem> DepthContent::item(std::string_view id) const {
    for (const auto& candidate : items) {
        if (candidate.id == id) return candidate;
    }
    return std::nullopt;
}

// Makes the same search as item, but returns a reference into items and throws where item returns
// none.
const RaceItem& DepthContent::requireItem(std::string_view id) const {
    for (const auto& candidate : items) {
        if (candidate.id == id) return candidate;
    }
    throw GameRuleError::unknownItem(std::string(id));
}

// Slots depend on the level, so the experience total is converted first.
std::int64_t DepthContent::itemSlots(std::int64_t experienceTotal, std::int64_t completedWins) const {
    return itemRules.slotCount(experience.level(experienceTotal), completedWins);
}

DepthContent::ItemModifiers DepthContent::itemModifiers(std::span<const std::string> ids) const {
    // As a set, a repeated ID counts once. IDs that match no item add nothing and raise no error.
    const std::set<std::string_view> wanted(ids.begin(), ids.end());
    ItemModifiers sum;
    const auto add = [](RaceModifiers& total, const RaceModifiers& more) {
        total.launch = total.launch + more.launch;
        total.corner = total.corner + more.corner;
        total.rough = total.rough + more.rough;
        total.floor = total.floor + more.floor;
        total.straight = total.straight + more.straight;
    };
    for (const auto& candidate : items) {
        if (!wanted.contains(candidate.id)) continue;
        add(sum.player, candidate.player);
        add(sum.rival, candidate.rival);
    }
    return sum;
}

std::optional<CosmeticDefinition> DepthContent::cosmetic(std::string_view id) const {
    for (const auto& definition : cosmetics) {
        if (definition.id == id) return definition;
    }
    return std::nullopt;
}

std::vector<CosmeticDefinition> DepthContent::cosmeticsIn(CosmeticSlot slot) const {
    std::vector<CosmeticDefinition> out;
    for (const auto& definition : cosmetics) {
        // Definitions without a price are sticker rewards, so they are left out here although
        // cosmetic still finds them. Catalogue order is kept.
        if (definition.slot == slot && definition.pricePoints) out.push_back(definition);
    }
    return out;
}

const CosmeticDefinition& DepthContent::requireCosmetic(std::string_view id) const {
    for (const auto& definition : cosmetics) {
        if (definition.id != id) continue;
        // Only the first definition with the ID counts, as in cosmetic(id:).
        if (definition.pricePoints && *definition.pricePoints >= 1) return definition;
        break;
    }
    throw GameRuleError::unknownItem(std::string(id));
}

std::optional<DepthContent::EarnedSticker> DepthContent::sticker(std::string_view forEarnedID) const {
    for (const auto& definition : stickers) {
        // The search asks each sticker for a rung with the earned ID, and the first one that has
        // it supplies both parts of the result.
        if (const auto rung = definition.rung(forEarnedID)) return EarnedSticker{definition, *rung};
    }
    return std::nullopt;
}

void fromJson(const Json::Reader& r, DepthContent& out) {
    out.garage = r.get<std::vector<GarageVehicle>>("garage");
    out.buyableClasses = r.get<std::vector<VehicleClass>>("buyableClasses");
    out.items = r.get<std::vector<RaceItem>>("items");
    out.itemRules = r.get<ItemRules>("itemRules");
    out.experience = r.get<ExperienceRules>("experience");
    out.seasons = r.get<SeasonRules>("seasons");
    out.zeroSeasonBook = r.get<ZeroSeasonBook>("zeroSeasonBook");
    out.cosmetics = r.get<std::vector<CosmeticDefinition>>("cosmetics");
    out.stickers = r.get<std::vector<StickerDefinition>>("stickers");
    out.themes = r.get<std::vector<DepthThemePresentation>>("themes");
    // shine is the only field read as optional; the rest go through get.
    out.shine = r.getOptional<ShineRules>("shine");
}

// Uses the same eleven keys as fromJson; a key renamed in one has to be renamed in the other.
Json::Value toJson(const DepthContent& v) {
    return Json::ObjectWriter()
        .put("garage", v.garage)
        .put("buyableClasses", v.buyableClasses)
        .put("items", v.items)
        .put("itemRules", v.itemRules)
        .put("experience", v.experience)
        .put("seasons", v.seasons)
        .put("zeroSeasonBook", v.zeroSeasonBook)
        .put("cosmetics", v.cosmetics)
        .put("stickers", v.stickers)
        .put("themes", v.themes)
        .putOptional("shine", v.shine)
        .take();
}

}  // namespace RavuzUzov
