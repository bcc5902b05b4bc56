// The sync core's fetch side over real stores in temporary folders: a second store stands in
// for another computer, and the server is a scripted single-record fetch that answers from
// a table, fails like a lost connection, or waits until the test lets it go on.
#include <gtest/gtest.h>

#include <coroutine>
#include <stdexcept>

#include "CloudSyncTestSupport.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "OrreryCore/TestSupport/QtTasks.h"

namespace RacerStorage {
namespace {

using namespace CloudSyncTests;
using Incoming = CloudIncoming;

// Registered while statics are initialised, so the application object is in place before the first
// test runs. GoogleTest takes ownership of the environment, which is why nothing here deletes it.
[[maybe_unused]] const auto* const application = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

// A fetch that waits here until the test lets it go on. (The task machinery may copy what is
// awaited, so the awaiter only points at the gate.)
struct Gate {
    struct Awaiter {
        Gate* gate;
        // An opened gate never closes again, so a fetch that arrives after release() passes
        // without suspending.
        bool await_ready() const noexcept { return gate->open; }
        // There is room for one sleeper only: a second fetch waiting on the same closed gate would
        // overwrite the first handle, and that first coroutine would never be resumed.
        void await_suspend(std::coroutine_handle<> handle) const noexcept { gate->waiting = handle; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
    void release() {
        // Set before the resume, because the resumed coroutine runs inside this call and may reach
        // the gate again for its next fetch. It must then find the gate open.
        open = true;
        // The handle is taken out before it is resumed. The coroutine may finish and free its
        // frame during the call, and a second release() then finds nothing to resume instead of a
        // dead handle.
        if (auto handle = std::exchange(waiting, {})) handle.resume();
    }
    bool open = false;
    std::coroutine_handle<> waiting;
};

// The server's records by name; every fetch asked for is noted in order.
struct ScriptedServer {
    // The name is taken by value so that it lives in the coroutine's frame and survives the wait
    // at the gate.
    QCoro::Task<std::optional<Incoming>> answer(std::string name) {
        // Noted before the gate and before any failure, so a test can see what was asked while the
        // fetch still hangs, and a failed fetch counts as asked too.
        asked.push_back(name);
        if (gate) co_await gate->wait();
        // A failure is an exception, while a record the server does not have is an empty answer.
        // The sync core treats the two differently: a missing parent is cut off, a lost connection
        // leaves the profile waiting.
        if (failing.contains(name)) throw std::runtime_error("The network connection was lost.");
        const auto found = records.find(name);
        if (found == records.end()) co_return std::nullopt;
        // A copy: QCoro 0.8 moves from an lvalue co_returned as another type.
        co_return std::optional<Incoming>(found->second);
    }
    // The returned function points at this server, so the server must outlive the fetch and the
    // tasks begun with it. Assigning a fresh ScriptedServer to the fixture's member keeps the
    // address and only replaces the contents.
    FetchRecord fetch() {
        return [this](std::string name) { return answer(std::move(name)); };
    }
    // Files the revision under the name derived from its own ID. Tests that want a wrong record
    // under a right name write to the map directly.
    void put(const ProfileRevision& revision) {
        records[CloudFormat::revisionRecordName(revision.id)] = revisionRecord(revision);
    }
    // Without a version the record claims what the revision itself needs. Passing one lets a test
    // make the claim and the content disagree, such as an ordinary revision that claims reader 12.
    static Incoming revisionRecord(const ProfileRevision& revision, std::optional<std::int64_t> version = std::nullopt) {
        return CloudIncomingCase::Record{CloudRevisionRecord{revision, version.value_or(revision.minimumReaderVersion())}};
    }
    static Incoming headRecord(const Uuid& profileID, const Uuid& revisionID, std::int64_t version = 2,
                               std::optional<Bytes> tag = std::nullopt) {
        return CloudIncomingCase::Record{CloudHeadRecord{profileID, revisionID, version, std::move(tag)}};
    }

    std::map<std::string, Incoming> records;
    std::set<std::string> failing;
    std::vector<std::string> asked;
    Gate* gate = nullptr;
};

// Drives a task to its end and hands back its result. An exception thrown inside the task comes
// out here, which the EXPECT_THROW checks rely on.
template <class T>
T run(QCoro::Task<T>&& task) {
    return TaskTesting::await(std::move(task));
}

struct CloudSyncFetchTest : CloudSyncCoreTest {
    // The second store has its own folder and device name but comes from the same harness, so both
    // computers run on one clock.
    CloudSyncFetchTest() { other = harness.open(root / "other", localTestScope(), "device-2"); }
    ~CloudSyncFetchTest() override {
        // Tests replace this store while they run, so the pointer is checked before the close.
        if (other) other->close();
    }

    // A racer made on the other computer, its first save sent; returns its first revision.
    ProfileRevision madeElsewhere(int n) {
        // The racer's profile ID is uuid(n), so tests can name a profile by its number without
        // keeping the returned revision.
        other->createProfile(uuid(n), ProfileTests::settings(), 7);
        const Uuid first = other->index().heads.at(uuid(n)).revisionID;
        // Marks the save as sent in the other store only. Neither this computer's store nor the
        // scripted server learns of it until a test passes it on.
        other->recordSentChanges({first});
        return *other->readRevision(first);
    }
    // One change played on the other computer and sent; returns its revision.
    ProfileRevision playedElsewhere(const Uuid& racer) {
        // Time moves on before each change, so successive revisions do not share a creation time.
        harness.clock.advance(1);
        ++commandCount;
        // The counter makes both the command ID and the name unique: at 3 the command is
        // uuid(0x20003) and the racer becomes "Elsewhere 3".
        other->perform(racer, uuid(0x20000 + commandCount), rename("Elsewhere " + std::to_string(commandCount)));
        const Uuid id = other->index().heads.at(racer).revisionID;
        other->recordSentChanges({id});
        return *other->readRevision(id);
    }
    // A save of the other computer's racer on `parent`, stored there off its head.
    ProfileRevision sideSaveElsewhere(const Uuid& racer, const Uuid& parent, const Uuid& id) {
        // Starts from the state at the given parent, not at the current head, so the new revision
        // becomes a sibling of whatever was already built on that parent.
        ProfileState state = other->decodeState(racer, parent);
        state.settings.name = "Side";
        const ProfileRevision revision = other->makeRevision(state, {parent}, id);
        auto writing = other->transaction();
        other->insertRevision(revision, false, writing);
        other->commit(writing);
        return revision;
    }
    // Throws if the profile has no hold, so a missing hold fails the test instead of comparing as
    // a default value.
    ProfileHold holdOf(const Uuid& racer) const { return store->index().holds.at(racer); }

    ScriptedServer server;
    std::unique_ptr<RacerStore> other;
};

std::map<Uuid, ProfileRevision> mapOf(const std::vector<ProfileRevision>& revisions) {
    std::map<Uuid, ProfileRevision> map;
    // A repeated ID keeps its first revision, since emplace does not overwrite.
    for (const auto& revision : revisions) map.emplace(revision.id, revision);
    return map;
}

// --- One profile (applyProfile) ---------------------------------------------------------------

TEST_F(CloudSyncFetchTest, AHistoryIsCompletedFromTheFetchAndTheStoreWithoutAsking) {
    const ProfileRevision root = madeElsewhere(1);
    const Uuid racer = root.profileID;
    // This computer starts with the root alone. The two later saves exist only elsewhere and
    // arrive through the map.
    store->applyFetchedRevisions({root}, {CloudHead{racer, root.id, {}}}, {});
    const ProfileRevision parent = playedElsewhere(racer);
    const ProfileRevision tip = playedElsewhere(racer);

    CloudSyncCore sync = core();
    const CloudHeadRecord head{racer, tip.id, 2, Bytes{4, 2}};
    // The walk goes from tip to parent inside the map and then finds the root in the store. The
    // server could not have answered for any of them, so an unneeded fetch would show in the list
    // of names and as a graft.
    EXPECT_EQ(run(sync.applyProfile(racer, mapOf({tip, parent}), head, server.fetch())),
              ProfileFetchResult::applied(true, false));
    EXPECT_TRUE(server.asked.empty());
    EXPECT_TRUE(store->index().grafts.empty());
    EXPECT_EQ(store->storedHead(racer), tip.id);
    // The head record's tag is kept as the system fields of the stored server head.
    EXPECT_EQ(store->index().servers.at(racer), (CloudHead{racer, tip.id, Bytes{4, 2}}));

    // The same again changes nothing.
    EXPECT_EQ(run(sync.applyProfile(racer, mapOf({tip}), head, server.fetch())), ProfileFetchResult::applied(false, false));
    EXPECT_TRUE(server.asked.empty());
}

// The history is root, lost, then two children of lost. The server has the root but not lost, and
// both children name lost as their parent.
TEST_F(CloudSyncFetchTest, AParentTheServerLostIsFetchedOnceAndCutOffForEveryChild) {
    const ProfileRevision root = madeElsewhere(1);
    const Uuid racer = root.profileID;
    const ProfileRevision lost = playedElsewhere(racer);
    const ProfileRevision first = playedElsewhere(racer);
    const ProfileRevision second = sideSaveElsewhere(racer, lost.id, uuid(0xC2));
    // The root is there to be found, yet it is never asked for: only the lost revision names it,
    // so the walk cannot learn of it.
    server.put(root);

    CloudSyncCore sync = core();
    EXPECT_EQ(run(sync.applyProfile(racer, mapOf({first, second}), CloudHeadRecord{racer, first.id, 2, {}},
                                    server.fetch())),
              ProfileFetchResult::applied(true, false));
    // One entry although two children need the same parent: the empty answer is remembered for the
    // rest of the walk.
    EXPECT_EQ(server.asked, std::vector<std::string>{CloudFormat::revisionRecordName(lost.id)});
    // Both children are recorded with an empty parent list, which makes each the start of its own
    // history.
    EXPECT_EQ(store->index().grafts, (GraftMap{{first.id, {}}, {second.id, {}}}));
    EXPECT_EQ(store->storedHead(racer), first.id);
    EXPECT_FALSE(store->index().staleServer.contains(racer));
    // The second child has no common ancestor with the head any more, and that alone is not
    // reported as a conflict.
    EXPECT_FALSE(store->hasConflicts(racer));
}

// Each row puts one obstacle in place of the tip's parent and states the hold that must follow. In
// all of them the tip itself is readable, but it must not become the head while its history is in
// doubt.
TEST_F(CloudSyncFetchTest, WhatStandsInTheWalksWayHoldsTheProfile) {
    struct Case {
        const char* label;
        // Sets the server up for a head on `tip` whose parent is `parent`.
        std::function<void(ScriptedServer&, const ProfileRevision& parent)> serve;
        ProfileHold::Reason reason;
        std::int64_t version;
        std::function<std::vector<std::string>(const ProfileRevision& parent)> names;
        // Left out by the rows that end in a quiet hold. Only the lost connection both holds the
        // profile and passes the error on.
        bool rethrows = false;
    };
    // Content that contradicts its name leaves no record names in the hold, while the rows that
    // need a newer reader name the parent's record.
    const auto none = [](const ProfileRevision&) { return std::vector<std::string>{}; };
    const auto parentName = [](const ProfileRevision& parent) {
        return std::vector<std::string>{CloudFormat::revisionRecordName(parent.id)};
    };
    const std::vector<Case> cases{
        {"an ancestor of another profile",
         [](ScriptedServer& s, const ProfileRevision& parent) {
             // The ID still matches the record name and only the profile differs, so the check on
             // the ID alone would let this through.
             ProfileRevision stranger = parent;
             stranger.profileID = uuid(0x99);
             s.records[CloudFormat::revisionRecordName(parent.id)] = ScriptedServer::revisionRecord(stranger);
         },
         Reason::unreadable, R + 1, none},
        {"an ancestor that needs reader 12",
         [](ScriptedServer& s, const ProfileRevision& parent) {
             // The content is one this build can read; the claimed version of 12 is enough to
             // refuse it, and that number ends up in the hold.
             s.records[CloudFormat::revisionRecordName(parent.id)] = ScriptedServer::revisionRecord(parent, 12);
         },
         Reason::needsUpdate, 12, parentName},
        {"an ancestor this build cannot read at all",
         [](ScriptedServer& s, const ProfileRevision& parent) {
             // The unreadable item brings its own version, and the hold repeats it: 11 here, not a
             // value worked out from this build.
             const std::string name = CloudFormat::revisionRecordName(parent.id);
             s.records[name] = CloudIncomingCase::Unreadable{name, parent.profileID, 11};
         },
         Reason::needsUpdate, 11, parentName},
        {"a head record under the ancestor's name",
         [](ScriptedServer& s, const ProfileRevision& parent) {
             s.records[CloudFormat::revisionRecordName(parent.id)] = ScriptedServer::headRecord(parent.profileID, parent.id);
         },
         Reason::unreadable, R + 1, none},
        {"a record of an unknown type under the ancestor's name",
         [](ScriptedServer& s, const ProfileRevision& parent) {
             const std::string name = CloudFormat::revisionRecordName(parent.id);
             s.records[name] = CloudIncomingCase::UnknownType{name};
         },
         Reason::unreadable, R + 1, none},
        {"a lost connection while fetching the ancestor",
         [](ScriptedServer& s, const ProfileRevision& parent) {
             // Failing is not the same as absent. If the error were taken for a missing parent,
             // the tip would be cut off from a history that still exists. The hold names the head
             // record, from which a later re-check starts again.
             s.failing.insert(CloudFormat::revisionRecordName(parent.id));
         },
         Reason::waiting, R,
         [](const ProfileRevision& parent) { return std::vector<std::string>{CloudFormat::headRecordName(parent.profileID)}; },
         true},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        store->close();
        // New folders for both stores in each case, since every case uses profile uuid(1) and a
        // hold or revision left by the previous row would decide the next.
        store = harness.open(root / std::to_string(++folder));
        other->close();
        other = harness.open(root / ("other-" + std::to_string(folder)), localTestScope(), "device-2");
        server = ScriptedServer{};
        const ProfileRevision start = madeElsewhere(1);
        const ProfileRevision parent = playedElsewhere(start.profileID);
        const ProfileRevision tip = playedElsewhere(start.profileID);
        c.serve(server, parent);

        CloudSyncCore sync = core();
        const auto task = [&] {
            // Only the tip is handed over. The parent is in neither the map nor this store, so the
            // walk has to ask the server for it.
            return sync.applyProfile(tip.profileID, mapOf({tip}), CloudHeadRecord{tip.profileID, tip.id, 2, {}},
                                     server.fetch());
        };
        if (c.rethrows) {
            EXPECT_THROW(run(task()), std::runtime_error);
        } else {
            EXPECT_EQ(run(task()), ProfileFetchResult::heldProfile());
        }
        // Read after the throwing case as well: the hold is written before the error leaves
        // applyProfile.
        const ProfileHold held = holdOf(tip.profileID);
        EXPECT_EQ(held.reason, c.reason);
        EXPECT_EQ(held.minimumReaderVersion, c.version);
        EXPECT_EQ(held.names, c.names(parent));
        EXPECT_EQ(store->storedHead(tip.profileID), std::nullopt);
    }
}

TEST_F(CloudSyncFetchTest, AHeadNowhereAndAnEndlessHistoryHoldTheProfileAsUnreadable) {
    CloudSyncCore sync = core();
    const Uuid racer = uuid(1);
    // A missing parent can be cut off, but a missing head leaves nothing to apply. The server is
    // asked once, answers with nothing, and the profile is held.
    EXPECT_EQ(run(sync.applyProfile(racer, {}, CloudHeadRecord{racer, uuid(0x77), 2, {}}, server.fetch())),
              ProfileFetchResult::heldProfile());
    EXPECT_EQ(server.asked, std::vector<std::string>{CloudFormat::revisionRecordName(uuid(0x77))});
    EXPECT_EQ(holdOf(racer), (ProfileHold{Reason::unreadable, R + 1, R, harness.clock.now(), {}}));

    // 100,001 fetched revisions in one chain: the walk stops at 100,000, before any store
    // call and any fetch.
    std::map<Uuid, ProfileRevision> chain;
    Uuid parent;
    for (int i = 0; i <= 100'000; ++i) {
        ProfileRevision revision;
        revision.id = uuid(0x100000 + i);
        revision.profileID = uuid(2);
        // Each revision names the one made just before it and the first names none, so the chain
        // ends properly and only its length is the obstacle.
        if (i > 0) revision.parentIDs = {parent};
        // The ID is kept before the revision is moved into the map, where the next round could no
        // longer read it from here.
        parent = revision.id;
        chain.emplace(revision.id, std::move(revision));
    }
    // Forgets the question from the first half, so the check below sees only what the long chain
    // caused.
    server.asked.clear();
    EXPECT_EQ(run(sync.applyProfile(uuid(2), std::move(chain), std::nullopt, server.fetch())),
              ProfileFetchResult::heldProfile());
    EXPECT_TRUE(server.asked.empty());
    EXPECT_EQ(holdOf(uuid(2)).reason, Reason::unreadable);
    EXPECT_EQ(holdOf(uuid(2)).minimumReaderVersion, R + 1);
}

TEST_F(CloudSyncFetchTest, WhatTheStoreRefusesHoldsTheProfileByTheKindOfRefusal) {
    CloudSyncCore sync = core();
    // Content this build cannot decode: a payload that is not a racer's state.
    ProfileRevision broken = handMade(0xB1, 2);
    // The hand-made revision is moved to the profile under test, so that the payload and not a
    // foreign profile is the ground for refusal.
    broken.profileID = uuid(1);
    EXPECT_EQ(run(sync.applyProfile(uuid(1), mapOf({broken}), CloudHeadRecord{uuid(1), broken.id, 2, {}},
                                    server.fetch())),
              ProfileFetchResult::heldProfile());
    // A head was given, so the hold names the head record. The second half gives none, and the
    // hold falls back on the record the walk fetched.
    EXPECT_EQ(holdOf(uuid(1)), (ProfileHold{Reason::needsUpdate, R + 1, R, harness.clock.now(),
                                            {CloudFormat::headRecordName(uuid(1))}}));

    // A refusal of the moment (a commit that fails), without a head: the walk's names.
    const ProfileRevision root = madeElsewhere(2);
    const ProfileRevision next = playedElsewhere(root.profileID);
    server.put(root);
    StoreFaults faults;
    faults.fault = StoreCommitPoint::beforeSave;
    // The root is missing from the map and is fetched first, which uses up the one good save. The
    // fault then strikes the save that would store the revisions.
    faults.successfulSavesBeforeFault = 1;  // the cloud presence of the fetched root is saved
    store->commitHook().observer = &faults;
    EXPECT_EQ(run(sync.applyProfile(root.profileID, mapOf({next}), std::nullopt, server.fetch())),
              ProfileFetchResult::heldProfile());
    // The observer is a local object, so it is detached from the store as soon as its work is
    // done.
    store->commitHook().observer = nullptr;
    EXPECT_EQ(holdOf(root.profileID), (ProfileHold{Reason::unreadable, R + 1, R, harness.clock.now(),
                                                   {CloudFormat::revisionRecordName(root.id)}}));
    // What was learned about the server stays although the revisions were refused; the head, in
    // contrast, is untouched.
    EXPECT_TRUE(store->index().cloudPresent.contains(root.id));
    EXPECT_EQ(store->storedHead(root.profileID), std::nullopt);
}

TEST_F(CloudSyncFetchTest, OnlyACleanHeadLiftsAHoldAndConflictsAloneCountAsAChange) {
    const ProfileRevision root = madeElsewhere(1);
    const Uuid racer = root.profileID;
    store->applyFetchedRevisions({root}, {CloudHead{racer, root.id, {}}}, {});
    CloudSyncCore sync = core();
    // A waiting hold on a profile whose data is in order, so the test sees only what lifts it.
    sync.holdWaiting({racer});

    // Revisions alone: applied, the hold stays.
    const ProfileRevision next = playedElsewhere(racer);
    // The first flag tells whether the racer changed, the second whether a hold was lifted.
    // Without a head neither happens, though the revision is stored: the next call finds it with
    // an empty map.
    EXPECT_EQ(run(sync.applyProfile(racer, mapOf({next}), std::nullopt, server.fetch())),
              ProfileFetchResult::applied(false, false));
    EXPECT_TRUE(store->index().holds.contains(racer));
    // The clean head: the racer moves on to the revision that came first and is released.
    EXPECT_EQ(run(sync.applyProfile(racer, {}, CloudHeadRecord{racer, next.id, 2, {}}, server.fetch())),
              ProfileFetchResult::applied(true, true));
    EXPECT_EQ(store->storedHead(racer), next.id);
    EXPECT_FALSE(store->index().holds.contains(racer));
    EXPECT_EQ(store->index().servers.at(racer).revisionID, next.id);

    // This computer plays on; the other computer's save on the same revision arrives: the
    // head stays, the conflict is the change.
    const Uuid mine = play(racer);
    const ProfileRevision theirs = playedElsewhere(racer);
    EXPECT_EQ(run(sync.applyProfile(racer, mapOf({theirs}), CloudHeadRecord{racer, theirs.id, 2, {}}, server.fetch())),
              ProfileFetchResult::applied(true, false));
    EXPECT_EQ(store->storedHead(racer), mine);
    EXPECT_TRUE(store->hasConflicts(racer));
    (void)next;
}

// The other computer merges its own unsent save with one from here. Only the merge arrives, so one
// of its parents is known to this store and the other is nowhere to be found.
TEST_F(CloudSyncFetchTest, AMergeWhoseSecondParentIsGoneKeepsItsFirst) {
    // Both computers share the root; this one plays and sends, the other plays too.
    const ProfileRevision root = madeElsewhere(1);
    const Uuid racer = root.profileID;
    store->applyFetchedRevisions({root}, {CloudHead{racer, root.id, {}}}, {});
    const Uuid mine = play(racer);
    store->recordSentChanges({mine});
    const ProfileRevision ours = *store->readRevision(mine);
    harness.clock.advance(1);
    // Done directly and not through playedElsewhere, which would mark the save as sent.
    other->perform(racer, uuid(0x30001), rename("Theirs"));
    const Uuid theirs = other->index().heads.at(racer).revisionID;

    // The other computer learns of this one's save and keeps it whole: a merge of [ours, theirs].
    other->applyFetchedRevisions({ours}, {CloudHead{racer, ours.id, {}}}, {});
    const auto conflicts = other->index().heads.at(racer).conflicts;
    ASSERT_EQ(conflicts.size(), 2u);
    const ProfileRevision merge = other->choose(racer, ours.id, std::set<Uuid>(conflicts.begin(), conflicts.end()));
    // The order matters: the first parent is the one this store has, so the merge stays attached
    // to the known history when the second is cut off.
    ASSERT_EQ(merge.parentIDs, (std::vector<Uuid>{ours.id, theirs}));

    // Theirs never reached the server.
    CloudSyncCore sync = core();
    EXPECT_EQ(run(sync.apply({ScriptedServer::revisionRecord(merge), ScriptedServer::headRecord(racer, merge.id)}, {},
                             server.fetch())),
              (CloudFetchOutcome{{racer}, {}, {}}));
    // The first parent is in the store and is not asked for; the second is asked for once and
    // found missing.
    EXPECT_EQ(server.asked, std::vector<std::string>{CloudFormat::revisionRecordName(theirs)});
    EXPECT_EQ(store->storedHead(racer), other->index().heads.at(racer).revisionID);
    EXPECT_FALSE(store->hasConflicts(racer));
}

// --- One delivery (apply) ---------------------------------------------------------------------

TEST_F(CloudSyncFetchTest, ADeliverySortsWhatArrivedBeforeAnyProfileIsApplied) {
    CloudSyncCore sync = core();
    // Deletions only, with names that are neither form: presence and server heads shrink.
    const Uuid racer = make(1);
    // Gives the racer a server head, so there is something for the deletion of its head record to
    // remove.
    send(racer);
    store->updateCloudPresent({uuid(0x51), uuid(0x52)}, {});
    // Two well-formed names, then three that must be passed over: one prefix without an ID, one
    // with text that is no ID, and one with an unknown prefix.
    EXPECT_EQ(run(sync.apply({}, {CloudFormat::revisionRecordName(uuid(0x51)), CloudFormat::headRecordName(racer),
                                  "revision-", "head-not-a-uuid", "zone-x"},
                             server.fetch())),
              CloudFetchOutcome{});
    // Only uuid(0x51) was named as deleted, so uuid(0x52) has to remain.
    EXPECT_EQ(store->index().cloudPresent, std::set<Uuid>{uuid(0x52)});
    EXPECT_FALSE(store->hasServerHead(racer));
    EXPECT_TRUE(server.asked.empty());

    // A head that needs reader 10, a revision of schema 5 claiming reader 3, unreadable items
    // with and without a profile, a record of an unknown type, and a revision both
    // delivered and deleted.
    ProfileRevision schema5 = handMade(0x61, 10);
    schema5.profileID = uuid(3);
    // The schema and the claimed reader 3 contradict each other. The claim is not believed: the
    // hold below asks for R + 1, not for 3.
    schema5.schemaVersion = 5;
    const CloudFetchOutcome outcome = run(sync.apply(
        {ScriptedServer::headRecord(uuid(2), uuid(0x71), 10), ScriptedServer::revisionRecord(schema5, 3),
         CloudIncomingCase::Unreadable{CloudFormat::revisionRecordName(uuid(0x81)), std::nullopt, 12},
         CloudIncomingCase::Unreadable{CloudFormat::headRecordName(uuid(5)), std::nullopt, 12},
         CloudIncomingCase::UnknownType{"mystery-1"},
         CloudIncomingCase::Unreadable{CloudFormat::revisionRecordName(uuid(0x91)), std::nullopt, 12}},
        {CloudFormat::revisionRecordName(uuid(0x91))}, server.fetch()));
    EXPECT_EQ(outcome, (CloudFetchOutcome{{}, {uuid(2), uuid(3)}, {}}));
    // An honest claim is kept as it is: the head says 10, and so does the hold.
    EXPECT_EQ(holdOf(uuid(2)), (ProfileHold{Reason::needsUpdate, 10, R, harness.clock.now(),
                                            {CloudFormat::headRecordName(uuid(2))}}));
    EXPECT_EQ(holdOf(uuid(3)), (ProfileHold{Reason::needsUpdate, R + 1, R, harness.clock.now(),
                                            {CloudFormat::revisionRecordName(schema5.id)}}));
    // A revision counts as present on the server even when it is held (0x61) or unreadable without
    // a known profile (0x81). For 0x91, which is both delivered and deleted, the deletion wins.
    EXPECT_EQ(store->index().cloudPresent, (std::set<Uuid>{uuid(0x52), uuid(0x61), uuid(0x81)}));
    // The unreadable head's name contains uuid(5), but the item gives no profile, and none is
    // derived from the name.
    EXPECT_FALSE(store->index().holds.contains(uuid(5)));
    EXPECT_TRUE(server.asked.empty());
}

// The root, its child and the head would make a complete history by themselves. One unreadable
// record that gives the same profile holds all of them back.
TEST_F(CloudSyncFetchTest, AnUnreadableRecordKeepsItsProfilesReadableRecordsBack) {
    const ProfileRevision root = madeElsewhere(1);
    const ProfileRevision next = playedElsewhere(root.profileID);
    CloudSyncCore sync = core();
    const std::string unreadableName = CloudFormat::revisionRecordName(uuid(0x88));
    EXPECT_EQ(run(sync.apply({ScriptedServer::revisionRecord(root), ScriptedServer::revisionRecord(next),
                              ScriptedServer::headRecord(root.profileID, next.id),
                              CloudIncomingCase::Unreadable{unreadableName, root.profileID, 12}},
                             {}, server.fetch())),
              (CloudFetchOutcome{{}, {root.profileID}, {}}));
    EXPECT_EQ(holdOf(root.profileID).names, std::vector<std::string>{unreadableName});
    EXPECT_EQ(holdOf(root.profileID).minimumReaderVersion, 12);
    EXPECT_EQ(store->storedHead(root.profileID), std::nullopt);
    // Not even the readable root was stored, so the profile is not left half applied.
    EXPECT_FALSE(store->index().ancestry.contains(root.id));
}

TEST_F(CloudSyncFetchTest, ProfilesAreTakenInTextOrderAndAFailureWaitsForTheEnd) {
    std::vector<ProfileRevision> roots;
    // Made out of order on purpose: roots[0] belongs to profile 3, roots[1] to profile 1 and
    // roots[2] to profile 2.
    for (int n : {3, 1, 2}) roots.push_back(madeElsewhere(n));
    std::vector<Incoming> delivery;
    for (const auto& root : roots) {
        delivery.push_back(ScriptedServer::headRecord(root.profileID, root.id, 2, Bytes{1}));
        delivery.push_back(ScriptedServer::revisionRecord(root));
    }
    // Two heads of one profile: the later counts.
    delivery.insert(delivery.begin(), ScriptedServer::headRecord(uuid(1), uuid(0x77)));
    // The second profile's history needs a parent the connection loses.
    const ProfileRevision child = playedElsewhere(uuid(2));
    delivery.push_back(ScriptedServer::revisionRecord(child));
    // A copy of the child with a new ID and a parent that is not in the delivery, which forces the
    // one fetch that fails.
    ProfileRevision orphan = child;
    orphan.id = uuid(0x4242);
    orphan.parentIDs = {uuid(0x4343)};
    orphan.checksum = sha256Hex(orphan.payload);
    delivery.push_back(ScriptedServer::revisionRecord(orphan));
    server.failing.insert(CloudFormat::revisionRecordName(uuid(0x4343)));

    CloudSyncCore sync = core();
    EXPECT_THROW(run(sync.apply(delivery, {}, server.fetch())), std::runtime_error);
    EXPECT_EQ(server.asked, std::vector<std::string>{CloudFormat::revisionRecordName(uuid(0x4343))});
    // The first and third are applied with their later heads; the second waits.
    EXPECT_EQ(store->storedHead(uuid(1)), roots[1].id);
    EXPECT_EQ(store->index().servers.at(uuid(1)).systemFields, Bytes{1});
    // Profile 3 comes after the failing profile 2, so its head shows that the error is kept until
    // the remaining profiles are done.
    EXPECT_EQ(store->storedHead(uuid(3)), roots[0].id);
    // Profile 2's root and head arrived complete, but the failed fetch for one side revision keeps
    // the whole profile back.
    EXPECT_EQ(store->storedHead(uuid(2)), std::nullopt);
    EXPECT_EQ(holdOf(uuid(2)).reason, Reason::waiting);

    // An empty delivery calls the store for nothing.
    StoreFaults faults;
    // Arms a fault in the store's save, so that a delivery with nothing in it would fail here if
    // it tried to write.
    faults.fault = StoreCommitPoint::beforeSave;
    store->commitHook().observer = &faults;
    EXPECT_EQ(run(sync.apply({}, {}, server.fetch())), CloudFetchOutcome{});
    store->commitHook().observer = nullptr;
}

// --- Re-checking holds ------------------------------------------------------------------------

TEST_F(CloudSyncFetchTest, ARecheckFetchesWaitingHoldsAndThoseOfAnOlderReader) {
    CloudSyncCore sync = core();
    EXPECT_EQ(run(sync.recheckHolds(server.fetch())), CloudFetchOutcome{});
    EXPECT_TRUE(server.asked.empty());

    // Held by this build, by an older one, and waiting with its head gone from the server.
    sync.hold(uuid(1), Reason::needsUpdate, 10, {"head-a"});
    {
        // Makes the hold look as if a build with reader version 8 had set it. The scope ends
        // before the re-check, which then runs with the current version and finds this hold worth
        // another try.
        const CloudFormat::ScopedReaderVersion older(8);
        sync.hold(uuid(2), Reason::needsUpdate, 10, {"head-b"});
    }
    sync.holdWaiting({uuid(3)});
    const ProfileRevision root = madeElsewhere(2);
    // The hold above was set for uuid(2), so the racer made elsewhere must be that same profile
    // for the re-check to bring it in.
    ASSERT_EQ(root.profileID, uuid(2));
    server.records[CloudFormat::headRecordName(uuid(2))] = ScriptedServer::headRecord(uuid(2), root.id);
    server.put(root);

    // Profile 2 is applied and released. Profile 3 has no head on the server, so nothing is left
    // to wait for: it is released without counting as changed.
    EXPECT_EQ(run(sync.recheckHolds(server.fetch())), (CloudFetchOutcome{{uuid(2)}, {}, {uuid(2), uuid(3)}}));
    // Profile 1 is not asked for at all: this very version already found it too new, and asking
    // again could give no other answer.
    EXPECT_EQ(server.asked, (std::vector<std::string>{CloudFormat::headRecordName(uuid(2)),
                                                      CloudFormat::revisionRecordName(root.id),
                                                      CloudFormat::headRecordName(uuid(3))}));
    EXPECT_EQ(store->storedHead(uuid(2)), root.id);
    EXPECT_EQ(store->index().holds.size(), 1u);
    EXPECT_TRUE(store->index().holds.contains(uuid(1)));

    // A head that still needs a newer reader is held again.
    sync.holdWaiting({uuid(4)});
    server.records[CloudFormat::headRecordName(uuid(4))] = ScriptedServer::headRecord(uuid(4), uuid(0x44), 10);
    // Profile 4 is reported as held and not as released: its waiting hold gives way to one that
    // asks for an update.
    EXPECT_EQ(run(sync.recheckHolds(server.fetch())), (CloudFetchOutcome{{}, {uuid(4)}, {}}));
    EXPECT_EQ(holdOf(uuid(4)).reason, Reason::needsUpdate);
}

// Unlike a delivery, a re-check stops at once. Profile 1 has been dealt with and stays released,
// profile 2 fails and keeps its hold, and profile 3 is never asked for.
TEST_F(CloudSyncFetchTest, ARecheckEndsAtTheFirstFailure) {
    CloudSyncCore sync = core();
    sync.holdWaiting({uuid(1), uuid(2), uuid(3)});
    server.failing.insert(CloudFormat::headRecordName(uuid(2)));
    EXPECT_THROW(run(sync.recheckHolds(server.fetch())), std::runtime_error);
    EXPECT_EQ(server.asked,
              (std::vector<std::string>{CloudFormat::headRecordName(uuid(1)), CloudFormat::headRecordName(uuid(2))}));
    EXPECT_FALSE(store->index().holds.contains(uuid(1)));
    EXPECT_TRUE(store->index().holds.contains(uuid(2)));
    EXPECT_TRUE(store->index().holds.contains(uuid(3)));
}

// --- Conflicting revision saves ---------------------------------------------------------------

TEST_F(CloudSyncFetchTest, AConflictingRevisionSaveIsConfirmedOnlyByTheSameRevision) {
    const Timestamp made{0.5};
    struct Case {
        const char* label;
        // Gets its own copy of the local revision and returns it with one detail altered, so each
        // row differs from the local one in that detail alone.
        std::function<std::optional<ProfileRevision>(ProfileRevision)> server;  // none: nothing there
        bool confirmed;
    };
    const std::vector<Case> cases{
        {"a millisecond apart", [](ProfileRevision r) { r.createdAt = r.createdAt.advanced(0.001); return std::optional(r); }, true},
        {"exactly 0.002 seconds apart",
         [](ProfileRevision r) { r.createdAt = r.createdAt.advanced(0.002); return std::optional(r); }, false},
        {"one payload byte", [](ProfileRevision r) { r.payload[1] = 'x'; return std::optional(r); }, false},
        {"parents swapped",
         [](ProfileRevision r) { std::swap(r.parentIDs[0], r.parentIDs[1]); return std::optional(r); }, false},
        {"nothing on the server", [](ProfileRevision) { return std::optional<ProfileRevision>(); }, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new ID for each row, from 0xA01 on, so one row's confirmation cannot settle the next.
        // The two parents give the swapped row something to swap.
        const Uuid id = pendingRevision(0xA00 + ++n, 20, {uuid(0xA1), uuid(0xA2)}, made);
        const ProfileRevision local = *store->readRevision(id);
        server = ScriptedServer{};
        if (const auto copy = c.server(local)) server.records[CloudFormat::revisionRecordName(id)] =
            ScriptedServer::revisionRecord(*copy, 2);
        // The rows share one profile, so the hold left by a refused row is cleared before the next
        // begins.
        store->setProfileHold(std::nullopt, local.profileID);

        // The temporary core lives until the end of this statement, and run() finishes the task
        // within it.
        run(core().confirmConflictingRevision(id, server.fetch()));
        EXPECT_EQ(server.asked, std::vector<std::string>{CloudFormat::revisionRecordName(id)});
        // Confirming moves the revision from pending to present on the server. A refusal leaves it
        // pending, so it is not taken for sent.
        EXPECT_EQ(store->index().pending.contains(id), !c.confirmed);
        EXPECT_EQ(store->index().cloudPresent.contains(id), c.confirmed);
        if (c.confirmed) {
            EXPECT_FALSE(store->index().holds.contains(local.profileID));
        } else {
            EXPECT_EQ(holdOf(local.profileID), (ProfileHold{Reason::unreadable, R + 1, R, harness.clock.now(),
                                                            {CloudFormat::revisionRecordName(id)}}));
        }
    }

    // The local revision gone: nothing fetched. A failed fetch: passed on, nothing held.
    server = ScriptedServer{};
    run(core().confirmConflictingRevision(uuid(0xDEAD), server.fetch()));
    EXPECT_TRUE(server.asked.empty());
    const Uuid id = pendingRevision(0xB00, 20);
    // Clears the hold left by the last row of the table, so that the check below can tell whether
    // the failed fetch set one.
    store->setProfileHold(std::nullopt, uuid(0xF000));
    server.failing.insert(CloudFormat::revisionRecordName(id));
    // A failed fetch says nothing about whether the revisions agree, so the save stays pending and
    // the profile is not held.
    EXPECT_THROW(run(core().confirmConflictingRevision(id, server.fetch())), std::runtime_error);
    EXPECT_FALSE(store->index().holds.contains(uuid(0xF000)));
    EXPECT_TRUE(store->index().pending.contains(id));
}

// --- Waits are doors --------------------------------------------------------------------------

TEST_F(CloudSyncFetchTest, AStoreClosedDuringAFetchEndsTheCallAndANewCoreFinishesTheJob) {
    const ProfileRevision first = madeElsewhere(1);
    const ProfileRevision tip = playedElsewhere(first.profileID);
    server.put(first);
    Gate gate;
    server.gate = &gate;
    const std::vector<Incoming> delivery{ScriptedServer::revisionRecord(tip),
                                         ScriptedServer::headRecord(tip.profileID, tip.id)};

    CloudSyncCore sync = core();
    // The task starts running at the call and stops at the gate during its first fetch. The
    // parent's name is therefore already noted although nothing has been awaited.
    auto task = sync.apply(delivery, {}, server.fetch());
    ASSERT_EQ(server.asked, std::vector<std::string>{CloudFormat::revisionRecordName(first.id)});
    // Taken while the fetch hangs, so it is the state the interrupted delivery must leave behind.
    const StoreIndex before = store->index();
    // Closed first and released afterwards, so the coroutine wakes up to a store that has gone
    // away under it.
    store->close();
    gate.release();
    // The release resumes the coroutine directly, so the task has ended by now without a turn of
    // the event loop.
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(storageErrorOf([&] { run(std::move(task)); }), StorageError::accountChanged());

    store = harness.open(root / "main");
    // The interrupted call wrote nothing after its wait, not even a hold, so the reopened store
    // equals the snapshot.
    EXPECT_EQ(store->index(), before);
    server.gate = nullptr;
    // A new core for the reopened store; the earlier one belongs to the store that was replaced.
    // The same delivery now runs through, fetching the first revision again.
    const CloudFetchOutcome again = run(core().apply(delivery, {}, server.fetch()));
    EXPECT_EQ(again, (CloudFetchOutcome{{tip.profileID}, {}, {}}));
    EXPECT_EQ(store->storedHead(tip.profileID), tip.id);
    EXPECT_TRUE(store->index().holds.empty());
}

}  // namespace
}  // namespace RacerStorage
