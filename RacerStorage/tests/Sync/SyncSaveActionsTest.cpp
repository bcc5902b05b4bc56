// The saves as the grown-ups see and change them: the grant before anything else, the
// competing saves in their order with the computer each came from, a choice and the kept
// backups it leaves, restoring one, the current save that must read, and copying a racer out
// of a set-aside account (also there and back again).

#include "SyncControllerTestSupport.h"

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage::SyncTests {
namespace {

std::optional<AdultAccessError> accessErrorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const AdultAccessError& error) {
        return error;
    }
    return std::nullopt;
}

class SyncSaveActionsTest : public SyncControllerTest {
protected:
    // A save of the racer beside its head, made on `device`.
    Uuid sideSave(ProfileState state, const Uuid& id, const std::string& device = "device-2") {
        ProfileRevision revision = store().makeRevision(state, {store().index().heads.at(state.id).revisionID}, id);
        revision.deviceID = device;
        auto transaction = store().transaction();
        store().insertRevision(revision, false, transaction);
        store().commit(transaction);
        return id;
    }
    // The racer's head lists these saves as competing.
    void competing(const Uuid& racer, std::vector<Uuid> saves) {
        auto transaction = store().transaction();
        const std::string head = StorageCodec::encodeValue(StoredHead{saves.front(), saves, std::nullopt});
        transaction.write(StoreKeys::key(StoreKeys::head, racer), Bytes(head.begin(), head.end()));
        store().commit(transaction);
        controller->refreshProfileStatuses();
    }
    // Two saves of racer 1 played at the same time, one of them from a deletion.
    std::vector<Uuid> twoSaves() {
        const Uuid racer = makeRacer(1);
        ProfileState one = store().liveState(racer), two = one;
        one.settings.name = "One";
        two.settings.name = "Two";
        one.updatedAt = two.updatedAt = Timestamp{800'000'900};
        const Uuid a = sideSave(one, uuid(0x61));
        const Uuid b = sideSave(two, uuid(0x62), "deletion");
        competing(racer, {a, b});
        return {a, b};
    }
    AdultGrant app() { return access.grant(AdultScope::app()); }
};

TEST_F(SyncSaveActionsTest, TheGrantComesFirstThenTheStoreAndNothingIsLoggedOnARefusal) {
    struct Action {
        const char* name;
        std::function<void(const AdultGrant&)> run;
    } actions[] = {
        {"choose", [&](const AdultGrant& g) { controller->choose(uuid(1), uuid(2), {uuid(2)}, g); }},
        {"restore", [&](const AdultGrant& g) { controller->restoreBackup(uuid(1), uuid(2), uuid(3), g); }},
        {"copy", [&](const AdultGrant& g) { controller->copySetAsideProfile("local", uuid(1), g); }},
    };
    make(nullptr, {}, false);
    ASSERT_FALSE(controller->store());
    const AdultGrant otherRacer = access.grant(AdultScope::profile(uuid(99)));
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        EXPECT_EQ(accessErrorOf([&] { action.run(otherRacer); }), AdultAccessError::authorizationRequired());
        const AdultGrant appGrant = app();
        EXPECT_EQ(storageErrorOf([&] { action.run(appGrant); }), StorageError::recoveryRequired());
    }
    EXPECT_TRUE(controller->competingSaves(uuid(1)).empty());
    EXPECT_FALSE(controller->currentSave(uuid(1)));
    EXPECT_TRUE(controller->allKeptBackups().empty());
    EXPECT_EQ(loggedCount("notice An adult"), 0);
    EXPECT_EQ(remoteChanges, 0);
}

TEST_F(SyncSaveActionsTest, ACompetingSaveIsChosenAndTheOthersAreKeptAsBackups) {
    make();
    const auto saves = twoSaves();
    const Uuid racer = uuid(1);
    EXPECT_EQ(controller->profileStatus(racer), RacerProfileSyncStatus::needsChoice);
    const auto shown = controller->competingSaves(racer);
    ASSERT_EQ(shown.size(), 2u);
    // Equal play times: the larger id text first.
    EXPECT_EQ(shown[0].id, std::max(saves[0], saves[1], [](const Uuid& a, const Uuid& b) { return a.text() < b.text(); }));
    const auto& deletion = shown[0].id == saves[1] ? shown[0] : shown[1];
    EXPECT_EQ(deletion.deviceName, "Deletion");
    EXPECT_FALSE(deletion.isThisDevice);

    // A choice made on an outdated view is refused as it is.
    EXPECT_EQ(storageErrorOf([&] { controller->choose(racer, saves[0], {saves[0]}, app()); }),
              StorageError::staleRevision());
    EXPECT_EQ(loggedCount("notice An adult"), 0);

    const AdultGrant mine = access.grant(AdultScope::profile(racer));
    controller->choose(racer, saves[0], {saves[0], saves[1]}, mine);
    EXPECT_TRUE(logged("notice An adult chose a complete cloud save; the other saves remain as backups."));
    EXPECT_EQ(remoteChanges, 1);
    EXPECT_EQ(controller->profileStatus(racer), RacerProfileSyncStatus::localOnly);
    EXPECT_EQ(store().liveState(racer).settings.name, "One");
    const auto current = controller->currentSave(racer);
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->isThisDevice);

    // The other save is kept, and can be made current again.
    const auto kept = controller->keptBackups(racer);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(controller->allKeptBackups(), std::vector{racer});
    const auto backup = std::find_if(kept.begin(), kept.end(), [&](const RacerKeptBackup& k) { return k.save.id == saves[1]; });
    ASSERT_NE(backup, kept.end());
    const Uuid head = store().index().heads.at(racer).revisionID;
    EXPECT_EQ(storageErrorOf([&] { controller->restoreBackup(racer, saves[1], uuid(0x404), mine); }),
              StorageError::staleRevision());
    controller->restoreBackup(racer, saves[1], head, mine);
    EXPECT_TRUE(logged("notice An adult restored a kept cloud backup."));
    EXPECT_EQ(store().liveState(racer).settings.name, "Two");
    EXPECT_EQ(remoteChanges, 2);
    // Each notice names its own operation.
    for (const char* named : {"] choose → An adult chose", "] restoreBackup → An adult restored"}) {
        EXPECT_TRUE(std::any_of(composed.begin(), composed.end(),
                                [&](const std::string& line) { return line.find(named) != std::string::npos; }))
            << named;
    }
}

TEST_F(SyncSaveActionsTest, ACurrentSaveThatDoesNotValidateIsNotShown) {
    make();
    const Uuid racer = makeRacer(1);
    ASSERT_TRUE(controller->currentSave(racer));
    // A save whose racer breaks a rule (its payload swapped in after the store's checks).
    ProfileRevision revision = store().makeRevision(store().liveState(racer), {store().index().heads.at(racer).revisionID}, uuid(0x70));
    ProfileState broken = store().liveState(racer);
    broken.completedWins = -1;
    const std::string payload = StorageCodec::encodeValue(broken);
    revision.payload = Bytes(payload.begin(), payload.end());
    revision.checksum = sha256Hex(std::string_view(payload));
    {
        auto transaction = store().transaction();
        store().insertRevision(revision, false, transaction);
        store().commit(transaction);
    }
    competing(racer, {revision.id});
    EXPECT_FALSE(controller->currentSave(racer));
}

// The current save is read through the store's cache of decoded heads where it holds the
// head: whatever moved the head, the save shown is the one the head names now.
TEST_F(SyncSaveActionsTest, TheCurrentSaveFollowsEveryChangeOfTheHead) {
    make();
    const Uuid racer = makeRacer(1);
    const Uuid first = store().index().heads.at(racer).revisionID;
    const std::string firstName = store().liveState(racer).settings.name;
    ProfileState side = store().liveState(racer);
    side.settings.name = "Side";
    const Uuid sideID = sideSave(side, uuid(0x71));
    const auto pointHeadAt = [&](const Uuid& revision) {
        auto transaction = store().transaction();
        const std::string head = StorageCodec::encodeValue(StoredHead{revision, {}, std::nullopt});
        transaction.write(StoreKeys::key(StoreKeys::head, racer), Bytes(head.begin(), head.end()));
        store().commit(transaction);
    };
    const struct {
        const char* change;
        std::function<void()> run;
        std::string name;
    } steps[] = {
        {"as created", [] {}, firstName},
        {"a head written beside the cache", [&] { pointHeadAt(sideID); }, "Side"},
        {"back to the first save, cached as the side save", [&] { pointHeadAt(first); }, firstName},
        {"a command", [&] { play(racer); }, "Play 1"},
        {"another command", [&] { play(racer); }, "Play 2"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.run();
        for (int read = 0; read < 2; ++read) {  // a decode, then what it left behind
            const auto current = controller->currentSave(racer);
            ASSERT_TRUE(current);
            EXPECT_EQ(current->id, store().index().heads.at(racer).revisionID);
            EXPECT_EQ(current->name, step.name);
        }
        EXPECT_EQ(store().liveState(racer).settings.name, step.name);
    }
}

TEST_F(SyncSaveActionsTest, ARacerIsCopiedOutOfASetAsideAccountAndBackAgain) {
    make();
    makeRacer(1);
    controller->moveTo(RacerCloudHome::accountDirectoryName(keyA), keyA);  // racer 1 is copied into A
    const std::string a = RacerCloudHome::accountDirectoryName(keyA);

    EXPECT_EQ(storageErrorOf([&] { controller->copySetAsideProfile(a, uuid(1), app()); }),
              StorageError::invalid("Not a set-aside account."));
    EXPECT_EQ(storageErrorOf([&] { controller->copySetAsideProfile("icloud-00000000000000000000", uuid(1), app()); }),
              StorageError::invalid("Unknown account."));

    // The local original once more, beside the copy A already holds: its commands are the
    // copy's own, so the store takes it; the same copy twice is one racer.
    const Uuid fromLocal = controller->copySetAsideProfile("local", uuid(1), app());
    EXPECT_EQ(fromLocal, stableUUID({"racer-set-aside-copy-v1", "local", uuid(1).text()}));
    EXPECT_TRUE(logged("notice An adult copied a set-aside profile; the original save is kept."));
    EXPECT_EQ(store().liveState(fromLocal).settings.name, store().liveState(uuid(1)).settings.name);
    EXPECT_EQ(storageErrorOf([&] { controller->copySetAsideProfile("local", uuid(1), app()); }),
              StorageError::duplicateID());

    // To B, played there, and back to A.
    controller->moveTo(RacerCloudHome::accountDirectoryName(keyB), keyB);
    const Uuid inB = controller->copySetAsideProfile(a, fromLocal, app());
    play(inB);
    const std::string playedName = store().liveState(inB).settings.name;
    controller->moveTo(a, keyA);
    const Uuid back = controller->copySetAsideProfile(RacerCloudHome::accountDirectoryName(keyB), inB, app());
    EXPECT_EQ(store().liveState(back).settings.name, playedName);
    EXPECT_EQ(store().profileIDs().size(), 3u);

    // A set-aside store held open elsewhere is left closed and nothing is written.
    const auto holder = harness.open(folderOf(keyB) / "main", accountScope(keyB));
    EXPECT_EQ(storageErrorOf([&] { controller->copySetAsideProfile(RacerCloudHome::accountDirectoryName(keyB), inB, app()); }),
              StorageError::storeAlreadyOpen());
    holder->close();
    EXPECT_EQ(store().profileIDs().size(), 3u);
}

}  // namespace
}  // namespace RacerStorage::SyncTests
