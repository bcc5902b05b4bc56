#pragma once
// The one way a store's transactions reach its file: the size limit, the failure-injection
// hook, the save, the index kept in step with the saved keys, the after-save action and the
// archive schedule. The store object owns one and runs every commit through it on the main
// thread.

#include <cstdint>
#include <functional>
#include <optional>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/StoreBackupSchedule.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreRowHelpers.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

class StoreCommit {
public:
    // Entry data one store may hold; a store of exactly this size is accepted.
    static constexpr std::int64_t sizeLimit = 268'435'456;

    StoreCommit(EntryDatabase& database, StoreIndex& index, StoreBackupSchedule& schedule,
                const OrreryCore::OrreryLogger& logger)
        : database_(database), index_(index), schedule_(schedule), logger_(logger) {}

    // Saves the transaction, then brings the index in step, runs `onSaved` and counts one
    // more pending commit for the archive. Throws `StorageError::payloadLimit`,
    // `StorageError::injectedFailure` or the save's error, each logged, with nothing saved
    // and the index, schedule and hook counters unchanged. An armed after-save fault throws
    // `injectedFailure` once everything stands. When the index cannot take a saved key it is
    // rebuilt from the saved rows; if even that fails, `StorageError::recoveryRequired`
    // (the data is saved; the store must be reopened).
    void commit(StoreTransaction& transaction, const std::function<void()>& onSaved = {});

    // The failure-injection hook: the commits that still save before the fault fires, then
    // how many in a row fail; after the last the fault clears itself.
    std::optional<StoreFault> fault;
    std::int64_t successfulSavesBeforeFault = 0;
    std::int64_t faultRepeats = 1;

private:
    void countFaultRepeat();
    void rebuildIndex();

    EntryDatabase& database_;
    StoreIndex& index_;
    StoreBackupSchedule& schedule_;
    const OrreryCore::OrreryLogger& logger_;
};

}  // namespace RacerStorage
