#pragma once
// How sync stands overall, as grown-ups are shown it.

#include <optional>
#include <variant>

#include "RavuzUzov/Base/Timestamp.h"

namespace RacerStorage {

enum class RacerSyncOffReason {
    noAccount,   // no cloud account is set up
    restricted,  // the account may not keep saves there
    disabled,    // this build has no account provider: sync never starts
};

enum class RacerSyncWaitReason { network, iCloudFull, iCloudBusy, iCloudUnavailable };

namespace RacerSyncStatusCase {

struct Off {
    RacerSyncOffReason reason = RacerSyncOffReason::disabled;
    friend bool operator==(const Off&, const Off&) = default;
};
// Everything sent and fetched; `at` is the last successful sync.
struct UpToDate {
    Timestamp at;
    friend bool operator==(const UpToDate&, const UpToDate&) = default;
};
// A pass failed and a retry waits; `since` is when the run of failures began.
struct Waiting {
    RacerSyncWaitReason reason = RacerSyncWaitReason::network;
    Timestamp since;
    std::optional<Timestamp> lastSynced;
    friend bool operator==(const Waiting&, const Waiting&) = default;
};
// The account is being checked.
struct Checking {
    friend bool operator==(const Checking&, const Checking&) = default;
};
// A transport is starting or a pass runs.
struct Syncing {
    friend bool operator==(const Syncing&, const Syncing&) = default;
};

}  // namespace RacerSyncStatusCase

using RacerSyncStatus = std::variant<RacerSyncStatusCase::Off, RacerSyncStatusCase::UpToDate,
                                     RacerSyncStatusCase::Waiting, RacerSyncStatusCase::Checking,
                                     RacerSyncStatusCase::Syncing>;

}  // namespace RacerStorage
