/*
 * Pins how a race ID and a lead count select a taunt. Counts 0 and 1 share one fixed line; from 2
 * on, the ID's hash plus the count, modulo 4, picks the line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "RacerUI/RaceModel/RaceTaunt.h"

namespace {

using RacerUI::rivalTauntLine;

TEST(RaceTaunt, FirstLeadTakesTheFixedLine) {
    EXPECT_EQ(rivalTauntLine("race", 0), "Try to keep up!");
    EXPECT_EQ(rivalTauntLine("race", 1), "Try to keep up!");
}

TEST(RaceTaunt, LaterLeadsRotateByTheRaceIdHash) {
    // FNV-1a 64 of "" is 0xcbf29ce484222325 (≡ 1 mod 4); of "a" it is 0xaf63dc4c8601ec8c (≡ 0).
    struct Case {
        const char* raceID;
        std::uint64_t n;
        const char* line;
    };
    // With "a" at residue 0, counts 2, 3 and 4 land on residues 2, 3 and 0; equal residues must
    // give equal lines for both IDs.
    const Case cases[] = {
        {"", 2, "See you at the trophy stand!"},
        {"", 3, "See you at the finish line!"},
        {"", 4, "Catch me if you can!"},
        {"", 5, "Zoom! My machine is too fast!"},
        {"a", 2, "Zoom! My machine is too fast!"},
        {"a", 3, "See you at the trophy stand!"},
        {"a", 4, "See you at the finish line!"},
        // The sum wraps: h + (2^64 - 1) is h - 1.
        {"", std::numeric_limits<std::uint64_t>::max(), "See you at the finish line!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rivalTauntLine(c.raceID, c.n), c.line) << '"' << c.raceID << "\" n=" << c.n;
    }
}

}  // namespace
