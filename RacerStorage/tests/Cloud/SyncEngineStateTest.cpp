// What the sync engine keeps between launches: pending changes in order, the feed's place,
// and a strict reading of the saved text.

#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Cloud/SyncEngineState.h"

namespace RacerStorage {
namespace {

// Checks that the sync engine's saved state survives being written out and read in, and that
// malformed texts are refused with a CloudSyncError. The first test builds a state by adding and
// removing changes and setting a feed token, then compares the reread copy with it. The second
// starts from an accepted text and tries faulty ones.
const CloudZoneID stateZone{"RacerProfiles-v1", "http://127.0.0.1:5984/userdb-616c696365"};

TEST(SyncEngineStateTest, PendingChangesKeepTheirOrderAndRoundTrip) {
    SyncEngineState state;
    const auto head = CloudPendingRecordZoneChange::save({"head-A", stateZone});
    const auto revision = CloudPendingRecordZoneChange::save({"revision-B", stateZone});
    const auto gone = CloudPendingRecordZoneChange::remove({"revision-B", stateZone});
    state.add(head);
    state.add(revision);
    state.add(gone);
    state.add(head);  // already pending: stays first
    state.add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, stateZone});
    // Saving and removing revision-B are different changes, so both stay pending; adding the
    // removal does not cancel the save.
    EXPECT_EQ(state.pendingRecordZoneChanges(), (std::vector{head, revision, gone}));
    EXPECT_TRUE(state.contains(gone));
    state.remove(revision);
    EXPECT_EQ(state.pendingRecordZoneChanges(), (std::vector{head, gone}));
    state.setToken(CloudFeedToken{stateZone, "5E0C0F00-0000-4000-8000-000000000001", "12-g1AAAA"});

    EXPECT_EQ(SyncEngineState::deserialized(state.serialized()), state);
    EXPECT_EQ(SyncEngineState::deserialized(SyncEngineState().serialized()), SyncEngineState());
}

TEST(SyncEngineStateTest, AnythingElseIsRefused) {
    const std::string good = R"({"records":[{"kind":"save","name":"head-A","owner":"o","zone":"z"}],"version":1,"zones":[]})";
    // Accepted first, so that the refusals below can't be blamed on the common shape.
    ASSERT_NO_THROW(SyncEngineState::deserialized(good));
    // Repeated records are refused here although add() quietly ignores them: the text is not
    // repaired on reading. A missing version is refused like a wrong one.
    for (const char* bad : {
             "", "[]", "not json", R"({"records":[],"version":2,"zones":[]})", R"({"records":[],"zones":[]})",
             R"({"records":[{"kind":"move","name":"a","owner":"o","zone":"z"}],"version":1,"zones":[]})",
             R"({"records":[{"kind":"save","name":"a","owner":"o","zone":"z"},{"kind":"save","name":"a","owner":"o","zone":"z"}],"version":1,"zones":[]})",
             R"({"records":[{"kind":"save","owner":"o","zone":"z"}],"version":1,"zones":[]})",
             R"({"records":[],"token":{"owner":"o","zone":"z","zoneID":"x"},"version":1,"zones":[]})",
             R"({"records":[],"version":1,"zones":[{"kind":"save","owner":"o","zone":[[[1]]]}]})",
         }) {
        EXPECT_THROW(SyncEngineState::deserialized(bad), CloudSyncError) << bad;
    }
    EXPECT_THROW(SyncEngineState::deserialized(std::string(SyncEngineState::maximumBytes + 1, ' ')), CloudSyncError);
}

}  // namespace
}  // namespace RacerStorage
