#pragma once
// The cloud side's error: the store's revision checks, the record format, the sync core and
// the transport all throw it. Its cases keep their order, which is also their numeric code.

#include <cstdint>
#include <exception>
#include <string_view>

namespace RacerStorage {

struct CloudSyncError : std::exception {
    enum class Kind {
        transportFailure,          // carries a number; nothing of this system raises it
        invalidRevision,           // a revision breaks a rule, or stored revisions contradict each other
        invalidRecord,             // not a well-formed record of this system, or an unusable scope
        immutableRevisionChanged,  // a revision id recorded already arrives with other content
        unavailableAccount,        // no usable cloud account
        accountChanged,            // the signed-in account no longer matches the store's scope
        scopeBlocked,              // asked to act while stopped or blocked
        missingRevision,           // a revision needed to apply fetched records cannot be found
        serverDeletedData,         // kept for the numbering; nothing of this system raises it
        operationInProgress,       // another transport operation is running
    };

    explicit CloudSyncError(Kind kind, std::int64_t transportCode = 0)
        : kind(kind), transportCode(kind == Kind::transportFailure ? transportCode : 0) {}
    static CloudSyncError transportFailure(std::int64_t code) { return CloudSyncError(Kind::transportFailure, code); }
    static CloudSyncError invalidRevision() { return CloudSyncError(Kind::invalidRevision); }
    static CloudSyncError invalidRecord() { return CloudSyncError(Kind::invalidRecord); }
    static CloudSyncError immutableRevisionChanged() { return CloudSyncError(Kind::immutableRevisionChanged); }
    static CloudSyncError unavailableAccount() { return CloudSyncError(Kind::unavailableAccount); }
    static CloudSyncError accountChanged() { return CloudSyncError(Kind::accountChanged); }
    static CloudSyncError scopeBlocked() { return CloudSyncError(Kind::scopeBlocked); }
    static CloudSyncError missingRevision() { return CloudSyncError(Kind::missingRevision); }
    static CloudSyncError serverDeletedData() { return CloudSyncError(Kind::serverDeletedData); }
    static CloudSyncError operationInProgress() { return CloudSyncError(Kind::operationInProgress); }

    // The case's position, 0 (`transportFailure`) to 9 (`operationInProgress`).
    int code() const { return static_cast<int>(kind); }

    // "CloudSyncError." followed by the case name.
    const char* what() const noexcept override;

    // The same case and, for `transportFailure`, the same number.
    friend bool operator==(const CloudSyncError& a, const CloudSyncError& b) {
        return a.kind == b.kind && a.transportCode == b.transportCode;
    }

    Kind kind;
    std::int64_t transportCode;  // the number of `transportFailure`; 0 for every other case
};

}  // namespace RacerStorage
