// One practice answer through the whole path of the save database: the profile session's
// practice command path, the store's `perform` (the reducer, the revision, the ledger, the
// head) and its commit with full synchronisation, then the racer's state read back from
// its revision row (not the cache) and validated. Over a racer with 10,000 answered
// problems behind it (made once per run, see StoreFixtures.h), in a folder under TMPDIR:
// the working disk by default, memory with TMPDIR=/dev/shm.
//
// Every answer is timed on its own; the next problem is asked for outside the clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

struct AnswerFixture {
    RacerBench::BenchFolder folder{"racer-answer"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    AdultAccessController access;
    std::unique_ptr<RacerProfileSession> session;
    Uuid racer;

    AnswerFixture() {
        RacerBench::application();
        racer = RacerBench::makePracticeStore(folder.path() / "main", kAnsweredProblems);
        store = RacerBench::openStore(folder.path() / "main", environment);
        session = std::make_unique<RacerProfileSession>(*store, access);
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~AnswerFixture() {
        session.reset();
        RacerBench::closeStore(store);
    }
};

void BM_PracticeAnswerReadBack(benchmark::State& state) {
    const auto built = std::chrono::steady_clock::now();
    AnswerFixture fixture;
    state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    auto& random = OrreryCore::SecureRandomSource::shared();
    const auto selection = RavuzUzov::PracticeSelection::allCases().front();

    LatencySamples samples;
    std::size_t payloadBytes = 0;
    for (auto _ : state) {
        const ProfileState before = fixture.session->profileState(fixture.racer);
        const auto& problem = before.problems.at(*before.currentProblemID);
        const ProfileCommand submit = ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()};
        const Uuid commandID = Uuid::v4(random);

        std::optional<ProfileState> stored;
        RacerBench::timeOne(state, samples, [&] {
            const MutationReceipt receipt = fixture.session->performPractice(fixture.racer, commandID, submit);
            const auto revision = fixture.store->readRevision(receipt.revisionID);
            if (!revision) return;
            payloadBytes = revision->payload.size();
            stored = ProfileState::decodeValidated(std::string_view(
                reinterpret_cast<const char*>(revision->payload.data()), revision->payload.size()));
        });

        if (!stored || !stored->transactions.contains(commandID)) {
            state.SkipWithError("the answer was not read back from its revision");
            break;
        }
        fixture.session->performPractice(fixture.racer, Uuid::v4(random), ProfileCommand::NextProblem{selection});
        // The application's event loop runs between answers: the archive schedule's timers
        // and finished passes.
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["payloadBytes"] = static_cast<double>(payloadBytes);
}
BENCHMARK(BM_PracticeAnswerReadBack)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
