// The race chrome's decisions: chips, banners, countdown, progress, controls, reduced motion
// and which race screen shows.

#include <algorithm>
#include <limits>

#include <QVariant>
#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RaceViews/RaceChrome.h"
#include "RacerUI/RaceViews/RaceChromePresenter.h"
#include "RavuzUzov/Catalogue/CosmeticColour.h"

namespace {

using namespace RacerUI;
using RacerRendering::ArtColour;
using RacerRendering::RaceLead;
using RavuzUzov::RacerTheme;

// Works on its own copy of the colour, so the palette constants passed in stay as they are.
ArtColour faded(ArtColour colour, double alpha) {
    colour.alpha = alpha;
    return colour;
}

TEST(LeadChip, CountdownFirstThenTheLead) {
    // The first row counts down while the lead is "ahead" and still says "Get ready!", so the
    // countdown outranks the lead. The ahead chip takes the edition's ink, here that of space,
    // while the behind chip is violet.
    struct Case {
        bool countingDown;
        RaceLead lead;
        const char* text;
        std::string_view symbol;
        ArtColour background, textColour;
    } cases[] = {
        {true, RaceLead::ahead, "Get ready!", "flag.checkered", faded(Palette::night, 0.85), Palette::cream},
        {false, RaceLead::ahead, "You're ahead!", "arrow.up.circle.fill", themeInk(RacerTheme::space), Palette::night},
        {false, RaceLead::behind, "Zarov Edur is ahead!", "0.circle.fill", Palette::violet, Palette::night},
        {false, RaceLead::level, "Side by side!", "equal.circle.fill", faded(Palette::night, 0.85), Palette::cream},
    };
    for (const auto& c : cases) {
        const auto chip = leadChip(c.countingDown, c.lead, RacerTheme::space);
        EXPECT_EQ(chip.text, c.text);
        EXPECT_EQ(chip.symbol, c.symbol) << c.text;
        EXPECT_EQ(chip.background, c.background) << c.text;
        EXPECT_EQ(chip.textColour, c.textColour) << c.text;
    }
}

// Every chip's and banner's text reads at 4.5:1 or more against its fill; a translucent fill
// is judged over both a black and a white scene behind it.
TEST(LeadChip, TextOnEveryChipAndBannerReachesFourAndAHalfToOne) {
    // Returns the lower of the two contrast ratios, one with black and one with white behind the
    // fill. Only the fill's alpha is blended; the text colour is taken as opaque. For a solid fill
    // both passes give the same result.
    const auto contrast = [](ArtColour text, ArtColour fill) {
        // Starts at infinity so that the first ratio always replaces it.
        double worst = std::numeric_limits<double>::infinity();
        for (const double behind : {0.0, 1.0}) {
            // Blends one channel of the fill over the scene. A channel of 0.2 at alpha 0.85 gives
            // 0.17 over black and 0.17 + 0.15 = 0.32 over white.
            const auto over = [&](double channel) { return channel * fill.alpha + behind * (1 - fill.alpha); };
            const RavuzUzov::CosmeticColour shown{over(fill.red), over(fill.green), over(fill.blue)};
            worst = std::min(worst, RavuzUzov::CosmeticColour::contrastRatio({text.red, text.green, text.blue}, shown));
        }
        return worst;
    };
    // Goes through each edition because chips and banners use the edition's ink, so a newly added
    // theme is checked without a change here.
    for (const RacerTheme theme : RavuzUzov::allRacerThemes) {
        for (const bool countingDown : {true, false}) {
            for (const RaceLead lead : {RaceLead::ahead, RaceLead::behind, RaceLead::level}) {
                const auto chip = leadChip(countingDown, lead, theme);
                EXPECT_GE(contrast(chip.textColour, chip.background), 4.5) << chip.text.toStdString();
            }
        }
        for (const char* raw : {"halfway", "youFinishedFirst", "zeroFinished", "photoFinish"}) {
            const auto banner = bannerLook(raw, theme, false, false);
            // The look is optional and is dereferenced on the next line, so a missing banner must
            // end the test here.
            ASSERT_TRUE(banner) << raw;
            EXPECT_GE(contrast(banner->textColour, banner->fill), 4.5) << raw;
        }
    }
}

TEST(GroundChip, WordsByGroundAndEditionHiddenDuringTheCountdown) {
    EXPECT_EQ(groundChip(RaceGround::straights, RacerTheme::street, false),
              (GroundChipLook{"Full speed!", "wind", 1}));
    EXPECT_EQ(groundChip(RaceGround::turns, RacerTheme::space, false),
              (GroundChipLook{"Curves!", "arrow.turn.up.right", 1}));
    EXPECT_EQ(groundChip(RaceGround::rough, RacerTheme::street, false),
              (GroundChipLook{"Bumps!", "mountain.2.fill", 1}));
    EXPECT_EQ(groundChip(RaceGround::rough, RacerTheme::space, false), (GroundChipLook{"Rocks!", "mountain.2.fill", 1}));
    // The chip hides through an opacity of 0 and still returns a look, unlike a banner, which is
    // absent altogether during the countdown.
    EXPECT_EQ(groundChip(RaceGround::rough, RacerTheme::space, true).opacity, 0);
}

// The last two arguments are the countdown and fast-forwarding. Fast-forwarding is true for each
// row of the table, yet only the rival's finish expects the mark, so the mark needs both the right
// banner and the right moment.
TEST(Banner, TableAndTheFastForwardMarkOnlyForTheRivalsFinish) {
    const ArtColour ink = themeInk(RacerTheme::street);
    const ArtColour whiteEdge{1, 1, 1, 0.4};
    using Icon = RaceBannerLook::Icon;
    struct Case {
        const char* raw;
        RaceBannerLook look;
    } cases[] = {
        {"halfway", {"Halfway!", Icon::halfwayMark, faded(Palette::night, 0.9), Palette::cream, ink, false}},
        {"youFinishedFirst", {"You finished first!", Icon::flag, ink, Palette::night, whiteEdge, false}},
        {"zeroFinished", {"Zarov Edur finished!", Icon::zeroMarker, Palette::violet, Palette::night, whiteEdge, true}},
        {"photoFinish", {"Photo finish!", Icon::flag, faded(Palette::night, 0.9), Palette::cream, faded(Palette::cream, 0.6), false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bannerLook(c.raw, RacerTheme::street, false, true), c.look) << c.raw;
        // No banner during the countdown.
        EXPECT_EQ(bannerLook(c.raw, RacerTheme::street, true, true), std::nullopt) << c.raw;
    }
    // The same banner without fast-forwarding loses its mark.
    EXPECT_FALSE(bannerLook("zeroFinished", RacerTheme::street, false, false)->showsFastForward);
    EXPECT_EQ(bannerLook("", RacerTheme::street, false, false), std::nullopt);
    // A word the table does not know gives no banner, not a default one.
    EXPECT_EQ(bannerLook("lap", RacerTheme::street, false, false), std::nullopt);
}

TEST(Progress, PercentRoundsHalvesAwayFromZero) {
    // 42.6 rounds to 43 and 37.4 to 37, so the two shares are rounded separately.
    EXPECT_EQ(progressValueText(0.426, 0.374), "You 43 percent, Zarov Edur 37 percent");
    EXPECT_EQ(progressValueText(0.005, 0), "You 1 percent, Zarov Edur 0 percent");
    EXPECT_EQ(progressPercent(1), 100);
    // 12.5 must give 13. Rounding halves to the even neighbour would give 12.
    EXPECT_EQ(progressPercent(0.125), 13);
    // Not-a-number must be caught before the conversion to a whole number, because C++ leaves the
    // result of that conversion undefined.
    EXPECT_EQ(progressPercent(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The second argument asks for "GO!" and counts only when there is no number left: 1 with the flag
// set still shows "1". With neither there is no countdown look at all.
TEST(Countdown, NumbersThenGoThenNothing) {
    EXPECT_EQ(countdownLook(3, false), (CountdownLook{"3", "Starting in 3"}));
    EXPECT_EQ(countdownLook(1, true), (CountdownLook{"1", "Starting in 1"}));
    EXPECT_EQ(countdownLook(std::nullopt, true), (CountdownLook{"GO!", "Go!"}));
    EXPECT_EQ(countdownLook(std::nullopt, false), std::nullopt);
}

// A pause during the countdown is allowed, so both countdown and racing offer "Pause". The
// close-behind sign needs its flag and a running race, and pausing hides it even while the flag
// holds.
TEST(Controls, PauseReadsResumeWhilePausedAndBothRestAfterTheFinish) {
    using State = PlaybackState;
    EXPECT_EQ(pauseControl(State::racing), (PauseControlLook{"Pause", "pause.fill", true}));
    EXPECT_EQ(pauseControl(State::countdown), (PauseControlLook{"Pause", "pause.fill", true}));
    EXPECT_EQ(pauseControl(State::paused), (PauseControlLook{"Resume", "play.fill", true}));
    EXPECT_FALSE(pauseControl(State::finished).enabled);
    EXPECT_TRUE(showsCloseBehind(true, State::racing));
    EXPECT_FALSE(showsCloseBehind(true, State::paused));
    EXPECT_FALSE(showsCloseBehind(false, State::racing));
}

// The racer's choice is optional, and an empty one means that no racer is there to ask. Either
// side can turn reduced motion on, and a racer's false does not override the system's true.
TEST(ReducedMotion, SystemOrRacerAndSystemAloneWithoutARacer) {
    EXPECT_TRUE(effectiveReducedMotion(true, std::nullopt));
    EXPECT_FALSE(effectiveReducedMotion(false, std::nullopt));
    EXPECT_TRUE(effectiveReducedMotion(false, true));
    EXPECT_TRUE(effectiveReducedMotion(true, false));
    EXPECT_FALSE(effectiveReducedMotion(false, false));
}

TEST(RaceScreenChoice, EveryConditionMustHold) {
    // The values follow the order of the fields. The fifth, saveChoicePending, is the one
    // condition that must be false for the screen to show.
    const RaceScreenConditions all{true, true, true, true, false, true, true};
    EXPECT_TRUE(showsRaceScreen(all));
    // Pointers to the six members that must be true, so the loop can switch off one at a time. A
    // condition added to the struct needs an entry here, or its false case goes untested.
    bool RaceScreenConditions::*flags[] = {&RaceScreenConditions::loadReady,        &RaceScreenConditions::introCompleted,
                                          &RaceScreenConditions::hasProfile,       &RaceScreenConditions::onRaceRoute,
                                          &RaceScreenConditions::presentsPlayback, &RaceScreenConditions::playbackIsTheRacers};
    for (auto flag : flags) {
        // A fresh copy each time, so flags switched off earlier cannot hide the effect of the
        // current one.
        auto conditions = all;
        conditions.*flag = false;
        EXPECT_FALSE(showsRaceScreen(conditions));
    }
    // The reversed condition is tested apart from the loop, since there it is true that must block
    // the screen.
    auto choosing = all;
    choosing.saveChoicePending = true;
    EXPECT_FALSE(showsRaceScreen(choosing));
}

// The last string differs with the button: "race.open" goes with the saved race and "race.preview"
// with the next showdown, so text and target must change together.
TEST(Waiting, FinishTheCapturedRaceOrSeeTheNextShowdown) {
    EXPECT_EQ(waitingLook(true), (RaceWaitingLook{"Your race is saved", "flag.checkered", "Finish your race!", "play.fill",
                                                 "race.open"}));
    EXPECT_EQ(waitingLook(false), (RaceWaitingLook{"Get ready at the showdown", "flag.checkered", "See the next showdown",
                                                  "flag.checkered", "race.preview"}));
}

// Covers the link between the string properties and the rules tested above: words such as "behind"
// and "paused" are set, and the finished texts are read back.
TEST(ChromePresenter, ReadsThePlaybacksRawValuesAndNotifiesOnChange) {
    RaceChromePresenter presenter;
    int changes = 0;
    // Counts the change signals. The test asks for at least one after the properties are set and
    // leaves the exact number open.
    QObject::connect(&presenter, &RaceChromePresenter::changed, [&] { ++changes; });
    // Before the first frame: counting down, no banner, ground chip unseen.
    EXPECT_EQ(presenter.leadText(), "Get ready!");
    EXPECT_EQ(presenter.groundOpacity(), 0);
    EXPECT_FALSE(presenter.showsBanner());

    // Properties are set by name at run time. Qt does not reject an unknown name at compile time
    // but stores it as a dynamic property, so a misspelling shows up only as a failed check below.
    presenter.setProperty("countingDown", false);
    presenter.setProperty("lead", "behind");
    presenter.setProperty("ground", "rough");
    presenter.setProperty("banner", "zeroFinished");
    presenter.setProperty("fastForwarding", true);
    presenter.setProperty("state", "paused");
    presenter.setProperty("zeroRightBehind", true);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(presenter.leadText(), "Zarov Edur is ahead!");
    EXPECT_EQ(presenter.groundText(), "Bumps!");
    EXPECT_EQ(presenter.bannerText(), "Zarov Edur finished!");
    EXPECT_EQ(presenter.bannerIcon(), "zeroMarker");
    EXPECT_TRUE(presenter.bannerFastForward());
    EXPECT_EQ(presenter.pauseText(), "Resume");
    // zeroRightBehind is set, but the state is paused, and the pause wins.
    EXPECT_FALSE(presenter.closeBehind());

    presenter.setProperty("hasRacer", true);
    presenter.setProperty("racerReducedMotion", true);
    EXPECT_TRUE(presenter.reducedMotion());
    // racerReducedMotion is still true here. Without a racer it no longer counts, and the system
    // setting, which this test leaves alone, decides by itself.
    presenter.setProperty("hasRacer", false);
    EXPECT_FALSE(presenter.reducedMotion());
}

}  // namespace
