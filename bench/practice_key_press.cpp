// What a child waits for after pressing Check: the submit key through the shell model, the
// answer settled by the store and committed, the racers reloaded, the feedback set, and the
// next problem asked for, committed and reloaded too. Over a real store whose racer already
// answered 10,000 problems (made once per run, see StoreFixtures.h), in a folder under
// TMPDIR: the working disk by default, memory with TMPDIR=/dev/shm.
//
// Each press is timed on its own (manual time), so the counters give the median and the
// 99th percentile of single presses. Two more time the reloads of a press and the store's
// share alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RacerUI::RacerPracticeKey;
using RacerUI::RacerShellModel;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

// The shell model over the store and its session; the folder goes with it.
struct PracticeFixture {
    RacerBench::BenchFolder folder{"racer-practice"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;
    Uuid racer;

    PracticeFixture() {
        RacerBench::application();
        racer = RacerBench::makePracticeStore(folder.path() / "main", kAnsweredProblems);
        store = RacerBench::openStore(folder.path() / "main", environment);
        model = std::make_unique<RacerShellModel>(
            RavuzUzov::RacerTheme::street,
            std::make_unique<RacerUI::RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                      std::make_unique<RacerUI::RecordingAudio>()));
        session = std::make_shared<RacerProfileSession>(*store, model->access());
        session->selectProfile(racer);
        model->setStore(std::shared_ptr<RacerStore>(store.get(), [](RacerStore*) {}));
        model->setSession(session);
        model->setLoadState(RacerShellModel::LoadState::ready());
        model->loadDurableState();
        // An archive pass the opening started ends before anything is timed.
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~PracticeFixture() {
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        RacerBench::closeStore(store);
    }
};

// Built on first use and shared by both benchmarks. It is destroyed by an exit handler
// registered once it is made, so it goes (with its folder) while the statics it uses (the
// archive queue, the catalogue, the application object) still exist.
PracticeFixture& fixture(benchmark::State& state) {
    static PracticeFixture* shared = nullptr;
    if (!shared) {
        const auto built = std::chrono::steady_clock::now();
        shared = new PracticeFixture();
        std::atexit([] {
            delete shared;
            shared = nullptr;
        });
        state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    }
    return *shared;
}

void BM_PracticeCheckKeyPress(benchmark::State& state) {
    auto& shared = fixture(state);
    auto& model = *shared.model;
    const auto racer = shared.racer;

    LatencySamples samples;
    for (auto _ : state) {
        // The draft is typed before the clock starts: the timed press is Check alone.
        const auto problemID = model.profile()->currentProblemID;
        const std::int64_t answer = model.practice().currentPracticeProblem()->fact().answer();
        model.practice().setPracticeDrafts({{RacerUI::PracticeDraftKey{racer, *problemID}, std::to_string(answer)}});

        RacerBench::timeOne(state, samples,
                            [&] { model.practice().pressPracticeKey(RacerPracticeKey::makeSubmit(), racer, problemID); });

        if (!model.practice().practiceFeedback() || model.profile()->currentProblemID == problemID) {
            state.SkipWithError("the answer was not settled");
            break;
        }
        // The app's event loop runs between presses; the store's posted work runs here.
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["problems"] = static_cast<double>(model.profile()->problems.size());
}
BENCHMARK(BM_PracticeCheckKeyPress)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The interface's share after each commit of a press: the racers, the current racer, the
// intro flag and the sticker queue read again and the changed racer published. The command
// before each reload (the answer, then the next problem, in turn) goes through the session
// outside the clock.
void BM_PracticeReloadAfterCommit(benchmark::State& state) {
    auto& shared = fixture(state);
    auto& model = *shared.model;
    auto& random = OrreryCore::SecureRandomSource::shared();
    const auto selection = RavuzUzov::PracticeSelection::allCases().front();
    LatencySamples samples;
    bool answer = true;
    for (auto _ : state) {
        const auto& racer = *model.profile();
        const auto& problem = racer.problems.at(*racer.currentProblemID);
        if (answer && !problem.isCompleted()) {
            shared.session->performPractice(shared.racer, Uuid::v4(random),
                                            ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()});
        } else {
            shared.session->performPractice(shared.racer, Uuid::v4(random), ProfileCommand::NextProblem{selection});
        }
        answer = !answer;
        bool reloaded = false;
        RacerBench::timeOne(state, samples, [&] { reloaded = model.reloadDurableState(); });
        if (!reloaded) {
            state.SkipWithError("the reload failed");
            break;
        }
        QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_PracticeReloadAfterCommit)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The store's share of one press: the same two commands straight through the session, no
// reloads and no model.
void BM_PracticeAnswerStoreOnly(benchmark::State& state) {
    auto& shared = fixture(state);
    auto& random = OrreryCore::SecureRandomSource::shared();
    const auto selection = RavuzUzov::PracticeSelection::allCases().front();
    LatencySamples samples;
    for (auto _ : state) {
        const auto current = shared.session->profileState(shared.racer);
        const auto& problem = current.problems.at(*current.currentProblemID);
        const ProfileCommand submit = ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()};
        RacerBench::timeOne(state, samples, [&] {
            shared.session->performPractice(shared.racer, Uuid::v4(random), submit);
            shared.session->performPractice(shared.racer, Uuid::v4(random), ProfileCommand::NextProblem{selection});
        });
        QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_PracticeAnswerStoreOnly)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
