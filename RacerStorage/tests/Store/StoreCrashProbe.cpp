// The child process of the durability tests: opens the store in the folder it is given and
// plays the scripted round on it, or only opens it, or rebuilds a store from its archive,
// through a file layer and a database layer that can fail a call, kill the process or cut
// the power at the nth call of an operation, or cut the power after a step.
//
//   racer_store_crash_probe <folder> <[fail:|cut:]operation|none> <nth> <cut after step|-1|-2> [play|items|open|recover]
//
// An operation alone kills the process at its nth call; "fail:" + operation makes the nth
// call fail with EIO instead, and "cut:" + operation cuts the power there (what storage
// holds is all that is left; the process ends at once). A cut after step -2 cuts the power
// right after the first step that failed, once it is reported.
//
// "play" (the default) runs the round; "items" runs the item round on a folder where race
// items are open, each step beside a reader that holds the database as it was before the
// step (an archive pass reading then, on a connection of its own); "open" only opens the
// folder (the one step, 0);
// "recover" rebuilds a store from the folder's "backup.json" into the folder's name
// followed by "-recovered" (the one step, 0). After each step it writes "<step> <what
// returned>" (or "<step> failed <error>") on standard output and waits for one byte on
// standard input before the next step, so the parent may kill it exactly between two
// steps. An archive pass a step started in the background ends before the step is
// reported, so the calls come in the same order in every run and the nth call of an
// operation is always the same call. At the end it writes "calls <writes> <syncs> <renames>
// <folder syncs> <truncations> <folders made>"; a round writes the same counts once the
// folder is open, after "opened-calls" (so the parent can aim at the round's own calls).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/SqliteDatabase.h"
#include "RacerStorage/TestSupport/FaultySqliteVfs.h"
#include "RacerStoreTestSupport.h"
#include "ScriptedPlay.h"

using namespace RacerStorage;
using Operation = OrreryCore::FaultPlan::Operation;

namespace {

// Waits for the archive passes queued so far.
void finishPasses() { RacerStore::backupQueue().sync([] {}); }

void say(long step, const std::string& line) {
    std::printf("%ld %s\n", step, line.c_str());
    std::fflush(stdout);
}

// Reports one step and waits for the parent's go.
void report(long step, const std::string& line) {
    say(step, line);
    char go = 0;
    if (::read(STDIN_FILENO, &go, 1) != 1) std::_Exit(0);
}

// Runs step `index`; its line, or "failed" and the error (given to `onFailure` first).
std::string attempt(long index, const std::function<std::string()>& step,
                    const std::function<void(long, const std::string&)>& onFailure) {
    try {
        return step();
    } catch (const std::exception& error) {
        const std::string line = std::string("failed ") + error.what();
        onFailure(index, line);
        return line;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: %s <folder> <operation|none> <nth> <cut after step|-1|-2> [play|items|open|recover]\n",
                     argv[0]);
        return 2;
    }
    const std::map<std::string, Operation> operations{
        {"write", Operation::write},           {"sync", Operation::sync},         {"rename", Operation::rename},
        {"syncFolder", Operation::syncFolder}, {"truncate", Operation::truncate}, {"makeFolder", Operation::makeFolder}};
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    FaultySqliteVfs vfs(*files);
    const auto powerCut = [files] {
        // Power goes: what storage holds is all that is left; nothing else runs.
        files->powerCut();
        std::_Exit(0);
    };
    const std::string operation = argv[2];
    const std::string how = operation.substr(0, operation.find(':') == std::string::npos ? 0 : operation.find(':') + 1);
    if (const auto found = operations.find(operation.substr(how.size())); found != operations.end()) {
        const int nth = std::atoi(argv[3]);
        if (how == "fail:") {
            files->plan().failing(found->second, nth, EIO);
        } else if (how == "cut:") {
            files->plan().calling(found->second, nth, powerCut);
        } else {
            files->plan().killing(found->second, nth);
        }
    }
    const long cutAfter = std::strtol(argv[4], nullptr, 10);
    const std::string mode = argc == 6 ? argv[5] : "play";
    const auto onFailure = [&](long step, const std::string& line) {
        if (cutAfter != -2) return;
        // Cut before reporting: the parent kills the process as soon as it reads a failure.
        files->powerCut();
        say(step, line);
        std::_Exit(0);
    };

    const auto printCalls = [&files](const char* what) {
        const auto& plan = files->plan();
        std::printf("%s %d %d %d %d %d %d\n", what, plan.calls(Operation::write), plan.calls(Operation::sync),
                    plan.calls(Operation::rename), plan.calls(Operation::syncFolder), plan.calls(Operation::truncate),
                    plan.calls(Operation::makeFolder));
        std::fflush(stdout);
    };

    StoreTests::StoreHarness harness;
    DurabilityTests::SeededRandom random(11);
    RacerStoreOptions options = DurabilityTests::scriptOptions(harness.options(), random);
    options.files = files;
    options.vfs = vfs.name();
    const std::filesystem::path folder = argv[1];
    std::unique_ptr<RacerStore> store;

    if (mode == "recover") {
        std::filesystem::path destination = folder;
        destination += "-recovered";
        const std::string line = attempt(
            0,
            [&] {
                store = RacerStore::recover(folder / RacerStore::backupFileName, destination,
                                            StoreTests::localTestScope(), "device-1", harness.environment(), options);
                return std::string("recovered");
            },
            onFailure);
        if (cutAfter == 0) {
            say(0, line);
            powerCut();
        }
        report(0, line);
    } else {
        const std::string line = attempt(
            -1,
            [&] {
                store = harness.open(folder, options);
                return std::string("opened");
            },
            onFailure);
        if (!store) {
            report(-1, line);
            return 3;
        }
        if (mode == "open") {
            if (cutAfter == 0) {
                say(0, line);
                powerCut();
            }
            report(0, line);
        } else {
            finishPasses();
            printCalls("opened-calls");
            const bool items = mode == "items";
            DurabilityTests::ScriptedPlay play(*store, items ? DurabilityTests::itemScript() : DurabilityTests::script(),
                                               items ? DurabilityTests::itemCommands : 0);
            for (std::size_t step = 0; step < play.steps().size(); ++step) {
                std::optional<SqliteDatabase> reader;
                if (items) {
                    reader.emplace((folder / EntryDatabase::fileName).string(), false, vfs.name());
                    reader->execute("BEGIN");
                    sqliteInteger(*reader, "SELECT count(*) FROM entries");
                }
                const std::string stepLine =
                    attempt(static_cast<long>(step), [&] { return play.run(step); }, onFailure);
                reader.reset();
                finishPasses();
                if (static_cast<long>(step) == cutAfter) {
                    say(static_cast<long>(step), stepLine);
                    powerCut();
                }
                report(static_cast<long>(step), stepLine);
            }
        }
    }
    if (store) store->close();
    store.reset();
    printCalls("calls");
    return 0;
}
