// The per-device "local:" entry values: their one stored form, what their readers accept,
// the save limits at and past each edge, the answer-text rule, the season merge and the
// restriction to live racers.

#include <functional>

#include <gtest/gtest.h>

#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LocalAppMetadata.h"
#include "RacerStorage/Store/LocalCustomizeMetadata.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerStorage/Store/LocalPracticeMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;

// Writes n big-endian into the last four bytes: i = 0 puts the lowest byte at index 15, so
// 0x01020304 fills bytes 12 to 15 with 01 02 03 04. The UUID version and variant bits sit in bytes
// 6 and 8, clear of n, so different numbers give different ids and a smaller number sorts first.
// The expected arrays below rely on that order.
Uuid uuid(std::uint32_t n) {
    Uuid::Bytes bytes{};
    for (int i = 0; i < 4; ++i) bytes[15 - i] = static_cast<std::uint8_t>(n >> (8 * i));
    return Uuid::v4FromBytes(bytes);
}

// A sorts before B. Tests insert B's racer first and expect A first in the output, which shows
// that the order comes from sorting and not from insertion.
const std::string A = uuid(1).text();
const std::string B = uuid(2).text();

// T cannot be deduced from the text, so callers name it. A decoding error passes straight through,
// which lets the refusal table below use this same helper.
template <class T>
T decoded(const std::string& text) {
    return StorageCodec::decode<T>(text);
}

// Checks both directions against a literal. The decoder reads the expected bytes and not the
// encoder's output, so a mistake made the same way in both still shows.
template <class T>
void expectStoredForm(const T& value, const std::string& bytes) {
    EXPECT_EQ(StorageCodec::encodeValue(value), bytes);
    EXPECT_EQ(decoded<T>(bytes), value);
}

TEST(LocalEntryValues, EachValueHasOneSortedStoredForm) {
    // With no last racer the member is left out of the stored form, not written as null, although
    // the reader accepts null as well.
    LocalAppMetadata app;
    expectStoredForm(app, R"({"onboardingCompleted":false})");
    app = {uuid(1), true};
    expectStoredForm(app, R"({"lastProfileID":")" + A + R"(","onboardingCompleted":true})");

    // Maps keyed by profile id are alternating arrays in ascending key order.
    LocalPracticeMetadata practice;
    // Drafts are a list and keep the order given, so racer 2's draft stays first even though its
    // id is the larger. The text is stored as a string, which keeps the leading zeros of "007".
    practice.drafts = {{uuid(2), uuid(9), "007"}, {uuid(1), uuid(9), "42"}};
    // Choices are a map, so unlike the drafts they come out by id: racer 1's easy addition
    // precedes racer 2's difficult division.
    practice.choices = {{uuid(2), {RavuzUzov::MathOperation::division, RavuzUzov::EffortLevel::difficult}},
                        {uuid(1), {RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy}}};
    const std::string problem = uuid(9).text();
    expectStoredForm(practice, R"({"choices":[")" + A + R"(",{"level":"easy","operation":"addition"},")" + B +
                                   R"(",{"level":"difficult","operation":"division"}],"drafts":[{"problemID":")" +
                                   problem + R"(","profileID":")" + B + R"(","text":"007"},{"problemID":")" + problem +
                                   R"(","profileID":")" + A + R"(","text":"42"}]})");

    // Sets are sorted arrays; an empty slot map is left out.
    expectStoredForm(LocalCustomizeMetadata{{uuid(2), uuid(1)}}, R"({"hiddenNamePlates":[")" + A + R"(",")" + B + R"("]})");
    // Slots stay unset at first, so the first expected form has no celebratedSlots member at all,
    // while levels and welcomed are written.
    LocalExperienceMetadata experience;
    experience.celebratedLevels = {{uuid(1), 3}};
    experience.welcomed = {uuid(2), uuid(1)};
    expectStoredForm(experience, R"({"celebratedLevels":[")" + A + R"(",3],"welcomed":[")" + A + R"(",")" + B + R"("]})");
    // Omission depends on the map being empty and not on its numbers: one racer with a count of 0
    // is enough to bring the member back as [B,0].
    experience.celebratedSlots = {{uuid(2), 0}};
    expectStoredForm(experience, R"({"celebratedLevels":[")" + A + R"(",3],"celebratedSlots":[")" + B +
                                     R"(",0],"welcomed":[")" + A + R"(",")" + B + R"("]})");

    // Each racer's shelves are one object; an empty one is kept.
    LocalSeasonMetadata seasons;
    seasons.announcedSeasons = {{uuid(1), 2}};
    // The two levels are stored differently. The outer map has id keys and becomes an alternating
    // array; the inner one has string keys and becomes an object with sorted keys, so "cup.bronze"
    // precedes "cup.silver". Racer 2 has no shelves and still appears, as B followed by {}.
    seasons.celebratedRollups = {{uuid(1), {{"cup.silver", 1}, {"cup.bronze", 3}}}, {uuid(2), {}}};
    expectStoredForm(seasons, R"({"announcedSeasons":[")" + A + R"(",2],"celebratedRollups":[")" + A +
                                  R"(",{"cup.bronze":3,"cup.silver":1},")" + B + R"(",{}]})");
}

TEST(LocalEntryValues, ReadersTakeOptionalMembersAndRefuseMissingRequiredOnes) {
    // An explicit null reads the same as an absent id. The braced value is wrapped in parentheses
    // because the preprocessor would otherwise split the macro's arguments at the comma inside the
    // braces.
    EXPECT_EQ(decoded<LocalAppMetadata>(R"({"lastProfileID":null,"onboardingCompleted":true})"),
              (LocalAppMetadata{std::nullopt, true}));
    // Here null stands for an empty slot map, so the result equals a default value. The other two
    // members are present because they are required even when empty.
    EXPECT_EQ(decoded<LocalExperienceMetadata>(R"({"celebratedLevels":[],"welcomed":[],"celebratedSlots":null})"),
              LocalExperienceMetadata{});
    // A repeated id in a set reads as one; a repeated map key is refused.
    EXPECT_EQ(decoded<LocalCustomizeMetadata>(R"({"hiddenNamePlates":[")" + B + R"(",")" + A + R"(",")" + B + R"("]})"),
              (LocalCustomizeMetadata{{uuid(1), uuid(2)}}));

    // Each read is wrapped in a function so that it throws inside EXPECT_THROW in the loop and not
    // while the table is built. The lambdas need no capture, since A has static storage.
    const struct {
        const char* name;
        std::function<void()> read;
    } refused[] = {
        {"app without onboardingCompleted", [] { decoded<LocalAppMetadata>(R"({"lastProfileID":")" + A + R"("})"); }},
        {"app with a malformed id", [] { decoded<LocalAppMetadata>(R"({"lastProfileID":"nope","onboardingCompleted":true})"); }},
        {"experience without welcomed", [] { decoded<LocalExperienceMetadata>(R"({"celebratedLevels":[]})"); }},
        {"experience levels as an object", [] { decoded<LocalExperienceMetadata>(R"({"celebratedLevels":{},"welcomed":[]})"); }},
        {"practice without drafts", [] { decoded<LocalPracticeMetadata>(R"({"choices":[]})"); }},
        {"practice draft without text",
         [] { decoded<LocalPracticeMetadata>(R"({"choices":[],"drafts":[{"problemID":")" + A + R"(","profileID":")" + A + R"("}]})"); }},
        {"practice choice repeated",
         [] { decoded<LocalPracticeMetadata>(R"({"choices":[")" + A + R"(",{"level":"easy","operation":"addition"},")" + A +
                                              R"(",{"level":"easy","operation":"addition"}],"drafts":[]})"); }},
        {"customize without its set", [] { decoded<LocalCustomizeMetadata>(R"({})"); }},
        {"seasons without roll-ups", [] { decoded<LocalSeasonMetadata>(R"({"announcedSeasons":[]})"); }},
        {"seasons with an odd map", [] { decoded<LocalSeasonMetadata>(R"({"announcedSeasons":[")" + A + R"("],"celebratedRollups":[]})"); }},
        {"stickers without catch-ups", [] { decoded<LocalStickerMetadata>(R"({"waiting":[]})"); }},
    };
    // A malformed id or a repeated key has to surface as the same DecodeError as a missing member.
    // EXPECT_THROW does not stop the loop, and the name tells which input was accepted or threw
    // something else.
    for (const auto& c : refused) EXPECT_THROW(c.read(), Json::DecodeError) << c.name;
}

TEST(LocalEntryValues, AnswerTextIsOneToSixAsciiDigits) {
    // The length edges are "" and "0" below, "999999" and "1000000" above. "007" passes because
    // the rule looks at characters, not at a number's usual form. The escapes are an Arabic-Indic
    // three, a 4 with a combining accent and a full-width four: digits to a Unicode-aware check,
    // yet refused here.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", false},         {"0", true},          {"42", true},           {"007", true},
        {"999999", true},    {"1000000", false},   {"4 2", false},         {"-3", false},
        {"3.5", false},      {"\u0663", false},    {"4\u0301", false},     {"\uFF14", false},
        {"12a", false},      {" 12", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PracticeDraft::isValidAnswerText(c.text), c.valid) << c.text;
}

// Three outcomes are possible: no exception is recorded as a failure, a StorageError is compared,
// and any other exception escapes, fails the test and skips the cases that follow.
void expectInvalid(const std::function<void()>& validate, const std::string& message, const std::string& name) {
    try {
        validate();
        ADD_FAILURE() << name << " was accepted";
    } catch (const StorageError& error) {
        // Compares the whole error, so a StorageError of another kind, or an invalid one with
        // another message, does not count as the expected refusal.
        EXPECT_EQ(error, StorageError::invalid(message)) << name;
    }
}

TEST(LocalEntryValues, SaveLimitsHoldAtTheirEdgesAndRefusePastThem) {
    // Counts from uuid(1) upwards without repeats, so the set holds exactly n ids. A repeated id
    // would collapse in the set and miss the limit being tried.
    const auto manyIDs = [](std::size_t n) {
        std::set<Uuid> ids;
        for (std::uint32_t i = 0; i < n; ++i) ids.insert(uuid(i + 1));
        return ids;
    };
    // Gives n racers the same value, so a refusal can only come from the number of entries as long
    // as the value itself is in range: 1 for levels and seasons, 0 for slots.
    const auto counts = [&](std::size_t n, std::int64_t value) {
        std::map<Uuid, std::int64_t> out;
        for (const auto& id : manyIDs(n)) out[id] = value;
        return out;
    };
    // The drafts all belong to racer 1 but have different problems, so no racer and problem pair
    // repeats and the count alone decides. It also shows that 512 drafts may belong to a single
    // racer.
    const auto drafts = [](std::size_t n) {
        std::vector<PracticeDraft> out;
        for (std::uint32_t i = 0; i < n; ++i) out.push_back({uuid(1), uuid(i + 1), "1"});
        return out;
    };
    const auto choices = [&](std::size_t n) {
        std::map<Uuid, RavuzUzov::PracticeSelection> out;
        for (const auto& id : manyIDs(n)) out[id] = {};
        return out;
    };
    // Builds the distinct keys "cup.0", "cup.1" and so on with count 0, the lowest count accepted,
    // so that just the number of shelves is on trial.
    const auto shelves = [](std::size_t n) {
        LocalSeasonMetadata::Shelves out;
        for (std::size_t i = 0; i < n; ++i) out["cup." + std::to_string(i)] = 0;
        return out;
    };
    // Builds a value from its parts so that a case can fill one part and pass {} for the rest.
    // With the others empty, a refusal points at the part that was filled.
    const auto experience = [](std::map<Uuid, std::int64_t> levels, std::map<Uuid, std::int64_t> slots,
                               std::set<Uuid> welcomed = {}) {
        LocalExperienceMetadata value;
        value.celebratedLevels = std::move(levels);
        value.celebratedSlots = std::move(slots);
        value.welcomed = std::move(welcomed);
        return value;
    };
    const auto season = [](std::map<Uuid, std::int64_t> announced, std::map<Uuid, LocalSeasonMetadata::Shelves> rollups) {
        LocalSeasonMetadata value;
        value.announcedSeasons = std::move(announced);
        value.celebratedRollups = std::move(rollups);
        return value;
    };
    const auto practice = [](std::vector<PracticeDraft> d, std::map<Uuid, RavuzUzov::PracticeSelection> c = {}) {
        LocalPracticeMetadata value;
        value.drafts = std::move(d);
        value.choices = std::move(c);
        return value;
    };

    // There is one message per value type, whatever the broken limit. The error therefore cannot
    // say which rule refused a case; the case's name has to.
    const std::string customizeMessage = "Invalid customize metadata.";
    const std::string experienceMessage = "Invalid experience metadata.";
    const std::string seasonMessage = "Invalid season metadata.";
    const std::string practiceMessage = "Invalid practice metadata.";
    // An empty refusal means the value must be accepted. Limits are tried in pairs where possible:
    // 512 ids pass and 513 fail, level 1,000,000 passes and 1,000,001 fails, slots 16 pass and 17
    // fail. The lambdas capture the helpers above by reference, which holds because they run
    // before this test body ends.
    const struct {
        std::string name;
        std::function<void()> validate;
        std::optional<std::string> refusal;
    } cases[] = {
        {"512 hidden name plates", [&] { LocalCustomizeMetadata{manyIDs(512)}.validate(); }, std::nullopt},
        {"513 hidden name plates", [&] { LocalCustomizeMetadata{manyIDs(513)}.validate(); }, customizeMessage},
        {"levels 1 and 1,000,000", [&] { experience({{uuid(1), 1}, {uuid(2), 1'000'000}}, {}).validate(); }, std::nullopt},
        {"level 0", [&] { experience({{uuid(1), 0}}, {}).validate(); }, experienceMessage},
        {"level 1,000,001", [&] { experience({{uuid(1), 1'000'001}}, {}).validate(); }, experienceMessage},
        {"slots 0 and 16", [&] { experience({}, {{uuid(1), 0}, {uuid(2), 16}}).validate(); }, std::nullopt},
        {"slots -1", [&] { experience({}, {{uuid(1), -1}}).validate(); }, experienceMessage},
        {"slots 17", [&] { experience({}, {{uuid(1), 17}}).validate(); }, experienceMessage},
        {"512 of each experience record", [&] { experience(counts(512, 1), counts(512, 0), manyIDs(512)).validate(); }, std::nullopt},
        {"513 welcomed", [&] { experience({}, {}, manyIDs(513)).validate(); }, experienceMessage},
        {"513 slot counts", [&] { experience({}, counts(513, 0)).validate(); }, experienceMessage},
        {"season 1, count 0", [&] { season({{uuid(1), 1}}, {{uuid(1), {{"cup.bronze", 0}}}}).validate(); }, std::nullopt},
        {"season 0", [&] { season({{uuid(1), 0}}, {}).validate(); }, seasonMessage},
        {"count -1", [&] { season({}, {{uuid(1), {{"cup.bronze", -1}}}}).validate(); }, seasonMessage},
        {"key of 80", [&] { season({}, {{uuid(1), {{std::string(80, 'k'), 1}}}}).validate(); }, std::nullopt},
        {"key of 80 emoji", [&] {
             std::string key;
             // This emoji takes four bytes in UTF-8, so the key is 320 bytes long and is still
             // accepted: the limit of 80 counts characters, not bytes.
             for (int i = 0; i < 80; ++i) key += "\U0001F3C6";
             season({}, {{uuid(1), {{key, 1}}}}).validate();
         }, std::nullopt},
        {"key of 81", [&] { season({}, {{uuid(1), {{std::string(81, 'k'), 1}}}}).validate(); }, seasonMessage},
        {"empty key", [&] { season({}, {{uuid(1), {{"", 1}}}}).validate(); }, seasonMessage},
        {"key not UTF-8", [&] { season({}, {{uuid(1), {{"cup.\xff", 1}}}}).validate(); }, seasonMessage},
        {"64 shelves", [&] { season({}, {{uuid(1), shelves(64)}}).validate(); }, std::nullopt},
        {"65 shelves", [&] { season({}, {{uuid(1), shelves(65)}}).validate(); }, seasonMessage},
        {"513 announced racers", [&] { season(counts(513, 1), {}).validate(); }, seasonMessage},
        {"512 drafts and choices", [&] { practice(drafts(512), choices(512)).validate(); }, std::nullopt},
        {"513 drafts", [&] { practice(drafts(513)).validate(); }, practiceMessage},
        {"513 choices", [&] { practice({}, choices(513)).validate(); }, practiceMessage},
        {"draft of seven digits", [&] { practice({{uuid(1), uuid(2), "1234567"}}).validate(); }, practiceMessage},
        {"draft with a letter", [&] { practice({{uuid(1), uuid(2), "12a"}}).validate(); }, practiceMessage},
        {"same racer and problem twice",
         [&] { practice({{uuid(1), uuid(2), "1"}, {uuid(1), uuid(2), "2"}}).validate(); }, practiceMessage},
        {"same problem for two racers",
         [&] { practice({{uuid(1), uuid(2), "1"}, {uuid(3), uuid(2), "2"}}).validate(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        // The two branches use different checks because a refusal must also match its message,
        // while an accepted value only has to return without throwing.
        if (c.refusal) {
            expectInvalid(c.validate, *c.refusal, c.name);
        } else {
            EXPECT_NO_THROW(c.validate()) << c.name;
        }
    }
}

TEST(LocalEntryValues, SeasonMergeNeverLowersOrRemoves) {
    LocalSeasonMetadata mine;
    // Racer 3 is in neither the other value nor the set passed to merge, and must survive both
    // merges below unchanged.
    mine.announcedSeasons = {{uuid(1), 2}, {uuid(3), 7}};
    LocalSeasonMetadata other;
    other.announcedSeasons = {{uuid(1), 1}, {uuid(2), 3}};
    // Only racer 1 is in the set. Their season stays at max(2, 1) = 2, and racer 2's season 3 is
    // not taken over because racer 2 is outside the set.
    mine.merge(other, {uuid(1)});
    EXPECT_EQ(mine.announcedSeasons, (std::map<Uuid, std::int64_t>{{uuid(1), 2}, {uuid(3), 7}}));
    // Now the other side is ahead, so racer 1 rises to max(2, 5) = 5. Racer 2 is in the set this
    // time but has no record in the other value, and gains no entry.
    other.announcedSeasons = {{uuid(1), 5}};
    mine.merge(other, {uuid(1), uuid(2)});
    EXPECT_EQ(mine.announcedSeasons, (std::map<Uuid, std::int64_t>{{uuid(1), 5}, {uuid(3), 7}}));

    mine.celebratedRollups = {{uuid(1), {{"cup.bronze", 3}, {"cup.silver", 1}}}};
    // Clearing the other value drops its announced seasons, so the merges from here on bring in
    // roll-ups alone.
    other = {};
    other.celebratedRollups = {{uuid(1), {{"cup.bronze", 2}}}};
    // The higher count wins for each shelf separately: bronze stays at max(3, 2) = 3, and silver
    // stays at 1 although the other value lacks it.
    mine.merge(other, {uuid(1)});
    EXPECT_EQ(mine.celebratedRollups.at(uuid(1)), (LocalSeasonMetadata::Shelves{{"cup.bronze", 3}, {"cup.silver", 1}}));
    // Covers a new shelf for a known racer, a racer with no shelves, and a racer outside the set.
    // The champion shelf is added beside the two already there, so shelves are united and not
    // replaced.
    other.celebratedRollups = {{uuid(1), {{"cup.champion", 1}}}, {uuid(2), {}}, {uuid(4), {{"cup.bronze", 9}}}};
    mine.merge(other, {uuid(1), uuid(2)});
    EXPECT_EQ(mine.celebratedRollups,
              (std::map<Uuid, LocalSeasonMetadata::Shelves>{
                  {uuid(1), {{"cup.bronze", 3}, {"cup.champion", 1}, {"cup.silver", 1}}},
                  {uuid(2), {}}}));  // an empty map for a racer in the set; racer 4 is outside it
}

TEST(LocalEntryValues, RestrictingKeepsOnlyLiveRacersInStoredOrder) {
    const std::set<Uuid> live = {uuid(1), uuid(3)};
    LocalPracticeMetadata practice;
    // The ids run 3, 2, 1 on purpose. After racer 2 is dropped, 3 must still precede 1, which a
    // restriction that re-sorted the list would break.
    practice.drafts = {{uuid(3), uuid(9), "3"}, {uuid(2), uuid(9), "2"}, {uuid(1), uuid(8), "1"}};
    practice.choices = {{uuid(1), {}}, {uuid(2), {}}};
    practice.restrictTo(live);
    EXPECT_EQ(practice.drafts, (std::vector<PracticeDraft>{{uuid(3), uuid(9), "3"}, {uuid(1), uuid(8), "1"}}));
    EXPECT_EQ(practice.choices.size(), 1u);

    // Racer 3 is live but not in the hidden set. The result is the intersection, so restricting
    // removes ids and does not add live ones.
    LocalCustomizeMetadata customize{{uuid(1), uuid(2)}};
    customize.restrictTo(live);
    EXPECT_EQ(customize.hiddenNamePlates, (std::set<Uuid>{uuid(1)}));

    // Racer 2 appears in all three records and must leave each of them; a record missed by
    // restrictTo would keep an entry for a racer who is gone.
    LocalExperienceMetadata experience;
    experience.celebratedLevels = {{uuid(2), 4}, {uuid(3), 5}};
    experience.welcomed = {uuid(2)};
    experience.celebratedSlots = {{uuid(2), 1}};
    experience.restrictTo(live);
    EXPECT_EQ(experience.celebratedLevels, (std::map<Uuid, std::int64_t>{{uuid(3), 5}}));
    EXPECT_TRUE(experience.welcomed.empty());
    EXPECT_TRUE(experience.celebratedSlots.empty());

    LocalSeasonMetadata seasons;
    seasons.announcedSeasons = {{uuid(2), 1}};
    // Both racers have empty shelves, so what decides is whether the racer is live: racer 1's
    // empty entry stays and racer 2's goes.
    seasons.celebratedRollups = {{uuid(1), {}}, {uuid(2), {}}};
    seasons.restrictTo(live);
    EXPECT_TRUE(seasons.announcedSeasons.empty());
    EXPECT_EQ(seasons.celebratedRollups.size(), 1u);

    LocalStickerMetadata stickers;
    // The two racers have the same waiting sticker, so only the id can tell them apart. The
    // catch-ups hold racer 2 alone and must end up empty.
    stickers.waiting = {{uuid(1), {"wins"}}, {uuid(2), {"wins"}}};
    stickers.catchUps = {{uuid(2), 3}};
    stickers.restrictTo(live);
    EXPECT_EQ(stickers.waiting.size(), 1u);
    EXPECT_TRUE(stickers.catchUps.empty());
}

}  // namespace
}  // namespace RacerStorage
