// The archive writer and the store folder's file helpers on a real folder, with a file
// system that fails on purpose or loses power.
#include "RacerStorage/Store/StoreBackupWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RacerStorage/Store/StoreMigrationCopies.h"
#include "RacerStorage/Store/StoreTransaction.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::FaultPlan;
using OrreryCore::FaultyFileSystem;
using OrreryCore::Testing::TestFolder;
using OrreryCore::Testing::readFile;
using namespace StoreTests;

const CloudScope kWriterScope{"iCloud.com.tindle.Sumvale.Kerbdash", "local-device-v1", "LocalProfiles-v1"};

void touch(const fs::path& path, std::int64_t seconds, long nanoseconds) {
    if (!fs::exists(path)) std::ofstream(path) << "x";
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct StoreBackupWriterFilesTest : ::testing::Test {
    StoreBackupWriterFilesTest() {
        EntryDatabase database(folder.path());
        StoreTransaction transaction(database);
        transaction.write("scope", bytes(StorageCodec::encodeValue(kWriterScope)));
        transaction.write("local:stickers", bytes("{}"));
        database.save(transaction);
    }
    TestFolder folder;
    FaultyFileSystem files;
};

TEST_F(StoreBackupWriterFilesTest, aWrittenArchiveHoldsEveryRowAndSurvivesAPowerCut) {
    ASSERT_EQ(StoreBackupWriter::write(folder.path(), kWriterScope, files), StoreBackupOutcome::written);
    files.powerCut();
    const auto archive = StorageCodec::decode<StoreBackupV3>(readFile(folder / "backup.json"));
    EXPECT_EQ(archive.scope, kWriterScope);
    EXPECT_EQ(archive.entries(StoreBackupV3::recoveryLimit),
              (BackupEntries{{"local:stickers", bytes("{}")}, {"scope", bytes(StorageCodec::encodeValue(kWriterScope))}}));
    EXPECT_FALSE(fs::exists(folder / "backup.json.writing"));
}

// The archive carries the commit sequence its rows were read at; it is current exactly while
// the database is at that sequence, whatever the files' times say.
TEST_F(StoreBackupWriterFilesTest, anArchiveIsCurrentByItsCommitSequenceNotByFileTimes) {
    const fs::path dir = folder.path();
    EXPECT_FALSE(StoreBackupWriter::backupIsCurrent(dir, files));  // no archive yet
    ASSERT_EQ(StoreBackupWriter::write(dir, kWriterScope, files), StoreBackupOutcome::written);
    const auto sequence = StoreBackupWriter::databaseSequence(dir);
    ASSERT_TRUE(sequence.has_value());
    EXPECT_EQ(StorageCodec::decode<StoreBackupV3>(readFile(folder / "backup.json")).sequence, sequence);
    EXPECT_EQ(StoreBackupWriter::archiveSequence(dir, files), sequence);
    EXPECT_TRUE(StoreBackupWriter::backupIsCurrent(dir, files));
    touch(folder / "backup.json", 1'000'000'000, 0);  // older than the database: still current
    EXPECT_TRUE(StoreBackupWriter::backupIsCurrent(dir, files));

    {
        EntryDatabase database(dir);
        StoreTransaction transaction(database);
        transaction.write("local:more", bytes("[1]"));
        database.save(transaction);
        EXPECT_GT(database.commitSequence(), *sequence);
    }
    touch(folder / "backup.json", 4'000'000'000, 0);  // newer than everything: still stale
    EXPECT_FALSE(StoreBackupWriter::backupIsCurrent(dir, files));

    TestFolder noDatabase;
    fs::copy_file(folder / "backup.json", noDatabase / "backup.json");
    EXPECT_FALSE(StoreBackupWriter::backupIsCurrent(noDatabase.path(), files));
}

// A database behind the archive beside it (it lost commits the archive holds) never
// replaces that archive: the pass fails and says why.
TEST_F(StoreBackupWriterFilesTest, anArchiveAheadOfTheDatabaseIsNeverReplaced) {
    const fs::path dir = folder.path();
    const std::string older = readFile(folder / "Racer.sqlite");
    {
        EntryDatabase database(dir);
        StoreTransaction transaction(database);
        transaction.write("local:lost", bytes("[1]"));
        database.save(transaction);
    }
    ASSERT_EQ(StoreBackupWriter::write(dir, kWriterScope, files), StoreBackupOutcome::written);
    const std::string archive = readFile(folder / "backup.json");

    // The database as it was before its last commit.
    std::ofstream(folder / "Racer.sqlite", std::ios::binary | std::ios::trunc) << older;
    ASSERT_LT(StoreBackupWriter::databaseSequence(dir), StoreBackupWriter::archiveSequence(dir, files));
    std::string cause;
    EXPECT_EQ(StoreBackupWriter::write(dir, kWriterScope, files, std::nullopt, &cause), StoreBackupOutcome::failed);
    EXPECT_EQ(cause, "The archive in place holds later commits than the database.");
    EXPECT_EQ(readFile(folder / "backup.json"), archive);
    EXPECT_FALSE(StoreBackupWriter::backupIsCurrent(dir, files));
}

TEST_F(StoreBackupWriterFilesTest, aFailedWriteKeepsThePreviousArchiveAndLeavesNoTemporaryFile) {
    ASSERT_EQ(StoreBackupWriter::write(folder.path(), kWriterScope, files), StoreBackupOutcome::written);
    const std::string previous = readFile(folder / "backup.json");
    {
        EntryDatabase database(folder.path());
        StoreTransaction transaction(database);
        transaction.write("local:more", bytes("[1]"));
        database.save(transaction);
    }
    for (const auto operation : {FaultPlan::Operation::open, FaultPlan::Operation::write, FaultPlan::Operation::sync,
                                 FaultPlan::Operation::rename}) {
        const int error = operation == FaultPlan::Operation::write ? ENOSPC : EIO;
        // The first file opened is the archive in place, read for the sequence it holds.
        files.plan().failing(operation, operation == FaultPlan::Operation::open ? 2 : 1, error);
        std::string cause;
        EXPECT_EQ(StoreBackupWriter::write(folder.path(), kWriterScope, files, std::nullopt, &cause),
                  StoreBackupOutcome::failed);
        // The call's own error is the cause the store logs.
        EXPECT_EQ(cause, OrreryCore::loggableDescription(OrreryCore::FileError::fromErrno(error)));
        EXPECT_EQ(readFile(folder / "backup.json"), previous);
        EXPECT_FALSE(fs::exists(folder / "backup.json.writing"));
    }
    // The folder's flush fails after the rename: reported as not written, and a power cut
    // brings the previous archive back whole.
    files.plan().failing(FaultPlan::Operation::syncFolder, 1, EIO);
    EXPECT_EQ(StoreBackupWriter::write(folder.path(), kWriterScope, files), StoreBackupOutcome::failed);
    files.powerCut();
    EXPECT_EQ(readFile(folder / "backup.json"), previous);

    // A folder without a database has nothing to archive.
    TestFolder empty;
    std::string cause;
    EXPECT_EQ(StoreBackupWriter::write(empty.path(), kWriterScope, files, std::nullopt, &cause),
              StoreBackupOutcome::failed);
    EXPECT_EQ(cause, "RacerStorage.SqliteError (code 14)");  // SQLITE_CANTOPEN
    EXPECT_FALSE(fs::exists(empty / "Racer.sqlite"));
}

TEST_F(StoreBackupWriterFilesTest, migrationCopiesNeverOverwriteAndSurviveAPowerCut) {
    const std::string original = readFile(folder / "Racer.sqlite");
    StoreMigrationCopies::copyForMigration({"Racer.sqlite", "Racer.sqlite-wal", "absent"}, folder.path(),
                                           "BeforeMigration", files);
    files.powerCut();
    EXPECT_EQ(readFile(folder / "BeforeMigration/Racer.sqlite"), original);
    EXPECT_FALSE(fs::exists(folder / "BeforeMigration/absent"));

    std::ofstream(folder / "Racer.sqlite", std::ios::app) << "changed";
    StoreMigrationCopies::copyForMigration({"Racer.sqlite"}, folder.path(), "BeforeMigration", files);
    EXPECT_EQ(readFile(folder / "BeforeMigration/Racer.sqlite"), original);

    // A pass cut off after the database's copy took its name, before the folder was synced:
    // the pass that finds the copy there syncs its name before the migration goes on.
    // (Its last two folder syncs are the copies' folder and the store's.)
    const int before = files.plan().calls(FaultPlan::Operation::syncFolder);
    StoreMigrationCopies::copyForMigration({"Racer.sqlite"}, folder.path(), "Counted", files);
    const int syncs = files.plan().calls(FaultPlan::Operation::syncFolder) - before;
    files.plan().failing(FaultPlan::Operation::syncFolder, syncs - 1, EIO);
    EXPECT_ANY_THROW(StoreMigrationCopies::copyForMigration({"Racer.sqlite"}, folder.path(), "BeforeCut", files));
    ASSERT_TRUE(fs::exists(folder / "BeforeCut/Racer.sqlite"));
    StoreMigrationCopies::copyForMigration({"Racer.sqlite"}, folder.path(), "BeforeCut", files);
    files.powerCut();
    EXPECT_TRUE(fs::exists(folder / "BeforeCut/Racer.sqlite"));

    // A failed copy is thrown and leaves no partial file behind.
    files.plan().failing(FaultPlan::Operation::write, 1, ENOSPC);
    EXPECT_ANY_THROW(StoreMigrationCopies::copyForMigration({"Racer.sqlite"}, folder.path(), "BeforeSchema3", files));
    EXPECT_TRUE(fs::is_directory(folder / "BeforeSchema3"));
    EXPECT_FALSE(fs::exists(folder / "BeforeSchema3/Racer.sqlite"));
}

TEST_F(StoreBackupWriterFilesTest, copiesAreRetiredAfterOneVerifiedOpening) {
    StoreMigrationCopies::retireMigrationCopies(folder.path(), files);
    EXPECT_FALSE(fs::exists(folder / "migration-verified"));

    StoreMigrationCopies::copyForMigration({"Racer.sqlite"}, folder.path(), "BeforeSchema3", files);
    StoreMigrationCopies::retireMigrationCopies(folder.path(), files);
    EXPECT_EQ(readFile(folder / "migration-verified"), "verified once\n");
    EXPECT_TRUE(fs::exists(folder / "BeforeSchema3/Racer.sqlite"));

    StoreMigrationCopies::retireMigrationCopies(folder.path(), files);
    EXPECT_FALSE(fs::exists(folder / "BeforeSchema3"));
    EXPECT_FALSE(fs::exists(folder / "migration-verified"));

    // A marker left without copies goes.
    std::ofstream(folder / "migration-verified") << "verified once\n";
    StoreMigrationCopies::retireMigrationCopies(folder.path(), files);
    EXPECT_FALSE(fs::exists(folder / "migration-verified"));
}

}  // namespace
}  // namespace RacerStorage
