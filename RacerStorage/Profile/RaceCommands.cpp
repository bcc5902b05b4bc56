// Showdown races in the racer's state: the start with its attempt, payment and season-book
// origins, the item checks of a start with items, the settlement with items back, tie
// refund, trophies, wins, win counters and postcard, and the win counters themselves.

#include <algorithm>
#include <set>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace RacerStorage {

using RavuzUzov::GameRuleError;
using RavuzUzov::RaceItemKind;
using RavuzUzov::RaceOutcome;
using RavuzUzov::StickerGoal;
using RavuzUzov::Uuid;

namespace {

bool isBuyable(const RavuzUzov::DepthContent& depth, RavuzUzov::VehicleClass vehicleClass) {
    return std::find(depth.buyableClasses.begin(), depth.buyableClasses.end(), vehicleClass) !=
           depth.buyableClasses.end();
}

// Keeps a missing counter apart from a stored zero, so the callers' value_or falls back to
// completedWins only when nothing was ever stored.
std::optional<std::int64_t> counter(const std::map<std::string, std::int64_t>& counters, const std::string& key) {
    const auto found = counters.find(key);
    if (found == counters.end()) return std::nullopt;
    return found->second;
}

// Folds a list of ids into amounts: {a, b, a} becomes a:2, b:1. An empty list gives nullopt rather
// than an empty map, and settleRace relies on that to leave returnItems uncalled when nothing
// comes back.
std::optional<RavuzUzov::EconomyReceipt::Items> countsOf(const std::vector<std::string>& ids) {
    if (ids.empty()) return std::nullopt;
    RavuzUzov::EconomyReceipt::Items counts;
    for (const auto& id : ids) ++counts[id];
    return counts;
}

}  // namespace

// Works out which of a race's items return to the racer at settlement. A camera is always used up,
// a win returns nothing, and a tie returns all the rest. A loss returns only what fireworks and
// spare parts allow. Order and repeats of the input are kept.
std::vector<std::string> raceItemsExcludingCamera(const std::vector<std::string>& items, RaceOutcome outcome,
                                                  const RavuzUzov::GameContent& content) {
    const RavuzUzov::DepthContent* depth = content.depth ? &*content.depth : nullptr;
    const auto kindOf = [&](const std::string& id) -> std::optional<RaceItemKind> {
        // Without depth content no id has a kind. Such ids are not taken for cameras, so a tie
        // still returns them, while a loss returns none of them.
        if (!depth) return std::nullopt;
        const auto item = depth->item(id);
        if (!item) return std::nullopt;
        return item->kind;
    };
    std::vector<std::string> kept;
    for (const auto& id : items) {
        if (kindOf(id) != RaceItemKind::camera) kept.push_back(id);
    }
    switch (outcome) {
    case RaceOutcome::playerWin: return {};
    case RaceOutcome::tie: return kept;
    case RaceOutcome::rivalWin: break;
    }
    // After a loss, spare parts are spent to bring the other items back, and fireworks come back
    // either way. From camera, spare parts, fireworks and one race item, the fireworks and the
    // race item return; without the spare parts only the fireworks would.
    const bool spareParts = std::any_of(kept.begin(), kept.end(),
                                        [&](const std::string& id) { return kindOf(id) == RaceItemKind::spareParts; });
    std::vector<std::string> back;
    for (const auto& id : kept) {
        const auto kind = kindOf(id);
        if (kind == RaceItemKind::fireworks || (spareParts && kind != RaceItemKind::spareParts)) back.push_back(id);
    }
    return back;
}

// Builds the attempt from the state as it stands and changes nothing, so startRace can call it
// before any payment. Without depth content the experience and both origins stay empty.
RavuzUzov::RaceAttempt ProfileState::nextRaceAttempt(const std::string& id, std::uint64_t seed,
                                                     const std::string& vehicleID,
                                                     const std::vector<std::string>& itemIDs,
                                                     const RavuzUzov::GameContent& content) const {
    const auto owned = economy.vehicles.find(vehicleID);
    if (owned == economy.vehicles.end()) throw GameRuleError::notOwned();
    std::optional<std::int64_t> experience;
    std::optional<std::int64_t> proOrigin;
    std::optional<std::int64_t> legendOrigin;
    if (content.depth) {
        const auto& depth = *content.depth;
        experience = this->experience(depth.experience);
        if (isBuyable(depth, RavuzUzov::VehicleClass::pro)) {
            // The origin is the win count stored by the first start at which the class was
            // buyable. With 12 stored and 15 wins now, it is 12. With nothing stored it is 15, the
            // same number startRace goes on to store for this race.
            proOrigin = counter(counters, "bookFrom.pro").value_or(completedWins);
        }
        if (isBuyable(depth, RavuzUzov::VehicleClass::legend)) {
            legendOrigin = counter(counters, "bookFrom.legend").value_or(completedWins);
        }
    }
    return RavuzUzov::makeRaceAttempt(content, {id, seed, completedWins, vehicleID, owned->second, experience,
                                                itemIDs, proOrigin, legendOrigin});
}

// Finds the upcoming opponent without starting a race or storing an origin. The depth content is
// asked first; when it is absent or names no machine, the plain rival for the current win count is
// used.
RavuzUzov::RaceParticipant ProfileState::nextZeroMachine(const RavuzUzov::GameContent& content) const {
    const auto proOrigin = counter(counters, "bookFrom.pro").value_or(completedWins);
    if (content.depth) {
        std::optional<std::int64_t> legendOrigin;
        if (isBuyable(*content.depth, RavuzUzov::VehicleClass::legend)) {
            legendOrigin = counter(counters, "bookFrom.legend").value_or(completedWins);
        }
        if (auto machine = content.depth->zeroRival(completedWins, proOrigin, legendOrigin)) return *machine;
    }
    return RavuzUzov::rival(content, completedWins);
}

// Simulates the whole race at once and records it as the active one. All changes go into a copy
// that replaces the state in the last statement, so a throw from any step, such as a missing item
// after the payment, leaves the racer's state as it was.
void ProfileState::startRace(const Uuid& raceID, const std::string& vehicleID, std::uint64_t seed,
                             const std::vector<std::string>& itemIDs, const RavuzUzov::GameContent& content,
                             Timestamp now) {
    // A postcard keeps the id of its race after the race itself is folded away; reusing
    // that id would settle into a second postcard with the same id.
    const bool postcardHasID =
        std::any_of(album.begin(), album.end(), [&](const Postcard& card) { return card.id == raceID; });
    if (activeRaceID || races.contains(raceID) || postcardHasID) {
        throw StorageError::invalid("A race is active or its ID was used.");
    }
    if (!economy.vehicles.contains(vehicleID)) throw GameRuleError::notOwned();

    ProfileState next = *this;
    const std::int64_t wins = completedWins;
    // Must come before the origin counters are stored below. Both places use the same win count,
    // so the attempt and the counters agree even on the first race with a buyable class.
    auto attempt = next.nextRaceAttempt(raceID.text(), seed, vehicleID, itemIDs, content);
    auto result = RavuzUzov::RaceSimulation::run(attempt);
    // Progression is decided here and saved with the race; settleRace applies this captured
    // decision and does not work it out again.
    const auto progression = RavuzUzov::progressionDecision(content, result.summary.outcome, wins);
    next.economy.payForRace(raceID, vehicleID, RavuzUzov::EconomyState::meterUnits(wins), countsOf(itemIDs));
    // Takes one piece for each entry in the list. With one piece in stock and the id listed twice,
    // the first pass erases the entry and the second throws notOwned. Erasing at one keeps zero
    // amounts out of the inventory.
    for (const auto& itemID : itemIDs) {
        const auto pit = next.inventory.find(itemID);
        if (pit == next.inventory.end() || pit->second <= 0) throw GameRuleError::notOwned();
        if (pit->second == 1) {
            next.inventory.erase(pit);
        } else {
            --pit->second;
        }
    }
    if (content.depth) {
        // try_emplace keeps an origin that is already stored, so only the first start with the
        // class buyable sets it and later races do not move it.
        if (isBuyable(*content.depth, RavuzUzov::VehicleClass::pro)) next.counters.try_emplace("bookFrom.pro", wins);
        if (isBuyable(*content.depth, RavuzUzov::VehicleClass::legend)) {
            next.counters.try_emplace("bookFrom.legend", wins);
        }
    }
    const auto tier = RavuzUzov::event(content, wins).tier;

    SavedRace race;
    race.id = raceID;
    race.attempt = std::move(attempt);
    race.summary = result.summary;
    // The summary has to be copied before this move, and the attempt is moved only after the
    // simulation has run on it.
    race.activeResult = std::move(result);
    race.progression = progression;
    if (!itemIDs.empty()) race.items = itemIDs;
    race.winsAtStart = wins;
    race.capturedTier = tier;
    race.startedAt = now;
    // The result has just come from running this very attempt, so it can be had again by
    // simulating.
    race.timelineIsDerived = true;
    next.races[raceID] = std::move(race);
    // recordWinCounters walks this list backwards to find the race before, so ids have to be added
    // in the order of the starts.
    next.history.raceOrder.push_back(raceID);
    next.activeRaceID = raceID;
    next.selectedVehicleID = vehicleID;
    *this = std::move(next);
}

// Checks everything that concerns the items and then hands over to startRace, which does the
// paying and the removal from the inventory. The order of the checks decides which error is
// reported when several apply.
void ProfileState::startRaceWithItems(const ProfileCommand::StartRaceWithItems& command,
                                      const RavuzUzov::GameContent& content, Timestamp now) {
    const auto& ids = command.items;
    const std::string first = ids.empty() ? std::string() : ids.front();
    if (!content.depth || content.versions.simulation < 2) throw GameRuleError::unknownItem(first);
    const auto& depth = *content.depth;
    // The ids must be distinct entries of the catalogue, so a list longer than the catalogue
    // cannot be valid. It is turned away before the set below is built.
    if (ids.empty() || ids.size() > depth.items.size()) throw GameRuleError::tooManyItems();
    if (completedWins < depth.itemRules.opensAtCompletedWins) throw GameRuleError::locked();
    if (std::set<std::string>(ids.begin(), ids.end()).size() != ids.size()) throw GameRuleError::tooManyItems();
    std::int64_t raceKind = 0;
    bool camera = false;
    for (const auto& id : ids) {
        const auto item = requireItem(depth, id);
        if (item.kind == RaceItemKind::race) ++raceKind;
        if (item.kind == RaceItemKind::camera) camera = true;
    }
    // Only items of kind race take up slots. With two slots, two race items and a camera pass,
    // while three race items do not.
    if (raceKind > itemSlotCount(content)) throw GameRuleError::tooManyItems();
    for (const auto& id : ids) {
        if (!ownsItem(id)) throw GameRuleError::notOwned();
    }
    // A race with a camera adds a postcard when it is settled, so room in the album is required
    // before anything is paid.
    if (camera && album.size() >= Postcard::albumCapacity) throw GameRuleError::albumFull();
    startRace(command.raceID, command.vehicleID, command.seed, ids, content, now);
}

// Closes the active race by applying what was captured at its start. Settling a race again changes
// nothing and answers "settledRace" instead of "settleRace", so a repeated command gives no second
// refund, trophy or win. As in startRace, the work is done on a copy that is assigned last.
ProfileState::CommandResult ProfileState::settleRace(const Uuid& raceID, const Uuid& commandID,
                                                     const RavuzUzov::GameContent& content, Timestamp now) {
    const auto found = races.find(raceID);
    if (found == races.end()) throw StorageError::invalid("Unknown race.");
    const auto related = raceID.text();
    if (found->second.isSettled()) return {"settledRace", related};
    // The captured decision holds a final win count that is assigned below, not added. Had the
    // wins changed since the start, that assignment would overwrite the change.
    if (activeRaceID != raceID || completedWins != found->second.winsAtStart) {
        throw StorageError::invalid("Invalid settlement order.");
    }

    ProfileState next = *this;
    SavedRace race = found->second;
    const auto returned = raceItemsExcludingCamera(race.items.value_or(std::vector<std::string>{}),
                                                   race.summary.outcome, content);
    const auto counts = countsOf(returned);
    bool recorded = false;
    if (race.progression.refundsCharge) {
        // A tie refills what the race paid, never more: the race's own payment receipt
        // holds that amount (the meter at the start), whatever the meter is now.
        auto paid = RavuzUzov::EconomyState::meterUnits(race.winsAtStart);
        // If no receipt of kind race is found under this id, the amount computed from the wins at
        // the start stands, by the same formula startRace pays with.
        const auto payment = next.economy.receipts.find(raceID);
        if (payment != next.economy.receipts.end() && payment->second.kind == RavuzUzov::EconomyReceipt::Kind::race) {
            paid = payment->second.charge;
        }
        // The refund takes the returned items along with the charge, which is why returnItems is
        // called only in the other branch.
        recorded = next.economy.refundTie(raceID, commandID, paid, counts);
    } else if (counts) {
        recorded = next.economy.returnItems(raceID, *counts, commandID);
    }
    // The inventory follows the economy: pieces are added only when it reports the return as
    // recorded. The increment also creates again an entry that startRace erased with its last
    // piece.
    if (recorded) {
        for (const auto& id : returned) ++next.inventory[id];
    }

    if (race.progression.trophyCourseID) {
        const auto& course = *race.progression.trophyCourseID;
        const std::string raceTrophy = "race:" + related;
        next.trophies[raceTrophy] = SavedTrophy{raceTrophy, raceID, course, std::nullopt, now};
        // A tier trophy is keyed by the tier alone, for instance "tier:3", and try_emplace keeps
        // the one earned first. The race trophy above is keyed by race, so each race has its own.
        if (const auto tier = race.progression.completedTier) {
            const std::string tierTrophy = "tier:" + std::to_string(*tier);
            next.trophies.try_emplace(tierTrophy, SavedTrophy{tierTrophy, raceID, course, *tier, now});
        }
    }
    next.completedWins = race.progression.completedWins;

    race.settledAt = now;
    // The full result is held only while the race is unsettled; the summary and the attempt stay.
    // With no result left, the derived flag has to be cleared too.
    race.activeResult.reset();
    race.timelineIsDerived = false;
    next.races[raceID] = race;
    next.activeRaceID.reset();
    next.recordWinCounters(race);

    if (race.tookCamera(&content)) {
        const auto& vehicleID = race.attempt.player.vehicleID;
        // The postcard shows the vehicle's look and shine at settlement, not at the start. A
        // vehicle without an entry passes nullopt, which stays distinct from an empty look or a
        // shine of zero.
        const auto look = next.vehicleLooks.find(vehicleID);
        const auto shineLevel = next.shine.find(vehicleID);
        next.album.emplace_back(
            race, now,
            look == next.vehicleLooks.end() ? std::nullopt
                                            : std::optional<std::map<std::string, std::string>>(look->second.equipped),
            look == next.vehicleLooks.end() ? std::nullopt : look->second.number,
            shineLevel == next.shine.end() ? std::nullopt : std::optional<std::int64_t>(shineLevel->second));
    }
    *this = std::move(next);
    return {"settleRace", related};
}

// Raises the sticker counters that one won race can earn; ties and losses raise none. One win can
// count towards several goals.
void ProfileState::recordWinCounters(const SavedRace& race) {
    const auto& summary = race.summary;
    if (summary.outcome != RaceOutcome::playerWin) return;

    // Rematch: the nearest earlier settled race was lost to the rival.
    const auto& order = history.raceOrder;
    auto position = std::find(order.begin(), order.end(), race.id);
    // A reverse iterator points at the element before its base, so the race itself is skipped: for
    // order A, B, C and race C, the walk visits B and then A.
    for (auto it = std::make_reverse_iterator(position); it != order.rend(); ++it) {
        const auto earlier = races.find(*it);
        // Races no longer kept or not settled are passed over. The first settled one decides and
        // ends the walk, so a tie just before this win means no rematch, even if a loss lies
        // further back.
        if (earlier == races.end() || !earlier->second.isSettled()) continue;
        if (earlier->second.summary.outcome == RaceOutcome::rivalWin) incrementCounter(StickerGoal::rematchWins);
        break;
    }

    // The margin is strict: finishing at 41.20 against 41.25 counts, at 41.00 against 41.25 does
    // not.
    if (summary.rivalFinishTime - summary.playerFinishTime < 0.1) incrementCounter(StickerGoal::whiskerWins);

    const auto& player = summary.playerSections;
    const auto& rival = summary.rivalSections;
    if (player.empty()) return;
    // Reaching the end of the shorter list means the player was ahead after every section
    // compared. Equal times end the loop without counting.
    for (std::size_t i = 0;; ++i) {
        if (i >= rival.size() || i >= player.size()) {
            incrementCounter(StickerGoal::wireToWireWins);
            break;
        }
        if (!(rival[i].finishTime > player[i].finishTime)) break;
    }
    // The rival led after the last section but one, yet the player won, so the pass came in the
    // final section. For example, 30.2 against 30.0 there counts. At least two sections are needed
    // for the index, and equal lengths make the two entries the same section.
    if (player.size() >= 2 && rival.size() == player.size() &&
        player[player.size() - 2].finishTime > rival[rival.size() - 2].finishTime) {
        incrementCounter(StickerGoal::latePasses);
    }
}

}  // namespace RacerStorage
