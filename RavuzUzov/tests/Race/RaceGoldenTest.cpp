// Frozen race summaries: stored races are re-simulated on other machines and by other
// compilers, so the numbers must never move. The file was produced once by the code
// (RACER_WRITE_RACE_GOLDEN=1 rewrites it from goldenAttempts()) and reviewed by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/SplitMix64.h"
#include "RavuzUzov/Race/RaceSimulation.h"
#include "RaceTestSupport.h"

namespace RavuzUzov {
namespace {

using namespace RaceTests;

// One path serves both the rewrite and the read, so a rewrite replaces the very file that the test
// compares against.
const std::string kGoldenPath = std::string(RACER_TEST_SOURCE_DIR) + "/testdata/race_summaries.json";

// The order counts: the test pairs these with the stored races by index. Adding, moving or
// changing an attempt therefore needs the file written again.
std::vector<RaceAttempt> goldenAttempts() {
    std::vector<RaceAttempt> attempts;
    const auto add = [&](RaceAttempt a, std::string id) {
        a.id = std::move(id);
        attempts.push_back(std::move(a));
    };
    add(attempt(typicalCourse(), 0), "typical-seed-0");
    add(attempt(typicalCourse(), 0xFFFF'FFFF'FFFF'FFFFull), "typical-seed-max");
    add(attempt(typicalCourse(), 0x5DEE'CE66'D1CE'4E5Bull), "typical-seed-mixed");
    add(attempt(course({section("sprint", 100)}, "sprint"), 12345), "one-section");
    add(attempt(course({section("a", 0.001), section("b", 0.002, 1, 1), section("c", 0.5)}, "tiny"), 77), "tiny");
    {
        std::vector<CourseSection> many;
        std::uint64_t state = 2024;
        for (int i = 0; i < 128; ++i) {
            // The top 53 bits of the generator's output, scaled by 2^-53, give a double in [0, 1)
            // without rounding. Lengths fall between 5 and 25, so 128 sections stay within 3200,
            // well below the course limit of 10000.
            const double w = static_cast<double>(splitMix64Next(state) >> 11) * 0x1.0p-53;
            many.push_back(section("s" + std::to_string(i), 5 + w * 20, (i % 5) * 0.25, (i % 3) * 0.45));
        }
        add(attempt(course(many, "long-chain"), 99), "128-sections");
    }
    {
        auto a = attempt(course({section("mud", 900, 0.9, 1), section("rocks", 600, 1, 0.8)}, "quarry"), 4242);
        // The two ends of the allowed rating range race each other on a hard course.
        a.player.statistics = {0, 0, 0, 0};
        a.rival.statistics = {100, 100, 100, 100};
        add(a, "extreme-vehicles");
    }
    {
        auto a = attempt(typicalCourse(), 31337);
        a.rulesVersion = 2;
        // These are the upper limits of the modifiers and of the level, and the rival gets the
        // lowest launch modifier and level. Version 2 is needed, as version 1 refuses modifiers.
        a.player = a.player.replacingModifiers(RaceModifiers{0.165, 0.5, 0.5, 0.03, 0.002}, 1'000'000);
        a.rival = a.rival.replacingModifiers(RaceModifiers{-0.015, 0, 0, 0, 0}, 1);
        add(a, "rules2-extremes");
    }
    {
        auto a = attempt(typicalCourse(), 8);
        a.rulesVersion = 2;
        a.player = a.player.replacingModifiers(RaceModifiers{0.06, 0.15, 0.2, 0.012, 0.0008}, 23);
        add(a, "rules2-typical");
    }
    {
        auto a = attempt(course({section("x", 700, 0.2, 0.3), section("y", 700, 0.2, 0.3)}, "twins"), 5);
        // With equal ratings, the variation drawn separately for each vehicle in each section is
        // what can set the two apart.
        a.rival.statistics = a.player.statistics;
        add(a, "mirror-vehicles");
    }
    return attempts;
}

// Holds segment counts in place of whole timelines. A change in how the motion is cut into steps
// shows up here even if the summary stays equal.
struct GoldenRace {
    RaceAttempt attempt;
    RaceSimulationSummary summary;
    std::int64_t playerSegments = 0;
    std::int64_t rivalSegments = 0;
};

void fromJson(const Json::Reader& reader, GoldenRace& out) {
    out.attempt = reader.get<RaceAttempt>("attempt");
    out.summary = reader.get<RaceSimulationSummary>("summary");
    out.playerSegments = reader.get<std::int64_t>("playerSegments");
    out.rivalSegments = reader.get<std::int64_t>("rivalSegments");
}

// The key names have to match those in fromJson, or the rewritten file cannot be read back.
Json::Value toJson(const GoldenRace& value) {
    return Json::ObjectWriter()
        .put("attempt", value.attempt)
        .put("summary", value.summary)
        .put("playerSegments", value.playerSegments)
        .put("rivalSegments", value.rivalSegments)
        .take();
}

// Used for both writing and checking, so stored and fresh numbers are obtained in the same way.
GoldenRace simulate(const RaceAttempt& a) {
    const auto result = RaceSimulation::run(a);
    return {a, result.summary, static_cast<std::int64_t>(result.playerTimeline.segments.size()),
            static_cast<std::int64_t>(result.rivalTimeline.segments.size())};
}

TEST(RaceGolden, SummariesAreFrozen) {
    // The variable's presence is enough; its value is not looked at. The test then goes on to
    // compare with the file just written, so a run without the variable is the one that checks the
    // frozen numbers. The stream closes at the end of this block, which flushes it before the file
    // is read.
    if (std::getenv("RACER_WRITE_RACE_GOLDEN") != nullptr) {
        std::vector<GoldenRace> races;
        for (const auto& a : goldenAttempts()) races.push_back(simulate(a));
        // One race per line keeps reviews and diffs readable.
        std::ofstream out(kGoldenPath);
        out << "[\n";
        for (std::size_t i = 0; i < races.size(); ++i) out << Json::encodeText(races[i]) << (i + 1 < races.size() ? ",\n" : "\n");
        out << "]\n";
    }
    std::ifstream in(kGoldenPath);
    ASSERT_TRUE(in) << kGoldenPath;
    std::stringstream text;
    text << in.rdbuf();
    const auto golden = Json::decodeText<std::vector<GoldenRace>>(text.str());
    const auto attempts = goldenAttempts();
    // Stops here on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(golden.size(), attempts.size());
    for (std::size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE(golden[i].attempt.id);
        // The stored attempts are the ones built here: the file is not stale.
        EXPECT_EQ(golden[i].attempt, attempts[i]);
        // Runs the attempt as decoded from the file, so a seed or real that lost a bit in storage
        // would show as well.
        const auto now = simulate(golden[i].attempt);
        EXPECT_EQ(now.summary, golden[i].summary);
        EXPECT_EQ(now.playerSegments, golden[i].playerSegments);
        EXPECT_EQ(now.rivalSegments, golden[i].rivalSegments);
        // summarize gives the summary without a timeline and has to agree with run exactly.
        EXPECT_EQ(RaceSimulation::summarize(golden[i].attempt), golden[i].summary);
    }
}

}  // namespace
}  // namespace RavuzUzov
