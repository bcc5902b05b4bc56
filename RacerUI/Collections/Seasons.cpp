/*
 * Turns win counts and an optional theme presentation into season positions, names, spoken
 * phrases, the cup cabinet and the events of a won showdown. No state is kept here: what has
 * already been announced lives in the metadata that the caller passes to seasonEvents. That
 * function first looks for a finished season, then gathers the course and cup shelves the win
 * added to, and makes a roll-up for those at a new milestone. cupCabinet and cupCandidate share
 * their shelf keys and both take the named top cups from namedTopCups, so the champion count is
 * the same in both.
 */
#include "RacerUI/Collections/Seasons.h"

#include <algorithm>
#include <array>

#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RacerUI/Kit/Fnv1aIndex.h"

namespace RacerUI {

using RavuzUzov::CupKind;
using RavuzUzov::DepthThemePresentation;
using RavuzUzov::TrophyRollup;
using RacerRendering::RaceLook;

namespace {

// The named top cups: the presentation's list, or the built-in Gold Cup alone.
std::int64_t namedTopCups(const DepthThemePresentation* presentation) {
    return presentation ? static_cast<std::int64_t>(presentation->topCupNames.size()) : 1;
}

// Seasons count from 1. Without a presentation only season 1 has a name of its own, which matches
// the single named cup that namedTopCups reports.
std::string topCupName(const DepthThemePresentation* presentation, std::int64_t season) {
    if (presentation) return presentation->topCupName(season);
    return season == 1 ? "Gold Cup" : "Champion Cup";
}

}  // namespace

SeasonSpot seasonPosition(const RavuzUzov::SeasonRules& rules, std::int64_t completedWins) {
    const std::int64_t wins = std::max<std::int64_t>(completedWins, 0);
    const std::int64_t perSeason = rules.showdownsPerSeason;
    // Leaves before the division below, which a zero would break. The showdown number then simply
    // keeps growing within season 1.
    if (perSeason < 1) return {1, wins + 1};
    // With 8 showdowns per season, 7 wins give season 1, showdown 8; 8 wins give season 2,
    // showdown 1; 11 wins give season 2, showdown 4.
    return {wins / perSeason + 1, wins % perSeason + 1};
}

std::string cupName(const DepthThemePresentation* presentation, const CupKind& cup) {
    switch (cup.kind) {
        case CupKind::Case::bronze: return presentation ? presentation->bronzeCupName : "Bronze Cup";
        case CupKind::Case::silver: return presentation ? presentation->silverCupName : "Silver Cup";
        case CupKind::Case::top: return topCupName(presentation, cup.season);
    }
    // Reached only by a kind outside the three cases, which gets an empty name.
    return {};
}

std::string championCupName(const DepthThemePresentation* presentation) {
    return presentation ? presentation->championCupName : "Champion Cup";
}

RaceLook seasonLook(const DepthThemePresentation* presentation, std::int64_t season) {
    if (!presentation) return RaceLook::day;
    return RacerRendering::raceLookOrDay(presentation->look(season));
}

std::string seasonCourseName(const std::string& courseName, RaceLook look) {
    // Stays null for day and for a value outside the cases, so the course name then comes back
    // unchanged.
    const char* phrase = nullptr;
    switch (look) {
        case RaceLook::day: break;
        case RaceLook::night: phrase = "at night"; break;
        case RaceLook::sunset: phrase = "at sunset"; break;
        case RaceLook::ionStorm: phrase = "in an ion storm"; break;
        case RaceLook::rain: phrase = "in the rain"; break;
        case RaceLook::nebula: phrase = "in a nebula"; break;
        case RaceLook::snow: phrase = "in the snow"; break;
    }
    return phrase ? courseName + " " + phrase : courseName;
}

std::string showdownTitle(const DepthThemePresentation* presentation, std::int64_t season, std::int64_t showdown,
                          const std::string& courseName) {
    return "Season " + std::to_string(season) + " \u00B7 Showdown " + std::to_string(showdown) + ": " +
           seasonCourseName(courseName, seasonLook(presentation, season));
}

std::string seasonStartLine(std::int64_t season, std::int64_t level) {
    const std::string word = level < 50 ? "racer" : "champ";
    // seasonEvents asks for season 2 at the earliest, because at least one season is finished by
    // then. Later seasons go on to the varied lines.
    if (season < 3) return "Season 2! I upgraded my garage. Zero chance, " + word + "!";
    const std::string number = std::to_string(season);
    // The key holds the season number alone, so a season keeps its line whatever the racer's
    // level; the level changes just the word inside it. Index 3 falls to the default.
    switch (fnv1aIndex("season-" + number, 4)) {
        case 0: return "Season " + number + "! I upgraded my garage again. Zero chance, " + word + "!";
        case 1: return "Season " + number + "! New season, faster machines. Catch me if you can!";
        case 2: return "Season " + number + "! My garage is bigger than ever. Zero chance, " + word + "!";
        default: return "Season " + number + "! I polished every machine. See you at the finish line!";
    }
}

std::string rollupText(const DepthThemePresentation* presentation, const RollupEvent::Shelf& shelf,
                       std::int64_t value, const NumberText& number) {
    const std::string v = number(value);
    if (std::holds_alternative<RollupEvent::CourseShelf>(shelf)) {
        return v + " trophies became a " + v + "\u00D7 trophy!";
    }
    const auto& cup = std::get<CupKind>(shelf);
    // A top cup takes the shared champion name instead of its season's name, because cupCandidate
    // lets only cups past the named ones reach a roll-up.
    const std::string name = cup.kind == CupKind::Case::top ? championCupName(presentation) : cupName(presentation, cup);
    // The plural is the name plus "s", so 10 bronze cups read "10 Bronze Cups became a 10× Bronze
    // Cup!" with the built-in names.
    return v + " " + name + "s became a " + v + "\u00D7 " + name + "!";
}

std::string rollupGroupPhrase(const TrophyRollup::Group& group, const NumberText& number) {
    static constexpr std::array<const char*, 10> words{"zero", "one", "two",   "three", "four",
                                                       "five", "six", "seven", "eight", "nine"};
    // Both bounds are tested before the array is indexed. A count of 9 is spelled "nine"; 10 or
    // more, or a negative count, goes through the formatter.
    const std::string word = group.count >= 0 && group.count <= 9 ? words[static_cast<std::size_t>(group.count)]
                                                                   : number(group.count);
    // Place 0 holds the ones, which are named by their count alone, without a multiplier.
    if (group.place <= 0) return word;
    return word + " " + number(group.value) + "\u00D7";
}

std::string rollupPhrase(std::int64_t count, const std::vector<TrophyRollup::Group>& groups,
                         const std::string& singular, const std::string& plural, const NumberText& number) {
    // Only exactly 1 takes the singular, so 0 is spoken with the plural.
    std::string out = number(count) + " " + (count == 1 ? singular : plural);
    // With nothing but ones the tail would repeat the count: 7 stays "7 trophies" and does not
    // become "7 trophies, seven".
    const bool rolled = std::any_of(groups.begin(), groups.end(), [](const auto& group) { return group.place > 0; });
    if (!rolled) return out;
    out += ", ";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The last group is joined by "and", those between by commas. Groups of one 100, two 10s
        // and three ones for 123 read "one 100×, two 10× and three".
        if (i > 0) out += i + 1 == groups.size() ? " and " : ", ";
        out += rollupGroupPhrase(groups[i], number);
    }
    return out;
}

CabinetCups cupCabinet(const DepthThemePresentation* presentation, const RacerStorage::ProfileState::CupCounts& counts,
                       std::int64_t season) {
    // This tally covers the named top cups too, which is why the champion shelf below subtracts
    // them.
    const std::int64_t top = counts.champion;
    const std::int64_t named = namedTopCups(presentation);
    CabinetCups out;
    // The won top cups and the next one, up to the named ones.
    const std::int64_t shown = top >= named ? named : std::max<std::int64_t>(top, 0) + 1;
    // With three named cups and one won, cup 1 is marked won and cup 2 is shown as the next goal.
    // With five won, the three named ones appear, all won.
    for (std::int64_t k = 1; k <= shown; ++k) out.seasonCups.push_back({k, topCupName(presentation, k), top >= k});
    // The champion shelf appears once the racer stands past the last named season or already owns
    // an extra cup. With three named, a racer in season 4 with three top cups sees an empty shelf
    // with "Win season 4"; five top cups put two on it.
    if (named < season || named < top) {
        out.champion = RollupShelf{"cup.champion", championCupName(presentation),
                                   TrophyRollup(std::max<std::int64_t>(top - named, 0)),
                                   "Win season " + std::to_string(named + 1)};
    }
    out.bronze = {"cup.bronze", cupName(presentation, CupKind::bronze()), TrophyRollup(counts.bronze), "Win showdown 4"};
    out.silver = {"cup.silver", cupName(presentation, CupKind::silver()), TrophyRollup(counts.silver), "Win showdown 8"};
    out.counts = counts;
    return out;
}

namespace {

// A shelf that this win added to: the key its celebrated count is stored under, the shelf itself,
// and its count with the win included.
struct Candidate {
    std::string key;
    RollupEvent::Shelf shelf;
    std::int64_t count = 0;
};

std::optional<Candidate> cupCandidate(const SeasonWin& win, const RavuzUzov::SeasonRules& rules,
                                      const DepthThemePresentation* presentation) {
    // No value means that this win earned no cup, so there is no cup shelf to check.
    const auto cup = rules.cup(win.wins);
    if (!cup) return std::nullopt;
    switch (cup->kind) {
        case CupKind::Case::bronze: return Candidate{"cup.bronze", *cup, win.cups.bronze};
        case CupKind::Case::silver: return Candidate{"cup.silver", *cup, win.cups.silver};
        case CupKind::Case::top: {
            // A named top cup never rolls up.
            const std::int64_t named = namedTopCups(presentation);
            if (named >= cup->season) return std::nullopt;
            // Counts only the cups past the named ones, by the same formula as cupCabinet: five
            // top cups with three named give 2. A smaller tally is held at 0.
            return Candidate{"cup.champion", *cup, std::max<std::int64_t>(win.cups.champion - named, 0)};
        }
    }
    return std::nullopt;
}

}  // namespace

SeasonEvents seasonEvents(const SeasonWin& win, const RavuzUzov::SeasonRules& rules,
                          const DepthThemePresentation* presentation, RacerStorage::LocalSeasonMetadata& metadata,
                          const NumberText& number) {
    SeasonEvents out;
    const std::int64_t perSeason = rules.showdownsPerSeason;
    // A season starts only on the win that completes the one before, and only while that win is
    // still the racer's latest. With 8 per season, win 16 finishes season 2 and starts season 3,
    // but if the racer already has 17 wins nothing is announced.
    if (perSeason >= 1 && win.wins >= 1 && win.wins % perSeason == 0 && win.wins == win.racerWins) {
        const std::int64_t finished = win.wins / perSeason;
        const std::int64_t season = finished + 1;
        const auto announced = metadata.announcedSeasons.find(win.profileID);
        // One number per profile is kept, the latest season announced. The same season or an
        // earlier one therefore makes no event.
        if (announced == metadata.announcedSeasons.end() || announced->second < season) {
            metadata.announcedSeasons[win.profileID] = season;
            out.seasonStart = SeasonStartEvent{win.raceID, win.profileID, finished, season,
                                               seasonStartLine(season, win.level)};
            out.marked = true;
        }
    }

    std::vector<Candidate> candidates;
    // A course without a known style is left out, so its wins make no roll-up.
    if (const auto style = RavuzUzov::courseStyleForCourseID(win.courseID)) {
        candidates.push_back({win.courseID, RollupEvent::CourseShelf{win.courseID, *style}, win.courseTally});
    }
    if (perSeason >= 1) {
        if (auto cup = cupCandidate(win, rules, presentation)) candidates.push_back(std::move(*cup));
    }
    for (auto& candidate : candidates) {
        // Compares the shelf just before and just after this win, so a milestone passed earlier is
        // not found again by a later count.
        const auto place = RavuzUzov::milestonePlace(candidate.count - 1, candidate.count);
        if (!place) continue;
        // A profile seen for the first time gets an empty map here. Its lookup then fails and the
        // mark below is made.
        auto& shelves = metadata.celebratedRollups[win.profileID];
        const auto done = shelves.find(candidate.key);
        // The stored value is the count last celebrated on this shelf. With 10 stored, the same
        // win replayed at 10 stops here, while a higher count passes.
        if (done != shelves.end() && done->second >= candidate.count) continue;
        shelves[candidate.key] = candidate.count;
        // Must come before the push below, which moves the shelf and the key out of the candidate.
        std::string text = rollupText(presentation, candidate.shelf, *place, number);
        out.rollups.push_back({win.raceID, win.profileID, std::move(candidate.shelf), std::move(candidate.key), *place,
                               candidate.count, std::move(text)});
        out.marked = true;
    }
    return out;
}

}  // namespace RacerUI
