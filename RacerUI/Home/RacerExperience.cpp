/*
 * Works out a racer's experience from the win, tie and loss counts in the race record, then turns
 * totals into levels through the catalogue's rules. Each function takes the catalogue and racer as
 * pointers and gives nothing when one it needs is null. The gain of one race is found backwards
 * from today's total, which needs the race order, and the level-up check builds on that gain.
 * Nothing is cached or written here: the device's celebration record is only read, or merged into
 * a new copy, so recording that a moment was shown is up to the caller.
 */
#include "RacerUI/Home/RacerExperience.h"

#include <algorithm>
#include <limits>

namespace RacerUI {

namespace {

using RacerStorage::LocalExperienceMetadata;
using RacerStorage::ProfileState;
using RacerStorage::SavedRace;
using RavuzUzov::ExperienceRules;
using RavuzUzov::GameContent;
using RavuzUzov::Uuid;

// The result points into `content`, so it is good only while the catalogue lives. Null covers both
// a missing catalogue and one without depth content.
const ExperienceRules* rulesOf(const GameContent* content) {
    return content && content->depth ? &content->depth->experience : nullptr;
}

std::int64_t experienceTotal(const ExperienceRules& rules, const ProfileState& profile) {
    const auto record = profile.raceRecord();
    return rules.experience(record.playerWins, record.ties, record.zeroWins);
}

// Taking races back in `experienceGain` relies on this amount being what the same race added to
// `experienceTotal`; both therefore ask the same rules.
std::int64_t amountOf(const ExperienceRules& rules, const SavedRace& race) {
    return rules.experience(race.summary.outcome);
}

template <class Map>
void keepLarger(Map& into, const Map& from, const std::set<Uuid>& listed) {
    // With A at 2 in `into`, A at 5 and B at 1 in `from`, and only A listed, the result is A at 5
    // and no B.
    for (const auto& [id, value] : from) {
        if (!listed.contains(id)) continue;
        auto [slot, inserted] = into.emplace(id, value);
        if (!inserted) slot->second = std::max(slot->second, value);
    }
}

}  // namespace

std::optional<ExperienceRules::Progress> experienceProgress(const GameContent* content, const ProfileState* profile) {
    const auto* rules = rulesOf(content);
    if (!rules || !profile) return std::nullopt;
    return rules->progress(experienceTotal(*rules, *profile));
}

std::optional<std::int64_t> agentZeroLevel(const GameContent* content, const ProfileState* profile) {
    // A non-null result also proves `content` and its depth are there, which the next line
    // dereferences.
    if (!rulesOf(content) || !profile) return std::nullopt;
    return content->depth->zeroLevel(std::max<std::int64_t>(profile->completedWins, 0));
}

std::vector<Uuid> experienceRaceOrder(const ProfileState& profile) {
    if (!profile.history.raceOrder.empty()) return profile.history.raceOrder;
    std::vector<const SavedRace*> kept;
    kept.reserve(profile.races.size());
    for (const auto& [id, race] : profile.races) kept.push_back(&race);
    // Equal start times fall back to the id text because `std::sort` doesn't keep equal elements
    // in place; without it the order, and so a race's gain, could differ between runs.
    std::sort(kept.begin(), kept.end(), [](const SavedRace* a, const SavedRace* b) {
        if (a->startedAt != b->startedAt) return a->startedAt < b->startedAt;
        return a->id.text() < b->id.text();
    });
    std::vector<Uuid> order;
    order.reserve(kept.size());
    for (const auto* race : kept) order.push_back(race->id);
    return order;
}

std::optional<ExperienceGain> experienceGain(const GameContent* content, const ProfileState* profile,
                                             const SavedRace& race) {
    const auto* rules = rulesOf(content);
    // Only the id is looked up among the kept races; the settled mark and the outcome are read
    // from the `race` passed in.
    if (!race.settledAt || !rules || !profile || !profile->races.contains(race.id)) return std::nullopt;
    const auto order = experienceRaceOrder(*profile);
    const auto position = std::find(order.begin(), order.end(), race.id);
    if (position == order.end()) return std::nullopt;

    // Every later settled race is taken back from the current total; races folded into the
    // history are no longer kept and never taken back. A step that would leave the 64-bit
    // range gives no gain.
    std::int64_t after = experienceTotal(*rules, *profile);
    // With a total of 100 and later settled races worth 10 and 5, `after` ends at 85; if this race
    // gave 20, `before` is 65.
    for (auto later = std::next(position); later != order.end(); ++later) {
        const auto kept = profile->races.find(*later);
        if (kept == profile->races.end() || !kept->second.settledAt) continue;
        if (__builtin_sub_overflow(after, amountOf(*rules, kept->second), &after)) return std::nullopt;
    }
    ExperienceGain gain;
    gain.points = amountOf(*rules, race);
    std::int64_t before = 0;
    if (__builtin_sub_overflow(after, gain.points, &before)) return std::nullopt;
    gain.before = rules->progress(before);
    gain.after = rules->progress(after);
    return gain;
}

std::optional<LevelUpEvent> levelUpToCelebrate(const GameContent* content, const ProfileState* profile,
                                               const SavedRace& race, const Uuid& profileID,
                                               const LocalExperienceMetadata& record) {
    const auto gain = experienceGain(content, profile, race);
    // A race that jumps from level 2 to 4 makes one event, for level 4.
    if (!gain || gain->before.level >= gain->after.level) return std::nullopt;
    if (!profile || profile->id != profileID) return std::nullopt;
    const auto celebrated = record.celebratedLevels.find(profileID);
    // With level 3 already celebrated, reaching 3 again gives nothing and reaching 4 gives an
    // event. A racer without an entry has celebrated none.
    if (celebrated != record.celebratedLevels.end() && gain->after.level <= celebrated->second) return std::nullopt;
    LevelUpEvent event;
    event.raceID = race.id;
    event.profileID = profileID;
    event.level = gain->after.level;
    event.label = gain->after.label;
    if (gain->after.label != gain->before.label) event.newLabel = gain->after.label;
    return event;
}

std::optional<std::string> welcomeLine(const GameContent* content, const ProfileState* profile,
                                       const LocalExperienceMetadata& record,
                                       const std::optional<Uuid>& welcomeShowing,
                                       const std::function<std::string(std::int64_t)>& groupedNumber) {
    const auto progress = experienceProgress(content, profile);
    // Progress exists only for a non-null profile, so `profile` is used below without another
    // check.
    if (!progress) return std::nullopt;
    const auto tally = profile->raceRecord();
    std::int64_t count = 0;
    if (__builtin_add_overflow(tally.playerWins, tally.zeroWins, &count) ||
        __builtin_add_overflow(count, tally.ties, &count)) {
        // A count too large for 64 bits is held at the maximum instead of wrapping to a negative
        // number, which would hide the line.
        count = std::numeric_limits<std::int64_t>::max();
    }
    if (count < 1) return std::nullopt;
    for (const auto& [id, race] : profile->races) {
        if (race.attempt.player.level) return std::nullopt;
    }
    // An empty `welcomeShowing` differs from every id. While it holds this racer, the line stays
    // up even after the racer enters `welcomed`.
    if (welcomeShowing != profile->id && record.welcomed.contains(profile->id)) return std::nullopt;
    const std::string level = std::to_string(progress->level) + " " + progress->label + "!";
    if (count == 1) return "Your 1 race counts: you're a level " + level;
    return "Your " + groupedNumber(count) + " races count: you're a level " + level;
}

LocalExperienceMetadata mergeExperienceMetadata(LocalExperienceMetadata loaded, const LocalExperienceMetadata& previous,
                                                const std::set<Uuid>& listed) {
    keepLarger(loaded.celebratedLevels, previous.celebratedLevels, listed);
    for (const auto& id : previous.welcomed) {
        if (listed.contains(id)) loaded.welcomed.insert(id);
    }
    keepLarger(loaded.celebratedSlots, previous.celebratedSlots, listed);
    return loaded;
}

}  // namespace RacerUI
