/*
 * Turns a revision's device text into the name and this-computer flag that save summaries carry.
 */
#include "RacerStorage/Sync/SaveDevice.h"

namespace RacerStorage {

SaveDevice saveDevice(std::string_view deviceID, const RacerDeviceIdentity& thisDevice) {
    if (deviceID == "deletion") return {"Deletion", false};
    const RacerDeviceIdentity made(deviceID);
    // Once the text yields an install id, only the ids count: other differences in the text don't
    // matter.
    const bool mine = made.installID() ? made.installID() == thisDevice.installID() : deviceID == thisDevice.deviceText();
    return {made.label(), mine};
}

}  // namespace RacerStorage
