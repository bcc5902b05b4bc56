// Recovery from an archive into a new folder: a real store's archive rebuilt and reopened,
// the refusals (another account, tampered archives, a foreign "scope" row, a destination
// with a database, a broken entry set, other formats), "engine" left behind, the size
// check before the read, and the log lines.
#include "RacerStorage/Store/StoreRecovery.h"

#include <gtest/gtest.h>

#include <fstream>

#include "OrreryCore/FileError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreSyncSide.h"
#include "RacerStoreTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using ProfileTests::uuid;
using namespace StoreTests;

BackupEntries scopeOnly(const CloudScope& scope = localTestScope()) {
    return {{"scope", bytes(StorageCodec::encodeValue(scope))}};
}

std::string formatThree(const BackupEntries& entries, const CloudScope& scope = localTestScope(), int extraCount = 0) {
    StoreBackupV3 archive = StoreBackupArchive::build(entries, scope);
    archive.entryCount += extraCount;
    return StorageCodec::encodeValue(archive);
}

std::string formatTwo(const BackupEntries& entries, const CloudScope& scope = localTestScope()) {
    StoreBackupV2 archive{2, scope, entries, ""};
    archive.checksum = sha256Hex(bytes(StoreBackupV2::checksummedText(entries)));
    return StorageCodec::encodeValue(archive);
}

struct StoreRecoveryTest : ::testing::Test {
    std::unique_ptr<RacerStore> recoverFrom(const std::string& archive, const fs::path& destination) {
        writeText(backup, archive);
        return StoreRecovery::recover(backup, destination, localTestScope(), "device-2", harness.environment(),
                                      harness.options());
    }

    TestFolder root;
    fs::path backup = root / "backup.json";
    StoreHarness harness;
};

TEST_F(StoreRecoveryTest, aStoresArchiveBecomesAValidatedStoreWithoutItsEngineState) {
    const fs::path source = root / "main";
    const auto racer = uuid(1);
    ProfileState state;
    {
        auto store = harness.open(source);
        state = store->createProfile(racer, ProfileTests::settings(), 42);
        auto transaction = store->transaction();
        writeEngineState(bytes("engine state"), transaction);
        store->commit(transaction);
        store->close();  // writes the archive
    }
    const std::string archive = OrreryCore::Testing::readFile(source / "backup.json");
    const std::string database = OrreryCore::Testing::readFile(source / "Racer.sqlite");

    const fs::path destination = root / "recovered-1";
    auto recovered = StoreRecovery::recover(source / "backup.json", destination, localTestScope(), "device-2",
                                            harness.environment(), harness.options());
    EXPECT_FALSE(recovered->closed());
    EXPECT_EQ(recovered->liveState(racer), state);
    const auto entries = recovered->allEntries();
    EXPECT_FALSE(entries.contains("engine"));
    EXPECT_EQ(entries.at("scope"), bytes(StorageCodec::encodeValue(localTestScope())));
    EXPECT_TRUE(fs::exists(destination / "backup.json"));
    EXPECT_TRUE(harness.logged("notice", "Local recovery started; the original save files are kept."));
    EXPECT_TRUE(harness.logged("notice", "Local recovery completed into a separate validated save."));
    recovered->close();

    // The source folder was only read; the new store opens again on its own.
    EXPECT_EQ(OrreryCore::Testing::readFile(source / "backup.json"), archive);
    EXPECT_EQ(OrreryCore::Testing::readFile(source / "Racer.sqlite"), database);
    auto reopened = harness.open(destination, localTestScope(), "device-2");
    EXPECT_EQ(reopened->liveState(racer), state);
    reopened->close();
}

TEST_F(StoreRecoveryTest, aFormatTwoArchiveAndAnEmptyStoreRecover) {
    BackupEntries entries = scopeOnly();
    entries["engine"] = bytes("old engine");
    entries["local:appMetadata"] = bytes("{\"onboardingCompleted\":true}");
    auto fromTwo = recoverFrom(formatTwo(entries), root / "from-two");
    EXPECT_EQ(fromTwo->allEntries(),
              (StoreLoader::EntryMap{{"local:appMetadata", entries["local:appMetadata"]}, {"scope", entries["scope"]}}));
    fromTwo->close();

    auto empty = recoverFrom(formatThree(scopeOnly()), root / "empty");
    EXPECT_EQ(empty->allEntries(), scopeOnly());
    empty->close();
}

TEST_F(StoreRecoveryTest, refusedArchivesLeaveTheDestinationUntouched) {
    const CloudScope scope = localTestScope();
    BackupEntries headWithoutRevision = scopeOnly();
    headWithoutRevision[StoreKeys::key(StoreKeys::head, uuid(1))] =
        bytes(StorageCodec::encodeValue(StoredHead{uuid(2), {}, std::nullopt}));
    BackupEntries spacedScope = scopeOnly();
    spacedScope["scope"] = bytes("{\"accountKey\": \"" + scope.accountKey + "\", \"containerID\": \"" + scope.containerID +
                                 "\", \"zoneName\": \"" + scope.zoneName + "\"}");
    std::string editedTwo = formatTwo(scopeOnly());
    editedTwo.replace(editedTwo.find("\"entries\":{"), 11, "\"entries\":{\"local:x\":\"AA==\",");

    struct Case {
        const char* name;
        std::string archive;
        StorageError::Kind expected;
    };
    const Case cases[] = {
        {"another container", formatThree(scopeOnly(), {RacerStore::orbitContainer, scope.accountKey, scope.zoneName}),
         StorageError::Kind::accountChanged},
        {"another account", formatThree(scopeOnly(), {scope.containerID, "other-key", scope.zoneName}),
         StorageError::Kind::accountChanged},
        {"another zone", formatTwo(scopeOnly(), {scope.containerID, scope.accountKey, "OtherZone"}),
         StorageError::Kind::accountChanged},
        {"entry count one more", formatThree(scopeOnly(), scope, 1), StorageError::Kind::recoveryRequired},
        {"format 2 entries edited", editedTwo, StorageError::Kind::recoveryRequired},
        {"scope row formatted otherwise", formatThree(spacedScope), StorageError::Kind::recoveryRequired},
        {"no scope row", formatThree({{"local:x", bytes("1")}}), StorageError::Kind::recoveryRequired},
        {"entries that do not load", formatThree(headWithoutRevision), StorageError::Kind::recoveryRequired},
        {"format 4", "{\"format\":4,\"scope\":" + StorageCodec::encodeValue(scope) + "}",
         StorageError::Kind::unsupportedSchema},
        {"an empty file", "", StorageError::Kind::recoveryRequired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness.logLines.clear();
        const fs::path destination = root / "refused";
        try {
            recoverFrom(c.archive, destination);
            ADD_FAILURE() << "recovered";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.kind, c.expected);
        }
        EXPECT_FALSE(fs::exists(destination));
        const std::string caseName(StorageError::caseName(c.expected));
        EXPECT_TRUE(harness.logged("error", "Local recovery failed; the original save files are kept. StorageError." +
                                                caseName));
    }
    // Not an archive at all: the decoder's error; no file: the file system's.
    EXPECT_ANY_THROW(recoverFrom("[1]", root / "refused"));
    EXPECT_THROW(StoreRecovery::recover(root / "missing.json", root / "refused", scope, "device-2",
                                        harness.environment(), harness.options()),
                 OrreryCore::FileError);
    EXPECT_FALSE(fs::exists(root / "refused"));
}

TEST_F(StoreRecoveryTest, aDestinationWithADatabaseIsNeverOpened) {
    const fs::path destination = root / "taken";
    fs::create_directories(destination);
    writeText(destination / "Racer.sqlite", "someone's database");
    try {
        recoverFrom(formatThree(scopeOnly()), destination);
        ADD_FAILURE() << "recovered";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.kind, StorageError::Kind::recoveryRequired);
    }
    EXPECT_EQ(OrreryCore::Testing::readFile(destination / "Racer.sqlite"), "someone's database");
    EXPECT_FALSE(fs::exists(destination / "writer.lock"));
}

// Reports a chosen size for one file and counts how often it is opened.
struct SizedFiles final : OrreryCore::PosixFileSystem {
    using PosixFileSystem::open;
    using PosixFileSystem::status;
    int status(const fs::path& path, struct stat& out) override {
        const int result = PosixFileSystem::status(path, out);
        if (path == target) out.st_size = size;
        return result;
    }
    int open(const fs::path& path, int flags, mode_t mode) override {
        if (path == target) ++opens;
        return PosixFileSystem::open(path, flags, mode);
    }
    fs::path target;
    off_t size = 0;
    int opens = 0;
};

TEST_F(StoreRecoveryTest, theSizeIsCheckedBeforeTheFileIsRead) {
    writeText(backup, formatThree(scopeOnly()));
    SizedFiles files;
    files.target = backup;

    files.size = StoreRecovery::archiveLimit;  // the largest accepted: read and checked
    EXPECT_EQ(StoreRecovery::checkedEntries(backup, root / "new", localTestScope(), files), scopeOnly());
    EXPECT_EQ(files.opens, 1);

    files.size = StoreRecovery::archiveLimit + 1;
    try {
        (void)StoreRecovery::checkedEntries(backup, root / "new", localTestScope(), files);
        ADD_FAILURE() << "accepted";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.kind, StorageError::Kind::recoveryRequired);
    }
    EXPECT_EQ(files.opens, 1);  // never opened for this one
}

}  // namespace
}  // namespace RacerStorage
