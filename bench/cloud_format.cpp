// The record format's costs on the main thread: the reader version of the payload of a racer
// with 10,000 answered problems beside one parse of the same bytes (the probe parses once and
// then reads only a few members), and the validation of a revision of the largest payload
// (one SHA-256 over 8 MiB).
#include <benchmark/benchmark.h>

#include <memory>

// The rule headers come before Qt's (StoreFixtures.h).
#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RavuzUzov/Base/Json.h"

#include "BenchFolder.h"
#include "StoreFixtures.h"

namespace {

using namespace RacerStorage;

const ProfileRevision& practisedRevision() {
    static const ProfileRevision revision = [] {
        RacerBench::application();
        const RacerBench::BenchFolder folder("racer-cloud-format");
        const auto racer = RacerBench::makePracticeStore(folder.path() / "main", 10'000);
        RacerUI::QtStoreEnvironment environment;
        auto store = RacerBench::openStore(folder.path() / "main", environment);
        auto head = store->readRevision(store->index().heads.at(racer).revisionID);
        RacerBench::closeStore(store);
        return *head;
    }();
    return revision;
}

void BM_ReaderVersionOfPractisedPayload(benchmark::State& state) {
    const auto& revision = practisedRevision();
    for (auto _ : state) benchmark::DoNotOptimize(revision.minimumReaderVersion());
    state.counters["payloadBytes"] = static_cast<double>(revision.payload.size());
}
BENCHMARK(BM_ReaderVersionOfPractisedPayload)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ParseOfPractisedPayload(benchmark::State& state) {
    const auto& revision = practisedRevision();
    const std::string_view text(reinterpret_cast<const char*>(revision.payload.data()), revision.payload.size());
    for (auto _ : state) benchmark::DoNotOptimize(RavuzUzov::Json::parse(text));
}
BENCHMARK(BM_ParseOfPractisedPayload)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ValidateLargestRevision(benchmark::State& state) {
    ProfileRevision revision;
    revision.id = RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared());
    revision.profileID = RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared());
    revision.deviceID = "6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81|Linux";
    revision.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(1'800'000'000);
    revision.schemaVersion = 4;
    revision.payload.assign(ProfileRevision::maximumPayloadBytes, '7');
    revision.checksum = sha256Hex(revision.payload);
    for (auto _ : state) revision.validate();
}
BENCHMARK(BM_ValidateLargestRevision)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
