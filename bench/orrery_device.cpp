// This computer's side of the back-end services: the device description from a machine ID
// (it is made during start-up), and reading the account item from a private test keyring
// through the credentials queue while the main thread keeps turning.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>

#include "LatencySamples.h"
#include "OrreryAccount/AccountStore.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/DeviceIdentity.h"
#include "OrreryDevice/tests/PrivateSecretService.h"

namespace {

using namespace OrreryDevice;

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_orrery_device";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Each source is a lambda returning fixed text, so the result does not depend on the computer
// running the benchmark, and the time is that of turning the text into a description.
void BM_DeviceIdentityCurrent(benchmark::State& state) {
    DeviceIdentity::Sources sources;
    sources.machineID = [] { return std::optional<std::string>("4c3b2a1908f7e6d5c4b3a29180f7e6d5\n"); };
    sources.productName = [] { return std::optional<std::string>("Laptop 13 (AMD Ryzen 7040Series)\n"); };
    sources.osRelease = [] { return std::optional<std::string>("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"); };
    sources.kernelRelease = [] { return std::string("6.1.0-18-amd64"); };
    sources.localeName = [] { return std::string("en_GB"); };
    for (auto _ : state) benchmark::DoNotOptimize(DeviceIdentity::current("com.tindle.Sumvale.Kerbdash", sources));
}
BENCHMARK(BM_DeviceIdentityCurrent);

void BM_ReadAccountThroughCredentialWork(benchmark::State& state) {
    application();
    // Static, so one service is started on the first call and serves any later call of this
    // function in the process.
    static OrreryDeviceTests::PrivateSecretService service;
    if (!service.error().isEmpty()) {
        state.SkipWithError(service.error().toStdString().c_str());
        return;
    }
    OrreryAccount::KeychainAccountStore store("com.tindle.Sumvale.Kerbdash.bench.account", "Account");
    const OrreryCore::StoredAccount account{"acct-1", "token-0123456789", "apple.1", "ann@example.com", "Ann"};
    CredentialWork& queue = CredentialWork::shared();

    // Runs work on the credentials queue and waits for its result in a nested event loop, so
    // main-thread timers still fire meanwhile. The work must return a value, since std::optional
    // cannot hold void; that is why the saves below return true.
    const auto run = [&](auto work) {
        QEventLoop loop;
        std::optional<std::invoke_result_t<decltype(work)>> value;
        std::exception_ptr error;
        // The lambda stays in a named variable because the coroutine reaches its captures through
        // it, so it must live until the coroutine ends.
        auto runner = [&]() -> QCoro::Task<> {
            try {
                value.emplace(co_await queue.perform(work));
            } catch (...) {
                // Kept and rethrown by the caller below; the coroutine can then still reach quit,
                // without which the loop would wait forever.
                error = std::current_exception();
            }
            loop.quit();
        };
        auto running = runner();
        // A quit before exec has no effect, so the loop is entered only if the coroutine has left
        // neither a value nor an error yet.
        if (!value && !error) loop.exec();
        if (error) std::rethrow_exception(error);
        return *value;
    };
    run([&] {
        store.save(account);
        return true;
    });

    // The main thread's longest gap between two ticks of a 1 ms timer while reads run.
    QElapsedTimer sinceTick;
    double longestPauseMs = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Ticks at 1, 2 and 9 ms leave 7 ms as the longest pause.
        longestPauseMs = std::max(longestPauseMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    ticker.start(1);
    // Timeouts are delivered only by a turning event loop, so none can arrive before this start.
    sinceTick.start();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool found = run([&] { return store.load().has_value(); });
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (!found) state.SkipWithError("the account was not read back");
    }
    // Stopped before the last save, so that work cannot lengthen the reported pause.
    ticker.stop();
    samples.report(state);
    state.counters["main_longest_pause_ms"] = longestPauseMs;
    run([&] {
        store.save(std::nullopt);
        return true;
    });
}
BENCHMARK(BM_ReadAccountThroughCredentialWork)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
