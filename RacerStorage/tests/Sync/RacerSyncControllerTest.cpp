#include <gtest/gtest.h>

#include <fstream>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"

namespace RacerStorage {
namespace {

using StoreTests::StoreHarness;

struct SyncRig {
    StoreHarness harness;
    OrreryCore::Testing::TestFolder folder;
    RacerCloudHome home{folder.path(), RacerStore::kerbContainer, std::string(RacerCloudHome::cloudZoneName)};
    RacerSyncController sync{home, "1B4E28BA-2FA1-11D2-883F-0016D3CCA427|Linux", ProfileTests::shippedContent(),
                             harness.environment(), harness.options()};
};

TEST(RacerSyncController, OpensTheLocalScopesActiveStoreWithItsDeviceText) {
    SyncRig rig;
    EXPECT_EQ(rig.sync.currentScope(), (CloudScope{RacerStore::kerbContainer, "local-device-v1", "LocalProfiles-v1"}));
    EXPECT_FALSE(rig.sync.currentAccount());
    EXPECT_FALSE(rig.sync.store());

    const auto store = rig.sync.openCurrentAccount();
    EXPECT_EQ(rig.sync.store(), store);
    EXPECT_EQ(store->directory(), rig.folder.path() / "main");
    EXPECT_EQ(store->cloudScope(), rig.sync.currentScope());
    EXPECT_EQ(store->deviceID(), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427|Linux");
    EXPECT_EQ(rig.sync.profileStatus(store->profileIDs().empty() ? RavuzUzov::Uuid() : store->profileIDs().front()),
              RacerProfileSyncStatus::localOnly);
    store->close();
}

TEST(RacerSyncController, FollowsTheActiveStoreMarkerAndRefusesABadOne) {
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

TEST(RacerSyncController, AdoptsAtOnceClosesWithoutTouchingItsStoreAndMakesNoRacerFiles) {
    SyncRig rig;
    const auto first = rig.sync.openCurrentAccount();
    first->close();
    const auto second = rig.sync.openCurrentAccount();
    rig.sync.adoptStore(first);
    EXPECT_EQ(rig.sync.store(), first);
    rig.sync.fetchIfDue();
    rig.sync.refresh();
    rig.sync.connectAccountProvider();
    EXPECT_FALSE(rig.sync.isClosed());
    rig.sync.closeNow();
    EXPECT_TRUE(rig.sync.isClosed());
    EXPECT_FALSE(second->closed());  // the store stays its owner's to close
    EXPECT_THROW(rig.sync.racerFile(RavuzUzov::Uuid(), RavuzUzov::RacerTheme::street, AdultGrant{}), StorageError);
    second->close();
}

}  // namespace
}  // namespace RacerStorage
