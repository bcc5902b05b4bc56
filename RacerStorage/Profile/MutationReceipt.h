#pragma once
// The record of one applied command, kept in the state's transactions and in the store's
// command ledger under its command id.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct MutationReceipt {
    RavuzUzov::Uuid commandID;
    RavuzUzov::Uuid revisionID;
    std::string fingerprint;  // lower-case hex SHA-256 of the command's canonical JSON
    ProfileCommand command;
    std::string kind;
    std::optional<std::string> relatedID;
    std::int64_t pointsDelta = 0;
    std::int64_t chargeDelta = 0;
    Timestamp committedAt;
    std::optional<std::map<std::string, std::int64_t>> itemsDelta;  // item id -> change

    // The fingerprint of a command: 64 lower-case hex digits of the SHA-256 digest of its
    // canonical JSON bytes.
    static std::string fingerprintOf(const ProfileCommand& command);

    friend bool operator==(const MutationReceipt&, const MutationReceipt&) = default;
};

// "relatedID" and "itemsDelta" are written only when present; the other eight are
// required. No further checks.
void fromJson(const Json::Reader& reader, MutationReceipt& out);
Json::Value toJson(const MutationReceipt& value);

}  // namespace RacerStorage
