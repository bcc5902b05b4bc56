// The command ledger over a transaction: shards, adding and refusing, the head check with
// lineages and witnesses, folded receipts and writing shards once.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/CommandLedger.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using StoreTests::ByteVector;
using StoreTests::errorKindOf;
using StoreTests::kProfile;
using RavuzUzov::Uuid;

Uuid command(const char* text) { return *Uuid::parse(text); }

LedgerEntry entryFor(const Uuid& commandID, const Uuid& revision, std::string vehicle = "zip", Uuid profile = kProfile) {
    const ProfileCommand selected = ProfileCommand::SelectVehicle{std::move(vehicle)};
    MutationReceipt receipt{commandID, revision, MutationReceipt::fingerprintOf(selected), selected, "vehicle",
                            std::nullopt, 0, 0, Timestamp{1}, std::nullopt};
    return {profile, receipt, std::nullopt, std::nullopt};
}

AncestryRecord ancestryRecord(std::vector<Uuid> parents) {
    return {kProfile, std::move(parents), "device", Timestamp{1}, 4, std::string(64, 'a')};
}

class CommandLedgerTest : public ::testing::Test {
protected:
    OrreryCore::Testing::TestFolder folder;
    EntryDatabase database{folder.path()};
    StoreTransaction transaction{database};
    LedgerBatch batch{transaction};
};

TEST_F(CommandLedgerTest, commandsShareAShardByTheirFirstThreeCharacters) {
    const Uuid a = command("3F2A0000-0000-4000-8000-000000000001");
    const Uuid b = command("3f2b0000-0000-4000-8000-000000000002");
    const Uuid c = command("4F2A0000-0000-4000-8000-000000000003");
    for (const auto& id : {a, b, c}) addLedgerEntry(entryFor(id, uuid(0x101)), false, batch);
    EXPECT_EQ(batch.changed(), (std::set<std::string>{"ledger:3F2", "ledger:4F2"}));
    EXPECT_EQ(batch.find(a)->receipt.commandID, a);
    EXPECT_EQ(ledgerReplay(b, batch)->receipt.commandID, b);
    EXPECT_FALSE(ledgerReplay(command("3F2C0000-0000-4000-8000-000000000004"), batch));

    writeLedger(batch);
    EXPECT_TRUE(batch.changed().empty());
    EXPECT_EQ(LedgerCodec::commandIDs(*transaction.read("ledger:3F2")), (std::vector<Uuid>{a, b}));
    const std::int64_t delta = transaction.byteDelta();
    writeLedger(batch);  // nothing changed since: nothing written again
    EXPECT_EQ(transaction.byteDelta(), delta);
}

TEST_F(CommandLedgerTest, addingAKnownCommandKeepsOrRefusesIt) {
    const Uuid id = command("ABC00000-0000-4000-8000-000000000001");
    addLedgerEntry(entryFor(id, uuid(0x101)), false, batch);
    writeLedger(batch);

    LedgerEntry same = entryFor(id, uuid(0x101));
    same.witness = uuid(0x999);  // other evidence, same profile and command
    addLedgerEntry(same, false, batch);
    EXPECT_TRUE(batch.changed().empty());
    EXPECT_FALSE(ledgerReplay(id, batch)->witness);

    EXPECT_EQ(errorKindOf([&] { addLedgerEntry(entryFor(id, uuid(0x101), "other"), false, batch); }),
              StorageError::Kind::duplicateID);
    EXPECT_EQ(errorKindOf([&] { addLedgerEntry(entryFor(id, uuid(0x101), "zip", uuid(2)), false, batch); }),
              StorageError::Kind::duplicateID);
    addLedgerEntry(same, true, batch);
    EXPECT_EQ(ledgerReplay(id, batch)->witness, uuid(0x999));
}

TEST_F(CommandLedgerTest, theHeadCheckFollowsLineagesWitnessesAndFirstParents) {
    // 101 ← 102 ← 103 on the first-parent chain; 104 merges 103 (first) and 105 (second).
    StoreIndex index;
    index.ancestry = {{uuid(0x101), ancestryRecord({})}, {uuid(0x102), ancestryRecord({uuid(0x101)})},
                      {uuid(0x103), ancestryRecord({uuid(0x102)})}, {uuid(0x105), ancestryRecord({uuid(0x101)})},
                      {uuid(0x104), ancestryRecord({uuid(0x103), uuid(0x105)})}, {uuid(0x106), ancestryRecord({uuid(0x105)})}};
    const Uuid lineage = uuid(0x501);
    const StoredHead onLineage{uuid(0x104), {}, lineage};
    const StoredHead atMerge{uuid(0x104), {}, std::nullopt};
    const StoredHead otherSave{uuid(0x106), {}, std::nullopt};

    LedgerEntry local = entryFor(uuid(0x901), uuid(0x999));
    local.lineage = lineage;
    EXPECT_TRUE(ledgerMatchesHead(local, onLineage, index));  // before the lineage has a record
    EXPECT_FALSE(ledgerMatchesHead(local, atMerge, index));   // handed over, but no record yet
    index.lineages[lineage] = LineageRecord{kProfile, uuid(0x102)};
    EXPECT_TRUE(ledgerMatchesHead(local, atMerge, index));
    EXPECT_FALSE(ledgerMatchesHead(local, otherSave, index));  // a choice without the tip

    // Without lineage: the witness, else the receipt's own revision, on first parents only.
    EXPECT_TRUE(ledgerMatchesHead(entryFor(uuid(0x902), uuid(0x104)), atMerge, index));
    EXPECT_TRUE(ledgerMatchesHead(entryFor(uuid(0x902), uuid(0x101)), atMerge, index));
    EXPECT_FALSE(ledgerMatchesHead(entryFor(uuid(0x902), uuid(0x105)), atMerge, index));  // second parent
    LedgerEntry witnessed = entryFor(uuid(0x903), uuid(0x105));
    witnessed.witness = uuid(0x102);
    EXPECT_TRUE(ledgerMatchesHead(witnessed, atMerge, index));
}

TEST_F(CommandLedgerTest, foldedReceiptsGetEvidenceOnlyWhenTheirRevisionIsGone) {
    StoreIndex index;
    index.ancestry = {{uuid(0x101), ancestryRecord({})}, {uuid(0x102), ancestryRecord({uuid(0x101)})}};
    const MutationReceipt kept = entryFor(uuid(0xA01), uuid(0x101)).receipt;
    const MutationReceipt superseded = entryFor(uuid(0xA02), uuid(0x102)).receipt;
    const MutationReceipt unknown = entryFor(uuid(0xA03), uuid(0x777)).receipt;
    recordLedger({kept, superseded, unknown}, kProfile, Evidence::witness(uuid(0x101)), {uuid(0x102)}, index, batch);
    EXPECT_FALSE(ledgerReplay(uuid(0xA01), batch)->witness);
    EXPECT_EQ(ledgerReplay(uuid(0xA02), batch)->witness, uuid(0x101));
    EXPECT_EQ(ledgerReplay(uuid(0xA03), batch)->witness, uuid(0x101));

    // A stored entry already with evidence is left; another profile is refused.
    recordLedger({superseded}, kProfile, Evidence::lineage(uuid(0x501)), {uuid(0x102)}, index, batch);
    EXPECT_FALSE(ledgerReplay(uuid(0xA02), batch)->lineage);
    EXPECT_EQ(errorKindOf([&] {
                  recordLedger({kept}, uuid(2), Evidence::lineage(uuid(0x501)), {}, index, batch);
              }),
              StorageError::Kind::duplicateID);
}

TEST_F(CommandLedgerTest, aStatesReceiptsAreCheckedWithItsRevisionAsWitness) {
    ProfileState state = ProfileTests::freshState(1);
    ProfileTests::addReceipt(state, uuid(0xB01), ProfileCommand::SelectVehicle{"zip"}, "vehicle");
    checkLedger(state, uuid(0x301), batch);
    EXPECT_EQ(ledgerReplay(uuid(0xB01), batch)->witness, uuid(0x301));
    checkLedger(state, uuid(0x302), batch);  // known and equal: left as it is
    EXPECT_EQ(ledgerReplay(uuid(0xB01), batch)->witness, uuid(0x301));
    ProfileState other = ProfileTests::freshState(2);
    ProfileTests::addReceipt(other, uuid(0xB01), ProfileCommand::SelectVehicle{"zip"}, "vehicle");
    EXPECT_EQ(errorKindOf([&] { checkLedger(other, uuid(0x303), batch); }), StorageError::Kind::duplicateID);
}

// A command id of the shard "ledger:3F2", ordered by its last digit.
Uuid inShard(char last) { return command((std::string("3F2A0000-0000-4000-8000-00000000000") + last).c_str()); }

// The record of an entry's body as a shard holds it.
ByteVector record(const Uuid& commandID, const ByteVector& body) {
    return StoreTests::concat({ByteVector(commandID.bytes().begin(), commandID.bytes().end()),
                               StoreTests::le32(static_cast<std::uint32_t>(body.size())), body});
}

// However the batch got its entries (stored records kept, new and replaced ones put in), a
// written shard holds the bytes of encoding every entry afresh; a shard stored in another
// order is written whole, in order.
TEST_F(CommandLedgerTest, aWrittenShardIsTheFreshEncodingOfItsEntries) {
    const std::string key = "ledger:3F2";
    const auto entry = [](char last) { return entryFor(inShard(last), uuid(0x101)); };
    LedgerEntry witnessed = entry('5');
    witnessed.witness = uuid(0x999);
    const ByteVector twoAndFive = LedgerCodec::encode(std::vector{entry('2'), entry('5')});
    const ByteVector fiveThenTwo = StoreTests::concat(
        {StoreTests::bytes("RL1"), record(inShard('5'), LedgerCodec::encodeEntry(entry('5'))),
         record(inShard('2'), LedgerCodec::encodeEntry(entry('2')))});
    const struct {
        const char* name;
        std::optional<ByteVector> stored;
        std::vector<std::pair<LedgerEntry, bool>> added;  // entry, replace
        std::vector<LedgerEntry> expected;
    } cases[] = {
        {"no row yet", std::nullopt, {{entry('9'), false}, {entry('1'), false}}, {entry('1'), entry('9')}},
        {"put in front, between and after", twoAndFive, {{entry('9'), false}, {entry('1'), false}, {entry('3'), false}},
         {entry('1'), entry('2'), entry('3'), entry('5'), entry('9')}},
        {"one replaced", twoAndFive, {{witnessed, true}, {entry('7'), false}}, {entry('2'), witnessed, entry('7')}},
        {"a known one kept", twoAndFive, {{witnessed, false}, {entry('3'), false}},
         {entry('2'), entry('3'), entry('5')}},
        {"stored in another order", fiveThenTwo, {{entry('3'), false}}, {entry('2'), entry('3'), entry('5')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTransaction writing{database};
        if (c.stored) writing.write(key, *c.stored);
        LedgerBatch shards{writing};
        for (const auto& [added, replace] : c.added) addLedgerEntry(added, replace, shards);
        writeLedger(shards);
        EXPECT_EQ(*writing.read(key), LedgerCodec::encode(c.expected));
        for (const auto& expected : c.expected) EXPECT_EQ(ledgerReplay(expected.receipt.commandID, shards), expected);
    }
}

// Whenever a shard is read its byte form is checked whole, the record looked for or not, and
// what fails is never kept; a record's JSON is read with its entry only, and a record nobody
// looks at is written back as it was stored.
TEST_F(CommandLedgerTest, aShardsByteFormIsCheckedWholeAndAJSONWhenItsEntryIsRead) {
    const std::string key = "ledger:3F2";
    const LedgerEntry first = entryFor(inShard('1'), uuid(0x101));
    const LedgerEntry damaged = entryFor(inShard('2'), uuid(0x101));
    const LedgerEntry added = entryFor(inShard('3'), uuid(0x101));
    const ByteVector body = LedgerCodec::encodeEntry(damaged);
    ByteVector badFlags = body;
    badFlags[0] = 0x80;
    ByteVector badJSON = body;
    badJSON[body.size() - StorageCodec::encodeValue(damaged.receipt.command).size()] = '[';
    const auto shardWith = [&](const ByteVector& second) {
        return StoreTests::concat({StoreTests::bytes("RL1"),
                                   record(first.receipt.commandID, LedgerCodec::encodeEntry(first)),
                                   record(damaged.receipt.commandID, second)});
    };

    {
        StoreTransaction writing{database};
        writing.write(key, shardWith(badFlags));
        LedgerBatch shards{writing};
        EXPECT_THROW((void)shards.find(first.receipt.commandID), LedgerCodec::Failure);
        EXPECT_THROW((void)shards.find(first.receipt.commandID), LedgerCodec::Failure);  // read again, not kept
        EXPECT_THROW(addLedgerEntry(added, false, shards), LedgerCodec::Failure);
        EXPECT_TRUE(shards.changed().empty());
    }
    StoreTransaction writing{database};
    const ByteVector stored = shardWith(badJSON);
    writing.write(key, stored);
    LedgerBatch shards{writing};
    EXPECT_EQ(ledgerReplay(first.receipt.commandID, shards), first);
    EXPECT_THROW((void)shards.find(damaged.receipt.commandID), Json::DecodeError);
    addLedgerEntry(added, false, shards);
    writeLedger(shards);
    EXPECT_EQ(*writing.read(key),
              StoreTests::concat({stored, record(added.receipt.commandID, LedgerCodec::encodeEntry(added))}));
}

// A shard kept from an earlier transaction, by the batch that wrote it or by one that read
// it, spares its row the hashing of its checksum only while the row holds exactly the kept
// bytes and checksum text: a row with any other checksum text, or other bytes under the
// kept checksum, is refused as damage, and other bytes with their own checksum are read
// afresh.
TEST_F(CommandLedgerTest, aKeptShardsRowIsCheckedUnlessItHoldsTheKeptBytesAndChecksum) {
    const std::string key = "ledger:3F2";
    const LedgerEntry kept = entryFor(inShard('1'), uuid(0x101));
    const LedgerEntry other = entryFor(inShard('2'), uuid(0x101));
    const ByteVector keptBytes = LedgerCodec::encode(std::vector{kept});
    const ByteVector otherBytes = LedgerCodec::encode(std::vector{other});
    const std::string checksum = sha256Hex(keptBytes);
    std::string capitals = checksum;
    for (auto& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        const char* name;
        ByteVector bytes;
        std::string checksum;
        const LedgerEntry* found;  // none: refused
    } cases[] = {
        {"as kept", keptBytes, checksum, &kept},
        {"another checksum", keptBytes, sha256Hex(otherBytes), nullptr},
        {"the checksum in capitals", keptBytes, capitals, nullptr},
        {"no checksum", keptBytes, "", nullptr},
        {"other bytes under the kept checksum", otherBytes, checksum, nullptr},
        {"other bytes with their own checksum", otherBytes, sha256Hex(otherBytes), &other},
    };
    for (const bool keptByWriting : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (keptByWriting ? ", kept as written" : ", kept as read"));
            database.connection().execute("DELETE FROM entries");
            LedgerShardCache cache;
            {
                StoreTransaction writing{database};
                LedgerBatch shards{writing, keptByWriting ? &cache : nullptr};
                addLedgerEntry(kept, false, shards);
                writeLedger(shards);
                database.save(writing);
                shards.keep();
            }
            if (!keptByWriting) {
                StoreTransaction reading{database};
                LedgerBatch shards{reading, &cache};
                ASSERT_TRUE(shards.find(kept.receipt.commandID));
                shards.keep();
            }
            ASSERT_TRUE(cache.find(key, keptBytes));
            auto update = database.connection().prepare("UPDATE entries SET data = ?, checksum = ? WHERE key = ?");
            update.bind(1, std::span<const std::uint8_t>(c.bytes)).bind(2, c.checksum).bind(3, key);
            update.run();

            StoreTransaction reading{database};
            LedgerBatch shards{reading, &cache};
            if (!c.found) {
                EXPECT_EQ(errorKindOf([&] { (void)shards.find(kept.receipt.commandID); }),
                          StorageError::Kind::recoveryRequired);
                continue;
            }
            EXPECT_EQ(ledgerReplay(c.found->receipt.commandID, shards), *c.found);
            EXPECT_EQ(ledgerReplay(c.found == &kept ? other.receipt.commandID : kept.receipt.commandID, shards),
                      std::nullopt);
        }
    }
}

// A cache told of every commit, as the store tells it of its own.
class CurrentShardCacheTest : public CommandLedgerTest {
protected:
    const std::string key = "ledger:3F2";
    const LedgerEntry kept = entryFor(inShard('1'), uuid(0x101));
    const LedgerEntry other = entryFor(inShard('2'), uuid(0x101));
    LedgerShardCache cache;

    void commit(StoreTransaction& writing) {
        database.save(writing);
        cache.committed(writing, database.lastSave()->before, database.lastSave()->after);
    }
    // The kept entry's shard, written and kept by a batch over the cache.
    void commitKeptShard() {
        StoreTransaction writing{database};
        LedgerBatch shards{writing, &cache};
        addLedgerEntry(kept, false, shards);
        writeLedger(shards);
        commit(writing);
        shards.keep();
    }
    // The shard's row holds the other entry now, written past the cache; `sequenceToo`
    // moves the file's commit sequence, as every writer of the file does.
    void replaceRowWithOther(bool sequenceToo) {
        const ByteVector bytes = LedgerCodec::encode(std::vector{other});
        auto update = database.connection().prepare("UPDATE entries SET data = ?, checksum = ? WHERE key = ?");
        update.bind(1, std::span<const std::uint8_t>(bytes)).bind(2, sha256Hex(bytes)).bind(3, key);
        update.run();
        if (!sequenceToo) database.connection().execute("UPDATE commit_sequence SET value = value - 1");
    }
    // Which of the two entries a fresh batch over the cache finds.
    const LedgerEntry* found() {
        StoreTransaction reading{database};
        LedgerBatch shards{reading, &cache};
        if (shards.find(kept.receipt.commandID)) return &kept;
        if (shards.find(other.receipt.commandID)) return &other;
        return nullptr;
    }
};

// Kept shards are handed out unread exactly while the file is where the last commit told
// of left it: a row changed with the sequence held back is not even looked at (only so can
// the test tell), and once the sequence has moved the row is read again.
TEST_F(CurrentShardCacheTest, keptShardsGoOutUnreadOnlyWhileTheSequenceIsTheLastCommitsOwn) {
    commitKeptShard();
    replaceRowWithOther(false);
    EXPECT_EQ(found(), &kept);
    replaceRowWithOther(true);
    EXPECT_EQ(found(), &other);
}

// A commit drops the ledger rows it wrote, whoever wrote them into it, and a commit that
// finds the file moved since the last one drops everything kept.
TEST_F(CurrentShardCacheTest, aCommitDropsWhatItWroteAndEverythingWhenTheFileMovedBefore) {
    const LedgerEntry third = entryFor(inShard('3'), uuid(0x101));
    const struct {
        const char* name;
        std::function<void()> between;
        bool expectThird;
    } cases[] = {
        {"a commit writing the shard without the cache",
         [&] {
             StoreTransaction writing{database};
             LedgerBatch shards{writing};
             addLedgerEntry(third, false, shards);
             writeLedger(shards);
             commit(writing);
         },
         true},
        {"a write past the cache, then a commit of another row",
         [&] {
             replaceRowWithOther(true);
             StoreTransaction writing{database};
             writing.write("local:note", StoreTests::bytes("x"));
             commit(writing);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.connection().execute("DELETE FROM entries");
        cache = LedgerShardCache{};
        commitKeptShard();
        c.between();
        StoreTransaction reading{database};
        LedgerBatch shards{reading, &cache};
        if (c.expectThird) {
            EXPECT_TRUE(shards.find(third.receipt.commandID));
            EXPECT_TRUE(shards.find(kept.receipt.commandID));
        } else {
            EXPECT_EQ(found(), &other);
        }
    }
}

TEST(LedgerShardCacheTest, holdsAtMostItsBytesDroppingTheLowestKeysFirst) {
    const auto shardOf = [](std::size_t size) {
        ReadShard shard;
        shard.bytes.assign(size, 0x01);
        return shard;
    };
    constexpr std::size_t third = LedgerShardCache::capacityBytes / 3;
    LedgerShardCache cache;
    cache.keep("ledger:002", shardOf(third));
    cache.keep("ledger:003", shardOf(third));
    cache.keep("ledger:001", shardOf(third));
    cache.keep("ledger:002", shardOf(third + 1));  // in place of its old bytes
    EXPECT_EQ(cache.bytes(), 3 * third + 1);
    cache.keep("ledger:004", shardOf(third));
    EXPECT_FALSE(cache.find("ledger:001"));
    EXPECT_EQ(cache.bytes(), 3 * third + 1);
    cache.keep("ledger:000", shardOf(LedgerShardCache::capacityBytes + 1));  // alone, the newest stays
    EXPECT_TRUE(cache.find("ledger:000"));
    EXPECT_EQ(cache.bytes(), LedgerShardCache::capacityBytes + 1);
}

// Only a shard's own key form is kept: nothing else may stand in for the shard of another
// key.
TEST(LedgerShardCacheTest, keepsNoKeyOfAnotherForm) {
    LedgerShardCache cache;
    for (const char* key : {"ledger:3f2", "ledger:3F", "ledger:3F20", "ledger:3G2", "ledgeR:3F2", "local:3F2"}) {
        SCOPED_TRACE(key);
        ReadShard shard;
        shard.bytes = {0x01};
        cache.keep(key, std::move(shard));
        EXPECT_FALSE(cache.find(key));
        EXPECT_FALSE(cache.find("ledger:3F2"));
        EXPECT_EQ(cache.bytes(), 0u);
    }
}

}  // namespace
}  // namespace RacerStorage
