// Racer files through the controller: a racer's file read back here is the same save; a
// racer new here is added under its own id unless asked to stand beside; a newer file
// offers an update, but not while the racer here waits for a choice; the other edition's
// file and a file no update was offered for are refused first.

#include "SyncControllerTestSupport.h"

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage::SyncTests {
namespace {

using Relation = RacerImportPreview::Relation;

std::optional<RacerProfileTransferError> refusalOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const RacerProfileTransferError& refusal) {
        return refusal;
    }
    return std::nullopt;
}

class SyncFileActionsTest : public SyncControllerTest {
protected:
    AdultGrant app() { return access.grant(AdultScope::app()); }
    std::string fileOf(const Uuid& racer) { return encodeProfileFile(controller->racerFile(racer, "street", app())); }
};

TEST_F(SyncFileActionsTest, ARacersFileReadBackHereIsTheSameSave) {
    make(nullptr, {}, false);
    EXPECT_EQ(storageErrorOf([&] { controller->racerFile(uuid(1), "street", app()); }), StorageError::recoveryRequired());
    EXPECT_EQ(storageErrorOf([&] { controller->previewFile("{}", "street"); }), StorageError::recoveryRequired());
    controller->openCurrentAccount();

    const Uuid racer = makeRacer(1);
    const RacerProfileFile file = controller->racerFile(racer, "street", app());
    EXPECT_EQ(file, makeProfileFile("street", store().liveState(racer)));
    const auto preview = controller->previewFile(encodeProfileFile(file), "street");
    EXPECT_EQ(preview.relation, Relation::sameSave);
    EXPECT_FALSE(preview.canUpdate);
    ASSERT_TRUE(preview.existing);
    EXPECT_TRUE(preview.existing->isThisDevice);
    EXPECT_EQ(preview.incoming.deviceName, "File");
    EXPECT_EQ(preview.id(), racer.text() + "-" + RacerSyncController::secondsText(file.profile.updatedAt.secondsSinceReference));
    EXPECT_EQ(loggedCount("notice"), 0);

    // Played here since, at the same moment: the same time, another ledger.
    play(racer);
    ASSERT_EQ(store().liveState(racer).updatedAt, file.profile.updatedAt);
    EXPECT_EQ(controller->previewFile(encodeProfileFile(file), "street").relation, Relation::deviceIsNewer);

    // A deleted racer is never sent.
    store().perform(racer, uuid(0xDE1), ProfileCommand(ProfileCommand::DeleteProfile{}));
    EXPECT_EQ(storageErrorOf([&] { controller->racerFile(racer, "street", app()); }), StorageError::deletedProfile());
}

TEST_F(SyncFileActionsTest, TheOtherEditionsFileIsRefusedBeforeItsRacerIsLookedAt) {
    make();
    const Uuid racer = makeRacer(1);
    Json::Value root = Json::parse(fileOf(racer));
    root["game"] = "space";
    root["profile"]["completedWins"] = -1;
    EXPECT_EQ(refusalOf([&] { controller->previewFile(Json::dump(root), "street"); }),
              RacerProfileTransferError::wrongGame("space"));
    EXPECT_EQ(refusalOf([&] { controller->previewFile(Json::dump(root), "space"); }), RacerProfileTransferError::unreadable());
}

TEST_F(SyncFileActionsTest, ANewRacerKeepsItsIdUnlessItIsToStandBeside) {
    make();
    const Uuid racer = makeRacer(1);
    const std::string bytes = fileOf(racer);
    // Elsewhere (another account's store), the racer is new.
    controller->moveTo(RacerCloudHome::accountDirectoryName(keyA), keyA);
    controller->moveTo(RacerCloudHome::accountDirectoryName(keyB), keyB);
    ASSERT_TRUE(store().profileIDs().empty());
    auto preview = controller->previewFile(bytes, "street");
    EXPECT_EQ(preview.relation, Relation::newRacer);
    EXPECT_FALSE(preview.existing);
    EXPECT_FALSE(preview.replacement);
    EXPECT_EQ(controller->addFromFile(preview, false, app()).id, racer);
    EXPECT_TRUE(logged("notice An adult added a racer from a file; the original save is kept in the file."));
    EXPECT_EQ(remoteChanges, 3);  // two moves, then the add

    const Uuid beside = controller->addFromFile(preview, true, app()).id;
    EXPECT_NE(beside, racer);
    // Once it is here, a file of it is never added under its own id.
    preview = controller->previewFile(bytes, "street");
    EXPECT_NE(preview.relation, Relation::newRacer);
    const Uuid again = controller->addFromFile(preview, false, app()).id;
    EXPECT_NE(again, racer);
    EXPECT_NE(again, beside);
    EXPECT_EQ(store().profileIDs().size(), 3u);
}

TEST_F(SyncFileActionsTest, ANewerFileOffersAnUpdateUnlessTheRacerHereWaitsForAChoice) {
    make();
    const Uuid racer = makeRacer(1);
    const std::string older = fileOf(racer);
    controller->moveTo(RacerCloudHome::accountDirectoryName(keyA), keyA);
    harness.clock.advance(60);
    play(racer);
    const std::string newer = fileOf(racer);
    const std::string newerName = store().liveState(racer).settings.name;

    // In another account the racer arrives as the older file.
    controller->moveTo(RacerCloudHome::accountDirectoryName(keyB), keyB);
    controller->addFromFile(controller->previewFile(older, "street"), false, app());
    auto preview = controller->previewFile(older, "street");
    EXPECT_EQ(preview.relation, Relation::sameSave);
    EXPECT_EQ(storageErrorOf([&] { controller->updateFromFile(preview, access.grant(AdultScope::profile(uuid(99)))); }),
              StorageError::staleRevision());  // no offer: refused before the grant

    preview = controller->previewFile(newer, "street");
    EXPECT_EQ(preview.relation, Relation::fileIsNewer);
    EXPECT_TRUE(preview.canUpdate);
    ASSERT_TRUE(preview.existing);
    EXPECT_TRUE(preview.existing->isThisDevice);
    EXPECT_THROW(controller->updateFromFile(preview, access.grant(AdultScope::profile(uuid(99)))), AdultAccessError);

    // While the racer here waits for a save choice nothing can be compared.
    const Uuid head = store().index().heads.at(racer).revisionID;
    {
        auto transaction = store().transaction();
        const std::string text = StorageCodec::encodeValue(StoredHead{head, {head, head}, std::nullopt});
        transaction.write(StoreKeys::key(StoreKeys::head, racer), Bytes(text.begin(), text.end()));
        store().commit(transaction);
        controller->refreshProfileStatuses();
    }
    ASSERT_EQ(controller->profileStatus(racer), RacerProfileSyncStatus::needsChoice);
    const auto blocked = controller->previewFile(newer, "street");
    EXPECT_EQ(blocked.relation, Relation::waiting);
    EXPECT_FALSE(blocked.canUpdate);
    ASSERT_TRUE(blocked.existing);
    EXPECT_EQ(blocked.existing->deviceName, "File");
    {
        auto transaction = store().transaction();
        const std::string text = StorageCodec::encodeValue(StoredHead{head, {}, std::nullopt});
        transaction.write(StoreKeys::key(StoreKeys::head, racer), Bytes(text.begin(), text.end()));
        store().commit(transaction);
        controller->refreshProfileStatuses();
    }

    const ProfileState updated = controller->updateFromFile(preview, access.grant(AdultScope::profile(racer)));
    EXPECT_EQ(updated.settings.name, newerName);
    EXPECT_EQ(store().liveState(racer).settings.name, newerName);
    EXPECT_TRUE(logged("notice An adult updated a racer from a newer file; the replaced save is a kept backup."));
    EXPECT_FALSE(controller->keptBackups(racer).empty());
    // The same preview cannot update twice.
    EXPECT_EQ(storageErrorOf([&] { controller->updateFromFile(preview, access.grant(AdultScope::profile(racer))); }),
              StorageError::staleRevision());
}

}  // namespace
}  // namespace RacerStorage::SyncTests
