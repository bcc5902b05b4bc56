// The archive writer and the store folder's file helpers on a real folder, with a file
// system that fails on purpose or loses power.
#include "RacerStorage/Store/StoreBackupWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "OrreryCore/FaultyFileSystem.h"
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

TEST(StoreBackupWriterTest, theArchiveIsCurrentOnlyWhenStrictlyNewerThanTheDatabaseAndItsLog) {
    struct Case {
        const char* name;
        std::optional<long> backup, database, wal;  // nanoseconds after a fixed second; none: missing
        bool current;
    };
    const std::vector<Case> cases{
        {"newer, no log", 2, 1, std::nullopt, true},
        {"one nanosecond newer than both", 3, 2, 2, true},
        {"equal to the database", 5, 5, std::nullopt, false},
        {"older than the log", 5, 1, 6, false},
        {"equal to the log", 5, 1, 5, false},
        {"no archive", std::nullopt, 1, std::nullopt, false},
        {"no database", 5, std::nullopt, 1, false},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        if (c.backup) touch(folder / "backup.json", 1'700'000'000, *c.backup);
        if (c.database) touch(folder / "Racer.sqlite", 1'700'000'000, *c.database);
        if (c.wal) touch(folder / "Racer.sqlite-wal", 1'700'000'000, *c.wal);
        EXPECT_EQ(StoreBackupWriter::backupIsCurrent(folder.path(), StoreFiles::posix()), c.current) << c.name;
    }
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
        files.plan().failing(operation, 1, operation == FaultPlan::Operation::write ? ENOSPC : EIO);
        EXPECT_EQ(StoreBackupWriter::write(folder.path(), kWriterScope, files), StoreBackupOutcome::failed);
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
    EXPECT_EQ(StoreBackupWriter::write(empty.path(), kWriterScope, files), StoreBackupOutcome::failed);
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
