/*
 * Lays out a finished comparison as text and numbers for the card: sizes by layout, one row per
 * characteristic, then the optional levels and the advice. The two names are set first because the
 * heading, each row's spoken label and the experience label are built from them. The host is asked
 * only for the vehicle's name and the Turbo hint; the compared values come from the tape.
 */
#include "RacerUI/Garage/GarageTapeCard.h"

#include <algorithm>

#include "RacerUI/Garage/GarageStrengths.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/StatValueText.h"
#include "RacerUI/Kit/VersusBars.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

GarageTapeValues garageTapeValues(const GarageHost& host, const TaleOfTheTape& tape, bool compact) {
    GarageTapeValues values;
    values.titleSize = compact ? 22 : 26;
    values.pictureSize = compact ? 100 : 124;
    if (!compact) values.columnMaximum = 240;
    values.hintSize = compact ? 18 : 20;
    values.turboHintSize = compact ? 16 : 18;
    values.vehicleID = qtText(tape.vehicleID);
    values.vehicleName = qtText(host.vehicleName(tape.vehicleID));
    values.machineName = qtText(tape.machine.name);
    values.machineBodyID = qtText(tape.machine.bodyID);
    values.matchup = values.vehicleName + QStringLiteral(" vs. ") + values.machineName;
    for (const auto characteristic : RavuzUzov::allVehicleCharacteristics) {
        const auto& look = characteristicLook(characteristic);
        GarageTapeRow row;
        row.key = qtText(RavuzUzov::Json::rawValue(characteristic));
        row.name = qtText(look.name);
        row.symbol = qtText(look.symbol);
        // The hint's strengths serve twice: they star the rows here and go to the host below for
        // the Turbo hint.
        row.star = std::find(tape.hint.stats.begin(), tape.hint.stats.end(), characteristic) != tape.hint.stats.end();
        row.player = strengthValue(tape.player, characteristic);
        row.rival = strengthValue(tape.rival, characteristic);
        // The rival's value is written by its machine's body, so it reads whole.
        row.accessibilityLabel = row.name + QStringLiteral(": ") + values.vehicleName + QLatin1Char(' ') +
                                 statValueText(row.player, tape.vehicleID) + QStringLiteral(", ") + values.machineName +
                                 QLatin1Char(' ') + statValueText(row.rival, tape.machine.bodyID);
        values.rows.push_back(std::move(row));
    }
    // Without experience the level texts stay empty and the strengths 0; hasExperience is what
    // tells that from a real 0.
    if (tape.experience) {
        values.hasExperience = true;
        values.childLevel = QStringLiteral("Level %1").arg(tape.experience->childLevel);
        values.zeroLevel = QStringLiteral("Level %1").arg(tape.experience->zeroLevel);
        values.childStrength = tape.experience->childStrength * 100;
        values.zeroStrength = tape.experience->zeroStrength * 100;
        // Each arg fills only the literal it is called on, not the joined text, so a name that
        // holds %1 is left as it is.
        values.experienceLabel = QStringLiteral("Experience: ") + values.vehicleName + QStringLiteral(" level %1, ")
                                                                                          .arg(tape.experience->childLevel) +
                                 values.machineName + QStringLiteral(" level %1").arg(tape.experience->zeroLevel);
    }
    values.hint = qtText(tape.hint.text);
    values.hintSymbol = qtText(tape.hint.symbol);
    if (const auto turbo = host.turboHint(tape.vehicleID, tape.hint.stats)) values.turboHint = qtText(*turbo);
    return values;
}

}  // namespace RacerUI
