#pragma once
// Which computer a stored save came from, read from the revision's device text.

#include <string>
#include <string_view>

#include "RacerStorage/Cloud/RacerDeviceIdentity.h"

namespace RacerStorage {

struct SaveDevice {
    std::string name;
    bool isThisDevice = false;

    friend bool operator==(const SaveDevice&, const SaveDevice&) = default;
};

// "deletion" is the save of a deletion ("Deletion", never this computer); otherwise the
// label the text carries, and this computer when its install id is ours, or, for a text
// without an install id, when the whole text is our device text.
SaveDevice saveDevice(std::string_view deviceID, const RacerDeviceIdentity& thisDevice);

}  // namespace RacerStorage
