#pragma once
// The top bar and what lies around every screen but the full-window race: the back button,
// the edition icon, the title lockup, the Profiles and Grown-ups buttons, the backup
// callout, the sticker-peel overlay and the hero along the bottom. Every choice is made
// here from a ShellState; the QML only places what this says.

#include <optional>
#include <string>

#include "RacerUI/Shell/ShellState.h"

namespace RacerUI {

// Measures that follow the window's width and text size.
struct ShellLayout {
    bool compact = false;     // below 600 points
    bool iconOnly = false;    // compact, or an accessibility text size
    double edgeInset = 28;    // 16 below 500 points
    double barSpacing = 14;   // 10 when compact
    double barPadding = 20;   // horizontal; 16 when compact

    static ShellLayout of(double width, bool accessibilityTextSize);
    friend bool operator==(const ShellLayout&, const ShellLayout&) = default;
};

// What sits at the leading end of the top bar.
enum class ShellLeadingItem { backButton, nothing, editionIcon };

// What the back button does.
enum class ShellBackAction {
    closeGrownUpsPage,  // back to the grown-ups page list
    goHome,             // the launch pad, or the chooser without a racer
};

// The view along the bottom of the scrolling screens.
enum class ShellHero { paused, home, garage, preview, result, trophies, intro };

struct ShellStickerPeel {
    bool calm = false;  // the desktop or the racer asks for reduced motion
    friend bool operator==(const ShellStickerPeel&, const ShellStickerPeel&) = default;
};

struct ShellChrome {
    ShellLayout layout;
    ShellLeadingItem leading = ShellLeadingItem::editionIcon;
    std::string editionIcon;  // "flag.checkered" or "sparkles"
    bool showsTitle = true;
    std::string backLabel;
    ShellBackAction backAction = ShellBackAction::goHome;
    bool showsProfilesButton = false;
    std::string profilesLabel;  // "Profiles, " + name
    std::string profilesName;   // the title beside the avatar
    bool showsBackupBanner = false;
    std::optional<ShellStickerPeel> stickerPeel;
    std::optional<ShellHero> hero;
    // The launch pad offers the racer's captured race: the hero's "Finish your race!" and the
    // status line that says the race is saved.
    bool offersSavedRace = false;

    static ShellChrome of(const ShellState& state);
    friend bool operator==(const ShellChrome&, const ShellChrome&) = default;
};

// Whether the racer is paused on its route: only some routes pause while saves wait.
bool isPausedRoute(RacerRoute route);
bool pausedOnRoute(const ShellState& state);

bool showsBackButton(const ShellState& state);
bool hidesShellTitle(const ShellState& state);
std::string backLabel(const ShellState& state);
ShellBackAction backAction(const ShellState& state);
std::optional<ShellHero> heroBar(const ShellState& state);
std::optional<ShellStickerPeel> stickerPeelOverlay(const ShellState& state);

// The sentence of the backup callout.
inline constexpr const char* backupAttentionText =
    "Your progress is saved, but its backup needs attention. Ask a grown-up to retry.";

}  // namespace RacerUI
