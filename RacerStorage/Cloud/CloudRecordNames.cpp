/*
 * Builds record names as a prefix followed by a UUID's text, and takes such names apart again. The
 * revision and head functions differ only in the prefix they pass on.
 */
#include "RacerStorage/Cloud/CloudFormat.h"

namespace RacerStorage::CloudFormat {

std::string recordName(std::string_view prefix, const RavuzUzov::Uuid& id) {
    std::string name(prefix);
    name += id.text();
    return name;
}

std::string revisionRecordName(const RavuzUzov::Uuid& revisionID) {
    return recordName(revisionRecordPrefix, revisionID);
}

std::string headRecordName(const RavuzUzov::Uuid& profileID) { return recordName(headRecordPrefix, profileID); }

// Gives nothing when the prefix differs, so a head's name never yields a revision id; otherwise
// all that follows the prefix must parse as a UUID.
std::optional<RavuzUzov::Uuid> recordID(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    return RavuzUzov::Uuid::parse(name.substr(prefix.size()));
}

std::optional<RavuzUzov::Uuid> revisionID(std::string_view recordName) {
    return recordID(recordName, revisionRecordPrefix);
}

std::optional<RavuzUzov::Uuid> profileID(std::string_view recordName) { return recordID(recordName, headRecordPrefix); }

}  // namespace RacerStorage::CloudFormat
