// What a save holds as the save screens see it, where it was made, and the plain sync values.
#include <gtest/gtest.h>

#include "RacerStorage/Sync/RacerAccountNotice.h"
#include "RacerStorage/Sync/RacerKeptBackup.h"
#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RacerStorage/Sync/RacerSetAsideAccount.h"
#include "RacerStorage/Sync/RacerSyncStatus.h"
#include "RacerStorage/Sync/SaveDevice.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"
#include "RacerStorage/tests/Profile/ReducerTestSupport.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using RavuzUzov::Uuid;

RacerSaveSummary summaryOf(const ProfileState& state, const RavuzUzov::GameContent* content = nullptr) {
    return RacerSaveSummary::of(uuid(0x5A), state, content, "Linux", true, Timestamp{800'000'500});
}

TEST(RacerSaveSummary, CopiesTheStateAndCountsItsVehiclesAndTrophies) {
    ProfileState state = ProfileTests::freshState(7);
    state.economy.availablePointsUnits = 48;
    state.economy.lifetimePointsUnits = 96;
    state.economy.chargeUnits = 320;
    // Added in another order than their ids'.
    state.economy.vehicles.emplace("speed", RavuzUzov::UpgradeLevels{2, 0, 1, 3});
    state.economy.vehicles.emplace("balanced", RavuzUzov::UpgradeLevels{0, 0, 0, 0});
    state.history.foldedRaces.emplace("harbor", RaceTally{3, 1, 0});
    state.completedWins = 3;
    state.trophies.emplace("bronze", SavedTrophy{"bronze", uuid(0x77), "harbor", 1, Timestamp{800'000'100}});
    state.activeRaceID = uuid(0x88);

    const RacerSaveSummary summary = summaryOf(state);
    EXPECT_EQ(summary.id, uuid(0x5A));
    EXPECT_EQ(summary.profileID, state.id);
    EXPECT_EQ(summary.deviceName, "Linux");
    EXPECT_TRUE(summary.isThisDevice);
    EXPECT_EQ(summary.lastPlayed, state.updatedAt);
    EXPECT_EQ(summary.savedAt, Timestamp{800'000'500});
    EXPECT_FALSE(summary.isDeleted);
    EXPECT_EQ(summary.name, state.settings.name);
    EXPECT_EQ(summary.avatar, state.settings.avatar);
    EXPECT_EQ(summary.coinsUnits, 48);
    EXPECT_EQ(summary.lifetimeCoinsUnits, 96);
    EXPECT_EQ(summary.meterUnits, 320);
    EXPECT_EQ(summary.meterSizeUnits, 6400);
    EXPECT_EQ(summary.completedWins, 3);
    EXPECT_EQ(summary.vehicles, (std::vector<RacerVehicleSummary>{{"balanced", {0, 0, 0, 0}}, {"speed", {2, 0, 1, 3}}}));
    EXPECT_EQ(summary.upgradesBought, 6);
    EXPECT_EQ(summary.trophies, 4);  // 3 won races and the Bronze Cup
    EXPECT_EQ(summary.cups, std::vector<std::int64_t>{1});
    EXPECT_EQ(summary.cupCounts, (ProfileState::CupCounts{1, 0, 0}));
    EXPECT_TRUE(summary.hasActiveRace);
    EXPECT_EQ(summary.problemsAnswered, state.statistics.total().attempted);

    ProfileState fresh = ProfileTests::freshState(8);
    fresh.deletedAt = Timestamp{800'000'900};
    const RacerSaveSummary empty = summaryOf(fresh);
    EXPECT_EQ(empty.meterSizeUnits, 1600);
    EXPECT_TRUE(empty.vehicles.empty());
    EXPECT_EQ(empty.upgradesBought, 0);
    EXPECT_EQ(empty.trophies, 0);
    EXPECT_TRUE(empty.isDeleted);
    EXPECT_NE(empty, summary);
}

TEST(RacerSaveSummary, TheNextTierComesFromTheCatalogueOrIsOne) {
    const auto& content = ProfileTests::shippedContent();
    ProfileState state = ProfileTests::freshState(7);
    state.completedWins = 5;
    EXPECT_EQ(summaryOf(state).nextTier, 1);
    EXPECT_EQ(summaryOf(state, &content).nextTier, RavuzUzov::event(content, 5).tier);
    // A catalogue without events refuses every index.
    const RavuzUzov::GameContent bare;
    EXPECT_EQ(summaryOf(state, &bare).nextTier, 1);
}

TEST(SaveDevice, NamesTheComputerOfASave) {
    const RacerDeviceIdentity mine(uuid(0xD1), "Linux");
    const RacerDeviceIdentity bare(std::nullopt, "Linux");
    struct Case {
        std::string deviceID;
        const RacerDeviceIdentity* thisDevice;
        SaveDevice expected;
    };
    const std::vector<Case> cases = {
        {"deletion", &mine, {"Deletion", false}},
        {mine.deviceText(), &mine, {"Linux", true}},
        {uuid(0xD1).text() + "|Old name", &mine, {"Old name", true}},  // same install, older label
        {uuid(0xD2).text() + "|Linux", &mine, {"Linux", false}},
        {"Linux", &mine, {"Linux", false}},  // a bare label is not this install
        {"Linux", &bare, {"Linux", true}},   // unless this install has no id and the text is ours
        {"Laptop", &bare, {"Laptop", false}},
        {"", &mine, {"Device", false}},
    };
    for (const auto& c : cases) EXPECT_EQ(saveDevice(c.deviceID, *c.thisDevice), c.expected) << c.deviceID;
}

TEST(SyncValues, CompareByEveryField) {
    using namespace RacerSyncStatusCase;
    const RacerSyncStatus waiting = Waiting{RacerSyncWaitReason::network, Timestamp{5}, std::nullopt};
    EXPECT_NE(waiting, RacerSyncStatus(Waiting{RacerSyncWaitReason::network, Timestamp{5}, Timestamp{4}}));
    EXPECT_EQ(waiting, RacerSyncStatus(Waiting{RacerSyncWaitReason::network, Timestamp{5}, std::nullopt}));
    EXPECT_NE(RacerSyncStatus(UpToDate{Timestamp{5}}), RacerSyncStatus(UpToDate{Timestamp{5.001}}));
    EXPECT_NE(RacerSyncStatus(Off{RacerSyncOffReason::noAccount}), RacerSyncStatus(Off{RacerSyncOffReason::restricted}));
    EXPECT_NE(RacerSyncStatus(Checking{}), RacerSyncStatus(Syncing{}));

    using namespace RacerAccountNoticeCase;
    EXPECT_NE(RacerAccountNotice(AdoptedLocalProfiles{2}), RacerAccountNotice(AdoptedLocalProfiles{3}));
    EXPECT_EQ(RacerAccountNotice(SwitchedAccount{}), RacerAccountNotice(SwitchedAccount{}));
    EXPECT_NE(RacerAccountNotice(SwitchedAccount{}), RacerAccountNotice(ReturnedToAccount{}));

    const RacerSetAsideProfile profile{uuid(1), "Mia", "car.fill", 16, 2, Timestamp{9}};
    RacerSetAsideAccount account{"icloud-0123", false, Timestamp{10}, {profile}};
    auto other = account;
    other.lastActive.reset();
    EXPECT_NE(account, other);
    const RacerKeptBackup kept{summaryOf(ProfileTests::freshState(7)), Timestamp{11}};
    EXPECT_NE(kept, (RacerKeptBackup{kept.save, Timestamp{12}}));
}

}  // namespace
}  // namespace RacerStorage
