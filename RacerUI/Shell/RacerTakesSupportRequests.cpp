/*
 * Funnels two model signals and the window phase into check(), which passes a pending support
 * request on as a grown-ups page request.
 */
#include "RacerUI/Shell/RacerTakesSupportRequests.h"

#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

RacerTakesSupportRequests::RacerTakesSupportRequests(RacerShellModel& model, ScenePhase scenePhase, QObject* parent)
    : QObject(parent), model_(model), scenePhase_(scenePhase) {
    connect(&model_.supportRequests(), &SupportRequests::isRequestedChanged, this, &RacerTakesSupportRequests::check,
            Qt::QueuedConnection);
    connect(&model_, &RacerShellModel::loadStateChanged, this, &RacerTakesSupportRequests::check, Qt::QueuedConnection);
}

void RacerTakesSupportRequests::setScenePhase(ScenePhase phase) {
    if (phase == scenePhase_) return;
    // Stored before the check, which reads it.
    scenePhase_ = phase;
    check();
}

bool RacerTakesSupportRequests::check() {
    // The phase and load tests come before takeRequest(), so a request made while the window is
    // inactive or the saves are not ready stays pending for a later check.
    if (scenePhase_ != ScenePhase::active) return false;
    if (model_.loadState().kind != RacerShellModel::LoadState::Kind::ready) return false;
    SupportRequests& requests = model_.supportRequests();
    if (!requests.isRequested()) return false;
    if (!requests.takeRequest()) return false;
    model_.setGrownUpsRequest(RacerAdultPage::support);
    return true;
}

}  // namespace RacerUI
