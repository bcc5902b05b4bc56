/*
 * Compares the section times of the player and the rival by ground to name the item that gained
 * most, and works out which items a race gave back and what a racer has spent. The receipt, when
 * it carries an item change, takes precedence over the rule for the outcome. Item names come
 * through itemName, which falls back to the ID. The functions keep no state between calls and need
 * no order among themselves.
 */
#include "RacerUI/Items/ItemResults.h"

#include <algorithm>
#include <array>
#include <map>

#include "RacerUI/Items/ItemSlots.h"
#include "RacerUI/Kit/RaceGround.h"

namespace RacerUI {

namespace {

// The index is not checked here, so a caller must already know that the list reaches that far.
double sectionTime(const std::vector<RavuzUzov::RaceSectionTime>& sections, std::size_t index) {
    return sections[index].finishTime - sections[index].startTime;
}

// The ground an item helps on, or none for an item that helps at the start or not at all.
struct HelpingItem {
    std::string_view id;
    std::optional<RaceGround> ground;  // none: the start
    std::string_view ending;
};

// Each ID stands here once, so the search below can stop at its first match. The lucky charm has
// no row because it is judged on the whole race.
constexpr std::array<HelpingItem, 5> helpingItems{{
    {"booster", RaceGround::straights, " helped on the straights!"},
    {"grip", RaceGround::turns, " helped in the turns!"},
    {"shield", RaceGround::rough, " helped on the bumpy parts!"},
    {"bubble-blaster", std::nullopt, " slowed Zarov Edur at the start!"},
    {"rocket-start", std::nullopt, " helped at the start!"},
}};

}  // namespace

std::optional<std::string> itemHelpLine(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                        const RacerStorage::SavedRace& race) {
    const auto& summary = race.summary;
    if (summary.outcome != RavuzUzov::RaceOutcome::playerWin || !race.items || race.items->empty()) return std::nullopt;
    const auto& sections = race.attempt.course.sections;
    const auto& player = summary.playerSections;
    const auto& rival = summary.rivalSections;

    std::map<RaceGround, double> gain;
    double total = 0;
    // Stops at the shortest of the three lists. A positive gain means the player was quicker: 5.0
    // s for the rival against 4.8 s adds 0.2 s to that section's ground.
    for (std::size_t i = 0; i < sections.size() && i < player.size() && i < rival.size(); ++i) {
        const double gained = sectionTime(rival, i) - sectionTime(player, i);
        gain[classifyRaceGround(sections[i].roughness, sections[i].curve)] += gained;
        total += gained;
    }
    // The start is judged by the first section alone, and an empty list counts as 0.
    const double startGain = (rival.empty() ? 0 : sectionTime(rival, 0)) - (player.empty() ? 0 : sectionTime(player, 0));

    const HelpingItem* best = nullptr;
    double bestValue = 0;
    for (const auto& id : *race.items) {
        for (const auto& helping : helpingItems) {
            if (helping.id != id) continue;
            double value = startGain;
            if (helping.ground) {
                const auto found = gain.find(*helping.ground);
                // The course had no compared section of this ground, so the item cannot have
                // helped; this leaves only the inner loop and the next item is tried.
                if (found == gain.end()) break;
                value = found->second;
            }
            // The strict comparison keeps the earlier item on a tie: gains of 0.3 and 0.3 leave
            // the first in place.
            if (value > itemHelpThreshold && (!best || value > bestValue)) {
                best = &helping;
                bestValue = value;
            }
            break;
        }
    }
    if (best) return "Your " + itemName(content, theme, std::string(best->id)) + std::string(best->ending);
    // Reached only when no item of the table passed the threshold, so the charm never displaces
    // one of them.
    const bool charm = std::find(race.items->begin(), race.items->end(), "lucky-charm") != race.items->end();
    if (charm && total > itemHelpThreshold) return "Your " + itemName(content, theme, "lucky-charm") + " kept you steady!";
    return std::nullopt;
}

std::vector<std::string> resultItems(const RavuzUzov::GameContent* content, const RacerStorage::SavedRace& race,
                                     const std::optional<RacerStorage::MutationReceipt>& receipt) {
    std::vector<std::string> back;
    // A change that is present but empty also ends in this branch, so it does not fall through to
    // the outcome rule.
    if (receipt && receipt->itemsDelta) {
        // The settlement's own receipt tells what came back.
        if (!race.items) return back;
        for (const auto& id : *race.items) {
            const auto delta = receipt->itemsDelta->find(id);
            if (delta != receipt->itemsDelta->end() && delta->second > 0) back.push_back(id);
        }
        return back;
    }
    if (!content || !race.items) return back;
    return RacerStorage::raceItemsExcludingCamera(*race.items, race.summary.outcome, *content);
}

std::string itemNameList(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                         const std::vector<std::string>& itemIDs) {
    std::string phrase;
    for (std::size_t i = 0; i < itemIDs.size(); ++i) {
        // With three names, i = 1 adds a comma and i = 2 adds " and "; with two, the only
        // separator is " and ".
        if (i > 0) phrase += i + 1 == itemIDs.size() ? " and " : ", ";
        phrase += itemName(content, theme, itemIDs[i]);
    }
    return phrase;
}

std::optional<ItemSpendingSummary> itemSpendingSummary(const RavuzUzov::GameContent* content,
                                                       const RacerStorage::ProfileState* racer, RavuzUzov::Timestamp now,
                                                       const RacerStorage::IsoWeekCalendar& calendar) {
    if (!content || !racer) return std::nullopt;
    const std::int64_t total = racer->itemPointsSpent(*content);
    if (total <= 0) return std::nullopt;
    // A week without a counter reads as 0, so a racer who spent earlier still gets a summary in a
    // quiet week.
    const auto counter = [racer](const std::string& key) -> std::int64_t {
        const auto found = racer->counters.find(key);
        return found == racer->counters.end() ? 0 : found->second;
    };
    return ItemSpendingSummary{counter(RacerStorage::weeklyCoinItemID(now, calendar)),
                               counter(RacerStorage::weeklyCoinItemID(calendar.weekBefore(now))), total};
}

}  // namespace RacerUI
