/*
 * Turns an install's UUID and label into one device text and splits such a text back into the two.
 * Labels are normalized on every way in, so a stored label holds no bar and the first bar in a
 * device text marks the end of the UUID.
 */
#include "RacerStorage/Cloud/RacerDeviceIdentity.h"

#include "RavuzUzov/Base/Text.h"

namespace RacerStorage {

std::string RacerDeviceIdentity::normalizedLabel(std::string_view label) {
    std::string barless(label);
    for (char& c : barless) {
        // Done before trimming, so a label made only of bars and spaces ends up as "Device".
        if (c == '|') c = ' ';
    }
    const auto trimmed = RavuzUzov::Text::trimmingWhitespaceAndNewlines(barless);
    if (trimmed.empty()) return emptyLabel;
    return std::string(RavuzUzov::Text::prefixCharacters(trimmed, maximumLabelCharacters));
}

RacerDeviceIdentity::RacerDeviceIdentity(std::optional<RavuzUzov::Uuid> installID, std::string_view label)
    : installID_(installID), label_(normalizedLabel(label)) {}

RacerDeviceIdentity::RacerDeviceIdentity(std::string_view deviceText) {
    const auto bar = deviceText.find('|');
    if (bar != std::string_view::npos) {
        // A bar after something that is no UUID is part of the label: "den|PC" gives no install ID
        // and the label "den PC".
        if (const auto id = RavuzUzov::Uuid::parse(deviceText.substr(0, bar))) {
            installID_ = *id;
            label_ = normalizedLabel(deviceText.substr(bar + 1));
            return;
        }
    }
    label_ = normalizedLabel(deviceText);
}

std::string RacerDeviceIdentity::deviceText() const {
    return installID_ ? installID_->text() + "|" + label_ : label_;
}

}  // namespace RacerStorage
