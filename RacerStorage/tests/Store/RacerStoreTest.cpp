// Opening, closing and the recovery archive of a real store in a temporary folder.
#include "RacerStorage/Store/RacerStore.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/FileError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/TestSupport/FaultySqliteVfs.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/SqliteDatabase.h"
#include "RacerStoreTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using namespace StoreTests;
using RavuzUzov::Uuid;

// Real stores are opened in temporary folders, and what matters is mostly checked on disk: file
// bytes before and after, markers, copies and the archive. The harness stands in for the clock,
// timers, background passes and main-thread queue, so a test moves time and runs queued work by
// hand. Damage comes from SQL run directly on the database, edited files, or a fault plan that
// makes a chosen file operation fail. After a failed opening, several tests also compare open
// descriptors or take the writer lock, to show that nothing stayed held.
std::string fileText(const fs::path& path) { return OrreryCore::Testing::readFile(path); }

// Runs SQL on the store's file behind the store's back.
void tamper(const fs::path& folder, const std::string& sql) {
    // The flag is false for a file that already exists; tests that build a database from nothing
    // pass true.
    SqliteDatabase db((folder / "Racer.sqlite").string(), false);
    db.execute(sql);
}

// Members are built in declaration order, so root has to stand before folder, whose path is made
// from it.
struct RacerStoreTest : ::testing::Test {
    TestFolder root;
    fs::path folder = root / "scope/main";
    StoreHarness harness;
};

TEST_F(RacerStoreTest, anEmptyFolderOpensWithItsFilesAndReopensWithoutWriting) {
    auto store = harness.open(folder);
    EXPECT_GE(store->lockFD(), 0);
    for (const char* name : {"writer.lock", "Racer.sqlite", "backup.json"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(fileText(folder / "schema-v2"), "2\n");
    EXPECT_EQ(fileText(folder / "schema-v3"), "3\n");
    for (const char* name : {"BeforeMigration", "BeforeSchema3", "migration-verified"}) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
    // A new store holds exactly one row, the scope it was opened with, which later openings are
    // checked against.
    EXPECT_EQ(store->allEntries(),
              (StoreLoader::EntryMap{{"scope", bytes(StorageCodec::encodeValue(localTestScope()))}}));
    EXPECT_FALSE(store->backupWarning());
    EXPECT_TRUE(RacerStore::backupIsCurrent(folder));
    EXPECT_TRUE(harness.logged("info", "The save database opened and passed validation."));

    store->close();
    EXPECT_TRUE(store->closed());
    EXPECT_EQ(store->lockFD(), -1);
    EXPECT_EQ(storageErrorOf([&] { store->allEntries(); }), StorageError::accountChanged());
    EXPECT_EQ(storageErrorOf([&] { store->writeBackupAndWait(); }), StorageError::accountChanged());
    // A second close must be harmless: it returns without throwing, unlike the reads and backup
    // calls just refused.
    store->close();

    // A store already in the current form needs no repair: the second opening commits nothing.
    const auto database = fileText(folder / "Racer.sqlite");
    store = harness.open(folder);
    EXPECT_EQ(store->allEntries().size(), 1u);
    store->close();
    EXPECT_EQ(fileText(folder / "Racer.sqlite"), database);

    // Nor does it write its markers again when they hold their bytes; one holding anything
    // else is written anew, through a synced temporary file and a folder sync.
    using Operation = OrreryCore::FaultPlan::Operation;
    // Each reopening gets its own file system with no fault planned, used only to count calls. The
    // store is closed before the counts are read, so anything written by closing is counted too.
    const auto reopen = [&] {
        auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
        RacerStoreOptions options = harness.options();
        options.files = files;
        harness.open(folder, options)->close();
        std::map<Operation, int> calls;
        for (const auto operation : {Operation::write, Operation::sync, Operation::rename, Operation::syncFolder}) {
            calls[operation] = files->plan().calls(operation);
        }
        return calls;
    };
    // The zeros are spelled out because the lambda stores an entry for each of the four
    // operations, and map equality compares keys as well as values.
    const std::map<Operation, int> none{
        {Operation::write, 0}, {Operation::sync, 0}, {Operation::rename, 0}, {Operation::syncFolder, 0}};
    EXPECT_EQ(reopen(), none);
    // Only the newline is missing, yet that is enough to count as other content. One marker is
    // replaced, so each operation is counted once, while schema-v2 and the database keep their
    // bytes.
    OrreryCore::Testing::writeFile(folder / "schema-v3", "3");
    EXPECT_EQ(reopen(), (std::map<Operation, int>{
                            {Operation::write, 1}, {Operation::sync, 1}, {Operation::rename, 1}, {Operation::syncFolder, 1}}));
    EXPECT_EQ(fileText(folder / "schema-v3"), "3\n");
    EXPECT_EQ(fileText(folder / "schema-v2"), "2\n");
    EXPECT_EQ(fileText(folder / "Racer.sqlite"), database);
}

TEST_F(RacerStoreTest, anUnsoundScopeOrDeviceIsRefusedBeforeAnyFileIsTouched) {
    // 128 bytes is the longest account key and device id accepted; the cases below use 129 to
    // stand just past the limit.
    const std::string longest(128, 'k');
    EXPECT_NO_THROW(harness.open(root / "longest", localTestScope(longest), std::string(128, 'd'))->close());

    const auto scope = [](std::string container, std::string key, std::string zone) {
        return CloudScope{std::move(container), std::move(key), std::move(zone)};
    };
    const std::vector<std::tuple<std::string, CloudScope, std::string>> cases{
        {"account key of 129 bytes", localTestScope(std::string(129, 'k')), "device-1"},
        {"empty account key", localTestScope(""), "device-1"},
        {"empty zone", scope(RacerStore::kerbContainer, "key", ""), "device-1"},
        {"another application's container", scope("iCloud.com.example.Other", "key", "zone"), "device-1"},
        {"empty device id", localTestScope(), ""},
        {"device id of 129 bytes", localTestScope(), std::string(129, 'd')},
    };
    for (const auto& testCase : cases) {
        const auto& [name, badScope, device] = testCase;
        // The cases can share one target because none of them may create it; a folder left by one
        // would show at the check that ends its round.
        const fs::path target = root / "refused";
        EXPECT_EQ(storageErrorOf([&] { harness.open(target, std::get<1>(testCase), std::get<2>(testCase)); }),
                  StorageError::invalid("Invalid store scope."))
            << name;
        EXPECT_FALSE(fs::exists(target)) << name;
    }
}

TEST_F(RacerStoreTest, aSecondWriterIsRefusedInThisProcessAndWhileAnotherProcessHoldsTheLock) {
    auto first = harness.open(folder);
    // Counted while the first store is open, so the refused attempt must give back every
    // descriptor it opened and the first store must keep its own.
    const auto before = openDescriptors();
    EXPECT_EQ(storageErrorOf([&] { harness.open(folder); }), StorageError::storeAlreadyOpen());
    EXPECT_TRUE(harness.logged("warning", "Another writer already has this save open."));
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_NO_THROW(first->allEntries());  // the open store is unaffected
    first->close();

    // Another process takes the lock and keeps it until told to let go.
    int toChild[2];
    int toParent[2];
    // The two pipes set the order of events: the child reports on toParent whether it got the
    // lock, then blocks on toChild, so the lock stays held until the parent writes a byte.
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, which runs no destructors, so its copy of the fixture
    // does not clean up the folder the parent still uses. Its status tells the outcomes apart: 2
    // when the report could not be written, 3 when the parent's byte did not arrive, 0 otherwise.
    if (child == 0) {
        WriterLock lock;
        const char held = lock.acquire(folder) == WriterLock::Outcome::acquired ? 'y' : 'n';
        if (::write(toParent[1], &held, 1) != 1) ::_exit(2);
        char done;
        ::_exit(::read(toChild[0], &done, 1) == 1 ? 0 : 3);
    }
    char held = 0;
    ASSERT_EQ(::read(toParent[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    // The first store of this process is closed by now, so this refusal can only come from the
    // lock the child holds.
    EXPECT_EQ(storageErrorOf([&] { harness.open(folder); }), StorageError::storeAlreadyOpen());
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The child has ended and been waited for, and the system closes a finished process's
    // descriptors, so the lock is free again.
    EXPECT_NO_THROW(harness.open(folder)->close());
}

TEST_F(RacerStoreTest, aDatabaseFromBeforeChecksumsIsCopiedMigratedAndItsCopiesRetired) {
    fs::create_directories(folder);
    {
        // A database of the first schema built by hand: version 1, no checksum column, a scope row
        // and one other row. The inner block closes it before its bytes are read.
        SqliteDatabase db((folder / "Racer.sqlite").string(), true);
        db.execute(
            "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL);"
            "PRAGMA user_version=1;");
        auto insert = db.prepare("INSERT INTO entries(key, data) VALUES(?, ?)");
        const auto scope = bytes(StorageCodec::encodeValue(localTestScope()));
        insert.bind(1, std::string_view("scope")).bind(2, std::span<const std::uint8_t>(scope)).run();
        // SQLite does not accept new bindings on a statement that has run until it is reset.
        insert.reset();
        const auto stickers = bytes("{}");
        insert.bind(1, std::string_view("local:stickers")).bind(2, std::span<const std::uint8_t>(stickers)).run();
    }
    const std::string original = fileText(folder / "Racer.sqlite");

    auto store = harness.open(folder);
    EXPECT_TRUE(harness.logged("notice", "Preserving the original database before schema migration."));
    EXPECT_TRUE(harness.logged("notice", "Preserving the original database before history migration."));
    // Both copies equal the original file byte for byte, so the second one also dates from before
    // the table was changed, not from between the two migration steps.
    EXPECT_EQ(fileText(folder / "BeforeMigration/Racer.sqlite"), original);
    EXPECT_EQ(fileText(folder / "BeforeSchema3/Racer.sqlite"), original);
    // The folder built by hand held no archive when the copy was made, so the copy has none
    // either.
    EXPECT_FALSE(fs::exists(folder / "BeforeSchema3/backup.json"));
    EXPECT_EQ(fileText(folder / "migration-verified"), "verified once\n");
    EXPECT_TRUE(fs::exists(folder / "schema-v2") && fs::exists(folder / "schema-v3"));
    EXPECT_EQ(store->allEntries().size(), 2u);
    store->close();
    {
        SqliteDatabase db((folder / "Racer.sqlite").string(), false);
        // Every migrated row must have received a checksum, since an empty one would count as
        // damage in later openings.
        EXPECT_EQ(sqliteInteger(db, "SELECT count(*) FROM entries WHERE checksum = ''"), 0);
    }

    // The copies and the verified marker survive the opening that migrates; only this next
    // successful opening removes all three.
    harness.open(folder)->close();
    for (const char* name : {"BeforeMigration", "BeforeSchema3", "migration-verified"}) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
}

// Empty checksums are stamped only while the migration from the first schema has not passed
// an opening: one cut off after the table was migrated is taken up by the next opening; in
// a store past it an empty checksum is damage.
TEST_F(RacerStoreTest, anEmptyChecksumIsStampedOnlyUntilTheMigrationPassedAnOpening) {
    fs::create_directories(folder);
    {
        SqliteDatabase db((folder / "Racer.sqlite").string(), true);
        db.execute("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL); PRAGMA user_version=1;");
        // The key is written into the SQL here, so the only parameter, number 1, is the data.
        auto insert = db.prepare("INSERT INTO entries(key, data) VALUES('scope', ?)");
        const auto scope = bytes(StorageCodec::encodeValue(localTestScope()));
        insert.bind(1, std::span<const std::uint8_t>(scope)).run();
    }
    // The table migrated, and the opening went no further.
    { EntryDatabase migrated(folder); }
    // This opening finds the table in its new form with the checksum still empty. It must stamp
    // the row and finish the migration instead of reporting damage.
    harness.open(folder)->close();
    {
        SqliteDatabase db((folder / "Racer.sqlite").string(), false);
        EXPECT_EQ(sqliteInteger(db, "SELECT count(*) FROM entries WHERE checksum = ''"), 0);
    }
    // The second half needs a store that is past its migration, so the test stops here if the
    // marker is not there.
    ASSERT_TRUE(fs::exists(folder / "schema-v2"));

    tamper(folder, "UPDATE entries SET checksum = '' WHERE key = 'scope'");
    // Taken after the checksum was emptied, so the comparison below shows that the refused opening
    // neither stamped the row nor changed anything else in the file.
    const std::string damaged = fileText(folder / "Racer.sqlite");
    EXPECT_EQ(storageErrorOf([&] { harness.open(folder); }), StorageError::recoveryRequired());
    EXPECT_EQ(fileText(folder / "Racer.sqlite"), damaged);
}

TEST_F(RacerStoreTest, aDamagedOrForeignStoreFailsWithTheLockReleasedAndItsFilesKept) {
    harness.open(folder)->close();
    // Counted with no store open. Each failed opening below has to come back to this number,
    // whatever stage it failed at.
    const auto before = openDescriptors();

    // A row changed behind the store's back.
    tamper(folder, "UPDATE entries SET data = X'7B7D' WHERE key = 'scope'");
    // The row's data was changed but its checksum was not, so the two no longer agree. The bytes
    // are kept to show that the refusal repairs nothing.
    const std::string damaged = fileText(folder / "Racer.sqlite");
    EXPECT_EQ(storageErrorOf([&] { harness.open(folder); }), StorageError::recoveryRequired());
    EXPECT_TRUE(harness.logged(
        "error", "Save validation or maintenance failed; the original files are kept. StorageError.recoveryRequired"));
    EXPECT_EQ(fileText(folder / "Racer.sqlite"), damaged);
    EXPECT_EQ(openDescriptors(), before);
    // Acquiring the lock directly proves that the failed opening let it go. It must be released
    // again, or the next opening would fail with storeAlreadyOpen instead of the error under test.
    WriterLock free;
    EXPECT_EQ(free.acquire(folder), WriterLock::Outcome::acquired);
    free.release();

    // Rows without a scope row.
    tamper(folder, "DELETE FROM entries WHERE key = 'scope'; INSERT INTO entries VALUES('local:x', X'00', '" +
                       sha256Hex(ByteVector{0}) + "')");
    // The inserted row carries the right checksum for its single byte, so the missing scope row is
    // the only thing left to refuse.
    EXPECT_EQ(storageErrorOf([&] { harness.open(folder); }), StorageError::recoveryRequired());
    EXPECT_EQ(openDescriptors(), before);

    // Another account's store.
    const fs::path other = root / "other";
    harness.open(other)->close();
    // This store is sound, so the error is accountChanged and not recoveryRequired: its scope row
    // names a different account key from the one given.
    EXPECT_EQ(storageErrorOf([&] { harness.open(other, localTestScope("another-account")); }),
              StorageError::accountChanged());
    EXPECT_EQ(openDescriptors(), before);

    // A file that is not the store's database cannot be opened.
    const fs::path foreign = root / "foreign";
    fs::create_directories(foreign);
    {
        SqliteDatabase db((foreign / "Racer.sqlite").string(), true);
        db.execute("CREATE TABLE other(x)");
    }
    // The file is valid SQLite but has no entries table. The caller sees recoveryRequired, while
    // the log line keeps the narrower cause, unsupportedSchema.
    EXPECT_EQ(storageErrorOf([&] { harness.open(foreign); }), StorageError::recoveryRequired());
    EXPECT_TRUE(harness.logged("error", "The save database could not be opened or migrated. StorageError.unsupportedSchema"));
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(RacerStoreTest, aMarkerThatCannotBeWrittenFailsTheOpeningAndTheNextOneWritesIt) {
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    RacerStoreOptions options = harness.options();
    options.files = files;
    const auto before = openDescriptors();
    // The first rename fails with EIO. Markers reach their final name by a rename, so schema-v2 is
    // never seen under its name, not even half written.
    files->plan().failing(OrreryCore::FaultPlan::Operation::rename, 1, EIO);
    EXPECT_THROW(harness.open(folder, options), OrreryCore::FileError);
    // The line is matched by its level and a part of its text, so whatever follows the error's
    // type name is left out of the comparison.
    const bool logged = std::any_of(harness.logLines.begin(), harness.logLines.end(), [](const std::string& line) {
        return line.starts_with("error ") &&
               line.find("Save validation or maintenance failed; the original files are kept. OrreryCore.FileError") !=
                   std::string::npos;
    });
    EXPECT_TRUE(logged);
    EXPECT_FALSE(fs::exists(folder / "schema-v2"));
    EXPECT_EQ(openDescriptors(), before);

    // These options carry no planned fault. The failed opening left a usable database behind, so
    // the marker is written now and the scope row is still the only entry.
    auto store = harness.open(folder, harness.options());
    EXPECT_EQ(fileText(folder / "schema-v2"), "2\n");
    EXPECT_EQ(store->allEntries().size(), 1u);
    store->close();
}

TEST_F(RacerStoreTest, theArchiveIsWrittenInTheBackgroundAfterCommitsAndKeptWhenARowIsDamaged) {
    auto store = harness.open(folder);
    // The opening has already written an archive, which gives the later passes something to be
    // compared with.
    const auto firstArchive = fileText(folder / "backup.json");

    // One commit right after the opening's pass arms the 30 s timer.
    auto transaction = store->transaction();
    transaction.write("local:test", bytes("{\"a\":1}"));
    store->commit(transaction);
    EXPECT_EQ(harness.timers.live(), 1u);
    // The clock counts nanoseconds, so this is 31 s, just past the 30 s timer.
    harness.uptime.now += 31'000'000'000;
    harness.timers.fireAll();
    EXPECT_EQ(store->backupSchedule().backupPass(), StoreBackupSchedule::Pass::running);
    // A request made during a pass does not start a second one beside it. It is only remembered,
    // as runningAndWanted, and the schedule gets back to idle once finishPasses has worked through
    // both.
    store->writeBackupNow();
    EXPECT_EQ(store->backupSchedule().backupPass(), StoreBackupSchedule::Pass::runningAndWanted);
    harness.finishPasses();
    EXPECT_EQ(store->backupSchedule().backupPass(), StoreBackupSchedule::Pass::idle);
    EXPECT_NE(fileText(folder / "backup.json"), firstArchive);
    EXPECT_TRUE(RacerStore::backupIsCurrent(folder));
    EXPECT_FALSE(fs::exists(folder / "backup.json.writing"));

    // A damaged row keeps the old archive, warns and logs; the next written pass clears it.
    const auto archive = fileText(folder / "backup.json");
    // The time is kept as well as the bytes, because a rewrite with the same content would
    // otherwise go unnoticed.
    const auto archivedAt = RacerStore::fileModificationDate("backup.json", folder);
    tamper(folder, "UPDATE entries SET checksum = 'bad' WHERE key = 'local:test'");
    EXPECT_EQ(storageErrorOf([&] { store->writeBackupAndWait(); }), StorageError::recoveryRequired());
    EXPECT_TRUE(store->backupWarning());
    EXPECT_TRUE(harness.logged(
        "error", "The recovery archive was not replaced because a database entry failed validation."));
    EXPECT_EQ(fileText(folder / "backup.json"), archive);
    EXPECT_EQ(RacerStore::fileModificationDate("backup.json", folder), archivedAt);
    // Reads through the open store check the rows too, so damage done after the opening is still
    // found.
    EXPECT_EQ(storageErrorOf([&] { store->allEntries(); }), StorageError::recoveryRequired());

    // A lost checksum is damage too.
    tamper(folder, "UPDATE entries SET checksum = '' WHERE key = 'local:test'");
    // This store is past any migration, so the empty checksum is not filled in. The pass fails and
    // the archive still holds the last good rows.
    EXPECT_EQ(storageErrorOf([&] { store->writeBackupAndWait(); }), StorageError::recoveryRequired());
    EXPECT_EQ(fileText(folder / "backup.json"), archive);
    EXPECT_EQ(storageErrorOf([&] { store->allEntries(); }), StorageError::recoveryRequired());

    // The checksum is computed from the same bytes the commit wrote, so the row is valid again.
    // The store stays open throughout: the next pass succeeds and takes the warning back.
    tamper(folder, "UPDATE entries SET checksum = '" + sha256Hex(bytes("{\"a\":1}")) + "' WHERE key = 'local:test'");
    EXPECT_NO_THROW(store->writeBackupAndWait());
    EXPECT_FALSE(store->backupWarning());
    EXPECT_EQ(store->allEntries().at("local:test"), bytes("{\"a\":1}"));

    // Closing a store whose archive was deleted writes it again.
    fs::remove(folder / "backup.json");
    store->close();
    EXPECT_TRUE(fs::exists(folder / "backup.json"));
}

// A crash between a commit and the archive pass it scheduled leaves an archive a commit
// behind; file times that say otherwise (a clock stepped back, a folder restored with its
// times kept) do not make it current, and the next opening writes a current archive.
TEST_F(RacerStoreTest, anArchiveBehindItsDatabaseIsWrittenAgainByTheNextOpeningWhateverItsTime) {
    auto store = harness.open(folder);
    auto transaction = store->transaction();
    transaction.write("local:test", bytes("{\"a\":1}"));
    store->commit(transaction);
    // The opening wrote this archive before the row was committed, and the pass armed by the
    // commit has not run, so local:test is missing from it.
    const auto stale = fileText(folder / "backup.json");
    store.reset();  // the process ends before the pass: the store is never closed
    ASSERT_EQ(fileText(folder / "backup.json"), stale);
    // Access and modification time are both set to 4,000,000,000 s after the epoch, far ahead of
    // the database's own time. Judged by file times the archive would look newest, yet
    // backupIsCurrent must say no.
    const struct timespec later[2] = {{4'000'000'000, 0}, {4'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "backup.json").c_str(), later, 0), 0);
    EXPECT_FALSE(RacerStore::backupIsCurrent(folder));

    store = harness.open(folder);
    EXPECT_TRUE(RacerStore::backupIsCurrent(folder));
    const auto archive = StorageCodec::decode<StoreBackupV3>(fileText(folder / "backup.json"));
    // The commit sequence ties an archive to a state of the database. The row is checked as well,
    // so a matching number alone is not enough.
    EXPECT_EQ(archive.sequence, store->commitSequence());
    EXPECT_EQ(archive.entries(StoreBackupV3::recoveryLimit).at("local:test"), bytes("{\"a\":1}"));
    store->close();
}

// One damaged byte in the log's last frame: SQLite takes the log as ending before it and
// would open the older state without a word. The archive beside it holds the lost commit
// and names a later commit sequence, so the opening refuses with recoveryRequired and leaves
// the archive as it is; recovery from it brings the commit back.
TEST_F(RacerStoreTest, aDatabaseThatLostCommitsItsArchiveHoldsNeedsRecoveryAndKeepsTheArchive) {
    auto store = harness.open(folder);
    for (int step = 0; step < 3; ++step) {
        auto transaction = store->transaction();
        transaction.write("local:step-" + std::to_string(step), bytes("[1]"));
        store->commit(transaction);
    }
    // Waiting here puts all three commits into the archive before the folder is copied.
    store->writeBackupAndWait();
    // The folder as a crash leaves it, its log not yet copied into the database.
    const fs::path crashed = root / "crashed";
    fs::create_directories(crashed);
    // The copy is made while the store is open, because SQLite moves the log into the database and
    // removes it when the last connection closes. The shm file is left out: it is only an index
    // over the log, which SQLite builds again.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "Racer.sqlite-shm") {
            fs::copy_file(entry.path(), crashed / entry.path().filename());
        }
    }
    store->close();
    const fs::path log = crashed / "Racer.sqlite-wal";
    // A log has a 32-byte header, and each frame is a 24-byte header plus a 4096-byte page. More
    // than 32 + 24 + 4096 = 4152 bytes means at least one frame comes before the last, so an older
    // state remains to fall back to.
    ASSERT_GT(fs::file_size(log), 32u + 24u + 4096u);
    {
        // A byte in the middle of the last frame's page.
        std::fstream file(log, std::ios::in | std::ios::out | std::ios::binary);
        // The last frame ends with its 4096-byte page, so 2048 bytes before the end lies in the
        // middle of that page.
        const auto at = static_cast<std::streamoff>(fs::file_size(log) - 2048);
        char byte = 0;
        file.seekg(at);
        file.get(byte);
        // Reading moved the position on by one, and a file stream needs a seek between reading and
        // writing, so this goes back to the same byte.
        file.seekp(at);
        // The XOR flips one bit, so the byte always differs from what it was: 0x00 becomes 0x20,
        // and 0x20 becomes 0x00.
        file.put(static_cast<char>(byte ^ 0x20));
    }
    const std::string archive = fileText(crashed / "backup.json");

    EXPECT_EQ(storageErrorOf([&] { harness.open(crashed); }), StorageError::recoveryRequired());
    EXPECT_TRUE(harness.logged("error", "The recovery archive holds commits that the save database lost."));
    EXPECT_EQ(fileText(crashed / "backup.json"), archive);
    WriterLock free;
    EXPECT_EQ(free.acquire(crashed), WriterLock::Outcome::acquired);
    free.release();

    // Recovery builds a new store in another folder from the archive. The row checked afterwards
    // comes from the last of the three commits.
    auto recovered = RacerStore::recover(crashed / "backup.json", root / "recovered", localTestScope(), "device-1",
                                         harness.environment(), harness.options());
    EXPECT_EQ(recovered->allEntries().at("local:step-2"), bytes("[1]"));
    recovered->close();
}

TEST_F(RacerStoreTest, aPassThatEndsAfterTheStoreIsGoneDoesNothingAndClosingRunsWaitingCompletions) {
    auto store = harness.open(folder);
    auto transaction = store->transaction();
    transaction.write("local:test", bytes("{}"));
    store->commit(transaction);
    harness.uptime.now += 31'000'000'000;
    store->writeBackupNow();
    int completed = 0;
    // The pass just started has not been finished by the harness, so the completion has to wait
    // and the count is still 0.
    store->flushBackupAndWait([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    store->close();  // waits for the pass, then runs the completion
    EXPECT_EQ(completed, 1);
    store.reset();
    // The end of the pass is still queued in the harness after the store object is gone. It must
    // touch nothing and must not run the completion a second time.
    harness.finishPasses();  // the pass's end finds no store
    EXPECT_EQ(completed, 1);
}

TEST_F(RacerStoreTest, theCommitThatFillsTheLogPostsOneCheckpointToTheMainThread) {
    auto store = harness.open(folder);
    harness.finishPasses();
    const auto file = folder / EntryDatabase::fileName;
    // The executor's mutex guards its list of actions, so the count is taken under it.
    const auto posted = [&] {
        const std::lock_guard lock(harness.executor.mutex);
        return harness.executor.actions.size();
    };
    // A row of 1 MiB puts some 260 pages in the log: the fourth commit passes 1000 pages.
    int row = 0;
    // The row number runs on across calls, so every commit adds a new key and no row replaces
    // another. The first six commits write local:fill-0 to local:fill-5.
    const auto commitRows = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto transaction = store->transaction();
            transaction.write("local:fill-" + std::to_string(row++), ByteVector(1 << 20, 0x61));
            store->commit(transaction);
        }
    };

    const auto openedSize = fs::file_size(file);
    // Three rows make about 780 pages, which is under 1000, so nothing is posted yet.
    commitRows(3);
    EXPECT_EQ(posted(), 0u);
    // The fourth row brings the log to about 1040 pages and posts the checkpoint. The fifth and
    // sixth pass the limit as well but must not post another while the first is waiting.
    commitRows(3);
    EXPECT_EQ(posted(), 1u);  // one, however many commits come before it runs
    EXPECT_EQ(fs::file_size(file), openedSize);  // every commit is still only in the log

    harness.executor.runPosted();
    // The checkpoint copies the log into the database file, which must grow by at least the six
    // rows: 6 × 1,048,576 = 6,291,456 bytes.
    EXPECT_GE(fs::file_size(file), openedSize + 6 * (1 << 20));
    EXPECT_EQ(store->allEntries().at("local:fill-5"), ByteVector(1 << 20, 0x61));

    // A checkpoint that runs after its store is gone does nothing.
    commitRows(5);
    // Five rows make about 1300 pages, past the limit again. The earlier checkpoint has run, so a
    // new one may be posted.
    EXPECT_EQ(posted(), 1u);
    store.reset();
    // The count of 1 shows that the action left in the queue really ran after its store was
    // destroyed.
    EXPECT_EQ(harness.executor.runPosted(), 1u);
}

TEST_F(RacerStoreTest, aDiskFaultDuringASaveLosesNothingAndTheCommandCanBeSentAgain) {
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    // The SQLite layer takes its faults from the same plan as the store's own file calls, so one
    // plan reaches both. It is declared before the store and so outlives it, which matters because
    // the store's connection works through it.
    FaultySqliteVfs vfs(files->plan());
    const auto options = [&] {
        RacerStoreOptions options = harness.options();
        options.files = files;
        options.vfs = vfs.name();
        return options;
    };
    using Operation = OrreryCore::FaultPlan::Operation;

    // The database cannot even be opened.
    files->plan().failing(Operation::open, 1, EIO);
    // The caller gets recoveryRequired, while the log names the underlying SqliteError.
    EXPECT_EQ(storageErrorOf([&] { harness.open(folder, options()); }), StorageError::recoveryRequired());
    EXPECT_TRUE(harness.logged("error", "The save database could not be opened or migrated. RacerStorage.SqliteError"));

    // The planned fault was used up by the failed opening, so the same options work now.
    auto store = harness.open(folder, options());
    int localChanges = 0;
    store->setOnLocalChange([&] { ++localChanges; });
    const Uuid racer = ProfileTests::uuid(1);
    store->createProfile(racer, ProfileTests::settings(), 42);
    ProfileSettings renamed = ProfileTests::settings();
    renamed.name = "Ada";
    const ProfileCommand command(ProfileCommand::UpdateSettings{renamed});
    const Uuid commandID = ProfileTests::uuid(0xC1);

    // Two ways for a commit to fail: a full disk while writing, and an error while the data is
    // being synced.
    for (const auto& [operation, error] : {std::pair{Operation::write, ENOSPC}, std::pair{Operation::sync, EIO}}) {
        const StoreIndex before = store->index();
        // The 1 counts from here: the plan fails the next operation of this kind, although
        // creating the profile has already gone through the same file system.
        files->plan().failing(operation, 1, error);
        EXPECT_THROW(store->perform(racer, commandID, command), SqliteError);
        EXPECT_TRUE(harness.logged("error", "A save transaction failed and was rolled back. RacerStorage.SqliteError"));
        // The index in memory is compared as a whole, so it must be rolled back together with the
        // database. The live name stays Mia, and the counter stays at the 1 from creating the
        // profile.
        EXPECT_EQ(store->index(), before);
        EXPECT_EQ(store->liveState(racer).settings.name, "Mia");
        EXPECT_EQ(localChanges, 1);
    }
    // The same command id as in both failed attempts. They left no record of it, so the command is
    // carried out now and the owner is told once.
    const MutationReceipt receipt = store->perform(racer, commandID, command);
    EXPECT_EQ(localChanges, 2);
    store->close();
    store.reset();

    store = harness.open(folder, options());
    EXPECT_EQ(store->liveState(racer).settings.name, "Ada");
    // Here the id is already known, even after closing and reopening. The store answers with the
    // receipt of the first success, which must therefore have been saved with the change.
    EXPECT_EQ(store->perform(racer, commandID, command), receipt);
    store->close();
}

}  // namespace
}  // namespace RacerStorage
