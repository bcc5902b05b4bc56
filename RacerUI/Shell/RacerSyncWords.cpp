/*
 * Builds one line from a trophy count and a coin amount, choosing singular or plural for each part
 * separately.
 */
#include "RacerUI/Shell/RacerSyncWords.h"

#include "RacerUI/Kit/CoinAmountText.h"

namespace RacerUI::RacerSyncWords {

QString trophiesAndCoins(std::int64_t trophies, std::int64_t coinsUnits, const QLocale& locale) {
    QString line = locale.toString(static_cast<qlonglong>(trophies));
    line += trophies == 1 ? QStringLiteral(" trophy") : QStringLiteral(" trophies");
    line += QStringLiteral(" · ");
    line += coinAmountText(coinsUnits, locale);
    // Compared in units: 8 and 32 both take the plural.
    line += coinsUnits == 16 ? QStringLiteral(" coin") : QStringLiteral(" coins");
    return line;
}

}  // namespace RacerUI::RacerSyncWords
