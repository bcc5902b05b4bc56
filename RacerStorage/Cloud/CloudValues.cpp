/*
 * Derives account keys, checks that a profile revision is well formed, and converts scopes, heads
 * and revisions to and from JSON. The two checks of a revision share their rules: the full one
 * adds the payload hash and then hands over to the one that leaves the hash out. The JSON readers
 * only fill in fields and run neither check, so a revision just read has had no test of its
 * ranges, parents or checksum until its caller asks for one.
 */
#include "RacerStorage/Cloud/CloudValues.h"

#include <cmath>
#include <set>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage {

namespace {
// 1970-01-01 and 10000-01-01 00:00:00 UTC in seconds since the Unix epoch.
constexpr double earliestUnixSeconds = 0;
// The end is exclusive: 253402300799 still passes and 253402300800 is refused.
constexpr double endUnixSeconds = 253'402'300'800.0;
}  // namespace

std::string accountKey(std::string_view containerID, std::string_view userRecordName) {
    std::string text;
    text.reserve(containerID.size() + 1 + userRecordName.size());
    // The line feed keeps the two parts apart in the hashed text. Without it "ab" with "c" and "a"
    // with "bc" would give the same key.
    text.append(containerID).append(1, '\n').append(userRecordName);
    return sha256Hex(text);
}

void ProfileRevision::validate() const {
    const auto invalid = CloudSyncError::invalidRevision();
    // The size is tested before hashing, so an oversized payload is refused without the cost of a
    // SHA-256 over it. The same test stands in validateBesideChecksum because that one can also be
    // called alone.
    if (payload.empty() || payload.size() > maximumPayloadBytes) throw invalid;
    if (checksum != sha256Hex(payload)) throw invalid;
    validateBesideChecksum();
}

void ProfileRevision::validateBesideChecksum() const {
    const auto invalid = CloudSyncError::invalidRevision();
    if (payload.empty() || payload.size() > maximumPayloadBytes) throw invalid;
    if (schemaVersion <= 0) throw invalid;
    if (deviceID.empty() || deviceID.size() > maximumDeviceIDBytes) throw invalid;
    const double unix = createdAt.unixSeconds();
    // The range is written as a negated "inside" test, so a NaN, which fails both comparisons, is
    // refused as well.
    if (!std::isfinite(createdAt.secondsSinceReference) || !(unix >= earliestUnixSeconds && unix < endUnixSeconds)) {
        throw invalid;
    }
    if (parentIDs.size() > maximumParents) throw invalid;
    // An empty parent list passes. With parents [A, A] the second insert reports false and the
    // revision is refused.
    std::set<RavuzUzov::Uuid> seen;
    for (const auto& parent : parentIDs) {
        if (parent == id || !seen.insert(parent).second) throw invalid;
    }
}

void fromJson(const Json::Reader& reader, CloudScope& out) {
    out.containerID = reader.get<std::string>("containerID");
    out.accountKey = reader.get<std::string>("accountKey");
    out.zoneName = reader.get<std::string>("zoneName");
}

Json::Value toJson(const CloudScope& value) {
    return Json::ObjectWriter()
        .put("containerID", value.containerID)
        .put("accountKey", value.accountKey)
        .put("zoneName", value.zoneName)
        .take();
}

void fromJson(const Json::Reader& reader, CloudHead& out) {
    out.profileID = reader.get<RavuzUzov::Uuid>("profileID");
    out.revisionID = reader.get<RavuzUzov::Uuid>("revisionID");
    out.systemFields = StorageCodec::readBytes(reader, "systemFields");
}

Json::Value toJson(const CloudHead& value) {
    return Json::ObjectWriter()
        .put("profileID", value.profileID)
        .put("revisionID", value.revisionID)
        .putValue("systemFields", StorageCodec::bytes(value.systemFields))
        .take();
}

void fromJson(const Json::Reader& reader, ProfileRevision& out) {
    out.id = reader.get<RavuzUzov::Uuid>("id");
    out.parentIDs = reader.get<std::vector<RavuzUzov::Uuid>>("parentIDs");
    out.profileID = reader.get<RavuzUzov::Uuid>("profileID");
    out.deviceID = reader.get<std::string>("deviceID");
    out.createdAt = StorageCodec::readDate(reader, "createdAt");
    out.schemaVersion = reader.get<std::int64_t>("schemaVersion");
    out.payload = StorageCodec::readBytes(reader, "payload");
    out.checksum = reader.get<std::string>("checksum");
}

Json::Value toJson(const ProfileRevision& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("parentIDs", value.parentIDs)
        .put("profileID", value.profileID)
        .put("deviceID", value.deviceID)
        .putValue("createdAt", StorageCodec::date(value.createdAt))
        .put("schemaVersion", value.schemaVersion)
        .putValue("payload", StorageCodec::bytes(value.payload))
        .put("checksum", value.checksum)
        .take();
}

}  // namespace RacerStorage
