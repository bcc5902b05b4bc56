#pragma once
// The two-bar comparison of one strength between the racer's vehicle and the rival's
// machine, and the names and symbols every race screen shows for the four strengths.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QString>

#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RacerUI {

struct CharacteristicLook {
    RavuzUzov::VehicleCharacteristic characteristic;
    std::string_view name;    // "Top speed", "Acceleration", "Handling", "Ruggedness"
    std::string_view symbol;  // the symbol shown beside the name
};

// One entry per strength, in the strengths' own order.
std::span<const CharacteristicLook> characteristicLooks();
const CharacteristicLook& characteristicLook(RavuzUzov::VehicleCharacteristic characteristic);

// What a screen reader says for the pair: "Top speed: Zoomer 63, Rival Rocket 58".
QString versusBarsLabel(RavuzUzov::VehicleCharacteristic characteristic, double you, double zero,
                        const QString& youName, const QString& zeroName,
                        const std::optional<std::string>& youVehicleID,
                        const std::optional<std::string>& zeroVehicleID);

// The rival's line inside his bubble: the text between curly quotes.
QString speechBubbleText(const QString& text);
// What a screen reader says for the bubble.
QString speechBubbleLabel(const QString& text);

}  // namespace RacerUI
