#pragma once
// When a grown-ups visit ends because the window left the foreground. Going to the
// background always ends it; becoming inactive ends it too, except while a sign-in is
// running, a file chooser is open or keyring work runs: the sign-in's browser, the desktop's
// chooser and the keyring's password question take the focus from the game in the middle of
// what the grown-up is doing.

#include "RacerUI/Shell/ScenePhase.h"

namespace RacerUI {

class GrownUpVisit {
public:
    // The grown-up pages call these around every file chooser they open.
    void beginFileChooser() { ++openFileChoosers_; }
    // An end without a begin is ignored.
    void endFileChooser() {
        if (openFileChoosers_ > 0) --openFileChoosers_;
    }
    int openFileChoosers() const { return openFileChoosers_; }

    // The account's activity is none without an account; `keyringBusy` says whether keyring
    // work is waiting or running.
    bool endsVisit(ScenePhase phase, std::optional<AccountActivity> activity, bool keyringBusy) const {
        if (phase == ScenePhase::inactive && (openFileChoosers_ > 0 || keyringBusy)) return false;
        return scenePhaseEndsVisit(phase, activity);
    }

private:
    int openFileChoosers_ = 0;
};

}  // namespace RacerUI
