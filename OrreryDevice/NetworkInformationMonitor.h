#pragma once
// The path monitor of this computer: Qt's network information with the reachability
// feature. Online, Site and Local are a usable path, Disconnected is not. Unknown, or no
// backend at all (no NetworkManager, a container, CI), counts as usable and is reported
// once, so requests are never refused as offline for ever. Reports arrive on the thread
// that started the monitor, from its event loop: never inside `start`.

#include <memory>

#include <QNetworkInformation>
#include <QPointer>

#include "OrreryDevice/NetworkConnectivity.h"

namespace OrreryDevice {

bool isUsablePath(QNetworkInformation::Reachability reachability);

class NetworkInformationMonitor final : public PathMonitor {
public:
    NetworkInformationMonitor();
    ~NetworkInformationMonitor() override;

    void start(std::function<void(bool usable)> onUpdate) override;
    void cancel() override;

    // A connectivity over monitors of this kind.
    static std::unique_ptr<NetworkConnectivity> makeConnectivity();

private:
    std::unique_ptr<QObject> context_;  // carries the connections; gone with cancel
};

}  // namespace OrreryDevice
