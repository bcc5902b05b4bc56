#pragma once
// Every failure of a sync step, as the rest of the system sees it: one small value the
// transport reports and the sync controller turns into its waiting status, its retry delay
// and its log line; and the error the sync server's layer throws (CloudServiceError), with
// the numeric codes the sync failures are classified by.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RacerStorage/Cloud/CloudRecord.h"

namespace RacerStorage {

// The error of a sync-server operation, with the platform's numeric codes.
struct CloudServiceError : std::exception {
    enum Code : std::int64_t {
        internalError = 1,
        partialFailure = 2,
        networkUnavailable = 3,
        networkFailure = 4,
        serviceUnavailable = 6,
        requestRateLimited = 7,
        notAuthenticated = 9,
        unknownItem = 11,
        serverRecordChanged = 14,
        operationCancelled = 20,
        zoneBusy = 23,
        quotaExceeded = 25,
        zoneNotFound = 26,
        limitExceeded = 27,
        userDeletedZone = 28,
        accountTemporarilyUnavailable = 36,
    };

    explicit CloudServiceError(std::int64_t code);

    std::int64_t code;
    // With 14: the server's copy of the record, when it has one.
    std::optional<CloudRecord> serverRecord;
    // With 2: the failures of the items, by item, in the order they came.
    std::optional<std::vector<std::pair<std::string, std::exception_ptr>>> partialErrorsByItemID;
    // With a request to back off: the wait the server suggested, absent when it gave none.
    std::optional<double> retryAfterSeconds;
    // With 4: the connection failed because the server's certificate was not trusted.
    bool untrustedCertificate = false;

    // "CloudServiceError " and the code; never a record's content.
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

struct CloudSyncFailure {
    enum class Kind { busy, other, network, iCloudFull, accountUnavailable, accountChanged };

    static CloudSyncFailure busy(std::optional<double> retryAfter) { return {Kind::busy, retryAfter, 0}; }
    static CloudSyncFailure other(std::int64_t code) { return {Kind::other, std::nullopt, code}; }
    static CloudSyncFailure network() { return {Kind::network, std::nullopt, 0}; }
    static CloudSyncFailure iCloudFull() { return {Kind::iCloudFull, std::nullopt, 0}; }
    static CloudSyncFailure accountUnavailable() { return {Kind::accountUnavailable, std::nullopt, 0}; }
    static CloudSyncFailure accountChanged() { return {Kind::accountChanged, std::nullopt, 0}; }

    Kind kind = Kind::other;
    std::optional<double> retryAfter;  // `busy` only
    std::int64_t code = 0;             // `other` only

    // "busy", "other(<code>)", "network", "iCloudFull", "accountUnavailable", "accountChanged".
    std::string logDescription() const;

    // Same case and payload; a NaN wait equals nothing.
    friend bool operator==(const CloudSyncFailure& a, const CloudSyncFailure& b) {
        if (a.kind != b.kind) return false;
        if (a.kind == Kind::other) return a.code == b.code;
        if (a.kind == Kind::busy) {
            if (a.retryAfter.has_value() != b.retryAfter.has_value()) return false;
            return !a.retryAfter || *a.retryAfter == *b.retryAfter;
        }
        return true;
    }
};

// The numeric code of an error that is not a CloudServiceError: a CloudSyncError's case
// code, a StorageError case's position, a file error's code, else -1.
std::int64_t errorCode(const std::exception& error);

// Classifies any error. Never fails.
CloudSyncFailure cloudSyncFailure(const std::exception& error);
CloudSyncFailure cloudSyncFailure(const std::exception_ptr& error);

}  // namespace RacerStorage
