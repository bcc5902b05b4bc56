// The save database's byte formats: LZFSE decode and encode of a 3 MB profile-shaped JSON
// document (the stream made by an independent encoder, and our own), and a binary
// property list of a revision-sized dictionary; and a racer's state written to its stored
// text, through the JSON tree and straight.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RavuzUzov/Base/Uuid.h"

namespace {

using namespace RacerStorage;

std::vector<std::uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(RACER_SOURCE_DIR) + "/RacerStorage/tests/testdata/lzfse/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decode throughput counts decoded bytes.
void BM_LzfseDecodeProfile3m(benchmark::State& state) {
    const auto stream = fixture("profile-3m.lzfse");
    const auto plain = fixture("profile-3m.bin");
    for (auto _ : state) benchmark::DoNotOptimize(Lzfse::decode(stream, plain.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_LzfseDecodeProfile3m)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Our own stream of the same bytes (LZVN blocks).
void BM_LzfseDecodeOwnStream3m(benchmark::State& state) {
    const auto plain = fixture("profile-3m.bin");
    const auto stream = Lzfse::encode(plain);
    for (auto _ : state) benchmark::DoNotOptimize(Lzfse::decode(stream, plain.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_LzfseDecodeOwnStream3m)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Encode throughput counts input bytes; the counters give the raw and encoded sizes.
void BM_LzfseEncodeProfile3m(benchmark::State& state) {
    const auto plain = fixture("profile-3m.bin");
    std::size_t encoded = 0;
    for (auto _ : state) {
        const auto stream = Lzfse::encode(plain);
        encoded = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
    state.counters["rawBytes"] = static_cast<double>(plain.size());
    state.counters["encodedBytes"] = static_cast<double>(encoded);
    state.counters["ratio"] = static_cast<double>(plain.size()) / static_cast<double>(encoded);
}
BENCHMARK(BM_LzfseEncodeProfile3m)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same at the size of one revision, where a call's fixed costs show.
void BM_LzfseEncodeProfile40k(benchmark::State& state) {
    const auto plain = fixture("profile-40k.bin");
    for (auto _ : state) benchmark::DoNotOptimize(Lzfse::encode(plain).data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_LzfseEncodeProfile40k)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One "revision:" entry of a 40 KB state: property list, compression, and back.
void BM_RevisionEntryRoundTrip40k(benchmark::State& state) {
    ProfileRevision revision;
    revision.id = *RavuzUzov::Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC96402");
    revision.parentIDs = {*RavuzUzov::Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC96401")};
    revision.profileID = *RavuzUzov::Uuid::parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    revision.deviceID = "device-1";
    revision.createdAt = RavuzUzov::Timestamp{788918583.75};
    revision.schemaVersion = 4;
    revision.payload = fixture("profile-40k.bin");
    revision.checksum = std::string(64, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(decodeRevisionEntry(encodeRevisionEntry(revision)));
    state.counters["payloadBytes"] = static_cast<double>(revision.payload.size());
}
BENCHMARK(BM_RevisionEntryRoundTrip40k)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A racer's state after a scripted round of practice, shopping and twelve races (130 KB of
// text): argument 0 writes it through its JSON tree, 1 straight to text (the commit path).
void BM_StateTextScriptedRound(benchmark::State& state) {
    std::ifstream in(std::string(RACER_SOURCE_DIR) + "/RacerStorage/tests/Profile/testdata/scripted_round.json",
                     std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto profile = StorageCodec::decode<ProfileState>(stored);
    const bool direct = state.range(0) == 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = direct ? encodeStateText(profile) : StorageCodec::encodeValue(profile);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["textBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateTextScriptedRound)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
