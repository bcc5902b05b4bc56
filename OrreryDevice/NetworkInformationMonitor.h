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
    // Loads the system's network information backend now, on the calling (main) thread. A
    // GLib backend sets up GLib's D-Bus types as it loads; the keyring library does the same
    // on the credentials thread, and two threads doing so at once deadlock in GLib's type
    // system (seen with GLib 2.74). Called before any keyring work of the account starts.
    static void loadBackend();

private:
    std::unique_ptr<QObject> context_;  // carries the connections; gone with cancel
};

}  // namespace OrreryDevice
