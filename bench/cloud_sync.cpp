// The sync server's side: the body of an 8 MiB revision save (the payload read back, Base64,
// the JSON document) built on the main thread, and fetching 1,000 head documents from the
// sync test server over loopback into records, page by page through the sync engine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "BenchFolder.h"
#include "RacerStorage/Cloud/CloudDocument.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/CloudNet/SyncEngine.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"

namespace {

using namespace RacerStorage;
using RavuzUzov::Uuid;

// QCoreApplication keeps references to argc and argv, so they are static like the application
// itself; as locals they would dangle after the first return. Later calls hand back the same
// instance, since a process may hold just one.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_cloud_sync";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Pads i with zeros to the twelve decimal digits of the last UUID group, so 7 ends in
// 000000000007. Decimal digits are also valid hex, which lets the parse succeed, and the same
// number gives the same id on each run.
Uuid numbered(int i) {
    return *Uuid::parse(QStringLiteral("0A1B2C3D-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')).toStdString());
}

void BM_LargeRevisionSaveBody(benchmark::State& state) {
    RacerBench::BenchFolder folder;
    ProfileRevision revision;
    revision.id = numbered(1);
    revision.profileID = numbered(2);
    revision.deviceID = "Linux";
    revision.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(1'797'000'000.125);
    revision.schemaVersion = 4;
    revision.payload.assign(ProfileRevision::maximumPayloadBytes, 'x');
    // The braces replace the end bytes in place, so the payload stays at its maximum size. They
    // must be set before the checksum is taken, or it would describe different bytes.
    revision.payload.front() = '{';
    revision.payload.back() = '}';
    revision.checksum = sha256Hex(revision.payload);
    const CloudZoneID zone{"RacerProfiles-v1", "http://127.0.0.1:5984/userdb-61"};
    // The record is mapped once, outside the timing. The folder has to outlive the loop, because
    // each body reads the payload back.
    const CloudRecord record = CloudRecordMapping::record(CloudRevisionRecord{revision, 1}, zone, folder.path());
    for (auto _ : state) {
        std::string body = CloudDocument::documentText(record);
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(BM_LargeRevisionSaveBody)->Unit(benchmark::kMillisecond);

// Counts what the engine fetched.
class CountingDelegate final : public SyncEngineDelegate {
public:
    explicit CountingDelegate(CloudZoneID zone) : zone_(std::move(zone)) {}
    QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine&) override {
        // Adds up page by page, so the total covers the whole fetch however the server splits it;
        // other events are ignored.
        if (const auto* page = std::get_if<SyncEvent::FetchedRecordZoneChanges>(&event)) records += page->modifications.size();
        co_return;
    }
    // An empty batch: this delegate has nothing to send.
    QCoro::Task<std::optional<RecordZoneChangeBatch>> nextRecordZoneChangeBatch(const SendChangesContext&, SyncEngine&) override {
        co_return std::nullopt;
    }
    SyncEngineScope nextFetchChangesOptions(SyncEngine&) override { return {{zone_}}; }
    std::size_t records = 0;

private:
    CloudZoneID zone_;
};

void BM_FetchThousandHeads(benchmark::State& state) {
    application();
    Testing::CloudTestServer server;
    server.addUser(QStringLiteral("bench"), QStringLiteral("bench-secret"));
    auto database = std::make_shared<CloudDatabase>(server.account(QStringLiteral("bench"), QStringLiteral("bench-secret")));
    const CloudZoneID zone = database->zoneID("RacerProfiles-v1");
    Testing::await(database->saveZone("RacerProfiles-v1"));
    for (int i = 0; i < 1000; ++i) {
        // One id serves as both racer and revision. No revision documents are saved, so the zone
        // receives 1,000 distinct heads and nothing else from this loop.
        Testing::await(database->saveRecord(CloudRecordMapping::record(CloudHeadRecord{numbered(i), numbered(i), 1, {}}, zone)));
    }
    RacerBench::BenchFolder folder;
    for (auto _ : state) {
        // A new delegate starts its count at zero; a reused one would carry the previous round's
        // 1,000 into the check below.
        auto delegate = std::make_shared<CountingDelegate>(zone);
        SyncEngine engine(SyncEngineConfiguration{database, std::nullopt, delegate, false, "RacerSync-RacerProfiles-v1", folder.path()});
        Testing::await(engine.fetchChanges());
        if (delegate->records != 1000) state.SkipWithError("not every head arrived");
    }
}
// With the iteration count fixed, the library makes no trial runs to choose one, so the 1,000
// untimed saves happen once per repetition: three times for 21 timed fetches.
BENCHMARK(BM_FetchThousandHeads)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
