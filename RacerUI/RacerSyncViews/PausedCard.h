#pragma once
// The decisions of the card a child sees while their racer's saves wait for a grown-up: the
// computers it was played on as symbols, its words and its sizes. The card, the screen that
// shows it alone and the "Ask a grown-up" button only lay these out.

#include <QString>
#include <span>
#include <vector>

#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI::RacerSyncViews {

// One symbol in the card's row: a computer, or the "plus" between two.
struct PausedSymbol {
    QString name;
    bool joiner = false;  // the "plus": the mist colour and the smaller size
    double size = 0;
    friend bool operator==(const PausedSymbol&, const PausedSymbol&) = default;
};

struct PausedCard {
    std::vector<PausedSymbol> symbols;
    QString title;
    QString message;
    bool stacked = false;  // compact: the symbols above the words; otherwise beside them
    double spacing = 0;    // between the symbols and the words
    double padding = 0;    // on every side
    double titleBase = 0;  // the scaled fonts' base sizes
    double messageBase = 0;
};

// The saves made on this computer first, then the others, each group in its own order.
std::vector<RacerStorage::RacerSaveSummary> thisComputerFirst(std::span<const RacerStorage::RacerSaveSummary> saves);

// `saves` in the order the sync controller gave them: the title reads them so, the symbols
// show the first three of thisComputerFirst, and one save or none adds the symbol of a copy.
PausedCard pausedCard(std::span<const RacerStorage::RacerSaveSummary> saves, RavuzUzov::RacerTheme theme, bool compact);

// The "Ask a grown-up" button.
struct PausedHero {
    QString title;
    QString symbol;
    QString hint;
    QString identifier;
};
PausedHero pausedHero();

}  // namespace RacerUI::RacerSyncViews
