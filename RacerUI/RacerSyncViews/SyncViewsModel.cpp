/*
 * Funnels the followed controller's separate signals into the one changed signal that the cards
 * listen to.
 */
#include "RacerUI/RacerSyncViews/SyncViewsModel.h"

#include "RacerStorage/Sync/RacerSyncController.h"

namespace RacerUI::RacerSyncViews {

SyncViewsModel::SyncViewsModel(SyncViewsHost& host, QObject* parent) : QObject(parent), host_(host) {}

SyncViewsModel::~SyncViewsModel() = default;

void SyncViewsModel::follow(RacerStorage::RacerSyncController* controller) {
    // Following the same controller again adds no second set of connections and emits nothing.
    if (controller == followed_) return;
    // The old controller's connections go first, or its later signals would still refresh cards
    // that now show another one.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    followed_ = controller;
    if (controller) {
        using Controller = RacerStorage::RacerSyncController;
        for (const auto signal : {&Controller::statusChanged, &Controller::profileStatusesChanged,
                                  &Controller::profilesWaitingForUpdateChanged, &Controller::setAsideAccountsChanged,
                                  &Controller::accountNoticeChanged, &Controller::storeChanged}) {
            connections_.push_back(connect(controller, signal, this, &SyncViewsModel::changed));
        }
    }
    // Sent for a null controller too, so that cards can empty themselves.
    emit changed();
}

}  // namespace RacerUI::RacerSyncViews
