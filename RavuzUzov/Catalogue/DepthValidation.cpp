/*
 * Checks the garage, items, experience, seasons and buyable classes of the depth tables, then runs
 * the cosmetic and sticker sections. The sections share nothing but the issue list, which travels
 * by reference and grows in call order. Within a section, a failed check usually lets the next one
 * run; an early return or continue appears where later checks would read data the failed one was
 * guarding. The game content supplies the vehicles that standard garage entries must match and the
 * event count that seasons must match.
 */
#include "RavuzUzov/Catalogue/DepthValidation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Catalogue/DepthContent.h"
#include "RavuzUzov/Catalogue/DepthNumbers.h"
#include "RavuzUzov/Catalogue/DepthValidationSteps.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RavuzUzov {

namespace DepthValidationSteps {

namespace {

// Turns the exceptions of validate() into a yes or no, so a bad set of statistics becomes one
// issue and the remaining checks still run.
bool throwsWhenValidated(const VehicleStatistics& statistics) {
    try {
        statistics.validate();
        return false;
    } catch (...) {
        // The error's contents never reach the message.
        return true;
    }
}

// One lower field is enough: a stage that gains speed but loses handling counts as lowering. Equal
// values pass.
bool lowersAStatistic(const VehicleStatistics& stage, const VehicleStatistics& previous) {
    // A NaN on either side compares false: it does not count as lower.
    return stage.speed < previous.speed || stage.acceleration < previous.acceleration ||
           stage.handling < previous.handling || stage.ruggedness < previous.ruggedness;
}

// Prices must be valid and strictly rising: 100, 200, 300 passes, while 100, 200, 200 fails at the
// second entry because equal neighbours do not rise. An empty list passes, so callers must check
// the length themselves.
bool pricesRise(const std::vector<std::int64_t>& prices) {
    for (std::size_t i = 0; i < prices.size(); ++i) {
        if (!isValidPrice(prices[i])) return false;
        if (i + 1 < prices.size() && !(prices[i] < prices[i + 1])) return false;
    }
    return true;
}

void checkVehicle(const GarageVehicle& vehicle, const GameContent& game, std::vector<ContentIssue>& issues) {
    const std::string name = "Garage vehicle " + vehicle.id;
    // The identifier must be the class prefix followed by the body name. This check also
    // establishes that there is at least one stage and five levels in all, which the price and
    // stage rules below build on.
    const bool identity = garageBodyNames().contains(vehicle.body) &&
                          vehicle.id == std::string(idPrefix(vehicle.vehicleClass)) + vehicle.body &&
                          vehicle.version >= 1 && isValidPrice(vehicle.pricePoints) && !vehicle.stages.empty() &&
                          vehicle.levelCount() == 5;
    if (!identity) {
        addError(issues, name + " has an invalid identity, price, or level count.");
        // Without a sound identity the remaining messages would be about an entry that cannot be
        // placed, so one issue is enough.
        return;
    }
    if (!pricesRise(vehicle.levelPrices())) addError(issues, name + ": each level must cost more than the one before.");
    if (throwsWhenValidated(vehicle.base)) addError(issues, name + " has an invalid base.");

    // Each stage is compared with the one before it, and the first with the base, so statistics
    // may stay level or grow along the whole chain.
    VehicleStatistics previous = vehicle.base;
    for (const auto& stage : vehicle.stages) {
        if (throwsWhenValidated(stage.maximum)) addError(issues, name + " has an invalid maximum.");
        // A stage without upgrade prices is reported under the same message as one that lowers a
        // statistic.
        if (stage.upgradePrices.empty() || lowersAStatistic(stage.maximum, previous)) {
            addError(issues, name + ": a stage must not lower a statistic.");
        }
        previous = stage.maximum;
    }

    // Classes other than standard have no counterpart in the game's vehicles. They end here, after
    // the check that none of their stages carries an unlock of its own.
    if (vehicle.vehicleClass != VehicleClass::standard) {
        const bool unlocked = std::any_of(vehicle.stages.begin(), vehicle.stages.end(),
                                          [](const UpgradeStage& stage) { return stage.unlock.has_value(); });
        if (unlocked) addError(issues, name + ": a class's levels open with the class.");
        return;
    }
    const auto today = std::find_if(game.vehicles.begin(), game.vehicles.end(),
                                    [&](const VehicleDefinition& v) { return v.id == vehicle.id; });
    // The two-stage test comes before the code below reads stages[0] and stages[1]; without the
    // return those indexes might not exist.
    if (today == game.vehicles.end() || vehicle.stages.size() != 2) {
        addError(issues, name + " must extend today's vehicle with one Turbo stage.");
        return;
    }
    const auto& first = vehicle.stages[0];
    // The first stage has to repeat the game's vehicle field by field and be open from the start,
    // so a change to that vehicle's price, version or statistics must be made in both tables.
    const bool sameAsToday = vehicle.pricePoints == today->pricePoints && vehicle.version == today->version &&
                             vehicle.base == today->base && first.maximum == today->maximum &&
                             first.upgradePrices == today->upgradePrices && !first.unlock;
    if (!sameAsToday) addError(issues, name + ": levels 1\u20133 must be today's prices and statistics exactly.");
    if (!vehicle.stages[1].unlock) addError(issues, name + ": the Turbo levels open with Zero's Gold Cup.");
}

// Adds field by field into the running sum. A field added to RaceModifiers must be added here too,
// or the combined limit check in checkItems would overlook it.
void add(RaceModifiers& sum, const RaceModifiers& more) {
    sum.launch = sum.launch + more.launch;
    sum.corner = sum.corner + more.corner;
    sum.rough = sum.rough + more.rough;
    sum.floor = sum.floor + more.floor;
    sum.straight = sum.straight + more.straight;
}

template <class T>
bool hasDuplicates(const std::vector<T>& values) {
    // The set keeps one copy of equal values, so three entries with one repeated leave two and the
    // sizes differ. The element type needs an ordering.
    const std::set<T> distinct(values.begin(), values.end());
    return distinct.size() != values.size();
}

void checkItems(const DepthContent& depth, std::vector<ContentIssue>& issues) {
    std::vector<std::string> ids;
    for (const auto& item : depth.items) ids.push_back(item.id);
    checkIdentifiers(ids, "item", issues);
    if (depth.items.empty()) addError(issues, "Content version 2 needs the race-day items.");

    // The player's sum starts at the experience cap because the level bonus approaches it. Adding
    // all race items on top gives a total that does not depend on which items fit into the slots.
    RaceModifiers childSum = depth.experience.cap;
    RaceModifiers rivalSum;
    for (const auto& item : depth.items) {
        const std::string name = "Item " + item.id;
        if (!isValidPrice(item.pricePoints)) addError(issues, name + " has an invalid price.");
        if (Text::isBlank(item.words) || Text::characterCount(item.words) > 40) addError(issues, name + " needs short words.");
        const auto& rival = item.rival;
        // A rival effect may touch launch only, and only downwards: a launch of -0.1 meets the
        // sign rule, 0.1 does not. Corner, rough, floor and straight must be exactly zero.
        const bool withinRules = item.player.isWithinItemLimits() && rival.isWithinItemLimits() && rival.corner == 0 &&
                                 rival.rough == 0 && rival.floor == 0 && rival.straight == 0 && !(rival.launch > 0);
        if (!withinRules) addError(issues, name + " has an effect outside the rules.");
        // An absent list is accepted, but a list that is present must name at least one style and
        // none twice.
        if (item.helps && (item.helps->empty() || hasDuplicates(*item.helps))) {
            addError(issues, name + " has invalid course styles.");
        }
        const bool neutral = item.player.isNeutral() && rival.isNeutral();
        // Items of other kinds must be neutral and skip the sums, since they take no slot in a
        // race.
        if (item.kind != RaceItemKind::race) {
            if (!neutral) addError(issues, name + " takes no slot and cannot change the race.");
            continue;
        }
        if (neutral) addError(issues, name + " must change the race.");
        if (item.player.launch < 0) addError(issues, name + " cannot slow the child.");
        add(childSum, item.player);
        add(rivalSum, rival);
    }
    // Items that each respect the limits can still exceed them together, so the sums are tested as
    // well as the single items.
    if (!childSum.isWithinItemLimits() || !rivalSum.isWithinItemLimits()) {
        addError(issues, "Experience and items together exceed the rules' limits.");
    }

    const auto& rules = depth.itemRules;
    // The first slot step must begin at level 1, so every level from 1 up has a slot count. The
    // empty test stands before front(), which needs an element.
    bool valid = rules.maximumOwned >= 1 && rules.maximumOwned <= ItemRules::ownedLimit && rules.opensAtCompletedWins >= 0 &&
                 !rules.slots.empty() && rules.slots.front().fromLevel == 1;
    for (std::size_t i = 0; valid && i + 1 < rules.slots.size(); ++i) {
        // Level and slot count must both rise from step to step. Steps of 1 slot from level 1 and
        // 2 slots from level 5 pass; 1 slot at both levels fails.
        valid = rules.slots[i].fromLevel < rules.slots[i + 1].fromLevel && rules.slots[i].slots < rules.slots[i + 1].slots;
    }
    for (const auto& step : rules.slots) valid = valid && step.slots >= 1;
    if (valid) {
        // Because slots rise, the last step holds the largest count, and there must be at least
        // that many race items to fill it. This runs only while the rules are valid, so back() has
        // an element.
        const auto raceItems = std::count_if(depth.items.begin(), depth.items.end(),
                                             [](const RaceItem& item) { return item.isRaceKind(); });
        valid = static_cast<std::int64_t>(raceItems) >= rules.slots.back().slots;
    }
    if (!valid) addError(issues, "Invalid item rules.");
}

void checkExperience(const DepthContent& depth, std::vector<ContentIssue>& issues) {
    const auto& rules = depth.experience;
    // ExperienceRules relies on these bounds: a positive halfLevel keeps bonusFraction from
    // dividing zero by zero at level 1, and a non-negative stepGrowth keeps level starts from
    // falling. The limit on win also bounds tie and loss, which may not exceed it.
    const bool valid = rules.win >= rules.tie && rules.tie >= rules.loss && rules.loss >= 1 && rules.firstStep >= 1 &&
                       rules.firstStep <= 1'000'000 && rules.stepGrowth >= 0 && std::isfinite(rules.halfLevel) &&
                       rules.halfLevel > 0 && rules.win <= 10'000 && rules.zeroPerShowdown >= 1;
    if (!valid) addError(issues, "Invalid experience rules.");
    if (!rules.cap.isWithinItemLimits() || rules.cap.launch < 0) addError(issues, "The experience cap is outside the rules.");

    // Labels must start at level 1 and rise strictly, because ExperienceRules::label searches from
    // the end and takes the first entry that fits.
    bool labels = !rules.labels.empty() && rules.labels.front().fromLevel == 1;
    for (std::size_t i = 0; labels && i < rules.labels.size(); ++i) {
        const auto& label = rules.labels[i];
        if (i + 1 < rules.labels.size() && !(label.fromLevel < rules.labels[i + 1].fromLevel)) labels = false;
        if (Text::isBlank(label.name) || Text::characterCount(label.name) > 40) labels = false;
    }
    if (!labels) addError(issues, "Invalid experience labels.");
}

// 12.0 passes; 12.5 rounds to 13 and fails.
bool isWholeNumber(double value) {
    // std::round rounds halves away from zero; a NaN equals nothing.
    return std::round(value) == value;
}

void checkSeasons(const DepthContent& depth, const GameContent& game, std::vector<ContentIssue>& issues) {
    const auto eventCount = static_cast<std::int64_t>(game.events.size());
    if (depth.seasons.showdownsPerSeason != eventCount || !(depth.seasons == SeasonRules::standard())) {
        addError(issues, "Invalid season rules.");
    }
    const auto& book = depth.zeroSeasonBook;
    // A wrong book is reported but its seasons are still checked below, so their issues appear in
    // the same run.
    if (book.firstSeason != 2 || book.seasons.empty() || book.seasons.size() > 1000) {
        addError(issues, "Invalid season book.");
    }
    for (std::size_t i = 0; i < book.seasons.size(); ++i) {
        // Past the 64-bit range the numbering stops at the largest value; the book is
        // already reported, since its first season must be 2.
        const std::string name = "Season " + std::to_string(saturatingAdd(book.firstSeason, static_cast<std::int64_t>(i)));
        const auto& season = book.seasons[i];
        // Each season needs one machine for each event; with another count its machines are not
        // examined.
        if (static_cast<std::int64_t>(season.size()) != eventCount) {
            addError(issues, name + " needs a machine per showdown.");
            continue;
        }
        for (const auto& machine : season) {
            // The size test must stay ahead of the indexing below, which reads four entries.
            bool valid = garageVehicleIDs().contains(machine.vehicleID) && machine.statistics.size() == 4;
            if (valid) {
                const auto& s = machine.statistics;
                valid = !throwsWhenValidated(VehicleStatistics{s[0], s[1], s[2], s[3]}) &&
                        std::all_of(s.begin(), s.end(), isWholeNumber);
            }
            if (!valid) addError(issues, name + " has an invalid machine.");
        }
    }
    const auto& classes = depth.buyableClasses;
    // The standard class must always be buyable, and no class may be listed twice.
    if (std::find(classes.begin(), classes.end(), VehicleClass::standard) == classes.end() || hasDuplicates(classes)) {
        addError(issues, "Invalid buyable classes.");
    }
    if (depth.seasonBookCap() < 2) addError(issues, "The season book's cap must be at least season 2.");
}

}  // namespace

void checkGarageItemsAndSeasons(const DepthContent& depth, const GameContent& game, std::vector<ContentIssue>& issues) {
    std::vector<std::string> ids;
    for (const auto& vehicle : depth.garage) ids.push_back(vehicle.id);
    checkIdentifiers(ids, "garage vehicle", issues);
    const std::set<std::string> distinct(ids.begin(), ids.end());
    // The set hides repeats, so the size is tested too: thirteen entries with one repeated would
    // still give the right set.
    if (depth.garage.size() != 12 || distinct != garageVehicleIDs()) {
        addError(issues, "The garage must hold the four bodies in each of the three classes.");
    }
    for (const auto& vehicle : depth.garage) checkVehicle(vehicle, game, issues);
    checkItems(depth, issues);
    checkExperience(depth, issues);
    checkSeasons(depth, game, issues);
}

}  // namespace DepthValidationSteps

std::vector<ContentIssue> validateDepthContent(const DepthContent& depth, const GameContent& game) {
    using namespace DepthValidationSteps;
    std::vector<ContentIssue> issues;
    // The order of these calls is the order of the issues in the result.
    checkGarageItemsAndSeasons(depth, game, issues);
    checkCosmeticIdentifiers(depth, issues);
    checkStickerIdentifiers(depth, issues);
    checkCosmeticsAndShine(depth, issues);
    checkStickersAndThemes(depth, game, issues);
    return issues;
}

}  // namespace RavuzUzov
