#pragma once
// The result route's decisions: the hero button for the result on show, and the result
// screen's titles, sections, cup and season texts, reveal announcement and the texts under
// the explanation. Everything here reads plain values; the screen's presenter feeds them
// from the shown result and the current racer.

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include "RacerRendering/SharedArt/FixedColours.h"
#include "RacerUI/Kit/AgentZeroMood.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"
#include "RavuzUzov/Race/RaceOutcome.h"

namespace RacerUI {

// What the hero needs to know of the result on show.
struct ResultHeroSubject {
    bool belongsToCurrentRacer = false;  // the result's profile is the current racer
    bool isSettled = false;
    RavuzUzov::RaceOutcome outcome = RavuzUzov::RaceOutcome::tie;
};

enum class ResultHeroAction { backHome, settleAgain, collectTrophy, powerUp, raceAgain };

struct ResultHeroLook {
    QString text;
    std::string_view symbol;
    ResultHeroAction action = ResultHeroAction::backHome;
    bool disabledWhileBusy = false;  // "Try again" and "Race again" wait for a running command
    QString hint;                    // accessibility hint; empty for none

    friend bool operator==(const ResultHeroLook&, const ResultHeroLook&) = default;
};

// No result, or another racer's: back to the launch pad. Unsettled: try the settlement
// again. Then by outcome: collect the trophy, power up in the garage, or race again.
ResultHeroLook resultHero(const std::optional<ResultHeroSubject>& result, RavuzUzov::RacerTheme theme);

// "You beat Zarov Edur!", "Zarov Edur won this time", "A photo finish!".
QString resultTitle(RavuzUzov::RaceOutcome outcome);
// The accent on a win, cream otherwise.
RacerRendering::ArtColour resultTitleColour(RavuzUzov::RaceOutcome outcome, RavuzUzov::RacerTheme theme);
// The explanation's colour: the accent after a loss, cream otherwise.
RacerRendering::ArtColour resultExplanationColour(RavuzUzov::RaceOutcome outcome, RavuzUzov::RacerTheme theme);

// What the announcement after the reveal says: the title, then " You won the <course>
// trophy!" when a trophy was awarded.
QString resultRevealAnnouncement(RavuzUzov::RaceOutcome outcome, bool trophyAwarded, const QString& courseName);

// "The <course> trophy is yours!"
QString resultTrophyText(const QString& courseName);

// The line under a won cup, by its kind and the result's season.
QString cupHeadline(const RavuzUzov::CupKind& cup, std::int64_t season);
// "Zero's <cup> is yours!" (the rival's short name, as the card has always said it).
QString cupTitle(const QString& cupName);

// The season card: "You beat all <n> showdowns!" after the first season, else "You finished
// season <n>!"; then what the new season brings.
QString seasonFinishedText(std::int64_t finished, std::int64_t showdownsPerSeason);
QString seasonNextText(std::int64_t season, const QString& topCupName);
// The top cup's name without a catalogue: "Gold Cup" in season 1, "Champion Cup" later.
QString fallbackTopCupName(std::int64_t season);

// Under the explanation.
QString resultMeterUsedText(RavuzUzov::RacerTheme theme);  // after a loss
QString resultRefundText(RavuzUzov::RacerTheme theme, const QString& refundCoins);  // a settled tie
QString resultBiggerMeterText(RavuzUzov::RacerTheme theme, const QString& units);    // the first win

// Which of the screen's sections show, from the result and the racer.
struct ResultSectionsInput {
    RavuzUzov::RaceOutcome outcome = RavuzUzov::RaceOutcome::tie;
    bool isSettled = false;
    bool trophyAwarded = false;
    bool hasExperience = false;
    bool hasCup = false;
    bool racerHasSelectedVehicle = false;
    bool hasRollups = false;      // roll-ups of this race and racer
    bool hasSeasonStart = false;  // a season start of this race and racer
};
struct ResultSections {
    bool vehicle = false;
    bool trophy = false;
    bool experience = false;
    bool rollups = false;
    bool cup = false;
    bool season = false;
    // The title, the items card, the rival's line and the explanation always show.

    friend bool operator==(const ResultSections&, const ResultSections&) = default;
};
ResultSections resultSections(const ResultSectionsInput& input);

// Leaving the result clears the one-shot events only once the route is no longer the result.
inline bool leavingResultClearsEvents(bool routeIsResult) { return !routeIsResult; }

// The reveal runs once, for a settled result still on show.
inline bool revealRuns(bool showsResult, bool isSettled, bool alreadyRevealed) {
    return showsResult && isSettled && !alreadyRevealed;
}

// Zarov Edur beside his line: dizzy and defeated after the child's win, cheering after his
// own, smirking after a tie; 104 points in a compact window, else 132.
AgentZeroPortraitLook resultRivalPortrait(RavuzUzov::RaceOutcome outcome, bool compact);
// Zarov Edur on the season card, defeated: 72 points in a compact window, else 92.
AgentZeroPortraitLook seasonRivalPortrait(bool compact);

}  // namespace RacerUI
