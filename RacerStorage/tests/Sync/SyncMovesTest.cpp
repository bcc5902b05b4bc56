// Moving between account scopes over real stores: the first copy of the local racers, a
// copy that finished unrecorded or was interrupted, a store that cannot be looked at now,
// moves between accounts and their notices, failures that put a store back, and the list of
// set-aside saves.

#include "SyncControllerTestSupport.h"

#include <fstream>

namespace RacerStorage::SyncTests {
namespace {

using Adopted = RacerAccountNoticeCase::AdoptedLocalProfiles;

// The helpers split by who opens the store. accountStore leaves a closed store on disk for moveTo
// to find, with no ledger entry written here, while local opens the local one through the
// controller.
class SyncMovesTest : public SyncControllerTest {
protected:
    std::string account(const std::string& key) const { return RacerCloudHome::accountDirectoryName(key); }
    // A store of that account with `racers` racers, made here and closed again.
    void accountStore(const std::string& key, int racers) {
        // Opened at the folder and scope the tests expect moveTo to open later, so the controller
        // meets this very store. Its racers are numbered from 100 and the local ones from 1, so
        // the ids alone tell whether a store was opened as found or filled by a copy.
        auto made = harness.open(folderOf(key) / "main", accountScope(key));
        for (int n = 0; n < racers; ++n) {
            made->createProfile(uuid(100 + n), ProfileTests::settings(), static_cast<std::uint64_t>(n));
        }
        // Must be closed before the controller moves here. A store still held open makes moveTo
        // fail with storeAlreadyOpen.
        made->close();
    }
    // The local store with `racers` racers, opened by the controller.
    void local(int racers) {
        make();
        for (int n = 1; n <= racers; ++n) makeRacer(n);
    }
    // Looks only at the direct children of profilesRoot, and throws if that folder does not exist,
    // so call it after a store has been made there.
    std::vector<std::filesystem::path> interruptedFolders() const {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(profilesRoot)) {
            if (entry.path().filename().string().find("-interrupted-") != std::string::npos) out.push_back(entry.path());
        }
        return out;
    }
};

TEST_F(SyncMovesTest, TheFirstAccountGetsACopyOfEveryLocalRacerAndTheOriginalsStay) {
    // Zero racers is its own case: the adoption is still recorded in the ledger and the store
    // still changes, but there is no notice.
    for (const int racers : {3, 0}) {
        SCOPED_TRACE(racers);
        // Each round gets its own root, with-3 and then with-0, so the second starts without the
        // first one's ledger. The change list and the counter are reset because the expectations
        // below count a single move.
        profilesRoot = root.path() / ("with-" + std::to_string(racers));
        changedStores.clear();
        remoteChanges = 0;
        local(racers);
        // Held here so the old store can still be asked whether it was closed after the controller
        // has replaced it.
        const auto localStore = controller->store();
        controller->moveTo(account(keyA), keyA);

        EXPECT_TRUE(localStore->closed());
        EXPECT_EQ(store().directory(), folderOf(keyA) / "main");
        EXPECT_EQ(store().cloudScope(), accountScope(keyA));
        EXPECT_EQ(store().profileIDs().size(), static_cast<std::size_t>(racers));
        // Everything copied waits to be sent.
        EXPECT_EQ(store().index().pending.size(), static_cast<std::size_t>(racers));
        EXPECT_TRUE(std::filesystem::exists(profilesRoot / "main" / "Racer.sqlite"));
        EXPECT_EQ(controller->currentAccount(), account(keyA));
        EXPECT_EQ(controller->accountNotice(),
                  racers ? std::optional<RacerAccountNotice>(Adopted{racers}) : std::nullopt);
        // Read back through home() instead of taken from the controller, so this checks what was
        // saved.
        const auto ledger = home().readLedger();
        EXPECT_EQ(ledger.current, account(keyA));
        EXPECT_EQ(ledger.adoptedLocalInto, account(keyA));
        EXPECT_EQ(ledger.adoptedAt, harness.clock.now());
        EXPECT_EQ(ledger.accounts.at(account(keyA)).accountKey, keyA);
        EXPECT_EQ(changedStores, std::vector{controller->store()});
        EXPECT_EQ(remoteChanges, 1);
        EXPECT_TRUE(logged("notice Preparing the first iCloud copy of local saves; the originals are kept."));
        EXPECT_TRUE(logged("notice The first iCloud copy of local saves completed."));
        store().close();
    }
}

TEST_F(SyncMovesTest, ACopyThatFinishedUnrecordedIsOpenedAndAdopted) {
    // Racers in the account's store but no ledger entry for it: the state left when a copy ends
    // before it is recorded.
    accountStore(keyA, 1);
    local(2);
    controller->moveTo(account(keyA), keyA);
    EXPECT_EQ(store().directory(), folderOf(keyA) / "main");
    EXPECT_EQ(store().profileIDs(), std::vector{uuid(100)});  // nothing copied again
    // The count is that of the local racers, 2, not the single racer found in the account's store.
    EXPECT_EQ(controller->accountNotice(), std::optional<RacerAccountNotice>(Adopted{2}));
    EXPECT_EQ(home().readLedger().adoptedLocalInto, account(keyA));
    EXPECT_TRUE(interruptedFolders().empty());
}

TEST_F(SyncMovesTest, AnEmptyAccountStoreIsAnInterruptedCopyKeptAsideAndCopiedAgain) {
    // A store without racers, while two wait locally, is taken for a copy that stopped early. With
    // one racer in it, as in the test above, the same store would be opened as it is.
    accountStore(keyA, 0);
    local(2);
    controller->moveTo(account(keyA), keyA);
    const auto aside = interruptedFolders();
    // An assertion, not an expectation, because front() on an empty vector is undefined.
    ASSERT_EQ(aside.size(), 1u);
    const std::string name = aside.front().filename().string();
    const std::string prefix = account(keyA) + "-interrupted-";
    ASSERT_TRUE(name.starts_with(prefix));
    // What follows the prefix must be a whole UUID. Comparing it with its own parsed text also
    // pins the spelling, which parsing alone would not.
    const std::string id = name.substr(prefix.size());
    EXPECT_TRUE(RavuzUzov::Uuid::parse(id));
    EXPECT_EQ(id, RavuzUzov::Uuid::parse(id)->text());  // upper-case
    // The account's whole folder was renamed, so the store still sits under main inside it.
    EXPECT_TRUE(std::filesystem::exists(aside.front() / "main" / "Racer.sqlite"));
    EXPECT_EQ(store().profileIDs(), (std::vector{uuid(1), uuid(2)}));
    EXPECT_EQ(controller->accountNotice(), std::optional<RacerAccountNotice>(Adopted{2}));
}

TEST_F(SyncMovesTest, AnAccountStoreThatCannotBeLookedAtNowIsLeftWhereItIs) {
    // Its racers would be hidden for good if a store held open elsewhere counted as empty.
    accountStore(keyA, 1);
    local(2);
    const auto localStore = controller->store();
    {
        const auto holder = harness.open(folderOf(keyA) / "main", accountScope(keyA));
        EXPECT_EQ(storageErrorOf([&] { controller->moveTo(account(keyA), keyA); }), StorageError::storeAlreadyOpen());
        holder->close();
    }
    // The same store object, still open: the refused move did not close and reopen it, unlike the
    // failed copy further down.
    EXPECT_EQ(controller->store(), localStore);
    EXPECT_FALSE(localStore->closed());
    EXPECT_EQ(controller->currentAccount(), std::nullopt);
    EXPECT_TRUE(interruptedFolders().empty());
    EXPECT_TRUE(std::filesystem::exists(folderOf(keyA) / "main" / "Racer.sqlite"));

    // Once the store can be read, the next try opens it.
    controller->moveTo(account(keyA), keyA);
    EXPECT_EQ(store().profileIDs(), std::vector{uuid(100)});
}

TEST_F(SyncMovesTest, AccountsSeenBeforeAreReturnedToAndNewOnesSwitchedTo) {
    local(1);
    controller->moveTo(account(keyA), keyA);
    EXPECT_EQ(controller->accountNotice(), std::optional<RacerAccountNotice>(Adopted{1}));

    // The local racers already went into A, so B is new and starts empty; adoption happens for one
    // account only.
    controller->moveTo(account(keyB), keyB);
    EXPECT_EQ(controller->accountNotice(), std::optional<RacerAccountNotice>(RacerAccountNoticeCase::SwitchedAccount{}));
    EXPECT_TRUE(store().profileIDs().empty());  // no racer of another account is merged
    EXPECT_TRUE(logged("notice Opening separate saves for the current iCloud account."));
    EXPECT_TRUE(logged("notice The current iCloud account's separate saves are open."));

    controller->moveTo(account(keyA), keyA);
    EXPECT_EQ(controller->accountNotice(), std::optional<RacerAccountNotice>(RacerAccountNoticeCase::ReturnedToAccount{}));
    EXPECT_EQ(store().profileIDs(), std::vector{uuid(1)});
    controller->moveTo(account(keyC), keyC);
    EXPECT_EQ(controller->accountNotice(), std::optional<RacerAccountNotice>(RacerAccountNoticeCase::SwitchedAccount{}));
    const auto ledger = home().readLedger();
    EXPECT_EQ(ledger.current, account(keyC));
    EXPECT_EQ(ledger.adoptedLocalInto, account(keyA));
    // Four moves but three entries, since returning to A reuses its own.
    EXPECT_EQ(ledger.accounts.size(), 3u);

    // From the local scope back to the account the local racers went into: no notice.
    store().close();
    // Only current is cleared and adoptedLocalInto stays at A. The controller made next reads this
    // ledger and starts in the local scope, with the copy already recorded.
    auto back = home().readLedger();
    back.current.reset();
    home().saveLedger(back);
    make();
    ASSERT_EQ(controller->currentAccount(), std::nullopt);
    controller->moveTo(account(keyA), keyA);
    EXPECT_EQ(controller->accountNotice(), std::nullopt);
    EXPECT_EQ(store().profileIDs(), std::vector{uuid(1)});
}

TEST_F(SyncMovesTest, AFailedCopyPutsTheLocalStoreBackAndForgetsTheAccount) {
    local(1);
    // The account's store folder is a file: the copy cannot be made there.
    std::filesystem::create_directories(folderOf(keyA));
    // The temporary stream is closed at the end of this statement, leaving a regular file where
    // the store needs a directory.
    std::ofstream(folderOf(keyA) / "main") << "not a folder";
    const auto localStore = controller->store();
    EXPECT_ANY_THROW(controller->moveTo(account(keyA), keyA));
    // The blocked folder is removed along with the file in it, so no remains are there for a later
    // move to mistake for a store.
    EXPECT_FALSE(std::filesystem::exists(folderOf(keyA)));
    EXPECT_FALSE(controller->ledger().accounts.contains(account(keyA)));
    EXPECT_EQ(controller->currentAccount(), std::nullopt);
    ASSERT_TRUE(controller->store());
    // localStore still keeps the old object alive, so a different pointer really means a new
    // store.
    EXPECT_NE(controller->store(), localStore);  // reopened, and the shell told of it
    EXPECT_FALSE(store().closed());
    EXPECT_EQ(store().directory(), profilesRoot / "main");
    EXPECT_EQ(changedStores, std::vector{controller->store()});
    EXPECT_EQ(store().profileIDs(), std::vector{uuid(1)});
}

TEST_F(SyncMovesTest, ALedgerThatCannotBeWrittenStillInstallsTheNewStoreAndIsWrittenNextTime) {
    make(std::make_shared<FakeCloudAccountProvider>(available(keyA)));
    makeRacer(1);
    // A directory with something in it stands at the ledger's path, so no file can be written or
    // renamed over it. It is put there after make(), so only later writes are hit.
    std::filesystem::create_directories(profilesRoot / "accounts.json" / "in-the-way");
    controller->connectAccountProvider();
    // The store moved; the evaluation reported the failure and started no transport.
    EXPECT_EQ(store().directory(), folderOf(keyA) / "main");
    EXPECT_EQ(changedStores, std::vector{controller->store()});
    EXPECT_EQ(loggedCount("error The iCloud account's local saves could not be prepared."), 1);
    // std::get throws if the status holds another case, so this also checks that it is Waiting.
    EXPECT_EQ(std::get<RacerSyncStatusCase::Waiting>(controller->status()).reason, RacerSyncWaitReason::network);
    EXPECT_TRUE(transports.empty());

    std::filesystem::remove_all(profilesRoot / "accounts.json");
    // Nothing else calls the controller here; the timer alone brings the next try, which records
    // the move and starts a transport.
    timers.advance(30);
    ASSERT_FALSE(transports.empty());
    const auto ledger = home().readLedger();
    EXPECT_EQ(ledger.current, account(keyA));
    EXPECT_EQ(ledger.adoptedLocalInto, account(keyA));
    EXPECT_EQ(store().profileIDs(), std::vector{uuid(1)});
}

TEST_F(SyncMovesTest, AFolderNameThatIsNoAccountsIsNeverAPath) {
    local(1);
    // One name climbs out of the root, one has upper-case letters in its twenty digits, one has
    // only four digits, and main is the local store's own folder.
    for (const char* name : {"../outside", "icloud-0123456789ABCDEF0123", "icloud-0123", "main"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(storageErrorOf([&] { controller->moveTo(name, keyA); }), StorageError::recoveryRequired());
        EXPECT_EQ(controller->currentAccount(), std::nullopt);
    }
    EXPECT_FALSE(std::filesystem::exists(root.path() / "outside"));

    // Listed nowhere either: the ledger's own names are checked.
    controller->moveTo(account(keyA), keyA);
    auto ledger = controller->ledger();
    // Put straight into the saved ledger, past the check in moveTo. A is open and the local racers
    // were adopted, so the list is empty only if this entry is dropped.
    ledger.accounts["../outside"] = {keyB, Timestamp{1}};
    home().saveLedger(ledger);
    store().close();
    make();
    controller->listSetAsideAccounts();
    EXPECT_TRUE(controller->setAsideAccounts().empty());
}

TEST_F(SyncMovesTest, TheSetAsideListShowsOtherAccountsInOrderAndTheLocalRacersOnlyBeforeAnyCopy) {
    local(1);
    controller->moveTo(account(keyB), keyB);  // B gets the local racer
    controller->moveTo(account(keyC), keyC);
    controller->moveTo(account(keyA), keyA);  // A is open
    controller->listSetAsideAccounts();
    const auto& listed = controller->setAsideAccounts();
    ASSERT_EQ(listed.size(), 2u);
    // The list is ordered by id. Which of the two directory names is smaller depends on the keys,
    // hence min and max here and the lookup by id below.
    EXPECT_EQ(listed[0].id, std::min(account(keyB), account(keyC)));
    EXPECT_EQ(listed[1].id, std::max(account(keyB), account(keyC)));
    const auto& b = listed[0].id == account(keyB) ? listed[0] : listed[1];
    const auto& c = listed[0].id == account(keyB) ? listed[1] : listed[0];
    ASSERT_EQ(b.profiles.size(), 1u);
    EXPECT_EQ(b.profiles[0].id, uuid(1));
    EXPECT_FALSE(b.isLocalOnly);
    EXPECT_EQ(b.lastActive, controller->ledger().accounts.at(account(keyB)).lastActive);
    EXPECT_TRUE(c.profiles.empty());  // listed, though no racer lives there
    EXPECT_TRUE(controller->setAsideListed());
    EXPECT_EQ(controller->listedFor(), account(keyA));

    // A store held open elsewhere is left out.
    {
        // With B held open the list shrinks from two entries to one, and listing goes on without
        // an error.
        const auto holder = harness.open(folderOf(keyB) / "main", accountScope(keyB));
        controller->listSetAsideAccounts();
        ASSERT_EQ(controller->setAsideAccounts().size(), 1u);
        EXPECT_EQ(controller->setAsideAccounts()[0].id, account(keyC));
        holder->close();
    }

    // Racers made here before any account was used, never copied: listed as "local".
    store().close();
    profilesRoot = root.path() / "never-copied";
    harness.open(profilesRoot / "main", localTestScope())->createProfile(uuid(9), ProfileTests::settings(), 9);
    // Written by hand because a real move to A would adopt the local racers. Here A is current
    // while adoptedLocalInto is unset, which is what lets the local store be listed.
    RacerCloudHome::Ledger ledger;
    ledger.current = account(keyA);
    ledger.accounts[account(keyA)] = {keyA, Timestamp{5}};
    home().saveLedger(ledger);
    make();
    ASSERT_EQ(controller->currentAccount(), account(keyA));
    controller->listSetAsideAccounts();
    ASSERT_EQ(controller->setAsideAccounts().size(), 1u);
    EXPECT_EQ(controller->setAsideAccounts()[0].id, "local");
    EXPECT_TRUE(controller->setAsideAccounts()[0].isLocalOnly);
    // The local store has no account entry in the ledger to take a time from.
    EXPECT_EQ(controller->setAsideAccounts()[0].lastActive, std::nullopt);
    EXPECT_EQ(controller->setAsideAccounts()[0].profiles.size(), 1u);
}

}  // namespace
}  // namespace RacerStorage::SyncTests
