// The Progress page's report for a racer with 10,000 answered problems and 1,000 settled
// races, recomputed on every change of the racer while the page is open. The target is at most
// 1 ms median.
#include <benchmark/benchmark.h>

// The rule headers come before Qt's (StoreFixtures.h).
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

#include "BenchFolder.h"
#include "StoreFixtures.h"
#include "RacerUI/GrownUps/ProgressReport.h"

namespace {

using namespace RacerStorage;

// The practised racer after one won showdown, its settled race repeated under new ids until it
// holds 1,000.
const ProfileState& seasonedRacer() {
    static const ProfileState state = [] {
        RacerBench::application();
        const RacerBench::BenchFolder folder("racer-progress-report");
        const auto racer = RacerBench::makePracticeStore(folder.path() / "main", 10'000);
        RacerUI::QtStoreEnvironment environment;
        auto store = RacerBench::openStore(folder.path() / "main", environment);
        AdultAccessController access;
        RacerProfileSession session(*store, access);
        session.selectProfile(racer);
        RacerUI::TestSupport::RacerPreparer(session, RacerBench::shippedContent())
            .prepare(racer, {1, 0, false, "balanced", false});
        ProfileState seasoned = store->liveState(racer);
        RacerBench::closeStore(store);
        SavedRace settled;
        for (const auto& [id, race] : seasoned.races) {
            if (race.isSettled()) settled = race;
        }
        auto& random = OrreryCore::SecureRandomSource::shared();
        while (seasoned.races.size() < 1000) seasoned.races.emplace(RavuzUzov::Uuid::v4(random), settled);
        return seasoned;
    }();
    return state;
}

void BM_ProgressReportOfASeasonedRacer(benchmark::State& state) {
    const ProfileState& racer = seasonedRacer();
    const auto& content = RacerBench::shippedContent();
    const auto& depth = *content.depth;
    RacerUI::ProgressInputs in;
    in.profile = &racer;
    in.garageVehicles.assign(depth.garage.size(), std::nullopt);
    in.garageVehicles.front() = RavuzUzov::UpgradeLevels{};
    in.upgradeLevelTotal = 160;
    in.experienceRules = depth.experience;
    in.experience = racer.experienceProgress(depth.experience);
    in.presentation = depth.themePresentation(RavuzUzov::RacerTheme::street);
    in.trophies = racer.totalCourseWins();
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state) benchmark::DoNotOptimize(RacerUI::ProgressReport::of(in, locale));
    state.counters["races"] = static_cast<double>(racer.races.size());
    state.counters["problems"] = static_cast<double>(racer.statistics.total().attempted);
}
BENCHMARK(BM_ProgressReportOfASeasonedRacer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
