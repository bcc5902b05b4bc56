#pragma once
// Which screen fills the space under the top bar and how it is framed: the full-size
// practice screen, the full-height support page, or the scroll column with the screen of
// the load state and the hero bar under it. Also the route switch and the identities that
// make a screen start afresh.

#include <optional>
#include <string>

#include "RacerUI/Shell/ShellState.h"

namespace RacerUI {

// The three ways of framing the content area.
enum class ShellContentArea { practice, supportPage, scrollColumn };

// The screen inside the scroll column.
enum class ShellLoadScreen { loading, recovery, intro, chooser, route };

// The screen of the route (or the paused screen).
enum class ShellRouteScreen { paused, home, practice, garage, preview, raceWaiting, result, trophies, adult, stickers };

struct ShellFrame {
    ShellContentArea contentArea = ShellContentArea::scrollColumn;
    ShellLoadScreen loadScreen = ShellLoadScreen::loading;
    ShellRouteScreen routeScreen = ShellRouteScreen::home;
    // The adult route shows the grown-ups area only while a grown-up token is held.
    bool showsAdultArea = false;
    bool showsSupportPage = false;
    bool practiceInputEnabled = true;
    std::string scrollIdentity;
    std::string practiceIdentity;  // "practice-" + the racer's id; empty without a racer
    std::string adultIdentity;     // the racer's id, empty without a racer
    std::optional<std::string> backdrop;  // the equipped backdrop behind the column

    static ShellFrame of(const ShellState& state);
    friend bool operator==(const ShellFrame&, const ShellFrame&) = default;
};

bool showsSupportPage(const ShellState& state);
bool practiceInputEnabled(const ShellState& state);
// Route, racer (or "profiles"), intro flag and open grown-up page title (or "menu"),
// joined with "-": the scroll column starts afresh at the top when any of them changes.
std::string scrollIdentity(const ShellState& state);
ShellContentArea contentArea(const ShellState& state);
ShellLoadScreen screenForLoadState(const ShellState& state);
ShellRouteScreen routeScreen(const ShellState& state);
std::optional<std::string> placeBackdrop(const ShellState& state);

}  // namespace RacerUI
