// The store's records (their exact JSON), the key scheme and the index's apply rule.
#include <gtest/gtest.h>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using RavuzUzov::Uuid;

// The profile's id sorts before the other two, and those two differ in their last digit alone, so
// a comparison that stopped early would mix them up.
const Uuid kRecordProfile = *Uuid::parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
const Uuid kRecordRevision = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC96401");
const Uuid kRecordOther = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC96402");

// Wraps the text's bytes in the optional that StoreIndex::apply takes, where nullopt means
// removal. Nothing is parsed here, so tests can also pass text that is not JSON.
std::optional<ByteVector> json(std::string_view text) { return bytes(text); }

// Everything but the time is fixed, so two results that compare unequal do so because of
// createdAt.
AncestryRecord ancestry(double createdAt) {
    return {kRecordProfile, {kRecordOther}, "device-1", Timestamp{createdAt}, 4, std::string(64, 'a')};
}

TEST(StoreRecordsTest, recordsAreWrittenWithSortedMembersAndOptionalsLeftOut) {
    // The whole text is compared, so the member order counts: "conflicts", "lineage",
    // "revisionID". A missing lineage drops its member instead of writing null, while an empty
    // conflicts list is still written as [], because decoding requires that member.
    EXPECT_EQ(StorageCodec::encodeValue(StoredHead{kRecordRevision, {kRecordOther}, kRecordProfile}),
              R"({"conflicts":["6F9619FF-8B86-D011-B42D-00C04FC96402"],"lineage":"0F8FAD5B-D9CB-469F-A165-70867728950E",)"
              R"("revisionID":"6F9619FF-8B86-D011-B42D-00C04FC96401"})");
    EXPECT_EQ(StorageCodec::encodeValue(StoredHead{kRecordRevision, {}, std::nullopt}),
              R"({"conflicts":[],"revisionID":"6F9619FF-8B86-D011-B42D-00C04FC96401"})");
    // The times here end in .25 and .5, which doubles hold exactly, so the expected digits do not
    // depend on rounding.
    EXPECT_EQ(StorageCodec::encodeValue(ancestry(788918461.25)),
              R"({"checksum":")" + std::string(64, 'a') +
                  R"(","createdAt":788918461.25,"deviceID":"device-1","parentIDs":["6F9619FF-8B86-D011-B42D-00C04FC96402"],)"
                  R"("profileID":"0F8FAD5B-D9CB-469F-A165-70867728950E","schemaVersion":4})");
    EXPECT_EQ(StorageCodec::encodeValue(ProfileHold{ProfileHold::Reason::needsUpdate, 10, 9, Timestamp{5.5}, {"a", "b"}}),
              R"({"minimumReaderVersion":10,"names":["a","b"],"readerVersionAtHold":9,"reason":"needsUpdate","since":5.5})");

    // Each reads back equal; a head without "lineage" reads with none.
    const StoredHead head{kRecordRevision, {}, std::nullopt};
    EXPECT_EQ(StorageCodec::decode<StoredHead>(StorageCodec::encodeValue(head)), head);
    EXPECT_EQ(StorageCodec::decode<AncestryRecord>(StorageCodec::encodeValue(ancestry(1.5))), ancestry(1.5));
    const LineageRecord lineage{kRecordProfile, kRecordRevision};
    EXPECT_EQ(StorageCodec::decode<LineageRecord>(StorageCodec::encodeValue(lineage)), lineage);
}

// Equality of ancestry records allows for a small drift in time but for none in the other member
// tried, the device. A plain limit of 0.001 would wrongly refuse the first pair, whose difference
// comes out just above it. Both orders are tried because the comparison must be symmetric.
TEST(StoreRecordsTest, ancestryTimesWithinTwoMillisecondsAreEqual) {
    // 0.501 − 0.5 and 0.502 − 0.5 come out just above 0.001 and 0.002 in doubles.
    EXPECT_EQ(ancestry(0.5), ancestry(0.501));
    EXPECT_EQ(ancestry(0.501), ancestry(0.5));
    EXPECT_NE(ancestry(0.5), ancestry(0.502));
    EXPECT_NE(ancestry(0.502), ancestry(0.5));
    AncestryRecord otherDevice = ancestry(100.0);
    otherDevice.deviceID = "device-2";
    EXPECT_NE(ancestry(100.0), otherDevice);
    // The record takes its members from the revision but leaves out the revision's own id and its
    // payload {1}. The id is carried by the store key instead.
    EXPECT_EQ(AncestryRecord::of(ProfileRevision{kRecordRevision, {kRecordOther}, kRecordProfile, "device-1", Timestamp{100.0}, 4, {1},
                                                 std::string(64, 'a')}),
              ancestry(100.0));
}

TEST(StoreRecordsTest, decodingFailures) {
    // The other members of both texts are well formed, so the failure comes from the reason: an
    // unknown one is an error and is not mapped to a default.
    for (const auto* text : {
             R"({"minimumReaderVersion":1,"names":[],"readerVersionAtHold":9,"reason":"Waiting","since":1})",
             R"({"minimumReaderVersion":1,"names":[],"readerVersionAtHold":9,"reason":"paused","since":1})",
         }) {
        EXPECT_THROW(StorageCodec::decode<ProfileHold>(text), Json::DecodeError) << text;
    }
    // Both members of a head are required. An absent conflicts list is not read as an empty one,
    // unlike an absent lineage, which reads as none.
    EXPECT_THROW(StorageCodec::decode<StoredHead>(R"({"conflicts":[]})"), Json::DecodeError);
    EXPECT_THROW(StorageCodec::decode<StoredHead>(R"({"revisionID":"6F9619FF-8B86-D011-B42D-00C04FC96401"})"),
                 Json::DecodeError);
}

TEST(StoreKeysTest, keysAndFamilies) {
    EXPECT_EQ(StoreKeys::key(StoreKeys::head, kRecordProfile), "head:0F8FAD5B-D9CB-469F-A165-70867728950E");
    // A ledger shard is named by the first three hex digits of the id: 6F9619FF-... goes to
    // "ledger:6F9". Ids that share those digits share one entry.
    EXPECT_EQ(StoreKeys::ledgerShard(kRecordRevision), "ledger:6F9");
    // Lower-case digits parse to the same id, although keys are written in upper case. A prefix
    // with nothing after it yields no id.
    EXPECT_EQ(StoreKeys::idAfter("head:0f8fad5b-d9cb-469f-a165-70867728950e", StoreKeys::head), kRecordProfile);
    EXPECT_FALSE(StoreKeys::idAfter("head:", StoreKeys::head));
    // The family is found from the prefix alone; "anything" is no UUID and still matches. This
    // lets a caller tell a broken key of a known family from a key of some other kind.
    EXPECT_EQ(StoreKeys::uuidFamily("graft:anything"), StoreKeys::graft);
    EXPECT_FALSE(StoreKeys::uuidFamily("revision:X"));  // checked by the revision decode instead
    // What follows "ledger:" is a shard name of three digits, so it must not be held to the UUID
    // rule.
    EXPECT_FALSE(StoreKeys::uuidFamily("ledger:6F9"));

    // X is no UUID, so the answer must rest on the family or the exact key, not on a valid id.
    for (const auto* key : {"engine", "blocked", "cloud:present", "scope", "server:X", "hold:X"}) {
        EXPECT_TRUE(StoreKeys::isScopeBound(key)) << key;
    }
    for (const auto* key : {"revision:X", "ancestry:X", "pending:X", "head:X", "lineage:X", "recovery:X", "graft:X",
                            "ledger:6F9", "local:stickers", "receipt:X"}) {
        EXPECT_FALSE(StoreKeys::isScopeBound(key)) << key;
    }
}

TEST(StoreIndexTest, applyFollowsEachFamily) {
    const std::string profile = kRecordProfile.text();
    const std::string revision = kRecordRevision.text();
    const std::string other = kRecordOther.text();
    StoreIndex index;
    // Each key's prefix selects the member to change and its rest gives the slot. The values cover
    // the different treatments: JSON that is decoded into a record, and entries whose mere
    // presence counts.
    index.apply("head:" + profile, json(R"({"conflicts":[],"revisionID":")" + revision + R"("})"));
    index.apply("server:" + profile, json(R"({"profileID":")" + profile + R"(","revisionID":")" + revision +
                                          R"(","systemFields":"AQI="})"));
    index.apply("pending:" + revision, ByteVector{});  // any bytes count, even none
    index.apply("pending:" + other, ByteVector{0x07});
    index.apply("ancestry:" + revision, json(StorageCodec::encodeValue(ancestry(3))));
    // An empty payload is accepted because apply notes only that the revision has one; it does not
    // decode it. Decoding payloads is the loader's work.
    index.apply("revision:" + revision, ByteVector{});
    index.apply("lineage:" + other, json(R"({"profileID":")" + profile + R"(","tip":")" + revision + R"("})"));
    index.apply("recovery:" + revision, json(R"([")" + other + R"("])"));
    index.apply("hold:" + profile, json(StorageCodec::encodeValue(ProfileHold{})));
    index.apply("graft:" + revision, json(R"([")" + other + R"("])"));
    // The list is given out of order on purpose; the index holds it as a set, so order in the
    // value has no effect.
    index.apply("cloud:present", json(R"([")" + other + R"(",")" + profile + R"("])"));
    index.apply("blocked", ByteVector{0x02});

    EXPECT_EQ(index.heads.at(kRecordProfile), (StoredHead{kRecordRevision, {}, std::nullopt}));
    EXPECT_EQ(index.servers.at(kRecordProfile).systemFields, (ByteVector{1, 2}));
    EXPECT_EQ(index.pending, (std::set<Uuid>{kRecordRevision, kRecordOther}));
    EXPECT_EQ(index.ancestry.at(kRecordRevision), ancestry(3));
    EXPECT_EQ(index.payloads, std::set<Uuid>{kRecordRevision});
    EXPECT_EQ(index.lineages.at(kRecordOther).tip, kRecordRevision);
    EXPECT_EQ(index.recovery.at(kRecordRevision), std::vector<Uuid>{kRecordOther});
    EXPECT_EQ(index.holds.at(kRecordProfile), ProfileHold{});
    EXPECT_EQ(index.grafts.at(kRecordRevision), std::vector<Uuid>{kRecordOther});
    EXPECT_EQ(index.cloudPresent, (std::set<Uuid>{kRecordProfile, kRecordOther}));
    EXPECT_TRUE(index.blocked);
    EXPECT_EQ(index.bytes, 0);  // left to the loader and the commit

    // Applying a value again changes nothing; removals undo each family.
    const StoreIndex full = index;
    index.apply("head:" + profile, json(R"({"conflicts":[],"revisionID":")" + revision + R"("})"));
    EXPECT_EQ(index, full);
    // Removal must take the slot itself away. An emptied list or default record left under its id
    // would make the index differ from a new one in the comparison below.
    for (const auto& key : {"head:" + profile, "server:" + profile, "pending:" + revision, "pending:" + other,
                            "ancestry:" + revision, "revision:" + revision, "lineage:" + other, "recovery:" + revision,
                            "hold:" + profile, "graft:" + revision, std::string("cloud:present"), std::string("blocked")}) {
        index.apply(key, std::nullopt);
    }
    EXPECT_EQ(index, StoreIndex{});
    index.apply("head:" + profile, std::nullopt);  // never present
    EXPECT_EQ(index, StoreIndex{});
}

TEST(StoreIndexTest, keysOutsideTheIndexChangeNothing) {
    StoreIndex index;
    // Near misses of real keys: no id, a broken id, a shortened id, families that are not indexed,
    // and exact keys with a colon too many. The value would throw if it reached a decoder, so the
    // test also shows that such keys are dropped before decoding. The loader is stricter and
    // refuses a store with a key such as "head:x".
    for (const auto* key : {"head:", "head:not-a-uuid", "pending:6F9619FF", "ledger:6F9", "receipt:6F9619FF-8B86-D011-B42D-00C04FC96401",
                            "engine", "scope", "local:stickers", "blocked:", "cloud:present:"}) {
        index.apply(key, json("not even JSON"));
        EXPECT_EQ(index, StoreIndex{}) << key;
    }
}

TEST(StoreIndexTest, aValueThatDoesNotDecodeLeavesTheKeysSlotAsItWas) {
    StoreIndex index;
    const std::string key = "head:" + kRecordProfile.text();
    index.apply(key, json(R"({"conflicts":[],"revisionID":")" + kRecordRevision.text() + R"("})"));
    const StoreIndex before = index;
    // The new value must be decoded in full before the old one is touched. Here revisionID is
    // missing, and in the next line an object stands where a list is needed; after both failures
    // the earlier head is still in place.
    EXPECT_THROW(index.apply(key, json(R"({"conflicts":[]})")), Json::DecodeError);
    EXPECT_THROW(index.apply("cloud:present", json("{}")), Json::DecodeError);
    EXPECT_EQ(index, before);
}

// The flat history the commit keeps in step, one change at a time, must always be the one
// built afresh from the index's ancestry and cloud presence: a position off by one after an
// insertion would send the pruning walk down another racer's history.
TEST(StoreIndexTest, theHistoryKeptInStepByApplyIsTheOneBuiltAfresh) {
    // Multiplying by 37 modulo 251 spreads the leading byte: 1 gives 37, 6 gives 222 and 7 wraps
    // round to 8. Later insertions therefore land before, between and after existing nodes and
    // shift their positions. The last byte keeps the ids distinct.
    const auto id = [](int n) {
        Uuid::Bytes raw{};
        raw[0] = static_cast<std::uint8_t>(n * 37 % 251);  // scattered through the order
        raw[15] = static_cast<std::uint8_t>(n);
        return Uuid(raw);
    };
    // Parents keep the order given, because the history treats the first one apart from the rest.
    const auto ancestryOf = [&](std::vector<int> parents, double createdAt) {
        AncestryRecord record{kRecordProfile, {}, "device-1", Timestamp{createdAt}, 4, ""};
        for (const int parent : parents) record.parentIDs.push_back(id(parent));
        return json(StorageCodec::encodeValue(record));
    };
    const auto presence = [&](std::vector<int> present) {
        std::vector<Uuid> ids;
        for (const int n : present) ids.push_back(id(n));
        std::sort(ids.begin(), ids.end());
        return json(StorageCodec::encodeValue(ids));
    };
    const auto key = [&](int n) { return std::string(StoreKeys::ancestry) + id(n).text(); };

    StoreIndex index;
    // The kept history starts from a build over the still empty index; from here on apply alone
    // must maintain it.
    index.history.build(index.ancestry, index.cloudPresent);
    // Node 5 starts at position 0. Adding 4, whose leading byte 148 is below 185, moves 5 to
    // position 1 and must also point 5's first parent at position 0. Presence is set for 4 and 6
    // before they are recorded, so a new node must pick up a flag that was already there.
    const std::vector<std::pair<std::string, std::optional<ByteVector>>> changes = {
        {key(5), ancestryOf({4}, 5)},         // its parent not recorded yet
        {"cloud:present", presence({4, 5, 6})},
        {key(4), ancestryOf({3}, 4)},         // now 5 finds its parent
        {key(6), ancestryOf({5, 4, 9}, 6)},   // a merge
        {key(1), ancestryOf({}, 1)},
        {key(3), ancestryOf({1}, 3)},
        {key(2), ancestryOf({1}, 2)},
        {key(7), ancestryOf({6}, 7)},
        {key(6), ancestryOf({2}, 6.5)},       // replaced: one parent now
        {key(3), std::nullopt},               // 4 loses its parent's record
        {key(8), ancestryOf({8}, 8)},         // its own parent
        {"cloud:present", std::nullopt},
        {key(9), ancestryOf({7, 3}, 9)},
        {"cloud:present", presence({9, 1, 3})},
        {key(1), std::nullopt},
        {key(10), std::nullopt},              // never recorded
    };
    // Compared after each step, so an error cannot be hidden by a later change that happens to
    // repair it.
    for (std::size_t step = 0; step < changes.size(); ++step) {
        index.apply(changes[step].first, changes[step].second);
        HistoryView fresh;
        fresh.build(index.ancestry, index.cloudPresent);
        // An assertion that stops the test, since the loop below uses the fresh history's
        // positions to index the kept one.
        ASSERT_EQ(index.history.size(), fresh.size()) << step;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const auto& kept = index.history.node(i);
            const auto& built = fresh.node(i);
            EXPECT_EQ(index.history.id(i), fresh.id(i)) << step;
            EXPECT_EQ(kept.createdAt, built.createdAt) << step;
            EXPECT_EQ(kept.firstParentPosition, built.firstParentPosition) << step << " " << i;
            EXPECT_EQ(kept.parentCount, built.parentCount) << step;
            EXPECT_EQ(kept.cloudPresent, built.cloudPresent) << step << " " << i;
            EXPECT_EQ(index.history.moreParents(i), fresh.moreParents(i)) << step;
            // Without parents there is no first parent to compare, so the field is left out of the
            // check.
            if (built.parentCount > 0) {
                EXPECT_EQ(kept.firstParent, built.firstParent) << step;
            }
        }
    }
    // A record that names itself as parent points at its own position, so a walk along first
    // parents has to guard against loops. Node 4 still names 3, whose record was removed and never
    // put back, so its link must read as no position.
    EXPECT_EQ(index.history.node(*index.history.position(id(8))).firstParentPosition, *index.history.position(id(8)));
    EXPECT_EQ(index.history.node(*index.history.position(id(4))).firstParentPosition, HistoryView::noPosition);
}

}  // namespace
}  // namespace RacerStorage
