#include <gtest/gtest.h>

#include <fstream>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/LocalSyncController.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"

// The local-only controller stands in for the cloud one until store sync exists. What it
// does for real is tested here: which folder it opens, with which scope and device text,
// and that closing leaves the store to its owner. Its fixed answers (no account, every
// racer local-only, no racer files, nothing to fetch or send) are not.

namespace RacerStorage {
namespace {

using StoreTests::StoreHarness;

struct SyncRig {
    StoreHarness harness;
    OrreryCore::Testing::TestFolder folder;
    RacerCloudHome home{folder.path(), RacerStore::kerbContainer, std::string(RacerCloudHome::cloudZoneName)};
    LocalSyncController sync{home, "1B4E28BA-2FA1-11D2-883F-0016D3CCA427|Linux", ProfileTests::shippedContent(),
                             harness.environment(), harness.options()};
};

TEST(LocalSyncController, OpensTheLocalScopesActiveStoreWithItsDeviceText) {
    SyncRig rig;
    EXPECT_EQ(rig.sync.currentScope(), (CloudScope{RacerStore::kerbContainer, "local-device-v1", "LocalProfiles-v1"}));
    EXPECT_FALSE(rig.sync.store());

    const auto store = rig.sync.openCurrentAccount();
    EXPECT_EQ(rig.sync.store(), store);
    EXPECT_EQ(store->directory(), rig.folder.path() / "main");
    EXPECT_EQ(store->cloudScope(), rig.sync.currentScope());
    EXPECT_EQ(store->deviceID(), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427|Linux");
    store->close();
}

TEST(LocalSyncController, FollowsTheActiveStoreMarkerAndRefusesABadOne) {
    SyncRig rig;
    const std::string recovered = "recovered-1B4E28BA-2FA1-11D2-883F-0016D3CCA427";
    std::ofstream(rig.folder.path() / "active-store.txt") << recovered;
    const auto store = rig.sync.openCurrentAccount();
    EXPECT_EQ(store->directory(), rig.folder.path() / recovered);
    store->close();

    std::ofstream(rig.folder.path() / "active-store.txt", std::ios::trunc) << "elsewhere";
    EXPECT_THROW(
        {
            try {
                rig.sync.openCurrentAccount();
            } catch (const StorageError& error) {
                EXPECT_EQ(error, StorageError::recoveryRequired());
                throw;
            }
        },
        StorageError);
}

TEST(LocalSyncController, AdoptsAtOnceAndClosesWithoutTouchingItsStore) {
    SyncRig rig;
    const auto first = rig.sync.openCurrentAccount();
    first->close();
    const auto second = rig.sync.openCurrentAccount();
    rig.sync.adoptStore(first);
    EXPECT_EQ(rig.sync.store(), first);
    rig.sync.closeNow();
    EXPECT_TRUE(rig.sync.isClosed());
    EXPECT_FALSE(second->closed());  // the store stays its owner's to close
    second->close();
}

}  // namespace
}  // namespace RacerStorage
