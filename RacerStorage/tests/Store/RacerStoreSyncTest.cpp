// The cloud side's operations on a real store: the access check before anything, commits
// that never run the local-change callback, the lineage hand-over that commits only what
// it wrote, sent changes that commit even when empty, and the holds read from the index.
#include <gtest/gtest.h>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStoreTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using OrreryCore::Testing::TestFolder;
using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;

// One store goes through the whole test: a profile is created, the cloud-facing calls run over it,
// and after closing the same calls are made again. The local-change counter runs through all of
// it, reaching 1 with the profile and staying there. Commits are measured as differences in the
// backup schedule's dirty count, and the head must have lost its lineage before assignLineages can
// be shown to have nothing to do.
struct RacerStoreSyncTest : ::testing::Test {
    TestFolder root;
    StoreHarness harness;
};

TEST_F(RacerStoreSyncTest, cloudBookkeepingCommitsWithoutTellingTheOwner) {
    auto store = harness.open(root / "main");
    int localChanges = 0;
    store->setOnLocalChange([&] { ++localChanges; });
    const auto racer = uuid(1);
    const ProfileState state = store->createProfile(racer, ProfileTests::settings(), 42);
    ASSERT_EQ(localChanges, 1);
    const auto head = store->index().heads.at(racer);

    const auto commits = [&] { return store->backupSchedule().dirtyCommits(); };
    std::int64_t before = commits();
    store->recordSentChanges({});  // nothing to write, still one commit
    EXPECT_EQ(commits(), before + 1);

    store->recordSentChanges({head.revisionID});
    EXPECT_TRUE(store->pendingRevisionIDs().empty());
    EXPECT_FALSE(store->index().heads.at(racer).lineage);
    // A new baseline, because the recordSentChanges calls above have already moved the count past
    // the first one.
    before = commits();
    store->assignLineages();  // no lineage left: no commit
    EXPECT_EQ(commits(), before);

    store->saveEngineState(bytes("engine"));
    EXPECT_EQ(store->engineState(), bytes("engine"));
    // The server names the same revision as the local head, so the head stays, no conflict arises
    // and the live state is untouched.
    store->applyFetchedRevisions({}, {CloudHead{racer, head.revisionID, {}}}, {});
    EXPECT_EQ(store->serverHeads().size(), 1u);
    EXPECT_EQ(store->headList().at(racer), head.revisionID);
    EXPECT_FALSE(store->hasConflicts(racer));
    EXPECT_TRUE(store->conflictRevisions(racer).empty());
    EXPECT_EQ(store->liveState(racer), state);
    EXPECT_TRUE(store->profileHolds().empty());
    ProfileHold hold;
    hold.reason = ProfileHold::Reason::needsUpdate;
    hold.minimumReaderVersion = 7;
    // The hold row is written directly under its key, so profileHolds has to rebuild both the
    // profile's id and the hold from what was stored.
    auto holding = store->transaction();
    holding.write(StoreKeys::key(StoreKeys::hold, racer), bytes(StorageCodec::encodeValue(hold)));
    store->commit(holding);
    EXPECT_EQ(store->profileHolds(), (std::map<Uuid, ProfileHold>{{racer, hold}}));
    EXPECT_EQ(localChanges, 1);

    store->close();
    // Arguments are mostly empty, so a refusal cannot depend on there being work to do.
    const std::vector<std::pair<const char*, std::function<void()>>> refused{
        {"engineState", [&] { (void)store->engineState(); }},
        {"saveEngineState", [&] { store->saveEngineState({}); }},
        {"assignLineages", [&] { store->assignLineages(); }},
        {"pendingRevisionIDs", [&] { (void)store->pendingRevisionIDs(); }},
        {"headList", [&] { (void)store->headList(); }},
        {"hasConflicts", [&] { (void)store->hasConflicts(racer); }},
        {"recordSentChanges", [&] { store->recordSentChanges({}); }},
        {"serverHeads", [&] { (void)store->serverHeads(); }},
        {"applyFetchedRevisions", [&] { store->applyFetchedRevisions({}, {}, {}); }},
        {"conflictRevisions", [&] { (void)store->conflictRevisions(racer); }},
        {"profileHolds", [&] { (void)store->profileHolds(); }},
    };
    for (const auto& [name, call] : refused) {
        SCOPED_TRACE(name);
        try {
            call();
            // Reached only when the call returned normally; an exception of another type passes
            // the handler and fails the test as well.
            ADD_FAILURE() << "not refused";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.kind, StorageError::Kind::accountChanged);
        }
    }
}

}  // namespace
}  // namespace RacerStorage
