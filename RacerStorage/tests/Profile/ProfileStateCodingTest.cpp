// The coded form of a racer's state: keys by schema, canonical bytes, compact race
// trophies and the results of unsettled races derived again on reading.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "FullState.h"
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

// The state's members its tree holds only when they are set; a blank state leaves them out.
constexpr const char* membersWrittenWhenSet[] = {"activeRaceID",     "album",
                                                 "currentProblemID", "deletedAt",
                                                 "parkedProblemIDs", "savingsGoalVehicleID",
                                                 "selectedVehicleID"};

// Where `full`'s tree keeps a member as `blank`'s has it, by key path: a key of `blank`'s
// missing from `full`'s, or a value other than an object (a number, text, flag or list)
// equal in both. Objects are compared member by member.
void collectUnchanged(const Json::Value& blank, const Json::Value& full, const std::string& path,
                      std::vector<std::string>& unchanged) {
    if (!blank.is_object() || !full.is_object()) {
        if (blank == full) unchanged.push_back(path);
        return;
    }
    for (const auto& [key, member] : blank.items()) {
        const auto found = full.find(key);
        if (found == full.end()) {
            unchanged.push_back(path + "/" + key + " (missing)");
        } else {
            collectUnchanged(member, *found, path + "/" + key, unchanged);
        }
    }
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
    for (const char* key : membersWrittenWhenSet) EXPECT_FALSE(coded.contains(key)) << key;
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
    std::vector<ProfileState> states{freshState(), decode(testdata("schema2_state.json")),
                                     decode(testdata("schema3_state.json")), decode(testdata("scripted_round.json"))};
    ASSERT_FALSE(states.back().transactions.empty());

    const auto [edges, full] = writerFixtures();
    states.push_back(edges);
    // The full state cannot fall behind the state's members: at the current schema, each
    // member a blank state's tree holds is in its tree with another value (the versions
    // aside), and so is each member written only when set.
    ASSERT_EQ(full.schemaVersion, ProfileState::currentSchemaVersion);
    const auto fullTree = tree(full);
    auto blankTree = tree(ProfileState{});
    blankTree.erase("schemaVersion");
    blankTree["generator"].erase("generatorVersion");  // decoded only at the current version
    std::vector<std::string> unchanged;
    collectUnchanged(blankTree, fullTree, "", unchanged);
    for (const char* key : membersWrittenWhenSet) {
        if (!fullTree.contains(key)) unchanged.push_back(std::string("/") + key + " (missing)");
    }
    EXPECT_EQ(unchanged, std::vector<std::string>{}) << "members the full state leaves blank";
    // Stored fingerprints are digests of the command's tree bytes.
    for (const auto& [id, receipt] : full.transactions) {
        EXPECT_EQ(MutationReceipt::fingerprintOf(receipt.command),
                  OrreryCore::OrreryToken::sha256Hex(StorageCodec::encodeValue(receipt.command)))
            << receipt.kind;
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
    unwritableModifier.races.at(uuid(0xA3)).attempt.player.modifiers->floor = std::numeric_limits<double>::quiet_NaN();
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

// The fuzz targets that read stored states start from the full state's bytes, so they reach
// every member; racer_store_seed_corpus writes them again after the full state changes.
TEST(ProfileStateCoding, FuzzSeedIsTheFullState) {
    std::ifstream in(std::string(RACER_TEST_SOURCE_DIR) + "/../../../fuzz/corpus/profile_state/full_state.json",
                     std::ios::binary);
    const std::string seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string full = StorageCodec::encodeValue(writerFixtures().full);
    EXPECT_TRUE(seed == full) << "the seed has " << seed.size() << " bytes, the full state " << full.size()
                              << "; racer_store_seed_corpus fuzz/corpus writes the seeds again";
    // The fuzz targets read at most 64 KiB.
    EXPECT_LE(full.size(), 65536u);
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
