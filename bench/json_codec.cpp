// The strict codec on a record-sized document: parse, typed reads, write.
#include <benchmark/benchmark.h>

#include "RavuzUzov/Base/Json.h"

namespace {

// Built once, before main runs, so neither benchmark times the string building and both work on
// the same text.
const std::string kDocument = [] {
    std::string text = R"({"sections":[)";
    for (int i = 0; i < 12; ++i) {
        // A comma before each section but the first leaves no trailing comma, which JSON forbids.
        if (i) text += ",";
        text += R"({"id":"s)" + std::to_string(i) + R"(","length":125.5,"curve":0.25,"roughness":0.125})";
    }
    // The seed is 2^64 - 1, the largest std::uint64_t; a double cannot hold it exactly.
    text += R"(],"seed":18446744073709551615,"version":2})";
    return text;
}();

void BM_ParseAndRead(benchmark::State& state) {
    for (auto _ : state) {
        const auto root = RavuzUzov::Json::parse(kDocument);
        const RavuzUzov::Json::Reader reader(root);
        double total = 0;
        const auto sections = reader.field("sections");
        for (std::size_t i = 0; i < sections.size(); ++i) total += sections.element(i).get<double>("length");
        // Using the sum, 12 × 125.5 = 1506 plus the seed, keeps the compiler from dropping the
        // reads.
        benchmark::DoNotOptimize(total + static_cast<double>(reader.get<std::uint64_t>("seed")));
    }
}
BENCHMARK(BM_ParseAndRead);

void BM_Dump(benchmark::State& state) {
    // Parsed outside the loop, so only the writing is timed.
    const auto root = RavuzUzov::Json::parse(kDocument);
    for (auto _ : state) benchmark::DoNotOptimize(RavuzUzov::Json::dump(root));
}
BENCHMARK(BM_Dump);

}  // namespace
