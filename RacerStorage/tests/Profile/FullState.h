#pragma once
// The states that exercise every member of a racer's stored state: the tests of the direct
// text writer compare it with the tree on them, and the fuzz targets that read stored states
// start from the full one (written by racer_store_seed_corpus).

#include <limits>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "ProfileTestSupport.h"

namespace RacerStorage::ProfileTests {

struct WriterFixtures {
    // The fresh state with receipts whose text needs escapes and awkward numbers, and
    // problems in every phase: open, missed and then shown, solved and rewarded.
    ProfileState edges;
    // Every member with content: a ledger with and without baskets, owned vehicles,
    // observations kept and folded, reviews pending, a history with every optional count,
    // races with a derived and a stored result, trophies written compactly and in full,
    // every optional member, a receipt for every kind of command, escapes and awkward reals.
    ProfileState full;
};

inline WriterFixtures writerFixtures() {
    using Items = std::map<std::string, std::int64_t>;
    using RavuzUzov::EffortLevel;
    using RavuzUzov::MathOperation;
    const auto require = [](bool holds, const char* what) {
        if (!holds) throw std::logic_error(std::string("writer fixture: ") + what);
    };

    auto edges = freshState();
    const auto receipt = [&](int id, ProfileCommand command, std::string kind, std::optional<std::string> relatedID,
                             std::int64_t points, std::int64_t charge, Timestamp at, std::optional<Items> items) {
        const auto fingerprint = MutationReceipt::fingerprintOf(command);
        edges.transactions[uuid(id)] = MutationReceipt{uuid(id), uuid(0xFFFF), fingerprint, std::move(command),
                                                       std::move(kind), std::move(relatedID), points, charge, at,
                                                       std::move(items)};
    };
    receipt(0x81, ProfileCommand::BuyItems{{{"nitro", 2}}}, "kind \"quoted\"\n\x01\x7f", std::nullopt, -32, 7,
            Timestamp{-0.0}, Items{{"", 0}, {"nitro\t\u00e9", -3}});
    receipt(0x82, ProfileCommand::SetSavingsGoal{"speed"}, "", "", std::numeric_limits<std::int64_t>::min(),
            std::numeric_limits<std::int64_t>::max(), Timestamp{800000000.123456789}, Items{});
    receipt(0x80, ProfileCommand::BuyVehicle{"rugged"}, "buyVehicle", "rugged\\/\"", 0, 0, Timestamp{1e-7},
            std::nullopt);
    auto open = edges.generator.issue(MathOperation::addition, EffortLevel::easy, edges.settings.multiplier);
    auto shown = edges.generator.issue(MathOperation::subtraction, EffortLevel::easy, edges.settings.multiplier);
    (void)shown.submit(shown.fact().answer() + 1);
    (void)shown.revealAnswer();
    auto rewarded = edges.generator.issue(MathOperation::division, EffortLevel::easy, edges.settings.multiplier);
    (void)rewarded.submit(rewarded.fact().answer() + 1);
    (void)rewarded.submit(rewarded.fact().answer());
    require(rewarded.takeReward().has_value(), "the solved problem gives its reward");
    for (const auto& attempt : {open, shown, rewarded}) edges.problems[attempt.id()] = attempt;

    auto full = edges;
    full.settings.name = "M\"i\\a\n\x1f\u00e9";
    full.settings.avatar = "car.\tfill";
    full.settings.allowedSelections = {{MathOperation::multiplication, EffortLevel::difficult},
                                       {MathOperation::addition, EffortLevel::easy},
                                       {MathOperation::division, EffortLevel::medium}};
    full.settings.largerText = true;
    full.settings.soundEnabled = false;
    full.settings.musicEnabled = false;
    full.settings.effectsEnabled = false;
    full.settings.reducedMotion = true;
    full.settings.spokenProblems = true;
    using Receipt = RavuzUzov::EconomyReceipt;
    full.economy.receipts.set(uuid(0x90), Receipt{Receipt::Kind::reward, "problem \"1\"", 8, 4, std::nullopt});
    full.economy.receipts.set(uuid(0x91), Receipt{Receipt::Kind::item, "basket", 30, 0, Items{{"nitro", 2}, {"\u00e9", 1}}});
    full.economy.receipts.set(uuid(0x8F), Receipt{Receipt::Kind::itemReturn, "race", 0, 0, Items{}});
    full.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{1, 2, 3, 4};
    full.economy.vehicles["rugged\x7f"] = RavuzUzov::UpgradeLevels{};
    full.economy.availablePointsUnits = std::numeric_limits<std::int64_t>::max();
    full.economy.chargeUnits = -1;
    full.economy.lifetimePointsUnits = 123;
    require(full.statistics.record(shown), "the shown problem is observed");
    require(full.statistics.record(rewarded), "the rewarded problem is observed");
    auto folded = full.generator.issue(MathOperation::multiplication, EffortLevel::difficult, full.settings.multiplier);
    (void)folded.submit(folded.fact().answer());
    require(full.statistics.record(folded), "the folded problem is observed");
    full.statistics.foldObservations({shown.id(), rewarded.id()});
    require(!full.statistics.carriedBySelection().empty(), "observations are folded");
    require(full.generator.scheduleReview(shown), "the shown problem is reviewed");
    // The review comes due and is missed again, so the last problem issued was a review and
    // another review is pending.
    const auto issueSubtraction = [&] {
        return full.generator.issue(MathOperation::subtraction, EffortLevel::easy, full.settings.multiplier);
    };
    auto review = issueSubtraction();
    while (!full.generator.lastWasReview()) review = issueSubtraction();
    (void)review.submit(review.fact().answer() + 1);
    require(full.generator.scheduleReview(review), "the missed review is reviewed again");
    full.history.foldedProblems = 3;
    full.history.foldedReceipts = 5;
    full.history.foldedPointsUnits = -7;
    full.history.foldedLifetimePointsUnits = 70;
    full.history.foldedChargeUnits = 9;
    full.history.foldedCosmetics = -2;
    full.history.foldedItems = {{"nitro", ItemTally{3, 1, 2}}, {"", ItemTally{}}};
    full.history.foldedShine = {{"balanced", 2}, {"a\"b", 0}};
    full.history.foldedRaces = {{"harbour", RaceTally{1, 2, 3}}};
    full.history.receiptOrder = {uuid(0x82), uuid(0x80)};
    const auto winSeed = seedsWith(RavuzUzov::RaceOutcome::playerWin, 1).at(0);
    addSettledRace(full, uuid(0xA1), winSeed);
    auto derived = savedRace(uuid(0xA2), 5);
    derived.activeResult = RavuzUzov::RaceSimulation::run(derived.attempt);
    derived.timelineIsDerived = true;
    full.races[derived.id] = derived;
    auto stored = savedRace(uuid(0xA3), 6);
    // A result of another attempt than the race's own is stored; on a short course its
    // timeline stays small.
    auto otherAttempt = attempt(stored.id, 7);
    otherAttempt.course.sections = {{"start", 0.5, 0, 0}};
    stored.activeResult = RavuzUzov::RaceSimulation::run(otherAttempt);
    stored.items = std::vector<std::string>{"race-camera"};
    // Modifiers are written sparsely: a zero of either sign is left out.
    stored.attempt.player.modifiers = RavuzUzov::RaceModifiers{0.01, 0, -0.0, 0.02, 0.001};
    stored.attempt.rival.modifiers = RavuzUzov::RaceModifiers{};
    stored.attempt.player.level = 7;
    stored.progression = RavuzUzov::ProgressionDecision{4, "h\"arbour", 2, true};
    full.races[stored.id] = stored;
    full.activeRaceID = derived.id;
    full.trophies["tier:1"] = SavedTrophy{"tier:1", uuid(0xA1), "harbour", 1, Timestamp{0.1}};
    // A race trophy under another key than its own id, and one sharing a date with another.
    full.trophies["race:moved"] = SavedTrophy{"race:" + uuid(0xA4).text(), uuid(0xA4), "h\"x", std::nullopt, Timestamp{3}};
    const std::string sameDate = "race:" + uuid(0xA5).text();
    full.trophies[sameDate] = SavedTrophy{sameDate, uuid(0xA5), "harbour", std::nullopt, Timestamp{800'000'500}};
    full.acquisitionTransactions = {{"balanced", uuid(0x80)}, {"z\\", uuid(0x81)}};
    full.currentProblemID = open.id();
    full.parkedProblemIDs[{MathOperation::subtraction, EffortLevel::easy}] = shown.id();
    full.parkedProblemIDs[{MathOperation::addition, EffortLevel::difficult}] = uuid(0x77);
    full.selectedVehicleID = "balanced";
    full.savingsGoalVehicleID = "rugged\"";
    full.deletedAt = Timestamp{-0.0};
    full.updatedAt = Timestamp{1.0 / 3.0};
    full.inventory = {{"nitro", 2}, {"race-camera", 0}};
    full.ownedCosmetics = {"paint-red", "decal\"star", ""};
    full.shine = {{"balanced", 2}};
    full.vehicleLooks["balanced"] = CosmeticLook{{{"paint", "paint-red"}, {"number", "n\u00e9"}}, 7};
    full.vehicleLooks["rugged"] = CosmeticLook{{}, std::nullopt};
    full.profileLook = CosmeticLook{{{"frame", "frame-gold"}}, 0};
    full.stickers = {{"first-win", Timestamp{12.5}}, {"tiny", Timestamp{5e-324}}, {"big", Timestamp{-1e300}}};
    full.counters = {{"reviews.right", 3}, {"min", std::numeric_limits<std::int64_t>::min()}};
    full.album.push_back(Postcard(stored, Timestamp{800'000'200.75}, std::nullopt, std::nullopt, 2));
    // A postcard with every optional member, and one with none.
    auto posed = Postcard(derived, Timestamp{-3.5}, std::map<std::string, std::string>{{"paint", "paint-red"}}, 12, 3);
    posed.player.level = 4;
    posed.rival.modifiers = RavuzUzov::RaceModifiers{0, -0.0, 0.25, 1e-9, 0};
    posed.eventID = "event \"q\"";
    full.album.push_back(posed);
    auto bare = posed;
    bare.lookIDs.reset();
    bare.number.reset();
    bare.shine.reset();
    bare.player.level.reset();
    bare.rival.modifiers.reset();
    full.album.push_back(bare);
    // A receipt for every kind of command.
    using C = ProfileCommand;
    const std::vector<ProfileCommand> commands{
        C::NextProblem{{MathOperation::division, EffortLevel::medium}},
        C::SubmitAnswer{uuid(0xB0), -12},
        C::ShowAnswer{uuid(0xB1)},
        C::UpdateSettings{full.settings},
        C::SetSavingsGoal{std::nullopt},
        C::SelectVehicle{"bal\"anced"},
        C::BuyVehicle{"rugged"},
        C::BuyUpgrade{"balanced", RavuzUzov::VehicleCharacteristic::handling, 3},
        C::StartRace{uuid(0xB2), "balanced", std::numeric_limits<std::uint64_t>::max()},
        C::SettleRace{uuid(0xB2)},
        C::DeleteProfile{},
        C::BuyItems{{}},
        C::StartRaceWithItems{uuid(0xB3), "balanced", 0, {"nitro", "race-camera", "nitro"}},
        C::BuyCosmetic{"paint\\red"},
        C::BuyShine{"balanced", 2},
        C::SetLook{"balanced", CosmeticLook{{{"paint", "paint-red"}}, 4}},
        C::SetProfileLook{CosmeticLook{}},
        C::RemovePostcard{uuid(0xB4)},
    };
    require(commands.size() == std::variant_size_v<C::Payload>, "a command of every kind");
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto id = uuid(0xC0 + static_cast<int>(i));
        full.transactions[id] = MutationReceipt{id, uuid(0xFFFE), "f", commands[i], "kind", std::nullopt, 0, 0,
                                                Timestamp{1}, std::nullopt};
    }
    return {std::move(edges), std::move(full)};
}

}  // namespace RacerStorage::ProfileTests
