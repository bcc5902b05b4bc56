#pragma once
// This install's identity as its saves record it: a UUID made once per install and kept in
// "device-id.txt" beside the local profiles (upper-case text alone, owner-only), and a label
// naming the kind of computer (the file is read and written by loadDeviceIdentity in
// Store/DeviceIdentityFile.h). Its device text ("<UUID>|<label>", or the label alone) is the
// device id of every revision this install writes, and reads back into an identity so a
// save made elsewhere can say where it was played.

#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

class RacerDeviceIdentity {
public:
    // The label this build gives its own saves.
    static constexpr const char* linuxLabel = "Linux";
    // The label of an empty one.
    static constexpr const char* emptyLabel = "Device";
    static constexpr std::size_t maximumLabelCharacters = 60;

    // Any label: "|" becomes a space, white space and line breaks are trimmed from both
    // ends, nothing left becomes "Device", and the first 60 user-perceived characters are
    // kept (so a cut label may end in a space).
    static std::string normalizedLabel(std::string_view label);

    RacerDeviceIdentity(std::optional<RavuzUzov::Uuid> installID, std::string_view label);
    // Reads a device text back: "<UUID>|<label>" split at the first bar, when the part
    // before it is a UUID text as it stands; otherwise the whole text is the label.
    explicit RacerDeviceIdentity(std::string_view deviceText);

    const std::optional<RavuzUzov::Uuid>& installID() const { return installID_; }
    const std::string& label() const { return label_; }

    // The upper-case install UUID, "|" and the label; the label alone without an install UUID.
    std::string deviceText() const;

    friend bool operator==(const RacerDeviceIdentity&, const RacerDeviceIdentity&) = default;

private:
    std::optional<RavuzUzov::Uuid> installID_;
    std::string label_;
};

}  // namespace RacerStorage
