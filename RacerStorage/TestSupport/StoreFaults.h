#pragma once
// Commits that fail on purpose, for tests: set as a store commit's observer, it lets the
// next `successfulSavesBeforeFault` commits complete, then fails `faultRepeats` commits in a
// row at `fault` with `StorageError::injectedFailure`, and then clears itself. Failing
// before the save leaves nothing saved; failing after it reports an error for a commit that
// stands.

#include <cstdint>
#include <optional>

#include "RacerStorage/Store/StoreCommit.h"

namespace RacerStorage {

class StoreFaults final : public StoreCommitObserver {
public:
    std::optional<StoreCommitPoint> fault;
    std::int64_t successfulSavesBeforeFault = 0;
    std::int64_t faultRepeats = 1;

    void reached(StoreCommitPoint point) override;

private:
    void countRepeat();

    bool armed_ = false;  // the commit under way is one that fails
};

}  // namespace RacerStorage
