/*
 * Feeds what QML sets into `resourceStripValues()`. Each setter stores its input and calls
 * `recompute()`, which emits `changed` only if the derived values differ.
 */
#include "RacerUI/Kit/RacerResourceStripModel.h"

#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

RacerResourceStripModel::RacerResourceStripModel(QObject* parent) : QObject(parent) {
    // Filled here so that the coin texts are ready before the first setter runs; nothing can be
    // connected yet, so no signal is needed.
    values_ = resourceStripValues(theme_, std::nullopt);
}

void RacerResourceStripModel::recompute() {
    // Balances set while `hasProfile_` is false wait in `profile_` and count as soon as it turns
    // true.
    const auto values = resourceStripValues(theme_, hasProfile_ ? std::optional(profile_) : std::nullopt);
    if (values == values_) return;
    values_ = values;
    emit changed();
}

QString RacerResourceStripModel::theme() const { return QString::fromUtf8(RavuzUzov::Json::rawValue(theme_).data()); }

void RacerResourceStripModel::setTheme(const QString& value) {
    theme_ = themeFromText(value);
    recompute();
}

void RacerResourceStripModel::setHasProfile(bool value) {
    hasProfile_ = value;
    recompute();
}

void RacerResourceStripModel::setAvailablePointsUnits(double value) {
    const std::int64_t units = int64FromQmlNumber(value);
    profile_.availablePointsUnits = units;
    recompute();
}

void RacerResourceStripModel::setChargeUnits(double value) {
    const std::int64_t units = int64FromQmlNumber(value);
    profile_.chargeUnits = units;
    recompute();
}

void RacerResourceStripModel::setCompletedWins(double value) {
    const std::int64_t units = int64FromQmlNumber(value);
    profile_.completedWins = units;
    recompute();
}

}  // namespace RacerUI
