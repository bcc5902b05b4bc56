// Counts the game shows, derived from the live records plus the folded past, so a count
// never drops when history folds. Read-only: they never fail, and sums saturate at the
// 64-bit limits (only a crafted state comes near them; validation refuses such a state).

#include <algorithm>
#include <tuple>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RacerStorage {

using RavuzUzov::RaceOutcome;
using RavuzUzov::saturatingAdd;
using RavuzUzov::Uuid;

// `start` lets a caller continue an earlier sum: starting at 5 with tallies of 2 and 3 wins gives
// 10.
std::int64_t winTotal(const std::map<std::string, RaceTally>& tallies, std::int64_t start) {
    std::int64_t total = start;
    for (const auto& [courseID, tally] : tallies) total = saturatingAdd(total, tally.wins);
    return total;
}

std::map<std::string, std::int64_t> winsByCourse(const std::map<std::string, RaceTally>& tallies) {
    std::map<std::string, std::int64_t> out;
    for (const auto& [courseID, tally] : tallies) {
        // Courses with only losses or ties are left out, so an entry in the result means at least
        // one win.
        if (tally.wins > 0) out[courseID] = tally.wins;
    }
    return out;
}

// Returns a copy of the item and throws for an unknown id, unlike `itemPointsSpent`, which skips
// ids the content does not list.
RavuzUzov::RaceItem requireItem(const RavuzUzov::DepthContent& depth, const std::string& id) {
    auto item = depth.item(id);
    if (!item) throw RavuzUzov::GameRuleError::unknownItem(id);
    return *item;
}

// Adds the folded tallies to the settled races still stored. A folded race moves from the second
// group to the first, so the result stays the same. Folded losses are the rival's wins and go into
// `zeroWins`.
RaceRecord ProfileState::raceRecord() const {
    RaceRecord record;
    for (const auto& [courseID, tally] : history.foldedRaces) {
        record.playerWins = saturatingAdd(record.playerWins, tally.wins);
        record.zeroWins = saturatingAdd(record.zeroWins, tally.losses);
        record.ties = saturatingAdd(record.ties, tally.ties);
    }
    for (const auto& [id, race] : races) {
        // An unsettled race must not count yet, whatever its summary holds.
        if (!race.isSettled()) continue;
        switch (race.summary.outcome) {
        case RaceOutcome::playerWin: record.playerWins = saturatingAdd(record.playerWins, 1); break;
        case RaceOutcome::rivalWin: record.zeroWins = saturatingAdd(record.zeroWins, 1); break;
        case RaceOutcome::tie: record.ties = saturatingAdd(record.ties, 1); break;
        }
    }
    return record;
}

// Starts from the folded wins and adds one for each stored race that is settled and won. A course
// with no folded win starts at 0 when its first live win is found.
std::map<std::string, std::int64_t> ProfileState::courseWins() const {
    auto wins = winsByCourse(history.foldedRaces);
    for (const auto& [id, race] : races) {
        if (race.isSettled() && race.summary.outcome == RaceOutcome::playerWin) {
            auto& count = wins[race.attempt.course.id];
            count = saturatingAdd(count, 1);
        }
    }
    return wins;
}

std::int64_t ProfileState::totalCourseWins() const {
    std::int64_t total = 0;
    for (const auto& [courseID, wins] : courseWins()) total = saturatingAdd(total, wins);
    return total;
}

// Trophies without a tier are skipped. The result has to be sorted, because `cupCounts` runs a
// binary search on it; duplicates are kept.
std::vector<std::int64_t> ProfileState::trophyTiers() const {
    std::vector<std::int64_t> tiers;
    for (const auto& [id, trophy] : trophies) {
        if (trophy.tier) tiers.push_back(*trophy.tier);
    }
    std::sort(tiers.begin(), tiers.end());
    return tiers;
}

ProfileState::CupCounts ProfileState::cupCounts() const {
    // The standard season rules, whatever the catalogue says: the first season's cups come
    // from its tier trophies, every later season's from the completed showdowns.
    const auto& rules = RavuzUzov::SeasonRules::standard();
    const auto all = rules.cupCounts(completedWins);
    // Takes the first season's computed cups out again so that trophies can stand in for them.
    // With 20 completed wins, `all` is worked out for 20 and this for 12, and the difference is
    // what the later 8 add. With 12 or fewer both are equal and only the trophies count.
    const auto firstSeason = rules.cupCounts(std::min<std::int64_t>(12, completedWins));
    const auto tiers = trophyTiers();
    // Gives 1 at most, even when several trophies share a tier. Tiers of 1, 1 and 3 add one bronze
    // and one top cup and no silver.
    const auto has = [&](std::int64_t tier) { return std::binary_search(tiers.begin(), tiers.end(), tier) ? 1 : 0; };
    return CupCounts{all.bronze - firstSeason.bronze + has(1), all.silver - firstSeason.silver + has(2),
                     all.top - firstSeason.top + has(3)};
}

std::int64_t ProfileState::seasonNumber() const {
    // Twelve completed wins make a season: 0 to 11 give season 1, 12 gives 2 and 25 gives 3. A
    // negative count is treated as 0.
    return std::max<std::int64_t>(completedWins, 0) / 12 + 1;
}

std::int64_t ProfileState::experience(const RavuzUzov::ExperienceRules& rules) const {
    const auto record = raceRecord();
    // The rules take wins, ties and losses in that order, which differs from the order of the
    // fields in `raceRecord`. Folded races count too, so folding costs no experience.
    return rules.experience(record.playerWins, record.ties, record.zeroWins);
}

RavuzUzov::ExperienceRules::Progress ProfileState::experienceProgress(const RavuzUzov::ExperienceRules& rules) const {
    return rules.progress(experience(rules));
}

// Returns settled races newest first. From schema 3 on the stored order decides; earlier states
// are sorted by start time, with the id text breaking ties so that equal times give a stable
// result.
std::vector<SavedRace> ProfileState::recentRaces(std::int64_t limit) const {
    std::vector<Uuid> order;
    if (schemaVersion >= 3) {
        order = history.raceOrder;
    } else {
        std::vector<const SavedRace*> sorted;
        for (const auto& [id, race] : races) sorted.push_back(&race);
        std::sort(sorted.begin(), sorted.end(), [](const SavedRace* a, const SavedRace* b) {
            return std::tuple(a->startedAt, a->id.text()) < std::tuple(b->startedAt, b->id.text());
        });
        for (const auto* race : sorted) order.push_back(race->id);
    }
    std::vector<SavedRace> out;
    // Walks the order from its end. Unsettled races and ids whose race has been removed are passed
    // over without using up the limit, and a limit of zero or less gives an empty list.
    for (auto it = order.rbegin(); it != order.rend() && static_cast<std::int64_t>(out.size()) < limit; ++it) {
        const auto race = races.find(*it);
        if (race != races.end() && race->second.isSettled()) out.push_back(race->second);
    }
    return out;
}

// Repeats the split made by `foldReceipt` for receipts still live, on top of the folded totals.
// Change both together. This one saturates where folding throws.
std::map<std::string, ItemTally> ProfileState::itemTallies() const {
    auto tallies = history.foldedItems;
    for (const auto& [id, receipt] : transactions) {
        if (!receipt.itemsDelta) continue;
        for (const auto& [itemID, delta] : *receipt.itemsDelta) {
            auto& tally = tallies[itemID];
            // Out-of-range deltas are skipped here, while folding refuses them. The check also
            // keeps `-delta` from overflowing.
            if (delta < -99 || delta > 99) continue;
            if (delta < 0) {
                tally.used = saturatingAdd(tally.used, -delta);
            } else if (receipt.kind == "buyItems") {
                tally.bought = saturatingAdd(tally.bought, delta);
            } else {
                tally.returned = saturatingAdd(tally.returned, delta);
            }
        }
    }
    return tallies;
}

std::int64_t ProfileState::ownedItemCount(const std::string& itemID) const {
    const auto pit = inventory.find(itemID);
    std::int64_t count = pit == inventory.end() ? 0 : pit->second;
    // An item taken into the active race still counts as owned: 2 in the inventory and one in the
    // race give 3. `buyItems` relies on this when it checks the maximum. The item adds one at
    // most, however often the race lists it.
    if (activeRaceID) {
        const auto race = races.find(*activeRaceID);
        if (race != races.end() && race->second.items &&
            std::find(race->second.items->begin(), race->second.items->end(), itemID) != race->second.items->end()) {
            count = saturatingAdd(count, 1);
        }
    }
    return count;
}

std::int64_t ProfileState::itemSlotCount(const RavuzUzov::GameContent& content) const {
    if (!content.depth) return 0;
    return content.depth->itemSlots(experience(content.depth->experience), completedWins);
}

// Looks at the inventory alone, so an item that is only in the active race does not count, nor
// does an entry of 0.
bool ProfileState::ownsItem(const std::string& itemID) const {
    const auto pit = inventory.find(itemID);
    return pit != inventory.end() && pit->second > 0;
}

// Values every purchase at the price in the given content, so the total follows a later price
// change. Items missing from the content add nothing, and returned or used items do not lower it.
std::int64_t ProfileState::itemPointsSpent(const RavuzUzov::GameContent& content) const {
    if (!content.depth) return 0;
    std::int64_t total = 0;
    for (const auto& [itemID, tally] : itemTallies()) {
        const auto item = content.depth->item(itemID);
        if (!item) continue;
        total = saturatingAdd(total, RavuzUzov::saturatingMul(tally.bought, item->pricePoints));
    }
    return total;
}

void ProfileState::requireAllowedSelection(const RavuzUzov::PracticeSelection& selection) const {
    if (!settings.allowedSelections.contains(selection)) throw StorageError::restrictedChoice();
}

bool ProfileState::isValidShineEntry(const std::string& vehicleID, std::int64_t level) const {
    // Shine needs an owned vehicle and a level from 1 to 100,000; level 0 is expressed by having
    // no entry.
    return economy.vehicles.contains(vehicleID) && level >= 1 && level <= 100'000;
}

bool ProfileState::isValidVehicleLook(const std::string& vehicleID, const CosmeticLook& look) const {
    return economy.vehicles.contains(vehicleID) && isValidLook(look, true);
}

// Each entry must name a known slot of the right sort, vehicle or profile, and a cosmetic the
// racer owns. An empty look without a number passes.
bool ProfileState::isValidLook(const CosmeticLook& look, bool forVehicle) const {
    for (const auto& [slotName, cosmeticID] : look.equipped) {
        const auto slot = RavuzUzov::CosmeticSlots::fromRawValue(slotName);
        if (!slot || RavuzUzov::CosmeticSlots::isVehicleSlot(*slot) != forVehicle) return false;
        if (!ownedCosmetics.contains(cosmeticID)) return false;
    }
    if (!look.number) return true;
    // A racing number is for vehicles only, runs from 0 to 99, and needs something equipped in the
    // "number" slot.
    return forVehicle && *look.number >= 0 && *look.number <= 99 && look.equipped.contains("number");
}

}  // namespace RacerStorage
