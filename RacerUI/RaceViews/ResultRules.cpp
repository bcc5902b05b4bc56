/*
 * Turns the outcome of a race and a few flags into what the result screen shows: the main button,
 * the texts, the colours, the visible sections and the rival's portrait. The functions hold no
 * state and don't depend on being called in order. Words that differ between editions come from
 * placeWord() and meterWord(), and the accent colour from themeInk(), so each of them needs the
 * theme passed in.
 */
#include "RacerUI/RaceViews/ResultRules.h"

#include "RacerUI/Kit/RacerMeterLook.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RaceViews/PreviewRules.h"

namespace RacerUI {

using RavuzUzov::CupKind;
using RavuzUzov::RaceOutcome;
using RavuzUzov::RacerTheme;

ResultHeroLook resultHero(const std::optional<ResultHeroSubject>& result, RacerTheme theme) {
    // The order of the checks matters. A missing result or another racer's is ruled out first, so
    // the later lines can read it freely and never offer this racer someone else's trophy.
    if (!result || !result->belongsToCurrentRacer) {
        return {QStringLiteral("Back to launch pad"), "house.fill", ResultHeroAction::backHome, false, {}};
    }
    // Tested before the outcome, so even a win offers "Try again" until it is settled, and the
    // trophy can't be collected early.
    if (!result->isSettled) {
        return {QStringLiteral("Try again"), "arrow.clockwise", ResultHeroAction::settleAgain, true, {}};
    }
    switch (result->outcome) {
    case RaceOutcome::playerWin:
        return {QStringLiteral("Collect trophy"), "trophy.fill", ResultHeroAction::collectTrophy, false, {}};
    case RaceOutcome::rivalWin:
        return {QStringLiteral("Power up"), "bolt.car.fill", ResultHeroAction::powerUp, false,
                QStringLiteral("Opens the ") + placeWord(theme) + QStringLiteral(" to buy upgrades")};
    // A tie leaves the switch for the return below, which also serves any value outside the
    // enumerators, so there is always a button.
    case RaceOutcome::tie: break;
    }
    return {QStringLiteral("Race again"), "arrow.clockwise", ResultHeroAction::raceAgain, true, {}};
}

QString resultTitle(RaceOutcome outcome) {
    switch (outcome) {
    case RaceOutcome::playerWin: return QStringLiteral("You beat Zarov Edur!");
    case RaceOutcome::rivalWin: return QStringLiteral("Zarov Edur won this time");
    case RaceOutcome::tie: break;
    }
    return QStringLiteral("A photo finish!");
}

RacerRendering::ArtColour resultTitleColour(RaceOutcome outcome, RacerTheme theme) {
    // Together with resultExplanationColour() this puts the accent in one place at most: on the
    // title after a win, on the explanation after a loss. After a tie both are cream.
    return outcome == RaceOutcome::playerWin ? themeInk(theme) : Palette::cream;
}

RacerRendering::ArtColour resultExplanationColour(RaceOutcome outcome, RacerTheme theme) {
    return outcome == RaceOutcome::rivalWin ? themeInk(theme) : Palette::cream;
}

QString resultRevealAnnouncement(RaceOutcome outcome, bool trophyAwarded, const QString& courseName) {
    // Reuses the title, so what is announced can't drift from what is displayed.
    QString text = resultTitle(outcome);
    if (trophyAwarded) text += QStringLiteral(" You won the ") + courseName + QStringLiteral(" trophy!");
    return text;
}

QString resultTrophyText(const QString& courseName) {
    return QStringLiteral("The ") + courseName + QStringLiteral(" trophy is yours!");
}

QString cupHeadline(const CupKind& cup, std::int64_t season) {
    // A top cup carries its own season, which is used here in place of the `season` argument.
    // Below season 2 the line speaks of tier 3; a cup of season 4 gives "You finished season 4!".
    if (cup.kind == CupKind::Case::top) {
        if (cup.season < 2) return QStringLiteral("You finished tier 3!");
        return QStringLiteral("You finished season %1!").arg(cup.season);
    }
    // Any kind other than top or bronze counts as tier 2.
    const int tier = cup.kind == CupKind::Case::bronze ? 1 : 2;
    if (season < 2) return QStringLiteral("You finished tier %1!").arg(tier);
    // Each arg() fills the lowest-numbered marker left, so the tier must come before the season:
    // tier 2 in season 3 reads "You finished tier 2 of season 3!".
    return QStringLiteral("You finished tier %1 of season %2!").arg(tier).arg(season);
}

QString cupTitle(const QString& cupName) { return QStringLiteral("Zero's ") + cupName + QStringLiteral(" is yours!"); }

QString seasonFinishedText(std::int64_t finished, std::int64_t showdownsPerSeason) {
    if (finished == 1) return QStringLiteral("You beat all %1 showdowns!").arg(showdownsPerSeason);
    return QStringLiteral("You finished season %1!").arg(finished);
}

QString seasonNextText(std::int64_t season, const QString& topCupName) {
    // The cup's name is appended after arg() has run, so a percent sign in it would stay as
    // written.
    return QStringLiteral("Season %1 starts now: a new look for every course, faster machines for Zarov Edur, and the ")
               .arg(season) +
           topCupName + QStringLiteral(" to win!");
}

QString fallbackTopCupName(std::int64_t season) {
    return season == 1 ? QStringLiteral("Gold Cup") : QStringLiteral("Champion Cup");
}

QString resultMeterUsedText(RacerTheme theme) {
    return QStringLiteral("Your ") + meterWord(theme) +
           QStringLiteral(" was used. This showdown waits for you, so power up and try again!");
}

QString resultRefundText(RacerTheme theme, const QString& refundCoins) {
    return QStringLiteral("Your ") + meterWord(theme) + QStringLiteral(" is back: +") + refundCoins;
}

QString resultBiggerMeterText(RacerTheme theme, const QString& units) {
    return QStringLiteral("Next race: fill ") + units + QLatin1Char(' ') + meterWord(theme) + QLatin1Char('!');
}

ResultSections resultSections(const ResultSectionsInput& in) {
    ResultSections s;
    s.vehicle = in.racerHasSelectedVehicle;
    // A win alone isn't enough: the trophy section also waits for settlement and for a trophy to
    // have been awarded.
    s.trophy = in.outcome == RaceOutcome::playerWin && in.isSettled && in.trophyAwarded;
    s.experience = in.isSettled && in.hasExperience;
    s.rollups = in.isSettled && in.hasRollups;
    s.cup = in.isSettled && in.hasCup;
    // The season card depends only on its own flag, and the vehicle likewise on the racer's
    // selection; neither looks at isSettled or the outcome.
    s.season = in.hasSeasonStart;
    return s;
}

AgentZeroPortraitLook resultRivalPortrait(RavuzUzov::RaceOutcome outcome, bool compact) {
    // Taunt is the starting value and remains for a tie; the two tests below exclude each other,
    // so their order doesn't matter.
    AgentZeroMood mood = AgentZeroMood::taunt;
    if (outcome == RavuzUzov::RaceOutcome::playerWin) mood = AgentZeroMood::defeated;
    if (outcome == RavuzUzov::RaceOutcome::rivalWin) mood = AgentZeroMood::victory;
    return {mood, compact ? 104.0 : 132.0};
}

AgentZeroPortraitLook seasonRivalPortrait(bool compact) { return {AgentZeroMood::defeated, compact ? 72.0 : 92.0}; }

}  // namespace RacerUI
