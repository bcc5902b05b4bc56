// What a store promises when its process is killed or the power fails: every step that
// returned is there after reopening, equal to the same steps replayed on a fresh store;
// the step that was under way is applied once when sent again; the writer lock is free;
// the recovery archive left behind is a whole one. The same for the opening of an old
// folder (the copies kept before its migration) and for recovery from an archive.
//
// A child process (racer_store_crash_probe) plays a scripted round (or opens, or recovers)
// and reports each step that returned. There are two rounds: the first, from a store folder
// that its first opening makes (two levels of folders, as on a first launch), and the item
// round (race items bought and raced with, the settlement that gives some back, a postcard
// taken and removed), from a copy of a folder whose racer has won the four races that open
// items, each of its steps made beside a reader that holds the database as it was before
// the step (an archive pass reading then); the kill, fault and power-cut tables run over
// both. The child lets an archive pass a step started end before it reports the step, so
// the nth call of a kind is the same call in every run. The kill points
// come from those reports (the child waits for the parent between steps) or from the
// child's own file layers, which kill it, fail the call or cut the power at their nth
// write, sync, rename, folder sync or folder creation. RACER_KILL_POINTS=<n> spreads n
// points of each kind instead of a few.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    std::string openedCalls;           // the counts line once the folder was open (a round)
    bool killed = false;
    bool stepFailed = false;           // the last step reported failed (and the child was killed)

    // How many calls of `kind` the child made in all, or by the time the folder was open,
    // read from its counts lines (writes, syncs, renames, folder syncs, truncations, folder
    // creations); 0 when the line has none.
    int callCount(std::string_view kind) const { return countIn(calls, kind); }
    int openedCallCount(std::string_view kind) const { return countIn(openedCalls, kind); }

private:
    static int countIn(const std::string& line, std::string_view kind) {
        std::istringstream counts(line);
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
        } else if (line.rfind("opened-calls ", 0) == 0) {
            run.openedCalls = line.substr(13);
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

// The two rounds a child plays: the first on an empty folder, the item round on a copy of a
// folder whose racer has its race items open.
enum class Round { first, items };
std::string nameOf(Round round) { return round == Round::items ? "items" : "first"; }
void PrintTo(Round round, std::ostream* out) { *out << nameOf(round); }

// A closed store folder whose racer played the first round and then on until its race items
// opened (four races won, the meter full, points for the items), recovered once per run from
// the archive the same play writes (testdata/store/items-open.json, made by
// racer_store_seed_corpus); every child of the item round starts from a copy of it.
struct ItemsOpenFolder {
    TestFolder root;
    fs::path folder = root / "items-open";

    ItemsOpenFolder() {
        StoreHarness harness;  // gone, with every archive pass, before the folder is copied
        SeededRandom random(11);
        auto store = RacerStore::recover(fs::path(RACER_TEST_SOURCE_DIR) / "../testdata/store/items-open.json", folder,
                                         StoreTests::localTestScope(), "device-1", harness.environment(),
                                         scriptOptions(harness.options(), random));
        store->close();
    }

    fs::path copyTo(const fs::path& to) const {
        fs::copy(folder, to, fs::copy_options::recursive);
        return to;
    }
};

const ItemsOpenFolder& itemsOpenFolder() {
    static const ItemsOpenFolder made;
    return made;
}

// A round as the tests run it: its steps, the probe's mode that plays it, and the racer's
// state before it (none: no racer yet) and after each step, played on a fresh store (or a
// copy of the starting folder) in this process.
struct PlayedRound {
    Round round;
    const std::vector<Step>& steps;
    std::size_t firstCommand;
    std::string mode;
    int callPoints;  // kill points of each kind of call, by default
    std::optional<ProfileState> before;
    std::vector<ProfileState> after;

    // The store folder of one child under `folder`: for the first round two levels down and
    // not there yet, so its first opening makes the folders as a first launch does (and a
    // power cut meets them); for the item round a copy of its starting folder.
    fs::path storeFolder(const fs::path& folder) const {
        return round == Round::items ? folder : folder / "LocalProfiles" / "main";
    }
    fs::path prepare(const fs::path& folder) const {
        if (round == Round::items) itemsOpenFolder().copyTo(folder);
        return storeFolder(folder);
    }
    // Where the kill points of a kind of call go: the first round's over all of its calls (its
    // opening of an empty folder is part of it); the item round's over the calls after its
    // opening (opening a full folder has tables of its own below).
    int firstAimedCall(const ChildRun& whole, std::string_view kind) const {
        return round == Round::items ? whole.openedCallCount(kind) : 0;
    }
};

// The round played in this process, on a fresh store or a copy of its starting folder.
PlayedRound replayed(Round round, const std::vector<Step>& steps, std::size_t firstCommand, const std::string& mode,
                     int callPoints) {
    TestFolder root;
    StoreHarness harness;
    SeededRandom random(11);
    PlayedRound made{round, steps, firstCommand, mode, callPoints, std::nullopt, {}};
    auto store = harness.open(made.prepare(root / "replay"), scriptOptions(harness.options(), random));
    ScriptedPlay play(*store, steps, firstCommand);
    if (const auto racer = play.racerID()) made.before = withoutRevisionIDs(store->liveState(*racer));
    for (std::size_t step = 0; step < steps.size(); ++step) {
        play.run(step);
        made.after.push_back(withoutRevisionIDs(store->liveState(*play.racerID())));
    }
    store->close();
    return made;
}

const PlayedRound& played(Round round) {
    if (round == Round::items) {
        // A short round (five steps, ten syncs): three points of each kind of call, which put
        // the failed and fatal syncs on the commits of three steps, each made while a reader
        // holds the log as an archive pass would.
        static const PlayedRound items = replayed(Round::items, itemScript(), itemCommands, "items", 3);
        return items;
    }
    static const PlayedRound first = replayed(Round::first, script(), 0, "play", 3);
    return first;
}

struct StoreDurabilityTest : ::testing::Test {
    // Reopens the folder a child left after `returned` steps of `round` returned and checks
    // it; then sends the step that was under way again, twice. A step that reported failure
    // must not be there.
    void checkAfterCrash(const fs::path& folder, std::size_t returned, bool underWayFailed, const PlayedRound& round) {
        SCOPED_TRACE("after " + std::to_string(returned) + " steps returned");
        std::unique_ptr<RacerStore> store;
        SeededRandom random(99);
        try {
            store = harness.open(folder, scriptOptions(harness.options(), random));  // the lock is free
        } catch (const StorageError& error) {
            FAIL() << "the store did not open: " << error.message;
        }
        ScriptedPlay play(*store, round.steps, round.firstCommand);
        const auto& states = round.after;
        if (returned > 0 || round.before) {
            ASSERT_TRUE(play.racerID().has_value());
            const ProfileState now = withoutRevisionIDs(store->liveState(*play.racerID()));
            // Every step that returned is there; the one under way may be too.
            const bool asReturned = now == (returned > 0 ? states[returned - 1] : *round.before);
            const bool withNext = returned < states.size() && now == states[returned];
            EXPECT_TRUE(asReturned || (withNext && !underWayFailed));
            if (std::find(round.steps.begin(), round.steps.begin() + static_cast<std::ptrdiff_t>(returned),
                          Step::saveLocal) != round.steps.begin() + static_cast<std::ptrdiff_t>(returned)) {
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

    // Up to `points` calls spread over the calls after the `first`, up to `total`.
    static std::set<int> spread(int first, int total, int points) {
        std::set<int> nths;
        for (int i = 1; i <= std::min(points, total - first); ++i) {
            nths.insert(first + std::max(1, i * (total - first) / (points + 1)));
        }
        return nths;
    }

    TestFolder root;
    StoreHarness harness;
};

// The kill, fault and power-cut tables, over each round.
struct RoundDurabilityTest : StoreDurabilityTest, ::testing::WithParamInterface<Round> {
    const PlayedRound& round() const { return played(GetParam()); }

    // Runs the round in a child on the folder `name` (prepared for it) and checks that folder.
    ChildRun runRound(const std::string& name, const std::string& operation, int nth, int cutAfter,
                      int killAfter = -1) {
        return runChild(round().prepare(root / name), operation, nth, cutAfter, killAfter, round().mode);
    }
    void checkRound(const std::string& name, std::size_t returned, bool underWayFailed = false) {
        checkAfterCrash(round().storeFolder(root / name), returned, underWayFailed, round());
    }
};

INSTANTIATE_TEST_SUITE_P(Rounds, RoundDurabilityTest, ::testing::Values(Round::first, Round::items),
                         [](const ::testing::TestParamInfo<Round>& info) { return nameOf(info.param); });

TEST_P(RoundDurabilityTest, aChildKilledBetweenStepsLosesNoStepThatReturned) {
    const int steps = static_cast<int>(round().steps.size());
    const int points = std::min(pointsOfEachKind(5), steps);
    for (int i = 0; i < points; ++i) {
        const int killAfter = 1 + i * (steps - 1) / std::max(1, points - 1);
        const std::string name = "kill-" + std::to_string(killAfter);
        const ChildRun run = runRound(name, "none", 0, -1, killAfter);
        ASSERT_TRUE(run.killed);
        ASSERT_EQ(run.reports.size(), static_cast<std::size_t>(killAfter));
        checkRound(name, run.reports.size());
    }
}

TEST_P(RoundDurabilityTest, aChildKilledInsideAWriteSyncOrRenameLosesNoStepThatReturned) {
    // How many of each call a whole round makes.
    const ChildRun whole = runRound("whole", "none", 0, -1);
    ASSERT_EQ(whole.reports.size(), round().steps.size());
    ASSERT_GT(whole.callCount("write"), 0);
    ASSERT_GT(whole.callCount("sync"), 0);
    ASSERT_GT(whole.callCount("rename"), 0);

    const int points = pointsOfEachKind(round().callPoints);
    for (const std::string operation : {"write", "sync", "rename", "syncFolder"}) {
        for (const int nth : spread(round().firstAimedCall(whole, operation), whole.callCount(operation), points)) {
            SCOPED_TRACE(operation + " " + std::to_string(nth));
            const std::string name = operation + "-" + std::to_string(nth);
            const ChildRun run = runRound(name, operation, nth, -1);
            EXPECT_TRUE(run.killed);
            checkRound(name, run.reports.size());
        }
    }
}

// Each write, sync, truncation, rename and folder sync of the round failed in turn (a few spread
// over it): the step reports an error, and once the process is gone the step is not there;
// sent again it applies once.
TEST_P(RoundDurabilityTest, aStepWhoseDiskCallFailedReportsItAndIsNotThereAfterACrash) {
    const ChildRun whole = runRound("whole", "none", 0, -1);
    const int points = pointsOfEachKind(round().callPoints);
    for (const std::string operation : {"write", "sync", "rename", "syncFolder", "truncate"}) {
        for (const int nth : spread(round().firstAimedCall(whole, operation), whole.callCount(operation), points)) {
            SCOPED_TRACE("failing " + operation + " " + std::to_string(nth));
            const std::string name = "fail-" + operation + "-" + std::to_string(nth);
            const ChildRun run = runRound(name, "fail:" + operation, nth, -1);
            if (!run.stepFailed) {
                // The failure fell where nothing depends on it (the opening's own pass, a
                // retried call): the round went on and everything must be there.
                EXPECT_EQ(run.reports.size(), round().steps.size());
                continue;
            }
            checkRound(name, run.reports.size(), true);
        }
    }
}

// A failed sync of the database's log, then the power goes: the failed step is not there
// either, and no step before it is lost.
TEST_P(RoundDurabilityTest, aStepWhoseSyncFailedIsNotThereAfterAPowerCut) {
    const ChildRun whole = runRound("whole", "none", 0, -1);
    const int points = pointsOfEachKind(round().callPoints);
    for (const int nth : spread(round().firstAimedCall(whole, "sync"), whole.callCount("sync"), points)) {
        SCOPED_TRACE("failing sync " + std::to_string(nth) + ", then a power cut");
        const std::string name = "fail-sync-cut-" + std::to_string(nth);
        const ChildRun run = runRound(name, "fail:sync", nth, -2);
        if (!run.stepFailed) {
            EXPECT_EQ(run.reports.size(), round().steps.size());
            continue;
        }
        checkRound(name, run.reports.size(), true);
    }
}

TEST_P(RoundDurabilityTest, aPowerCutAfterAnyStepKeepsEveryStepThatReturned) {
    const int steps = static_cast<int>(round().steps.size());
    const int points = std::min(pointsOfEachKind(6), steps);
    for (int i = 0; i < points; ++i) {
        const int cutAfter = i * (steps - 1) / std::max(1, points - 1);
        const std::string name = "cut-" + std::to_string(cutAfter);
        const ChildRun run = runRound(name, "none", 0, cutAfter);
        ASSERT_EQ(run.reports.size(), static_cast<std::size_t>(cutAfter + 1));
        checkRound(name, run.reports.size());
    }
}

// The item round does what it is there for: the items bought are taken into the race and
// spent, the race is lost so its settlement gives back what the spare parts save (the
// booster), the camera's postcard goes into the album, and removing it empties that place.
TEST(ItemRound, racesWithItemsSettlesThemAndTakesAndRemovesAPostcard) {
    const PlayedRound& items = played(Round::items);
    ASSERT_TRUE(items.before.has_value());
    ASSERT_EQ(items.after.size(), 5u);
    const ProfileState& bought = items.after[0];
    const ProfileState& started = items.after[1];
    const ProfileState& settled = items.after[2];
    const ProfileState& archived = items.after[3];
    const ProfileState& removed = items.after[4];
    for (const auto& item : raceItems()) {
        EXPECT_TRUE(bought.ownsItem(item)) << item;
        EXPECT_FALSE(started.ownsItem(item)) << item;
    }
    ASSERT_TRUE(settled.races.contains(itemRaceID()));
    EXPECT_EQ(settled.races.at(itemRaceID()).summary.outcome, RavuzUzov::RaceOutcome::rivalWin)
        << "the item race no longer loses with its seed: pick another";
    EXPECT_EQ(settled.inventory, (std::map<std::string, std::int64_t>{{"booster", 1}}));
    ASSERT_EQ(settled.album.size(), items.before->album.size() + 1);
    EXPECT_EQ(settled.album.back().id, itemRaceID());
    EXPECT_EQ(archived, settled);
    EXPECT_EQ(removed.album, items.before->album);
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
