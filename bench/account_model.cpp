// The grown-up's account model on the main thread: building it at launch over a stored
// account and the last service snapshot (the keyring's own work left out: the store is in
// memory), applying a check-in answer (the release status, the snapshot written to the
// user defaults and the account summary compared; the transport answers at once), adopting
// a signed-in session (the store in memory), and a 50 MiB diagnostics report sent to the
// back-end stand-in running in a process of its own, with the growth of this process's
// resident memory while it is sent.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "LatencySamples.h"
#include "OrreryAccount/AccountModel.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryAccount;

QCoreApplication& application() {
    // QCoreApplication keeps a reference to argc and the argv pointers for its whole life, so
    // these are static too and outlive the call. Every benchmark calls this before it makes a
    // model, a process or a client; later calls return the same application.
    static int argc = 1;
    static char name[] = "bench_account_model";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The version "1.0.0" is also the productionVersion in InstantTransport's answer and in the stored
// snapshot. The check-in benchmark expects a production release at the end, so change these
// together.
const OrreryCore::ClientIdentity identity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "1",
                                          OrreryCore::DistributionChannel{"mac-direct"},
                                          OrreryCore::ClientPlatform::macos};
// The id, email and name are repeated by hand in InstantTransport's JSON. If one side changes
// alone, the answer no longer describes an unchanged account and the check-in benchmark times
// other work.
const OrreryCore::StoredAccount ann{"acct-1234567", "session-token-0123456789", "apple.1", "ann@example.com", "Ann"};

// Answers every check-in at once with a valid session and Ann's unchanged summary.
class InstantTransport final : public OrreryTransport::Transport {
public:
    // Ignores the request, the file and the stop token, and reaches its co_return without
    // suspending, so no network wait enters the figures.
    QCoro::Task<OrreryTransport::TransportResponse> send(OrreryTransport::OrreryRequest,
                                                         std::optional<std::filesystem::path>,
                                                         std::stop_token) override {
        co_return OrreryTransport::TransportResponse{
            200, {},
            R"({"diagnosticsEnabled":true,"productionVersion":"1.0.0","isPrerelease":false,"session":"valid",)"
            R"("account":{"accountID":"acct-1234567","email":"ann@example.com","name":"Ann"}})"};
    }
};

// Each call makes a new in-memory store already holding Ann, so a model built from it has an
// account to restore. The user defaults are the caller's and may be shared by several models.
AccountModel::Parameters parameters(std::shared_ptr<OrreryCore::UserDefaults> defaults) {
    // The address only has to parse: InstantTransport never looks at the request, so nothing is
    // contacted.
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
    // The key begins with the same "Racer.production" that parameters() passes as the model's
    // Storage; keep the two in step.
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
        // Built before the clock starts, so making the client and the store is not counted. The
        // defaults are the same object in every round.
        auto given = parameters(defaults);
        const auto start = std::chrono::steady_clock::now();
        auto model = AccountModel::create(std::move(given));
        // The clock is read here, before the check below and before the model is destroyed at the
        // end of the round, so neither counts.
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (!model->isSignedIn()) state.SkipWithError("the stored account was not restored");
    }
    samples.report(state);
}
// Manual time makes the benchmark use what samples.add hands to SetIterationTime, so every
// completed round has to add one sample.
BENCHMARK(BM_BuildAccountModelAtLaunch)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ApplyCheckInAnswer(benchmark::State& state) {
    application();
    // One model serves all rounds, so its construction is outside the figures and each round
    // checks in again on the same account.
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
        // Guards against timing a failure: the check-in must return true and the model must hold
        // the release status from the answer.
        if (!result || !model->isProductionRelease()) state.SkipWithError("the answer was not applied");
    }
    samples.report(state);
}
BENCHMARK(BM_ApplyCheckInAnswer)->UseManualTime()->Unit(benchmark::kMicrosecond);

template <class T>
T awaitTask(QCoro::Task<T> task) {
    // An optional, so T needs no default constructor. T cannot be void, though: a task without a
    // result has to be wrapped in one that returns something.
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    auto running = [&]() -> QCoro::Task<> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            // Kept here and rethrown after the event loop has ended, so the caller sees the
            // failure as if the call had been an ordinary one.
            error = std::current_exception();
        }
        // Set after success and failure alike; otherwise a task that throws would leave the loop
        // below waiting for ever.
        done = true;
    }();
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    // Has to come before the value is read, which is empty when the task threw.
    if (error) std::rethrow_exception(error);
    return std::move(*value);
}

void BM_AdoptSignedInSession(benchmark::State& state) {
    application();
    auto model = AccountModel::create(parameters(defaultsWithSnapshot()));
    RacerBench::LatencySamples samples;
    int round = 0;
    for (auto _ : state) {
        // A new token each round, "session-token-1", then "session-token-2". With a fixed one, the
        // check after the call would pass on the session left by the round before.
        const std::string token = "session-token-" + std::to_string(++round);
        const auto start = std::chrono::steady_clock::now();
        awaitTask([&]() -> QCoro::Task<bool> {
            auto adopting = model->adoptSignInInBackground({"acct-1234567", "ann@example.com", "Ann"}, token, "apple.1");
            co_await std::move(adopting);
            // Gives awaitTask a value to hold; the result of the adoption itself is not used.
            co_return true;
        }());
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (!model->account() || model->account()->token != token) state.SkipWithError("the session was not adopted");
    }
    samples.report(state);
}
BENCHMARK(BM_AdoptSignedInSession)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM").
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon keeps a field from matching a longer name that starts the same. For "VmRSS:
        // 20480 kB", stol skips the blanks and stops at " kB", giving 20480. A field that is not
        // found gives 0.
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

void BM_SendFiftyMebibyteDiagnosticsReport(benchmark::State& state) {
    application();
    QProcess standIn;
    standIn.start(QStringLiteral(ORRERY_STAND_IN), {});
    if (!standIn.waitForReadyRead(10'000)) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const std::string base = QString::fromUtf8(standIn.readLine()).trimmed().toStdString();
    QTemporaryDir folder;
    const std::string archive = folder.filePath(QStringLiteral("report.zip")).toStdString();
    {
        // The inner scope closes the file, so all 50 blocks of 1,048,576 bytes (52,428,800 in all)
        // are written out before the first send.
        std::ofstream file(archive, std::ios::binary);
        const std::string block(1 << 20, 'Z');
        for (int i = 0; i < 50; ++i) file << block;
    }
    const OrreryCore::OrreryConfiguration configuration{"sumvale", *OrreryCore::Url::parse(base),
                                                        "com.tindle.sumvale.kerbdash.auth"};
    const OrreryTransport::OrreryClient client(configuration, identity,
                                               std::make_shared<OrreryTransport::QtNetworkTransport>(),
                                               [] { return true; });
    const OrreryCore::DeviceDescription device{"0123456789abcdefghijklmnopqrstuvwxyzABCDEFG", "Framework Laptop 13",
                                               "Debian GNU/Linux 12", "en_GB"};
    RacerBench::LatencySamples samples;
    double growth = 0;
    for (auto _ : state) {
        { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak starts again from here
        // Read after the peak has been reset and before the send, as the level the growth is
        // counted from.
        const long before = statusKilobytes("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        try {
            awaitTask(client.submitDiagnostics(archive, "It froze", "", device, std::nullopt, std::nullopt, {}));
        } catch (...) {
            state.SkipWithError("the report was not received");
            break;
        }
        samples.add(state, std::chrono::steady_clock::now() - start);
        // Uses the peak, since memory taken during the send may be released by its end. A start of
        // 40960 kB and a peak of 51200 kB give 10240 / 1024 = 10 MiB; the largest round is kept.
        growth = std::max(growth, static_cast<double>(statusKilobytes("VmHWM") - before) / 1024.0);
    }
    samples.report(state);
    state.counters["rss_growth_mib"] = growth;
    standIn.kill();
    // Waits for the killed process to end before the QProcess is destroyed.
    standIn.waitForFinished();
}
// With five samples the 99th percentile is the maximum: 0.99 * 4 + 0.5 = 4.46 picks index 4, the
// last. The median picks index 2.
BENCHMARK(BM_SendFiftyMebibyteDiagnosticsReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
