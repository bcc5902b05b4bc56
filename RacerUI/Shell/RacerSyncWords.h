#pragma once
// Short lines the save screens and the profile chooser share.

#include <cstdint>

#include <QLocale>
#include <QString>

namespace RacerUI::RacerSyncWords {

// "<count> trophy|trophies · <coins> coin|coins": "trophy" for exactly one, "coin" for
// exactly 16 units (one whole coin); the coins through coinAmountText, so they read as on
// every other screen. The default locale is the current one at the time of the call.
QString trophiesAndCoins(std::int64_t trophies, std::int64_t coinsUnits, const QLocale& locale = QLocale());

}  // namespace RacerUI::RacerSyncWords
