// The entry table in SQLite and the transaction overlay over it: accounting, read-your-
// writes, checksums, all-or-nothing saves and the schema versions.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/StoreTransaction.h"
#include "RacerStorage/TestSupport/FaultySqliteVfs.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using OrreryCore::Testing::TestFolder;

ByteVector filled(std::size_t n) { return ByteVector(n, 0x61); }

class EntryDatabaseTest : public ::testing::Test {
protected:
    // Stores the rows through one saved transaction.
    void seed(const std::vector<std::pair<std::string, ByteVector>>& rows) {
        StoreTransaction transaction(database);
        for (const auto& [key, data] : rows) transaction.write(key, data);
        database.save(transaction);
    }

    TestFolder folder;
    EntryDatabase database{folder.path()};
};

// Commits leave the copying back of the log to `checkpoint` until the log reaches its bound;
// the commit that takes it there copies it back itself.
TEST_F(EntryDatabaseTest, aLogNobodyCheckpointsIsCopiedBackAtItsBound) {
    const auto file = folder.path() / EntryDatabase::fileName;
    const auto log = folder.path() / (std::string(EntryDatabase::fileName) + "-wal");
    const auto emptySize = std::filesystem::file_size(file);
    int commits = 0;
    while (std::filesystem::file_size(file) == emptySize) {
        ASSERT_LT(commits, 40) << "the log was never copied back";
        if (commits == 5) {
            EXPECT_TRUE(database.checkpointDue());
        }
        seed({{"row-" + std::to_string(commits++), filled(1 << 20)}});
    }
    // Copied by the commit whose pages took the log to the bound, not before.
    EXPECT_GE(std::filesystem::file_size(log), std::uintmax_t{EntryDatabase::inlineCheckpointPages} * 4096);
    EXPECT_FALSE(database.checkpointDue());

    seed({{"after", filled(1 << 20)}});
    seed({{"after-2", filled(1 << 20)}});
    const auto copied = std::filesystem::file_size(file);
    database.checkpoint();
    EXPECT_GT(std::filesystem::file_size(file), copied);
    EXPECT_EQ(database.fetch("after-2").at(0).data, filled(1 << 20));
}

TEST_F(EntryDatabaseTest, transactionAccounting) {
    seed({{"ten", filled(10)}, {"gone", filled(4)}});
    StoreTransaction t(database);

    // 10 → 25 → 5 bytes: the delta counts from the stored size, whatever happened between.
    t.write("ten", filled(25));
    t.write("ten", filled(5));
    EXPECT_EQ(t.read("ten"), filled(5));
    EXPECT_EQ(t.byteDelta(), -5);

    // Deleting a key that has no row records nothing.
    t.remove("missing");
    EXPECT_FALSE(t.finalValues().contains("missing"));
    EXPECT_EQ(t.byteDelta(), -5);

    // Delete, read, then write again: a new row whose delta counts from the stored size.
    t.remove("gone");
    EXPECT_EQ(t.read("gone"), std::nullopt);
    EXPECT_EQ(t.byteDelta(), -9);
    t.write("gone", filled(7));
    EXPECT_EQ(t.byteDelta(), -2);
    EXPECT_EQ(t.touched().at("gone").originalBytes, 4);
    EXPECT_EQ(t.touched().at("gone").entry->checksum, sha256Hex(filled(7)));

    t.write("new", {});
    EXPECT_EQ(t.byteDelta(), -2);
    t.insert(RacerSchemaV2::Entry("inserted", filled(3)));
    EXPECT_EQ(t.byteDelta(), 1);
    EXPECT_EQ(t.finalValues().size(), 4u);

    // Nothing reached the file yet.
    EXPECT_EQ(database.fetch("ten").at(0).data, filled(10));
    EXPECT_TRUE(database.fetch("new").empty());

    database.save(t);
    const auto rows = database.readAll();
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) EXPECT_EQ(row.checksum, sha256Hex(row.data)) << row.key;
    EXPECT_EQ(database.fetch("ten").at(0).data, filled(5));
    EXPECT_EQ(database.fetch("gone").at(0).data, filled(7));
}

TEST_F(EntryDatabaseTest, aKeyIsFetchedOnceAndDroppedTransactionsLeaveTheFileAlone) {
    seed({{"k", filled(3)}});
    {
        StoreTransaction t(database);
        EXPECT_EQ(t.read("k"), filled(3));
        EXPECT_EQ(t.read("absent"), std::nullopt);
        seed({{"k", filled(8)}, {"absent", filled(1)}});  // changed behind the transaction's back
        EXPECT_EQ(t.read("k"), filled(3));
        EXPECT_EQ(t.read("absent"), std::nullopt);
        t.write("k", filled(1));
        t.remove("absent");
    }  // dropped without a save
    EXPECT_EQ(database.fetch("k").at(0).data, filled(8));
    EXPECT_EQ(database.fetch("absent").at(0).data, filled(1));
}

// Rows read ahead in batches read exactly as rows read one by one: every type of value,
// missing keys, more keys than one query takes, a damaged checksum still refused at the
// read, and a key looked at before keeps what the transaction saw first.
TEST_F(EntryDatabaseTest, rowsReadAheadReadAsRowsReadOneByOne) {
    std::vector<std::pair<std::string, ByteVector>> rows;
    std::set<std::string> keys{"missing", "text", "seen"};
    for (std::size_t i = 0; i < EntryDatabase::fetchBatch + 5; ++i) {
        const std::string key = "row-" + std::to_string(i);
        if (i % 3 != 0) rows.emplace_back(key, filled(i));
        keys.insert(key);
    }
    rows.emplace_back("seen", filled(2));
    seed(rows);
    database.connection().execute(
        "INSERT INTO entries(key, data, checksum) VALUES('text', '\xC3\xA9', 'not the checksum')");

    StoreTransaction one(database);
    StoreTransaction ahead(database);
    EXPECT_EQ(ahead.read("seen"), filled(2));
    seed({{"seen", filled(9)}});  // changed after `ahead` looked at it
    ahead.fetchAhead(keys);
    for (const auto& key : keys) {
        if (key == "text" || key == "seen") continue;
        EXPECT_EQ(ahead.read(key), one.read(key)) << key;
        EXPECT_EQ(ahead.touched().at(key).originalBytes, one.touched().at(key).originalBytes) << key;
    }
    EXPECT_EQ(ahead.read("seen"), filled(2));
    EXPECT_EQ(errorKindOf([&] { (void)ahead.read("text"); }), StorageError::Kind::recoveryRequired);

    // Sizes looked up ahead in batches count as the rows read.
    StoreTransaction sized(database);
    sized.lookUpSizes(keys);
    std::int64_t stored = 0;
    for (const auto& key : keys) {
        stored += one.touched().contains(key) ? one.touched().at(key).originalBytes : 0;
        sized.remove(key);
    }
    EXPECT_EQ(sized.byteDelta(), -(stored + 2 + 9));  // "text" (two bytes) and "seen" as now stored
}

// Keys to be written that were handed to `fetchWithNext` are looked up by the next read
// ahead, else all at once by the first write of one of them: the sizes counted are the ones
// stored then, not at their own writes, and absent keys count nothing.
TEST_F(EntryDatabaseTest, keysFetchedWithTheNextReadAheadCountTheRowsStoredThen) {
    for (const bool readAhead : {true, false}) {
        SCOPED_TRACE(readAhead ? "read ahead first" : "written first");
        seed({{"stored", filled(5)}, {"other", filled(3)}});
        StoreTransaction t(database);
        t.fetchWithNext({"stored", "other", "absent"});
        if (readAhead) {
            t.fetchAhead({"read"});
        } else {
            t.write("absent", filled(2));
        }
        seed({{"stored", filled(9)}, {"other", filled(4)}});  // changed after the lookup
        t.write("stored", filled(1));
        t.remove("other");
        if (readAhead) t.write("absent", filled(2));
        EXPECT_EQ(t.byteDelta(), (1 - 5) - 3 + 2);
        EXPECT_EQ(t.touched().at("stored").originalBytes, 5);
        database.save(t);
        EXPECT_EQ(database.fetch("stored").at(0).data, filled(1));
        EXPECT_TRUE(database.fetch("other").empty());
        EXPECT_EQ(database.fetch("absent").at(0).data, filled(2));
        database.connection().execute("DELETE FROM entries");
    }
}

// A row saved again is updated where it is, a new one inserted and a removed one deleted,
// and each counts exactly one in the commit sequence.
TEST_F(EntryDatabaseTest, eachSavedRowCountsOnceAndAnUpdateKeepsItsPlace) {
    seed({{"kept", filled(1)}, {"updated", filled(2)}, {"removed", filled(3)}});
    const auto place = [&](const std::string& key) {
        auto statement = database.connection().prepare("SELECT rowid FROM entries WHERE key = ?");
        statement.bind(1, key);
        return statement.step() ? statement.integer(0) : -1;
    };
    const std::int64_t before = place("updated");
    const std::int64_t sequence = database.commitSequence();
    StoreTransaction t(database);
    t.write("updated", filled(20));
    t.write("added", filled(4));
    t.remove("removed");
    database.save(t);
    EXPECT_EQ(database.commitSequence(), sequence + 3);
    EXPECT_EQ(place("updated"), before);
    const auto stored = database.readAll();
    ASSERT_EQ(stored.size(), 3u);
    for (const auto& row : stored) EXPECT_EQ(row.checksum, sha256Hex(row.data)) << row.key;
    EXPECT_EQ(database.fetch("updated").at(0).data, filled(20));
    EXPECT_EQ(database.fetch("added").at(0).data, filled(4));
    EXPECT_TRUE(database.fetch("removed").empty());
}

// A write or removal counts from the stored size without reading the row, so that size must
// be the byte count `fetch` gives for a value of any type, not SQLite's character count;
// sizes looked up ahead for several keys at once count the same.
TEST_F(EntryDatabaseTest, changesCountFromTheStoredByteSizeOfAnyValue) {
    seed({{"blob", filled(3000)}});
    database.connection().execute(
        "INSERT INTO entries(key, data, checksum) VALUES('text', '\xC3\xA9\xE2\x82\xAC', ''), ('number', 12345, ''), "
        "('real', 1.5, '')");
    const std::set<std::string> keys{"blob", "text", "number", "real", "missing"};
    for (const bool ahead : {false, true}) {
        for (const auto& key : keys) {
            const auto rows = database.fetch(key);
            const auto stored = rows.empty() ? std::int64_t{0} : static_cast<std::int64_t>(rows.at(0).data.size());
            StoreTransaction removal(database);
            if (ahead) removal.lookUpSizes(keys);
            removal.remove(key);
            EXPECT_EQ(removal.byteDelta(), -stored) << key << ahead;
            EXPECT_EQ(removal.finalValues().contains(key), !rows.empty()) << key << ahead;
            StoreTransaction rewrite(database);
            if (ahead) rewrite.lookUpSizes(keys);
            rewrite.write(key, filled(1));
            EXPECT_EQ(rewrite.byteDelta(), 1 - stored) << key << ahead;
        }
    }
    EXPECT_EQ(database.fetch("text").at(0).data.size(), 5u);

    // A key already changed here keeps its own count; looking it up again changes nothing.
    StoreTransaction t(database);
    t.write("blob", filled(10));
    t.lookUpSizes(keys);
    t.remove("blob");
    EXPECT_EQ(t.byteDelta(), -3000);
    EXPECT_EQ(t.read("blob"), std::nullopt);
}

TEST_F(EntryDatabaseTest, storedChecksumsAreVerifiedOnRead) {
    seed({{"good", filled(2)}, {"unstamped", filled(2)}, {"wrong", filled(2)}, {"upper", filled(2)}});
    database.connection().execute("UPDATE entries SET checksum = '' WHERE key = 'unstamped'");
    database.connection().execute("UPDATE entries SET checksum = '" + std::string(64, '0') + "' WHERE key = 'wrong'");
    auto upper = sha256Hex(filled(2));
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    database.connection().execute("UPDATE entries SET checksum = '" + upper + "' WHERE key = 'upper'");

    StoreTransaction t(database);
    EXPECT_EQ(t.read("good"), filled(2));
    EXPECT_EQ(errorKindOf([&] { (void)t.read("unstamped"); }), StorageError::Kind::recoveryRequired);
    EXPECT_EQ(errorKindOf([&] { (void)t.read("wrong"); }), StorageError::Kind::recoveryRequired);
    EXPECT_EQ(errorKindOf([&] { (void)t.read("upper"); }), StorageError::Kind::recoveryRequired);
    // A damaged row can still be replaced; the new row carries the new checksum.
    t.write("wrong", filled(1));
    EXPECT_EQ(t.read("wrong"), filled(1));
}

TEST_F(EntryDatabaseTest, emptyValuesAreEmptyBlobsWithTheirChecksum) {
    seed({{"empty", {}}});
    auto statement = database.connection().prepare("SELECT typeof(data), checksum FROM entries WHERE key = 'empty'");
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.text(0), "blob");
    EXPECT_EQ(statement.text(1), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    StoreTransaction t(database);
    EXPECT_EQ(t.read("empty"), ByteVector{});
}

TEST_F(EntryDatabaseTest, aFailedSaveLeavesNothingOfTheTransaction) {
    seed({{"a", filled(1)}});
    database.connection().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'z' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    StoreTransaction t(database);
    t.write("a", filled(2));
    t.write("b", filled(2));
    t.write("z", filled(2));  // saved last, after "a" and "b"
    EXPECT_THROW(database.save(t), SqliteError);
    const auto rows = database.readAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].data, filled(1));
    // The connection is usable afterwards.
    database.connection().execute("DROP TRIGGER refuse");
    database.save(t);
    EXPECT_EQ(database.readAll().size(), 3u);
}

// A save whose log sync fails is not there after a crash, whether or not another
// connection (the archive pass) is reading the file then: alone, the log is checkpointed
// and emptied; with a reader, who keeps it from being emptied, it is cut after its last
// committed frame. The crash is the files copied as they are (without SQLite's
// shared-memory index, which it rebuilds from the log) while every connection is open.
TEST(EntryDatabaseFaultTest, aSaveWhoseLogSyncFailedIsNotThereAfterACrashWhoeverReads) {
    const auto keysOf = [](EntryDatabase& database) {
        std::set<std::string> keys;
        for (const auto& row : database.readAll()) keys.insert(row.key);
        return keys;
    };
    enum class Reader { none, atTheLastCommit, atAnEarlierCommit };
    for (const auto& [reader, name] : {std::pair{Reader::none, "no reader"},
                                       std::pair{Reader::atTheLastCommit, "a reader at the last commit"},
                                       std::pair{Reader::atAnEarlierCommit, "a reader at an earlier commit"}}) {
        SCOPED_TRACE(name);
        TestFolder folder;
        OrreryCore::FaultPlan plan;
        FaultySqliteVfs vfs(plan);
        EntryDatabase database(folder.path(), vfs.name());
        const auto save = [&](const std::string& key) {
            StoreTransaction transaction(database);
            transaction.write(key, filled(3000));  // a frame or two of its own
            database.save(transaction);
        };
        save("first");
        std::optional<SqliteDatabase> reading;
        if (reader != Reader::none) {
            reading.emplace((folder.path() / EntryDatabase::fileName).string(), false, vfs.name());
            reading->execute("BEGIN");
            EXPECT_EQ(sqliteInteger(*reading, "SELECT count(*) FROM entries"), 1);
        }
        save("second");
        if (reader == Reader::atTheLastCommit) {
            reading->execute("COMMIT; BEGIN");
            EXPECT_EQ(sqliteInteger(*reading, "SELECT count(*) FROM entries"), 2);
        }

        plan.failing(OrreryCore::FaultPlan::Operation::sync, 1, EIO);
        EXPECT_THROW(save("failed"), SqliteError);

        TestFolder crashed;
        for (const std::string suffix : {"", "-wal"}) {
            const auto file = std::string(EntryDatabase::fileName) + suffix;
            std::filesystem::copy_file(folder.path() / file, crashed.path() / file);
        }
        {
            EntryDatabase reopened(crashed.path());
            EXPECT_EQ(keysOf(reopened), (std::set<std::string>{"first", "second"}));
        }
        // The reader still reads what it read, and the next save goes on after the last commit.
        if (reading) {
            EXPECT_EQ(sqliteInteger(*reading, "SELECT count(*) FROM entries"), reader == Reader::atTheLastCommit ? 2 : 1);
            reading.reset();
        }
        save("third");
        EXPECT_EQ(keysOf(database), (std::set<std::string>{"first", "second", "third"}));
    }
}

TEST(EntryDatabaseSchemaTest, aNewFileIsVersionTwoInWalWithIncrementalVacuum) {
    TestFolder folder;
    EntryDatabase database(folder.path());
    EXPECT_EQ(sqliteInteger(database.connection(), "PRAGMA user_version"), 2);
    EXPECT_EQ(sqliteInteger(database.connection(), "PRAGMA auto_vacuum"), 2);
    EXPECT_EQ(sqliteInteger(database.connection(), "PRAGMA synchronous"), 2);
    auto mode = database.connection().prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
}

TEST(EntryDatabaseSchemaTest, aVersionOneFileGainsEmptyChecksumsAndKeepsItsRows) {
    TestFolder folder;
    {
        SqliteDatabase old((folder.path() / EntryDatabase::fileName).string(), true);
        old.execute("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL); PRAGMA user_version=1;");
        old.execute("INSERT INTO entries VALUES('head:x', x'7b7d'), ('blocked', x'01'), ('empty', x'')");
    }
    EntryDatabase database(folder.path());
    EXPECT_EQ(sqliteInteger(database.connection(), "PRAGMA user_version"), 2);
    const auto rows = database.readAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, "blocked");
    EXPECT_EQ(rows[0].data, ByteVector{1});
    EXPECT_EQ(rows[2].key, "head:x");
    EXPECT_EQ(rows[2].data, bytes("{}"));
    for (const auto& row : rows) EXPECT_EQ(row.checksum, "") << row.key;
    EXPECT_TRUE(database.migratedFromFirstSchema());
    // Opening again changes nothing more.
    EntryDatabase again(folder.path());
    EXPECT_EQ(again.readAll(), rows);
    EXPECT_FALSE(again.migratedFromFirstSchema());
}

TEST(EntryDatabaseSchemaTest, aNewFileTakesNoRowWithoutItsChecksum) {
    TestFolder folder;
    EntryDatabase database(folder.path());
    EXPECT_FALSE(database.migratedFromFirstSchema());
    EXPECT_THROW(database.connection().execute("INSERT INTO entries(key, data) VALUES('x', X'00')"), SqliteError);
    EXPECT_TRUE(database.readAll().empty());
}

TEST(EntryDatabaseSchemaTest, newerOrForeignFilesAreRefused) {
    TestFolder newer;
    {
        SqliteDatabase db((newer.path() / EntryDatabase::fileName).string(), true);
        db.execute("CREATE TABLE entries(key TEXT PRIMARY KEY, data BLOB, checksum TEXT); PRAGMA user_version=3;");
    }
    EXPECT_EQ(errorKindOf([&] { EntryDatabase database(newer.path()); }), StorageError::Kind::unsupportedSchema);

    TestFolder foreign;
    {
        SqliteDatabase db((foreign.path() / EntryDatabase::fileName).string(), true);
        db.execute("CREATE TABLE other(x)");
    }
    EXPECT_EQ(errorKindOf([&] { EntryDatabase database(foreign.path()); }), StorageError::Kind::unsupportedSchema);
}


// The log's writes are gathered and reach the file before the commit's sync: another
// connection (on the default VFS) and a copy of the files taken at once both hold every
// saved row, whatever its size: a frame, more than the default VFS writes in one call, more
// than is ever gathered at once.
TEST(EntryDatabaseLogTest, everySaveIsOnFileWhenItReturns) {
    TestFolder folder;
    EntryDatabase database(folder.path());
    SqliteDatabase other((folder.path() / EntryDatabase::fileName).string(), false);
    std::size_t saved = 0;
    for (const std::size_t size : {std::size_t{100}, std::size_t{200'000}, 3 * GatheredLogVfs::gatherLimit}) {
        SCOPED_TRACE(size);
        ByteVector data(size);
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + saved);
        const std::string key = "row-" + std::to_string(++saved);
        StoreTransaction transaction(database);
        transaction.write(key, data);
        database.save(transaction);

        auto read = other.prepare("SELECT data FROM entries WHERE key = ?");
        read.bind(1, key);
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.blob(0), data);

        TestFolder crashed;
        for (const std::string suffix : {"", "-wal"}) {
            const auto file = std::string(EntryDatabase::fileName) + suffix;
            std::filesystem::copy_file(folder.path() / file, crashed.path() / file);
        }
        EntryDatabase reopened(crashed.path());
        EXPECT_EQ(reopened.readAll().size(), saved);
        EXPECT_EQ(reopened.fetch(key).at(0).data, data);
    }
}

// A gathered write that fails (disk full or broken) fails the save it belongs to, which
// leaves nothing behind, and the next save goes on.
TEST(EntryDatabaseLogTest, aFailedGatheredWriteFailsItsSave) {
    for (const int error : {ENOSPC, EIO}) {
        SCOPED_TRACE(error);
        TestFolder folder;
        OrreryCore::FaultPlan plan;
        FaultySqliteVfs vfs(plan);
        EntryDatabase database(folder.path(), vfs.name());
        const auto save = [&](const std::string& key) {
            StoreTransaction transaction(database);
            transaction.write(key, filled(20'000));  // several pages, gathered into one write
            database.save(transaction);
        };
        save("first");
        plan.failing(OrreryCore::FaultPlan::Operation::write, 1, error);
        EXPECT_THROW(save("failed"), SqliteError);
        EXPECT_TRUE(database.fetch("failed").empty());
        save("second");

        EntryDatabase reopened(folder.path());
        std::set<std::string> keys;
        for (const auto& row : reopened.readAll()) keys.insert(row.key);
        EXPECT_EQ(keys, (std::set<std::string>{"first", "second"}));
    }
}

}  // namespace
}  // namespace RacerStorage
