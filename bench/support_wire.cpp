// The support desk's answers as a grown-up waits for them: the longest conversation
// opened (1,000 messages with one attachment each; target at most 2 ms median), a page
// of 100 tickets (at most 0.3 ms median), and the newest-first order of that
// conversation (at most 50 µs median). Decoding counts from the answer's text, read straight
// from it as the client does; the ...ThroughTree rows parse the JSON tree first, for
// comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "OrreryCore/SupportModels.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryCore;

std::string ticketText(int index) {
    const std::string n = std::to_string(index);
    return R"({"id":"ticket-)" + n + R"(","reference":"KD-)" + n +
           R"(","projectID":"kerbdash-prod","appID":"com.tindle.Sumvale.Kerbdash","subject":"My coins vanished after the race )" +
           n + R"(","status":"waiting_customer","createdAt":"2026-03-01T08:15:30.125Z","updatedAt":"2026-03-02T10:00:00Z",)" +
           R"("version":4,"lastSequence":12,"unread":true,"accountID":"acc-7f3a","assignee":"desk-2"})";
}

std::string detailText(int messages) {
    std::string text = R"({"ticket":)" + ticketText(1) + R"(,"messages":[)";
    for (int i = 0; i < messages; ++i) {
        if (i) text += ",";
        const std::string n = std::to_string(i);
        // Arrival order is not sequence order, so the sort has work to do.
        const std::string sequence = std::to_string((i * 7919) % messages + 1);
        text += R"({"id":"message-)" + n + R"(","sequence":)" + sequence + R"(,"author":")" +
                (i % 2 ? "support" : "customer") +
                R"(","body":"Thanks for writing. We looked at the race log and the coins are back in the garage now.",)" +
                R"("createdAt":"2026-03-01T08:15:30Z","attachments":[{"id":"file-)" + n +
                R"(","name":"screenshot.png","bytes":482133,"contentType":"image/png","state":"ready",)" +
                R"("createdAt":"2026-03-01T08:15:30Z","expiresAt":"2026-04-01T08:15:30Z"}]})";
    }
    return text + R"(],"notes":[],"olderMessagesBefore":1})";
}

std::string pageText(int tickets) {
    std::string text = R"({"rows":[)";
    for (int i = 0; i < tickets; ++i) {
        if (i) text += ",";
        text += ticketText(i);
    }
    return text + R"(],"next":"cursor-2"})";
}

void BM_DecodeDetailOf1000Messages(benchmark::State& state) {
    const std::string text = detailText(1000);
    for (auto _ : state) benchmark::DoNotOptimize(decodeSupportText<SupportDetail>(text));
}
BENCHMARK(BM_DecodeDetailOf1000Messages)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DecodePageOf100Tickets(benchmark::State& state) {
    const std::string text = pageText(100);
    for (auto _ : state) benchmark::DoNotOptimize(decodeSupportText<SupportPage>(text));
}
BENCHMARK(BM_DecodePageOf100Tickets)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DecodeDetailOf1000MessagesThroughTree(benchmark::State& state) {
    const std::string text = detailText(1000);
    for (auto _ : state) benchmark::DoNotOptimize(RavuzUzov::Json::decodeText<SupportDetail>(text));
}
BENCHMARK(BM_DecodeDetailOf1000MessagesThroughTree)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DecodePageOf100TicketsThroughTree(benchmark::State& state) {
    const std::string text = pageText(100);
    for (auto _ : state) benchmark::DoNotOptimize(RavuzUzov::Json::decodeText<SupportPage>(text));
}
BENCHMARK(BM_DecodePageOf100TicketsThroughTree)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_MessagesNewestFirstOf1000(benchmark::State& state) {
    const auto detail = RavuzUzov::Json::decodeText<SupportDetail>(detailText(1000));
    for (auto _ : state) benchmark::DoNotOptimize(detail.messagesNewestFirst());
}
BENCHMARK(BM_MessagesNewestFirstOf1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
