// Records as the sync server's documents: what is sent, what is read back, and the
// numbers and dates the documents carry.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Cloud/CloudDocument.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Timestamp;
using RavuzUzov::Uuid;
namespace Json = RavuzUzov::Json;

const std::string database = "http://127.0.0.1:5984/userdb-616c696365";
// A document carries only the zone's name, so the database address is handed in again whenever a
// document is read back into a record.
const CloudZoneID documentZone{"RacerProfiles-v1", database};

// Equality here is exact, so a date text that lost or rounded a millisecond would fail.
TEST(CloudDocumentDates, AreMillisecondTextsThatReadBackToTheSameTime) {
    EXPECT_EQ(CloudDocument::dateText(Timestamp::fromUnixSeconds(0)), "1970-01-01T00:00:00.000Z");
    // The store floors its times to milliseconds this way; such a time survives the trip exactly.
    for (double unix : {1'797'000'000.125, 1'700'000'000.123, 951'782'400.999, 253'402'300'799.999}) {
        // The floor comes before the comparison because the text holds three decimals and nothing
        // finer. The samples include 951'782'400, which is a leap day, and 253'402'300'799.999,
        // the last millisecond that still has a four-digit year.
        const Timestamp time = Timestamp::fromUnixSeconds(std::floor(unix * 1000.0) / 1000.0);
        EXPECT_EQ(CloudDocument::parseDate(CloudDocument::dateText(time)), time) << CloudDocument::dateText(time);
    }
    // 2000 is divisible by 400, so it has a 29 February although it is a century year; the half
    // second must be padded to .500.
    EXPECT_EQ(CloudDocument::dateText(Timestamp::fromUnixSeconds(951'782'400.5)), "2000-02-29T00:00:00.500Z");
    // Parsing takes one exact form. Refused in turn are a day the month lacks, hour 24, missing
    // milliseconds, a space for the T, a time before 1970 and an offset in place of Z.
    for (const char* bad : {"2026-02-30T00:00:00.000Z", "2026-01-01T24:00:00.000Z", "2026-01-01T00:00:00Z",
                            "2026-01-01 00:00:00.000Z", "1969-12-31T23:59:59.999Z", "2026-01-01T00:00:00.000+00:00"}) {
        EXPECT_EQ(CloudDocument::parseDate(bad), std::nullopt) << bad;
    }
}

// Follows one revision through the whole path: record, document text, the server's altered copy,
// record again and finally the revision. The last comparison covers the entire value, so a field
// dropped at any step shows up there.
TEST(CloudDocumentRecords, ARevisionRecordTravelsWholeWithItsPayloadInline) {
    OrreryCore::Testing::TestFolder folder;
    ProfileRevision revision;
    revision.id = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000000A");
    revision.profileID = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000000C");
    revision.deviceID = "Linux";
    revision.createdAt = Timestamp::fromUnixSeconds(1'797'000'000.125);
    revision.schemaVersion = 4;
    revision.payload = {'{', '"', 'a', '"', ':', '1', '}'};
    revision.checksum = sha256Hex(revision.payload);
    const CloudRecord record = CloudRecordMapping::record(CloudRevisionRecord{revision, 3}, documentZone, folder.path());

    const Json::Value document = Json::parse(CloudDocument::documentText(record));
    EXPECT_EQ(document["_id"], "revision-0A1B2C3D-0000-4000-8000-00000000000A");
    EXPECT_FALSE(document.contains("_rev"));  // a create
    EXPECT_EQ(document["type"], "RacerRevisionV1");
    EXPECT_EQ(document["zone"], "RacerProfiles-v1");
    EXPECT_EQ(document["createdAt"], "2026-12-11T14:40:00.125Z");
    EXPECT_EQ(document["schemaVersion"], 4);
    // The payload's 7 bytes become 12 base64 characters: two full groups of three, then one byte
    // left over, which gives the two padding signs.
    EXPECT_EQ(document["_attachments"]["payload"]["data"], "eyJhIjoxfQ==");
    // The payload must appear only as an attachment and not a second time as an ordinary field.
    EXPECT_FALSE(document.contains("payload"));

    // What the server returns: the same document with its revision and an attachment stub.
    Json::Value returned = document;
    returned["_rev"] = "1-abc";
    // A stub gives the attachment's length but no data, so the payload can come only from the
    // downloaded file passed to the reader below.
    returned["_attachments"]["payload"] = Json::Value{{"stub", true}, {"length", 7}};
    const std::filesystem::path downloaded = folder.path() / "downloaded";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the record is read.
    std::ofstream(downloaded, std::ios::binary) << R"({"a":1})";
    const CloudRecord read = CloudDocument::record(returned, database, downloaded);
    EXPECT_EQ(read.changeTag, "1-abc");
    // The identifiers match only if the zone is put together from the document's zone name and the
    // database argument.
    EXPECT_EQ(read.recordID, record.recordID);
    EXPECT_EQ(CloudRecordMapping::revision(read, documentZone), revision);
}

// The contents are 1, 2, 3 and 11 bytes long, so the last base64 group is left with one byte, two
// bytes and none; each kind of padding is covered.
TEST(CloudDocumentRecords, AttachedFilesOfEveryLengthReadBackAsTheirBytes) {
    OrreryCore::Testing::TestFolder folder;
    for (const std::string content : {"{", "{}", "{ }", "{\"b\":[1,2]}"}) {
        const auto file = folder.path() / "payload";
        // Every round reuses the same path, so the old content must be cut off before the new is
        // written.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        CloudRecord record("RacerRevisionV1", CloudRecordID{"revision-x", documentZone});
        record.set("deviceID", std::string("Linux"));
        record.set("payload", CloudAsset{file});
        const Json::Value document = Json::parse(CloudDocument::documentText(record));
        EXPECT_EQ(document["deviceID"], "Linux");
        const auto bytes = StorageCodec::decodeBase64(document["_attachments"]["payload"]["data"].get<std::string>());
        // Decoding yields nothing for bad base64, so this must stop the test before the bytes are
        // dereferenced below.
        ASSERT_TRUE(bytes) << content;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    }
}

TEST(CloudDocumentRecords, NumbersAndOddFieldsReadAsTheMappingExpects) {
    const std::string text = R"({"_id":"revision-x","_rev":"2-b","type":"RacerRevisionV1","zone":"Z",
        "big":1e30,"huge":18446744073709551615,"small":-3,"real":2.7,"flag":true,"nested":{"a":1},
        "mixed":["a",1],"texts":["a","b"],"createdAt":"not a date"})";
    // No payload was downloaded here, and a record can be read without one.
    const CloudRecord read = CloudDocument::recordFromText(text, database, std::nullopt);
    EXPECT_EQ(read.recordID.zoneID, (CloudZoneID{"Z", database}));
    EXPECT_EQ(std::get<double>(*read.field("big")), 1e30);
    // This is one below 2 to the 64th and does not fit a signed 64-bit integer, so it reads as a
    // double; the expected literal rounds to the same double.
    EXPECT_EQ(std::get<double>(*read.field("huge")), 18446744073709551615.0);
    EXPECT_EQ(std::get<std::int64_t>(*read.field("small")), -3);
    EXPECT_EQ(std::get<double>(*read.field("real")), 2.7);
    EXPECT_EQ(std::get<std::vector<std::string>>(*read.field("texts")), (std::vector<std::string>{"a", "b"}));
    // A date that does not parse stays as text instead of failing the whole record; the record
    // mapping refuses it later because the field is not a date.
    EXPECT_EQ(std::get<std::string>(*read.field("createdAt")), "not a date");
    // Booleans, objects and mixed lists have no field type, so they are dropped without an error.
    // The identifier, type and zone go into the record itself and are not repeated as fields.
    for (const char* absent : {"flag", "nested", "mixed", "_id", "type", "zone"}) EXPECT_EQ(read.field(absent), nullptr) << absent;

    // In turn: no identifier, a revision that is a number, a list in place of an object, text that
    // is not JSON, and no zone.
    for (const char* bad : {R"({"_rev":"1-a","type":"T","zone":"Z"})", R"({"_id":"a","_rev":1,"type":"T","zone":"Z"})",
                            R"([1,2])", "not json", R"({"_id":"a","_rev":"1","type":"T"})"}) {
        EXPECT_THROW((void)CloudDocument::recordFromText(bad, database, std::nullopt), CloudSyncError) << bad;
    }
}

// The record accepts such a field when it is set; the refusal comes when the document is built,
// where the name would collide with the document's own.
TEST(CloudDocumentRecords, FieldNamesTheDocumentKeepsForItselfAreRefused) {
    for (const char* reserved : {"_deleted", "type", "zone"}) {
        CloudRecord record("RacerHeadV1", CloudRecordID{"head-x", documentZone});
        record.set(reserved, std::string("x"));
        EXPECT_THROW((void)CloudDocument::documentText(record), CloudSyncError) << reserved;
    }
    CloudRecord head("RacerHeadV1", CloudRecordID{"head-x", documentZone});
    head.changeTag = "4-d";
    // The change tag goes out as the document's revision, which tells the server which version
    // this write replaces.
    EXPECT_EQ(Json::parse(CloudDocument::documentText(head))["_rev"], "4-d");
}

}  // namespace
}  // namespace RacerStorage
