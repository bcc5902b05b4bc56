/*
 * Feeds Qt's reachability signal into the PathMonitor interface. One context object carries both
 * the queued first report and the signal connection, so its lifetime is that of the run.
 */
#include "OrreryDevice/NetworkInformationMonitor.h"

#include <QTimer>

namespace OrreryDevice {

bool isUsablePath(QNetworkInformation::Reachability reachability) {
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

NetworkInformationMonitor::NetworkInformationMonitor() = default;
NetworkInformationMonitor::~NetworkInformationMonitor() { cancel(); }

void NetworkInformationMonitor::start(std::function<void(bool usable)> onUpdate) {
    // A second start while running is ignored and its callback dropped; after cancel() the monitor
    // can start again.
    if (context_) return;
    context_ = std::make_unique<QObject>();
    QObject* context = context_.get();
    // The first report is queued, never delivered inside `start`.
    QTimer::singleShot(0, context, [context, onUpdate = std::move(onUpdate)] {
        QNetworkInformation* information = nullptr;
        if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
            information = QNetworkInformation::instance();
        }
        if (information == nullptr) {
            onUpdate(true);
            return;
        }
        QObject::connect(information, &QNetworkInformation::reachabilityChanged, context,
                         [onUpdate](QNetworkInformation::Reachability reachability) { onUpdate(isUsablePath(reachability)); });
        // The signal tells only of later changes, so the present state is reported once by hand.
        onUpdate(isUsablePath(information->reachability()));
    });
}

// Destroying the context drops the connection and also a first report still queued. Without a run
// this does nothing, so the destructor can call it again.
void NetworkInformationMonitor::cancel() { context_.reset(); }

void NetworkInformationMonitor::loadBackend() {
    (void)QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

std::unique_ptr<NetworkConnectivity> NetworkInformationMonitor::makeConnectivity() {
    // The factory makes a fresh monitor for each run, so no run inherits another's context.
    return std::make_unique<NetworkConnectivity>([] { return std::make_shared<NetworkInformationMonitor>(); });
}

}  // namespace OrreryDevice
