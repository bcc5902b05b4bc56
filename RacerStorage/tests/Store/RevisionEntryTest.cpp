// Revision entries: the compressed round trip, lists of an independent writer, the plain
// JSON path, the size limit and damaged entries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using RavuzUzov::Uuid;

// Each field is picked to be hard to carry: two parents in a fixed order, a device name with a
// non-ASCII letter, a time with no short form and a payload that is not text. The checksum is
// computed from the payload, so the two agree until a test changes one of them.
ProfileRevision sampleRevision() {
    ProfileRevision revision;
    revision.id = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC96402");
    revision.parentIDs = {*Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC96401"),
                          *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC96403")};
    revision.profileID = *Uuid::parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    revision.deviceID = "Zoë's laptop";
    // The next double above 788918522.5, about 0.00000012 higher. A codec that rounds the time,
    // even far below a microsecond, returns a different value and fails the round trip.
    revision.createdAt = Timestamp{std::nextafter(788918522.5, 1e9)};
    revision.schemaVersion = 4;
    // The last three bytes make the payload invalid UTF-8: 0xFF never occurs there, and 0xC3 needs
    // a byte after it. A payload handled as a string on the way would not survive.
    revision.payload = concat({bytes(R"({"name":"Mia"})"), {0x00, 0xFF, 0xC3}});
    revision.checksum = sha256Hex(revision.payload);
    return revision;
}

// Wraps the bytes as they are, without checking that they form a property list, so the damage test
// can also pack other content behind a correct prefix and compression.
ByteVector entryOf(const ByteVector& list) { return concat({bytes("RR1"), Lzfse::encode(list)}); }

TEST(RevisionEntryTest, roundTripsEveryFieldExactly) {
    ProfileRevision root = sampleRevision();
    // A revision without parents covers the empty array.
    root.parentIDs.clear();
    ProfileRevision unchecked = sampleRevision();  // decoding does not validate
    unchecked.checksum = "not a checksum";
    unchecked.schemaVersion = 0;
    unchecked.payload.clear();
    for (const auto& revision : {sampleRevision(), root, unchecked}) {
        const ByteVector entry = encodeRevisionEntry(revision);
        ASSERT_TRUE(std::equal(entry.begin(), entry.begin() + 3, bytes("RR1").begin()));
        const ProfileRevision back = decodeRevisionEntry(entry);
        EXPECT_EQ(back, revision);
        // The bit patterns are compared, so the time must match to the last bit whatever equality
        // the timestamp type defines.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.createdAt.secondsSinceReference),
                  std::bit_cast<std::uint64_t>(revision.createdAt.secondsSinceReference));
    }
}

TEST(RevisionEntryTest, theListHoldsThePayloadAsRawDataAndTheTimeAsADate) {
    const ByteVector entry = encodeRevisionEntry(sampleRevision());
    // The three bytes skipped are the "RR1" prefix; the second argument caps the decompressed
    // size, here at 1 MiB.
    const auto list = BinaryPropertyList::decode(Lzfse::decode(std::span(entry).subspan(3), 1 << 20));
    EXPECT_EQ(*list.find("payload")->get<PropertyList::Data>(), sampleRevision().payload);
    EXPECT_TRUE(list.find("createdAt")->is<PropertyList::Date>());
    // One key for each field of the revision, so an added or dropped key fails here even if the
    // decoder would tolerate it.
    EXPECT_EQ(list.get<PropertyList::Dictionary>()->size(), 8u);
}

TEST(RevisionEntryTest, readsTheListsOfAnIndependentWriter) {
    const auto expected = nlohmann::json::parse(readFile(testdata("bplist/expected.json")));
    for (const auto& [name, fields] : expected.items()) {
        SCOPED_TRACE(name);
        // Each key of the JSON file is also the stem of a list file; the list is stored bare there
        // and gets its prefix and compression here.
        const ProfileRevision revision = decodeRevisionEntry(entryOf(readFile(testdata("bplist/" + name + ".bplist"))));
        EXPECT_EQ(revision.id.text(), fields["id"].get<std::string>());
        EXPECT_EQ(revision.parentIDs.size(), fields["parentIDs"].size());
        EXPECT_EQ(revision.profileID.text(), fields["profileID"].get<std::string>());
        EXPECT_EQ(revision.deviceID, fields["deviceID"].get<std::string>());
        EXPECT_EQ(revision.createdAt.secondsSinceReference, fields["createdAt"].get<double>());
        EXPECT_EQ(revision.schemaVersion, fields["schemaVersion"].get<std::int64_t>());
        // The expected file holds the payload's digest instead of its bytes.
        EXPECT_EQ(sha256Hex(revision.payload), fields["payloadSHA256"].get<std::string>());
        EXPECT_EQ(revision.checksum, fields["checksum"].get<std::string>());
        // Decoding accepts a wrong checksum, so consistency has to be asked for separately.
        EXPECT_NO_THROW(revision.validate());
    }
}

TEST(RevisionEntryTest, entriesWithoutThePrefixArePlainJson) {
    // The payload is base64 here: "e30=" stands for the two bytes "{}". The checksum "abc" is no
    // digest, which this path accepts too.
    const std::string json = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC96401","parentIDs":[],)"
                             R"("profileID":"0F8FAD5B-D9CB-469F-A165-70867728950E","deviceID":"device-1",)"
                             R"("createdAt":788918461.25,"schemaVersion":4,"payload":"e30=","checksum":"abc"})";
    const ProfileRevision revision = decodeRevisionEntry(bytes(json));
    EXPECT_EQ(revision.id.text(), "6F9619FF-8B86-D011-B42D-00C04FC96401");
    EXPECT_EQ(revision.createdAt.secondsSinceReference, 788918461.25);
    EXPECT_EQ(revision.payload, bytes("{}"));
    EXPECT_EQ(decodeRevisionEntry(bytes(Json::encodeText(sampleRevision()))), sampleRevision());
}

TEST(RevisionEntryTest, damagedEntriesFailWithTheDecodersError) {
    auto list = *PropertyList::dictionary({{"id", "6F9619FF-8B86-D011-B42D-00C04FC96401"}});
    // Builds a complete list and swaps the value of one field. A key that matches none leaves the
    // list intact.
    const auto withField = [](std::string key, PropertyList value) {
        PropertyList::Dictionary fields{{"id", "6F9619FF-8B86-D011-B42D-00C04FC96401"},
                                        {"parentIDs", PropertyList(PropertyList::Array{})},
                                        {"profileID", "0F8FAD5B-D9CB-469F-A165-70867728950E"},
                                        {"deviceID", "d"},
                                        {"createdAt", PropertyList::Date{1}},
                                        {"schemaVersion", 4},
                                        {"payload", PropertyList::Data{1}},
                                        {"checksum", "c"}};
        for (auto& field : fields) {
            if (field.first == key) field.second = std::move(value);
        }
        return entryOf(BinaryPropertyList::encode(*PropertyList::dictionary(std::move(fields))));
    };
    // The unchanged list must decode; otherwise the failures below could come from the helper and
    // not from the swapped field.
    ASSERT_NO_THROW(decodeRevisionEntry(withField("", {})));
    const std::string json = Json::encodeText(sampleRevision());

    EXPECT_THROW(decodeRevisionEntry(bytes("RR1")), LzfseError);
    // Once the prefix is there, the rest must be compressed: valid JSON behind it is not tried as
    // JSON.
    EXPECT_THROW(decodeRevisionEntry(concat({bytes("RR1"), bytes(json)})), LzfseError);
    EXPECT_THROW(decodeRevisionEntry(entryOf(bytes(json))), PropertyListError);
    EXPECT_THROW(decodeRevisionEntry(entryOf(BinaryPropertyList::encode(list))), PropertyListError);
    EXPECT_THROW(decodeRevisionEntry(entryOf(BinaryPropertyList::encode(PropertyList(PropertyList::Array{})))),
                 PropertyListError);
    // A real number is refused where a date belongs, although both carry a double.
    EXPECT_THROW(decodeRevisionEntry(withField("createdAt", 1.0)), PropertyListError);
    EXPECT_THROW(decodeRevisionEntry(withField("id", "not a uuid")), PropertyListError);
    EXPECT_THROW(decodeRevisionEntry(withField("parentIDs", PropertyList(PropertyList::Array{7}))), PropertyListError);
    // The base64 text that the JSON form uses is not accepted in a list, which needs raw data.
    EXPECT_THROW(decodeRevisionEntry(withField("payload", "e30=")), PropertyListError);
    // Anything that does not start with the full prefix goes to the JSON decoder, including
    // entries shorter than three bytes.
    for (const auto& shortEntry : {bytes(""), bytes("R"), bytes("RR"), bytes("RR2{}")}) {
        EXPECT_THROW(decodeRevisionEntry(shortEntry), Json::DecodeError);
    }
}

TEST(RevisionEntryTest, theDecompressedListMayReachTheLimitButNotPassIt) {
    // A revision whose list is exactly `size` bytes: the list grows byte for byte with the
    // payload once the payload's count has its widest form.
    const auto revisionOfListSize = [](std::size_t size) {
        ProfileRevision revision = sampleRevision();
        // A first payload of `size` bytes only measures the overhead. If the list came to size +
        // 400, the payload would shrink by 400 and the list would be exactly `size`. This holds
        // only while both payload lengths need equally wide counts and offsets, and `size` must
        // exceed the overhead or the unsigned subtraction wraps.
        revision.payload.assign(size, 0);
        const std::size_t overhead = BinaryPropertyList::encode(*PropertyList::dictionary({
            {"id", revision.id.text()}, {"parentIDs", PropertyList(PropertyList::Array{revision.parentIDs[0].text(),
                                                                                       revision.parentIDs[1].text()})},
            {"profileID", revision.profileID.text()}, {"deviceID", revision.deviceID},
            {"createdAt", revision.createdAt}, {"schemaVersion", revision.schemaVersion},
            {"payload", revision.payload}, {"checksum", revision.checksum}})).size() - size;
        revision.payload.resize(size - overhead);
        return revision;
    };
    const ProfileRevision atLimit = revisionOfListSize(revisionEntryListLimit);
    const ByteVector entry = encodeRevisionEntry(atLimit);
    // Decompressed without a cap to confirm the real size, since the helper builds its list
    // separately from the encoder.
    ASSERT_EQ(Lzfse::decode(std::span(entry).subspan(3), SIZE_MAX).size(), revisionEntryListLimit);
    EXPECT_EQ(decodeRevisionEntry(entry), atLimit);

    // Encoding does not enforce the limit; the refusal comes from decoding.
    const ByteVector over = encodeRevisionEntry(revisionOfListSize(revisionEntryListLimit + 1));
    ASSERT_EQ(Lzfse::decode(std::span(over).subspan(3), SIZE_MAX).size(), revisionEntryListLimit + 1);
    // Caught by hand because the error's value matters, not just its type.
    try {
        (void)decodeRevisionEntry(over);
        ADD_FAILURE() << "decoded past the limit";
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::payloadLimit());
    }
}

}  // namespace
}  // namespace RacerStorage
