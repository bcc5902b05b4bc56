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

Uuid id(const char* text) {
    return *Uuid::parse(text);
}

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
    const Bytes bytes = {0, 1, 2, 250, 251};
    EXPECT_EQ(StorageCodec::base64(bytes), "AAEC+vs=");
    EXPECT_EQ(StorageCodec::decodeBase64("AAEC+vs="), bytes);
    EXPECT_EQ(StorageCodec::decodeBase64(""), Bytes{});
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
    r.checksum = sha256Hex(r.payload);
    return r;
}

TEST(ProfileRevision, ValidationRefusesEachBrokenRule) {
    EXPECT_NO_THROW(revision().validate());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<const char*, std::function<void(ProfileRevision&)>>> cases = {
        {"empty payload", [](ProfileRevision& r) { r.payload.clear(); r.checksum = sha256Hex(r.payload); }},
        {"payload over 8 MiB",
         [](ProfileRevision& r) { r.payload.assign(8'388'609, 'x'); r.checksum = sha256Hex(r.payload); }},
        {"upper-case checksum", [](ProfileRevision& r) { for (auto& c : r.checksum) c = static_cast<char>(std::toupper(c)); }},
        {"schema 0", [](ProfileRevision& r) { r.schemaVersion = 0; }},
        {"empty device", [](ProfileRevision& r) { r.deviceID.clear(); }},
        {"long device", [](ProfileRevision& r) { r.deviceID.assign(129, 'd'); }},
        {"NaN time", [nan](ProfileRevision& r) { r.createdAt = RavuzUzov::Timestamp{nan}; }},
        {"before 1970", [](ProfileRevision& r) { r.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(-1); }},
        {"year 10000", [](ProfileRevision& r) { r.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(253'402'300'800.0); }},
        {"three parents",
         [](ProfileRevision& r) {
             r.parentIDs = {id("00000000-0000-4000-8000-000000000004"), id("00000000-0000-4000-8000-000000000005"),
                            id("00000000-0000-4000-8000-000000000006")};
         }},
        {"repeated parent", [](ProfileRevision& r) { r.parentIDs.push_back(r.parentIDs[0]); }},
        {"own parent", [](ProfileRevision& r) { r.parentIDs = {r.id}; }},
    };
    for (const auto& [label, mutate] : cases) {
        auto r = revision();
        mutate(r);
        try {
            r.validate();
            ADD_FAILURE() << label;
        } catch (const CloudSyncError& error) {
            EXPECT_EQ(error, CloudSyncError::invalidRevision()) << label;
        }
    }
    auto edge = revision();
    edge.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(0);
    edge.deviceID.assign(128, 'd');
    edge.parentIDs.push_back(id("00000000-0000-4000-8000-000000000009"));
    EXPECT_NO_THROW(edge.validate());
}

TEST(CloudValues, CodeWithTheirFieldNames) {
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
