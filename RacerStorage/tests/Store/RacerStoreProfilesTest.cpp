// Racers in a real store in a temporary folder: creation, commands applied once per command
// id, lineages, a grown-up's choice, the chooser's list and the blocked scope.
#include <gtest/gtest.h>

#include <cmath>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "ProfilePadding.h"
#include "RacerStoreTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;

// Starts from the same settings on every call, so two calls with one name give equal commands. The
// replay tests rely on this, because a command sent again must match the fingerprint of the first.
ProfileCommand rename(const std::string& name) {
    ProfileSettings settings = ProfileTests::settings();
    settings.name = name;
    return ProfileCommand(ProfileCommand::UpdateSettings{settings});
}

ProfileSettings named(const std::string& name) {
    ProfileSettings settings = ProfileTests::settings();
    settings.name = name;
    return settings;
}

// Keeps one store open on the same folder for the whole test and counts its change callbacks. The
// helpers below write rows through the store's own transactions to reach states that local
// commands alone do not produce.
struct RacerStoreProfilesTest : ::testing::Test {
    RacerStoreProfilesTest() { reopen(); }

    // Also does the first opening, when there is no store to close. The old store is closed and
    // destroyed before the folder is opened again. The callback belongs to one store object and
    // has to be set anew, while the count goes on across openings.
    void reopen() {
        if (store) store->close();
        store.reset();
        store = harness.open(folder);
        store->setOnLocalChange([this] { ++localChanges; });
    }
    // Refers to the head inside the store's index, so copy it if it is needed after another
    // commit. Throws std::out_of_range for a racer without a head.
    const StoredHead& head(const Uuid& profile) { return store->index().heads.at(profile); }
    // Decodes nothing and takes the row from the stored entries, so a test can compare it with
    // what stickerMetadata answers.
    std::string readStickers() {
        const auto data = store->allEntries().at("local:stickers");
        return std::string(data.begin(), data.end());
    }
    // Hands the head's run over, as the cloud side does once it has sent it.
    void handOver(const Uuid& profile) {
        // Works on a copy, from which writeLineage removes the lineage. The head row must
        // therefore be encoded after that call, or it would still name the lineage. Both rows go
        // into one transaction.
        StoredHead stored = head(profile);
        auto transaction = store->transaction();
        store->writeLineage(profile, stored, transaction);
        transaction.write(StoreKeys::key(StoreKeys::head, profile), bytes(StorageCodec::encodeValue(stored)));
        store->commit(transaction);
    }

    // Puts `state` in place as the racer's handed-over head, as a fetch from the cloud would.
    void replaceHead(const Uuid& profile, const ProfileState& state) {
        // The counter gives every replacement its own revision id, the first being uuid(0xAB001),
        // so a test can replace the head more than once.
        const Uuid id = uuid(0xAB000 + ++replacements);
        auto transaction = store->transaction();
        // The replacement is a child of the present head and is not pending. Together with a head
        // that has no lineage, this makes the next command start a new run on top of it.
        store->insertRevision(store->makeRevision(state, {head(profile).revisionID}, id), false, transaction);
        transaction.write(StoreKeys::key(StoreKeys::head, profile),
                          bytes(StorageCodec::encodeValue(StoredHead{id, {}, std::nullopt})));
        // The store's cached state has to follow the new head; the update is passed to commit
        // instead of being made ahead of it.
        store->commit(transaction, [&] { store->cacheState(profile, id, state); });
    }

    // The order matters on destruction: the store goes first, then the harness that holds its
    // clock, and the folder last.
    TestFolder root;
    fs::path folder = root / "main";
    StoreHarness harness;
    std::unique_ptr<RacerStore> store;
    int localChanges = 0;
    int replacements = 0;
    const Uuid racer = uuid(1);
};

TEST_F(RacerStoreProfilesTest, aNewRacerHasOnePendingRevisionAndAHeadWithALineage) {
    const ProfileState state = store->createProfile(racer, ProfileTests::settings(), 42);
    EXPECT_EQ(localChanges, 1);
    const StoredHead stored = head(racer);
    EXPECT_TRUE(stored.conflicts.empty());
    EXPECT_TRUE(stored.lineage.has_value());
    // An empty list means a known revision without parents. The unknown revision below gives no
    // value at all, and callers have to tell the two apart.
    EXPECT_EQ(store->ancestry(stored.revisionID), std::vector<Uuid>{});
    EXPECT_TRUE(store->index().pending.contains(stored.revisionID));
    EXPECT_EQ(store->liveState(racer), state);
    EXPECT_EQ(store->ancestry(uuid(0x999)), std::nullopt);  // a revision only the cloud knows

    // The id decides, even though the last argument differs. The refused creation must not run the
    // callback either, so the count stays at 1.
    EXPECT_EQ(storageErrorOf([&] { store->createProfile(racer, ProfileTests::settings(), 7); }),
              StorageError::duplicateID());
    EXPECT_EQ(storageErrorOf([&] { store->liveState(uuid(2)); }), StorageError::profileNotFound());
    EXPECT_EQ(localChanges, 1);

    // The racer reads the same from a reopened store.
    reopen();
    EXPECT_EQ(store->liveState(racer), state);
}

TEST_F(RacerStoreProfilesTest, aCommandIsAppliedOncePerCommandID) {
    store->createProfile(racer, ProfileTests::settings(), 42);
    const Uuid command = uuid(0xC1);
    const MutationReceipt first = store->perform(racer, command, rename("Ada"));
    EXPECT_EQ(first.commandID, command);
    EXPECT_EQ(first.revisionID, head(racer).revisionID);
    EXPECT_EQ(first.fingerprint, MutationReceipt::fingerprintOf(rename("Ada")));
    // No value, rather than an empty map, for a command that does not deal in items.
    EXPECT_EQ(first.itemsDelta, std::nullopt);
    EXPECT_EQ(store->liveState(racer).settings.name, "Ada");
    EXPECT_EQ(localChanges, 2);

    // The same command again: the same receipt, nothing written, no callback.
    const StoreIndex before = store->index();
    EXPECT_EQ(store->perform(racer, command, rename("Ada")), first);
    EXPECT_EQ(store->index(), before);
    EXPECT_EQ(localChanges, 2);
    // Another command under a used id.
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, command, rename("Bo")); }), StorageError::duplicateID());
    // The racer is looked up before the command id: the id is used and the command is the same,
    // yet the unknown racer is what gets reported.
    EXPECT_EQ(storageErrorOf([&] { store->perform(uuid(9), command, rename("Ada")); }),
              StorageError::profileNotFound());
    EXPECT_EQ(store->index(), before);
}

TEST_F(RacerStoreProfilesTest, aRunOfLocalCommandsLeavesOneRevisionAfterTheHandedOverHead) {
    store->createProfile(racer, ProfileTests::settings(), 42);
    // Ends the run that creation began. Without this the first rename would replace the created
    // revision instead of following it.
    handOver(racer);
    const Uuid handedOver = head(racer).revisionID;
    EXPECT_FALSE(head(racer).lineage.has_value());

    store->perform(racer, uuid(0xC1), rename("Ada"));
    const Uuid firstRun = head(racer).revisionID;
    EXPECT_EQ(store->ancestry(firstRun), std::vector<Uuid>{handedOver});
    ASSERT_TRUE(head(racer).lineage.has_value());

    store->perform(racer, uuid(0xC2), rename("Bo"));
    const Uuid secondRun = head(racer).revisionID;
    // The parent is the handed-over head again and not the first run's revision: the second
    // command replaced that unsent revision, which therefore disappears from all three parts of
    // the index below.
    EXPECT_EQ(store->ancestry(secondRun), std::vector<Uuid>{handedOver});
    EXPECT_FALSE(store->index().ancestry.contains(firstRun));
    EXPECT_FALSE(store->index().payloads.contains(firstRun));
    EXPECT_FALSE(store->index().pending.contains(firstRun));
    EXPECT_TRUE(store->index().ancestry.contains(handedOver));

    // The store reopens in the same form and the first command still replays.
    const ProfileState live = store->liveState(racer);
    reopen();
    EXPECT_EQ(store->liveState(racer), live);
    EXPECT_EQ(head(racer).revisionID, secondRun);
    // The receipt still names the revision the command first made, although that revision is gone.
    // A receipt is repeated as it was given, not brought up to date.
    EXPECT_EQ(store->perform(racer, uuid(0xC1), rename("Ada")).revisionID, firstRun);
}

TEST_F(RacerStoreProfilesTest, aCommandFoldedOutOfTheStateReplaysFromTheLedger) {
    store->createProfile(racer, ProfileTests::settings(), 42);
    const Uuid command = *Uuid::parse("C0000000-0000-4000-8000-000000000000");
    const MutationReceipt first = store->perform(racer, command, rename("First"));
    // Enough later commands to push the first one out of the state. The names alternate, Even for
    // i = 0 and Odd for i = 1, so that each rename changes the name.
    for (int i = 0; i < 65; ++i) store->perform(racer, uuid(0x1000 + i), rename(i % 2 ? "Odd" : "Even"));
    // Makes sure the replay below cannot be answered from the state.
    EXPECT_FALSE(store->liveState(racer).transactions.contains(command));

    const StoreIndex before = store->index();
    EXPECT_EQ(store->perform(racer, command, rename("First")), first);
    EXPECT_EQ(store->index(), before);
    // The ledger keeps enough to compare commands, so a different command under the old id is
    // still refused after folding.
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, command, rename("Other")); }), StorageError::duplicateID());
}

TEST_F(RacerStoreProfilesTest, aStateOfExactlyTheLimitIsSavedAndOneByteMoreIsRefused) {
    const ProfileState fresh = store->createProfile(racer, ProfileTests::settings(), 42);
    // What a rename to "Ada" adds to the state, measured on the small state: the padding
    // below changes nothing else, and every command here adds the same (same clock, same
    // name, ids of one length).
    replaceHead(racer, fresh);
    const MutationReceipt measured = store->perform(racer, uuid(0xC0), rename("Ada"));
    // The size after the rename less the size before it. Both come from the same codec, and the
    // head replaced above made the state before it exactly the fresh one.
    const std::size_t added =
        store->readRevision(measured.revisionID)->payload.size() - StorageCodec::encodeValue(fresh).size();
    // A state of this size grows to exactly the limit with the rename, since exact + added =
    // payloadLimit.
    const std::size_t exact = RacerStore::payloadLimit - added;

    // One byte over: refused, nothing written, no callback, the racer as it was.
    replaceHead(racer, paddedTo(fresh, exact + 1));
    // Taken after the head was replaced, because that is a commit of its own and changes the
    // index.
    const StoreIndex before = store->index();
    const int changes = localChanges;
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, uuid(0xC1), rename("Ada")); }), StorageError::payloadLimit());
    EXPECT_EQ(store->index(), before);
    EXPECT_EQ(localChanges, changes);
    EXPECT_EQ(store->liveState(racer).settings.name, fresh.settings.name);

    // Exactly the limit: saved, and its row reads back.
    replaceHead(racer, paddedTo(fresh, exact));
    const MutationReceipt receipt = store->perform(racer, uuid(0xC2), rename("Ada"));
    // One more than before, from the rename alone: the hand-written replacement of the head runs
    // no callback.
    EXPECT_EQ(localChanges, changes + 1);
    EXPECT_EQ(head(racer).revisionID, receipt.revisionID);
    const auto revision = store->readRevision(receipt.revisionID);
    ASSERT_TRUE(revision.has_value());
    EXPECT_EQ(revision->payload.size(), RacerStore::payloadLimit);
}

TEST_F(RacerStoreProfilesTest, aPurchaseReceiptListsTheItemsItChangedAndNoOther) {
    ProfileState shopper = store->createProfile(racer, ProfileTests::settings(), 42);
    const auto& depth = *ProfileTests::shippedContent().depth;
    // A racer past the item opening with points to spend, from folded history.
    shopper.completedWins = depth.itemRules.opensAtCompletedWins;
    // The wins are placed in the folded history as well, so that the total has races behind it.
    shopper.history.foldedRaces["clear-harbour-run"].wins = shopper.completedWins;
    // The balance, the lifetime total and both folded sums get the same amount, so the points to
    // spend are accounted for by history. At 16 units to a point, 1,000,000 units are 62,500
    // points.
    for (auto* units : {&shopper.economy.availablePointsUnits, &shopper.economy.lifetimePointsUnits,
                        &shopper.history.foldedPointsUnits, &shopper.history.foldedLifetimePointsUnits}) {
        *units = 1'000'000;
    }
    replaceHead(racer, shopper);
    // Prices are given in points and receipts count units, so a price of 3 points would appear as
    // 48. The item must exist in the shipped content, since the result is dereferenced unchecked.
    const auto price = [&](const std::string& item) { return depth.item(item)->pricePoints * 16; };

    const ProfileCommand basket(ProfileCommand::BuyItems{{{"booster", 2}, {"race-camera", 1}}});
    const MutationReceipt bought = store->perform(racer, uuid(0xC1), basket);
    EXPECT_EQ(bought.kind, "buyItems");
    EXPECT_EQ(bought.itemsDelta, (std::map<std::string, std::int64_t>{{"booster", 2}, {"race-camera", 1}}));
    // Spending is negative and covers the whole basket: two boosters and one camera in a single
    // receipt.
    EXPECT_EQ(bought.pointsDelta, -(2 * price("booster") + price("race-camera")));
    EXPECT_EQ(bought.chargeDelta, 0);

    // A second purchase names only the item it added: the boosters held stay out.
    const MutationReceipt more = store->perform(racer, uuid(0xC2), ProfileCommand::BuyItems{{{"grip", 1}}});
    EXPECT_EQ(more.itemsDelta, (std::map<std::string, std::int64_t>{{"grip", 1}}));

    // The receipts are what the saved state proves its pit with, after reopening too; the
    // purchase sent again answers with its first receipt.
    reopen();
    const ProfileState saved = store->liveState(racer);
    // The pit holds the sum of both receipts, although neither lists all of it.
    EXPECT_EQ(saved.inventory, (std::map<std::string, std::int64_t>{{"booster", 2}, {"grip", 1}, {"race-camera", 1}}));
    EXPECT_EQ(saved.transactions.at(uuid(0xC1)), bought);
    EXPECT_EQ(store->perform(racer, uuid(0xC1), basket), bought);
}

TEST_F(RacerStoreProfilesTest, revisionTimesAreFlooredToMillisecondsAndReceiptsKeepTheClock) {
    store->createProfile(racer, ProfileTests::settings(), 42);
    // The fraction is 1.7 milliseconds, so rounding down gives 1 and rounding to the nearest would
    // give 2.
    harness.clock.set(Timestamp::fromUnixSeconds(1'000'000.0017));
    const MutationReceipt receipt = store->perform(racer, uuid(0xC1), rename("Ada"));
    EXPECT_EQ(receipt.committedAt, Timestamp::fromUnixSeconds(1'000'000.0017));
    const auto revision = store->readRevision(receipt.revisionID);
    ASSERT_TRUE(revision.has_value());
    // Compared in tenths of a millisecond: the floored time gives 10,000,000,010, the unfloored
    // one would end in 017 and one rounded up in 020. llround absorbs the small error of the
    // floating-point value.
    EXPECT_EQ(std::llround(revision->createdAt.unixSeconds() * 1e4), 10'000'000'010);
}

TEST_F(RacerStoreProfilesTest, aSaveFailingAfterItsSaveKeepsTheCommandButRunsNoCallback) {
    store->createProfile(racer, ProfileTests::settings(), 42);
    StoreFaults faults;
    store->commitHook().observer = &faults;
    // The failure strikes when the rows are already saved. The caller gets an error, but the
    // command stands, so memory has to agree with the disk.
    faults.fault = StoreCommitPoint::afterSave;
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, uuid(0xC1), rename("Ada")); }),
              StorageError::injectedFailure());
    // Still the one call from creating the racer.
    EXPECT_EQ(localChanges, 1);
    EXPECT_EQ(store->liveState(racer).settings.name, "Ada");
    EXPECT_TRUE(store->liveState(racer).transactions.contains(uuid(0xC1)));

    // Before the save: nothing of the command stands.
    faults.fault = StoreCommitPoint::beforeSave;
    // The index must be exactly this after the failure, with neither a new revision nor a moved
    // head.
    const StoreIndex before = store->index();
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, uuid(0xC2), rename("Bo")); }),
              StorageError::injectedFailure());
    EXPECT_EQ(store->index(), before);
    EXPECT_EQ(store->liveState(racer).settings.name, "Ada");
    store->commitHook().observer = nullptr;  // the store outlives `faults`
}

TEST_F(RacerStoreProfilesTest, aGrownUpsChoiceChainsMergesAndListsTheSavesSetAside) {
    const ProfileState state = store->createProfile(racer, ProfileTests::settings(), 42);
    // Hands the created revision over first, so that a is a sent save the competing ones can both
    // descend from.
    handOver(racer);
    const Uuid a = head(racer).revisionID;
    const Uuid b = *Uuid::parse("BBBBBBBB-0000-4000-8000-000000000000");
    const Uuid c = *Uuid::parse("CCCCCCCC-0000-4000-8000-000000000000");
    {
        auto transaction = store->transaction();
        store->insertRevision(store->makeRevision(state.copy(racer), {a}, b), false, transaction);
        ProfileState other = state;
        other.settings.name = "Other";
        store->insertRevision(store->makeRevision(other, {a}, c), false, transaction);
        // The head stays at a while its conflict list names all three saves, a included. This list
        // is what makes commands wait and what a choice is checked against.
        transaction.write(StoreKeys::key(StoreKeys::head, racer),
                          bytes(StorageCodec::encodeValue(StoredHead{a, {a, b, c}, std::nullopt})));
        store->commit(transaction);
    }
    // Every command waits for the choice, a repeated command id included.
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, uuid(0xC1), rename("Ada")); }),
              StorageError::conflictRequiresAdult());

    const StoreIndex before = store->index();
    // The saves shown to the grown-up must match the conflict list exactly: one missing or one too
    // many means the choice was made on an outdated view.
    for (const auto& shown : {std::set<Uuid>{a, b}, std::set<Uuid>{a, b, c, uuid(5)}}) {
        EXPECT_EQ(storageErrorOf([&] { store->choose(racer, a, shown); }), StorageError::staleRevision());
    }
    // The chosen save has to be one of those shown. Below, an unknown racer gives the same stale
    // error and not profileNotFound.
    EXPECT_EQ(storageErrorOf([&] { store->choose(racer, uuid(5), {a, b, c}); }), StorageError::staleRevision());
    EXPECT_EQ(storageErrorOf([&] { store->choose(uuid(2), a, {a, b, c}); }), StorageError::staleRevision());
    EXPECT_EQ(store->index(), before);

    // Three saves are joined by two merges of two parents each: the first joins c with the earlier
    // save, and the second joins that merge with the later one. The second is returned and becomes
    // the head.
    const ProfileRevision chosen = store->choose(racer, c, {a, b, c});
    // Creation and the choice count. The hand-over, the hand-written conflict and the refused
    // choices do not.
    EXPECT_EQ(localChanges, 2);
    const auto firstMerge = store->ancestry(chosen.parentIDs.at(0));
    ASSERT_TRUE(firstMerge.has_value());
    // The saves set aside are merged in the order of their id text (a's id is random).
    const Uuid earlier = std::min(a, b);
    const Uuid later = std::max(a, b);
    EXPECT_EQ(*firstMerge, (std::vector<Uuid>{c, earlier}));
    EXPECT_EQ(chosen.parentIDs.at(1), later);
    EXPECT_EQ(head(racer), (StoredHead{chosen.id, {}, std::nullopt}));
    // Lists the two saves set aside, not the chosen one or the merge between them, so they can
    // still be found from the new head.
    EXPECT_EQ(store->index().recovery.at(chosen.id), (std::vector<Uuid>{earlier, later}));
    EXPECT_EQ(store->liveState(racer).settings.name, "Other");  // the chosen save wins whole
}

TEST_F(RacerStoreProfilesTest, aCommandDroppedByAChoiceIsStaleWhenSentAgain) {
    const ProfileState state = store->createProfile(racer, ProfileTests::settings(), 42);
    handOver(racer);
    const Uuid base = head(racer).revisionID;
    const Uuid command = uuid(0xC1);
    store->perform(racer, command, rename("Ada"));
    // A copy, because the head changes with the commits that follow.
    const StoredHead played = head(racer);

    // A save from elsewhere that never saw the command competes with it; the grown-up picks it.
    const Uuid other = *Uuid::parse("EEEEEEEE-0000-4000-8000-000000000000");
    {
        auto transaction = store->transaction();
        store->insertRevision(store->makeRevision(state, {base}, other), false, transaction);
        // Starts from the head as played, so its lineage is kept and the conflict list is the sole
        // difference.
        StoredHead conflicted = played;
        conflicted.conflicts = {played.revisionID, other};
        transaction.write(StoreKeys::key(StoreKeys::head, racer), bytes(StorageCodec::encodeValue(conflicted)));
        store->commit(transaction);
    }
    store->choose(racer, other, {played.revisionID, other});
    // The chosen state is taken whole, and it was made before the command.
    EXPECT_FALSE(store->liveState(racer).transactions.contains(command));
    // Repeating the old receipt would claim a change the racer no longer has, so the same command
    // is now stale. A different command under that id is still reported as a duplicate, so the
    // content is compared first.
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, command, rename("Ada")); }), StorageError::staleRevision());
    EXPECT_EQ(storageErrorOf([&] { store->perform(racer, command, rename("Bo")); }), StorageError::duplicateID());
}

TEST_F(RacerStoreProfilesTest, firstStickersEarnedTogetherAreCaughtUpAndALoneFirstOneWaits) {
    // Builds a copy of the shipped content with one sticker per goal. The single rung at 1 lets
    // the very first answer earn it, and the id is the goal's JSON name, which the check on
    // "answers" below relies on.
    const auto catalogueWith = [](std::vector<RavuzUzov::StickerGoal> goals) {
        RavuzUzov::GameContent content = ProfileTests::shippedContent();
        content.depth->stickers.clear();
        for (const auto goal : goals) {
            RavuzUzov::StickerDefinition sticker;
            sticker.id = std::string(Json::rawValue(goal));
            sticker.goal = goal;
            sticker.rungs = {1};
            content.depth->stickers.push_back(sticker);
        }
        return content;
    };
    const RavuzUzov::PracticeSelection addition{RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy};
    // Takes a new racer through one problem and its correct answer, then returns the sticker
    // metadata as stored. Using a racer per catalogue matters, since the first stickers can be
    // earned once.
    const auto answerOne = [&](const Uuid& profile, const RavuzUzov::GameContent& content) {
        store->createProfile(profile, ProfileTests::settings(), 42);
        // The last byte of the racer's id is added to give the two racers different command ids.
        store->perform(profile, uuid(0x100 + profile.bytes()[15]), ProfileCommand::NextProblem{addition}, content);
        const ProfileState state = store->liveState(profile);
        const Uuid problem = *state.currentProblemID;
        // This read comes before the answer on purpose: it gives the store a chance to hold on to
        // the old value, which must not come back after the command.
        const LocalStickerMetadata before = store->stickerMetadata();
        store->perform(profile, uuid(0x200 + profile.bytes()[15]),
                       ProfileCommand::SubmitAnswer{problem, state.problems.at(problem).fact().answer()}, content);
        const auto stored = StorageCodec::decode<LocalStickerMetadata>(readStickers());
        // A read after the command gives what it wrote, not what was read before it.
        EXPECT_NE(stored, before);
        EXPECT_EQ(store->stickerMetadata(), stored);
        return stored;
    };

    const auto together = answerOne(uuid(1), catalogueWith({RavuzUzov::StickerGoal::answers,
                                                           RavuzUzov::StickerGoal::additionAnswers}));
    // One addition answer counts toward both goals, so two first stickers arrive at once and go
    // into the catch-up count instead of the waiting list.
    EXPECT_EQ(together.catchUps.at(uuid(1)), 2);
    EXPECT_FALSE(together.waiting.contains(uuid(1)));

    const auto alone = answerOne(uuid(2), catalogueWith({RavuzUzov::StickerGoal::answers}));
    // With a single goal there is nothing to group the sticker with, so its id waits under the
    // racer.
    EXPECT_EQ(alone.waiting.at(uuid(2)), std::vector<std::string>{"answers"});
    EXPECT_FALSE(alone.catchUps.contains(uuid(2)));
}

TEST_F(RacerStoreProfilesTest, theChooserListsLiveRacersByNameAsPeopleSortThem) {
    // Names chosen so that plain byte order would be wrong twice: a capital R sorts before a small
    // r, and the digit 1 before 9. The expected order ignores case and compares 9 with 10 as
    // numbers.
    store->createProfile(uuid(1), named("Racer 10"), 1);
    store->createProfile(uuid(2), named("racer 9"), 2);
    store->createProfile(uuid(3), named("Gone"), 3);
    store->perform(uuid(3), uuid(0xD1), ProfileCommand(ProfileCommand::DeleteProfile{}));

    std::vector<std::string> names;
    for (const auto& summary : store->profileSummaries()) names.push_back(summary.name);
    EXPECT_EQ(names, (std::vector<std::string>{"racer 9", "Racer 10"}));
    // Deleting marks the state and keeps it. The racer leaves the chooser, but the id stays taken
    // and is still listed by profileIDs.
    EXPECT_TRUE(store->liveState(uuid(3)).deletedAt.has_value());
    EXPECT_EQ(storageErrorOf([&] { store->createProfile(uuid(3), named("Again"), 4); }), StorageError::duplicateID());
    EXPECT_EQ(store->profileIDs(), (std::vector<Uuid>{uuid(1), uuid(2), uuid(3)}));
}

TEST_F(RacerStoreProfilesTest, aBlockedScopeRefusesEveryCheckedOperationAlsoAfterReopening) {
    store->createProfile(racer, ProfileTests::settings(), 42);
    store->blockCloudScope();
    EXPECT_TRUE(store->isCloudScopeBlocked());
    // The lambdas reach the store through the fixture, so after reopening the same list acts on
    // the new store object.
    const std::vector<std::function<void()>> operations{
        [&] { store->perform(racer, uuid(0xC1), rename("Ada")); },
        [&] { store->liveState(racer); },
        [&] { store->profileSummaries(); },
        [&] { store->createProfile(uuid(2), ProfileTests::settings(), 1); },
        [&] { store->allEntries(); },
        [&] { store->profileHolds(); },
    };
    for (const auto& operation : operations) EXPECT_EQ(storageErrorOf(operation), StorageError::accountChanged());
    // The block has to be read back from the folder, since the store object that set it is gone.
    reopen();
    EXPECT_TRUE(store->isCloudScopeBlocked());
    EXPECT_EQ(storageErrorOf(operations.front()), StorageError::accountChanged());

    store->close();
    // A closed store refuses with the same error, even for the call that sets the block.
    EXPECT_EQ(storageErrorOf([&] { store->blockCloudScope(); }), StorageError::accountChanged());
}

TEST_F(RacerStoreProfilesTest, theEditionFollowsTheContainer) {
    EXPECT_EQ(store->theme(), RavuzUzov::RacerTheme::street);
    // A second store in a folder of its own, open beside the first. The container selects the
    // edition; the key and zone here are mere fillers.
    auto orbit = harness.open(root / "orbit", CloudScope{RacerStore::orbitContainer, "key", "zone"});
    EXPECT_EQ(orbit->theme(), RavuzUzov::RacerTheme::space);
}

}  // namespace
}  // namespace RacerStorage
