// The revision, head and scope values the store exchanges with the cloud, and the
// digests they rest on.

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;

// Pins the digests, texts and error numbers that cloud values are built from. The digest tests
// come first because the rest leans on them: revision() fills its checksum with sha256Hex, and
// validation refuses a checksum in upper case. The validation table alters a fresh revision() for
// each row and checks the outcome, and the codec test at the end sends the same sample through
// JSON and back. id() dereferences its parse result unchecked, so it takes literals that are valid
// UUIDs.
Uuid id(const char* text) {
    return *Uuid::parse(text);
}

// In the expected text the third group opens with 5, the version, and the fourth with 9, binary
// 1001, whose top bits 10 mark the standard UUID variant. The remaining bits come from the digest.
TEST(StableUUID, IsTheTruncatedSHA256OfTheJoinedStringsWithVersionFiveBits) {
    const auto made = stableUUID({"racer-file-import-v1", "6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81",
                                  "00000000-0000-4000-8000-000000000001"});
    // Worked out independently from the definition.
    EXPECT_EQ(made.text(), "81538EE8-CD4C-5C99-9226-3C44792DB189");
    EXPECT_EQ(made, stableUUID({"racer-file-import-v1", "6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81",
                                "00000000-0000-4000-8000-000000000001"}));
    // The line feed keeps ("ab", "c") apart from ("a", "bc").
    EXPECT_NE(stableUUID({"ab", "c"}), stableUUID({"a", "bc"}));
}

TEST(StableUUID, HexDigestIsLowerCase) {
    EXPECT_EQ(sha256Hex(std::string_view("{}")), "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a");
}

TEST(StorageCodecBytes, Base64IsStrictAndRoundTrips) {
    // Five bytes fill one group of three and leave two, hence a single padding sign. The last two,
    // 250 and 251, split into the six-bit values 62, 47 and 44, written +, v and s.
    const Bytes bytes = {0, 1, 2, 250, 251};
    EXPECT_EQ(StorageCodec::base64(bytes), "AAEC+vs=");
    EXPECT_EQ(StorageCodec::decodeBase64("AAEC+vs="), bytes);
    EXPECT_EQ(StorageCodec::decodeBase64(""), Bytes{});
    // In order: padding left out, padding in the middle, a last digit with a leftover bit set (t
    // is 45, binary 101101, where the final two bits must be zero), the URL-safe minus sign, and a
    // lone digit, whose six bits can't make a byte.
    for (const char* bad : {"AAEC+vs", "AAE=C+vs", "AAEC+vt=", "AA-C+vs=", "A==="}) {
        EXPECT_FALSE(StorageCodec::decodeBase64(bad)) << bad;
    }
}

ProfileRevision revision() {
    ProfileRevision r;
    r.id = id("00000000-0000-4000-8000-000000000001");
    r.parentIDs = {id("00000000-0000-4000-8000-000000000002")};
    r.profileID = id("00000000-0000-4000-8000-000000000003");
    r.deviceID = "device-1";
    r.createdAt = RavuzUzov::Timestamp{800'000'000};
    r.schemaVersion = 4;
    r.payload = {'{', '}'};
    // Taken after the payload is set, since it is computed from those bytes; a changed payload
    // needs a new checksum.
    r.checksum = sha256Hex(r.payload);
    return r;
}

// Each row changes one field of a valid revision and says whether it still validates.
TEST(ProfileRevision, ValidationAtEachRulesBoundaries) {
    EXPECT_NO_THROW(revision().validate());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Renews the checksum along with the payload so that the size is what the row tests. The inner
    // lambda copies size, because it runs after the outer call has returned.
    const auto payloadOf = [](std::size_t size) {
        return [size](ProfileRevision& r) {
            r.payload.assign(size, 'x');
            r.checksum = sha256Hex(r.payload);
        };
    };
    // Goes through fromUnixSeconds so the limits can be written as Unix time, where 0 is the start
    // of 1970. The NaN and infinity rows build the Timestamp directly.
    const auto at = [](double unixSeconds) {
        return [unixSeconds](ProfileRevision& r) { r.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(unixSeconds); };
    };
    std::string threeByteCharacters;
    // These 43 characters are one byte over the limit of 128, so the row using them shows that the
    // device limit counts bytes and not characters.
    for (int i = 0; i < 43; ++i) threeByteCharacters += "\u20AC";  // 129 bytes
    struct Case {
        const char* label;
        std::function<void(ProfileRevision&)> change;
        bool valid;
    };
    // Limits come as neighbouring rows, the last accepted value beside the first refused: 8 times
    // 1,048,576 is 8,388,608 payload bytes, which pass, and one more fails. A revision may have no
    // parent, one or two, but they must differ from each other and from its own id.
    const std::vector<Case> cases = {
        {"no payload bytes", payloadOf(0), false},
        {"one payload byte", payloadOf(1), true},
        {"8 MiB of payload", payloadOf(8'388'608), true},
        {"one byte over 8 MiB", payloadOf(8'388'609), false},
        {"upper-case checksum", [](ProfileRevision& r) { for (auto& c : r.checksum) c = static_cast<char>(std::toupper(c)); }, false},
        {"schema 0", [](ProfileRevision& r) { r.schemaVersion = 0; }, false},
        {"schema -1", [](ProfileRevision& r) { r.schemaVersion = -1; }, false},
        {"schema 1", [](ProfileRevision& r) { r.schemaVersion = 1; }, true},
        {"empty device", [](ProfileRevision& r) { r.deviceID.clear(); }, false},
        {"128 ASCII device bytes", [](ProfileRevision& r) { r.deviceID.assign(128, 'd'); }, true},
        {"129 ASCII device bytes", [](ProfileRevision& r) { r.deviceID.assign(129, 'd'); }, false},
        {"43 three-byte characters", [&](ProfileRevision& r) { r.deviceID = threeByteCharacters; }, false},
        {"no parents", [](ProfileRevision& r) { r.parentIDs.clear(); }, true},
        {"two parents", [](ProfileRevision& r) { r.parentIDs.push_back(id("00000000-0000-4000-8000-000000000009")); }, true},
        {"three parents",
         [](ProfileRevision& r) {
             r.parentIDs = {id("00000000-0000-4000-8000-000000000004"), id("00000000-0000-4000-8000-000000000005"),
                            id("00000000-0000-4000-8000-000000000006")};
         },
         false},
        {"two equal parents", [](ProfileRevision& r) { r.parentIDs.push_back(r.parentIDs[0]); }, false},
        {"own parent", [](ProfileRevision& r) { r.parentIDs = {r.id}; }, false},
        {"NaN time", [nan](ProfileRevision& r) { r.createdAt = RavuzUzov::Timestamp{nan}; }, false},
        {"infinite time", [infinity](ProfileRevision& r) { r.createdAt = RavuzUzov::Timestamp{infinity}; }, false},
        {"start of 1970", at(0), true},
        {"before 1970", at(-1), false},
        {"last second of 9999", at(253'402'300'799.0), true},
        {"start of 10000", at(253'402'300'800.0), false},
    };
    for (const auto& c : cases) {
        auto r = revision();
        c.change(r);
        if (c.valid) {
            EXPECT_NO_THROW(r.validate()) << c.label;
            continue;
        }
        // Caught by hand because the test also compares which error arrived. ADD_FAILURE is
        // reached when validate() returns normally, and unlike FAIL it lets the remaining rows
        // run.
        try {
            r.validate();
            ADD_FAILURE() << c.label;
        } catch (const CloudSyncError& error) {
            EXPECT_EQ(error, CloudSyncError::invalidRevision()) << c.label;
        }
    }
}

TEST(CloudScope, AccountKeyHashesContainerLineFeedAndName) {
    const std::string container = "iCloud.com.tindle.Sumvale.Kerbdash";
    // From sha256sum of the container, a line feed and the name.
    EXPECT_EQ(accountKey(container, "_8f3c2a1b9e"), "5acd2108b7230f69cf4b7928f8c0cdf40b06f48ecdc01626faff08f538c2e491");
    EXPECT_EQ(accountKey("_8f3c2a1b9e", container), "de70fc9ad28dd29310a2119653b3a35f021c6c7c8e3123ebe537d2c23efefe40");
    EXPECT_EQ(accountKey(container, ""), "f40568d5207fb4495a7d5d61e5a726194a5e0b4f06c6f836db74317738cbdc90");
}

TEST(CloudSyncError, CasesKeepTheirCodesNamesAndNumbers) {
    // Position is meaning here: the loop expects row i to have code i, from 0 for transportFailure
    // to 9 for operationInProgress. A case inserted in the middle would shift the codes expected
    // after it.
    const std::vector<std::pair<CloudSyncError, const char*>> cases = {
        {CloudSyncError::transportFailure(3), "transportFailure"},
        {CloudSyncError::invalidRevision(), "invalidRevision"},
        {CloudSyncError::invalidRecord(), "invalidRecord"},
        {CloudSyncError::immutableRevisionChanged(), "immutableRevisionChanged"},
        {CloudSyncError::unavailableAccount(), "unavailableAccount"},
        {CloudSyncError::accountChanged(), "accountChanged"},
        {CloudSyncError::scopeBlocked(), "scopeBlocked"},
        {CloudSyncError::missingRevision(), "missingRevision"},
        {CloudSyncError::serverDeletedData(), "serverDeletedData"},
        {CloudSyncError::operationInProgress(), "operationInProgress"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [error, name] = cases[i];
        EXPECT_EQ(error.code(), static_cast<int>(i)) << name;
        EXPECT_EQ(std::string(error.what()), std::string("CloudSyncError.") + name);
        for (std::size_t j = 0; j < cases.size(); ++j) EXPECT_EQ(error == cases[j].first, i == j) << name;
    }
    EXPECT_EQ(CloudSyncError::transportFailure(3), CloudSyncError::transportFailure(3));
    EXPECT_NE(CloudSyncError::transportFailure(3), CloudSyncError::transportFailure(4));
    EXPECT_EQ(CloudSyncError::transportFailure(-7).transportCode, -7);
}

TEST(HexString, WritesTwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(hexString(std::vector<std::uint8_t>{}), "");
    // 0x0F must come out as 0f: without the leading zero, different byte strings could give the
    // same text.
    EXPECT_EQ(hexString(std::vector<std::uint8_t>{0x00, 0x0F, 0xA0, 0xFF}), "000fa0ff");
}

TEST(CloudValues, CodeWithTheirFieldNames) {
    // The members are given as container, key and zone, while the expected JSON lists its keys
    // alphabetically. The text is compared as a whole, so key order and spacing count too.
    const CloudScope scope{"iCloud.com.example.Kerbdash", std::string(64, 'a'), "RacerProfiles-v1"};
    EXPECT_EQ(StorageCodec::encodeValue(scope),
              R"({"accountKey":")" + std::string(64, 'a') +
                  R"(","containerID":"iCloud.com.example.Kerbdash","zoneName":"RacerProfiles-v1"})");
    EXPECT_EQ(StorageCodec::decode<CloudScope>(StorageCodec::encodeValue(scope)), scope);
    EXPECT_THROW(StorageCodec::decode<CloudScope>(R"({"accountKey":"a","containerID":"c"})"), Json::DecodeError);

    const CloudHead head{id("00000000-0000-4000-8000-000000000003"), id("00000000-0000-4000-8000-000000000001"),
                         {9, 8, 7}};
    EXPECT_EQ(StorageCodec::decode<CloudHead>(StorageCodec::encodeValue(head)), head);
    const auto r = revision();
    EXPECT_EQ(StorageCodec::decode<ProfileRevision>(StorageCodec::encodeValue(r)), r);
}

}  // namespace
}  // namespace RacerStorage
