// The profile state behind the readiness comes before any Qt header (Qt's keyword macros).
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceViews/PreviewRules.h"

#include "RacerUI/Kit/RacerMeterLook.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationDisplay.h"

namespace RacerUI {

using RavuzUzov::RacerTheme;

// Anything below season 2, zero included, gets the first season's wording; only that wording uses
// showdownsPerSeason.
PreviewHeading previewHeading(std::int64_t season, std::int64_t number, std::int64_t showdownsPerSeason) {
    if (season < 2) {
        return {QStringLiteral("Showdown %1 of %2").arg(number).arg(showdownsPerSeason),
                QStringLiteral("Zarov Edur is waiting at the start line.")};
    }
    return {QStringLiteral("Season %1 · Showdown %2").arg(season).arg(number),
            QStringLiteral("Zarov Edur upgraded his garage. He is waiting at the start line.")};
}

QString previewBannerSubtitle(std::int64_t season, std::int64_t number, std::int64_t tier) {
    QString text;
    // The text stays empty in season 1, so the line then begins with SHOWDOWN. Season 2, showdown
    // 1, tier 3 gives "SEASON 2 · SHOWDOWN 1 · TIER 3".
    if (season >= 2) text = QStringLiteral("SEASON %1 · ").arg(season);
    return text + QStringLiteral("SHOWDOWN %1 · TIER %2").arg(number).arg(tier);
}

// Like the other word helpers, this tests for street alone, so every other theme gets the space
// wording.
QString vehicleWord(RacerTheme theme) {
    return theme == RacerTheme::street ? QStringLiteral("car") : QStringLiteral("spacecraft");
}

QString firstVehicleWord(RacerTheme theme) {
    return theme == RacerTheme::street ? QStringLiteral("car") : QStringLiteral("ship");
}

QString placeWord(RacerTheme theme) {
    return theme == RacerTheme::street ? QStringLiteral("Garage") : QStringLiteral("Hangar");
}

QString previewYourVehicleText(RacerTheme theme) { return QStringLiteral("Your ") + vehicleWord(theme); }

// The fixed article "a" fits both vehicle words; a word starting with a vowel would need another
// one.
QString previewNeedVehicleText(RacerTheme theme) {
    return QStringLiteral("You need a ") + vehicleWord(theme) + QStringLiteral(" to race");
}

// The name is joined on rather than passed through arg, so a percent sign in it cannot be taken
// for a placeholder.
QString previewStarterPriceText(RacerTheme theme, const QString& starterName, const QString& coins) {
    return starterName + QStringLiteral(" costs ") + coins + QStringLiteral(" coins in the ") + placeWord(theme) +
           QLatin1Char('.');
}

QString previewMachineText(const QString& machineName) { return QStringLiteral("He drives the ") + machineName; }

QString previewRetryText(RacerTheme theme) {
    return QStringLiteral("Your race didn't start. Your ") + meterWord(theme) +
           QStringLiteral(" is safe. Tap Start race again.");
}

// The symbol in the result is only a view, so its characters must outlive the look; the string
// literals used here do.
PreviewHeroLook previewHero(RaceReadiness readiness, RacerTheme theme, const QString& starterCoins) {
    // There is no default case, which lets compilers warn when a new readiness value is not
    // handled.
    switch (readiness) {
    case RaceReadiness::ready:
        return {QStringLiteral("Start race"), "flag.checkered",
                QStringLiteral("Opens a final check before your race starts"), PreviewHeroAction::reviewRace};
    case RaceReadiness::savedRace:
        return {QStringLiteral("Finish your race!"), "play.fill",
                QStringLiteral("Your saved race plays from the start. Its result is already decided."),
                PreviewHeroAction::openCapturedRace};
    case RaceReadiness::needsCharge:
        // The empty braces are the hint: this button has none.
        return {QStringLiteral("Fill your ") + meterWord(theme) + QStringLiteral(": Practice"), meterSymbol(theme), {},
                PreviewHeroAction::practice};
    case RaceReadiness::needsCoins:
        // The hint takes vehicleWord, so the space edition reads "spacecraft" here, while the
        // purchase button below says "ship".
        return {QStringLiteral("Earn coins: Practice"), "plus.forwardslash.minus",
                QStringLiteral("Earn ") + starterCoins + QStringLiteral(" coins for your first ") + vehicleWord(theme),
                PreviewHeroAction::practice};
    // Leaves the switch for the return below, which also gives every path a result.
    case RaceReadiness::canBuyVehicle: break;
    }
    return {QStringLiteral("Get your first ") + firstVehicleWord(theme) + QStringLiteral(": ") + placeWord(theme),
            "cart.fill", {}, PreviewHeroAction::showStarterInGarage};
}

AgentZeroPortraitLook previewRivalPortrait(bool compact) { return {AgentZeroMood::taunt, compact ? 104.0 : 136.0}; }

}  // namespace RacerUI
