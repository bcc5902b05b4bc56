/*
 * Derives the whole top bar and the hero from one ShellState without changing it, so equal states
 * give equal results. ShellChrome::of gathers the answers of the free functions above it. These
 * share two tests: showsProfileContent, for a loaded shell with the intro done and a racer chosen,
 * and pausedOnRoute, which lets a pause replace only certain heroes.
 */
#include "RacerUI/Shell/ShellChrome.h"

namespace RacerUI {

bool showsProfileContent(const ShellState& state) {
    return state.load == ShellLoad::ready && state.introCompleted && state.profile.has_value();
}

// The two width limits are separate and both exclusive: 550 is compact with bar spacing 10 and
// padding 16 but keeps the 28 inset, 499 also drops the inset to 16, and exactly 600 is not
// compact. A large text size hides the button labels without making the layout compact.
ShellLayout ShellLayout::of(double width, bool accessibilityTextSize) {
    ShellLayout layout;
    layout.compact = width < 600;
    layout.iconOnly = layout.compact || accessibilityTextSize;
    layout.edgeInset = width < 500 ? 16 : 28;
    layout.barSpacing = layout.compact ? 10 : 14;
    layout.barPadding = layout.compact ? 16 : 20;
    return layout;
}

bool isPausedRoute(RacerRoute route) {
    switch (route) {
        case RacerRoute::practice:
        case RacerRoute::garage:
        case RacerRoute::preview:
        case RacerRoute::race:
        case RacerRoute::result:
            return true;
        case RacerRoute::home:
        case RacerRoute::trophies:
        case RacerRoute::adult:
        case RacerRoute::stickers:
            return false;
    }
    return false;
}

// A pause on home, trophies, adult or stickers gives false here, so those screens stay usable
// while state.paused is set.
bool pausedOnRoute(const ShellState& state) {
    return state.profile.has_value() && state.paused && isPausedRoute(state.route);
}

// The order matters: a failed load hides the button even on the adult route, and the adult route
// shows it even before the intro is done or a racer is chosen.
bool showsBackButton(const ShellState& state) {
    if (state.load == ShellLoad::failed) return false;
    if (state.route == RacerRoute::adult) return true;
    return state.route != RacerRoute::home && state.profile.has_value() && state.introCompleted;
}

// The title is hidden just for the intro and the chooser; while loading or after a failure it
// stays.
bool hidesShellTitle(const ShellState& state) {
    return state.load == ShellLoad::ready && state.route != RacerRoute::adult &&
           (!state.introCompleted || !state.profile.has_value());
}

std::string backLabel(const ShellState& state) {
    if (state.route == RacerRoute::adult && state.grownUpsPage) return "Back to Grown-ups";
    if (!state.profile) return "Back to profiles";
    return "Back to launch pad";
}

ShellBackAction backAction(const ShellState& state) {
    return state.route == RacerRoute::adult && state.grownUpsPage ? ShellBackAction::closeGrownUpsPage
                                                                  : ShellBackAction::goHome;
}

std::optional<ShellHero> heroBar(const ShellState& state) {
    // The intro's one button stands in the bar, where it shows without scrolling at every
    // window size.
    if (state.load == ShellLoad::ready && state.route != RacerRoute::adult && !state.introCompleted) {
        return ShellHero::intro;
    }
    // Past this check a racer exists and the intro is done.
    if (!showsProfileContent(state)) return std::nullopt;
    if (pausedOnRoute(state)) return ShellHero::paused;
    switch (state.route) {
        case RacerRoute::home: return ShellHero::home;
        case RacerRoute::garage: return ShellHero::garage;
        case RacerRoute::preview: return ShellHero::preview;
        case RacerRoute::result: return ShellHero::result;
        case RacerRoute::trophies: return ShellHero::trophies;
        case RacerRoute::practice:
        case RacerRoute::race:
        case RacerRoute::adult:
        case RacerRoute::stickers:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ShellStickerPeel> stickerPeelOverlay(const ShellState& state) {
    if (!showsProfileContent(state) || state.paused) return std::nullopt;
    if (state.route != RacerRoute::practice && state.route != RacerRoute::result) return std::nullopt;
    // Reading the racer here relies on the first check, which returned already when there was
    // none.
    return ShellStickerPeel{state.systemReducedMotion || state.profile->reducedMotion};
}

ShellChrome ShellChrome::of(const ShellState& state) {
    ShellChrome chrome;
    chrome.layout = ShellLayout::of(state.width, state.accessibilityTextSize);
    if (showsBackButton(state)) {
        chrome.leading = ShellLeadingItem::backButton;
    } else if (chrome.layout.compact) {
        chrome.leading = ShellLeadingItem::nothing;
    } else {
        chrome.leading = ShellLeadingItem::editionIcon;
    }
    chrome.editionIcon = state.theme == RavuzUzov::RacerTheme::street ? "flag.checkered" : "sparkles";
    chrome.showsTitle = !hidesShellTitle(state);
    // The functions are called with their namespace because the bare names would find the struct's
    // own members.
    chrome.backLabel = RacerUI::backLabel(state);
    chrome.backAction = RacerUI::backAction(state);
    chrome.showsProfilesButton = state.profile.has_value();
    if (state.profile) {
        chrome.profilesLabel = "Profiles, " + state.profile->name;
        chrome.profilesName = state.profile->name;
    }
    chrome.showsBackupBanner = state.backupWarning;
    chrome.stickerPeel = RacerUI::stickerPeelOverlay(state);
    // A home hero implies a racer, since heroBar returns it only after showsProfileContent; the
    // saved-race test below reads the profile on that ground.
    chrome.hero = RacerUI::heroBar(state);
    // A paused save comes first; otherwise a captured race is always finished before anything else.
    chrome.offersSavedRace = chrome.hero == ShellHero::home && !state.paused && state.profile->hasSavedRace;
    return chrome;
}

}  // namespace RacerUI
