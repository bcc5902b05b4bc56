/*
 * Turns one LaunchPadFacts snapshot into what the home screen shows: texts, symbols, sizes,
 * identifiers and the action names that HomeModel::act later receives. The functions keep no
 * state, so equal facts give equal answers as long as the rules they call do. The profile and
 * catalogue may be null and the callables empty, so each is tested before use and has a fallback.
 * Where several states hold at once, the order of the early returns is the priority. Prices and
 * balances are compared in units and become coin text only at the end.
 */
#include "RacerUI/Home/LaunchPad.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "RacerUI/Home/AgentZeroRules.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/Fnv1aIndex.h"
#include "RacerUI/Kit/RacerAvatar.h"
#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"

namespace RacerUI {

namespace {

bool isStreet(RavuzUzov::RacerTheme theme) { return theme == RavuzUzov::RacerTheme::street; }

std::string coins(std::int64_t units) { return coinAmountText(units).toStdString(); }

std::string nameOf(const LaunchPadFacts& facts, const std::string& vehicleID) {
    // Without a name lookup the raw ID is shown, so the text is never left blank for a known ID.
    return facts.vehicleName ? facts.vehicleName(vehicleID) : vehicleID;
}

std::int64_t available(const LaunchPadFacts& facts) {
    return facts.profile ? facts.profile->economy.availablePointsUnits : 0;
}

// The units still missing to a price, never below 0.
std::int64_t missing(std::int64_t price, std::int64_t have) {
    std::int64_t gap = 0;
    // The subtraction can overflow in two ways. With a negative balance the true gap is too large
    // to hold and is capped at the maximum; otherwise the price is far below zero and nothing is
    // missing.
    if (__builtin_sub_overflow(price, have, &gap)) gap = have < 0 ? INT64_MAX : 0;
    // A price of 1600 with 2000 in hand gives -400, which becomes 0 and reads as enough.
    return std::max<std::int64_t>(gap, 0);
}

// "3 cups", "1 sticker": plain decimal numbers.
std::string counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

HomeSizes homeSizes(bool compact) {
    // The values are matched to the fields of HomeSizes by position: 16 is columnSpacing, 12
    // headerSpacing, 52 symbolSize. A field added or moved there needs the same change in both
    // rows, since a swap of two numbers still compiles.
    if (compact) return {16, 12, 52, 5, 30, 160, 140, 24, 20, 15, 10, 14, 36, 32, 13, 10, 104, 26, 18};
    return {22, 16, 60, 6, 38, 230, 200, 28, 24, 17, 14, 20, 48, 44, 15, 14, 120, 30, 20};
}

// --- Header ---------------------------------------------------------------------------------

double levelFraction(const RavuzUzov::ExperienceRules::Progress& progress) {
    std::int64_t span = 0;
    // A level with no width, or one whose width overflows, counts as not started; this also keeps
    // the division below from dividing by zero.
    if (__builtin_sub_overflow(progress.nextLevelAt, progress.levelStart, &span) || span < 1) return 0;
    // Both sides are converted before subtracting, so this step cannot overflow an integer. With a
    // level from 100 to 300 and 150 experience, 50 of 200 gives 0.25.
    const double done = static_cast<double>(progress.experience) - static_cast<double>(progress.levelStart);
    return std::clamp(done / static_cast<double>(span), 0.0, 1.0);
}

// 0.125 becomes 12.5 and rounds to 13. A fraction just short of 1 can therefore already read 100
// percent.
std::int64_t levelPercent(double fraction) { return static_cast<std::int64_t>(std::round(fraction * 100)); }

HomeHeader homeHeader(const LaunchPadFacts& facts) {
    HomeHeader out;
    out.greeting = "Ready, " + (facts.profile ? facts.profile->settings.name : std::string("racer")) + "?";
    out.avatarID = facts.profile ? facts.profile->settings.avatar : std::string("avatar-1");
    // Without progress the ring stays hidden and its label and value stay empty.
    if (facts.progress) {
        out.showsRing = true;
        out.ringFraction = levelFraction(*facts.progress);
        out.ringLabel = "Experience ring, level " + std::to_string(facts.progress->level);
        out.ringValue = std::to_string(levelPercent(out.ringFraction)) + " percent of the way to level " +
                        std::to_string(facts.progress->level + 1);
    }
    out.symbolEditable = !facts.paused;
    const auto avatar = RacerAvatar::forID(out.avatarID);
    // An avatar with a picture is spoken by its name, one without by its ID.
    out.symbolLabel = avatar.imageName ? "Your racer, " + avatar.name : "Your symbol, " + out.avatarID;
    // The invitation is dropped while paused, in step with symbolEditable.
    if (!facts.paused) out.symbolLabel += ". Change it";
    std::vector<std::string> gear;
    if (facts.frameName) gear.push_back(*facts.frameName + " frame");
    if (facts.badgeName) gear.push_back(*facts.badgeName + " badge");
    if (facts.helmetName) gear.push_back(*facts.helmetName + " helmet");
    if (facts.outfitName) gear.push_back(*facts.outfitName + " outfit");
    // The separator is added only once something is there, so a frame and a helmet give two parts
    // with one comma, and no gear gives an empty value.
    for (const auto& part : gear) out.symbolValue += (out.symbolValue.empty() ? "" : ", ") + part;
    return out;
}

// --- Status line ------------------------------------------------------------------------------

HomeStatusLine homeStatusLine(const LaunchPadFacts& facts) {
    using Kind = HomeStatusLine::Kind;
    // The order is the priority: paused, then a waiting race, the welcome and last the step, so a
    // welcome hides the step while it shows. The paused line carries only its kind, with no text.
    if (facts.paused) return {Kind::paused, "", "", ""};
    if (facts.hasActiveRace) {
        return {Kind::raceWaiting, "flag.checkered", "Your race is saved. Finish it to see who won!", "home.hint"};
    }
    if (facts.welcomeLine) return {Kind::welcome, "star.circle.fill", *facts.welcomeLine, "home.welcome"};
    if (facts.raceStatus) {
        // The enum's number plus one picks the symbol: value 0 gives "1.circle.fill". Reordering
        // HomeRaceStatus therefore changes the numbers shown.
        const int position = static_cast<int>(*facts.raceStatus) + 1;
        return {Kind::step, std::to_string(position) + ".circle.fill", facts.raceStatusLine, "home.hint"};
    }
    return {};
}

// --- Vehicle and coins ------------------------------------------------------------------------

HomeVehicleBlock homeVehicleBlock(const LaunchPadFacts& facts, bool systemReducedMotion) {
    HomeVehicleBlock out;
    const auto* profile = facts.profile;
    out.hasVehicle = profile && profile->selectedVehicleID;
    out.vehicleID = out.hasVehicle ? *profile->selectedVehicleID : std::string("balanced");
    if (facts.nextCourseStyle) {
        const std::string picture = "CourseFar-" + std::string(RavuzUzov::Json::rawValue(*facts.nextCourseStyle));
        // The style is passed on only when its picture is confirmed. With no lookup, or no such
        // picture, it stays empty.
        if (facts.hasPicture && facts.hasPicture(picture)) out.courseStyle = RavuzUzov::Json::rawValue(*facts.nextCourseStyle);
    }
    // Either setting alone, the system's or the racer's, turns motion off.
    out.motion = !systemReducedMotion && !(profile && profile->settings.reducedMotion);
    const std::string name = nameOf(facts, out.vehicleID);
    if (out.hasVehicle) {
        const std::string look = facts.lookDescription ? facts.lookDescription(out.vehicleID) : std::string();
        out.pictureLabel = look.empty() ? name : name + ": " + look;
        out.caption = name;
    } else {
        out.pictureLabel = name;
        out.caption = std::string("Your first ") + (isStreet(facts.theme) ? "car" : "spacecraft") + " is waiting!";
        out.starterCaption = facts.coinsNeededLine;
    }
    out.coinText = coins(available(facts));
    out.coinLabel = out.coinText + " coins";
    out.chargeUnits = profile ? profile->economy.chargeUnits : 0;
    // The and binds tighter than the conditional, so a missing racer also gets 1600; the first
    // completed win raises the mark to 6400.
    out.fullMark = profile && profile->completedWins >= 1 ? 6400 : 1600;
    return out;
}

// --- Tiles ------------------------------------------------------------------------------------

std::vector<HomeTile> homeTiles(const LaunchPadFacts& facts) {
    const auto* profile = facts.profile;
    std::vector<HomeTile> out;

    // Only the garage's own cards count, so a vehicle the catalogue no longer offers never
    // makes the tile read more owned than there are.
    std::string garage = "Pick your ride";
    // With nothing owned the invitation stays, so the tile does not read "0 of" a number.
    if (profile && facts.ownedGarageEntryCount > 0) {
        garage = std::to_string(facts.ownedGarageEntryCount) + " of " + std::to_string(facts.garageEntryCount) + " owned";
    }
    out.push_back({"wrench.and.screwdriver.fill", isStreet(facts.theme) ? "Garage" : "Hangar", garage, "nav.garage",
                   "garage"});

    std::string trophies = "None yet";
    if (profile) {
        const std::int64_t won = profile->raceRecord().playerWins;
        const auto cups = profile->cupCounts();
        const std::int64_t cupCount = cups.bronze + cups.silver + cups.champion;
        // Cups are added only behind a win count: 5 wins with 1 cup read "5 won · 1 cup", and 5
        // wins without cups read "5 won".
        if (won > 0) trophies = std::to_string(won) + " won" + (cupCount > 0 ? " · " + counted(cupCount, "cup", "cups") : "");
    }
    out.push_back({"trophy.fill", "Trophies", trophies, "nav.trophies", "trophies"});

    const std::int64_t stickers = profile ? static_cast<std::int64_t>(profile->stickers.size()) : 0;
    out.push_back({"seal.fill", "Stickers", stickers == 0 ? "Start collecting" : counted(stickers, "sticker", "stickers"),
                   "nav.stickers", "stickers"});
    return out;
}

// --- Hero -------------------------------------------------------------------------------------

HomeHero homeHero(const LaunchPadFacts& facts) {
    // The checks run from most to least urgent, and the first match decides all the buttons.
    // Paused comes first and offers none.
    if (facts.paused) return {true, {}};
    const HomeHeroButton race{"Race Zarov Edur!", "flag.checkered", true, "race", "home.race", ""};
    auto secondRace = race;
    // The same race button in the secondary style, so that it can stand below another hero button.
    secondRace.hero = false;
    const HomeHeroButton keepPracticing{"Keep practicing", "plus.forwardslash.minus", false, "practice", "nav.practice", ""};
    if (facts.hasActiveRace) {
        return {false,
                {{"Finish your race!", "play.fill", true, "finish", "home.finish",
                  "Your saved race plays from the start. Its result is already decided."}}};
    }
    // Having exactly the price is enough. A racer without a race vehicle who is still short of it
    // falls through, normally to Practice.
    if (!facts.hasRaceVehicle && available(facts) >= facts.starterPriceUnits) {
        return {false,
                {{std::string("Get your first ") + (isStreet(facts.theme) ? "car" : "ship") + "!", "cart.fill", true,
                  "getVehicle", "home.getVehicle", ""}}};
    }
    // An empty status compares unequal here, so no separate test is needed.
    if (facts.raceStatus == HomeRaceStatus::upgradeSpeed) {
        return {false,
                {{"Upgrade Top speed!", "gauge.with.dots.needle.67percent", true, "upgradeSpeed", "home.upgradeSpeed", ""},
                 secondRace}};
    }
    // A full meter alone is not enough; without a race vehicle the answer is still Practice.
    if (facts.meterFull && facts.hasRaceVehicle) return {false, {race, keepPracticing}};
    return {false,
            {{"Practice", "plus.forwardslash.minus", true, "practice", "nav.practice",
              std::string("Answer math to earn coins and ") + (isStreet(facts.theme) ? "Fuel" : "Energy")}}};
}

// --- Goal chip --------------------------------------------------------------------------------

GoalChip goalChip(const LaunchPadFacts& facts, const std::string& id) {
    using Kind = GoalChip::Kind;
    const auto* profile = facts.profile;
    // Without a racer the chip has kind none and no text.
    if (!profile) return {};
    const std::int64_t have = available(facts);
    // A Turbo price takes precedence over the vehicle goal. With a price of 3200 and 1000 in hand
    // the chip names the remaining 2200 units as coins.
    if (facts.goalTurboPriceUnits) {
        const std::int64_t gap = missing(*facts.goalTurboPriceUnits, have);
        return {Kind::turbo, gap > 0 ? coins(gap) + " more coins for Turbo!" : std::string("Enough coins for Turbo!"), id};
    }
    // A goal the racer already owns (the goal stays after the purchase, for its Turbo) is no
    // vehicle to save for: without a Turbo price the chip offers a new goal.
    const auto& goal = profile->savingsGoalVehicleID;
    if (goal && facts.content && !profile->economy.vehicles.contains(*goal)) {
        const auto definitions = RavuzUzov::vehicleDefinitions(*facts.content);
        const auto found = std::find_if(definitions.begin(), definitions.end(),
                                        [&](const RavuzUzov::VehicleDefinition& d) { return d.id == *goal; });
        // A goal that the catalogue does not list falls through to the offer to pick one, as does
        // a catalogue not yet loaded.
        if (found != definitions.end()) {
            std::int64_t price = 0;
            // The catalogue's price is in points and the balance in units, 16 to a point, so 100
            // points become 1600. On overflow the price is capped at the maximum instead of
            // wrapping to a small or negative one that would read as affordable.
            if (__builtin_mul_overflow(found->pricePoints, std::int64_t{16}, &price)) price = INT64_MAX;
            const std::int64_t gap = missing(price, have);
            const std::string name = nameOf(facts, *goal);
            return {Kind::vehicle,
                    gap > 0 ? coins(gap) + " more coins for " + name + "!" : "Enough coins for " + name + "!", id};
        }
    }
    // The button gets its own identifier, not the text's: "home.goal" maps to "home.chooseGoal",
    // and any other ID to the practice one.
    return {Kind::pickGoal, "Pick a goal to save for", id == "home.goal" ? "home.chooseGoal" : "practice.chooseGoal"};
}

// --- Wanted card ------------------------------------------------------------------------------

WantedCard wantedCard(const LaunchPadFacts& facts, bool compact) {
    WantedCard out;
    const std::string eventID = facts.nextEvent ? facts.nextEvent->id : std::string("event-01");
    const std::int64_t tier = facts.nextEvent ? facts.nextEvent->tier : 1;
    // The fallback is worked out even when the facts already hold a machine, because value_or
    // evaluates its argument first.
    const AgentZeroMachine machine = facts.machine.value_or(zeroMachineForEvent(eventID, facts.theme));
    out.machineName = machine.name;
    out.machineBodyID = machine.bodyID;

    const std::int64_t childLevel = facts.progress ? facts.progress->level : 1;
    const auto lines = zeroLine(AgentZeroSituation::preview, facts.theme, tier, facts.nextEventName, facts.season, childLevel);
    // The line is chosen by a hash of event, edition and season, so the same showdown keeps its
    // line across redraws while the list is unchanged. Event "event-01" on the street gives
    // "event-01street", and in season 3 "event-01street-3".
    std::string seed = eventID + (isStreet(facts.theme) ? "street" : "space");
    if (facts.season >= 2) seed += "-" + std::to_string(facts.season);
    // An empty list must be caught before the index is taken, since there is no element to pick.
    out.line = lines.empty() ? std::string()
                             : lines[static_cast<std::size_t>(fnv1aIndex(seed, static_cast<std::int64_t>(lines.size())))];

    if (facts.profile) {
        const auto record = facts.profile->raceRecord();
        out.record = agentZeroRecordText(record.playerWins, record.zeroWins, record.ties);
    }
    out.zeroLevel = facts.zeroLevel;
    out.headline = facts.seasonHeadline.value_or("Next showdown: " + facts.nextEventName);
    // The number and the season's length come from the season position, as on the race
    // screens, so the card and the preview never disagree.
    if (!facts.seasonHeadline) {
        out.showdownLine = "Showdown " + std::to_string(facts.showdown) + " of " + std::to_string(facts.showdownsPerSeason);
    }

    out.accessibilityLabel = "Wanted: Zarov Edur";
    if (facts.zeroLevel) out.accessibilityLabel += ", level " + std::to_string(*facts.zeroLevel);
    // Built after headline, machineName and line, because it reads all three; moving it up would
    // speak blanks.
    out.accessibilityLabel += ". " + out.headline + ". He drives the " + out.machineName + ". He says: " + out.line;
    if (out.record) out.accessibilityLabel += ". " + *out.record;

    // These sizes have no defaults in WantedCard, so every path that returns a card must set them.
    out.portraitSize = compact ? 92 : 120;
    out.rowSpacing = compact ? 12 : 18;
    out.inset = compact ? 14 : 18;
    out.nameBase = compact ? 24 : 28;
    out.headlineBase = compact ? 15 : 17;
    return out;
}

// --- Symbol picker ----------------------------------------------------------------------------

SymbolPickerCells symbolPickerCells(const RacerStorage::ProfileState* profile) {
    SymbolPickerCells out;
    for (const auto& avatar : RacerAvatar::all()) {
        SymbolCell cell;
        cell.id = avatar.id;
        cell.hasPicture = avatar.imageName.has_value();
        // Without a profile no cell is selected.
        cell.selected = profile && profile->settings.avatar == avatar.id;
        cell.width = cell.hasPicture ? 96 : 80;
        // The thick border needs both a picture and the selection; a selected plain symbol keeps
        // width 1 and is told apart only by its flag.
        cell.borderWidth = cell.selected && cell.hasPicture ? 4 : 1;
        cell.identifier = "symbol." + avatar.id;
        if (cell.hasPicture) {
            cell.name = avatar.name;
            cell.accessibilityLabel = avatar.name;
        } else {
            // Each word's first letter in upper case: "star" reads "Star".
            std::string label = avatar.id;
            bool start = true;
            for (char& c : label) {
                // The cast to unsigned char is required because the character functions are
                // undefined for negative values other than EOF.
                if (start && std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                // Only a space starts a new word: "race car" would become "Race Car", while a
                // letter after a hyphen stays as it is.
                start = c == ' ';
            }
            cell.accessibilityLabel = label;
        }
        (cell.hasPicture ? out.racers : out.symbols).push_back(std::move(cell));
    }
    return out;
}

}  // namespace RacerUI
