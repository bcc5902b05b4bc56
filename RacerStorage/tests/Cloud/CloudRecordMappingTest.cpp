// Revisions and heads as sync-server records and back: the record format and every way a
// fetched record can fail to be one of ours.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "OrreryCore/FileError.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StableUUID.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
namespace Mapping = CloudRecordMapping;
using RavuzUzov::Uuid;

// The three identifiers differ only in their last digit, so a mapping that mixed up revision,
// parent and profile would fail the comparisons.
const Uuid revisionID = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000000A");
const Uuid parentID = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000000B");
const Uuid profileID = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000000C");
const CloudZoneID zone{"RacerProfiles-v1", "https://sync.example/userdb-616c696365"};

// Builds a revision that passes every check of the mapping. The size must be at least 1, because
// the first and last bytes are written without a check; the default of 2 gives "{}", and larger
// sizes are filled with spaces between the braces.
ProfileRevision sampleRevision(std::size_t payloadBytes = 2) {
    ProfileRevision r;
    r.id = revisionID;
    r.parentIDs = {parentID};
    r.profileID = profileID;
    r.deviceID = "0A1B2C3D-0000-4000-8000-0000000000FF|Linux";
    r.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(1'797'000'000.125);
    r.schemaVersion = 4;
    r.payload.assign(payloadBytes, ' ');
    r.payload.front() = '{';
    r.payload.back() = '}';
    // Must follow the last change to the payload, or the checksum would not match it.
    r.checksum = sha256Hex(r.payload);
    return r;
}

// Throws, and so fails the test, when the incoming record is of another case.
CloudIncomingCase::Unreadable unreadable(const CloudIncoming& incoming) {
    return std::get<CloudIncomingCase::Unreadable>(incoming);
}

// Each test gets a folder of its own, where building a revision record writes its payload file;
// the record refers to that file, so it must outlive the reading.
class CloudRecordMappingTest : public ::testing::Test {
protected:
    OrreryCore::Testing::TestFolder folder_;
    CloudRecord revisionRecord(const ProfileRevision& revision = sampleRevision(), std::int64_t reader = 4) {
        return Mapping::record(CloudRevisionRecord{revision, reader}, zone, folder_.path());
    }
    // Checks the exact error, since callers tell a malformed record from a revision that breaks a
    // rule. An exception of another type escapes and fails the test.
    static void expectInvalidRecord(const CloudRecord& record) {
        try {
            (void)Mapping::incoming(record, zone);
            FAIL() << "read";
        } catch (const CloudSyncError& error) {
            EXPECT_EQ(error, CloudSyncError::invalidRecord());
        }
    }
};

TEST_F(CloudRecordMappingTest, ARevisionRoundTripsThroughItsRecordAndPayloadFile) {
    const ProfileRevision revision = sampleRevision();
    const CloudRecord record = revisionRecord(revision, 5);
    EXPECT_EQ(record.recordType, "RacerRevisionV1");
    EXPECT_EQ(record.recordID, (CloudRecordID{"revision-0A1B2C3D-0000-4000-8000-00000000000A", zone}));
    std::vector<std::string> keys;
    for (const auto& field : record.fields) keys.push_back(field.first);
    // The comparison includes the order, so moving or adding a field in the builder fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"profileID", "revisionID", "parentIDs", "deviceID", "createdAt",
                                              "schemaVersion", "checksum", "minimumReaderVersion", "payload"}));
    // Reading takes the payload from the file, so this covers both the fields and the bytes on
    // disk.
    EXPECT_EQ(Mapping::incoming(record, zone), CloudIncoming(CloudIncomingCase::Record{CloudRevisionRecord{revision, 5}}));

    // Built again: one file named by the revision, holding the payload.
    (void)revisionRecord(revision, 5);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_.path())) files.push_back(entry.path().filename());
    // The second build must replace the first file; a fresh name for each build would leave two
    // here.
    ASSERT_EQ(files, std::vector<fs::path>{"0A1B2C3D-0000-4000-8000-00000000000A.json"});
    std::ifstream in(folder_.path() / files[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{}");
}

// A revision that needs a newer reader may have a format this one cannot judge, so it is reported
// as unreadable before its other fields can make it invalid.
TEST_F(CloudRecordMappingTest, NeededReaderVersionSortsRevisionsBeforeAnythingElseIsRead) {
    // Neither the name nor the missing fields would pass as a revision, yet the result is
    // unreadable and not an error.
    CloudRecord bare("RacerRevisionV1", CloudRecordID{"revision-anything", zone});
    // 10 is held back, while 9 in the table below still reads.
    bare.set("minimumReaderVersion", std::int64_t{10});
    bare.set("profileID", profileID.text());
    EXPECT_EQ(unreadable(Mapping::incoming(bare, zone)), (CloudIncomingCase::Unreadable{"revision-anything", profileID, 10}));
    bare.set("profileID", std::string("not a uuid"));
    // The profile is extra information here: if it does not parse it is left out, and the record
    // is still held back.
    EXPECT_EQ(unreadable(Mapping::incoming(bare, zone)).profileID, std::nullopt);
    // Beyond the 64-bit range: the largest version, never a conversion.
    bare.set("minimumReaderVersion", 1e30);
    // Converting 1e30 to a 64-bit integer is undefined in C++, so the value has to be capped
    // before any conversion.
    EXPECT_EQ(unreadable(Mapping::incoming(bare, zone)).minimumReaderVersion, INT64_MAX);

    struct Case {
        std::optional<CloudFieldValue> stored;
        std::int64_t read;
    };
    // A missing, zero, negative or non-numeric version counts as 1, so any reader may take it. 9.7
    // is cut to 9 and so stays readable; rounding it up to 10 would hold the record back.
    for (const Case& c : {Case{std::int64_t{9}, 9}, Case{std::nullopt, 1}, Case{std::int64_t{0}, 1}, Case{std::int64_t{-5}, 1},
                          Case{-1e30, 1}, Case{std::string("12"), 1}, Case{9.7, 9}}) {
        CloudRecord record = revisionRecord();
        // The built record already has the field, so the missing case has to take it out.
        if (c.stored) record.set("minimumReaderVersion", *c.stored);
        else std::erase_if(record.fields, [](const auto& f) { return f.first == "minimumReaderVersion"; });
        const CloudIncoming incoming = Mapping::incoming(record, zone);
        const auto& read = std::get<CloudIncomingCase::Record>(incoming);
        EXPECT_EQ(std::get<CloudRevisionRecord>(read.value).minimumReaderVersion, c.read) << c.read;
    }
}

// A head needing version 50 still comes through as a record, where a revision would be held back
// from 10 on; the number is passed along with the value.
TEST_F(CloudRecordMappingTest, HeadsAreNeverHeldBackHereAndOtherTypesAreUnknown) {
    const CloudRecord head = Mapping::record(CloudHeadRecord{profileID, revisionID, 50, std::nullopt}, zone);
    const CloudIncoming sorted = Mapping::incoming(head, zone);
    const auto& value = std::get<CloudHeadRecord>(std::get<CloudIncomingCase::Record>(sorted).value);
    EXPECT_EQ(value.minimumReaderVersion, 50);
    EXPECT_EQ(value.revisionID, revisionID);
    // The head was built without a tag, but reading supplies one from the record, and it decodes
    // to the same record identifier.
    ASSERT_TRUE(value.tag);
    EXPECT_EQ(decodeSystemFields(*value.tag).recordID, head.recordID);

    CloudRecord other("Postcard", CloudRecordID{"postcard-1", zone});
    other.set("minimumReaderVersion", std::int64_t{99});
    // The type is looked at before the needed version: 99 does not turn a foreign record into an
    // unreadable one.
    EXPECT_EQ(Mapping::incoming(other, zone), CloudIncoming(CloudIncomingCase::UnknownType{"postcard-1"}));
}

// Every case starts from a valid record and changes one thing, so the error can come only from
// that change.
TEST_F(CloudRecordMappingTest, MalformedRevisionRecordsAreInvalidRecords) {
    // Each call builds a new record and edits that one, so no edit leaks into the next case; the
    // payload file they share is not changed.
    const auto edited = [&](auto edit) {
        CloudRecord record = revisionRecord();
        edit(record);
        return record;
    };
    // Both halves of the zone must match, the name and the database. The record name must be the
    // exact upper-case form and agree with the revision field. Types are not converted: a date or
    // number that arrives as text is refused, and so is a number too large for 64 bits.
    const std::vector<std::pair<const char*, CloudRecord>> cases = {
        {"another zone", edited([](CloudRecord& r) { r.recordID.zoneID.zoneName = "Other"; })},
        {"another database", edited([](CloudRecord& r) { r.recordID.zoneID.owner = "https://elsewhere/userdb-00"; })},
        {"lower-case name", edited([](CloudRecord& r) { r.recordID.recordName = "revision-0a1b2c3d-0000-4000-8000-00000000000a"; })},
        {"names another revision", edited([](CloudRecord& r) { r.set("revisionID", parentID.text()); })},
        {"parent not a uuid", edited([](CloudRecord& r) { r.set("parentIDs", std::vector<std::string>{"x"}); })},
        {"parents not a list", edited([](CloudRecord& r) { r.set("parentIDs", parentID.text()); })},
        {"device missing", edited([](CloudRecord& r) { std::erase_if(r.fields, [](auto& f) { return f.first == "deviceID"; }); })},
        {"date as text", edited([](CloudRecord& r) { r.set("createdAt", std::string("2026-01-01T00:00:00.000Z")); })},
        {"schema as text", edited([](CloudRecord& r) { r.set("schemaVersion", std::string("4")); })},
        {"schema beyond 64 bits", edited([](CloudRecord& r) { r.set("schemaVersion", 1e30); })},
        {"upper-case checksum", edited([](CloudRecord& r) {
             std::string upper = sampleRevision().checksum;
             // The digits stand for the same hash, but the checksum is taken as exact text in
             // lower case.
             for (char& c : upper) c = static_cast<char>(std::toupper(c));
             r.set("checksum", upper);
         })},
        {"payload without file", edited([](CloudRecord& r) { r.set("payload", CloudAsset{}); })},
    };
    for (const auto& [name, record] : cases) {
        SCOPED_TRACE(name);
        try {
            (void)Mapping::revision(record, zone);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const CloudSyncError& error) {
            EXPECT_EQ(error, CloudSyncError::invalidRecord());
        }
    }
    // Sorting an incoming record throws for a foreign zone as well, and does not report it as
    // unreadable or unknown.
    expectInvalidRecord(cases[0].second);
}

TEST_F(CloudRecordMappingTest, PayloadSizesAndRevisionRulesAreCheckedOnTheFile) {
    CloudRecord record = revisionRecord();
    // An empty list is valid and means a revision without parents; only a missing or wrongly typed
    // list is an error.
    record.set("parentIDs", std::vector<std::string>{});
    EXPECT_TRUE(Mapping::revision(record, zone).parentIDs.empty());
    // A fraction is cut off, so 2.7 reads as 2, unlike 1e30, which is refused for its size.
    record.set("schemaVersion", 2.7);
    EXPECT_EQ(Mapping::revision(record, zone).schemaVersion, 2);

    const fs::path file = folder_.path() / "payload.json";
    // The file has a name of its own because building the record writes the standard payload file,
    // and the asset is pointed at this one afterwards.
    const auto withPayload = [&](std::size_t bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(bytes, ' ');
        CloudRecord r = revisionRecord();
        r.set("payload", CloudAsset{file});
        return r;
    };
    // An empty payload and one byte more than 8 MiB (8'388'608) are both refused.
    for (std::size_t size : {std::size_t{0}, std::size_t{8'388'609}}) {
        EXPECT_THROW((void)Mapping::revision(withPayload(size), zone), CloudSyncError) << size;
    }
    // The largest payload reads when its checksum matches.
    const ProfileRevision largest = sampleRevision(8'388'608);
    EXPECT_EQ(Mapping::revision(revisionRecord(largest), zone).payload.size(), 8'388'608u);

    // A well-formed record with a revision that breaks a rule.
    CloudRecord longDevice = revisionRecord();
    // The field has the right type, so the record counts as well formed; it is the revision's own
    // rules that refuse 200 characters, hence the different error below.
    longDevice.set("deviceID", std::string(200, 'd'));
    try {
        (void)Mapping::revision(longDevice, zone);
        FAIL();
    } catch (const CloudSyncError& error) {
        EXPECT_EQ(error, CloudSyncError::invalidRevision());
    }
    // A missing payload file is the file system's error, unchanged.
    CloudRecord gone = revisionRecord();
    gone.set("payload", CloudAsset{folder_.path() / "missing.json"});
    // Kept apart from the sync errors so that a local file problem is not taken for a bad record
    // on the server.
    EXPECT_THROW((void)Mapping::revision(gone, zone), OrreryCore::FileError);
}

TEST_F(CloudRecordMappingTest, BuildingARevisionChecksItFirstAndLeavesNoFileOnFailure) {
    ProfileRevision broken = sampleRevision();
    // Well formed at 64 digits, but not the payload's hash.
    broken.checksum = std::string(64, '0');
    EXPECT_THROW((void)revisionRecord(broken), CloudSyncError);
    // The check has to come before the write; otherwise a refused revision would leave its payload
    // file behind.
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    // The folder does not exist and is not created, so the file system's error comes through.
    EXPECT_THROW((void)Mapping::record(CloudRevisionRecord{sampleRevision(), 1}, zone, folder_.path() / "absent"),
                 OrreryCore::FileError);
}

// A head's tag carries the server's version of that head, so a later write can say which version
// it replaces; used on another head it would name the wrong record.
TEST_F(CloudRecordMappingTest, AHeadTagMustNameThisVeryHeadRecord) {
    const CloudRecord fresh = Mapping::record(CloudHeadRecord{profileID, revisionID, 1, std::nullopt}, zone);
    EXPECT_EQ(fresh.changeTag, std::nullopt);
    // An empty tag counts as no tag, giving a record without a change tag.
    EXPECT_EQ(Mapping::record(CloudHeadRecord{profileID, revisionID, 1, Bytes{}}, zone), fresh);

    CloudRecord onServer = fresh;
    // Stands in for the version the server assigns when it stores the head.
    onServer.changeTag = "3-abc";
    const CloudHead read = Mapping::head(onServer, zone);
    // The head moves on to another revision but keeps the tag it was read with, so the update
    // still names version 3-abc.
    const CloudRecord again = Mapping::record(CloudHeadRecord{profileID, parentID, 1, read.systemFields}, zone);
    EXPECT_EQ(again.changeTag, "3-abc");

    const Uuid otherProfile = *Uuid::parse("0A1B2C3D-0000-4000-8000-0000000000DD");
    const CloudRecord otherHead = Mapping::record(CloudHeadRecord{otherProfile, revisionID, 1, std::nullopt}, zone);
    const Bytes otherTag = Mapping::head(otherHead, zone).systemFields;
    // This tag is valid in itself but belongs to another profile's head; the next one is an object
    // that names no record. Both are refused while building, before anything could be sent.
    EXPECT_THROW((void)Mapping::record(CloudHeadRecord{profileID, revisionID, 1, otherTag}, zone), CloudSyncError);
    EXPECT_THROW((void)Mapping::record(CloudHeadRecord{profileID, revisionID, 1, Bytes{'{', '}'}}, zone), CloudSyncError);

    CloudRecord misnamed = fresh;
    // The name now points to one profile while the record's contents still describe the other, and
    // neither is preferred.
    misnamed.recordID.recordName = "head-" + otherProfile.text();
    EXPECT_THROW((void)Mapping::head(misnamed, zone), CloudSyncError);
}

}  // namespace
}  // namespace RacerStorage
