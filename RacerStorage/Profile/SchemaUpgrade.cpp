// Lifting older states to the current schema. Each step rebuilds what the newer schema
// adds, folds to the live limits and validates; the racer's trophies, race record and
// course wins must come through unchanged, or the upgrade is refused rather than altering
// them.

#include <algorithm>
#include <tuple>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

// Orders ids by a date, ties broken by the UUID's text.
template <class Map, class DateOf>
std::vector<Uuid> orderedByDate(const Map& map, DateOf dateOf) {
    std::vector<std::tuple<double, std::string, Uuid>> keyed;
    keyed.reserve(map.size());
    for (const auto& [id, value] : map) keyed.emplace_back(dateOf(value).secondsSinceReference, id.text(), id);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<Uuid> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(std::get<2>(entry));
    return out;
}

std::int64_t trophyCount(const ProfileState& state) {
    const auto cups = state.cupCounts();
    std::int64_t total = state.totalCourseWins();
    for (const auto count : {cups.bronze, cups.silver, cups.champion}) total = RavuzUzov::saturatingAdd(total, count);
    return total;
}

}  // namespace

ProfileState::Upgrade ProfileState::upgradedFromSchema2() const {
    if (schemaVersion >= 3) return {*this, {}};
    if (schemaVersion < 2) throw StorageError::unsupportedSchema();
    validate();
    ProfileState next = *this;
    next.schemaVersion = 3;
    next.history = ProfileHistory{};
    next.history.receiptOrder =
        orderedByDate(next.transactions, [](const MutationReceipt& receipt) { return receipt.committedAt; });
    next.history.raceOrder = orderedByDate(next.races, [](const SavedRace& race) { return race.startedAt; });
    auto folded = next.recordHistoryInPlace();
    next.validate();
    return {std::move(next), std::move(folded)};
}

ProfileState::Upgrade ProfileState::upgradedToCurrentSchema() const {
    if (schemaVersion == currentSchemaVersion) return {*this, {}};
    if (schemaVersion < 2 || schemaVersion > currentSchemaVersion) throw StorageError::unsupportedSchema();
    auto upgrade = upgradedFromSchema2();
    auto& next = upgrade.state;
    next.validate();
    next.schemaVersion = currentSchemaVersion;
    // Race trophies of folded races go: their wins live on in the folded tallies.
    std::erase_if(next.trophies, [&](const auto& entry) {
        return !entry.second.tier && !next.races.contains(entry.second.raceID);
    });
    auto folded = next.recordHistoryInPlace();
    upgrade.foldedReceipts.insert(upgrade.foldedReceipts.end(), folded.begin(), folded.end());
    next.validate();

    const char* changed = "The upgrade would change the trophies.";
    if (trophyCount(next) != trophyCount(*this)) throw StorageError::invalid(changed);
    if (next.raceRecord() != raceRecord()) throw StorageError::invalid(changed);
    if (next.courseWins() != courseWins()) throw StorageError::invalid(changed);
    return upgrade;
}

}  // namespace RacerStorage
