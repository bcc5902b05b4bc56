#pragma once
// The facts of this computer for the device description: /etc/machine-id, the DMI product
// name, os-release, the kernel release, the system locale, the Secret Service for the
// fallback identifier and a secure random UUID. DeviceIdentity::current over these may
// reach the keyring, so it runs on the credentials queue.

#include "OrreryDevice/DeviceIdentity.h"

namespace OrreryDevice {

DeviceIdentity::Sources systemDeviceSources();

}  // namespace OrreryDevice
