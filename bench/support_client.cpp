// The support desk's calls through the client against the local stand-in over loopback, as a
// grown-up waits for them: one 5 MiB part of an attachment sent (target at most 150 ms
// median), and a page of 100 tickets decoded by the client from the stand-in's answer (target
// at most 5 ms median), also measured with its whole round trip (a fresh connection each time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>

#include "LatencySamples.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/SupportClient.h"

namespace {

using namespace OrreryTransport;
using OrreryCore::SupportCredential;
using TaskTesting::await;

constexpr std::int64_t partBytes = 5 * 1024 * 1024;

// Qt keeps references to argc and argv for as long as the application object lives, so they are
// static like the object itself. The first call builds it and later calls return the same one,
// which lets each benchmark call this before it makes a client.
QCoreApplication& supportApplication() {
    static int argc = 1;
    static char name[] = "bench_support_client";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

OrreryClient supportClientOf(const OrreryStandIn::OrreryStandIn& standIn) {
    const OrreryCore::OrreryConfiguration configuration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()), "s"};
    const OrreryCore::ClientIdentity identity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "1",
                                              OrreryCore::DistributionChannel{"mac-direct"},
                                              OrreryCore::ClientPlatform::macos};
    return OrreryClient(configuration, identity, std::make_shared<QtNetworkTransport>(), [] { return true; });
}

void BM_SupportPartUpload5MiB(benchmark::State& state) {
    supportApplication();
    OrreryStandIn::Options options;
    options.supportPartSize = partBytes;
    OrreryStandIn::OrreryStandIn standIn(options);
    const OrreryClient client = supportClientOf(standIn);
    // The setup runs in order because each step feeds the next: the guest is registered, the
    // ticket is opened as that guest, and the attachment needs the ticket's id. None of it is
    // timed.
    await(client.registerSupportGuest("bench-guest", {}));
    const auto guest = SupportCredential::guest("bench-guest");
    const auto ticket = await(client.createSupportTicket("Logs", "Attached.", "op-1", "dev-1", guest, {}));
    // One part of exactly the part size, sent again and again as the first part.
    const auto upload =
        await(client.createSupportAttachment(ticket.ticket.id, "logs.zip", partBytes, "application/zip", "op-2", guest, {}));
    std::string part(static_cast<std::size_t>(partBytes), '\0');
    // Fills the part with varied but repeatable bytes by keeping bits 24 to 31 of each product:
    // index 0 gives 0x00, index 1 gives 0x9E and index 2 gives 0x3C. Every run therefore sends the
    // same content.
    for (std::size_t i = 0; i < part.size(); ++i) part[i] = static_cast<char>((i * 2654435761u) >> 24);
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        await(client.uploadSupportPart(upload.attachment.id, 1, part, guest, {}));
        samples.add(state, std::chrono::steady_clock::now() - start);
        // Runs after the sample is taken, so its cost stays out of the measured time.
        standIn.clearRequests();
    }
    samples.report(state);
}
BENCHMARK(BM_SupportPartUpload5MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// A stand-in holding 100 tickets of one guest, listed on one page.
struct HundredTickets {
    // Members are built in declaration order, so standIn must stay declared before client, which
    // takes its address. The guest credential has its own initializer and is ready before this
    // body uses it.
    HundredTickets() : standIn(options()), client(supportClientOf(standIn)) {
        await(client.registerSupportGuest("bench-guest", {}));
        for (int i = 0; i < 100; ++i) {
            await(client.createSupportTicket("My coins vanished after race " + std::to_string(i),
                                             "They were there before the finish line.", "op-" + std::to_string(i),
                                             "dev-1", guest, {}));
        }
    }
    // Static because it is called while the first member is still being built.
    static OrreryStandIn::Options options() {
        OrreryStandIn::Options options;
        // Matches the 100 tickets created in the constructor; a smaller page would fail the row
        // checks in the benchmarks.
        options.supportPageSize = 100;
        return options;
    }
    OrreryStandIn::OrreryStandIn standIn;
    OrreryClient client;
    const SupportCredential guest = SupportCredential::guest("bench-guest");
};

void BM_SupportTicketPageOf100Decoded(benchmark::State& state) {
    supportApplication();
    HundredTickets desk;
    const OrreryRequest request =
        desk.client.makeSupportRequest("support/tickets", {{"status", "active"}}, "GET", desk.guest, {});
    // The page is fetched once, before the clock starts. Each pass decodes this same constant
    // answer, so network time never enters the samples.
    const TransportResponse answer = await(desk.client.answer(request, std::nullopt, {}));
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto page = OrreryClient::decode<OrreryCore::SupportPage>(answer, request);
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (page.rows.size() != 100) state.SkipWithError("the page did not hold 100 tickets");
    }
    samples.report(state);
}
BENCHMARK(BM_SupportTicketPageOf100Decoded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_SupportTicketPageOf100(benchmark::State& state) {
    supportApplication();
    HundredTickets desk;
    const OrreryClient& client = desk.client;
    OrreryStandIn::OrreryStandIn& standIn = desk.standIn;
    const SupportCredential& guest = desk.guest;
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The timed span covers building the request, the exchange and the decoding, unlike the
        // benchmark above, which times the decoding alone.
        const auto page = await(client.supportTickets("active", std::nullopt, guest, {}));
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (page.rows.size() != 100) state.SkipWithError("the page did not hold 100 tickets");
        standIn.clearRequests();
    }
    samples.report(state);
}
BENCHMARK(BM_SupportTicketPageOf100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
