/*
 * Reduces an exception to one small CloudSyncFailure value. Service errors are sorted by their
 * numeric code, and a partial failure is opened up and judged by its parts. Two account errors of
 * CloudSyncError have kinds of their own, and whatever remains becomes "other" with the number
 * errorCode finds for it.
 */
#include "RacerStorage/Cloud/CloudSyncFailure.h"

#include "OrreryCore/FileError.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

// The text is built here so that what() only has to hand out a pointer, which lives as long as the
// error object.
CloudServiceError::CloudServiceError(std::int64_t code) : code(code), what_("CloudServiceError " + std::to_string(code)) {}

std::string CloudSyncFailure::logDescription() const {
    switch (kind) {
    case Kind::busy: return "busy";
    case Kind::other: return "other(" + std::to_string(code) + ")";
    case Kind::network: return "network";
    case Kind::iCloudFull: return "iCloudFull";
    case Kind::accountUnavailable: return "accountUnavailable";
    case Kind::accountChanged: return "accountChanged";
    }
    return "other(" + std::to_string(code) + ")";
}

std::int64_t errorCode(const std::exception& error) {
    if (const auto* cloud = dynamic_cast<const CloudSyncError*>(&error)) return cloud->code();
    if (const auto* storage = dynamic_cast<const StorageError*>(&error)) return static_cast<std::int64_t>(storage->kind);
    if (const auto* file = dynamic_cast<const OrreryCore::FileError*>(&error)) return file->code;
    if (const auto* service = dynamic_cast<const CloudServiceError*>(&error)) return service->code;
    // Stands for an exception of none of the four types above.
    return -1;
}

namespace {

// Declared ahead because classifyPartial and classify call each other: a part may itself be a
// partial failure.
CloudSyncFailure classify(const CloudServiceError& error);

// The first part that is not a conflict decides; conflicts are the record handling's.
CloudSyncFailure classifyPartial(const CloudServiceError& error) {
    if (!error.partialErrorsByItemID) return CloudSyncFailure::other(CloudServiceError::partialFailure);
    for (const auto& [item, part] : *error.partialErrorsByItemID) {
        (void)item;
        // Rethrowing a null exception_ptr is undefined, so empty parts are skipped.
        if (!part) continue;
        try {
            std::rethrow_exception(part);
        } catch (const CloudServiceError& service) {
            // With parts 14, 7 and 25 in that order, the conflict 14 is skipped, 7 returns busy,
            // and 25 is never looked at.
            if (service.code != CloudServiceError::serverRecordChanged) return classify(service);
        } catch (...) {
            // Parts of other kinds are passed over.
        }
    }
    // Reached when the parts are only conflicts, empty or of other types, or when there are none;
    // the result is then other(2).
    return CloudSyncFailure::other(CloudServiceError::partialFailure);
}

CloudSyncFailure classify(const CloudServiceError& error) {
    switch (error.code) {
    case CloudServiceError::partialFailure: return classifyPartial(error);
    case CloudServiceError::networkUnavailable:
    case CloudServiceError::networkFailure:
    case CloudServiceError::operationCancelled: return CloudSyncFailure::network();
    case CloudServiceError::serviceUnavailable:
    case CloudServiceError::requestRateLimited:
    case CloudServiceError::zoneBusy:
    // The wait is passed on as it came, so a busy failure may carry none.
    case CloudServiceError::limitExceeded: return CloudSyncFailure::busy(error.retryAfterSeconds);
    case CloudServiceError::notAuthenticated:
    case CloudServiceError::accountTemporarilyUnavailable: return CloudSyncFailure::accountUnavailable();
    case CloudServiceError::quotaExceeded: return CloudSyncFailure::iCloudFull();
    default: return CloudSyncFailure::other(error.code);
    }
}

}  // namespace

CloudSyncFailure cloudSyncFailure(const std::exception& error) {
    if (const auto* service = dynamic_cast<const CloudServiceError*>(&error)) return classify(*service);
    if (const auto* cloud = dynamic_cast<const CloudSyncError*>(&error)) {
        if (cloud->kind == CloudSyncError::Kind::unavailableAccount) return CloudSyncFailure::accountUnavailable();
        if (cloud->kind == CloudSyncError::Kind::accountChanged) return CloudSyncFailure::accountChanged();
    }
    // The other CloudSyncError kinds keep their position as the code, so missingRevision becomes
    // other(7).
    return CloudSyncFailure::other(errorCode(error));
}

CloudSyncFailure cloudSyncFailure(const std::exception_ptr& error) {
    // Null has to be caught here, since rethrowing it is undefined; it gets the same -1 as a
    // thrown object that is no std::exception.
    if (!error) return CloudSyncFailure::other(-1);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return cloudSyncFailure(caught);
    } catch (...) {
        return CloudSyncFailure::other(-1);
    }
}

}  // namespace RacerStorage
