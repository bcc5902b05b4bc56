#pragma once
// The sync cards' side of the shell: the host they read, and one signal for every change of
// what they read (the racers, the controller and its observed values, the sync notice). The
// shell tells it when its racers, controller or notice change and which controller to follow.

#include <QMetaObject>
#include <QPointer>
#include <QObject>

#include "RacerUI/RacerSyncViews/SyncViewsHost.h"

namespace RacerStorage {
class RacerSyncController;
}

namespace RacerUI::RacerSyncViews {

class SyncViewsModel : public QObject {
    Q_OBJECT

public:
    explicit SyncViewsModel(SyncViewsHost& host, QObject* parent = nullptr);
    ~SyncViewsModel() override;

    SyncViewsHost& host() const { return host_; }

    // Hears the controller's observed values from now on (none: no controller).
    void follow(RacerStorage::RacerSyncController* controller);

signals:
    void changed();

private:
    SyncViewsHost& host_;
    QPointer<RacerStorage::RacerSyncController> followed_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace RacerUI::RacerSyncViews
