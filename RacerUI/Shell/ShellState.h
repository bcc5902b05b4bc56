#pragma once
// Everything the top bar, its overlays and the screen frame decide from: the model's fields
// that matter to them, the window's own state (sheet, grown-up page, recovery question) and
// the window's measures and desktop settings, as plain values. The root view fills one from
// the model and itself; tests write them directly.

#include <optional>
#include <string>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RacerUI/GrownUps/RacerAdultPage.h"
#include "RacerUI/Kit/AvatarStyle.h"
#include "RacerUI/Shell/RacerRoute.h"

namespace RacerUI {

// Whether the saved profiles are open.
enum class ShellLoad { opening, ready, failed };

// What the chrome and frame need of the current racer.
struct ShellRacer {
    RavuzUzov::Uuid id;
    std::string name;
    std::string avatar;
    bool reducedMotion = false;  // the racer's own setting
    bool hasSavedRace = false;   // a captured race waits to be finished
    AvatarStyle style{};         // as the looks show it, a try-on of the Style screen included

    friend bool operator==(const ShellRacer&, const ShellRacer&) = default;
};

struct ShellState {
    // --- From the model -----------------------------------------------------------------
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    RacerRoute route = RacerRoute::home;
    ShellLoad load = ShellLoad::opening;
    std::string failure;  // the recovery screen's sentence while failed
    bool introCompleted = false;
    std::optional<ShellRacer> profile;
    // The current racer has competing saves waiting for a grown-up's choice (a sync
    // controller exists and says so).
    bool paused = false;
    // An open store reports that its backup needs attention.
    bool backupWarning = false;
    bool hasError = false;
    bool hasNotice = false;
    // The account exists and has a support model.
    bool hasSupport = false;
    // The backdrops the current racer has equipped for the launch pad and the garage.
    std::optional<std::string> launchBackdrop;
    std::optional<std::string> garageBackdrop;

    // --- From the window ----------------------------------------------------------------
    bool sheetShown = false;
    std::optional<RacerAdultPage> grownUpsPage;
    bool hasGrownUps = false;  // a grown-up token is held for the visit
    bool confirmEmergencyRecovery = false;
    // The grown-up question stands over the screen.
    bool grownUpQuestionShown = false;

    // --- Measures and desktop settings ----------------------------------------------------
    double width = 900;
    bool accessibilityTextSize = false;
    bool systemReducedMotion = false;

    friend bool operator==(const ShellState&, const ShellState&) = default;
};

// The profiles are open, the intro is done and a racer is current: the racer's own screens,
// heroes and sounds show.
bool showsProfileContent(const ShellState& state);

}  // namespace RacerUI
