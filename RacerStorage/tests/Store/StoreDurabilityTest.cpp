// What a store promises when its process is killed or the power fails: every step that
// returned is there after reopening, equal to the same steps replayed on a fresh store;
// the step that was under way is applied once when sent again; the writer lock is free;
// the recovery archive left behind is a whole one. The same for the opening of an old
// folder (the copies kept before its migration) and for recovery from an archive.
//
// A child process (racer_store_crash_probe) plays the scripted round (or opens, or
// recovers) and reports each step that returned. The kill points come from those reports
// (the child waits for the parent between steps) or from the child's own file layers,
// which kill it, fail the call or cut the power at their nth write, sync, rename, folder
// sync or folder creation. RACER_KILL_POINTS=<n> spreads n points of each kind instead of
// a few.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/SqliteDatabase.h"
#include "RacerStoreTestSupport.h"
#include "StoreTestSupport.h"
#include "ScriptedPlay.h"

extern char** environ;

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using namespace DurabilityTests;
using OrreryCore::Testing::TestFolder;
using StoreTests::StoreHarness;

struct ChildRun {
    std::vector<std::string> reports;  // one per step that returned
    std::string calls;                 // the counts line of a child that finished
    bool killed = false;
    bool stepFailed = false;           // the last step reported failed (and the child was killed)

    // How many calls of `kind` the child made, read from its counts line (writes, syncs,
    // renames, folder syncs, truncations, folder creations); 0 when the line has none.
    int callCount(std::string_view kind) const {
        std::istringstream counts(calls);
        int count = 0;
        for (const std::string_view each : {"write", "sync", "rename", "syncFolder", "truncate", "makeFolder"}) {
            if (!(counts >> count)) return 0;
            if (each == kind) return count;
        }
        ADD_FAILURE() << "no such kind of call: " << kind;
        return 0;
    }
};

// Runs the probe on `folder`; kills it once `killAfter` steps have returned (never when
// negative) or as soon as a step reports that it failed.
ChildRun runChild(const fs::path& folder, const std::string& operation, int nth, int cutAfter, int killAfter = -1,
                  const std::string& mode = "play") {
    // A child that cut the power is gone before it reads its go: the write fails, no signal.
    ::signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    const std::string nthText = std::to_string(nth);
    const std::string cutText = std::to_string(cutAfter);
    const std::string folderText = folder.string();
    char* argv[] = {const_cast<char*>(RACER_CRASH_PROBE), const_cast<char*>(folderText.c_str()),
                    const_cast<char*>(operation.c_str()), const_cast<char*>(nthText.c_str()),
                    const_cast<char*>(cutText.c_str()), const_cast<char*>(mode.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, RACER_CRASH_PROBE, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (spawned != 0) throw std::runtime_error("spawn");

    ChildRun run;
    std::string line;
    char byte = 0;
    while (::read(fromChild[0], &byte, 1) == 1) {
        if (byte != '\n') {
            line.push_back(byte);
            continue;
        }
        if (line.rfind("calls ", 0) == 0) {
            run.calls = line.substr(6);
        } else if (line.find(" failed ") != std::string::npos) {
            run.stepFailed = true;
            ::kill(pid, SIGKILL);
        } else {
            run.reports.push_back(line);
            if (static_cast<int>(run.reports.size()) == killAfter) {
                ::kill(pid, SIGKILL);
            } else {
                const char go = 1;
                if (::write(toChild[1], &go, 1) != 1) break;
            }
        }
        line.clear();
    }
    ::close(toChild[1]);
    ::close(fromChild[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

// A state without the revision ids of its receipts, which a command applied in another
// process gets from another draw.
ProfileState withoutRevisionIDs(ProfileState state) {
    for (auto& [id, receipt] : state.transactions) receipt.revisionID = RavuzUzov::Uuid();
    return state;
}

struct StoreDurabilityTest : ::testing::Test {
    // The racer's state after each step, played on a fresh store in this process.
    static const std::vector<ProfileState>& expected() {
        static const std::vector<ProfileState> states = [] {
            TestFolder root;
            StoreHarness harness;
            SeededRandom random(11);
            auto store = harness.open(root / "replay", scriptOptions(harness.options(), random));
            ScriptedPlay play(*store);
            std::vector<ProfileState> after;
            for (std::size_t step = 0; step < script().size(); ++step) {
                play.run(step);
                after.push_back(withoutRevisionIDs(store->liveState(*play.racerID())));
            }
            store->close();
            return after;
        }();
        return states;
    }

    // Reopens the folder a child left after `returned` steps returned and checks it; then
    // sends the step that was under way again, twice. A step that reported failure must
    // not be there.
    void checkAfterCrash(const fs::path& folder, std::size_t returned, bool underWayFailed = false) {
        SCOPED_TRACE("after " + std::to_string(returned) + " steps returned");
        std::unique_ptr<RacerStore> store;
        SeededRandom random(99);
        try {
            store = harness.open(folder, scriptOptions(harness.options(), random));  // the lock is free
        } catch (const StorageError& error) {
            FAIL() << "the store did not open: " << error.message;
        }
        ScriptedPlay play(*store);
        const auto& states = expected();
        if (returned > 0) {
            ASSERT_TRUE(play.racerID().has_value());
            const ProfileState now = withoutRevisionIDs(store->liveState(*play.racerID()));
            // Every step that returned is there; the one under way may be too.
            const bool asReturned = now == states[returned - 1];
            const bool withNext = returned < states.size() && now == states[returned];
            EXPECT_TRUE(asReturned || (withNext && !underWayFailed));
            if (returned > 11) {
                EXPECT_TRUE(store->practiceMetadata().choices.contains(*play.racerID()));  // the local entry
            }
        }
        if (returned < states.size()) {
            play.run(returned);
            play.run(returned);
            EXPECT_EQ(withoutRevisionIDs(store->liveState(*play.racerID())), states[returned]);
        }
        // A recovery archive left behind is a whole one.
        if (fs::exists(folder / RacerStore::backupFileName)) {
            store->close();
            auto rebuilt = RacerStore::recover(folder / RacerStore::backupFileName, root / "rebuilt",
                                               store->cloudScope(), "device-1", harness.environment(),
                                               harness.options());
            EXPECT_EQ(rebuilt->profileIDs().size(), 1u);
            rebuilt->close();
            fs::remove_all(root / "rebuilt");
        }
        store->close();
    }

    static int pointsOfEachKind(int usual) {
        const char* asked = std::getenv("RACER_KILL_POINTS");
        return asked ? std::max(1, std::atoi(asked)) : usual;
    }

    TestFolder root;
    StoreHarness harness;
};

TEST_F(StoreDurabilityTest, aChildKilledBetweenStepsLosesNoStepThatReturned) {
    const int steps = static_cast<int>(script().size());
    const int points = std::min(pointsOfEachKind(5), steps);
    for (int i = 0; i < points; ++i) {
        const int killAfter = 1 + i * (steps - 1) / std::max(1, points - 1);
        const fs::path folder = root / ("kill-" + std::to_string(killAfter));
        const ChildRun run = runChild(folder, "none", 0, -1, killAfter);
        ASSERT_TRUE(run.killed);
        ASSERT_EQ(run.reports.size(), static_cast<std::size_t>(killAfter));
        checkAfterCrash(folder, run.reports.size());
    }
}

TEST_F(StoreDurabilityTest, aChildKilledInsideAWriteSyncOrRenameLosesNoStepThatReturned) {
    // How many of each call a whole round makes.
    const ChildRun whole = runChild(root / "whole", "none", 0, -1);
    ASSERT_EQ(whole.reports.size(), script().size());
    const int writes = whole.callCount("write"), syncs = whole.callCount("sync"),
              renames = whole.callCount("rename"), folderSyncs = whole.callCount("syncFolder");
    ASSERT_GT(writes, 0);
    ASSERT_GT(syncs, 0);
    ASSERT_GT(renames, 0);

    const int points = pointsOfEachKind(3);
    for (const auto& [operation, total] : {std::pair<std::string, int>{"write", writes}, {"sync", syncs},
                                           {"rename", renames}, {"syncFolder", folderSyncs}}) {
        for (int i = 1; i <= std::min(points, total); ++i) {
            const int nth = std::max(1, i * total / (points + 1));
            SCOPED_TRACE(operation + " " + std::to_string(nth));
            const fs::path folder = root / (operation + "-" + std::to_string(nth));
            const ChildRun run = runChild(folder, operation, nth, -1);
            EXPECT_TRUE(run.killed);
            checkAfterCrash(folder, run.reports.size());
        }
    }
}

// Each write, sync, truncation, rename and folder sync of the round failed in turn (a few spread
// over it): the step reports an error, and once the process is gone the step is not there;
// sent again it applies once.
TEST_F(StoreDurabilityTest, aStepWhoseDiskCallFailedReportsItAndIsNotThereAfterACrash) {
    const ChildRun whole = runChild(root / "whole", "none", 0, -1);
    const int writes = whole.callCount("write"), syncs = whole.callCount("sync"),
              renames = whole.callCount("rename"), folderSyncs = whole.callCount("syncFolder"),
              truncations = whole.callCount("truncate");
    const int points = pointsOfEachKind(3);
    for (const auto& [operation, total] : {std::pair<std::string, int>{"write", writes}, {"sync", syncs},
                                           {"rename", renames}, {"syncFolder", folderSyncs},
                                           {"truncate", truncations}}) {
        for (int i = 1; i <= std::min(points, total); ++i) {
            const int nth = std::max(1, i * total / (points + 1));
            SCOPED_TRACE("failing " + operation + " " + std::to_string(nth));
            const fs::path folder = root / ("fail-" + operation + "-" + std::to_string(nth));
            const ChildRun run = runChild(folder, "fail:" + operation, nth, -1);
            if (!run.stepFailed) {
                // The failure fell where nothing depends on it (the opening's own pass, a
                // retried call): the round went on and everything must be there.
                EXPECT_EQ(run.reports.size(), script().size());
                continue;
            }
            checkAfterCrash(folder, run.reports.size(), true);
        }
    }
}

// A failed sync of the database's log, then the power goes: the failed step is not there
// either, and no step before it is lost.
TEST_F(StoreDurabilityTest, aStepWhoseSyncFailedIsNotThereAfterAPowerCut) {
    const ChildRun whole = runChild(root / "whole", "none", 0, -1);
    const int syncs = whole.callCount("sync");
    const int points = pointsOfEachKind(3);
    for (int i = 1; i <= std::min(points, syncs); ++i) {
        const int nth = std::max(1, i * syncs / (points + 1));
        SCOPED_TRACE("failing sync " + std::to_string(nth) + ", then a power cut");
        const fs::path folder = root / ("fail-sync-cut-" + std::to_string(nth));
        const ChildRun run = runChild(folder, "fail:sync", nth, -2);
        if (!run.stepFailed) {
            EXPECT_EQ(run.reports.size(), script().size());
            continue;
        }
        checkAfterCrash(folder, run.reports.size(), true);
    }
}

TEST_F(StoreDurabilityTest, aPowerCutAfterAnyStepKeepsEveryStepThatReturned) {
    const int steps = static_cast<int>(script().size());
    const int points = std::min(pointsOfEachKind(6), steps);
    for (int i = 0; i < points; ++i) {
        const int cutAfter = i * (steps - 1) / std::max(1, points - 1);
        const fs::path folder = root / ("cut-" + std::to_string(cutAfter));
        const ChildRun run = runChild(folder, "none", 0, cutAfter);
        ASSERT_EQ(run.reports.size(), static_cast<std::size_t>(cutAfter + 1));
        checkAfterCrash(folder, run.reports.size());
    }
}

// The copies kept before a migration, and the migration itself, through crashes, failed
// calls and power cuts: an old folder (the round played, then taken back to the first
// schema, without its markers) is opened by a child that dies, fails or loses power at its
// nth write, sync, rename, folder sync or folder creation. Whatever happened, the next
// opening gives the racer as it was, and each copy folder holds exactly the files the
// folder held before the first attempt, byte for byte.
struct OldFolder {
    TestFolder root;
    fs::path folder = root / "old";
    std::map<std::string, std::string> files;  // name -> bytes, as before any opening
    ProfileState state;

    OldFolder() {
        {
            StoreHarness harness;  // gone, with every archive pass, before the files are touched
            SeededRandom random(11);
            auto store = harness.open(folder, scriptOptions(harness.options(), random));
            ScriptedPlay play(*store);
            for (std::size_t step = 0; step < script().size(); ++step) play.run(step);
            state = withoutRevisionIDs(store->liveState(*play.racerID()));
            // Enough bytes that copying the database takes several writes, so the kill
            // points land inside the copies as well.
            auto padding = store->transaction();
            padding.write("local:padding", StoreTests::randomBytes(300'000, 3));
            store->commit(padding);
            store->close();
        }
        {
            SqliteDatabase db((folder / EntryDatabase::fileName).string(), false);
            db.execute("ALTER TABLE entries DROP COLUMN checksum; PRAGMA user_version=1");
        }
        fs::remove(folder / RacerStore::schemaMarker);
        fs::remove(folder / RacerStore::historyMarker);
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files[entry.path().filename().string()] = OrreryCore::Testing::readFile(entry.path());
        }
    }

    fs::path copyTo(const fs::path& to) const {
        fs::create_directories(to);
        for (const auto& [name, bytes] : files) fs::copy_file(folder / name, to / name);
        return to;
    }
};

const OldFolder& oldFolder() {
    static const OldFolder made;
    return made;
}

struct MigrationDurabilityTest : StoreDurabilityTest {
    // Each copy present holds exactly what the old folder held under its name; with
    // `whole`, a copy folder that exists holds every such file.
    static void checkCopies(const fs::path& folder, bool whole) {
        const OldFolder& old = oldFolder();
        const std::string database = EntryDatabase::fileName;
        for (const auto& [copies, names] :
             {std::pair<std::string, std::vector<std::string>>{"BeforeMigration", {database, database + "-wal", database + "-shm"}},
              {"BeforeSchema3", {database, database + "-wal", database + "-shm", RacerStore::backupFileName}}}) {
            if (!fs::exists(folder / copies)) continue;
            for (const auto& name : names) {
                SCOPED_TRACE(copies + "/" + name + (whole ? " after reopening" : ""));
                const fs::path copy = folder / copies / name;
                const auto original = old.files.find(name);
                if (original == old.files.end()) {
                    EXPECT_FALSE(fs::exists(copy)) << "a copy of a file the folder did not hold";
                } else if (fs::exists(copy)) {
                    EXPECT_TRUE(OrreryCore::Testing::readFile(copy) == original->second) << "the copy differs";
                } else {
                    EXPECT_FALSE(whole) << "a copy missing";
                }
            }
        }
    }

    // The copies are whole; the store opens with the racer as it was; the copies that are
    // still there after that opening are complete.
    void checkOldFolderAfter(const fs::path& folder) {
        checkCopies(folder, false);
        std::unique_ptr<RacerStore> store;
        try {
            store = harness.open(folder, harness.options());
        } catch (const std::exception& error) {
            FAIL() << "the store did not open: " << error.what();
        }
        ASSERT_EQ(store->profileIDs().size(), 1u);
        EXPECT_EQ(withoutRevisionIDs(store->liveState(store->profileIDs().front())), oldFolder().state);
        store->close();
        checkCopies(folder, true);
    }
};

TEST_F(MigrationDurabilityTest, theCopiesBeforeAMigrationStayWholeThroughCrashesFailedCallsAndPowerCuts) {
    const ChildRun whole = runChild(oldFolder().copyTo(root / "whole"), "none", 0, -1, -1, "open");
    ASSERT_EQ(whole.reports.size(), 1u);
    checkOldFolderAfter(root / "whole");
    const int points = pointsOfEachKind(2);
    for (const std::string how : {"", "fail:", "cut:"}) {
        for (const char* kind : {"write", "sync", "rename", "syncFolder", "makeFolder"}) {
            const int total = whole.callCount(kind);
            // The opening's first calls make the copies (the database's pages come after):
            // its second and fifth call of each kind as well as points spread over all.
            std::set<int> spread{2, 5};
            for (int i = 1; i <= points; ++i) spread.insert(std::max(1, i * total / (points + 1)));
            std::erase_if(spread, [total](int nth) { return nth > total; });
            for (const int nth : spread) {
                const std::string operation = how + kind;
                SCOPED_TRACE(operation + " " + std::to_string(nth));
                const fs::path folder = oldFolder().copyTo(root / (operation + "-" + std::to_string(nth)));
                runChild(folder, operation, nth, -1, -1, "open");
                checkOldFolderAfter(folder);
            }
        }
    }
    // The power goes right after an opening that returned.
    const fs::path cut = oldFolder().copyTo(root / "cut-after");
    ASSERT_EQ(runChild(cut, "none", 0, 0, -1, "open").reports.size(), 1u);
    checkOldFolderAfter(cut);
}

// Recovery from an archive through crashes, failed calls and power cuts: a child rebuilds a
// store from an old folder's "backup.json" into a new folder and dies, fails or loses power
// at its nth write, sync, rename, folder sync or folder creation. The source folder is never
// changed; a recovery that returned survives a power cut; the new folder never holds part of
// the racers (it opens empty or whole, or not at all); and recovery run again into a fresh
// folder gives the whole store.
TEST_F(MigrationDurabilityTest, recoveryThroughCrashesFailedCallsAndPowerCutsLeavesItsSourceAndNeverHalfAStore) {
    const OldFolder& old = oldFolder();
    const auto checkAfter = [&](const fs::path& source, bool returned) {
        for (const auto& [name, bytes] : old.files) {
            EXPECT_TRUE(OrreryCore::Testing::readFile(source / name) == bytes) << name << " of the source changed";
        }
        fs::path destination = source;
        destination += "-recovered";
        std::unique_ptr<RacerStore> store;
        try {
            store = harness.open(destination, harness.options());
        } catch (const StorageError& error) {
            EXPECT_FALSE(returned) << "a recovered store that does not open: " << error.message;
        }
        if (store) {
            const auto racers = store->profileIDs();
            EXPECT_TRUE(racers.size() == 1 || (racers.empty() && !returned));
            if (racers.size() == 1) {
                EXPECT_EQ(withoutRevisionIDs(store->liveState(racers.front())), old.state);
            }
            store->close();
        }
        fs::path again = source;
        again += "-again";
        auto rebuilt = RacerStore::recover(source / RacerStore::backupFileName, again, StoreTests::localTestScope(), "device-1",
                                           harness.environment(), harness.options());
        ASSERT_EQ(rebuilt->profileIDs().size(), 1u);
        EXPECT_EQ(withoutRevisionIDs(rebuilt->liveState(rebuilt->profileIDs().front())), old.state);
        rebuilt->close();
    };

    const fs::path whole = old.copyTo(root / "whole");
    const ChildRun run = runChild(whole, "none", 0, -1, -1, "recover");
    ASSERT_EQ(run.reports, std::vector<std::string>{"0 recovered"});
    checkAfter(whole, true);
    const int points = pointsOfEachKind(2);
    for (const std::string how : {"", "fail:", "cut:"}) {
        for (const char* kind : {"write", "sync", "rename", "syncFolder", "makeFolder"}) {
            const int total = run.callCount(kind);
            std::set<int> spread;
            for (int i = 1; i <= points; ++i) spread.insert(std::max(1, i * total / (points + 1)));
            for (const int nth : spread) {
                const std::string operation = how + kind;
                SCOPED_TRACE(operation + " " + std::to_string(nth));
                const fs::path source = old.copyTo(root / ("recover-" + operation + "-" + std::to_string(nth)));
                const ChildRun broken = runChild(source, operation, nth, -1, -1, "recover");
                checkAfter(source, broken.reports == std::vector<std::string>{"0 recovered"});
            }
        }
    }
    // The power goes right after a recovery that returned.
    const fs::path cut = old.copyTo(root / "recover-cut-after");
    ASSERT_EQ(runChild(cut, "none", 0, 0, -1, "recover").reports, std::vector<std::string>{"0 recovered"});
    checkAfter(cut, true);
}

}  // namespace
}  // namespace RacerStorage
