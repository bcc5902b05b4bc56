// A strength's pips from plain values: bought, open and locked Turbo pips, where the Turbo tag
// goes, and what reduced motion stills.

#include <gtest/gtest.h>

#include <string>

#include "RacerUI/Kit/UpgradePips.h"

namespace RacerUI {
namespace {

// One letter a pip: B bought, O open, L locked Turbo; lower case for an ordinary pip, upper
// case for a gold Turbo pip; "|" where the Turbo tag stands; "~" after a pip drawn small.
std::string picture(const UpgradePipRow& row) {
    std::string out;
    for (const auto& pip : row.pips) {
        if (pip.tagBefore) out += '|';
        char letter = 'b';
        if (pip.fill == UpgradePip::Fill::open) letter = 'o';
        if (pip.fill == UpgradePip::Fill::lockedTurbo) letter = 'l';
        out += pip.turbo ? static_cast<char>(letter - 'a' + 'A') : letter;
        if (pip.scale != 1) out += '~';
    }
    return out;
}

TEST(UpgradePips, EachPipByLevelTurboAndLock) {
    struct Case {
        std::int64_t level;
        std::int64_t count;
        std::optional<std::int64_t> turboFrom;
        bool turboLocked;
        bool labelled;
        bool reducedMotion;
        const char* expected;
    };
    const Case cases[] = {
        // Three bought in the tint, the tag, two dashed gold outlines at full size.
        {3, 5, 4, true, true, false, "bbb|LL"},
        // Open Turbo: one bought gold pip, one gold outline waiting small.
        {4, 5, 4, false, true, false, "bbb|BO~"},
        {0, 3, std::nullopt, false, true, false, "o~o~o~"},
        {2, 5, 4, true, false, false, "bbo~LL"},
        {5, 5, 4, true, true, false, "bbb|BB"},
        {1, 5, 4, false, true, true, "boo|OO"},
        {0, 0, 4, false, true, false, ""},
        {0, -2, 4, false, true, false, ""},
    };
    for (const auto& c : cases) {
        const auto row = upgradePipRow(c.level, c.count, c.turboFrom, c.turboLocked, c.labelled, c.reducedMotion, 10);
        EXPECT_EQ(picture(row), c.expected) << "level " << c.level << " of " << c.count;
        EXPECT_EQ(row.springs, !c.reducedMotion);
    }
}

TEST(UpgradePips, SizesFollowThePip) {
    const auto row = upgradePipRow(3, 5, 4, true, true, false, 6);
    EXPECT_DOUBLE_EQ(row.spacing, 0.45 * 6);
    EXPECT_TRUE(row.tagLocked);
    EXPECT_DOUBLE_EQ(row.tagSymbolSize, 8);
    EXPECT_DOUBLE_EQ(row.tagTextSize, 9);
    const auto large = upgradePipRow(3, 5, 4, false, true, false, 20);
    EXPECT_FALSE(large.tagLocked);
    EXPECT_DOUBLE_EQ(large.tagSymbolSize, 16);
    EXPECT_DOUBLE_EQ(large.tagTextSize, 21);
}

}  // namespace
}  // namespace RacerUI
