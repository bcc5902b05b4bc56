/*
 * Turns the summaries of saves into ready-made cards of text for the receive sheet. Both card
 * builders go through receiveSaveCard, which takes its tiles from receiveStatTiles, so the file's
 * card and this computer's are worded and ordered alike. Nothing is kept between calls: theme,
 * locale and time zone come in as arguments, and the same input gives the same card for them.
 */
#include "RacerUI/Files/ReceiveSaveCards.h"

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI {

namespace {

// The room the two cards need side by side inside the sheet's margins.
constexpr double receiveSideBySideWidth = 534;
constexpr double receiveSheetMargins = 48;

// The singular is for exactly 1, so 0 reads "0 trophies" and 2 reads "2 trophies".
QString tileWord(std::int64_t count, const char* one, const char* many) {
    return QString::fromUtf8(count == 1 ? one : many);
}

}  // namespace

// With both margins taken off, a width of 582 leaves exactly 534 and the cards stand side by side;
// 581 leaves 533 and they stack.
bool receiveCardsStacked(double width, bool accessibilitySize) {
    return accessibilitySize || width - receiveSheetMargins < receiveSideBySideWidth;
}

std::vector<ReceiveStatTile> receiveStatTiles(const RacerStorage::RacerSaveSummary& save, RavuzUzov::RacerTheme theme,
                                              const QLocale& locale) {
    const bool space = theme == RavuzUzov::RacerTheme::space;
    const auto vehicles = static_cast<std::int64_t>(save.vehicles.size());
    // The coin word goes by the raw units, not by the formatted amount: 16 units take "coin", any
    // other number takes "coins". "spacecraft" is the same for one and many, so it skips tileWord.
    return {
        {coinAmountText(save.coinsUnits, locale), save.coinsUnits == 16 ? QStringLiteral("coin") : QStringLiteral("coins"),
         QStringLiteral("coin")},
        {QString::number(save.trophies), tileWord(save.trophies, "trophy", "trophies"), QStringLiteral("trophy.fill")},
        {QString::number(vehicles), space ? QStringLiteral("spacecraft") : tileWord(vehicles, "car", "cars"),
         space ? QStringLiteral("airplane") : QStringLiteral("car.fill")},
        {QString::number(save.completedWins), tileWord(save.completedWins, "win", "wins"), QStringLiteral("flag.checkered")},
    };
}

ReceiveSaveCard receiveSaveCard(const QString& identifier, const QString& title, bool newer,
                                const RacerStorage::RacerSaveSummary& save, RavuzUzov::RacerTheme theme,
                                const QLocale& locale, const QTimeZone& zone) {
    return {identifier, title, newer, receiveStatTiles(save, theme, locale),
            QStringLiteral("Last played ") + RacerSyncWords::shortDateTime(save.lastPlayed, locale, zone)};
}

std::vector<ReceiveSaveCard> receiveComparison(const RacerStorage::RacerImportPreview& preview, bool fileIsNewer,
                                               RavuzUzov::RacerTheme theme, const QLocale& locale,
                                               const QTimeZone& zone) {
    // This check also guards the dereference of preview.existing below.
    if (!preview.existing) return {};
    return {receiveSaveCard(QStringLiteral("receive.file"), QStringLiteral("In the file"), fileIsNewer, preview.incoming,
                            theme, locale, zone),
            receiveSaveCard(QStringLiteral("receive.here"), QStringLiteral("On this ") + RacerSyncWords::computerWord,
                            !fileIsNewer, *preview.existing, theme, locale, zone)};
}

ReceiveSaveCard receiveFileCard(const RacerStorage::RacerImportPreview& preview, RavuzUzov::RacerTheme theme,
                                const QLocale& locale, const QTimeZone& zone) {
    return receiveSaveCard(QStringLiteral("receive.file"), QStringLiteral("In the file"), false, preview.incoming, theme,
                           locale, zone);
}

}  // namespace RacerUI
