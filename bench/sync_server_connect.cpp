// "Connect" on the sync server card, as a grown-up waits for it: the address checked, the
// server's session asked with the entered account, the user's database asked, the password
// kept (a keyring in memory) and the settings saved, against the sync test server over
// loopback. Each sample is one whole connect; the target is a median of 100 ms at most.
#include <benchmark/benchmark.h>

#include <chrono>

#include "CloudTransportBench.h"
#include "LatencySamples.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/tests/FakeKeychain.h"
#include "RacerStorage/CloudTransport/CloudServerSettings.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;

void BM_ConnectCheck(benchmark::State& state) {
    RacerBench::application();
    Testing::CloudTestServer server;
    server.addUser(QStringLiteral("family"), QStringLiteral("pw-family"));
    OrreryDeviceTests::FakeKeychain keychain;
    CloudServerSettings settings(std::make_shared<OrreryCore::UserDefaults>(), "com.tindle.Sumvale.Kerbdash",
                                 keychain.keychainCalls());
    QString address = server.url().toString();
    while (address.endsWith('/')) address.chop(1);

    LatencySamples samples;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const auto refused = Testing::await(settings.connect(address, QStringLiteral("family"), QStringLiteral("pw-family")));
        samples.add(state, std::chrono::steady_clock::now() - began);
        if (refused) {
            state.SkipWithError("the test server refused the connect");
            break;
        }
    }
    samples.report(state);
}
BENCHMARK(BM_ConnectCheck)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
