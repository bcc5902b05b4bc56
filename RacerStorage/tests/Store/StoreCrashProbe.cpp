// The child process of the durability tests: plays the scripted round on the store in the
// folder it is given, through a file layer and a database layer that can kill the process
// at the nth call of an operation or cut the power after a step.
//
//   racer_store_crash_probe <folder> <[fail:]operation|none> <nth> <cut after step, or -1>
//
// An operation alone kills the process at its nth call; "fail:" + operation makes the nth
// call fail with EIO instead. A cut after step -2 cuts the power right after the first
// step that failed, before reporting it. After each step it writes "<step> <what returned>" (or
// "<step> failed <error>") on standard output and waits for one byte on standard input
// before the next step, so the parent may kill it exactly between two steps. At the end it
// writes "calls <writes> <syncs> <renames> <folder syncs> <truncations>".
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "OrreryCore/FaultyFileSystem.h"
#include "RacerStorage/Store/FaultySqliteVfs.h"
#include "RacerStoreTestSupport.h"
#include "ScriptedPlay.h"

using namespace RacerStorage;
using Operation = OrreryCore::FaultPlan::Operation;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <folder> <operation|none> <nth> <cut after step|-1>\n", argv[0]);
        return 2;
    }
    const std::map<std::string, Operation> operations{{"write", Operation::write},
                                                      {"sync", Operation::sync},
                                                      {"rename", Operation::rename},
                                                      {"syncFolder", Operation::syncFolder},
                                                      {"truncate", Operation::truncate}};
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    FaultySqliteVfs vfs(*files);
    const std::string operation = argv[2];
    const bool failing = operation.rfind("fail:", 0) == 0;
    if (const auto found = operations.find(failing ? operation.substr(5) : operation); found != operations.end()) {
        if (failing) {
            files->plan().failing(found->second, std::atoi(argv[3]), EIO);
        } else {
            files->plan().killing(found->second, std::atoi(argv[3]));
        }
    }
    const long cutAfter = std::strtol(argv[4], nullptr, 10);

    StoreTests::StoreHarness harness;
    DurabilityTests::SeededRandom random(11);
    RacerStoreOptions options = DurabilityTests::scriptOptions(harness.options(), random);
    options.files = files;
    options.vfs = vfs.name();
    std::unique_ptr<RacerStore> store;
    try {
        store = harness.open(argv[1], std::move(options));
    } catch (const std::exception& error) {
        std::printf("-1 failed %s\n", error.what());
        std::fflush(stdout);
        char go = 0;
        if (::read(STDIN_FILENO, &go, 1) != 1) std::_Exit(0);
        return 3;
    }
    DurabilityTests::ScriptedPlay play(*store);
    for (std::size_t step = 0; step < DurabilityTests::script().size(); ++step) {
        std::string line;
        try {
            line = play.run(step);
        } catch (const std::exception& error) {
            line = std::string("failed ") + error.what();
            if (cutAfter == -2) files->powerCut();
        }
        std::printf("%zu %s\n", step, line.c_str());
        std::fflush(stdout);
        if (static_cast<long>(step) == cutAfter) {
            // Power goes: what storage holds is all that is left; nothing else runs.
            files->powerCut();
            std::_Exit(0);
        }
        char go = 0;
        if (::read(STDIN_FILENO, &go, 1) != 1) std::_Exit(0);
    }
    store->close();
    store.reset();
    std::printf("calls %d %d %d %d %d\n", files->plan().calls(Operation::write), files->plan().calls(Operation::sync),
                files->plan().calls(Operation::rename), files->plan().calls(Operation::syncFolder),
                files->plan().calls(Operation::truncate));
    return 0;
}
