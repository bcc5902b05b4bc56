/*
 * Puts a transaction through in a fixed order: size check, save, index update, the caller's
 * action, archive schedule. A throw up to and including the save leaves the index and its change
 * count as they were. Past that point the rows stay saved, so a key the index cannot take is
 * answered by rebuilding the index from those rows.
 */
#include "RacerStorage/Store/StoreCommit.h"

#include <exception>
#include <string_view>

#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

namespace {

constexpr const char* commitFunction = "commit(_:onSaved:)";
constexpr std::string_view rolledBack = "A save transaction failed and was rolled back.";

bool changesServerStaleness(const std::string& key) {
    return key.starts_with("head:") || key.starts_with("server:") || key.starts_with("ancestry:");
}

}  // namespace

void StoreCommit::commit(StoreTransaction& transaction, const std::function<void()>& onSaved) {
    try {
        // Tests the size the store would have after the save: with 268,435,400 bytes held, a delta
        // of 56 passes and 57 throws.
        if (index_.bytes + transaction.byteDelta() > sizeLimit) throw StorageError::payloadLimit();
        if (observer) observer->reached(StoreCommitPoint::beforeSave);
        database_.save(transaction);
    } catch (const StorageError& error) {
        logger_.error(rolledBack, error, __FILE__, commitFunction, __LINE__);
        throw;
    } catch (const std::exception& error) {
        logger_.error(rolledBack, error, __FILE__, commitFunction, __LINE__);
        throw;
    }

    // Counted before the index is touched: a rebuild that fails leaves it changed too.
    ++indexChanges_;
    bool indexFailed = false;
    bool staleness = false;
    for (const auto& [key, value] : transaction.finalValues()) {
        try {
            index_.apply(key, value);
        } catch (const std::exception&) {
            indexFailed = true;
        }
        staleness = staleness || changesServerStaleness(key);
    }
    if (indexFailed) {
        logger_.error("A saved entry could not be indexed; the index is rebuilt from the saved entries.",
                      __FILE__, commitFunction, __LINE__);
        // Recounts the bytes from the rows, so the delta must not be added as well. If this
        // throws, neither `onSaved` nor the schedule is reached.
        rebuildIndex();
    } else {
        index_.bytes += transaction.byteDelta();
        if (staleness) index_.staleServer = index_.staleServerProfiles();
    }

    if (onSaved) onSaved();
    schedule_.scheduleBackup();

    if (observer) observer->reached(StoreCommitPoint::afterSave);
}

void StoreCommit::rebuildIndex() {
    // Filled apart from `index_`, so a row that fails to decode cannot leave a half-built index in
    // its place.
    StoreIndex rebuilt;
    try {
        for (const auto& row : database_.readAll()) {
            rebuilt.apply(row.key, row.data);
            rebuilt.bytes += static_cast<std::int64_t>(row.data.size());
        }
    } catch (const std::exception& error) {
        logger_.error("The index could not be rebuilt from the saved entries.", error, __FILE__, commitFunction,
                      __LINE__);
        throw StorageError::recoveryRequired();
    }
    rebuilt.staleServer = rebuilt.staleServerProfiles();
    rebuilt.history.build(rebuilt.ancestry, rebuilt.cloudPresent);
    index_ = std::move(rebuilt);
}

}  // namespace RacerStorage
