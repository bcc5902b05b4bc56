// The back-end client: building a check-in request, a check-in round trip against the local
// stand-in over loopback (a fresh manager per request, the answer decoded), and the app
// catalogue of 1,000 entries from the stand-in to the decoded list.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "LatencySamples.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/OrreryClient.h"
#include "OrreryTransport/QtNetworkTransport.h"

namespace {

using namespace OrreryTransport;

// The statics are built on the first call and shared by later ones, since a process may hold only
// one QCoreApplication. It keeps a reference to argc and the argv pointer, so both must live as
// long as it does.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_orrery_client";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

using TaskTesting::await;

OrreryCore::ClientIdentity identity() {
    return {"com.tindle.Sumvale.Kerbdash", "1.0.0", "1", OrreryCore::DistributionChannel{"mac-direct"},
            OrreryCore::ClientPlatform::macos};
}

const OrreryCore::DeviceDescription device{"0123456789abcdefghijklmnopqrstuvwxyzABCDEFG", "Framework Laptop 13",
                                           "Debian GNU/Linux 12", "en_GB"};

// Needs no application or event loop, because nothing is sent: each pass fills a request and
// encodes its JSON body. The configuration and identity are made once, outside the loop, so their
// cost is not counted. Without UseManualTime the library's own clock does the measuring.
void BM_MakeCheckInRequest(benchmark::State& state) {
    const OrreryCore::OrreryConfiguration configuration{"sumvale", *OrreryCore::Url::parse("https://api.example.test"), "s"};
    const auto who = identity();
    for (auto _ : state) {
        OrreryRequest request = makeRequest(configuration, who, {.path = "devices/check-in", .method = "POST",
                                                                 .token = std::string("session-token-0123456789")});
        setJSONBody(request, RavuzUzov::Json::dump(
                                 toJson(CheckInBody{device.id, device.model, device.osVersion, device.locale})));
        benchmark::DoNotOptimize(request);
    }
}
BENCHMARK(BM_MakeCheckInRequest);

OrreryClient clientOf(const OrreryStandIn::OrreryStandIn& standIn) {
    const OrreryCore::OrreryConfiguration configuration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()), "s"};
    return OrreryClient(configuration, identity(), std::make_shared<QtNetworkTransport>(), [] { return true; });
}

void BM_CheckInRoundTrip(benchmark::State& state) {
    application();
    // Declared before the client, so it is destroyed after it.
    OrreryStandIn::OrreryStandIn standIn;
    const OrreryClient client = clientOf(standIn);
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The clock covers the whole wait, up to the point where await hands back the result.
        benchmark::DoNotOptimize(await(client.checkIn(device, std::nullopt, {})));
        samples.add(state, std::chrono::steady_clock::now() - start);
        // Runs after the sample is taken, so the tidying is not in the measured time.
        standIn.clearRequests();
    }
    samples.report(state);
}
// With manual time the library reports what the samples hand it instead of timing the loop body,
// which keeps the clearing between passes out of the result.
BENCHMARK(BM_CheckInRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_AppsThousandEntries(benchmark::State& state) {
    application();
    OrreryStandIn::OrreryStandIn standIn;
    auto apps = RavuzUzov::Json::Value::array();
    for (int i = 0; i < 1000; ++i) {
        const std::string id = "app-" + std::to_string(i);
        // The index makes each entry's id, project, name and addresses its own: i = 7 gives
        // "app-7", "p7", "App number 7" and an icon path ending in app-7.png.
        apps.push_back({{"id", id}, {"project", "p" + std::to_string(i)}, {"name", "App number " + std::to_string(i)},
                        {"shortDescription", "A short description of the app, about as long as the real ones are."},
                        {"platforms", {"iPhone", "iPad", "mac"}},
                        {"iconURL", "https://cdn.example.test/icons/" + id + ".png"},
                        {"appStoreURL", "https://apps.example.test/app/" + id}});
    }
    // The list is built and handed over once before the loop, so the samples hold only the
    // request, the answer and its decoding.
    standIn.setApps(apps);
    const OrreryClient client = clientOf(standIn);
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto page = await(client.apps(std::nullopt, {}));
        samples.add(state, std::chrono::steady_clock::now() - start);
        // A missing page is tested first, so the size is read only from an answer that arrived.
        // The sample is already taken, so the check costs nothing in the figures.
        if (!page || page->apps.size() != 1000) state.SkipWithError("the catalogue did not arrive whole");
        standIn.clearRequests();
    }
    samples.report(state);
}
BENCHMARK(BM_AppsThousandEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
