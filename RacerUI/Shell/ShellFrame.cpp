/*
 * Decides from one ShellState what fills the window below the bar, with no side effects.
 * ShellFrame::of collects answers on three levels: the kind of area, the screen for the load
 * state, and the screen for the route. The levels are worked out independently, so the route
 * screen has a value even while loading and counts only when the load screen is route.
 */
#include "RacerUI/Shell/ShellFrame.h"

#include "RacerUI/Shell/ShellChrome.h"

namespace RacerUI {

bool showsSupportPage(const ShellState& state) {
    return state.load == ShellLoad::ready && state.route == RacerRoute::adult &&
           state.grownUpsPage == RacerAdultPage::support && state.hasSupport;
}

// Any one sheet, question, error or notice turns the input off; the route and the pause are not
// looked at here.
bool practiceInputEnabled(const ShellState& state) {
    return !state.sheetShown && !state.confirmEmergencyRecovery && !state.grownUpQuestionShown && !state.hasError &&
           !state.hasNotice;
}

// Joins route, racer, intro and page, so a change in any of them gives a new text. With no racer,
// an unfinished intro and no page, the route's text is followed by "-profiles-false-menu".
std::string scrollIdentity(const ShellState& state) {
    std::string identity{racerRouteRaw(state.route)};
    identity += '-';
    identity += state.profile ? state.profile->id.text() : std::string("profiles");
    identity += state.introCompleted ? "-true-" : "-false-";
    identity += state.grownUpsPage ? std::string(title(*state.grownUpsPage)) : std::string("menu");
    return identity;
}

ShellContentArea contentArea(const ShellState& state) {
    // Paused practice falls through to the scrolling column, where routeScreen gives the paused
    // screen.
    if (showsProfileContent(state) && state.route == RacerRoute::practice && !state.paused) {
        return ShellContentArea::practice;
    }
    if (showsSupportPage(state)) return ShellContentArea::supportPage;
    return ShellContentArea::scrollColumn;
}

ShellLoadScreen screenForLoadState(const ShellState& state) {
    switch (state.load) {
        case ShellLoad::opening: return ShellLoadScreen::loading;
        case ShellLoad::failed: return ShellLoadScreen::recovery;
        case ShellLoad::ready: break;
    }
    // Tested before the intro and the racer, so the grown-ups area opens even when neither is
    // there.
    if (state.route == RacerRoute::adult) return ShellLoadScreen::route;
    if (!state.introCompleted) return ShellLoadScreen::intro;
    if (!state.profile) return ShellLoadScreen::chooser;
    return ShellLoadScreen::route;
}

ShellRouteScreen routeScreen(const ShellState& state) {
    // The pause comes first, but just on the routes that isPausedRoute names; a paused home still
    // shows home.
    if (pausedOnRoute(state)) return ShellRouteScreen::paused;
    switch (state.route) {
        case RacerRoute::home: return ShellRouteScreen::home;
        case RacerRoute::practice: return ShellRouteScreen::practice;
        case RacerRoute::garage: return ShellRouteScreen::garage;
        case RacerRoute::preview: return ShellRouteScreen::preview;
        case RacerRoute::race: return ShellRouteScreen::raceWaiting;
        case RacerRoute::result: return ShellRouteScreen::result;
        case RacerRoute::trophies: return ShellRouteScreen::trophies;
        case RacerRoute::adult: return ShellRouteScreen::adult;
        case RacerRoute::stickers: return ShellRouteScreen::stickers;
    }
    return ShellRouteScreen::home;
}

// Only home and garage have a backdrop, and a pause does not remove it.
std::optional<std::string> placeBackdrop(const ShellState& state) {
    if (!showsProfileContent(state)) return std::nullopt;
    if (state.route == RacerRoute::home) return state.launchBackdrop;
    if (state.route == RacerRoute::garage) return state.garageBackdrop;
    return std::nullopt;
}

ShellFrame ShellFrame::of(const ShellState& state) {
    ShellFrame frame;
    frame.contentArea = RacerUI::contentArea(state);
    frame.loadScreen = RacerUI::screenForLoadState(state);
    frame.routeScreen = RacerUI::routeScreen(state);
    frame.showsAdultArea = state.route == RacerRoute::adult && state.hasGrownUps;
    frame.showsSupportPage = RacerUI::showsSupportPage(state);
    frame.practiceInputEnabled = RacerUI::practiceInputEnabled(state);
    frame.scrollIdentity = RacerUI::scrollIdentity(state);
    // Without a racer both identities keep their defaults.
    if (state.profile) {
        frame.practiceIdentity = "practice-" + state.profile->id.text();
        frame.adultIdentity = state.profile->id.text();
    }
    frame.backdrop = RacerUI::placeBackdrop(state);
    return frame;
}

}  // namespace RacerUI
