#pragma once
// The window's phase: active while the application is active; inactive while it is not but
// the window is shown; background while the window is minimised or hidden.

#include <optional>

#include "RacerUI/AppServices/AccountActivity.h"

namespace RacerUI {

enum class ScenePhase { active, inactive, background };

// Whether entering the phase ends a grown-ups visit, by the account's activity (none without
// an account): the background always ends it; becoming inactive ends it unless a sign-in runs,
// whose browser takes the focus from the game; becoming active never does.
inline bool scenePhaseEndsVisit(ScenePhase phase, std::optional<AccountActivity> activity) {
    switch (phase) {
        case ScenePhase::active: return false;
        case ScenePhase::inactive: return activity != AccountActivity::signingIn;
        case ScenePhase::background: return true;
    }
    return true;
}

}  // namespace RacerUI
