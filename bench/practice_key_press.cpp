// What a child waits for after pressing Check: the submit key through the shell model, the
// answer settled by the store and committed, the racers reloaded, the feedback set, and the
// next problem asked for, committed and reloaded too. Over a real store in a temporary
// folder whose racer already answered 10,000 problems, built once through the session.
//
// Each press is timed on its own (manual time), so the counters give the median and the
// 99th percentile of single presses. A second benchmark times the store's share alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The rule headers come before Qt's: its keyword macro `slots` would rewrite a member name.
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/SystemLog.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

#include <QCoreApplication>

#include "RacerUI/Shell/QtStoreEnvironment.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace {

using namespace RacerStorage;
using RacerUI::RacerPracticeKey;
using RacerUI::RacerShellModel;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

struct SilentSystemLog final : OrreryCore::SystemLog {
    void write(OrreryCore::LogLevel, std::string_view, std::string_view, std::string_view) override {}
};

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_practice_key_press";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A store, session and shell model over a fresh temporary folder; the folder goes with it.
struct PracticeFixture {
    std::filesystem::path folder;
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;
    Uuid racer;

    PracticeFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-practice-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
        RacerStoreOptions options;
        options.logger.emplace(RacerStore::loggerName, "bench", nullptr, std::make_shared<SilentSystemLog>());
        const RavuzUzov::ResourceBundle bundle(std::string(RACER_SOURCE_DIR) +
                                               "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle");
        store = std::make_unique<RacerStore>(folder / "main",
                                             CloudScope{RacerStore::kerbContainer, "local-device-v1", "LocalProfiles-v1"},
                                             "device-1", RavuzUzov::loadBundledContent(2, bundle),
                                             environment.environment(), std::move(options));
        model = std::make_unique<RacerShellModel>(
            RavuzUzov::RacerTheme::street,
            std::make_unique<RacerUI::RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                      std::make_unique<RacerUI::RecordingAudio>()));
        session = std::make_shared<RacerProfileSession>(*store, model->access());
        const auto grant = model->access().grant(AdultScope::app());
        racer = session->createProfile(ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant).id;
        session->selectProfile(racer);
        answerThroughTheSession(kAnsweredProblems);
        model->setStore(std::shared_ptr<RacerStore>(store.get(), [](RacerStore*) {}));
        model->setSession(session);
        model->setLoadState(RacerShellModel::LoadState::ready());
        model->loadDurableState();
    }
    ~PracticeFixture() {
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        store->close();
        store.reset();
        QCoreApplication::processEvents();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // Right answers straight through the session, each followed by the next problem.
    void answerThroughTheSession(int count) {
        auto& random = OrreryCore::SecureRandomSource::shared();
        const auto selection = RavuzUzov::PracticeSelection::allCases().front();
        session->performPractice(racer, Uuid::v4(random), ProfileCommand::NextProblem{selection});
        for (int i = 0; i < count; ++i) {
            const auto state = session->profileState(racer);
            const auto& problem = state.problems.at(*state.currentProblemID);
            session->performPractice(racer, Uuid::v4(random),
                                     ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()});
            session->performPractice(racer, Uuid::v4(random), ProfileCommand::NextProblem{selection});
            if (i % 256 == 0) QCoreApplication::processEvents();
        }
    }
};

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

// Built on first use and shared by both benchmarks; it goes (with its folder) before the
// application object at exit.
PracticeFixture& fixture(benchmark::State& state) {
    application();
    static std::unique_ptr<PracticeFixture> shared;
    if (!shared) {
        const auto built = std::chrono::steady_clock::now();
        shared = std::make_unique<PracticeFixture>();
        state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    }
    return *shared;
}

void report(benchmark::State& state, const std::vector<double>& samples) {
    state.counters["p50_ms"] = percentile(samples, 0.50);
    state.counters["p99_ms"] = percentile(samples, 0.99);
}

void BM_PracticeCheckKeyPress(benchmark::State& state) {
    auto& shared = fixture(state);
    auto& model = *shared.model;
    const auto racer = shared.racer;

    std::vector<double> samples;
    for (auto _ : state) {
        // The draft is typed before the clock starts: the timed press is Check alone.
        const auto problemID = model.profile()->currentProblemID;
        const std::int64_t answer = model.currentPracticeProblem()->fact().answer();
        model.setPracticeDrafts({{RacerUI::PracticeDraftKey{racer, *problemID}, std::to_string(answer)}});

        const auto start = std::chrono::steady_clock::now();
        model.pressPracticeKey(RacerPracticeKey::makeSubmit(), racer, problemID);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        if (!model.practiceFeedback() || model.profile()->currentProblemID == problemID) {
            state.SkipWithError("the answer was not settled");
            break;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e3);
        // The app's event loop runs between presses; the store's posted work runs here.
        QCoreApplication::processEvents();
    }
    report(state, samples);
    state.counters["problems"] = static_cast<double>(model.profile()->problems.size());
}
BENCHMARK(BM_PracticeCheckKeyPress)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The store's share of one press: the same two commands straight through the session, no
// reloads and no model.
void BM_PracticeAnswerStoreOnly(benchmark::State& state) {
    auto& shared = fixture(state);
    auto& random = OrreryCore::SecureRandomSource::shared();
    const auto selection = RavuzUzov::PracticeSelection::allCases().front();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto current = shared.session->profileState(shared.racer);
        const auto& problem = current.problems.at(*current.currentProblemID);
        const ProfileCommand submit = ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()};
        const auto start = std::chrono::steady_clock::now();
        shared.session->performPractice(shared.racer, Uuid::v4(random), submit);
        shared.session->performPractice(shared.racer, Uuid::v4(random), ProfileCommand::NextProblem{selection});
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e3);
        QCoreApplication::processEvents();
    }
    report(state, samples);
}
BENCHMARK(BM_PracticeAnswerStoreOnly)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
