// What the save screens build on the main thread: the summaries of three competing saves of a
// racer with 10,000 answered problems (decoded states given, as the store's cache holds them),
// each with the computer it came from, as every sync card and the save choice build them; and
// the status card's words, one overall line and 20 racers' lines, redrawn every 30 seconds.
// The target of each is at most 1 ms and 0.2 ms median.
#include <benchmark/benchmark.h>

#include <vector>

// The rule headers come before Qt's (StoreFixtures.h).
#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RacerStorage/Sync/SaveDevice.h"

#include "BenchFolder.h"
#include "StoreFixtures.h"
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace {

using namespace RacerStorage;

// Three saves of one racer: the practised head and two that went their own ways.
const std::vector<ProfileState>& competingStates() {
    static const std::vector<ProfileState> states = [] {
        RacerBench::application();
        const RacerBench::BenchFolder folder("racer-sync-words");
        const auto racer = RacerBench::makePracticeStore(folder.path() / "main", 10'000);
        RacerUI::QtStoreEnvironment environment;
        auto store = RacerBench::openStore(folder.path() / "main", environment);
        const ProfileState head = store->liveState(racer);
        RacerBench::closeStore(store);
        std::vector<ProfileState> saves(3, head);
        saves[1].economy.availablePointsUnits += 160;
        saves[2].economy.chargeUnits = 0;
        return saves;
    }();
    return states;
}

void BM_SummariesOfThreeCompetingSaves(benchmark::State& state) {
    const auto& states = competingStates();
    const auto& content = RacerBench::shippedContent();
    const RacerDeviceIdentity thisComputer(RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()), "Linux");
    const std::string deviceTexts[] = {thisComputer.deviceText(), "6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81|Linux", "iPad"};
    const auto savedAt = RavuzUzov::Timestamp::fromUnixSeconds(1'800'000'000);
    for (auto _ : state) {
        std::vector<RacerSaveSummary> summaries;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const SaveDevice device = saveDevice(deviceTexts[i], thisComputer);
            summaries.push_back(
                RacerSaveSummary::of(states[i].id, states[i], &content, device.name, device.isThisDevice, savedAt));
        }
        benchmark::DoNotOptimize(summaries);
    }
    state.counters["problems"] = static_cast<double>(states.front().statistics.total().attempted);
}
BENCHMARK(BM_SummariesOfThreeCompetingSaves)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StatusCardWords(benchmark::State& state) {
    using namespace RacerUI::RacerSyncWords;
    RacerBench::application();
    const auto now = RavuzUzov::Timestamp::fromUnixSeconds(1'800'000'000);
    const RacerSyncStatus status = RacerSyncStatusCase::Waiting{RacerSyncWaitReason::network, now.advanced(-600),
                                                                now.advanced(-7200)};
    const RacerProfileSyncStatus kinds[] = {RacerProfileSyncStatus::localOnly, RacerProfileSyncStatus::waitingToSend,
                                            RacerProfileSyncStatus::needsUpdate,
                                            RacerProfileSyncStatus::waitingForHistory};
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state) {
        benchmark::DoNotOptimize(statusLine(status, RavuzUzov::RacerTheme::street, computerWord, now, locale));
        for (int i = 0; i < 20; ++i) {
            benchmark::DoNotOptimize(profileStatusLine(kinds[i % 4], QStringLiteral("Racer %1").arg(i),
                                                       RavuzUzov::RacerTheme::street, computerWord));
        }
    }
}
BENCHMARK(BM_StatusCardWords)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
