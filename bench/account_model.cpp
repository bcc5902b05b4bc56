// The grown-up's account model on the main thread: building it at launch over a stored
// account and the last service snapshot (the keyring's own work left out: the store is in
// memory), and applying a check-in answer (the release status, the snapshot written to the
// user defaults and the account summary compared; the transport answers at once).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <memory>

#include "LatencySamples.h"
#include "OrreryAccount/AccountModel.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryAccount;

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_account_model";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

const OrreryCore::ClientIdentity identity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "1",
                                          OrreryCore::DistributionChannel{"mac-direct"},
                                          OrreryCore::ClientPlatform::macos};
const OrreryCore::StoredAccount ann{"acct-1234567", "session-token-0123456789", "apple.1", "ann@example.com", "Ann"};

// Answers every check-in at once with a valid session and Ann's unchanged summary.
class InstantTransport final : public OrreryTransport::Transport {
public:
    QCoro::Task<OrreryTransport::TransportResponse> send(OrreryTransport::OrreryRequest,
                                                         std::optional<std::filesystem::path>,
                                                         std::stop_token) override {
        co_return OrreryTransport::TransportResponse{
            200, {},
            R"({"diagnosticsEnabled":true,"productionVersion":"1.0.0","isPrerelease":false,"session":"valid",)"
            R"("account":{"accountID":"acct-1234567","email":"ann@example.com","name":"Ann"}})"};
    }
};

AccountModel::Parameters parameters(std::shared_ptr<OrreryCore::UserDefaults> defaults) {
    const OrreryCore::OrreryConfiguration configuration{"sumvale", *OrreryCore::Url::parse("https://api.example.test"),
                                                        "com.tindle.sumvale.kerbdash.auth"};
    OrreryTransport::OrreryClient client(configuration, identity, std::make_shared<InstantTransport>(),
                                         [] { return true; });
    return AccountModel::Parameters{client,
                                    std::make_shared<InMemoryAccountStore>(ann),
                                    std::move(defaults),
                                    AccountModel::Storage("Racer.production"),
                                    OrreryCore::DeviceDescription{"0123456789abcdefghijklmnopqrstuvwxyzABCDEFG",
                                                                  "Framework Laptop 13", "Debian GNU/Linux 12", "en_GB"},
                                    nullptr,
                                    "Sumvale",
                                    {},
                                    {},
                                    true,
                                    {},
                                    {}};
}

std::shared_ptr<OrreryCore::UserDefaults> defaultsWithSnapshot() {
    auto defaults = std::make_shared<OrreryCore::UserDefaults>();
    OrreryCore::ServiceStatus status;
    status.productionVersion = "1.0.0";
    status.isPrerelease = false;
    status.diagnosticsEnabled = true;
    defaults->setValue("Racer.production.serviceSnapshot",
                       RavuzUzov::Json::encode(OrreryCore::ServiceSnapshot{status, identity.bundleID, "0.9.0",
                                                                           identity.channel, {}}));
    return defaults;
}

void BM_BuildAccountModelAtLaunch(benchmark::State& state) {
    application();
    const auto defaults = defaultsWithSnapshot();
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        auto given = parameters(defaults);
        const auto start = std::chrono::steady_clock::now();
        auto model = AccountModel::create(std::move(given));
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (!model->isSignedIn()) state.SkipWithError("the stored account was not restored");
    }
    samples.report(state);
}
BENCHMARK(BM_BuildAccountModelAtLaunch)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ApplyCheckInAnswer(benchmark::State& state) {
    application();
    auto model = AccountModel::create(parameters(defaultsWithSnapshot()));
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        bool result = false;
        bool done = false;
        const auto start = std::chrono::steady_clock::now();
        auto running = [&]() -> QCoro::Task<> {
            auto checking = model->checkIn({});
            result = co_await std::move(checking);
            done = true;
        }();
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents);
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (!result || !model->isProductionRelease()) state.SkipWithError("the answer was not applied");
    }
    samples.report(state);
}
BENCHMARK(BM_ApplyCheckInAnswer)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
