/*
 * Rebuilds a store in a separate folder from a backup archive. The archive is first checked
 * without writing anything, then its rows are committed to a new store, which is closed and opened
 * again before the caller gets it. The destination must not hold a database beforehand. Any
 * failure is logged and passed on.
 */
#include "RacerStorage/Store/StoreRecovery.h"

#include <cerrno>

#include "OrreryCore/FileError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage::StoreRecovery {

namespace fs = std::filesystem;

namespace {

bool sameScope(const CloudScope& a, const CloudScope& b) {
    return a.containerID == b.containerID && a.accountKey == b.accountKey && a.zoneName == b.zoneName;
}

void refuseExistingDatabase(const fs::path& destination, OrreryCore::FileSystem& files) {
    if (StoreFiles::exists(destination / EntryDatabase::fileName, files)) throw StorageError::recoveryRequired();
}

}  // namespace

// The returned rows have passed a full StoreLoader::load, whose result is dropped because only its
// exceptions matter here.
StoreLoader::EntryMap checkedEntries(const fs::path& backup, const fs::path& destination,
                                     const CloudScope& expectedScope, OrreryCore::FileSystem& files) {
    struct stat status {};
    if (files.status(backup, status) != 0) throw OrreryCore::FileError::fromErrno(errno);
    // Tested before the file is read, so that an oversized archive is not pulled into memory. A
    // file of exactly `archiveLimit` bytes is still accepted.
    if (status.st_size <= 0 || status.st_size > archiveLimit) throw StorageError::recoveryRequired();

    const auto text = StoreFiles::readIfPresent(backup, files);
    // The file may vanish between the status call and the read.
    if (!text) throw OrreryCore::FileError::noSuchFile();

    StoreLoader::EntryMap entries;
    // The header is decoded on its own first, because its format number decides which archive type
    // the whole text is decoded as.
    const auto header = StorageCodec::decode<StoreBackupHeader>(*text);
    if (header.format == StoreBackupV3::currentFormat) {
        const auto archive = StorageCodec::decode<StoreBackupV3>(*text);
        if (!sameScope(archive.scope, expectedScope)) throw StorageError::accountChanged();
        entries = archive.entries(archiveLimit);
    } else if (header.format == 2) {
        auto archive = StorageCodec::decode<StoreBackupV2>(*text);
        // The scope is compared before the checksum, so a backup from another account is reported
        // as such and not as damage.
        if (!sameScope(archive.scope, expectedScope)) throw StorageError::accountChanged();
        if (!archive.checksumMatches()) throw StorageError::recoveryRequired();
        entries = std::move(archive.entries);
    } else {
        throw StorageError::unsupportedSchema();
    }

    const std::string scopeKey(StoreKeys::scope);
    // The stored scope row must match this encoding byte for byte; a matching scope in the
    // archive's own field is not enough.
    const std::string scopeText = StorageCodec::encodeValue(expectedScope);
    const Bytes scopeBytes(scopeText.begin(), scopeText.end());
    const auto scope = entries.find(scopeKey);
    if (scope == entries.end() || scope->second != scopeBytes) throw StorageError::recoveryRequired();

    refuseExistingDatabase(destination, files);
    // The sync engine starts from scratch in the new store.
    entries.erase(std::string(StoreKeys::engine));
    entries[scopeKey] = scopeBytes;
    (void)StoreLoader::load(entries);
    // Asked a second time because a database may have appeared while the rows were being checked.
    refuseExistingDatabase(destination, files);
    return entries;
}

std::unique_ptr<RacerStore> recover(const fs::path& backup, const fs::path& destination,
                                    const CloudScope& expectedScope, const std::string& deviceID,
                                    StoreEnvironment environment, RacerStoreOptions options) {
    const OrreryCore::OrreryLogger logger =
        options.logger ? *options.logger : OrreryCore::OrreryLogger(RacerStore::loggerName);
    logger.notice("Local recovery started; the original save files are kept.");

    std::unique_ptr<RacerStore> store;
    try {
        auto& files = options.files ? *options.files : StoreFiles::posix();
        const StoreLoader::EntryMap entries = checkedEntries(backup, destination, expectedScope, files);

        store = std::make_unique<RacerStore>(destination, expectedScope, deviceID, std::nullopt, environment, options);
        {
            // All rows are inserted through one transaction and committed together. The scope row
            // is left out, as the store was already opened with that scope.
            StoreTransaction transaction = store->transaction();
            for (const auto& [key, data] : entries) {
                if (key != StoreKeys::scope) transaction.insert(RacerSchemaV2::Entry(key, data));
            }
            store->commit(transaction);
        }
        // Closing writes the new folder's archive; the second opening validates everything.
        store->close();
        // Destroys the first store before the second is constructed. Assigning directly would
        // build the new one while the old object still existed.
        store.reset();
        store = std::make_unique<RacerStore>(destination, expectedScope, deviceID, std::nullopt, environment,
                                             std::move(options));
    } catch (...) {
        // Null when the archive checks or either opening threw, since the reset above has already
        // cleared the first store.
        if (store) store->close();
        try {
            // Rethrown only to learn the type for the log entry. The inner handlers end there, and
            // the `throw` after them passes the original exception on to the caller.
            throw;
        } catch (const StorageError& error) {
            logger.error("Local recovery failed; the original save files are kept.", error);
        } catch (const std::exception& error) {
            logger.error("Local recovery failed; the original save files are kept.", error);
        } catch (...) {
            logger.error("Local recovery failed; the original save files are kept.");
        }
        throw;
    }
    logger.notice("Local recovery completed into a separate validated save.");
    return store;
}

}  // namespace RacerStorage::StoreRecovery
