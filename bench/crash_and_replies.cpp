// Two small steps a launch and a poll take: starting the crash reporter at launch (the log
// store prepared, the configuration and the endpoint checked, the report's name and header
// prepared, the handler installed, the earlier reports looked for), at most 1 ms median; and
// comparing a refreshed list of 200 tickets with the reply sequences notified so far, at most
// 1 ms median.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "LatencySamples.h"
#include "OrreryCore/OrreryConfiguration.h"
#include "RacerServices/RacerDiagnostics.h"
#include "RavuzUzov/Base/Json.h"
#include "SumvaleSupport/SupportNotifications.h"

namespace {

void BM_CrashReporterStart(benchmark::State& state) {
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    // The shipped dictionary with a back end named, as a family's configuration gives it.
    RavuzUzov::Json::Value info = OrreryCore::ApplicationBundle::main().infoDictionary();
    info["RacerAPIHost"] = *OrreryCore::OrreryConfiguration::productionBaseURL().host();
    const OrreryCore::ApplicationBundle bundle(info);
    auto defaults = std::make_shared<OrreryCore::UserDefaults>(root / "defaults.json");
    OrreryCore::DiagnosticLogStore::Options options;
    options.folder = root / "Logs";
    options.defaults = defaults;
    const auto store = OrreryCore::DiagnosticLogStore::make(options);
    const OrreryCore::OrreryLogger logger("diagnostics", std::nullopt, store);
    RacerServices::RacerDiagnostics::Launch launch;
    launch.bundle = &bundle;
    launch.arguments = {"Kerbdash"};
    launch.crashFolder = root / "Crashes";
    launch.store = store.get();
    launch.defaults = defaults.get();
    launch.logger = &logger;

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool started = RacerServices::RacerDiagnostics::start(launch);
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (!started) {
            state.SkipWithError("the crash reporter did not start");
            break;
        }
    }
    samples.report(state);
    store->stop();
}
BENCHMARK(BM_CrashReporterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// 200 listed tickets: every fifth with a new reply, the rest notified already or read; and a
// few notified tickets no longer listed.
void BM_CompareRefreshedTickets(benchmark::State& state) {
    std::vector<OrreryCore::SupportTicket> tickets;
    std::map<std::string, std::int64_t> notified;
    for (int i = 0; i < 200; ++i) {
        OrreryCore::SupportTicket ticket;
        ticket.id = "0f8fad5b-d9cb-469f-a165-" + std::to_string(100000000000 + i);
        ticket.lastSequence = 10 + i;
        ticket.unread = i % 2 == 0;
        notified[ticket.id] = i % 5 == 0 ? ticket.lastSequence - 1 : ticket.lastSequence;
        tickets.push_back(std::move(ticket));
    }
    for (int i = 0; i < 20; ++i) notified["gone-" + std::to_string(i)] = i;

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto replies = SumvaleSupport::SupportNotifications::compare(tickets, notified);
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(replies.toNotify.data());
    }
    samples.report(state);
}
BENCHMARK(BM_CompareRefreshedTickets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
