/*
 * Keeps the table of strength names and symbols, and joins a name from it with both sides' names
 * and values into a spoken label. The speech bubble's texts are built without the table.
 */
#include "RacerUI/Kit/VersusBars.h"

#include <array>

#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/StatValueText.h"

namespace RacerUI {

using RavuzUzov::VehicleCharacteristic;

namespace {

constexpr std::array<CharacteristicLook, 4> looks{{
    {VehicleCharacteristic::speed, "Top speed", "gauge.with.dots.needle.67percent"},
    {VehicleCharacteristic::acceleration, "Acceleration", "arrow.up.right.circle.fill"},
    {VehicleCharacteristic::handling, "Handling", "steeringwheel"},
    {VehicleCharacteristic::ruggedness, "Ruggedness", "shield.lefthalf.filled"},
}};

}  // namespace

// The span views a table that lives for the whole run, so callers may keep it.
std::span<const CharacteristicLook> characteristicLooks() { return looks; }

const CharacteristicLook& characteristicLook(VehicleCharacteristic characteristic) {
    for (const auto& look : looks) {
        if (look.characteristic == characteristic) return look;
    }
    // Reached only by a value without an entry; a reference has to point at something, so the
    // first entry, top speed, stands in.
    return looks.front();
}

QString versusBarsLabel(VehicleCharacteristic characteristic, double you, double zero, const QString& youName,
                        const QString& zeroName, const std::optional<std::string>& youVehicleID,
                        const std::optional<std::string>& zeroVehicleID) {
    // Each value is formatted with its own side's vehicle id, so one side may show a decimal while
    // the other shows a whole number.
    return qtText(characteristicLook(characteristic).name) + QStringLiteral(": ") + youName + QLatin1Char(' ') +
           statValueText(you, youVehicleID) + QStringLiteral(", ") + zeroName + QLatin1Char(' ') +
           statValueText(zero, zeroVehicleID);
}

QString speechBubbleText(const QString& line) { return QStringLiteral("\u201C") + line + QStringLiteral("\u201D"); }

QString speechBubbleLabel(const QString& line) { return QStringLiteral("Zarov Edur says: ") + line; }

}  // namespace RacerUI
