/*
 * Translates fetched records into revisions and heads, and revisions and heads into records to
 * save. On the way in, a record is sorted by type, its name is checked against the ids in its
 * fields, and a revision's payload is read from its file and hashed again. On the way out, a
 * revision's payload file is written before its record is built. A head's system fields travel as
 * an archive: reading a head encodes them, and saving one decodes them to recover the change tag.
 */
#include "RacerStorage/Cloud/CloudRecordMapping.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <system_error>

#include "OrreryCore/PosixFiles.h"
#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StableUUID.h"

namespace RacerStorage::CloudRecordMapping {
namespace {

using RavuzUzov::Uuid;

[[noreturn]] void refuseRecord() { throw CloudSyncError::invalidRecord(); }

// std::get_if returns null for a null pointer as well as for another alternative, so a missing
// field and a field that is not text look the same to the caller.
const std::string* text(const CloudRecord& record, std::string_view key) {
    return std::get_if<std::string>(record.field(key));
}

// Empty when the field is absent, is not text or does not parse as a UUID; callers that need the
// id turn that into a refusal.
std::optional<Uuid> uuidField(const CloudRecord& record, std::string_view key) {
    const std::string* value = text(record, key);
    if (!value) return std::nullopt;
    return Uuid::parse(*value);
}

// "minimumReaderVersion": a number's integer value, 1 when absent or not a number, and
// never below 1. A number beyond the 64-bit range counts as the largest (no reader reads
// it) rather than being converted, which would be undefined.
std::int64_t neededReaderVersion(const CloudRecord& record) {
    const CloudFieldValue* value = record.field("minimumReaderVersion");
    std::int64_t version = 1;
    if (const auto* integer = std::get_if<std::int64_t>(value)) {
        version = *integer;
    } else if (const auto* real = std::get_if<double>(value)) {
        // 2^63 is exact as a double, while the largest 64-bit integer, 2^63 - 1, is not, so the
        // test is "at or above" this limit.
        constexpr double limit = 9223372036854775808.0;  // 2^63
        // NaN is tested first because it fails every comparison below and would reach the cast.
        // Otherwise 3.9 gives 3, 0.5 gives 1 and 1e30 gives the maximum.
        if (std::isnan(*real)) version = 1;
        else if (*real >= limit) version = std::numeric_limits<std::int64_t>::max();
        else if (*real < 1) version = 1;
        else version = static_cast<std::int64_t>(*real);
    }
    // Covers the integer branch, where a stored 0 or -5 becomes 1.
    return version < 1 ? 1 : version;
}

// "schemaVersion": a number's integer value (2.7 reads as 2); a number outside the 64-bit
// range is not a schema version at all.
std::optional<std::int64_t> schemaNumber(const CloudFieldValue* value) {
    if (const auto* integer = std::get_if<std::int64_t>(value)) return *integer;
    if (const auto* real = std::get_if<double>(value)) {
        constexpr double limit = 9223372036854775808.0;  // 2^63
        // Here a number out of range is refused, not clamped as for the reader version. The lower
        // test is strict because -2^63 itself fits in 64 bits.
        if (!std::isfinite(*real) || *real >= limit || *real < -limit) refuseRecord();
        return static_cast<std::int64_t>(*real);
    }
    return std::nullopt;
}

CloudRecordID recordIDFor(std::string_view prefix, const Uuid& id, const CloudZoneID& zone) {
    return {CloudFormat::recordName(prefix, id), zone};
}

// Reads exactly as many bytes as the file was sized at, or refuses the record. Failures of the
// file system itself leave as file errors, so a caller can tell an unreadable file from a
// malformed record.
Bytes readPayloadFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw OrreryCore::FileError::fromErrno(error.value());
    // Checked before the buffer is allocated, so the size a file claims cannot ask for more than
    // the maximum. It also ensures that size is at least 1, which the mismatch marker below relies
    // on.
    if (size < 1 || size > maximumPayloadFileBytes) refuseRecord();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) OrreryCore::PosixFiles::throwErrno();
    Bytes bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    try {
        got = OrreryCore::PosixFiles::readUpTo(fd, reinterpret_cast<char*>(bytes.data()), bytes.size());
        // A file that grew since its size was read holds another payload than the one sized.
        char extra = 0;
        // Zero can never equal the size, so a grown file fails the same test after the close as a
        // shortened one. For a file sized at 100 bytes, reading 80 leaves 80, and finding a 101st
        // byte leaves 0.
        if (got == bytes.size() && OrreryCore::PosixFiles::readUpTo(fd, &extra, 1) != 0) got = 0;
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (got != bytes.size()) refuseRecord();
    return bytes;
}

void writePayloadFile(const std::filesystem::path& file, const Bytes& payload) {
    // The bytes go to a neighbouring name in the same folder and are then renamed, so the final
    // name never shows a half-written payload.
    std::filesystem::path partial = file;
    partial += ".partial";
    // O_TRUNC clears what an interrupted earlier write may have left under the partial name.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) OrreryCore::PosixFiles::throwErrno();
    try {
        OrreryCore::PosixFiles::writeAll(fd, reinterpret_cast<const char*>(payload.data()), payload.size());
    } catch (...) {
        ::close(fd);
        ::unlink(partial.c_str());
        throw;
    }
    // close can report a late write error, so its result counts, and the rename is skipped when it
    // fails.
    if (::close(fd) != 0 || ::rename(partial.c_str(), file.c_str()) != 0) {
        // Saved at once, because the unlink that follows may overwrite errno.
        const int failure = errno;
        ::unlink(partial.c_str());
        throw OrreryCore::FileError::fromErrno(failure);
    }
}

}  // namespace

CloudIncoming incoming(const CloudRecord& record, const CloudZoneID& zone) {
    if (record.recordID.zoneID != zone) refuseRecord();
    const std::int64_t needed = neededReaderVersion(record);
    const std::optional<Uuid> profile = uuidField(record, "profileID");
    if (record.recordType == revisionRecordType) {
        // Tested before revision() is called, so neither the remaining fields nor the payload file
        // of a newer format is touched. A needed version equal to the supported one is still read.
        if (needed > CloudFormat::supportedReaderVersion()) {
            return CloudIncomingCase::Unreadable{record.recordID.recordName, profile, needed};
        }
        return CloudIncomingCase::Record{CloudRevisionRecord{revision(record, zone), needed}};
    }
    if (record.recordType == headRecordType) {
        const CloudHead value = head(record, zone);
        // A head is not held back by its needed version; the number is passed along for the caller
        // to judge. The archived system fields become the tag that a later save of this head
        // decodes.
        return CloudIncomingCase::Record{CloudHeadRecord{value.profileID, value.revisionID, needed, value.systemFields}};
    }
    return CloudIncomingCase::UnknownType{record.recordID.recordName};
}

ProfileRevision revision(const CloudRecord& record, const CloudZoneID& zone) {
    if (record.recordID.zoneID != zone) refuseRecord();
    if (record.recordType != revisionRecordType) refuseRecord();
    const std::optional<Uuid> id = uuidField(record, "revisionID");
    // The whole record ID is rebuilt from the parsed id and compared, so a revision filed under
    // another revision's name is refused.
    if (!id || record.recordID != recordIDFor(CloudFormat::revisionRecordPrefix, *id, zone)) refuseRecord();
    const std::optional<Uuid> profile = uuidField(record, "profileID");
    if (!profile) refuseRecord();
    const auto* parents = std::get_if<std::vector<std::string>>(record.field("parentIDs"));
    const std::string* device = text(record, "deviceID");
    const auto* created = std::get_if<CloudDate>(record.field("createdAt"));
    // An empty parent list passes here; only a missing field or one of another type is refused.
    if (!parents || !device || !created) refuseRecord();
    const std::optional<std::int64_t> schema = schemaNumber(record.field("schemaVersion"));
    const std::string* checksum = text(record, "checksum");
    const auto* asset = std::get_if<CloudAsset>(record.field("payload"));
    if (!schema || !checksum || !asset || !asset->file) refuseRecord();
    std::vector<Uuid> parentIDs;
    parentIDs.reserve(parents->size());
    for (const std::string& parent : *parents) {
        const std::optional<Uuid> parsed = Uuid::parse(parent);
        // One parent that does not parse refuses the whole record, so no revision comes back with
        // a shortened ancestry.
        if (!parsed) refuseRecord();
        parentIDs.push_back(*parsed);
    }
    ProfileRevision result;
    result.id = *id;
    result.parentIDs = std::move(parentIDs);
    result.profileID = *profile;
    result.deviceID = *device;
    result.createdAt = created->time;
    result.schemaVersion = *schema;
    // Left until the fields have passed, so a malformed record costs no file access.
    result.payload = readPayloadFile(*asset->file);
    // The checksum is computed from the bytes read, not copied from the record. Validation runs
    // before the two are compared, so a revision that breaks a rule reports that even when the
    // checksums differ as well.
    result.checksum = sha256Hex(result.payload);
    result.validate();
    if (*checksum != result.checksum) refuseRecord();
    return result;
}

CloudHead head(const CloudRecord& record, const CloudZoneID& zone) {
    if (record.recordID.zoneID != zone) refuseRecord();
    if (record.recordType != headRecordType) refuseRecord();
    const std::optional<Uuid> profile = uuidField(record, "profileID");
    if (!profile) refuseRecord();
    const std::optional<Uuid> revisionID = uuidField(record, "revisionID");
    if (!revisionID) refuseRecord();
    if (record.recordID != recordIDFor(CloudFormat::headRecordPrefix, *profile, zone)) refuseRecord();
    return CloudHead{*profile, *revisionID, encodeSystemFields(record.systemFields())};
}

CloudRecord record(const CloudRevisionRecord& value, const CloudZoneID& zone, const std::filesystem::path& assetDirectory) {
    const ProfileRevision& revision = value.revision;
    // Runs before the file is written, so an invalid revision leaves nothing in the asset folder.
    revision.validate();
    const std::filesystem::path file = assetDirectory / (revision.id.text() + ".json");
    writePayloadFile(file, revision.payload);
    CloudRecord out(std::string(revisionRecordType), recordIDFor(CloudFormat::revisionRecordPrefix, revision.id, zone));
    std::vector<std::string> parents;
    parents.reserve(revision.parentIDs.size());
    for (const Uuid& parent : revision.parentIDs) parents.push_back(parent.text());
    out.set("profileID", revision.profileID.text());
    out.set("revisionID", revision.id.text());
    out.set("parentIDs", std::move(parents));
    out.set("deviceID", revision.deviceID);
    out.set("createdAt", CloudDate{revision.createdAt});
    out.set("schemaVersion", revision.schemaVersion);
    out.set("checksum", revision.checksum);
    out.set("minimumReaderVersion", value.minimumReaderVersion);
    out.set("payload", CloudAsset{file});
    return out;
}

CloudRecord record(const CloudHeadRecord& value, const CloudZoneID& zone) {
    const CloudRecordID id = recordIDFor(CloudFormat::headRecordPrefix, value.profileID, zone);
    CloudRecord out(std::string(headRecordType), id);
    // An absent tag and an empty one both leave changeTag unset, which marks the record as new.
    if (value.tag && !value.tag->empty()) {
        const CloudSystemFields fields = decodeSystemFields(*value.tag);
        // The ID comparison includes the zone's name and owner, so a tag archived for the same
        // profile in another zone is refused.
        if (fields.recordType != headRecordType || fields.recordID != id) refuseRecord();
        out.changeTag = fields.changeTag;
    }
    out.set("profileID", value.profileID.text());
    out.set("revisionID", value.revisionID.text());
    out.set("minimumReaderVersion", value.minimumReaderVersion);
    return out;
}

}  // namespace RacerStorage::CloudRecordMapping
