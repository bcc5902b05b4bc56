// The top bar and its overlays decided from plain shell states.
#include <gtest/gtest.h>

#include "RacerUI/Shell/ShellChrome.h"

namespace {

using namespace RacerUI;

// Each test fills a plain ShellState, hands it to ShellChrome::of and compares fields of the
// returned chrome, so no window or shell model takes part. racerOnHome gives the ready state with
// a racer, chooser takes the racer out of it, and the tests then change the fields they are about.
// Tables hold the cases where several results hang on one state, and the streamed text names the
// row that failed. Where one state object is reused, earlier changes stay in force, so the order
// of the assignments matters.
RavuzUzov::Uuid racerID() { return *RavuzUzov::Uuid::parse("0A1B2C3D-0000-4000-8000-00000000002A"); }

// The profiles are open, the intro is done and Mia is on the launch pad.
ShellState racerOnHome() {
    // Fields not set here keep their defaults, and the tests lean on them: the home route, no
    // pause, no backup warning and no reduced motion.
    ShellState state;
    state.load = ShellLoad::ready;
    state.introCompleted = true;
    state.profile = ShellRacer{racerID(), "Mia", "avatar-1", false};
    return state;
}

ShellState chooser() {
    ShellState state = racerOnHome();
    // Only the racer goes. The load stays ready and the intro stays done, otherwise this would be
    // the opening or intro state instead of the chooser.
    state.profile.reset();
    return state;
}

TEST(ShellChromeTest, WidthAndTextSizeChooseTheLayout) {
    struct Case {
        double width;
        bool accessibilityText;
        ShellLayout layout;
        ShellLeadingItem leading;
    };
    // The rows stand on both sides of each width limit. From 499 to 500 only the third layout
    // number moves, 16 to 28; from 599 to 600 both flags and the last two numbers change and the
    // edition icon appears. A limit moved by one, or a < turned into <=, fails a row.
    const Case cases[] = {
        {599, false, {true, true, 28, 10, 16}, ShellLeadingItem::nothing},
        {600, false, {false, false, 28, 14, 20}, ShellLeadingItem::editionIcon},
        {499, false, {true, true, 16, 10, 16}, ShellLeadingItem::nothing},
        {500, false, {true, true, 28, 10, 16}, ShellLeadingItem::nothing},
        // An accessibility text size on a wide window: icon-only buttons, the icon stays.
        {1000, true, {false, true, 28, 14, 20}, ShellLeadingItem::editionIcon},
    };
    for (const Case& c : cases) {
        ShellState state = racerOnHome();
        state.width = c.width;
        state.accessibilityTextSize = c.accessibilityText;
        const ShellChrome chrome = ShellChrome::of(state);
        EXPECT_EQ(chrome.layout, c.layout) << c.width << " " << c.accessibilityText;
        EXPECT_EQ(chrome.leading, c.leading) << c.width;
    }
    // Compact with a back button: the back button still leads.
    ShellState practice = racerOnHome();
    // At 599 the launch pad has nothing leading, so this shows that the narrow layout drops the
    // icon but not the back button.
    practice.width = 599;
    practice.route = RacerRoute::practice;
    EXPECT_EQ(ShellChrome::of(practice).leading, ShellLeadingItem::backButton);
}

// Title and back button are separate decisions: the launch pad has a title and no button, the
// chooser has neither. Label and action are compared even on rows without a button, so the chrome
// must fill them in for every state listed.
TEST(ShellChromeTest, BackButtonTitleAndBackLabelFollowTheState) {
    struct Case {
        const char* name;
        ShellState state;
        bool back;
        bool title;
        const char* label;
        ShellBackAction action;
    };
    // Takes the state by value, so each row gets its own changed copy and can be written as one
    // expression inside the table.
    auto with = [](ShellState state, auto change) {
        change(state);
        return state;
    };
    // An open grown-ups page decides the label first; without one it names the launch pad when
    // there is a racer and the profiles when there is none. Both of those share the goHome action,
    // so only the label tells them apart.
    const Case cases[] = {
        {"launch pad", racerOnHome(), false, true, "Back to launch pad", ShellBackAction::goHome},
        {"practice", with(racerOnHome(), [](auto& s) { s.route = RacerRoute::practice; }), true, true,
         "Back to launch pad", ShellBackAction::goHome},
        {"grown-up page", with(racerOnHome(), [](auto& s) {
             // The adult route alone is the page list, whose back action goes home. The page set
             // on top of it makes back close the page instead.
             s.route = RacerRoute::adult;
             s.grownUpsPage = RacerAdultPage::math;
         }),
         true, true, "Back to Grown-ups", ShellBackAction::closeGrownUpsPage},
        {"grown-ups page list", with(racerOnHome(), [](auto& s) { s.route = RacerRoute::adult; }), true, true,
         "Back to launch pad", ShellBackAction::goHome},
        {"page list without a racer", with(chooser(), [](auto& s) { s.route = RacerRoute::adult; }), true, true,
         "Back to profiles", ShellBackAction::goHome},
        {"chooser", chooser(), false, false, "Back to profiles", ShellBackAction::goHome},
        {"chooser on another route", with(chooser(), [](auto& s) { s.route = RacerRoute::garage; }), false, false,
         "Back to profiles", ShellBackAction::goHome},
        {"intro", with(racerOnHome(), [](auto& s) { s.introCompleted = false; }), false, false,
         "Back to launch pad", ShellBackAction::goHome},
        {"grown-ups over the intro", with(chooser(), [](auto& s) {
             // The adult route outranks the unfinished intro: the same intro without that route
             // shows neither title nor button.
             s.introCompleted = false;
             s.route = RacerRoute::adult;
         }),
         true, true, "Back to profiles", ShellBackAction::goHome},
        {"failed", with(chooser(), [](auto& s) { s.load = ShellLoad::failed; }), false, true, "Back to profiles",
         ShellBackAction::goHome},
        {"failed on the adult route", with(chooser(), [](auto& s) {
             // A failed load removes the button even on the adult route, while an opening one
             // keeps it there. Label and action still follow the open page.
             s.load = ShellLoad::failed;
             s.route = RacerRoute::adult;
             s.grownUpsPage = RacerAdultPage::support;
         }),
         false, true, "Back to Grown-ups", ShellBackAction::closeGrownUpsPage},
        {"opening", with(ShellState{}, [](auto&) {}), false, true, "Back to profiles", ShellBackAction::goHome},
        {"opening on the adult route", with(ShellState{}, [](auto& s) { s.route = RacerRoute::adult; }), true, true,
         "Back to profiles", ShellBackAction::goHome},
    };
    for (const Case& c : cases) {
        const ShellChrome chrome = ShellChrome::of(c.state);
        // The leading item has more than two values, so a row with back set to false leaves open
        // whether the icon or nothing is shown.
        EXPECT_EQ(chrome.leading == ShellLeadingItem::backButton, c.back) << c.name;
        EXPECT_EQ(chrome.showsTitle, c.title) << c.name;
        EXPECT_EQ(chrome.backLabel, c.label) << c.name;
        EXPECT_EQ(chrome.backAction, c.action) << c.name;
    }
}

TEST(ShellChromeTest, ProfilesButtonOnlyWithARacer) {
    const ShellChrome withRacer = ShellChrome::of(racerOnHome());
    EXPECT_TRUE(withRacer.showsProfilesButton);
    EXPECT_EQ(withRacer.profilesLabel, "Profiles, Mia");
    EXPECT_EQ(withRacer.profilesName, "Mia");
    EXPECT_FALSE(ShellChrome::of(chooser()).showsProfilesButton);
    // Only the theme differs from the plain state checked last, so the change from flag to
    // sparkles comes from the theme alone.
    ShellState space = racerOnHome();
    space.theme = RavuzUzov::RacerTheme::space;
    EXPECT_EQ(ShellChrome::of(space).editionIcon, "sparkles");
    EXPECT_EQ(ShellChrome::of(racerOnHome()).editionIcon, "flag.checkered");
}

TEST(ShellChromeTest, BackupBannerOnlyWhileTheOpenStoreWarns) {
    ShellState state = racerOnHome();
    EXPECT_FALSE(ShellChrome::of(state).showsBackupBanner);
    state.backupWarning = true;
    EXPECT_TRUE(ShellChrome::of(state).showsBackupBanner);
}

TEST(ShellChromeTest, HeroesPerRouteWithAndWithoutAPausedRacer) {
    using H = std::optional<ShellHero>;
    struct Case {
        RacerRoute route;
        H ordinary;
        H paused;
    };
    // Pausing puts the paused hero on practice, garage, preview, race and result, even where the
    // route has none of its own: race goes from no hero to paused. Home, trophies, adult and
    // stickers keep what they had.
    const Case cases[] = {
        {RacerRoute::home, ShellHero::home, ShellHero::home},
        {RacerRoute::practice, std::nullopt, ShellHero::paused},
        {RacerRoute::garage, ShellHero::garage, ShellHero::paused},
        {RacerRoute::preview, ShellHero::preview, ShellHero::paused},
        {RacerRoute::race, std::nullopt, ShellHero::paused},
        {RacerRoute::result, ShellHero::result, ShellHero::paused},
        {RacerRoute::trophies, ShellHero::trophies, ShellHero::trophies},
        {RacerRoute::adult, std::nullopt, std::nullopt},
        {RacerRoute::stickers, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ShellState state = racerOnHome();
        state.route = c.route;
        EXPECT_EQ(ShellChrome::of(state).hero, c.ordinary) << racerRouteRaw(c.route);
        // The same state is used again, so the pause is the only difference between the two
        // checks.
        state.paused = true;
        EXPECT_EQ(ShellChrome::of(state).hero, c.paused) << racerRouteRaw(c.route);
    }
    // No hero without the racer's content (the chooser, while opening) but the intro's button,
    // with or without a racer, unless the grown-ups area is open over it.
    EXPECT_EQ(ShellChrome::of(chooser()).hero, std::nullopt);
    ShellState intro = racerOnHome();
    intro.introCompleted = false;
    EXPECT_EQ(ShellChrome::of(intro).hero, ShellHero::intro);
    intro.profile.reset();
    EXPECT_EQ(ShellChrome::of(intro).hero, ShellHero::intro);
    intro.route = RacerRoute::adult;
    EXPECT_EQ(ShellChrome::of(intro).hero, std::nullopt);
    // The route returns to home first, because the adult route would already hide the hero and the
    // opening load would prove nothing.
    intro.route = RacerRoute::home;
    intro.load = ShellLoad::opening;
    EXPECT_EQ(ShellChrome::of(intro).hero, std::nullopt);
}

// A captured race is offered on the launch pad only, and not while the save waits for a
// grown-up's choice.
TEST(ShellChromeTest, TheLaunchPadOffersASavedRace) {
    ShellState state = racerOnHome();
    EXPECT_FALSE(ShellChrome::of(state).offersSavedRace);
    // The flag lives on the racer, so this needs a state whose profile is set.
    state.profile->hasSavedRace = true;
    EXPECT_TRUE(ShellChrome::of(state).offersSavedRace);
    state.paused = true;
    EXPECT_FALSE(ShellChrome::of(state).offersSavedRace);
    // The pause is lifted before the route changes, so the garage alone accounts for the missing
    // offer.
    state.paused = false;
    state.route = RacerRoute::garage;
    EXPECT_FALSE(ShellChrome::of(state).offersSavedRace);
}

TEST(ShellChromeTest, StickerPeelOnPracticeAndResultCalmWhenAnyoneAsks) {
    ShellState state = racerOnHome();
    state.route = RacerRoute::practice;
    // The value inside the peel is the calm flag. No peel at all is an empty optional, which
    // differs from a peel holding false.
    EXPECT_EQ(ShellChrome::of(state).stickerPeel, ShellStickerPeel{false});
    state.route = RacerRoute::result;
    EXPECT_EQ(ShellChrome::of(state).stickerPeel, ShellStickerPeel{false});
    state.systemReducedMotion = true;
    EXPECT_EQ(ShellChrome::of(state).stickerPeel, ShellStickerPeel{true});
    // The system setting is cleared before the racer's own is set, so each is shown to calm the
    // peel by itself.
    state.systemReducedMotion = false;
    state.profile->reducedMotion = true;
    EXPECT_EQ(ShellChrome::of(state).stickerPeel, ShellStickerPeel{true});
    // The route is still result here, so the pause alone takes the peel away.
    state.paused = true;
    EXPECT_EQ(ShellChrome::of(state).stickerPeel, std::nullopt);
    state.paused = false;
    state.route = RacerRoute::home;
    EXPECT_EQ(ShellChrome::of(state).stickerPeel, std::nullopt);
}

}  // namespace
