// A damaged row of every kind the store keeps: cut short, one bit flipped, grown past the
// largest value the store writes, or with a checksum that is not its data's. Each gives a
// clear error and loses nothing else:
// - bytes that no longer match their checksum stop the opening with `recoveryRequired`,
//   and an archive pass over them keeps the previous archive ("skippedCorruptEntry");
// - the same damage with the checksum made again (so the bytes pass it) reaches the
//   loader or the decoder of that row, whose error stops the opening; the rows the
//   opening does not read give the reader's error, or are taken as they are where their
//   kind says so (a marker counts by its presence, the sync engine's bytes are opaque);
// - a failed opening leaves the database file and the archive byte for byte as they
//   were, and recovery from that archive gives a store that validates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/SqliteDatabase.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStoreTestSupport.h"
#include "ScriptedPlay.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using namespace StoreTests;
using OrreryCore::Testing::TestFolder;
using RavuzUzov::Uuid;

// What an operation ended with: "ok", or the kind of error it threw.
std::string outcomeOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const StorageError& error) {
        return error.what();
    } catch (const CloudSyncError& error) {
        return error.what();
    } catch (const Json::DecodeError&) {
        return "DecodeError";
    } catch (const LedgerCodec::Failure& error) {
        return error.what();
    } catch (const LzfseError&) {
        return "LzfseError";
    } catch (const PropertyListError&) {
        return "PropertyListError";
    } catch (const std::exception& error) {
        return std::string("unexpected: ") + error.what();
    }
    return "ok";
}

std::string fileText(const fs::path& path) { return OrreryCore::Testing::readFile(path); }

ByteVector storedData(const fs::path& folder, const std::string& key) {
    SqliteDatabase db((folder / EntryDatabase::fileName).string(), false);
    auto row = db.prepare("SELECT data FROM entries WHERE key = ?");
    row.bind(1, key);
    if (!row.step()) throw std::runtime_error("no row " + key);
    return row.blob(0);
}

StoreLoader::EntryMap storedEntries(const fs::path& folder) {
    SqliteDatabase db((folder / EntryDatabase::fileName).string(), false);
    auto rows = db.prepare("SELECT key, data FROM entries");
    StoreLoader::EntryMap entries;
    while (rows.step()) entries.emplace(rows.text(0), rows.blob(1));
    return entries;
}

// Puts `data` under `key` behind the store's back, with the checksum of `checksumOf`.
void storeRow(const fs::path& folder, const std::string& key, const ByteVector& data, const ByteVector& checksumOf) {
    SqliteDatabase db((folder / EntryDatabase::fileName).string(), false);
    auto row = db.prepare("INSERT OR REPLACE INTO entries(key, data, checksum) VALUES(?, ?, ?)");
    row.bind(1, key).bind(2, std::span<const std::uint8_t>(data)).bind(3, sha256Hex(checksumOf));
    row.run();
}

struct Damage {
    const char* name;
    std::function<ByteVector(ByteVector)> apply;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all{
        {"truncated", [](ByteVector data) { data.resize(data.size() / 2); return data; }},
        // The top bit of the middle byte: never a valid character of the JSON rows.
        {"bit-flipped", [](ByteVector data) { data[data.size() / 2] ^= 0x80; return data; }},
        // Past the largest value the store writes, padded with zero bytes.
        {"oversize", [](ByteVector data) { data.resize(RacerStore::payloadLimit + 1, 0); return data; }},
    };
    return all;
}

// A folder holding one racer after a short round of play and a row of every kind but
// "blocked": the racer's revision, ancestry, pending marker, head, closed lineage,
// recovery list, graft list, server head, hold, ledger shard and a legacy receipt;
// "cloud:present", "engine", "scope" and the six local entries. Closed, with its archive
// written.
struct Fixture {
    TestFolder root;
    fs::path folder = root / "fixture";
    Uuid racer;
    Uuid head;
    StoreLoader::EntryMap entries;  // as an opening leaves them (the receipt folded)
    ProfileState state;
    std::string legacyReceiptKey;

    Fixture() {
        StoreHarness harness;
        DurabilityTests::SeededRandom random(5);
        auto store = harness.open(folder, DurabilityTests::scriptOptions(harness.options(), random));
        DurabilityTests::ScriptedPlay play(*store);
        for (std::size_t step = 0; step < 12; ++step) play.run(step);  // up to the local entry
        racer = *play.racerID();
        store->assignLineages();
        head = store->index().heads.at(racer).revisionID;
        store->saveEngineState(bytes("{\"engine\":\"state of the sync engine\"}"));
        store->saveAppMetadata(LocalAppMetadata{racer, true});
        LocalCustomizeMetadata customize;
        customize.hiddenNamePlates.insert(racer);
        store->saveCustomizeMetadata(customize);
        LocalExperienceMetadata experience;
        experience.welcomed.insert(racer);
        store->saveExperienceMetadata(experience);
        store->saveSeasonMetadata(LocalSeasonMetadata{});
        store->saveStickerMetadata(LocalStickerMetadata{});

        auto rows = store->transaction();
        const auto write = [&](const std::string& key, const std::string& text) { rows.write(key, bytes(text)); };
        write(StoreKeys::key(StoreKeys::recovery, head), StorageCodec::encodeValue(std::vector<Uuid>{head}));
        write(StoreKeys::key(StoreKeys::graft, head),
              StorageCodec::encodeValue(std::vector<Uuid>{ProfileTests::uuid(0x6AF7)}));
        write(StoreKeys::key(StoreKeys::server, racer), StorageCodec::encodeValue(CloudHead{racer, head, bytes("fields")}));
        write(StoreKeys::key(StoreKeys::hold, racer),
              StorageCodec::encodeValue(ProfileHold{ProfileHold::Reason::needsUpdate, 4, 3, Timestamp{800'000'000}, {"x"}}));
        write(std::string(StoreKeys::cloudPresent), StorageCodec::encodeValue(std::vector<Uuid>{racer}));
        store->commit(rows);
        state = store->liveState(racer);
        store->close();

        // A receipt row as older stores kept them, for a command the ledger also holds.
        const MutationReceipt& receipt = state.transactions.begin()->second;
        legacyReceiptKey = StoreKeys::key(StoreKeys::receipt, receipt.commandID);
        const auto legacy = bytes(StorageCodec::encodeValue(StoredReceipt{racer, receipt.command, receipt}));
        storeRow(folder, legacyReceiptKey, legacy, legacy);

        auto reopened = harness.open(folder, harness.options());
        entries = reopened->allEntries();
        reopened->close();
        storeRow(folder, legacyReceiptKey, legacy, legacy);  // the opening folded it
    }
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

// One kind of row: its key in the fixture, and what its damage with the checksum made
// again gives for each damage in `damages()` order.
struct RowKind {
    std::string name;
    std::function<std::string()> key;
    std::vector<std::string> whenChecksumPasses;
    // For rows the opening takes without reading them: what the opened store gives back.
    std::function<std::string(RacerStore&, const ByteVector& damaged)> read = {};
    // A row the fixture leaves out (it would bar every other read), put in place first.
    std::optional<ByteVector> added = std::nullopt;
};

std::vector<RowKind> rowKinds() {
    auto& f = fixture();
    const auto fixed = [](std::string_view key) { return [key] { return std::string(key); }; };
    const auto local = [](const char* name) { return [name] { return std::string(StoreKeys::local) + name; }; };
    const auto reading = [](std::function<void(RacerStore&)> read) {
        return [read](RacerStore& store, const ByteVector&) { return outcomeOf([&] { read(store); }); };
    };
    const std::string decode = "DecodeError";
    std::vector<RowKind> kinds{
        {"revision", [&f] { return StoreKeys::key(StoreKeys::revision, f.head); }, {"LzfseError", "LzfseError", "LzfseError"}},
        {"ancestry", [&f] { return StoreKeys::key(StoreKeys::ancestry, f.head); }, {decode, decode, decode}},
        {"pending", [&f] { return StoreKeys::key(StoreKeys::pending, f.head); }, {"ok", "ok", "ok"},
         [&f](RacerStore& store, const ByteVector&) {
             return store.index().pending.contains(f.head) ? std::string("ok") : std::string("marker lost");
         }},
        {"head", [&f] { return StoreKeys::key(StoreKeys::head, f.racer); }, {decode, decode, decode}},
        {"lineage", [&f] { return f.entries.lower_bound("lineage:")->first; }, {decode, decode, decode}},
        {"recovery", [&f] { return StoreKeys::key(StoreKeys::recovery, f.head); }, {decode, decode, decode}},
        {"graft", [&f] { return StoreKeys::key(StoreKeys::graft, f.head); }, {decode, decode, decode}},
        {"server", [&f] { return StoreKeys::key(StoreKeys::server, f.racer); }, {decode, decode, decode}},
        {"hold", [&f] { return StoreKeys::key(StoreKeys::hold, f.racer); }, {decode, decode, decode}},
        {"ledger", [&f] { return f.entries.lower_bound("ledger:")->first; },
         {"LedgerCodec.Failure.malformed", decode, "LedgerCodec.Failure.malformed"}},
        {"legacy receipt", [&f] { return f.legacyReceiptKey; }, {decode, decode, decode}},
        {"cloud:present", fixed(StoreKeys::cloudPresent), {decode, decode, decode}},
        {"scope", fixed(StoreKeys::scope), {decode, decode, decode}},
        {"blocked", fixed(StoreKeys::blocked), {"ok", "ok", "ok"},
         [](RacerStore& store, const ByteVector&) {
             return store.isCloudScopeBlocked() ? std::string("ok") : std::string("marker lost");
         },
         ByteVector{StoreKeys::markerByte}},
        {"engine", fixed(StoreKeys::engine), {"ok", "ok", "ok"},
         [](RacerStore& store, const ByteVector& damaged) {
             return store.engineState() == damaged ? std::string("ok") : std::string("engine bytes changed");
         }},
        {"local:appMetadata", local("appMetadata"), {decode, decode, decode}, reading([](RacerStore& s) { s.appMetadata(); })},
        {"local:practice", local("practice"), {decode, decode, decode}, reading([](RacerStore& s) { s.practiceMetadata(); })},
        {"local:customize", local("customize"), {decode, decode, decode},
         reading([](RacerStore& s) { s.customizeMetadata(); })},
        {"local:experience", local("experience"), {decode, decode, decode},
         reading([](RacerStore& s) { s.experienceMetadata(); })},
        {"local:seasons", local("seasons"), {decode, decode, decode}, reading([](RacerStore& s) { s.seasonMetadata(); })},
        {"local:stickers", local("stickers"), {decode, decode, decode},
         reading([](RacerStore& s) { s.stickerMetadata(); })},
    };
    return kinds;
}

struct StoreCorruptRowTest : ::testing::Test {
    fs::path copyOfFixture(const std::string& name) {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        for (const char* file : {EntryDatabase::fileName, RacerStore::backupFileName, "schema-v2", "schema-v3"}) {
            fs::copy_file(fixture().folder / file, folder / file);
        }
        return folder;
    }

    // Made first: the fixture's own harness takes the log over while it lives.
    const Fixture& made = fixture();
    TestFolder root;
    StoreHarness harness;
};

TEST_F(StoreCorruptRowTest, aDamagedRowOfAnyKindGivesItsErrorAndLosesNothingElse) {
    const auto& f = fixture();
    const std::string archive = fileText(f.folder / RacerStore::backupFileName);
    int cases = 0;
    for (const RowKind& kind : rowKinds()) {
        const std::string key = kind.key();
        ASSERT_TRUE(f.entries.contains(key) || key == f.legacyReceiptKey || kind.added) << kind.name;
        const ByteVector original = kind.added ? *kind.added : storedData(f.folder, key);
        for (bool checksumPasses : {false, true}) {
            for (std::size_t d = 0; d <= damages().size(); ++d) {
                const bool wrongChecksum = d == damages().size();
                if (wrongChecksum && checksumPasses) continue;  // that is the undamaged row
                // Grown with its old checksum is a mismatch found before any byte is
                // decoded, as when cut short: only the grown row that passes it counts.
                if (!wrongChecksum && !checksumPasses && std::string(damages()[d].name) == "oversize") continue;
                const std::string damageName = wrongChecksum ? "wrong checksum" : damages()[d].name;
                SCOPED_TRACE(kind.name + ", " + damageName + (checksumPasses ? ", checksum made again" : ""));
                const fs::path folder = copyOfFixture("case-" + std::to_string(++cases));
                const ByteVector damaged = wrongChecksum ? original : damages()[d].apply(original);
                storeRow(folder, key, damaged, checksumPasses ? damaged : (wrongChecksum ? bytes("other") : original));
                const std::string database = fileText(folder / EntryDatabase::fileName);

                std::unique_ptr<RacerStore> store;
                const std::string opening = outcomeOf([&] { store = harness.open(folder, harness.options()); });
                const std::string expected = checksumPasses ? kind.whenChecksumPasses[d]
                                                            : std::string(StorageError::recoveryRequired().what());
                if (store) {
                    // Taken without reading it: what the store gives back for it, and
                    // every other row as it was.
                    ASSERT_TRUE(kind.read) << "opened over a damaged row";
                    EXPECT_TRUE(checksumPasses);
                    EXPECT_EQ(kind.read(*store, damaged), expected);
                    store->close();
                    auto now = storedEntries(folder);
                    EXPECT_EQ(now.at(key), damaged);
                    now.erase(key);
                    auto before = f.entries;
                    before.erase(key);
                    EXPECT_EQ(now, before);
                    continue;
                }
                EXPECT_EQ(opening, expected);
                EXPECT_EQ(fileText(folder / EntryDatabase::fileName), database);
                EXPECT_EQ(fileText(folder / RacerStore::backupFileName), archive);
                fs::remove_all(folder);
            }
        }
    }

    // Every failed opening kept that archive; a store rebuilt from it validates.
    auto rebuilt = RacerStore::recover(f.folder / RacerStore::backupFileName, root / "rebuilt", localTestScope(),
                                       "device-1", harness.environment(), harness.options());
    EXPECT_EQ(rebuilt->profileIDs(), std::vector<Uuid>{f.racer});
    EXPECT_EQ(rebuilt->liveState(f.racer), f.state);
    rebuilt->close();
}

// An archive pass meets a row whose bytes no longer match their checksum: it reports
// "skippedCorruptEntry" and keeps the previous archive, whatever the row's kind.
TEST_F(StoreCorruptRowTest, anArchivePassOverADamagedRowKeepsThePreviousArchive) {
    for (const RowKind& kind : rowKinds()) {
        SCOPED_TRACE(kind.name);
        const fs::path folder = copyOfFixture("pass-" + kind.name);
        if (kind.added) storeRow(folder, kind.key(), *kind.added, *kind.added);
        auto store = harness.open(folder, harness.options());
        const std::string archive = fileText(folder / RacerStore::backupFileName);
        const std::string key = kind.key();
        if (key == fixture().legacyReceiptKey) {
            store->close();  // the opening folded it into the ledger
            continue;
        }
        const ByteVector original = storedData(folder, key);
        storeRow(folder, key, damages()[1].apply(original), original);
        harness.logLines.clear();
        EXPECT_EQ(outcomeOf([&] { store->writeBackupAndWait(); }), StorageError::recoveryRequired().what());
        EXPECT_TRUE(store->backupWarning());
        EXPECT_TRUE(harness.logged("error",
                                   "The recovery archive was not replaced because a database entry failed validation."));
        EXPECT_EQ(fileText(folder / RacerStore::backupFileName), archive);
        store->close();
        EXPECT_EQ(fileText(folder / RacerStore::backupFileName), archive);  // closing tried again and kept it
    }
}

}  // namespace
}  // namespace RacerStorage
