// Two computers of one family on the sync test server over loopback: a save on computer A,
// sent by A's send pass, until B's store holds it, B woken by its engine's long-poll of the
// change feed (automatic sync) rather than by a fetch of its own. Each sample is one new
// save of the racer; the main thread's longest stall over all samples is reported too.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchFolder.h"
#include "CloudTransportBench.h"
#include "LatencySamples.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RavuzUzov::Uuid;

ProfileCommand rename(int n) {
    ProfileSettings settings("Racer " + std::to_string(n), "avatar-1", RavuzUzov::AgeBand::sevenToNine);
    return ProfileCommand(ProfileCommand::UpdateSettings{settings});
}

void BM_SaveOnOneComputerUntilTheOtherHoldsIt(benchmark::State& state) {
    RacerBench::application();
    const RacerBench::BenchFolder folder("racer-two-computers");
    RacerUI::QtStoreEnvironment environment;
    Testing::CloudTestServer server;
    const RacerBench::CloudMember family(server, QStringLiteral("family"));
    auto storeA = RacerBench::openCloudStore(folder.path() / "a", family.scope(), "computer-a", environment);
    auto storeB = RacerBench::openCloudStore(folder.path() / "b", family.scope(), "computer-b", environment);
    auto a = family.transport(storeA, false);
    auto b = family.transport(storeB, true);
    Testing::await(a->start());
    Testing::await(b->start());

    auto& random = OrreryCore::SecureRandomSource::shared();
    const Uuid racer = Uuid::v4(random);
    storeA->createProfile(racer, ProfileSettings("Racer", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 1);
    Testing::await(a->sendChanges());
    const auto bHolds = [&](const Uuid& revision) {
        const auto head = storeB->index().heads.find(racer);
        return head != storeB->index().heads.end() && head->second.revisionID == revision;
    };
    if (!RacerBench::runUntil([&] { return bHolds(storeA->index().heads.at(racer).revisionID); })) {
        return state.SkipWithError("B never took the racer in");
    }

    LatencySamples samples;
    RacerBench::StallMonitor stalls;
    stalls.start();
    int saves = 0;
    for (auto _ : state) {
        storeA->perform(racer, Uuid::v4(random), rename(++saves));
        const Uuid revision = storeA->index().heads.at(racer).revisionID;
        const auto began = std::chrono::steady_clock::now();
        Testing::await(a->sendChanges());
        if (!RacerBench::runUntil([&] { return bHolds(revision); })) {
            state.SkipWithError("B did not take the save in within 30 s");
            break;
        }
        samples.add(state, std::chrono::steady_clock::now() - began);
    }
    state.counters["worstStall_ms"] = stalls.stop();
    samples.report(state);
    Testing::await(a->stop());
    Testing::await(b->stop());
    storeA->close();
    storeB->close();
}
BENCHMARK(BM_SaveOnOneComputerUntilTheOtherHoldsIt)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
