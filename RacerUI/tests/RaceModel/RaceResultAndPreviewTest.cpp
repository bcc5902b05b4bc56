// The result presentation of a race before and after its settlement, the cues it plays,
// the launch pad's lines and the next showdown's preview.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QLocale>
#include <QMetaProperty>
#include <QVariant>

#include "RaceFlowFixtures.h"
#include "RacerRendering/RacePresentation/Fnv1aHash.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/RaceModel/ShowdownHintLines.h"

namespace RacerUI {
namespace {

using namespace FlowTests;
using RavuzUzov::CupKind;
using RavuzUzov::RaceOutcome;

// Fills every requested byte with 0x42, so whatever the flow draws from its random source is the
// same in every run.
struct FixedRandom final : RavuzUzov::RandomSource {
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) byte = 0x42;
    }
};

// Gives each test a fresh host, random source and flow. The flow is built from the other two and
// sees later changes to the host, so it is declared after them: members are constructed in this
// order and destroyed in reverse.
struct ResultTest : ::testing::Test {
    FakeHost host;
    FixedRandom random;
    RacerRaceFlow flow{host, random};
    const Uuid me = uuid(1);
    const Uuid raceID = uuid(7);

    void SetUp() override {
        host.profile = racer(me);
        // Every wait is answered at once with success, so a whole cue schedule has played by the
        // time playResultCues returns and the log can be compared right after it.
        flow.resultCuePlayer().setSleep([](double, std::function<void(bool)> done) { done(true); });
    }

    // A race of the given outcome, settled when `settled`.
    SavedRace race(RaceOutcome outcome, bool settled) {
        // Starts from the captured fixture race and changes only the outcome and the settlement
        // mark. The other results, such as completed tier and wins, are left for the test to fill
        // in.
        SavedRace out = capturedRace(raceID);
        out.summary.outcome = outcome;
        if (settled) out.settledAt = RavuzUzov::Timestamp{10};
        return out;
    }
};

// A cup has two sources. With a completed tier it needs the profile's "tier:N" trophy, and that
// trophy must name this very race; without one, the season rules decide from the completed wins.
// Both need a settled win. The first season has 12 showdowns, so 12 wins without a tier give
// nothing, 16 fall on a cup showdown of the second season, and 24 end that season with its top
// cup.
TEST_F(ResultTest, CupsComeFromTheTierTrophyOrTheSeasonRules) {
    struct Case {
        const char* name;
        RaceOutcome outcome;
        bool settled;
        std::optional<std::int64_t> completedTier;
        std::int64_t completedWins;
        std::optional<Uuid> tierTrophyRace;
        std::optional<CupKind> cup;
        std::optional<std::string> cupName;
    };
    const auto standard = RavuzUzov::SeasonRules::standard();
    const Case cases[] = {
        {"tier 1", RaceOutcome::playerWin, true, 1, 4, uuid(7), CupKind::bronze(), "Bronze Cup"},
        {"tier 2", RaceOutcome::playerWin, true, 2, 8, uuid(7), CupKind::silver(), "Silver Cup"},
        {"tier 3", RaceOutcome::playerWin, true, 3, 12, uuid(7), CupKind::top(1), "Gold Cup"},
        {"tier trophy of another race", RaceOutcome::playerWin, true, 1, 4, uuid(8), std::nullopt, std::nullopt},
        {"no tier trophy", RaceOutcome::playerWin, true, 1, 4, std::nullopt, std::nullopt, std::nullopt},
        {"unsettled", RaceOutcome::playerWin, false, 1, 4, uuid(7), std::nullopt, std::nullopt},
        {"a loss", RaceOutcome::rivalWin, true, 1, 4, uuid(7), std::nullopt, std::nullopt},
        {"first season without a tier", RaceOutcome::playerWin, true, std::nullopt, 12, std::nullopt, std::nullopt,
         std::nullopt},
        {"second season's cup showdown", RaceOutcome::playerWin, true, std::nullopt, 16, std::nullopt, standard.cup(16),
         std::nullopt},
        {"second season's last showdown", RaceOutcome::playerWin, true, std::nullopt, 24, std::nullopt, CupKind::top(2),
         "Champion Cup"},
    };
    for (const auto& c : cases) {
        // A new profile for each row keeps the previous row's tier trophy from handing this one a
        // cup.
        host.profile = racer(me);
        auto saved = race(c.outcome, c.settled);
        saved.progression.completedTier = c.completedTier;
        saved.progression.completedWins = c.completedWins;
        if (c.tierTrophyRace) {
            // The tier is read without a check, so a row that names a trophy's race must also give
            // a completed tier.
            const std::string key = "tier:" + std::to_string(*c.completedTier);
            host.profile->trophies[key] = RacerStorage::SavedTrophy{key, *c.tierTrophyRace, "turns-1", c.completedTier, {}};
        }
        const auto result = flow.resultPresentation(saved, std::nullopt);
        EXPECT_EQ(result.cup, c.cup) << c.name;
        // A row may expect a cup and leave its name open, as the 16-win row does; only the cup
        // itself is compared there.
        if (c.cupName) {
            EXPECT_EQ(result.cupName, c.cupName) << c.name;
            EXPECT_EQ(result.cupLine, "You took my " + *c.cupName + "?! I'll be back with something faster!") << c.name;
        }
        // The spoken cup line must be there exactly when a cup is, also in the rows that skip the
        // name.
        EXPECT_EQ(result.cupLine.has_value(), result.cup.has_value()) << c.name;
    }
}

// A result counts as settled through the race's own settlement time or through a receipt; either
// is enough. The first win, from 0 to 1 completed wins, brings the bigger meter of 6400 units,
// while going from 1 to 2 does not. The refund is the receipt's charge change, 800 in the settled
// tie. Fireworks also need a win, so a settled loss keeps its trophy but shows none.
TEST_F(ResultTest, RefundMeterTrophyAndFireworksNeedTheSettlement) {
    struct Case {
        const char* name;
        RaceOutcome outcome;
        bool settled;
        std::int64_t winsAtStart;
        std::int64_t completedWins;
        std::optional<std::int64_t> chargeDelta;  // the receipt's
        std::int64_t refund;
        std::optional<std::int64_t> biggerMeter;
        bool trophy;
        bool fireworks;
    };
    const Case cases[] = {
        {"first win, settled", RaceOutcome::playerWin, true, 0, 1, std::nullopt, 0, 6400, true, true},
        {"first win, before settlement", RaceOutcome::playerWin, false, 0, 1, std::nullopt, 0, std::nullopt, false, false},
        {"first win, receipt only", RaceOutcome::playerWin, false, 0, 1, 0, 0, 6400, true, true},
        {"a later win", RaceOutcome::playerWin, true, 1, 2, std::nullopt, 0, std::nullopt, true, true},
        {"a loss", RaceOutcome::rivalWin, true, 0, 0, std::nullopt, 0, std::nullopt, true, false},
        {"a settled tie", RaceOutcome::tie, false, 0, 0, 800, 800, std::nullopt, true, false},
        {"a tie before settlement", RaceOutcome::tie, false, 0, 0, std::nullopt, 0, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        host.profile = racer(me);
        // The race trophy is stored in every row, even the unsettled ones, so a trophyAwarded of
        // false there can only come from the missing settlement.
        host.profile->trophies["race:" + raceID.text()] = RacerStorage::SavedTrophy{"race", raceID, "turns-1", 1, {}};
        auto saved = race(c.outcome, c.settled);
        saved.winsAtStart = c.winsAtStart;
        saved.progression.completedWins = c.completedWins;
        saved.progression.trophyCourseID = "turns-1";
        // Every row carries the fireworks item for the same reason: the outcome and the settlement
        // alone decide whether they show.
        saved.items = std::vector<std::string>{"fireworks"};
        std::optional<MutationReceipt> receipt;
        // A change of 0 is not the same as no change: the "receipt only" row has 0 here, still
        // gets a receipt and therefore counts as settled.
        if (c.chargeDelta) {
            receipt = MutationReceipt{};
            receipt->chargeDelta = *c.chargeDelta;
            receipt->kind = "settleRace";
        }
        const auto result = flow.resultPresentation(saved, receipt);
        EXPECT_EQ(result.isSettled, c.settled || receipt.has_value()) << c.name;
        EXPECT_EQ(result.refundUnits, c.refund) << c.name;
        EXPECT_EQ(result.biggerMeterUnits, c.biggerMeter) << c.name;
        EXPECT_EQ(result.trophyAwarded, c.trophy) << c.name;
        EXPECT_EQ(result.fireworks, c.fireworks) << c.name;
        EXPECT_EQ(result.profileID, me) << c.name;
        EXPECT_EQ(result.items, std::vector<std::string>{"fireworks"}) << c.name;
    }
    // Without a racer: a fresh ID, no trophy.
    host.profile.reset();
    // The race is a settled win, yet with the profile gone there are no trophies to look up, and
    // the profile ID cannot be the former racer's.
    const auto orphan = flow.resultPresentation(race(RaceOutcome::playerWin, true), std::nullopt);
    EXPECT_NE(orphan.profileID, me);
    EXPECT_FALSE(orphan.trophyAwarded);
}

// The line is chosen by a hash, not by chance, so the same race shows the same words each time its
// result is opened.
TEST_F(ResultTest, TheRivalsLineIsPickedByRaceAndEdition) {
    host.lines = {"one", "two", "three", "four", "five"};
    const auto result = flow.resultPresentation(race(RaceOutcome::playerWin, true), std::nullopt);
    // The key is the race ID's text followed directly by the edition's name. Its hash modulo the
    // five lines is the index, so a change to the ID's text form, the key's order or the number of
    // lines changes the pick.
    const std::string key = raceID.text() + "street";
    EXPECT_EQ(raceID.text(), "00000000-0000-0000-0000-000000000007");
    EXPECT_EQ(result.line, host.lines[RacerRendering::fnv1aHash(key) % 5]);
    EXPECT_EQ(flow.resultPresentation(race(RaceOutcome::playerWin, true), std::nullopt).line, result.line);
    EXPECT_EQ(result.courseName, "turns-1");  // no catalogue: the course ID
    EXPECT_EQ(result.style, RavuzUzov::CourseStyle::turns);

    // Each outcome asks for the lines of its own moment.
    host.situations.clear();
    for (const auto outcome : {RaceOutcome::playerWin, RaceOutcome::rivalWin, RaceOutcome::tie}) {
        flow.resultPresentation(race(outcome, true), std::nullopt);
    }
    // One request per outcome and in calling order; the list was cleared first because the
    // presentations above have asked for lines too.
    EXPECT_EQ(host.situations, (std::vector<AgentZeroSituation>{AgentZeroSituation::playerWin,
                                                                AgentZeroSituation::rivalWin, AgentZeroSituation::tie}));
}

// Muting takes away speech only: the three cues stay in the log on both passes. The rival's line
// and the cup line are spoken as one text, so they make a single "say" entry after the cues.
TEST_F(ResultTest, SettledCuesSpeakTheLineAndCupLineUnlessMuted) {
    for (const bool muted : {false, true}) {
        host.log.clear();
        host.muted = muted;
        host.profile = racer(me);
        host.profile->settings.spokenProblems = true;
        auto saved = race(RaceOutcome::playerWin, true);
        saved.progression.completedTier = 1;
        saved.progression.trophyCourseID = "turns-1";
        // The two trophies do different work here. The tier trophy gives the Bronze Cup and so the
        // second spoken sentence; the race trophy below marks the trophy as awarded, which adds
        // trophySparkle to the schedule.
        host.profile->trophies["tier:1"] = RacerStorage::SavedTrophy{"tier:1", raceID, "turns-1", 1, {}};
        host.profile->trophies["race:" + raceID.text()] = RacerStorage::SavedTrophy{"race", raceID, "turns-1", 1, {}};
        host.presentResult(flow.resultPresentation(saved, std::nullopt));
        host.route = RaceFlowRoute::result;
        flow.playResultCues();
        std::vector<std::string> expected{"result settled", "cue win", "cue zeroDefeated", "cue trophySparkle"};
        if (!muted) expected.push_back("say Good race! You took my Bronze Cup?! I'll be back with something faster!");
        EXPECT_EQ(host.log, expected) << muted;
    }
    // An unsettled result plays nothing.
    host.log.clear();
    // The host is still muted from the last pass, but muting does not hold back cues, so their
    // absence here is due to the missing settlement.
    host.presentResult(flow.resultPresentation(race(RaceOutcome::playerWin, false), std::nullopt));
    flow.playResultCues();
    EXPECT_EQ(host.log, std::vector<std::string>{"result unsettled"});
}

// A season-book rival wears its vehicle's art under the edition's name of it; without that
// name it keeps the event machine's name, never a made-up one from the vehicle ID.
TEST(RivalMachine, ASeasonBookRivalIsNamedByTheEditionOrKeepsTheEventMachinesName) {
    FakeHost host;
    RavuzUzov::RaceParticipant rival;
    rival.vehicleID = "speed";
    // The configuration ID marks a season-book rival. The vehicle ID alone does not, as the last
    // check shows.
    rival.configurationID = "season-2-speed";
    const std::string speedBody =
        std::string(RacerRendering::racerVehicleBodyText(RacerRendering::racerVehicleBody("speed")));
    // No catalogue is set yet, so there is no edition name to use: the event machine's name stays,
    // while the body already follows the rival's vehicle.
    EXPECT_EQ(host.agentZeroMachine("e1", rival), (AgentZeroMachine{"Machine of e1", speedBody}));
    EXPECT_EQ(host.agentZeroMachine("e1", std::nullopt), (AgentZeroMachine{"Machine of e1", "balanced"}));

    const auto content = RavuzUzov::loadCurrentContent();
    // The host keeps a pointer to the content, so the content has to live as long as the calls
    // below use it.
    host.catalogue = &content;
    ASSERT_TRUE(content.depth);
    const auto presentation = content.depth->themePresentation(RavuzUzov::RacerTheme::street);
    ASSERT_TRUE(presentation && !presentation->vehicleNames.empty());
    // The expected name is taken from the loaded content instead of being written out, so renaming
    // a vehicle there does not break the test. Only the "Zero " in front is fixed.
    const auto& [vehicleID, name] = *presentation->vehicleNames.begin();
    rival.vehicleID = vehicleID;
    EXPECT_EQ(host.agentZeroMachine("e1", rival).name, "Zero " + name);
    rival.vehicleID = "no-such-vehicle";
    EXPECT_EQ(host.agentZeroMachine("e1", rival).name, "Machine of e1");
    // Now neither the rival's vehicle nor its name is used: the event machine comes back whole,
    // with the balanced body, just as when there is no rival.
    rival.configurationID = "speed";  // not from the season book
    EXPECT_EQ(host.agentZeroMachine("e1", rival), (AgentZeroMachine{"Machine of e1", "balanced"}));
}

// One set of facts is worded for two editions, so Garage and Hangar, car and ship, or Fuel and
// Energy differ while the amounts stay equal. Amounts are held in units of a sixteenth of a coin:
// the price of 1600 reads as 100 coins and the upgrade's 400 as 25.
TEST(ShowdownHintLines, SayWhatIsMissingInTheEditionsWords) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    ShowdownHintFacts street{RavuzUzov::RacerTheme::street, 1600, "Comet", 400};
    ShowdownHintFacts space{RavuzUzov::RacerTheme::space, 1600, "Comet", 400};
    struct Case {
        HomeRaceStatus status;
        const char* streetLine;
        const char* spaceLine;
    };
    const Case cases[] = {
        {HomeRaceStatus::earnCoins, "Earn 100 coins for your first car!", "Earn 100 coins for your first ship!"},
        {HomeRaceStatus::buyVehicle, "Buy Comet in the Garage!", "Buy Comet in the Hangar!"},
        {HomeRaceStatus::fillMeter, "Fill your Fuel to race Zarov Edur!", "Fill your Energy to race Zarov Edur!"},
        {HomeRaceStatus::upgradeSpeed, "Upgrade Top speed in the Garage for 25 coins!",
         "Upgrade Top speed in the Hangar for 25 coins!"},
        {HomeRaceStatus::raceNow, "Race Zarov Edur for your first trophy!", "Race Zarov Edur for your first trophy!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showdownHintLine(c.status, street, english).toStdString(), c.streetLine);
        EXPECT_EQ(showdownHintLine(c.status, space, english).toStdString(), c.spaceLine);
    }
    EXPECT_EQ(coinsNeededLine(0, street, english).toStdString(), "100 more coins for Comet!");
    // One unit is missing, 1 / 16 = 0.0625 coins, shown with two decimals. A racer just short of
    // the price must not be told 0.
    EXPECT_EQ(coinsNeededLine(1599, street, english).toStdString(), "0.06 more coins for Comet!");
    EXPECT_EQ(coinsNeededLine(1600, street, english).toStdString(), "Enough coins for Comet!");
    // 1600 minus INT64_MIN does not fit 64 bits, so a plain subtraction would overflow. The amount
    // has to stay positive: 2^63 / 16 is about 576,460,752,303,423,488 coins, of which only the
    // start is compared.
    EXPECT_EQ(coinsNeededLine(INT64_MIN, street, english).toStdString().substr(0, 5), "576,4");
    EXPECT_EQ(coinsNeededLine(INT64_MAX, street, english).toStdString(), "Enough coins for Comet!");
}

// Returns the price only when every condition holds: a profile, a catalogue that lists the
// selected vehicle, speed level 0, a known price and enough coins. The coins may equal the price,
// 400 against 400, but 399 is too little.
TEST(ShowdownHintLines, AffordableSpeedUpgradeNeedsLevelZeroACatalogueVehicleAndTheCoins) {
    RavuzUzov::GameContent content;
    RavuzUzov::VehicleDefinition balanced;
    balanced.id = "balanced";
    content.vehicles.push_back(balanced);
    struct Case {
        const char* name;
        std::int64_t speedLevel;
        std::int64_t coins;
        std::optional<std::int64_t> price;
        bool catalogue;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"coins at the price", 0, 400, 400, true, 400},
        {"coins below the price", 0, 399, 400, true, std::nullopt},
        {"speed level 1", 1, 10000, 400, true, std::nullopt},
        {"no such level", 0, 10000, std::nullopt, true, std::nullopt},
        {"no catalogue", 0, 10000, 400, false, std::nullopt},
    };
    for (const auto& c : cases) {
        auto profile = racer(uuid(1));
        profile.economy.vehicles["balanced"].speed = c.speedLevel;
        profile.economy.availablePointsUnits = c.coins;
        // Answers for level 1 only. A racer at speed level 0 therefore gets a price only if the
        // function asks for the next level and not for the current one.
        const auto price = [&](const std::string&, std::int64_t level) {
            return level == 1 ? c.price : std::nullopt;
        };
        EXPECT_EQ(affordableSpeedUpgradeUnits(&profile, c.catalogue ? &content : nullptr, price), c.expected) << c.name;
    }
    // This vehicle is selected and owned, and 10000 units easily cover a price of 1, so only its
    // absence from the catalogue can stop the upgrade.
    auto stranger = racer(uuid(1));
    stranger.selectedVehicleID = "unlisted";
    stranger.economy.vehicles["unlisted"] = {};
    stranger.economy.availablePointsUnits = 10000;
    EXPECT_EQ(affordableSpeedUpgradeUnits(&stranger, &content, [](const std::string&, std::int64_t) { return 1; }),
              std::nullopt);
    EXPECT_EQ(affordableSpeedUpgradeUnits(nullptr, &content, [](const std::string&, std::int64_t) { return 1; }),
              std::nullopt);
}

// The preview is worked out from the event, the profile and the edition each time it is asked for,
// so equal inputs must give equal previews. Seven lines are on offer and a hash picks one, as for
// the result.
TEST_F(ResultTest, ThePreviewIsStableAndItsChallengeChangesWithTheSeason) {
    host.lines = {"a", "b", "c", "d", "e", "f", "g"};
    host.event = RavuzUzov::AssignedEvent{"event-9", 2, "rough-2", "rival"};
    const auto first = flow.nextShowdownPreview();
    ASSERT_TRUE(first);
    // Asking twice must not move anything on: the second preview equals the first in every
    // compared value.
    EXPECT_EQ(flow.nextShowdownPreview(), first);
    EXPECT_EQ(first->season, 1);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(first->style, RavuzUzov::CourseStyle::rough);  // from the course ID
    EXPECT_EQ(first->courseName, "Course of event-9");
    EXPECT_EQ(first->vehicleID, "balanced");
    EXPECT_FALSE(first->vehicle);  // no catalogue
    // In the first season the key is the event ID and the edition with no season in it. From the
    // second season on "-2" and so forth would follow, as the later check shows for season 2.
    EXPECT_EQ(first->line, host.lines[RacerRendering::fnv1aHash("event-9street") % 7]);
    EXPECT_EQ(host.situations.back(), AgentZeroSituation::preview);
    EXPECT_EQ(first->condition, "Ahead!");
    EXPECT_EQ(first->machine.name, "Machine of event-9");

    // With 12 showdowns in a season, 13 wins are one full season and one win more, so the next
    // showdown is number 2 of season 2.
    host.profile->completedWins = 13;  // showdown 2 of season 2
    const auto later = flow.nextShowdownPreview();
    EXPECT_EQ(later->season, 2);
    EXPECT_EQ(later->number, 2);
    EXPECT_EQ(later->line, host.lines[RacerRendering::fnv1aHash("event-9street-2") % 7]);

    // Owning no vehicle only empties the preview's vehicle ID; the preview itself remains. Without
    // a profile there is none at all.
    host.profile->economy.vehicles.clear();
    EXPECT_FALSE(flow.nextShowdownPreview()->vehicleID);
    host.profile.reset();
    EXPECT_FALSE(flow.nextShowdownPreview());
    EXPECT_EQ(flow.raceReadiness(), RaceReadiness::needsCharge);
}

// The challenge cue plays in all three rows. The rival's line follows only when the profile asks
// for spoken problems and the host is not muted, so each of the two conditions is switched off
// once on its own.
TEST_F(ResultTest, TheChallengeSpeaksOnlyForSpokenProblemsUnmuted) {
    host.event = RavuzUzov::AssignedEvent{"event-9", 2, "rough-2", "rival"};
    struct Case {
        bool spoken;
        bool muted;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, false, {"cue zeroChallenge", "say Good race!"}},
        {false, false, {"cue zeroChallenge"}},
        {true, true, {"cue zeroChallenge"}},
    };
    for (const auto& c : cases) {
        host.log.clear();
        host.profile->settings.spokenProblems = c.spoken;
        host.muted = c.muted;
        flow.playShowdownChallenge();
        EXPECT_EQ(host.log, c.expected);
    }
}

}  // namespace
}  // namespace RacerUI

namespace RacerUI {
namespace {

// What QML reads of the values: raw values, texts and zero for what is absent.
TEST_F(ResultTest, ScreensReadTheValuesThroughTheirProperties) {
    auto saved = race(RaceOutcome::playerWin, true);
    saved.progression.completedTier = 2;
    // The trophy names this race, which is what turns the completed tier 2 into the silver cup
    // read below.
    host.profile->trophies["tier:2"] = RacerStorage::SavedTrophy{"tier:2", raceID, "turns-1", 2, {}};
    const auto result = flow.resultPresentation(saved, std::nullopt);
    // Reads as QML does, by property name through the meta-object. The names are resolved at run
    // time, so renaming a property breaks these checks and not the build.
    const auto read = [&](const char* name) {
        const QMetaObject& meta = RaceResultPresentation::staticMetaObject;
        return meta.property(meta.indexOfProperty(name)).readOnGadget(&result);
    };
    EXPECT_EQ(read("outcome").toString(), "playerWin");
    EXPECT_EQ(read("style").toString(), "turns");
    EXPECT_EQ(read("cupKind").toString(), "silver");
    EXPECT_EQ(read("cupName").toString(), "Silver Cup");
    EXPECT_EQ(read("biggerMeterUnits").toLongLong(), 0);
    EXPECT_EQ(read("raceID").toString().toStdString(), raceID.text());
    EXPECT_EQ(read("player").toList().size(), 4);
    // The explanation crosses as a typed value, not as text, so it is taken out of the variant by
    // its own type and compared whole.
    EXPECT_EQ(read("explanation").value<RaceExplanation>(), result.explanation);

    host.event = RavuzUzov::AssignedEvent{"event-9", 2, "rough-2", "rival"};
    const auto preview = *flow.nextShowdownPreview();
    const QMetaObject& meta = ShowdownPreview::staticMetaObject;
    EXPECT_EQ(meta.property(meta.indexOfProperty("look")).readOnGadget(&preview).toString(), "day");
    // The host has no catalogue, so the preview has no vehicle; QML gets an empty list to read,
    // while the vehicle ID below is still known.
    EXPECT_EQ(meta.property(meta.indexOfProperty("vehicle")).readOnGadget(&preview).toList().size(), 0);
    EXPECT_EQ(meta.property(meta.indexOfProperty("vehicleID")).readOnGadget(&preview).toString(), "balanced");
}

}  // namespace
}  // namespace RacerUI
