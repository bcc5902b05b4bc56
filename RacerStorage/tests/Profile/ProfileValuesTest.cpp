// The small values of a racer's state: storage errors, settings, records, tallies, looks,
// commands and receipts.

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;
using Kind = StorageError::Kind;

// An error's equality covers its case and its exact message, so one missing full stop makes two
// invalid errors differ. The later tests depend on this: a single comparison with
// StorageError::invalid pins both the case and the wording.
TEST(StorageError, ComparesByCaseAndMessage) {
    EXPECT_EQ(StorageError::invalid("Unknown race."), StorageError::invalid("Unknown race."));
    EXPECT_NE(StorageError::invalid("Unknown race."), StorageError::invalid("Unknown race"));
    EXPECT_NE(StorageError::invalid("Unknown race."), StorageError::profileNotFound());
    EXPECT_NE(StorageError::duplicateID(), StorageError::staleRevision());
    // The factory without an argument must build the same value as the constructor taking only the
    // Kind, so either spelling may be used in a comparison.
    EXPECT_EQ(StorageError::payloadLimit(), StorageError(Kind::payloadLimit));
}

// The first row puts a name into the message and expects a text that holds the case alone. A new
// error case is checked here only once it has a row of its own.
TEST(StorageError, LogTextNamesTheCaseAndNeverTheMessage) {
    const std::pair<StorageError, const char*> cases[] = {
        {StorageError::invalid("Secret name Mia."), "StorageError.invalid"},
        {StorageError::profileNotFound(), "StorageError.profileNotFound"},
        {StorageError::duplicateID(), "StorageError.duplicateID"},
        {StorageError::conflictRequiresAdult(), "StorageError.conflictRequiresAdult"},
        {StorageError::deletedProfile(), "StorageError.deletedProfile"},
        {StorageError::staleRevision(), "StorageError.staleRevision"},
        {StorageError::accountChanged(), "StorageError.accountChanged"},
        {StorageError::storeAlreadyOpen(), "StorageError.storeAlreadyOpen"},
        {StorageError::recoveryRequired(), "StorageError.recoveryRequired"},
        {StorageError::unsupportedSchema(), "StorageError.unsupportedSchema"},
        {StorageError::payloadLimit(), "StorageError.payloadLimit"},
        {StorageError::injectedFailure(), "StorageError.injectedFailure"},
        {StorageError::restrictedChoice(), "StorageError.restrictedChoice"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.safeDescription(), text);
        // The text of what() is a C string, and EXPECT_EQ on two char pointers would compare their
        // addresses, so the characters are compared with EXPECT_STREQ.
        EXPECT_STREQ(error.what(), text);
    }
}

TEST(ProfileSettings, NewRacerTakesTheBandsDefaults) {
    const ProfileSettings s("Ada", "star", RavuzUzov::AgeBand::sevenToNine);
    // The multiplier is counted in quarters: 6 quarters are 1.5 for this band, and the 8 quarters
    // expected below for fourToSix are 2.
    EXPECT_EQ(s.multiplier.quarterUnits(), 6);
    // Twelve fits the four operations and three levels used in these tests, 4 x 3, so a new racer
    // starts with nothing switched off. An added operation or level would change this count.
    EXPECT_EQ(s.allowedSelections.size(), 12u);
    EXPECT_TRUE(s.soundEnabled && s.musicEnabled && s.effectsEnabled);
    EXPECT_FALSE(s.reducedMotion || s.spokenProblems || s.largerText);
    EXPECT_EQ(ProfileSettings("Ada", "star", RavuzUzov::AgeBand::fourToSix).multiplier.quarterUnits(), 8);
}

// Every refused row must give the same StorageError message, so a caller can't tell from it which
// rule failed. The label is what identifies the row when an expectation fails.
TEST(ProfileSettings, ValidationRulesInOrder) {
    struct Case {
        const char* label;
        std::string name;
        std::string avatar;
        bool emptySelections;
        bool valid;
    };
    // The limits are 60 characters for the name and 80 for the avatar. Spaces at the end count: 58
    // letters and 3 spaces make 61 and fail, though the trimmed name would fit. Characters are
    // counted, not bytes: 60 emoji of four UTF-8 bytes each take 240 bytes and pass. A name of
    // nothing but whitespace is refused, while an avatar of spaces is accepted and only the empty
    // one fails.
    const Case cases[] = {
        {"blank name", " \n\t ", "star", false, false},
        {"60 characters", std::string(60, 'a'), "star", false, true},
        {"61 ending in spaces", std::string(58, 'a') + "   ", "star", false, false},
        {"60 emoji", [] { std::string s; for (int i = 0; i < 60; ++i) s += "\xF0\x9F\x9A\x97"; return s; }(), "star",
         false, true},
        {"80-character avatar", "Ada", std::string(80, 'x'), false, true},
        {"81-character avatar", "Ada", std::string(81, 'x'), false, false},
        {"empty avatar", "Ada", "", false, false},
        {"avatar of spaces", "Ada", "   ", false, true},
        {"no selections", "Ada", "star", true, false},
    };
    for (const auto& c : cases) {
        // Construction stands outside the try block because it has to accept even the bad values;
        // the rules are applied when validate() is called.
        ProfileSettings s(c.name, c.avatar, RavuzUzov::AgeBand::tenAndOlder);
        // The constructor fills the selections from the age band, so the case without selections
        // has to clear them afterwards.
        if (c.emptySelections) s.allowedSelections.clear();
        if (c.valid) {
            EXPECT_NO_THROW(s.validate()) << c.label;
        } else {
            try {
                s.validate();
                // Reached only if validate() accepted bad settings. Without this line such a row
                // would pass unnoticed, since the catch block would not run.
                ADD_FAILURE() << c.label;
            } catch (const StorageError& error) {
                EXPECT_EQ(error, StorageError::invalid("Invalid profile settings.")) << c.label;
            }
        }
    }
}

// The multiplier has its own rule and its own exception type: a bad value stops the decoding
// itself with PracticeRuleError, before there is a ProfileSettings on which validate() could be
// called.
TEST(ProfileSettings, MultiplierOutsideItsRangeFailsWhileDecoding) {
    auto coded = Json::encode(settings());
    // 1 and 13 lie just outside the range and 2 and 12 are its ends, so the two loops together fix
    // the bounds as inclusive. The units are written into the coded JSON, which brings them to the
    // decoder without first building a multiplier from them.
    for (const std::int64_t units : {1, 13}) {
        coded["multiplier"]["quarterUnits"] = units;
        EXPECT_THROW(Json::Reader(coded).as<ProfileSettings>(), RavuzUzov::PracticeRuleError) << units;
    }
    for (const std::int64_t units : {2, 12}) {
        coded["multiplier"]["quarterUnits"] = units;
        // The end values have to pass both stages, the decoding and then the validation of the
        // whole settings.
        EXPECT_NO_THROW(Json::Reader(coded).as<ProfileSettings>().validate()) << units;
    }
}

// The coded text must not depend on the order in which selections were listed. A command's
// fingerprint is a hash of its coded text, so if the order showed there, two equal UpdateSettings
// commands would get different fingerprints.
TEST(ProfileSettings, SelectionOrderDoesNotMatter) {
    auto a = settings();
    auto b = settings();
    a.allowedSelections = {{RavuzUzov::MathOperation::division, RavuzUzov::EffortLevel::easy},
                           {RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::medium}};
    b.allowedSelections = {{RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::medium},
                           {RavuzUzov::MathOperation::division, RavuzUzov::EffortLevel::easy}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(StorageCodec::encodeValue(a), StorageCodec::encodeValue(b));
    EXPECT_EQ(ProfileCommand(ProfileCommand::UpdateSettings{a}), ProfileCommand(ProfileCommand::UpdateSettings{b}));
}

TEST(SavedRecords, RaceReadsBackEqualWithoutItsDerivedFlag) {
    auto race = savedRace(uuid(5), 21);
    // The result and the items are filled in so that the round trip covers them as well as the
    // plain members.
    race.activeResult = RavuzUzov::RaceSimulation::run(race.attempt);
    race.timelineIsDerived = true;
    race.items = std::vector<std::string>{"nitro"};
    const auto back = StorageCodec::decode<SavedRace>(StorageCodec::encodeValue(race));
    // The original has timelineIsDerived set and the copy does not, yet they must be equal. The
    // flag is therefore neither stored nor part of the comparison, and code that needs it has to
    // set it again after reading.
    EXPECT_EQ(back, race);
    EXPECT_FALSE(back.timelineIsDerived);
}

// One negative count is enough to refuse a tally, even if the others are zero or more. Only
// StorageError is caught here, so a decoder that reported a general decoding error instead would
// fail the test.
TEST(SavedRecords, NegativeTalliesFailWithTheirMessages) {
    try {
        StorageCodec::decode<RaceTally>(R"({"wins":0,"losses":0,"ties":-1})");
        ADD_FAILURE();
    } catch (const StorageError& e) {
        EXPECT_EQ(e, StorageError::invalid("Invalid race tally."));
    }
    try {
        StorageCodec::decode<ItemTally>(R"({"bought":1,"used":0,"returned":-1})");
        ADD_FAILURE();
    } catch (const StorageError& e) {
        EXPECT_EQ(e, StorageError::invalid("Invalid item tally."));
    }
    // A tally deep inside a history fails the whole history with the tally's message.
    auto history = Json::encode(ProfileHistory{});
    // The assignment creates the member, because the coding of an empty history leaves foldedItems
    // out.
    history["foldedItems"] = Json::parse(R"({"nitro":{"bought":-2,"used":0,"returned":0}})");
    try {
        Json::Reader(history).as<ProfileHistory>();
        ADD_FAILURE();
    } catch (const StorageError& e) {
        EXPECT_EQ(e, StorageError::invalid("Invalid item tally."));
    }
}

// Leaving a member out only works if the decoder reads its absence as empty. The first comparison
// checks that, and the second checks that cosmetics and shine come back once they hold something.
TEST(SavedRecords, HistoryLeavesOutEmptyItemsCosmeticsAndShine) {
    ProfileHistory history;
    history.foldedRaces["harbour"] = RaceTally{1, 2, 3};
    history.raceOrder = {uuid(3), uuid(1)};
    const auto coded = Json::encode(history);
    EXPECT_FALSE(coded.contains("foldedItems"));
    EXPECT_FALSE(coded.contains("foldedCosmetics"));
    EXPECT_FALSE(coded.contains("foldedShine"));
    EXPECT_EQ(Json::Reader(coded).as<ProfileHistory>(), history);
    history.foldedCosmetics = 4;
    history.foldedShine["speed"] = 2;
    EXPECT_EQ(StorageCodec::decode<ProfileHistory>(StorageCodec::encodeValue(history)), history);
}

// equip() returns a new look and leaves the one it is called on unchanged, so each step here can
// start again from an earlier look.
TEST(CosmeticLook, OnlyTheNumberSlotTouchesTheNumber) {
    using RavuzUzov::CosmeticSlot;
    const CosmeticLook empty;
    const auto numbered = empty.equip("number-classic", CosmeticSlot::number);
    // A number slot filled without a given number shows 0, not an absent number.
    EXPECT_EQ(numbered.number, 0);
    EXPECT_EQ(numbered.equip("number-bold", CosmeticSlot::number).number, 0);
    EXPECT_EQ(numbered.equip("number-bold", CosmeticSlot::number, 42).number, 42);
    // The 9 passed along with the paint is dropped: the look keeps the 0 it had.
    const auto painted = numbered.equip("paint-red", CosmeticSlot::paint, 9);
    EXPECT_EQ(painted.number, 0);
    EXPECT_EQ(painted.equippedIn(CosmeticSlot::paint), "paint-red");
    const auto cleared = painted.equip(std::nullopt, CosmeticSlot::number);
    // This tests that the number is absent, not that it is zero: an optional holding 0 would count
    // as true. Emptying the number slot has to remove the number too, while the paint stays.
    EXPECT_FALSE(cleared.number);
    EXPECT_FALSE(cleared.equippedIn(CosmeticSlot::number));
    EXPECT_EQ(cleared.equippedIn(CosmeticSlot::paint), "paint-red");
}

// The command's coded text, or the decoding error's description.
std::string decodeCommand(const std::string& text, ProfileCommand* out = nullptr) {
    try {
        auto command = StorageCodec::decode<ProfileCommand>(text);
        if (out) *out = command;
        // The command is coded again instead of returning the input, so the caller sees what was
        // understood: unknown members are gone and the members stand in the writer's order.
        return StorageCodec::encodeValue(command);
    } catch (const Json::DecodeError& error) {
        // Only the wrongType kind is told apart; other decoding errors share one prefix.
        // Exceptions of another type leave this function and fail the calling test.
        return std::string(error.kind == Json::DecodeError::Kind::wrongType ? "wrongType: " : "other: ") + error.what();
    }
}

// A command is an object with exactly one known command name. None, two known ones, or only an
// unknown one give the same error, but an unknown member beside a known one is ignored, as the row
// with "note" shows.
TEST(ProfileCommand, DecodingTable) {
    const std::string invalidKeys = R"(wrongType: wrong type at "": Invalid number of keys found, expected one.)";
    // The seed 18446744073709551615 is the largest unsigned 64-bit value and must come back digit
    // for digit. A setSavingsGoal without "_0" is valid and clears the goal, whereas a
    // submitAnswer without its answer is an error.
    const std::pair<std::string, std::string> cases[] = {
        {R"({})", invalidKeys},
        {R"({"buyVehicle":{"_0":"speed"},"selectVehicle":{"_0":"speed"}})", invalidKeys},
        {R"({"somethingElse":{}})", invalidKeys},
        {R"({"buyVehicle":{"_0":"speed"},"note":1})", R"({"buyVehicle":{"_0":"speed"}})"},
        {R"({"deleteProfile":{}})", R"({"deleteProfile":{}})"},
        {R"({"deleteProfile":{"why":"moving","_0":3}})", R"({"deleteProfile":{}})"},
        {R"({"setSavingsGoal":{}})", R"({"setSavingsGoal":{}})"},
        {R"({"setSavingsGoal":{"_0":"rugged"}})", R"({"setSavingsGoal":{"_0":"rugged"}})"},
        {R"({"buyItems":{"_0":{}}})", R"({"buyItems":{"_0":{}}})"},
        {R"({"startRace":{"raceID":"00000000-0000-4000-8000-000000000001","vehicleID":"speed",)"
         R"("seed":18446744073709551615}})",
         R"({"startRace":{"raceID":"00000000-0000-4000-8000-000000000001","seed":18446744073709551615,)"
         R"("vehicleID":"speed"}})"},
        {R"({"submitAnswer":{"problemID":"00000000-0000-4000-8000-000000000001"}})",
         R"(other: missing key at "/submitAnswer/answer")"},
        {R"({"deleteProfile":[]})", R"(wrongType: wrong type at "/deleteProfile": expected an object)"},
    };
    for (const auto& [input, expected] : cases) {
        const auto actual = decodeCommand(input);
        // Only the start of the result is compared, as long as the expected text, so an error
        // message may go on after the part listed in the table.
        EXPECT_EQ(actual.substr(0, expected.size()), expected) << input;
    }
}

TEST(ProfileCommand, EveryCaseRoundTripsAndSeedsCompareExactly) {
    using C = ProfileCommand;
    // A new command is covered only once it has a row here. SetSavingsGoal has two rows because
    // its value may be absent.
    const std::vector<ProfileCommand> commands = {
        C::NextProblem{{RavuzUzov::MathOperation::division, RavuzUzov::EffortLevel::medium}},
        C::SubmitAnswer{uuid(1), -7},
        C::ShowAnswer{uuid(2)},
        C::UpdateSettings{settings()},
        C::SetSavingsGoal{"legend-speed"},
        C::SetSavingsGoal{std::nullopt},
        C::SelectVehicle{"speed"},
        C::BuyVehicle{"rugged"},
        C::BuyUpgrade{"speed", RavuzUzov::VehicleCharacteristic::handling, 3},
        C::StartRace{uuid(3), "speed", UINT64_MAX},
        C::SettleRace{uuid(3)},
        C::DeleteProfile{},
        C::BuyItems{{{"nitro", 2}, {"race-camera", 1}}},
        C::StartRaceWithItems{uuid(4), "speed", 5, {"race-camera", "nitro", "nitro"}},
        C::BuyCosmetic{"paint-red"},
        C::BuyShine{"speed", 2},
        C::SetLook{"speed", CosmeticLook{{{"number", "number-classic"}}, 7}},
        C::SetProfileLook{CosmeticLook{{{"frame", "frame-gold"}}, std::nullopt}},
        C::RemovePostcard{uuid(5)},
    };
    for (const auto& command : commands) {
        const auto text = StorageCodec::encodeValue(command);
        const auto coded = Json::parse(text);
        // This has to be an ASSERT: the next line reads the key of the first member, which an
        // empty object doesn't have.
        ASSERT_EQ(coded.size(), 1u) << text;
        EXPECT_EQ(coded.begin().key(), ProfileCommand::caseName(command.kind()));
        EXPECT_EQ(StorageCodec::decode<ProfileCommand>(text), command) << text;
    }
    // As floating-point numbers both seeds would round to 2 to the power of 64 and look equal, so
    // this fails if seeds are ever compared or carried as doubles.
    EXPECT_NE(ProfileCommand(C::StartRace{uuid(3), "speed", UINT64_MAX}),
              ProfileCommand(C::StartRace{uuid(3), "speed", UINT64_MAX - 1}));
    // The members come out in alphabetical order, answer before problemID, although the struct
    // takes the identifier first. Fingerprints depend on this exact text.
    EXPECT_EQ(StorageCodec::encodeValue(ProfileCommand(C::SubmitAnswer{uuid(1), 12})),
              R"({"submitAnswer":{"answer":12,"problemID":"00000000-0000-4000-8000-000000000001"}})");
}

TEST(MutationReceipt, OptionalFieldsAreLeftOutAndTheFingerprintIsOfTheCanonicalCommand) {
    const ProfileCommand command = ProfileCommand::DeleteProfile{};
    MutationReceipt receipt{uuid(1), uuid(2), MutationReceipt::fingerprintOf(command), command, "deleteProfile",
                            std::nullopt, 0, 0, Timestamp{10.25}, std::nullopt};
    const auto coded = Json::encode(receipt);
    EXPECT_FALSE(coded.contains("relatedID"));
    EXPECT_FALSE(coded.contains("itemsDelta"));
    EXPECT_EQ(Json::Reader(coded).as<MutationReceipt>(), receipt);
    // SHA-256 of the text {"deleteProfile":{}}.
    EXPECT_EQ(receipt.fingerprint, "30b6ad11c5606e211cb6d0237f37d9eb443bdc95f8f11a7249a026084c12be6d");

    // With both optional members filled, the same receipt must also survive the way through text.
    receipt.relatedID = "profile";
    // A delta is the count after the command minus the count before, as Player::perform computes
    // it, so -1 means one nitro fewer.
    receipt.itemsDelta = std::map<std::string, std::int64_t>{{"nitro", -1}};
    EXPECT_EQ(StorageCodec::decode<MutationReceipt>(StorageCodec::encodeValue(receipt)), receipt);
    auto missing = Json::encode(receipt);
    // The fingerprint is required: without it the decoding fails instead of yielding a receipt
    // with an empty one.
    missing.erase("fingerprint");
    EXPECT_THROW(Json::Reader(missing).as<MutationReceipt>(), Json::DecodeError);
}

}  // namespace
}  // namespace RacerStorage
