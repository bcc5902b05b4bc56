// The coded form of a racer's state: keys by schema, canonical bytes, compact race
// trophies and the results of unsettled races derived again on reading.

#include <gtest/gtest.h>

#include <limits>

#include "OrreryCore/OrreryToken.h"
#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;
using RavuzUzov::PracticeSelection;

ProfileState decode(const std::string& text) {
    return StorageCodec::decode<ProfileState>(text);
}

Json::Value tree(const ProfileState& state) {
    return Json::encode(state);
}

void expectStorageError(const std::function<void()>& body, const std::string& message) {
    try {
        body();
        FAIL() << "expected " << message;
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::invalid(message));
    }
}

TEST(ProfileStateCoding, FreshStateWritesOnlyItsRequiredKeysAndReadsBackEqual) {
    const auto state = freshState();
    const auto coded = tree(state);
    EXPECT_EQ(coded.at("schemaVersion"), 4);
    for (const char* key : {"currentProblemID", "parkedProblemIDs", "selectedVehicleID", "savingsGoalVehicleID",
                            "activeRaceID", "deletedAt", "album"}) {
        EXPECT_FALSE(coded.contains(key)) << key;
    }
    EXPECT_EQ(coded.at("raceTrophies"), Json::Value::array());
    EXPECT_EQ(coded.at("ownedCosmetics"), Json::Value::array());
    for (const char* key : {"history", "inventory", "shine", "vehicleLooks", "profileLook", "stickers", "counters"}) {
        EXPECT_TRUE(coded.contains(key)) << key;
    }
    EXPECT_EQ(decode(StorageCodec::encodeValue(state)), state);
}

TEST(ProfileStateCoding, FreshStateBytesAreTheReviewedGolden) {
    // Every checksum and fingerprint rests on these bytes staying the same.
    auto golden = testdata("fresh_state.json");
    while (!golden.empty() && golden.back() == '\n') golden.pop_back();
    EXPECT_EQ(StorageCodec::encodeValue(freshState()), golden);
}

TEST(ProfileStateCoding, EqualValuesBuiltInDifferentOrdersGiveIdenticalBytes) {
    const std::vector<PracticeSelection> selections = {
        {RavuzUzov::MathOperation::division, RavuzUzov::EffortLevel::easy},
        {RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::difficult},
        {RavuzUzov::MathOperation::subtraction, RavuzUzov::EffortLevel::medium},
    };
    auto build = [&](bool reversed) {
        auto state = freshState();
        state.settings.allowedSelections.clear();
        auto order = selections;
        if (reversed) std::reverse(order.begin(), order.end());
        for (const auto& s : order) state.settings.allowedSelections.insert(s);
        std::vector<std::pair<Uuid, std::string>> goals = {{uuid(0x20), "speed"}, {uuid(0x10), "rugged"}};
        if (reversed) std::reverse(goals.begin(), goals.end());
        for (const auto& [id, vehicle] : goals) {
            state.acquisitionTransactions.emplace(vehicle, id);
            state.transactions.emplace(id, MutationReceipt{id, uuid(0x99), "00", ProfileCommand::BuyVehicle{vehicle},
                                                           "buyVehicle", vehicle, -16, 0, Timestamp{1}, std::nullopt});
        }
        return StorageCodec::encodeValue(state);
    };
    const auto bytes = build(false);
    EXPECT_EQ(bytes, build(true));
    // Selections sorted by their compact JSON; the UUID map ascending by key.
    EXPECT_NE(bytes.find(R"("allowedSelections":[{"level":"difficult","operation":"addition"},)"
                         R"({"level":"easy","operation":"division"},{"level":"medium","operation":"subtraction"}])"),
              std::string::npos);
    EXPECT_LT(bytes.find(uuid(0x10).text()), bytes.find(uuid(0x20).text()));
}

TEST(ProfileStateCoding, SchemaTwoReadsWithoutHistoryAndWritesItsOwnKeys) {
    const auto state = decode(testdata("schema2_state.json"));
    EXPECT_EQ(state.schemaVersion, 2);
    EXPECT_EQ(state.history, ProfileHistory{});
    EXPECT_TRUE(state.inventory.empty());
    EXPECT_EQ(state.profileLook, CosmeticLook{});
    // Music and effects follow the sound switch when missing; larger text is off.
    EXPECT_FALSE(state.settings.soundEnabled);
    EXPECT_FALSE(state.settings.musicEnabled);
    EXPECT_FALSE(state.settings.effectsEnabled);
    EXPECT_FALSE(state.settings.largerText);
    ASSERT_EQ(state.trophies.size(), 1u);

    const auto coded = tree(state);
    for (const char* key : {"history", "raceTrophies", "inventory", "ownedCosmetics", "album"}) {
        EXPECT_FALSE(coded.contains(key)) << key;
    }
    // Schema 2 keeps its race trophy under "trophies".
    EXPECT_EQ(coded.at("trophies").size(), 1u);
    EXPECT_EQ(decode(Json::dump(coded)), state);
}

TEST(ProfileStateCoding, SchemaThreeJoinsCompactTrophiesAndWritesThemSorted) {
    const auto state = decode(testdata("schema3_state.json"));
    EXPECT_EQ(state.schemaVersion, 3);
    EXPECT_EQ(state.history.foldedRaces.at("harbour"), (RaceTally{2, 1, 0}));
    ASSERT_EQ(state.trophies.size(), 3u);
    const auto& compact = state.trophies.at("race:0A1B2C3D-0000-4000-8000-000000000062");
    EXPECT_EQ(compact.courseID, "dunes");
    EXPECT_FALSE(compact.tier);
    EXPECT_EQ(compact.awardedAt, Timestamp{800000350});

    const auto coded = tree(state);
    EXPECT_FALSE(coded.contains("inventory"));
    EXPECT_EQ(coded.at("trophies").size(), 1u);  // the tier trophy
    ASSERT_EQ(coded.at("raceTrophies").size(), 2u);
    EXPECT_EQ(coded.at("raceTrophies")[0][1], "harbour");  // earlier award first
    EXPECT_EQ(decode(Json::dump(coded)), state);
}

TEST(ProfileStateCoding, RequiredKeysFollowTheDecodedSchema) {
    struct Case {
        const char* fixture;
        const char* removedKey;
        bool decodes;
    };
    const Case cases[] = {
        {"schema3_state.json", "history", false},
        {"schema3_state.json", "raceTrophies", false},
        {"schema2_state.json", "history", true},  // never read under schema 2
    };
    for (const auto& c : cases) {
        auto json = Json::parse(testdata(c.fixture));
        json.erase(c.removedKey);
        if (c.decodes) {
            EXPECT_NO_THROW(decode(Json::dump(json))) << c.fixture << " without " << c.removedKey;
        } else {
            EXPECT_THROW(decode(Json::dump(json)), Json::DecodeError) << c.fixture << " without " << c.removedKey;
        }
    }
    // A schema-4 state needs its schema-4 keys.
    auto json = tree(freshState());
    json.erase("inventory");
    EXPECT_THROW(decode(Json::dump(json)), Json::DecodeError);
}

TEST(ProfileStateCoding, RaceTrophiesCompactOnlyWhenTheyHaveNoTierAndTheirRaceID) {
    auto state = freshState();
    const auto raceID = uuid(0x51);
    state.trophies["race:" + raceID.text()] = {"race:" + raceID.text(), raceID, "harbour", std::nullopt, Timestamp{5}};
    state.trophies["race:tiered"] = {"race:" + uuid(0x52).text(), uuid(0x52), "harbour", 2, Timestamp{5}};
    state.trophies["course:harbour"] = {"course:harbour", uuid(0x53), "harbour", std::nullopt, Timestamp{5}};
    // Stored under another key than its id: the compact form would move it to its id.
    state.trophies["moved"] = {"race:" + uuid(0x54).text(), uuid(0x54), "harbour", std::nullopt, Timestamp{5}};
    // Equal times: ascending id.
    state.trophies["race:" + uuid(0x50).text()] = {"race:" + uuid(0x50).text(), uuid(0x50), "dunes", std::nullopt,
                                                  Timestamp{5}};
    const auto coded = tree(state);
    EXPECT_EQ(coded.at("trophies").size(), 3u);
    ASSERT_EQ(coded.at("raceTrophies").size(), 2u);
    EXPECT_EQ(coded.at("raceTrophies")[0][0], uuid(0x50).text());
    EXPECT_EQ(coded.at("raceTrophies")[1][0], raceID.text());
    EXPECT_EQ(decode(Json::dump(coded)), state);
}

TEST(ProfileStateCoding, BadCompactTrophiesFailWithTheirMessages) {
    const auto raceID = uuid(0x51);
    auto extra = tree(freshState());
    extra["raceTrophies"] = Json::Value::array({Json::Value::array({raceID.text(), "harbour", 5.0, 1})});
    expectStorageError([&] { decode(Json::dump(extra)); }, "Invalid trophy.");

    auto duplicate = tree(freshState());
    duplicate["raceTrophies"] = Json::Value::array({Json::Value::array({raceID.text(), "harbour", 5.0})});
    duplicate["trophies"]["race:" + raceID.text()] =
        Json::encode(SavedTrophy{"race:" + raceID.text(), raceID, "harbour", std::nullopt, Timestamp{5}});
    expectStorageError([&] { decode(Json::dump(duplicate)); }, "Duplicate trophy.");

    auto shortEntry = tree(freshState());
    shortEntry["raceTrophies"] = Json::Value::array({Json::Value::array({raceID.text(), "harbour"})});
    EXPECT_THROW(decode(Json::dump(shortEntry)), Json::DecodeError);
}

TEST(ProfileStateCoding, UnsettledRacesGetTheirResultDerivedOnReading) {
    auto state = freshState();
    const auto derivedID = uuid(0x61);
    const auto storedID = uuid(0x62);
    state.races[derivedID] = savedRace(derivedID, 11);
    auto stored = savedRace(storedID, 12);
    // A result of another seed than the race's own attempt: kept, not derived.
    stored.activeResult = RavuzUzov::RaceSimulation::run(attempt(storedID, 13));
    state.races[storedID] = stored;
    state.races[uuid(0x63)] = savedRace(uuid(0x63), 14, Timestamp{800000200});
    state.activeRaceID = derivedID;

    const auto once = decode(StorageCodec::encodeValue(state));
    const auto& derived = once.races.at(derivedID);
    ASSERT_TRUE(derived.activeResult);
    EXPECT_TRUE(derived.timelineIsDerived);
    EXPECT_EQ(*derived.activeResult, RavuzUzov::RaceSimulation::run(derived.attempt));
    EXPECT_FALSE(once.races.at(storedID).timelineIsDerived);
    EXPECT_EQ(once.races.at(storedID).activeResult, stored.activeResult);
    EXPECT_FALSE(once.races.at(uuid(0x63)).activeResult);

    // A derived result is left out when written, so it is derived again on the next read.
    const auto coded = tree(once);
    const auto& races = coded.at("races");
    for (std::size_t i = 0; i < races.size(); i += 2) {
        EXPECT_EQ(races[i + 1].contains("activeResult"), races[i] == storedID.text()) << races[i];
    }
    const auto twice = decode(Json::dump(coded));
    EXPECT_EQ(twice, once);
    EXPECT_TRUE(twice.races.at(derivedID).timelineIsDerived);
}

TEST(ProfileStateCoding, FullSchemaFourStateRoundTrips) {
    auto state = freshState();
    state.inventory = {{"nitro", 2}, {"race-camera", 1}};
    state.ownedCosmetics = {"paint-red", "decal-star"};
    state.shine = {{"balanced", 2}};
    state.vehicleLooks["balanced"] = CosmeticLook{{{"paint", "paint-red"}, {"number", "number-classic"}}, 7};
    state.profileLook = CosmeticLook{{{"frame", "frame-gold"}}, std::nullopt};
    state.stickers = {{"first-win", Timestamp{12.5}}};
    state.counters = {{"reviews.right", 3}};
    state.history.foldedItems["nitro"] = ItemTally{3, 1, 0};
    state.history.foldedCosmetics = 2;
    state.parkedProblemIDs[{RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy}] = uuid(0x70);
    state.deletedAt = Timestamp{900};
    auto race = savedRace(uuid(0x71), 3, Timestamp{800000200.75});
    race.items = std::vector<std::string>{"race-camera"};
    state.album.push_back(Postcard(race, Timestamp{800000200.75}, std::nullopt, std::nullopt, 2));
    state.races[race.id] = race;
    const auto text = StorageCodec::encodeValue(state);
    EXPECT_EQ(decode(text), state);
    EXPECT_EQ(StorageCodec::encodeValue(decode(text)), text);
}

// The commit path writes a state straight to text; its bytes must be the tree's, for every
// schema, every member with content, optional members present and absent, and text needing
// escapes.
TEST(ProfileStateCoding, DirectTextIsTheTreesBytes) {
    using Items = std::map<std::string, std::int64_t>;
    std::vector<ProfileState> states{freshState(), decode(testdata("schema2_state.json")),
                                     decode(testdata("schema3_state.json")), decode(testdata("scripted_round.json"))};
    ASSERT_FALSE(states.back().transactions.empty());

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
    // Problems in every phase: open, missed and then shown, solved and rewarded.
    using RavuzUzov::EffortLevel;
    using RavuzUzov::MathOperation;
    auto open = edges.generator.issue(MathOperation::addition, EffortLevel::easy, edges.settings.multiplier);
    auto shown = edges.generator.issue(MathOperation::subtraction, EffortLevel::easy, edges.settings.multiplier);
    (void)shown.submit(shown.fact().answer() + 1);
    (void)shown.revealAnswer();
    auto rewarded = edges.generator.issue(MathOperation::division, EffortLevel::easy, edges.settings.multiplier);
    (void)rewarded.submit(rewarded.fact().answer() + 1);
    (void)rewarded.submit(rewarded.fact().answer());
    ASSERT_TRUE(rewarded.takeReward());
    for (const auto& attempt : {open, shown, rewarded}) edges.problems[attempt.id()] = attempt;
    states.push_back(edges);

    // Every other member with content: a ledger with and without baskets, owned vehicles,
    // observations kept and folded, reviews pending, a history with every optional count,
    // races with a derived and a stored result, trophies written compactly and in full,
    // every optional member, escapes and awkward reals.
    auto full = edges;
    full.settings.name = "M\"i\\a\n\x1f\u00e9";
    full.settings.avatar = "car.\tfill";
    full.settings.allowedSelections = {{MathOperation::multiplication, EffortLevel::difficult},
                                       {MathOperation::addition, EffortLevel::easy},
                                       {MathOperation::division, EffortLevel::medium}};
    full.settings.largerText = true;
    full.settings.musicEnabled = false;
    using Receipt = RavuzUzov::EconomyReceipt;
    full.economy.receipts.set(uuid(0x90), Receipt{Receipt::Kind::reward, "problem \"1\"", 8, 4, std::nullopt});
    full.economy.receipts.set(uuid(0x91), Receipt{Receipt::Kind::item, "basket", 30, 0, Items{{"nitro", 2}, {"\u00e9", 1}}});
    full.economy.receipts.set(uuid(0x8F), Receipt{Receipt::Kind::itemReturn, "race", 0, 0, Items{}});
    full.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{1, 2, 3, 4};
    full.economy.vehicles["rugged\x7f"] = RavuzUzov::UpgradeLevels{};
    full.economy.availablePointsUnits = std::numeric_limits<std::int64_t>::max();
    full.economy.chargeUnits = -1;
    ASSERT_TRUE(full.statistics.record(shown));
    ASSERT_TRUE(full.statistics.record(rewarded));
    auto folded = full.generator.issue(MathOperation::multiplication, EffortLevel::difficult, full.settings.multiplier);
    (void)folded.submit(folded.fact().answer());
    ASSERT_TRUE(full.statistics.record(folded));
    full.statistics.foldObservations({shown.id(), rewarded.id()});
    ASSERT_FALSE(full.statistics.carriedBySelection().empty());
    ASSERT_TRUE(full.generator.scheduleReview(shown));
    ASSERT_FALSE(full.generator.reviews().empty());
    full.history.foldedProblems = 3;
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
    stored.activeResult = RavuzUzov::RaceSimulation::run(attempt(stored.id, 7));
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
    ASSERT_EQ(commands.size(), std::variant_size_v<C::Payload>);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto id = uuid(0xC0 + static_cast<int>(i));
        full.transactions[id] = MutationReceipt{id, uuid(0xFFFE), "f", commands[i], "kind", std::nullopt, 0, 0,
                                                Timestamp{1}, std::nullopt};
        // Stored fingerprints are digests of the command's tree bytes.
        EXPECT_EQ(MutationReceipt::fingerprintOf(commands[i]),
                  OrreryCore::OrreryToken::sha256Hex(StorageCodec::encodeValue(commands[i])))
            << i;
    }
    for (const std::int64_t schema : {2, 3, 4, 5}) {
        auto state = full;
        state.schemaVersion = schema;
        states.push_back(state);
    }
    // The fresh state with every optional member absent, in each older schema too.
    for (const std::int64_t schema : {2, 3}) {
        auto state = freshState();
        state.schemaVersion = schema;
        states.push_back(state);
    }

    for (const auto& state : states) {
        EXPECT_EQ(encodeStateText(state), StorageCodec::encodeValue(state)) << state.schemaVersion;
    }

    // What the tree refuses to write, the direct writer refuses with the same error.
    auto infinite = freshState();
    infinite.updatedAt = Timestamp{std::numeric_limits<double>::infinity()};
    auto unwritableModifier = full;
    unwritableModifier.races.at(stored.id).attempt.player.modifiers->floor = std::numeric_limits<double>::quiet_NaN();
    auto untimedPostcard = full;
    untimedPostcard.album.back().takenAt = Timestamp{std::numeric_limits<double>::quiet_NaN()};
    for (const auto& bad : {infinite, unwritableModifier, untimedPostcard}) {
        const auto message = [](const std::function<void()>& write) {
            try {
                write();
            } catch (const Json::EncodeError& error) {
                return std::string(error.what());
            }
            return std::string("written");
        };
        const auto treeError = message([&] { (void)StorageCodec::encodeValue(bad); });
        EXPECT_NE(treeError, "written");
        EXPECT_EQ(message([&] { (void)encodeStateText(bad); }), treeError);
    }
}

TEST(ProfileState, MeterSizeGrowsAfterTheFirstWin) {
    auto state = freshState();
    EXPECT_EQ(state.meterSizeUnits(), 1600);
    state.economy.chargeUnits = 1599;
    EXPECT_FALSE(state.isMeterFull());
    state.economy.chargeUnits = 1600;
    EXPECT_TRUE(state.isMeterFull());
    state.completedWins = 1;
    EXPECT_EQ(state.meterSizeUnits(), 6400);
    EXPECT_FALSE(state.isMeterFull());
}

TEST(ProfileState, UnfinishedProblemFallsBackToTheParkedAttempt) {
    using RavuzUzov::EffortLevel;
    using RavuzUzov::MathOperation;
    auto state = freshState();
    const PracticeSelection addition{MathOperation::addition, EffortLevel::easy};
    auto parked = state.generator.issue(MathOperation::addition, EffortLevel::easy, state.settings.multiplier);
    auto current = state.generator.issue(MathOperation::addition, EffortLevel::easy, state.settings.multiplier);
    auto other = state.generator.issue(MathOperation::division, EffortLevel::easy, state.settings.multiplier);
    state.problems[parked.id()] = parked;
    state.problems[other.id()] = other;
    state.parkedProblemIDs[addition] = parked.id();

    state.currentProblemID = other.id();  // another selection
    EXPECT_EQ(state.unfinishedProblem(addition), &state.problems.at(parked.id()));

    current.submit(current.fact().answer());  // completed
    state.problems[current.id()] = current;
    state.currentProblemID = current.id();
    EXPECT_EQ(state.unfinishedProblem(addition), &state.problems.at(parked.id()));

    state.problems.erase(parked.id());  // parked id without its problem
    EXPECT_EQ(state.unfinishedProblem(addition), nullptr);

    state.currentProblemID = other.id();
    EXPECT_EQ(state.unfinishedProblem({MathOperation::division, EffortLevel::easy}), &state.problems.at(other.id()));
}

TEST(ProfileState, CopyChangesOnlyTheID) {
    const auto state = freshState();
    auto copy = state.copy(uuid(9));
    EXPECT_EQ(copy.id, uuid(9));
    copy.id = state.id;
    EXPECT_EQ(copy, state);
}

}  // namespace
}  // namespace RacerStorage
