#pragma once
// The one error of the profile state model and the save database. Screens turn each case
// into one fixed sentence; logs show only the case name, never the message of `invalid`.

#include <exception>
#include <string>
#include <string_view>

#include "OrreryCore/SafeLoggable.h"

namespace RacerStorage {

struct StorageError : std::exception, OrreryCore::SafeLoggable {
    // Fixed order; only `invalid` carries a message.
    enum class Kind {
        invalid,
        profileNotFound,
        duplicateID,
        conflictRequiresAdult,
        deletedProfile,
        staleRevision,
        accountChanged,
        storeAlreadyOpen,
        recoveryRequired,
        unsupportedSchema,
        payloadLimit,
        injectedFailure,
        restrictedChoice,
    };

    explicit StorageError(Kind kind, std::string message = {});

    static StorageError invalid(std::string message) { return StorageError(Kind::invalid, std::move(message)); }
    static StorageError profileNotFound() { return StorageError(Kind::profileNotFound); }
    static StorageError duplicateID() { return StorageError(Kind::duplicateID); }
    static StorageError conflictRequiresAdult() { return StorageError(Kind::conflictRequiresAdult); }
    static StorageError deletedProfile() { return StorageError(Kind::deletedProfile); }
    static StorageError staleRevision() { return StorageError(Kind::staleRevision); }
    static StorageError accountChanged() { return StorageError(Kind::accountChanged); }
    static StorageError storeAlreadyOpen() { return StorageError(Kind::storeAlreadyOpen); }
    static StorageError recoveryRequired() { return StorageError(Kind::recoveryRequired); }
    static StorageError unsupportedSchema() { return StorageError(Kind::unsupportedSchema); }
    static StorageError payloadLimit() { return StorageError(Kind::payloadLimit); }
    static StorageError injectedFailure() { return StorageError(Kind::injectedFailure); }
    static StorageError restrictedChoice() { return StorageError(Kind::restrictedChoice); }

    // The case name, e.g. "invalid", "profileNotFound".
    static std::string_view caseName(Kind kind);

    // "StorageError." followed by the case name; the message is never part of it.
    std::string safeDescription() const override;
    // The log-safe text as well, so that an error printed by accident shows no message.
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const StorageError& a, const StorageError& b) {
        return a.kind == b.kind && a.message == b.message;
    }

    Kind kind;
    std::string message;  // empty for every case but `invalid`

private:
    std::string description_;
};

}  // namespace RacerStorage
