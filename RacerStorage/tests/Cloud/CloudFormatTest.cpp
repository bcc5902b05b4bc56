// The cloud records' vocabulary: record names, stable identifiers and the record values.

#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudRecords.h"
#include "RacerStorage/Profile/StableUUID.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;

// The digits include letters, so the tests below can tell upper case from lower case.
const Uuid someID = *Uuid::parse("6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81");

TEST(CloudRecordNames, AreThePrefixAndTheUpperCaseUUID) {
    EXPECT_EQ(CloudFormat::revisionRecordName(Uuid()), "revision-00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(CloudFormat::headRecordName(Uuid()), "head-00000000-0000-0000-0000-000000000000");
    // A UUID text has 36 characters: with the 9 of "revision-" that makes 45, and with the 5 of
    // "head-" 41.
    EXPECT_EQ(CloudFormat::revisionRecordName(someID).size(), 45u);
    EXPECT_EQ(CloudFormat::headRecordName(someID).size(), 41u);
    EXPECT_EQ(CloudFormat::revisionID(CloudFormat::revisionRecordName(someID)), someID);
    EXPECT_EQ(CloudFormat::profileID(CloudFormat::headRecordName(someID)), someID);
}

TEST(CloudRecordNames, ReadOnlyAnExactPrefixAndAUUIDTextAlone) {
    // Reading accepts lower-case digits although names are written in upper case, so a name that
    // parses is not yet proof of the exact written form.
    EXPECT_EQ(CloudFormat::profileID("head-6f1c2a34-8b7d-4e21-9c3a-2b4d5e6f7a81"), someID);
    // Nothing is trimmed or guessed: the prefix's case counts, as do stray spaces, braces and
    // missing hyphens, and a revision's name is no head's name.
    for (const char* name : {"Head-6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81", "head-", "head",
                             "head-6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81 ", " head-6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81",
                             "head-{6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81}", "head-6F1C2A348B7D4E219C3A2B4D5E6F7A81",
                             "revision-6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81", ""}) {
        EXPECT_FALSE(CloudFormat::profileID(name)) << name;
    }
    EXPECT_FALSE(CloudFormat::revisionID("Revision-6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81"));
    EXPECT_FALSE(CloudFormat::revisionID("head-6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81"));
}

TEST(StableUUID, FollowsTheDefinitionsVectors) {
    // These are the first 16 bytes of the SHA-256 of the text, with two digits overwritten: for
    // "abc" the digest's CFEA becomes 5FEA to mark version 5, and 4141 becomes 8141 to mark the
    // variant.
    EXPECT_EQ(stableUUID({"abc"}).text(), "BA7816BF-8F01-5FEA-8141-40DE5DAE2223");
    EXPECT_EQ(stableUUID({}).text(), "E3B0C442-98FC-5C14-9AFB-F4C8996FB924");
    EXPECT_EQ(stableUUID({""}).text(), "E3B0C442-98FC-5C14-9AFB-F4C8996FB924");
    // The strings are joined with a line break before hashing, so where one ends and the next
    // begins changes the result.
    EXPECT_NE(stableUUID({"a", "bc"}), stableUUID({"ab", "c"}));
    EXPECT_EQ(stableUUID({"a", "bc"}), stableUUID({"a\nbc"}));  // nothing is escaped
    for (const auto& strings : std::vector<std::vector<std::string>>{{"x"}, {"racer-set-aside-copy-v1", "a", "b"}}) {
        const auto text = stableUUID(strings).text();
        // In the hyphenated text, position 14 is the version digit and position 19 the variant
        // digit, which must be 8, 9, A or B.
        EXPECT_EQ(text[14], '5') << text;
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
    }
}

// Comparison keeps a missing tag and an empty one apart, although the mapping builds the same
// fresh record from either.
TEST(CloudRecords, HeadTagsTellAbsentFromEmpty) {
    const CloudHeadRecord absent{someID, Uuid(), 2, std::nullopt};
    auto empty = absent;
    empty.tag = Bytes{};
    auto tagged = absent;
    tagged.tag = Bytes{1, 2};
    auto otherTag = absent;
    otherTag.tag = Bytes{1, 3};
    EXPECT_EQ(absent, absent);
    EXPECT_NE(absent, empty);
    EXPECT_NE(empty, tagged);
    EXPECT_NE(tagged, otherTag);
    // Built separately with the same bytes, so tags must compare by content.
    EXPECT_EQ(tagged, (CloudHeadRecord{someID, Uuid(), 2, Bytes{1, 2}}));
    auto otherVersion = tagged;
    otherVersion.minimumReaderVersion = 3;
    EXPECT_NE(tagged, otherVersion);
}

TEST(CloudRecords, ValuesAndIncomingRecordsCompareByCaseAndPayload) {
    ProfileRevision revision;
    revision.id = someID;
    revision.profileID = Uuid();
    // The revision is only partly filled in: wrapping and comparing values does not check the
    // revision's rules.
    const CloudRecordValue revisionValue = CloudRevisionRecord{revision, 4};
    const CloudRecordValue headValue = CloudHeadRecord{someID, someID, 4, std::nullopt};
    EXPECT_EQ(recordName(revisionValue), CloudFormat::revisionRecordName(someID));
    EXPECT_EQ(recordName(headValue), CloudFormat::headRecordName(someID));
    EXPECT_NE(revisionValue, headValue);
    // The two differ only in the needed reader version, which therefore takes part in the
    // comparison.
    EXPECT_NE(revisionValue, CloudRecordValue(CloudRevisionRecord{revision, 5}));

    using namespace CloudIncomingCase;
    const CloudIncoming record = Record{revisionValue};
    const CloudIncoming unreadable = Unreadable{"revision-x", std::nullopt, 10};
    EXPECT_EQ(record, CloudIncoming(Record{revisionValue}));
    EXPECT_NE(record, CloudIncoming(Record{headValue}));
    // A known profile differs from an unknown one, so a record held back without a readable
    // profile is not mistaken for one that has it.
    EXPECT_NE(unreadable, CloudIncoming(Unreadable{"revision-x", Uuid(), 10}));
    EXPECT_NE(unreadable, CloudIncoming(Unreadable{"revision-x", std::nullopt, 11}));
    // Both carry the same record name; the case alone must make them differ.
    EXPECT_NE(CloudIncoming(UnknownType{"revision-x"}), unreadable);
    EXPECT_EQ(CloudIncoming(UnknownType{"a"}), CloudIncoming(UnknownType{"a"}));
}

}  // namespace
}  // namespace RacerStorage
