/*
 * Writes a strength either in the current locale with up to one decimal or as a rounded whole
 * number, chosen by the prefix of the vehicle's id.
 */
#include "RacerUI/Kit/StatValueText.h"

#include <cmath>

#include <QLocale>

#include "RacerUI/Kit/QmlNumbers.h"

namespace RacerUI {

namespace {

bool showsFineSteps(const std::optional<std::string>& vehicleID) {
    return vehicleID && (vehicleID->starts_with("pro-") || vehicleID->starts_with("legend-"));
}

}  // namespace

QString statValueText(double value, const std::optional<std::string>& vehicleID) {
    if (std::isnan(value)) value = 0;
    if (showsFineSteps(vehicleID)) {
        const QLocale locale;
        QString text = locale.toString(value, 'f', 1);
        // One fraction digit at most, none when it is zero: "72.0" reads "72".
        const QString zeroFraction = locale.decimalPoint() + locale.zeroDigit();
        // The test runs on the already rounded text, so 71.96 becomes "72.0" and is shortened too.
        if (text.endsWith(zeroFraction)) text.chop(zeroFraction.size());
        return text;
    }
    return QString::number(int64FromQmlNumber(std::round(value)));
}

}  // namespace RacerUI
