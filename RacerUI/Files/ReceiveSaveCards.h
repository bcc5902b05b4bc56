#pragma once
// The save cards of the receive sheet: the file's save, and this computer's save of the same
// racer beside it when there is one, each with its four stat tiles and when it was last
// played, and how the two cards stand. Pure functions of plain values.

#include <vector>

#include <QLocale>
#include <QString>
#include <QTimeZone>

#include "RacerStorage/Sync/RacerImportPreview.h"
#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// One stat of a save: its value, its word under it and its icon ("coin" for the kit's coin,
// else a symbol name).
struct ReceiveStatTile {
    QString value;
    QString word;
    QString icon;
    friend bool operator==(const ReceiveStatTile&, const ReceiveStatTile&) = default;
};

struct ReceiveSaveCard {
    QString identifier;  // "receive.file", "receive.here"
    QString title;
    bool newer = false;
    std::vector<ReceiveStatTile> tiles;  // coins, trophies, vehicles, wins
    QString lastPlayed;                  // "Last played …"
    friend bool operator==(const ReceiveSaveCard&, const ReceiveSaveCard&) = default;
};

// The cards stack at an accessibility text size, and whenever the width inside the sheet's
// 24 margins is below 534 (so also before the sheet has measured itself, at width 0).
bool receiveCardsStacked(double width, bool accessibilitySize);

std::vector<ReceiveStatTile> receiveStatTiles(const RacerStorage::RacerSaveSummary& save, RavuzUzov::RacerTheme theme,
                                              const QLocale& locale = QLocale());

ReceiveSaveCard receiveSaveCard(const QString& identifier, const QString& title, bool newer,
                                const RacerStorage::RacerSaveSummary& save, RavuzUzov::RacerTheme theme,
                                const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());

// The file's card and this computer's, the newer one marked; none without a save here.
std::vector<ReceiveSaveCard> receiveComparison(const RacerStorage::RacerImportPreview& preview, bool fileIsNewer,
                                               RavuzUzov::RacerTheme theme, const QLocale& locale = QLocale(),
                                               const QTimeZone& zone = QTimeZone::systemTimeZone());

// The file's card alone, for a racer new here: never marked newer.
ReceiveSaveCard receiveFileCard(const RacerStorage::RacerImportPreview& preview, RavuzUzov::RacerTheme theme,
                                const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace RacerUI
