// Sheet identities and the sizes sheets are drawn at.

#include <gtest/gtest.h>

#include "RacerUI/AppView/RacerSheet.h"

namespace {

using namespace RacerUI;
using RavuzUzov::Uuid;

// Written in upper case because the choice case below expects the same text back, letter for
// letter, inside its identifier.
const Uuid kProfile = *Uuid::parse("0F0E0D0C-0B0A-4908-8706-050403020100");

// Pins the identifier text: a plain word for sheets without a payload, and word, hyphen and
// payload for the others. The create and identity sheets carry a token, but it leaves no trace in
// their text, so a token with a null first member is enough here.
TEST(RacerSheet, IdentifiersNameTheKindAndItsPayload) {
    const RacerGrownUps token{nullptr, {}};
    RaceStartReview review;
    review.id = *Uuid::parse("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    const RacerIncomingFile file{*Uuid::parse("11111111-2222-4333-8444-555555555555"), {}};
    const struct {
        RacerSheet sheet;
        const char* identifier;
    } cases[] = {
        {RacerSheet::create(token), "create"},
        {RacerSheet::identity(token), "identity"},
        {RacerSheet::choice(token, kProfile), "choice-0F0E0D0C-0B0A-4908-8706-050403020100"},
        {RacerSheet::items(std::nullopt), "items-extras"},
        {RacerSheet::items(2), "items-2"},
        {RacerSheet::raceConfirmation(review), "raceConfirmation-AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE"},
        {RacerSheet::receive(file), "receive-11111111-2222-4333-8444-555555555555"},
        {RacerSheet::purchase(), "purchase"},
        {RacerSheet::symbol(), "symbol"},
        {RacerSheet::pitStop(), "pitStop"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.sheet.identifier(), c.identifier);
}

TEST(RacerSheet, SheetsAreTheSameExactlyWhenTheirIdentifiersAre) {
    // The missing item number must not compare equal to a real one: the texts are "items-extras"
    // and "items-2".
    EXPECT_FALSE(RacerSheet::items(std::nullopt) == RacerSheet::items(2));
    EXPECT_TRUE(RacerSheet::items(2) == RacerSheet::items(2));
    // Another grant in the token is still the same create sheet.
    RacerGrownUps first{nullptr, {*Uuid::parse("00000000-0000-4000-8000-000000000001")}};
    // The two tokens differ in their grant id alone. Both sheets read "create", so a renewed grant
    // does not count as a different sheet.
    RacerGrownUps second{nullptr, {*Uuid::parse("00000000-0000-4000-8000-000000000002")}};
    EXPECT_TRUE(RacerSheet::create(first) == RacerSheet::create(second));
}

// Width and height are limited separately. Race confirmation is ideally 620 by 760; in a 900 by
// 650 window the width stays and the height drops to 650. The minimum wins over the window: a 400
// by 300 window still gets a 520 by 500 sheet, larger than the window itself.
TEST(RacerSheet, SizesAreIdealClampedToTheWindowAndNeverBelowTheMinimum) {
    using K = RacerSheet::Kind;
    const struct {
        K kind;
        double windowWidth, windowHeight;
        SheetSize size;
    } cases[] = {
        {K::choice, 1400, 1000, {780, 600}},
        {K::raceConfirmation, 1400, 1000, {620, 760}},
        {K::items, 1400, 1000, {620, 650}},
        {K::create, 900, 650, {620, 650}},
        {K::raceConfirmation, 900, 650, {620, 650}},
        {K::choice, 700, 560, {700, 560}},
        {K::pitStop, 400, 300, {520, 500}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheetSize(c.kind, c.windowWidth, c.windowHeight), c.size)
            << sheetKindName(c.kind) << " in " << c.windowWidth << " × " << c.windowHeight;
    }
}

}  // namespace
