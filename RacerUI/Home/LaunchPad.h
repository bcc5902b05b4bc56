#pragma once
// Everything the launch pad decides, from plain facts about the racer and the game: the home
// screen (header, status line, vehicle and coins, tiles and their sizes), its hero's buttons,
// the goal chip, Zarov Edur's wanted card and the symbol picker's cells. The views only lay
// out what these answer. Pure functions; the home model gathers the facts from its host.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RacerUI/Kit/HomeRaceStatus.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// What the launch pad reads of the game at one moment.
struct LaunchPadFacts {
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    // The current racer; null without one.
    const RacerStorage::ProfileState* profile = nullptr;
    // The catalogue; null until it is loaded.
    const RavuzUzov::GameContent* content = nullptr;
    // The racer's save waits for a grown-up's choice between two saves.
    bool paused = false;
    bool hasActiveRace = false;
    std::optional<std::string> welcomeLine;
    // The step towards the first trophy and its line.
    std::optional<HomeRaceStatus> raceStatus;
    std::string raceStatusLine;
    std::string coinsNeededLine;
    bool hasRaceVehicle = false;
    bool meterFull = false;
    std::int64_t starterPriceUnits = 1600;
    std::optional<RavuzUzov::ExperienceRules::Progress> progress;
    std::optional<std::int64_t> zeroLevel;
    // The edition's name of a vehicle or body ID.
    std::function<std::string(const std::string&)> vehicleName;
    // The words of a vehicle's look for its picture's label.
    std::function<std::string(const std::string&)> lookDescription;
    // The display names of the equipped frame, badge, helmet and outfit; none when bare.
    std::optional<std::string> frameName, badgeName, helmetName, outfitName;
    // The next showdown.
    std::optional<RavuzUzov::AssignedEvent> nextEvent;
    std::optional<RavuzUzov::CourseStyle> nextCourseStyle;
    std::string nextEventName = "Your first event";
    std::int64_t season = 1;
    std::int64_t showdown = 1;
    std::int64_t showdownsPerSeason = 12;
    // The machine shown for the next event (the season book's rival when there is one).
    std::optional<AgentZeroMachine> machine;
    // The season title of the showdown; given from season 2 on.
    std::optional<std::string> seasonHeadline;
    // The garage's cards and how many of them the racer owns.
    std::int64_t garageEntryCount = 0;
    std::int64_t ownedGarageEntryCount = 0;
    // The price of the cheapest next Turbo level of the goal vehicle.
    std::optional<std::int64_t> goalTurboPriceUnits;
    // Whether a course picture of that name is in the bundle.
    std::function<bool(const std::string&)> hasPicture;
};

// The sizes of the home screen by layout.
struct HomeSizes {
    double columnSpacing, headerSpacing, symbolSize, ringLineWidth, greetingBase, vehicleBoxHeight, vehicleArtHeight,
        vehicleNameBase, starterLineBase, coinsNeededBase, coinsCardSpacing, coinsCardPadding, coinSize, coinAmountBase,
        coinsCaptionBase, tileSpacing, tileMinimumHeight, tileSymbolSize, tileTitleBase;
    friend bool operator==(const HomeSizes&, const HomeSizes&) = default;
};
HomeSizes homeSizes(bool compact);

struct HomeHeader {
    std::string greeting;
    std::string avatarID;
    bool showsRing = false;
    double ringFraction = 0;
    std::string ringLabel;
    std::string ringValue;
    bool symbolEditable = true;  // the pencil shows and the button works
    std::string symbolLabel;
    std::string symbolValue;
    friend bool operator==(const HomeHeader&, const HomeHeader&) = default;
};
HomeHeader homeHeader(const LaunchPadFacts& facts);

// The fraction of the level done, 0 … 1, and its whole percent (halves away from zero).
double levelFraction(const RavuzUzov::ExperienceRules::Progress& progress);
std::int64_t levelPercent(double fraction);

struct HomeStatusLine {
    enum class Kind { none, paused, raceWaiting, welcome, step };
    Kind kind = Kind::none;
    std::string symbol;
    std::string text;
    std::string identifier;
    friend bool operator==(const HomeStatusLine&, const HomeStatusLine&) = default;
};
HomeStatusLine homeStatusLine(const LaunchPadFacts& facts);

// The vehicle box, its caption and the coins card.
struct HomeVehicleBlock {
    std::string vehicleID;  // the selected vehicle, else the starter "balanced"
    bool hasVehicle = false;
    std::string courseStyle;  // "" for the gradient backdrop
    bool motion = true;
    std::string pictureLabel;
    std::string caption;
    std::string starterCaption;  // "" with a vehicle
    std::string coinText;
    std::string coinLabel;
    std::int64_t chargeUnits = 0;
    std::int64_t fullMark = 1600;
    friend bool operator==(const HomeVehicleBlock&, const HomeVehicleBlock&) = default;
};
HomeVehicleBlock homeVehicleBlock(const LaunchPadFacts& facts, bool systemReducedMotion);

struct HomeTile {
    std::string symbol;
    std::string title;
    std::string subtitle;
    std::string identifier;
    std::string action;  // "garage", "trophies", "stickers"
    friend bool operator==(const HomeTile&, const HomeTile&) = default;
};
std::vector<HomeTile> homeTiles(const LaunchPadFacts& facts);

struct HomeHeroButton {
    std::string title;
    std::string symbol;
    bool hero = true;    // the hero style; else the filled secondary style
    std::string action;  // "finish", "getVehicle", "upgradeSpeed", "race", "practice"
    std::string identifier;
    std::string hint;
    friend bool operator==(const HomeHeroButton&, const HomeHeroButton&) = default;
};
// The paused hero shows instead of buttons.
struct HomeHero {
    bool paused = false;
    std::vector<HomeHeroButton> buttons;
    friend bool operator==(const HomeHero&, const HomeHero&) = default;
};
HomeHero homeHero(const LaunchPadFacts& facts);

struct GoalChip {
    enum class Kind { none, turbo, vehicle, pickGoal };
    Kind kind = Kind::none;
    std::string text;
    std::string identifier;  // of the text, or of the pick-a-goal button
    friend bool operator==(const GoalChip&, const GoalChip&) = default;
};
// `id` is the identifier of the chip's text ("home.goal", "practice.goal").
GoalChip goalChip(const LaunchPadFacts& facts, const std::string& id);

struct WantedCard {
    std::string machineName;
    std::string machineBodyID;
    std::string line;
    std::optional<std::string> record;
    std::string headline;
    std::optional<std::string> showdownLine;  // "Showdown 2 of 12" without a season headline
    std::optional<std::int64_t> zeroLevel;
    std::string accessibilityLabel;
    // The compact or regular sizes.
    double portraitSize, rowSpacing, inset, nameBase, headlineBase;
    friend bool operator==(const WantedCard&, const WantedCard&) = default;
};
WantedCard wantedCard(const LaunchPadFacts& facts, bool compact);

struct SymbolCell {
    std::string id;
    std::string name;  // shown under racers only
    bool hasPicture = false;
    bool selected = false;
    double width = 80;
    double borderWidth = 1;
    std::string accessibilityLabel;
    std::string identifier;
    friend bool operator==(const SymbolCell&, const SymbolCell&) = default;
};
// The drawn racers, then the plain symbols.
struct SymbolPickerCells {
    std::vector<SymbolCell> racers;
    std::vector<SymbolCell> symbols;
};
SymbolPickerCells symbolPickerCells(const RacerStorage::ProfileState* profile);

}  // namespace RacerUI
