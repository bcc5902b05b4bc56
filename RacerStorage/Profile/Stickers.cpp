// Sticker progress of a racer: the value of every goal, the award pass that stores newly
// reached rungs with their reward cosmetics, and the sticker-book order of award keys.
//
// The award pass is bounded: it never stores a key that would take `stickers` past
// 10,000 keys or a reward that would take `ownedCosmetics` past 1,000 (those rungs wait),
// and it walks a ladder only up to the first rung it may not store. A tiny step on a huge
// goal value therefore costs at most as many steps as keys can be stored, and the pass
// can never produce a state that validation refuses.

#include <algorithm>
#include <tuple>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"

namespace RacerStorage {

using RavuzUzov::saturatingAdd;
using RavuzUzov::StickerGoal;

namespace {

// A counter that was not yet incremented has no entry and reads as 0; looking it up with find adds
// no entry either.
std::int64_t counterValue(const std::map<std::string, std::int64_t>& counters, const char* key) {
    const auto found = counters.find(key);
    return found == counters.end() ? 0 : found->second;
}

}  // namespace

// Adds one to the stored counter behind a goal. A goal for which counterKey gives no key is left
// alone without an error. stickerProgress reads these counters by literal key, so a key changed on
// one side alone would go on counting without showing in the progress.
void ProfileState::incrementCounter(StickerGoal goal) {
    const auto key = RavuzUzov::counterKey(goal);
    if (!key) return;
    const auto found = counters.find(*key);
    // The sum is checked before anything is written: a counter at INT64_MAX throws here and keeps
    // its value.
    const auto sum = RavuzUzov::checkedAdd(found == counters.end() ? 0 : found->second, 1);
    if (!sum) throw StorageError::invalid("Balance overflow.");
    counters[*key] = *sum;
}

// Works out a goal's value afresh from the racer's state at each call, through the lambdas below,
// and changes nothing. Sums over several entries saturate, so a huge state gives INT64_MAX and not
// a wrapped negative number that would fall below every rung.
std::int64_t ProfileState::stickerProgress(StickerGoal goal, const RavuzUzov::GameContent& content) const {
    using RavuzUzov::EffortLevel;
    using RavuzUzov::MathOperation;
    // Adds up the attempted counts of the practice selections that the predicate accepts. Attempts
    // of 5, 7 and 3 in three matching selections give 15.
    const auto attempted = [&](auto matches) {
        std::int64_t total = 0;
        for (const auto& selection : RavuzUzov::PracticeSelection::allCases()) {
            if (matches(selection)) total = saturatingAdd(total, statistics.counts(selection).attempted);
        }
        return total;
    };
    const auto ofOperation = [&](MathOperation operation) {
        return attempted([&](const auto& s) { return s.operation == operation; });
    };
    const auto ofLevel = [&](EffortLevel level) { return attempted([&](const auto& s) { return s.level == level; }); };
    // Gives a pointer into `races`, or nullptr when no race is active or the active id has no
    // entry there, so callers must test it before use.
    const auto activeRace = [&]() -> const SavedRace* {
        if (!activeRaceID) return nullptr;
        const auto found = races.find(*activeRaceID);
        return found == races.end() ? nullptr : &found->second;
    };
    // Net uses of the listed items: used, less returned, less one while the active race carries
    // the item. With 5 used, 1 returned and the item in the active race, the result is 5 - 1 - 1 =
    // 3. An id listed twice would be counted twice.
    const auto itemsUsed = [&](const std::vector<std::string>& ids) {
        const auto tallies = itemTallies();
        const auto* active = activeRace();
        std::int64_t total = 0;
        for (const auto& id : ids) {
            const auto tally = tallies.find(id);
            if (tally == tallies.end()) continue;
            const std::int64_t riding =
                active && active->items && std::find(active->items->begin(), active->items->end(), id) != active->items->end()
                    ? 1
                    : 0;
            const auto used = RavuzUzov::checkedSub(tally->second.used, tally->second.returned);
            // A subtraction that overflows leaves no value and counts as 0. A negative net is
            // raised to 0 as well, so one item's odd tally cannot reduce the total of the others:
            // 1 used, 1 returned and 1 riding would otherwise add -1.
            const auto net = used ? RavuzUzov::checkedSub(*used, riding) : std::nullopt;
            total = saturatingAdd(total, std::max<std::int64_t>(0, net.value_or(0)));
        }
        return total;
    };
    // Walks the courses of the content and looks up their wins, because the style is known only
    // there. Wins on a course that the content does not list are left out here, though
    // coursesWithTrophy and biggestShelf still see them.
    const auto winsInStyle = [&](RavuzUzov::CourseStyle style) {
        const auto wins = courseWins();
        std::int64_t total = 0;
        for (const auto& definition : content.courses) {
            if (definition.style != style) continue;
            const auto found = wins.find(definition.course.id);
            if (found != wins.end()) total = saturatingAdd(total, found->second);
        }
        return total;
    };
    const auto countVehicles = [&](auto matches) {
        return static_cast<std::int64_t>(
            std::count_if(economy.vehicles.begin(), economy.vehicles.end(), [&](const auto& v) { return matches(v.first); }));
    };
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the rest of the text.
    const auto startsWith = [](const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; };

    switch (goal) {
    case StickerGoal::answers: return statistics.total().attempted;
    case StickerGoal::additionAnswers: return ofOperation(MathOperation::addition);
    case StickerGoal::subtractionAnswers: return ofOperation(MathOperation::subtraction);
    case StickerGoal::multiplicationAnswers: return ofOperation(MathOperation::multiplication);
    case StickerGoal::divisionAnswers: return ofOperation(MathOperation::division);
    // One attempt is enough for an operation to count, so the value cannot exceed the number of
    // operations.
    case StickerGoal::operationsTried: {
        std::int64_t tried = 0;
        for (const auto operation : RavuzUzov::allMathOperations) tried += ofOperation(operation) >= 1 ? 1 : 0;
        return tried;
    }
    case StickerGoal::mediumAnswers: return ofLevel(EffortLevel::medium);
    case StickerGoal::difficultAnswers: return ofLevel(EffortLevel::difficult);
    case StickerGoal::corrections: return statistics.total().completedCorrections;
    case StickerGoal::reviewsRight: return counterValue(counters, "reviews.right");
    // Counts races won by either side and leaves ties out. An active race whose summary outcome is
    // not a tie adds one more: 4 player wins, 3 rival wins and such a race give 8.
    case StickerGoal::meterFills: {
        const auto record = raceRecord();
        const auto* active = activeRace();
        return saturatingAdd(saturatingAdd(record.playerWins, record.zeroWins),
                             active && active->summary.outcome != RavuzUzov::RaceOutcome::tie ? 1 : 0);
    }
    // Integer division drops the units that do not yet make up a whole point.
    case StickerGoal::lifetimeCoins: return economy.lifetimePointsUnits / RavuzUzov::EconomyState::pointsUnitsPerPoint;
    case StickerGoal::races: {
        const auto record = raceRecord();
        return saturatingAdd(saturatingAdd(record.playerWins, record.zeroWins), record.ties);
    }
    case StickerGoal::wins: return raceRecord().playerWins;
    case StickerGoal::ties: return raceRecord().ties;
    case StickerGoal::clearWins: return winsInStyle(RavuzUzov::CourseStyle::clear);
    case StickerGoal::turnsWins: return winsInStyle(RavuzUzov::CourseStyle::turns);
    case StickerGoal::roughWins: return winsInStyle(RavuzUzov::CourseStyle::rough);
    case StickerGoal::mixedWins: return winsInStyle(RavuzUzov::CourseStyle::mixed);
    case StickerGoal::rematchWins: return counterValue(counters, "wins.rematch");
    case StickerGoal::whiskerWins: return counterValue(counters, "wins.whisker");
    case StickerGoal::wireToWireWins: return counterValue(counters, "wins.wireToWire");
    case StickerGoal::latePasses: return counterValue(counters, "wins.latePass");
    case StickerGoal::bubbleBlasters: return itemsUsed({"bubble-blaster"});
    case StickerGoal::vehiclesOwned: return static_cast<std::int64_t>(economy.vehicles.size());
    case StickerGoal::todaysVehiclesOwned:
        return countVehicles([](const std::string& id) {
            return id == "balanced" || id == "speed" || id == "handling" || id == "rugged";
        });
    case StickerGoal::proVehiclesOwned: return countVehicles([&](const std::string& id) { return startsWith(id, "pro-"); });
    case StickerGoal::legendVehiclesOwned:
        return countVehicles([&](const std::string& id) { return startsWith(id, "legend-"); });
    case StickerGoal::highestUpgrade: {
        std::int64_t highest = 0;
        for (const auto& [id, levels] : economy.vehicles) highest = std::max(highest, levels.highest());
        return highest;
    }
    case StickerGoal::itemsUsed: {
        std::vector<std::string> ids;
        for (const auto& [id, tally] : itemTallies()) ids.push_back(id);
        return itemsUsed(ids);
    }
    case StickerGoal::bronzeCups: return cupCounts().bronze;
    case StickerGoal::silverCups: return cupCounts().silver;
    case StickerGoal::topCups: return cupCounts().champion;
    // Integer division counts full seasons only: if a season had 4 showdowns, 11 completed wins
    // would give 2.
    case StickerGoal::seasonsFinished:
        return completedWins / RavuzUzov::SeasonRules::standard().showdownsPerSeason;
    case StickerGoal::coursesWithTrophy: return static_cast<std::int64_t>(courseWins().size());
    // Takes the largest single pile and does not add them up: course wins of 3 and 7 with cups of
    // 5, 2 and 1 give 7.
    case StickerGoal::biggestShelf: {
        std::int64_t biggest = 0;
        for (const auto& [course, wins] : courseWins()) biggest = std::max(biggest, wins);
        const auto cups = cupCounts();
        return std::max({biggest, cups.bronze, cups.silver, cups.champion});
    }
    // A yes-or-no goal: one look with paint gives 1, and further painted vehicles do not raise it.
    case StickerGoal::paintsWorn:
        return std::any_of(vehicleLooks.begin(), vehicleLooks.end(),
                           [](const auto& look) { return look.second.equipped.contains("paint"); })
                   ? 1
                   : 0;
    case StickerGoal::highestShine: {
        std::int64_t highest = 0;
        for (const auto& [id, level] : shine) highest = std::max(highest, level);
        return highest;
    }
    case StickerGoal::level:
        if (!content.depth) return 0;
        return experienceProgress(content.depth->experience).level;
    }
    // Reached only by a value outside the listed goals. The switch has no default, which lets
    // compilers warn when a new goal is not handled.
    return 0;
}

// Compares each sticker's goal value with its ladder and stores the rungs reached but not yet
// held, dated `now`. Returns just the keys added by this call, in catalogue order and rising along
// each ladder. Keys already held keep their first date, so a second call on the same state adds
// nothing unless a rung was waiting for room.
std::vector<std::string> ProfileState::recordStickerAwards(const RavuzUzov::GameContent& content, Timestamp now) {
    std::vector<std::string> added;
    if (!content.depth || content.depth->stickers.empty()) return added;
    // A deleted profile, or one in another schema version, gets no awards and stays unchanged.
    if (deletedAt || schemaVersion != currentSchemaVersion) return added;

    // Stickers may share a goal; its value is computed once per pass and then reused.
    std::map<StickerGoal, std::int64_t> values;
    for (const auto& sticker : content.depth->stickers) {
        auto value = values.find(sticker.goal);
        if (value == values.end()) value = values.emplace(sticker.goal, stickerProgress(sticker.goal, content)).first;
        const auto reached = value->second;
        // The empty test has to come first, since front() on an empty ladder is undefined.
        if (sticker.rungs.empty() || reached < sticker.rungs.front()) continue;

        std::optional<std::int64_t> rung = sticker.rungs.front();
        // Walks upwards until a rung exceeds the value or the ladder ends. With rungs 1, 5, 10 and
        // a value of 7, it handles 1 and 5 and stops at 10. Rungs already held are passed over,
        // not stopped at, so that higher ones are still reached.
        for (std::size_t index = 0; rung && *rung <= reached;) {
            const auto key = sticker.rungID(*rung);
            if (!stickers.contains(key)) {
                // The break ends this sticker's ladder only; the outer loop goes on with the next
                // sticker.
                if (stickers.size() >= maximumStickers) break;
                const auto reward = sticker.rewardReference(*rung);
                // A reward the racer already owns takes no new place, so its rung can be stored
                // even when the cosmetics are full.
                const bool newReward = reward && !ownedCosmetics.contains(*reward);
                // Must be tested before the key is stored. A key stored without its reward would
                // be skipped as held in later passes, and the reward would never be handed out.
                if (newReward && ownedCosmetics.size() >= maximumOwnedCosmetics) break;
                stickers.emplace(key, now);
                if (newReward) ownedCosmetics.insert(*reward);
                added.push_back(key);
            }
            ++index;
            if (index < sticker.rungs.size()) {
                rung = sticker.rungs[index];
            } else {
                // Past the listed rungs, `then` derives each rung from the one before; without it
                // the ladder ends. The loop relies on that rule to climb beyond the value or to
                // give nothing.
                rung = sticker.then ? sticker.then->value(*rung) : std::nullopt;
            }
        }
    }
    return added;
}

// Orders keys by sticker position, then rung, then key text. Rungs compare as numbers, so 5 comes
// before 10 although the text "10" sorts before "5". Repeated keys are kept, and without content
// or depth the order is plain text order.
std::vector<std::string> sortedStickerKeys(std::vector<std::string> keys, const RavuzUzov::GameContent* content) {
    using Position = std::tuple<std::int64_t, std::int64_t, std::string>;
    const auto position = [&](const std::string& key) -> Position {
        if (content && content->depth) {
            const auto& stickers = content->depth->stickers;
            for (std::size_t i = 0; i < stickers.size(); ++i) {
                if (const auto rung = stickers[i].rung(key)) return {static_cast<std::int64_t>(i), *rung, key};
            }
        }
        // A key that no sticker recognises sorts behind all known ones, among its like by text.
        return {INT64_MAX, 0, key};
    };
    std::vector<std::pair<Position, std::string>> positioned;
    positioned.reserve(keys.size());
    // The position holds its own copy of the key and is complete before emplace_back moves the
    // text, so the order in which the two arguments are evaluated does not matter.
    for (auto& key : keys) positioned.emplace_back(position(key), std::move(key));
    std::sort(positioned.begin(), positioned.end());
    std::vector<std::string> out;
    out.reserve(positioned.size());
    for (auto& entry : positioned) out.push_back(std::move(entry.second));
    return out;
}

}  // namespace RacerStorage
