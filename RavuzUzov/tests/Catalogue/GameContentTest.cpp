/*
 * Exercises the catalogue from its JSON form to a race that is ready to run. Decoding and encoding
 * come first, then the queries that turn a progression index into an event, a rival and a player,
 * then the race attempt built from them, and last the decision that moves progression on after a
 * result. Most tests take the shared fixture content and break one copy of it, so they do not
 * affect each other. The fixture carries no depth tables, so these are the results for content
 * without them.
 */
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Catalogue/GameContent.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RavuzUzov {
namespace {

// Runs the call and compares the thrown error by value, so the kind of error and its details both
// count. The error type is deduced from the expected value. An exception of another type is not
// caught here and reaches GoogleTest, which fails the test.
template <class Error, class Call>
void expectThrows(Call&& call, const Error& expected) {
    try {
        call();
        // ADD_FAILURE records the failure without throwing, so it cannot land in the handler
        // below.
        ADD_FAILURE() << "expected " << expected.description();
    } catch (const Error& error) {
        EXPECT_EQ(error, expected) << error.description();
    }
}

TEST(GameContentCoding, RoundTripsAndLeavesAbsentDepthOut) {
    const auto json = Fixture::contentJson();
    const auto content = Fixture::decode<GameContent>(json);
    EXPECT_EQ(content.vehicles.size(), 4u);
    EXPECT_EQ(content.courses[1].style, CourseStyle::turns);
    EXPECT_FALSE(content.depth.has_value());
    const auto encoded = Json::encode(content);
    EXPECT_FALSE(encoded.contains("depth"));
    EXPECT_EQ(Fixture::decode<GameContent>(encoded), content);

    // A null depth means the same as a missing one, and an unknown key at the top level is
    // ignored. Both decode to the content of the untouched JSON.
    auto withNull = json;
    withNull["depth"] = nullptr;
    withNull["unknownTopLevel"] = {{"anything", 1}};
    EXPECT_EQ(Fixture::decode<GameContent>(withNull), content);
}

TEST(GameContentCoding, RefusesWhatTheFormatDoesNotAllow) {
    // Each entry breaks one rule of the format: enum texts are case-sensitive, a tier must be a
    // whole number, required keys must be present, and values must have the right JSON type. These
    // are faults of decoding, before the content rules are applied.
    const std::function<void(Json::Value&)> mutations[] = {
        [](auto& c) { c["courses"][0]["style"] = "Clear"; },
        [](auto& c) { c["courses"][0]["style"] = "fast"; },
        [](auto& c) { c["themes"][0]["theme"] = "Street"; },
        [](auto& c) { c.erase("exhibitionEventIDs"); },
        [](auto& c) { c["events"][0]["tier"] = 1.5; },
        [](auto& c) { c["versions"]["randomAlgorithm"] = 1; },
        [](auto& c) { c["themes"][0]["vehicleNames"]["speed"] = 3; },
        [](auto& c) { c["depth"] = Json::Value::array(); },
    };
    for (const auto& mutate : mutations) {
        // A fresh copy for each entry keeps one fault from hiding the next.
        auto json = Fixture::contentJson();
        mutate(json);
        EXPECT_THROW(Fixture::decode<GameContent>(json), Json::DecodeError) << Json::dump(json).substr(0, 80);
    }
}

TEST(GameContentCoding, EqualityFollowsEveryFieldInOrder) {
    const auto content = Fixture::content();
    auto swapped = content;
    // The same IDs in another order make different content, because the order decides which
    // exhibition comes up when.
    std::swap(swapped.exhibitionEventIDs[0], swapped.exhibitionEventIDs[1]);
    EXPECT_NE(swapped, content);
    auto renamed = content;
    renamed.themes[1].courseNames["rough"] = "Gravel";
    EXPECT_NE(renamed, content);
}

TEST(ProgressionDecisionCoding, LeavesAbsentMembersOut) {
    const ProgressionDecision plain{5, std::nullopt, std::nullopt, true};
    // Compares the exact text, so an absent member must be left out rather than written as null.
    // Reading accepts both forms, as the last check shows.
    EXPECT_EQ(Json::encodeText(plain), R"({"completedWins":5,"refundsCharge":true})");
    const ProgressionDecision full{4, "course-04", 1, false};
    EXPECT_EQ(Json::decodeText<ProgressionDecision>(Json::encodeText(full)), full);
    EXPECT_EQ(Json::decodeText<ProgressionDecision>(
                  R"({"completedWins":5,"trophyCourseID":null,"completedTier":null,"refundsCharge":true})"),
              plain);
}

TEST(AddingModifiers, SumsFieldByFieldAndDropsAllZeroResults) {
    const RaceParticipant bare{"speed", "s0-a0-h0-r0", 1, {50, 50, 50, 50}, std::nullopt, std::nullopt};
    auto carrying = bare;
    carrying.modifiers = RaceModifiers{-1, 0, 0, 0, 0};
    carrying.level = 7;

    // -1 + 1 leaves zero in all five fields, so the result has no modifiers at all rather than a
    // set of zeros. The level is carried over untouched.
    const auto cancelled = addingModifiers(carrying, RaceModifiers{1, 0, 0, 0, 0});
    EXPECT_EQ(cancelled.modifiers, std::nullopt);
    EXPECT_EQ(cancelled.level, 7);

    EXPECT_EQ(addingModifiers(carrying, RaceModifiers{}), carrying);
    // Adding nothing to a participant without modifiers must not create an all-zero set, or the
    // two would no longer compare equal.
    EXPECT_EQ(addingModifiers(bare, RaceModifiers{}), bare);

    const auto added = addingModifiers(carrying, RaceModifiers{0.5, 0.1, 0, 0.01, 0});
    EXPECT_EQ(added.modifiers, (RaceModifiers{-0.5, 0.1, 0, 0.01, 0}));
    EXPECT_EQ(addingModifiers(bare, RaceModifiers{0, 0.2, 0, 0, 0}).modifiers, (RaceModifiers{0, 0.2, 0, 0, 0}));
}

TEST(CatalogueQueries, EventsWalkTheProgressionThenRotateExhibitions) {
    const auto content = Fixture::content();
    // Indexes 0 to 11 pick the events in order. From 12 on, the four exhibitions rotate by (index
    // − 12) mod 4: 15 gives 3, the last one, and 16 gives 0, the first again.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "event-01"}, {11, "event-12"}, {12, "event-09"}, {13, "event-10"}, {15, "event-12"}, {16, "event-09"},
    };
    for (const auto& [index, id] : cases) EXPECT_EQ(event(content, index).id, id) << index;

    const auto invalid = GameRuleError::invalid("Invalid progression or event catalogue.");
    expectThrows([&] { event(content, -1); }, invalid);
    // The collection sizes are checked whatever the index is. Event 0 still exists here, and index
    // 3 below does not touch the exhibitions, yet both calls fail.
    auto eleven = content;
    eleven.events.pop_back();
    expectThrows([&] { event(eleven, 0); }, invalid);
    auto fiveExhibitions = content;
    fiveExhibitions.exhibitionEventIDs.push_back("event-09");
    expectThrows([&] { event(fiveExhibitions, 3); }, invalid);

    auto missing = content;
    // An exhibition ID is looked up only when its turn comes, so index 12 still works while index
    // 13 fails.
    missing.exhibitionEventIDs[1] = "event-99";
    EXPECT_EQ(event(missing, 12).id, "event-09");
    expectThrows([&] { event(missing, 13); }, GameRuleError::invalid("Missing exhibition event."));
}

TEST(CatalogueQueries, RivalsAndVehiclesWithoutDepthTables) {
    auto content = Fixture::content();
    EXPECT_EQ(rival(content, 0), content.rivals[0].participant);
    EXPECT_EQ(rival(content, 12), content.rivals[8].participant);  // first exhibition: event-09
    // With no depth tables the raced rival is the plain rival of the event.
    EXPECT_EQ(racedRival(content, 12, 0, 0), rival(content, 12));
    // The event still names the old rival ID, so the lookup for index 0 now fails. This changes
    // the shared local copy, so checks that need rival 0 must stand above it.
    content.rivals[0].id = "renamed";
    expectThrows([&] { rival(content, 0); }, GameRuleError::invalid("Missing event rival."));

    EXPECT_EQ(vehicleDefinition(content, "speed"), content.vehicles[1]);
    expectThrows([&] { vehicleDefinition(content, "Speed"); }, GameRuleError::unknownVehicle("Speed"));
    EXPECT_EQ(vehicleDefinitions(content), content.vehicles);

    const auto player = playerParticipant(content, "balanced", UpgradeLevels{3, 0, 1, 2});
    EXPECT_EQ(player.vehicleID, "balanced");
    EXPECT_EQ(player.configurationID, "s3-a0-h1-r2");
    // The four levels 3, 0, 1 and 2 give the maximum, the base, 44 + 10 = 54 and 46 + 20 = 66.
    EXPECT_EQ(player.version, 1);
    // base + level × (maximum − base) / 3
    EXPECT_EQ(player.statistics, (VehicleStatistics{70, 42, 44 + 1 * (74.0 - 44) / 3, 46 + 2 * (76.0 - 46) / 3}));
    EXPECT_EQ(player.modifiers, std::nullopt);
    EXPECT_EQ(player.level, std::nullopt);
    // Two limits apply in turn. Level 6 breaks the wide limit of 5, while level 4 passes that one
    // and then breaks the limit of 3 that holds for this content.
    expectThrows([&] { playerParticipant(content, "balanced", UpgradeLevels{6, 0, 0, 0}); },
                 GameRuleError::invalid("Upgrade levels must be 0 through 5."));
    expectThrows([&] { playerParticipant(content, "balanced", UpgradeLevels{4, 0, 0, 0}); },
                 GameRuleError::invalid("Upgrade levels must be 0 through 3."));
}

TEST(RaceSetUp, BuildsTheAttemptOfTheEvent) {
    const auto content = Fixture::content();
    const std::vector<std::string> noItems;
    const auto attempt =
        makeRaceAttempt(content, {"race-7", 99, 5, "rugged", UpgradeLevels{}, 5000, noItems, std::nullopt, std::nullopt});
    EXPECT_EQ(attempt.id, "race-7");
    EXPECT_EQ(attempt.eventID, "event-06");
    EXPECT_EQ(attempt.seed, 99u);
    EXPECT_EQ(attempt.contentVersion, 1);
    EXPECT_EQ(attempt.rulesVersion, 1);
    // Progression index 5 selects the sixth event, and in the fixture the course and the rival sit
    // at the same position.
    EXPECT_EQ(attempt.course, content.courses[5].course);
    EXPECT_EQ(attempt.player, playerParticipant(content, "rugged", UpgradeLevels{}));
    // Without depth tables the experience changes nothing.
    EXPECT_EQ(attempt.rival, content.rivals[5].participant);
}

TEST(RaceSetUp, ReportsTheFirstFailureInStepOrder) {
    auto content = Fixture::content();
    // Event index 2 now lacks its course and index 3 its rival, while index 4 stays intact. The
    // calls below take away one fault at a time, so each error shows which step runs next: event,
    // course, vehicle, rival, items, then the attempt itself.
    content.events[2].courseID = "nowhere";
    content.rivals[3].id = "gone";
    const std::vector<std::string> items{"nitro", "nitro"};
    const std::vector<std::string> none;
    const auto attempt = [&](std::int64_t index, std::string vehicle, const std::vector<std::string>& itemIDs,
                             std::string id = "race") {
        return makeRaceAttempt(content, {id, 1, index, vehicle, UpgradeLevels{}, std::nullopt, itemIDs, std::nullopt,
                                       std::nullopt});
    };
    expectThrows([&] { attempt(-1, "ghost", items); },
                 GameRuleError::invalid("Invalid progression or event catalogue."));
    expectThrows([&] { attempt(2, "ghost", items); }, GameRuleError::invalid("Missing event course or rival."));
    expectThrows([&] { attempt(3, "ghost", items); }, GameRuleError::unknownVehicle("ghost"));
    expectThrows([&] { attempt(3, "speed", items); }, GameRuleError::invalid("Missing event rival."));
    expectThrows([&] { attempt(4, "speed", items); }, GameRuleError::unknownItem("nitro"));
    // The attempt's own validation runs last and its error passes through.
    expectThrows([&] { attempt(4, "speed", none, " "); }, RaceSimulationError::invalidIdentifier("attempt"));
}

TEST(ProgressionDecisions, WinsTiesAndLosses) {
    const auto content = Fixture::content();
    // The last argument is the number of wins before this race. A fourth win finishes tier 1 and a
    // twelfth finishes tier 3; a fifth only earns the trophy of its course.
    EXPECT_EQ(progressionDecision(content, RaceOutcome::playerWin, 3),
              (ProgressionDecision{4, "course-04", 1, false}));
    EXPECT_EQ(progressionDecision(content, RaceOutcome::playerWin, 4),
              (ProgressionDecision{5, "course-05", std::nullopt, false}));
    EXPECT_EQ(progressionDecision(content, RaceOutcome::playerWin, 11),
              (ProgressionDecision{12, "course-12", 3, false}));
    // Win 16 is an exhibition: index 15 rotates to event-12, so its course is named again but no
    // tier is completed.
    EXPECT_EQ(progressionDecision(content, RaceOutcome::playerWin, 15),
              (ProgressionDecision{16, "course-12", std::nullopt, false}));
    // A tie keeps the win count and refunds the charge; a loss keeps the count without a refund.
    EXPECT_EQ(progressionDecision(content, RaceOutcome::tie, 6),
              (ProgressionDecision{6, std::nullopt, std::nullopt, true}));
    EXPECT_EQ(progressionDecision(content, RaceOutcome::rivalWin, 6),
              (ProgressionDecision{6, std::nullopt, std::nullopt, false}));
    expectThrows([&] { progressionDecision(content, RaceOutcome::tie, -1); },
                 GameRuleError::invalid("Invalid progression or event catalogue."));
    // The new win count would be INT64_MAX + 1, which is reported as an overflow instead of
    // wrapping round.
    expectThrows([&] { progressionDecision(content, RaceOutcome::playerWin, INT64_MAX); }, GameRuleError::overflow());
}

}  // namespace
}  // namespace RavuzUzov
