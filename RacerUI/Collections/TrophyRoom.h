#pragma once
// The trophy room's words, colours and accessibility over what it shows: the racer's course
// trophies, Zarov Edur's cups and the season cups, the shelves and the newest races; which
// course's trophy is new, and how its glow starts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RacerUI/Collections/CabinetCups.h"
#include "RacerUI/Collections/Seasons.h"
#include "RacerUI/Kit/TrophyRoomRows.h"

namespace RacerUI {

// A colour of the room: the kit's cream, mist and violet, or the edition's ink.
enum class TrophyRoomColour { cream, mist, ink, violet };

// The race result on screen, as far as the room asks about it.
struct ShownRaceResult {
    RavuzUzov::Uuid profileID;
    std::string courseID;
    bool trophyAwarded = false;
};

struct TrophyRoomInput {
    std::vector<TrophyShelf> shelves;
    CabinetCups cups;
    std::vector<RecentRaceRow> races;
    // The head-to-head record line; none without a racer or before the first settled race.
    std::optional<std::string> recordText;
    std::int64_t namedTopCups = 1;
};

struct TrophyCupRow {
    std::string identifier;  // "trophies.cup.1", "trophies.cup.2", "trophies.cup.champion"
    std::string kind;        // the cup art's kind: "bronze", "silver" or "top"
    std::int64_t season = 1;  // the top cup's season
    std::int64_t count = 0;
    std::string title;
    TrophyRoomColour titleColour = TrophyRoomColour::mist;
    std::string countText;  // the count, or the locked hint
    TrophyRoomColour countColour = TrophyRoomColour::mist;
    std::string accessibilityLabel;
    std::string accessibilityValue;

    friend bool operator==(const TrophyCupRow&, const TrophyCupRow&) = default;
};

struct TrophySeasonTile {
    std::string identifier;
    std::int64_t season = 1;
    std::string name;
    bool won = false;
    std::string status;
    TrophyRoomColour statusColour = TrophyRoomColour::mist;
    std::string accessibilityLabel;
    std::string accessibilityValue;

    friend bool operator==(const TrophySeasonTile&, const TrophySeasonTile&) = default;
};

struct TrophySlotCard {
    std::string courseID;
    std::string identifier;
    std::int64_t wins = 0;
    std::string tierText;
    std::string winsText;  // empty at 0 wins
    std::string accessibilityLabel;
    std::string accessibilityValue;

    friend bool operator==(const TrophySlotCard&, const TrophySlotCard&) = default;
};

struct TrophyShelfCard {
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::clear;
    std::string name;
    std::string winsText;
    std::vector<TrophySlotCard> cards;

    friend bool operator==(const TrophyShelfCard&, const TrophyShelfCard&) = default;
};

struct TrophyRaceRow {
    RecentRaceRow race;
    std::string symbol;
    TrophyRoomColour colour = TrophyRoomColour::cream;
    std::string outcomeText;

    friend bool operator==(const TrophyRaceRow&, const TrophyRaceRow&) = default;
};

struct TrophyRoomValues {
    std::int64_t total = 0;
    std::string countText;
    std::string recordLine;
    std::vector<TrophyCupRow> cupRows;  // bronze, silver, then the champion's when there is one
    std::vector<TrophySeasonTile> seasonTiles;
    std::vector<TrophyShelfCard> shelves;
    std::vector<TrophyRaceRow> races;
    bool showsNoRaces = true;

    friend bool operator==(const TrophyRoomValues&, const TrophyRoomValues&) = default;
};

// Counts are written by `number` (the locale's grouping); tiers and seasons in plain decimal.
TrophyRoomValues trophyRoomValues(const TrophyRoomInput& input, const NumberText& number);

// The course whose trophy was just won: the shown result's course when it is the current
// racer's and awarded a trophy; none otherwise, also without a racer.
std::optional<std::string> newTrophyCourseID(const std::optional<ShownRaceResult>& shown,
                                             const RacerStorage::ProfileState* profile);

// How the glow starts when the room comes on screen: pulsing into its on state when there is a
// new trophy and no reduced motion is asked for, else set at once (on with a new trophy).
struct TrophyGlowStart {
    bool glow = false;
    bool pulse = false;

    friend bool operator==(const TrophyGlowStart&, const TrophyGlowStart&) = default;
};
TrophyGlowStart trophyGlowStart(bool hasNewTrophy, bool systemReducedMotion, bool racerReducedMotion);

}  // namespace RacerUI
