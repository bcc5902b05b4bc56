#pragma once
// The showdown preview's decisions: its heading and banner texts, which vehicle card shows,
// the edition's words, the retry note and the hero button by race readiness.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "RacerUI/Kit/AgentZeroMood.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// RaceModel/RaceReadiness.h defines it; that header pulls in the profile state, whose
// member names Qt's keyword macros would rewrite, so it is only named here.
enum class RaceReadiness;

struct PreviewHeading {
    QString title;
    QString subtitle;

    friend bool operator==(const PreviewHeading&, const PreviewHeading&) = default;
};

// Season 1: "Showdown 3 of 12" (the count is the catalogue's showdowns per season) and the
// rival waiting; later seasons: "Season 2 · Showdown 1" and the rival's upgraded garage.
PreviewHeading previewHeading(std::int64_t season, std::int64_t number, std::int64_t showdownsPerSeason);

// "SHOWDOWN 3 · TIER 2", from season 2 on led by "SEASON 2 · ".
QString previewBannerSubtitle(std::int64_t season, std::int64_t number, std::int64_t tier);

// Edition words: "car" / "spacecraft"; the first-vehicle word "car" / "ship" (hero only);
// the place "Garage" / "Hangar".
QString vehicleWord(RavuzUzov::RacerTheme theme);
QString firstVehicleWord(RavuzUzov::RacerTheme theme);
QString placeWord(RavuzUzov::RacerTheme theme);

// The vehicle card shows the racer's vehicle only when the preview has both its ID and its
// statistics; a vehicle the catalogue does not know shows the card that asks for one.
inline bool previewShowsOwnVehicle(bool hasVehicleID, bool hasVehicleStatistics) {
    return hasVehicleID && hasVehicleStatistics;
}

// The race items section: the pit stop is open, the racer has a vehicle and no captured race
// is waiting.
inline bool previewShowsItems(bool showsPreviewItems, bool hasVehicleID, bool hasCapturedRace) {
    return showsPreviewItems && hasVehicleID && !hasCapturedRace;
}

QString previewYourVehicleText(RavuzUzov::RacerTheme theme);        // "Your car"
QString previewNeedVehicleText(RavuzUzov::RacerTheme theme);        // "You need a car to race"
// "<starter> costs <coins> coins in the Garage."
QString previewStarterPriceText(RavuzUzov::RacerTheme theme, const QString& starterName, const QString& coins);
QString previewMachineText(const QString& machineName);             // "He drives the <machine>"
QString previewRetryText(RavuzUzov::RacerTheme theme);

enum class PreviewHeroAction { reviewRace, openCapturedRace, practice, showStarterInGarage };

struct PreviewHeroLook {
    QString text;
    std::string_view symbol;
    QString hint;  // accessibility hint; empty for none
    PreviewHeroAction action = PreviewHeroAction::reviewRace;

    friend bool operator==(const PreviewHeroLook&, const PreviewHeroLook&) = default;
};
// `starterCoins` is the starter vehicle's price as coins text.
PreviewHeroLook previewHero(RaceReadiness readiness, RavuzUzov::RacerTheme theme, const QString& starterCoins);

// Zarov Edur on the rival card: smirking, 104 points in a compact window, else 136.
AgentZeroPortraitLook previewRivalPortrait(bool compact);

}  // namespace RacerUI
