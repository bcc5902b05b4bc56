#pragma once
// The one way a store's transactions reach its file: the size limit, the save, the index
// kept in step with the saved keys, the after-save action and the archive schedule, with an
// optional observer at two points of each commit. The store object owns one and runs every
// commit through it on the main thread.

#include <cstdint>
#include <functional>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/StoreBackupSchedule.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

// The points of a commit an observer hears of: just before the save, and once everything of
// a saved commit stands.
enum class StoreCommitPoint { beforeSave, afterSave };

// Hears each commit reach its points, and may throw there: before the save the commit then
// fails with nothing saved and is logged as rolled back; after it the error reaches the
// caller of a commit that stands. Only tests set one (to make commits fail on purpose).
class StoreCommitObserver {
public:
    virtual void reached(StoreCommitPoint point) = 0;

protected:
    ~StoreCommitObserver() = default;
};

class StoreCommit {
public:
    // Entry data one store may hold; a store of exactly this size is accepted.
    static constexpr std::int64_t sizeLimit = 268'435'456;

    StoreCommit(EntryDatabase& database, StoreIndex& index, StoreBackupSchedule& schedule,
                const OrreryCore::OrreryLogger& logger)
        : database_(database), index_(index), schedule_(schedule), logger_(logger) {}

    // Saves the transaction, then brings the index in step, runs `onSaved` and counts one
    // more pending commit for the archive. Throws `StorageError::payloadLimit`, the save's
    // error or the observer's error before the save, each logged, with nothing saved and the
    // index and schedule unchanged. The observer's error after the save reaches the caller
    // once everything stands. When the index cannot take a saved key it is rebuilt from the
    // saved rows; if even that fails, `StorageError::recoveryRequired` (the data is saved;
    // the store must be reopened).
    void commit(StoreTransaction& transaction, const std::function<void()>& onSaved = {});

    // None in the game; a test's, which outlives the commits it hears.
    StoreCommitObserver* observer = nullptr;

    // Grows by one with every saved commit, as its index changes begin (brought in step or
    // rebuilt): what was worked out from the index at another count may be stale.
    std::uint64_t indexChanges() const { return indexChanges_; }

private:
    void rebuildIndex();

    EntryDatabase& database_;
    StoreIndex& index_;
    StoreBackupSchedule& schedule_;
    const OrreryCore::OrreryLogger& logger_;
    std::uint64_t indexChanges_ = 0;
};

}  // namespace RacerStorage
