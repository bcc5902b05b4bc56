#pragma once
// Turns a pending support request into a visit to the Support page of the Grown-ups area,
// once the window is active and the saves are open.
//
// One check, run when the support flag changes, when the load state changes, when the
// window's phase changes and once when the window is first shown (the root view calls
// check(), so a request recorded before the window opened is seen at once): with the window
// active, the saves ready and a request pending, it takes the request and asks the root view
// for the Support page. Taking clears the flag first, so each request opens the page once.
// Like the root view's other reactions, the model's changes are looked at once the operation
// that made them has returned, from the event loop. Everything here belongs to the main thread.

#include <QObject>

#include "RacerUI/Shell/ScenePhase.h"

namespace RacerUI {

class RacerShellModel;

class RacerTakesSupportRequests : public QObject {
    Q_OBJECT

public:
    // `scenePhase`: the window's phase to begin with.
    RacerTakesSupportRequests(RacerShellModel& model, ScenePhase scenePhase, QObject* parent = nullptr);

    ScenePhase scenePhase() const { return scenePhase_; }
    // The window's phase; a change runs the check.
    void setScenePhase(ScenePhase phase);
    // True when it took a request and asked for the Support page.
    bool check();

private:
    RacerShellModel& model_;
    ScenePhase scenePhase_;
};

}  // namespace RacerUI
