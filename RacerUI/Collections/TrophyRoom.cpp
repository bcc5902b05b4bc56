/*
 * Turns the racer's shelves, cups and recent races into ready-made text, colours and accessibility
 * labels for the trophy room. One pass over the shelves builds the slot cards and adds up the
 * wins; the headline count and the record line read that total afterwards. Cup rows, season tiles
 * and race rows come from small builders that pick words and colours by the count, the won flag or
 * the outcome. Two separate functions decide whether a shown result brings a new trophy and how
 * its glow starts.
 */
#include "RacerUI/Collections/TrophyRoom.h"

#include <QString>

namespace RacerUI {

namespace {

using RavuzUzov::RaceOutcome;

// QString lower-cases whole Unicode characters, which a byte-wise tolower on UTF-8 text would not.
std::string lowerText(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

TrophyCupRow cupRow(const RollupShelf& shelf, std::string identifier, std::string kind, std::int64_t season,
                    std::optional<std::int64_t> tier, const NumberText& number) {
    const std::int64_t c = shelf.rollup.count;
    TrophyCupRow row;
    row.identifier = std::move(identifier);
    row.kind = std::move(kind);
    row.season = season;
    row.count = c;
    // 0 keeps the singular too, so a locked row names one cup.
    row.title = c < 2 ? shelf.title : shelf.title + "s";
    row.titleColour = c > 0 ? TrophyRoomColour::cream : TrophyRoomColour::mist;
    row.countText = c > 0 ? number(c) : shelf.lockedHint;
    row.countColour = c > 0 ? TrophyRoomColour::ink : TrophyRoomColour::mist;
    row.accessibilityLabel = "Zero's " + shelf.title;
    if (c > 0) {
        row.accessibilityValue = "won, " + rollupPhrase(c, shelf.rollup.groups, shelf.title, shelf.title + "s", number);
    } else {
        row.accessibilityValue = "locked, " + lowerText(shelf.lockedHint);
        if (tier) row.accessibilityValue += ", tier " + std::to_string(*tier);
    }
    return row;
}

TrophySeasonTile seasonTile(const SeasonCupSlot& cup) {
    const std::string season = std::to_string(cup.season);
    TrophySeasonTile tile;
    // Season 1's cup is the tier 3 cup, so its ID continues the bronze and silver rows' numbers 1
    // and 2. Season 4 gives "trophies.cup.top.4" and, while locked, "Win season 4".
    tile.identifier = cup.season == 1 ? std::string("trophies.cup.3") : "trophies.cup.top." + season;
    tile.season = cup.season;
    tile.name = cup.name;
    tile.won = cup.won;
    const std::string goal = cup.season == 1 ? std::string("tier 3") : "season " + season;
    tile.status = cup.won ? std::string("Yours!") : "Win " + goal;
    tile.statusColour = cup.won ? TrophyRoomColour::ink : TrophyRoomColour::mist;
    tile.accessibilityLabel = "Zero's " + cup.name;
    tile.accessibilityValue = cup.won ? std::string("won") : "locked, win " + goal;
    return tile;
}

TrophyRaceRow raceRow(const RecentRaceRow& race) {
    switch (race.outcome) {
    case RaceOutcome::playerWin: return {race, "trophy.fill", TrophyRoomColour::ink, "You won"};
    case RaceOutcome::tie: return {race, "equal.circle.fill", TrophyRoomColour::cream, "Tie"};
    case RaceOutcome::rivalWin: return {race, "0.circle.fill", TrophyRoomColour::violet, "Zero won"};
    }
    // An outcome outside the three cases is shown as a tie.
    return {race, "equal.circle.fill", TrophyRoomColour::cream, "Tie"};
}

}  // namespace

// Qt's keyword macro `slots` would rewrite the shelf's member name where a Qt header came first.
#pragma push_macro("slots")
#undef slots
TrophyRoomValues trophyRoomValues(const TrophyRoomInput& input, const NumberText& number) {
    TrophyRoomValues out;
    for (const auto& shelf : input.shelves) {
        TrophyShelfCard card;
        card.style = shelf.style;
        card.name = shelf.name;
        std::int64_t wins = 0;
        for (const auto& slot : shelf.slots) {
            wins += slot.wins;
            TrophySlotCard slotCard;
            slotCard.courseID = slot.courseID;
            slotCard.identifier = "trophies.slot." + slot.courseID;
            slotCard.wins = slot.wins;
            slotCard.tierText = "Tier " + std::to_string(slot.tier);
            // The card leaves the count blank at 0, while the accessibility value below still says
            // that the trophy is not won.
            slotCard.winsText = slot.wins >= 1 ? number(slot.wins) : std::string();
            slotCard.accessibilityLabel = shelf.name + ", tier " + std::to_string(slot.tier);
            slotCard.accessibilityValue =
                slot.wins > 0
                    ? rollupPhrase(slot.wins, RavuzUzov::TrophyRollup(slot.wins).groups, "trophy", "trophies", number)
                    : std::string("not won yet");
            card.cards.push_back(std::move(slotCard));
        }
        // Only exactly 1 is singular, so a shelf without wins passes 0 to the number writer and
        // reads as plural.
        card.winsText = wins == 1 ? std::string("1 win") : number(wins) + " wins";
        out.total += wins;
        out.shelves.push_back(std::move(card));
    }
    out.countText = number(out.total) + (out.total == 1 ? " trophy" : " trophies");
    // With no trophies the prompt is shown even when there is a record line; otherwise an absent
    // line becomes empty text.
    out.recordLine = out.total == 0 ? std::string("Beat Zarov Edur to win your first trophy.")
                                    : input.recordText.value_or(std::string());

    out.cupRows.push_back(cupRow(input.cups.bronze, "trophies.cup.1", "bronze", 1, 1, number));
    out.cupRows.push_back(cupRow(input.cups.silver, "trophies.cup.2", "silver", 1, 2, number));
    if (input.cups.champion) {
        // The champion row's season is one past namedTopCups: 3 gives 4.
        out.cupRows.push_back(cupRow(*input.cups.champion, "trophies.cup.champion", "top", input.namedTopCups + 1,
                                     std::nullopt, number));
    }
    for (const auto& cup : input.cups.seasonCups) out.seasonTiles.push_back(seasonTile(cup));
    for (const auto& race : input.races) out.races.push_back(raceRow(race));
    out.showsNoRaces = input.races.empty();
    return out;
}
#pragma pop_macro("slots")

std::optional<std::string> newTrophyCourseID(const std::optional<ShownRaceResult>& shown,
                                             const RacerStorage::ProfileState* profile) {
    // The checks for absence come first because the later ones read through both. The ID
    // comparison keeps one racer's result from lighting a trophy in another racer's room.
    if (!shown || !profile || !shown->trophyAwarded || shown->profileID != profile->id) return std::nullopt;
    return shown->courseID;
}

TrophyGlowStart trophyGlowStart(bool hasNewTrophy, bool systemReducedMotion, bool racerReducedMotion) {
    // The two fields are separate so that reduced motion, from either setting, stops the pulse but
    // leaves the glow of a new trophy on.
    return {hasNewTrophy, hasNewTrophy && !systemReducedMotion && !racerReducedMotion};
}

}  // namespace RacerUI
