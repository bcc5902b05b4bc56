/*
 * Converts the store's records to and from JSON and defines when two ancestry records count as
 * equal. Each reader fills an object the caller supplies, and its writer uses the same field
 * names. Those names are part of the stored rows, so changing one means changing both sides and
 * leaves rows already written under the old name. Dates pass through StorageCodec in both
 * directions.
 */
#include "RacerStorage/Store/StoreRecords.h"

#include "RacerStorage/Profile/StorageCodec.h"

#include <array>
#include <cmath>

namespace RacerStorage {

using RavuzUzov::Uuid;

// The values are matched to the fields by position, so they must follow the order of declaration
// in the struct. The device id and the checksum are both strings, and swapping them would still
// compile.
AncestryRecord AncestryRecord::of(const ProfileRevision& revision) {
    return {revision.profileID, revision.parentIDs, revision.deviceID,
            revision.createdAt, revision.schemaVersion, revision.checksum};
}

// Parent ids are compared in order. With the time tolerance, equality does not carry over: times
// 0, 0.0015 and 0.003 make the first equal to the second and the second equal to the third, but
// not the first to the third. So records should not be grouped or hashed by this equality.
bool operator==(const AncestryRecord& a, const AncestryRecord& b) {
    // Times pass through text and reals on their way between devices; a difference below
    // two milliseconds is the same moment.
    return a.profileID == b.profileID && a.parentIDs == b.parentIDs && a.deviceID == b.deviceID &&
           std::fabs(a.createdAt.secondsSinceReference - b.createdAt.secondsSinceReference) < 0.002 &&
           a.schemaVersion == b.schemaVersion && a.checksum == b.checksum;
}

// The parameter only picks the overload by its type; its value is not used. The table is static,
// so the returned span stays valid after the call. A new reason needs a row here and a larger
// array size.
std::span<const Json::EnumEntry<ProfileHold::Reason>> rawValues(ProfileHold::Reason) {
    static constexpr std::array<Json::EnumEntry<ProfileHold::Reason>, 3> table{{
        {ProfileHold::Reason::needsUpdate, "needsUpdate"},
        {ProfileHold::Reason::unreadable, "unreadable"},
        {ProfileHold::Reason::waiting, "waiting"},
    }};
    return table;
}

void fromJson(const Json::Reader& reader, StoredHead& out) {
    out.revisionID = reader.get<Uuid>("revisionID");
    out.conflicts = reader.get<std::vector<Uuid>>("conflicts");
    out.lineage = reader.getOptional<Uuid>("lineage");
}

Json::Value toJson(const StoredHead& value) {
    return Json::ObjectWriter()
        .put("revisionID", value.revisionID)
        .put("conflicts", value.conflicts)
        .putOptional("lineage", value.lineage)
        .take();
}

void fromJson(const Json::Reader& reader, LineageRecord& out) {
    out.profileID = reader.get<Uuid>("profileID");
    out.tip = reader.get<Uuid>("tip");
}

Json::Value toJson(const LineageRecord& value) {
    return Json::ObjectWriter().put("profileID", value.profileID).put("tip", value.tip).take();
}

void fromJson(const Json::Reader& reader, AncestryRecord& out) {
    out.profileID = reader.get<Uuid>("profileID");
    out.parentIDs = reader.get<std::vector<Uuid>>("parentIDs");
    out.deviceID = reader.get<std::string>("deviceID");
    // Reads what StorageCodec::date wrote; the small shift this may leave in the time is what
    // operator== allows for.
    out.createdAt = StorageCodec::readDate(reader, "createdAt");
    out.schemaVersion = reader.get<std::int64_t>("schemaVersion");
    out.checksum = reader.get<std::string>("checksum");
}

Json::Value toJson(const AncestryRecord& value) {
    return Json::ObjectWriter()
        .put("profileID", value.profileID)
        .put("parentIDs", value.parentIDs)
        .put("deviceID", value.deviceID)
        .putValue("createdAt", StorageCodec::date(value.createdAt))
        .put("schemaVersion", value.schemaVersion)
        .put("checksum", value.checksum)
        .take();
}

// Decoding does not compare `command` with the command inside the receipt; StoreLoader::load does
// that and refuses the row when they differ.
void fromJson(const Json::Reader& reader, StoredReceipt& out) {
    out.profileID = reader.get<Uuid>("profileID");
    out.command = reader.get<ProfileCommand>("command");
    out.receipt = reader.get<MutationReceipt>("receipt");
}

Json::Value toJson(const StoredReceipt& value) {
    return Json::ObjectWriter()
        .put("profileID", value.profileID)
        .put("command", value.command)
        .put("receipt", value.receipt)
        .take();
}

void fromJson(const Json::Reader& reader, ProfileHold& out) {
    out.reason = reader.get<ProfileHold::Reason>("reason");
    out.minimumReaderVersion = reader.get<std::int64_t>("minimumReaderVersion");
    out.readerVersionAtHold = reader.get<std::int64_t>("readerVersionAtHold");
    out.since = StorageCodec::readDate(reader, "since");
    out.names = reader.get<std::vector<std::string>>("names");
}

Json::Value toJson(const ProfileHold& value) {
    return Json::ObjectWriter()
        .put("reason", value.reason)
        .put("minimumReaderVersion", value.minimumReaderVersion)
        .put("readerVersionAtHold", value.readerVersionAtHold)
        .putValue("since", StorageCodec::date(value.since))
        .put("names", value.names)
        .take();
}

}  // namespace RacerStorage
