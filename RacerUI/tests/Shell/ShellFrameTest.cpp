// The screen frame and route switch decided from plain shell states.
#include <gtest/gtest.h>

#include "RacerUI/Shell/ShellFrame.h"

namespace {

using namespace RacerUI;

// Plain ShellState values go through ShellFrame::of, and the tests compare the content area, load
// screen, route screen, identity strings and backdrop that come back. racerOn gives the ready
// state with a racer on a chosen route; tests that need the racer or intro absent start from a
// bare ShellState. Several tests change one state step by step, so each check builds on the
// assignments above it. The identifier is written in lowercase here while the identity strings are
// expected in uppercase, so those checks also cover how it is turned back into text.
RavuzUzov::Uuid miaID() { return *RavuzUzov::Uuid::parse("0a1b2c3d-0000-4000-8000-00000000002a"); }

ShellState racerOn(RacerRoute route) {
    ShellState state;
    state.load = ShellLoad::ready;
    state.introCompleted = true;
    state.profile = ShellRacer{miaID(), "Mia", "avatar-1", false};
    state.route = route;
    return state;
}

TEST(ShellFrameTest, ContentAreaCases) {
    EXPECT_EQ(ShellFrame::of(racerOn(RacerRoute::practice)).contentArea, ShellContentArea::practice);
    ShellState paused = racerOn(RacerRoute::practice);
    // Pausing swaps the practice area for the scroll column, with the paused screen as its route
    // screen.
    paused.paused = true;
    const ShellFrame pausedFrame = ShellFrame::of(paused);
    EXPECT_EQ(pausedFrame.contentArea, ShellContentArea::scrollColumn);
    EXPECT_EQ(pausedFrame.routeScreen, ShellRouteScreen::paused);

    // The support page needs its page selected and a support model as well. The model flag stays
    // set when the page changes to saves below, which shows that the flag alone is not enough.
    ShellState support = racerOn(RacerRoute::adult);
    support.grownUpsPage = RacerAdultPage::support;
    support.hasGrownUps = true;
    EXPECT_EQ(ShellFrame::of(support).contentArea, ShellContentArea::scrollColumn) << "no support model";
    support.hasSupport = true;
    EXPECT_EQ(ShellFrame::of(support).contentArea, ShellContentArea::supportPage);
    EXPECT_TRUE(ShellFrame::of(support).showsSupportPage);
    support.grownUpsPage = RacerAdultPage::saves;
    EXPECT_EQ(ShellFrame::of(support).contentArea, ShellContentArea::scrollColumn);

    EXPECT_EQ(ShellFrame::of(racerOn(RacerRoute::garage)).contentArea, ShellContentArea::scrollColumn);
    // Practice before the intro is done is the intro in the column.
    ShellState intro = racerOn(RacerRoute::practice);
    intro.introCompleted = false;
    EXPECT_EQ(ShellFrame::of(intro).contentArea, ShellContentArea::scrollColumn);
}

TEST(ShellFrameTest, PracticeInputOnlyWithNothingCoveringIt) {
    // This uncovered state must allow input first, or the refusals below would say nothing about
    // the covers.
    EXPECT_TRUE(ShellFrame::of(racerOn(RacerRoute::practice)).practiceInputEnabled);
    // Each entry sets a single flag, so each cover must block input by itself. The lambdas capture
    // nothing, which lets them convert to the plain function pointers stored here.
    const std::pair<const char*, void (*)(ShellState&)> covers[] = {
        {"sheet", [](ShellState& s) { s.sheetShown = true; }},
        {"recovery question", [](ShellState& s) { s.confirmEmergencyRecovery = true; }},
        {"grown-up question", [](ShellState& s) { s.grownUpQuestionShown = true; }},
        {"error alert", [](ShellState& s) { s.hasError = true; }},
        {"notice alert", [](ShellState& s) { s.hasNotice = true; }},
    };
    for (const auto& [name, cover] : covers) {
        // A fresh state for each cover keeps the flags from adding up, which would hide a cover
        // that has no effect.
        ShellState state = racerOn(RacerRoute::practice);
        cover(state);
        EXPECT_FALSE(ShellFrame::of(state).practiceInputEnabled) << name;
    }
}

TEST(ShellFrameTest, ScrollIdentityChangesWithEachOfItsParts) {
    // The bare state has no racer, an unfinished intro and no page, which gives the fallback parts
    // "profiles", "false" and "menu". The identity joins route, racer, intro flag and page with
    // hyphens, and each step below changes one part while the others keep their last value.
    ShellState state;
    state.load = ShellLoad::ready;
    EXPECT_EQ(ShellFrame::of(state).scrollIdentity, "home-profiles-false-menu");
    state.route = RacerRoute::adult;
    EXPECT_EQ(ShellFrame::of(state).scrollIdentity, "adult-profiles-false-menu");
    // The page part is the text "Sync and saved data" rather than the enumerator's name, so
    // rewording that text changes the identity too.
    state.grownUpsPage = RacerAdultPage::saves;
    EXPECT_EQ(ShellFrame::of(state).scrollIdentity, "adult-profiles-false-Sync and saved data");
    state.introCompleted = true;
    EXPECT_EQ(ShellFrame::of(state).scrollIdentity, "adult-profiles-true-Sync and saved data");
    state.profile = ShellRacer{miaID(), "Mia", "avatar-1", false};
    EXPECT_EQ(ShellFrame::of(state).scrollIdentity,
              "adult-0A1B2C3D-0000-4000-8000-00000000002A-true-Sync and saved data");
    // The racer's practice screen and grown-ups view are rebuilt per racer.
    EXPECT_EQ(ShellFrame::of(state).practiceIdentity, "practice-0A1B2C3D-0000-4000-8000-00000000002A");
    // This identity is the bare identifier, without the prefix the practice identity carries.
    EXPECT_EQ(ShellFrame::of(state).adultIdentity, "0A1B2C3D-0000-4000-8000-00000000002A");
}

TEST(ShellFrameTest, ScreenForLoadState) {
    struct Case {
        const char* name;
        ShellLoad load;
        RacerRoute route;
        bool intro;
        bool racer;
        ShellLoadScreen screen;
    };
    // The rows fix an order of precedence: the load state first, then the adult route, then an
    // unfinished intro, then a missing racer, and the route last. For example, "failed" has the
    // adult route, a finished intro and a racer, yet still gives recovery; "intro" has a racer and
    // still gives the intro.
    const Case cases[] = {
        {"opening", ShellLoad::opening, RacerRoute::home, false, false, ShellLoadScreen::loading},
        {"opening on adult", ShellLoad::opening, RacerRoute::adult, true, true, ShellLoadScreen::loading},
        {"failed", ShellLoad::failed, RacerRoute::adult, true, true, ShellLoadScreen::recovery},
        {"adult over the intro", ShellLoad::ready, RacerRoute::adult, false, false, ShellLoadScreen::route},
        {"adult over the chooser", ShellLoad::ready, RacerRoute::adult, true, false, ShellLoadScreen::route},
        {"intro", ShellLoad::ready, RacerRoute::home, false, true, ShellLoadScreen::intro},
        {"chooser", ShellLoad::ready, RacerRoute::garage, true, false, ShellLoadScreen::chooser},
        {"route", ShellLoad::ready, RacerRoute::garage, true, true, ShellLoadScreen::route},
    };
    for (const Case& c : cases) {
        ShellState state;
        state.load = c.load;
        state.route = c.route;
        state.introCompleted = c.intro;
        // Without this the profile stays empty, which is what the chooser row depends on.
        if (c.racer) state.profile = ShellRacer{miaID(), "Mia", "avatar-1", false};
        EXPECT_EQ(ShellFrame::of(state).loadScreen, c.screen) << c.name;
    }
}

TEST(ShellFrameTest, RouteSwitchWithPausedRoutesAndTheGrownUpsToken) {
    struct Case {
        RacerRoute route;
        ShellRouteScreen ordinary;
        ShellRouteScreen paused;
    };
    // Five routes give way to the paused screen: practice, garage, preview, race and result. The
    // other four show the same screen either way.
    const Case cases[] = {
        {RacerRoute::home, ShellRouteScreen::home, ShellRouteScreen::home},
        {RacerRoute::practice, ShellRouteScreen::practice, ShellRouteScreen::paused},
        {RacerRoute::garage, ShellRouteScreen::garage, ShellRouteScreen::paused},
        {RacerRoute::preview, ShellRouteScreen::preview, ShellRouteScreen::paused},
        {RacerRoute::race, ShellRouteScreen::raceWaiting, ShellRouteScreen::paused},
        {RacerRoute::result, ShellRouteScreen::result, ShellRouteScreen::paused},
        {RacerRoute::trophies, ShellRouteScreen::trophies, ShellRouteScreen::trophies},
        {RacerRoute::adult, ShellRouteScreen::adult, ShellRouteScreen::adult},
        {RacerRoute::stickers, ShellRouteScreen::stickers, ShellRouteScreen::stickers},
    };
    for (const Case& c : cases) {
        ShellState state = racerOn(c.route);
        EXPECT_EQ(ShellFrame::of(state).routeScreen, c.ordinary) << racerRouteRaw(c.route);
        state.paused = true;
        EXPECT_EQ(ShellFrame::of(state).routeScreen, c.paused) << racerRouteRaw(c.route);
    }
    // The route screen is adult with or without the token; what the token decides is whether the
    // area has content.
    ShellState adult = racerOn(RacerRoute::adult);
    EXPECT_FALSE(ShellFrame::of(adult).showsAdultArea) << "an empty column without a token";
    adult.hasGrownUps = true;
    EXPECT_TRUE(ShellFrame::of(adult).showsAdultArea);
}

TEST(ShellFrameTest, BackdropsOfHomeAndGarage) {
    ShellState state = racerOn(RacerRoute::home);
    EXPECT_EQ(ShellFrame::of(state).backdrop, std::nullopt) << "nothing equipped";
    // Both backdrops are set together under different names, so a mix-up between launch pad and
    // garage would show.
    state.launchBackdrop = "backdrop.dawn";
    state.garageBackdrop = "backdrop.pit";
    EXPECT_EQ(ShellFrame::of(state).backdrop, "backdrop.dawn");
    state.route = RacerRoute::garage;
    EXPECT_EQ(ShellFrame::of(state).backdrop, "backdrop.pit");
    state.route = RacerRoute::trophies;
    EXPECT_EQ(ShellFrame::of(state).backdrop, std::nullopt);
    // Back on home, where the dawn backdrop was shown, the unfinished intro is the only reason
    // left for it to be missing.
    state.route = RacerRoute::home;
    state.introCompleted = false;
    EXPECT_EQ(ShellFrame::of(state).backdrop, std::nullopt) << "the intro shows no racer's backdrop";
}

}  // namespace
