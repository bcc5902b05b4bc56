#pragma once
// The race screen's item chips: which items of a race get one (the catalogue's race items),
// each chip's status word, outline and spark, from the playback's published state. The
// chips only read; the items work by themselves.

#include <set>
#include <string>
#include <vector>

#include <QString>

#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The playback's published state that the chips follow.
struct RaceItemPlayback {
    std::vector<std::string> items;         // the race's item IDs, in order
    std::set<std::string> activeEffects;    // the raw values of the effects active now
    QString state;                          // "ready", "countdown", "racing", "paused", "finished"
    double progress = 0;                    // the player's, 0 to 1
    bool countingDown = false;
    bool reducedMotion = false;
};

struct RaceItemChip {
    QString itemID;
    QString identifier;  // "race.item." + ID
    QString name;
    QString status;
    bool active = false;  // outlined in the accent, bright badge, accent status
    bool spark = false;   // the burst behind the badge
    QString accessibilityLabel;
    friend bool operator==(const RaceItemChip&, const RaceItemChip&) = default;
};

// The status word: "Ready for GO!", "Used", "Paused", "Active now!", "Used at start" or "Waiting".
QString raceItemChipStatus(const std::string& itemID, bool active, const RaceItemPlayback& playback);

// One chip per race item the catalogue knows, in the race's order; none without the
// catalogue's depth part.
std::vector<RaceItemChip> raceItemChips(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                        const RaceItemPlayback& playback);

}  // namespace RacerUI
