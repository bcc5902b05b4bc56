/*
 * Each setter converts its value, compares it with the one held in input_ and returns if they are
 * equal; otherwise it stores the value and calls recompute. That rebuilds the whole look before it
 * emits changed, so a handler reading any property already sees the new look.
 */
#include "RacerUI/Kit/RacerMeterModel.h"

#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

// Fills look_ from the default inputs, so the getters agree with each other before QML sets
// anything.
RacerMeterModel::RacerMeterModel(QObject* parent) : QObject(parent) { look_ = racerMeterLook(input_); }

void RacerMeterModel::recompute() {
    look_ = racerMeterLook(input_);
    emit changed();
}

QString RacerMeterModel::theme() const { return QString::fromUtf8(RavuzUzov::Json::rawValue(input_.theme).data()); }

void RacerMeterModel::setTheme(const QString& value) {
    // Unknown text becomes street before the comparison, so going from "street" to an unknown name
    // changes nothing and theme() still returns the street name.
    const auto theme = themeFromText(value);
    if (theme == input_.theme) return;
    input_.theme = theme;
    recompute();
}

void RacerMeterModel::setUnits(double value) {
    // Compared after conversion, so two numbers that become the same integer emit no signal.
    const std::int64_t units = int64FromQmlNumber(value);
    if (units == input_.units) return;
    input_.units = units;
    recompute();
}

void RacerMeterModel::setFull(double value) {
    const std::int64_t units = int64FromQmlNumber(value);
    if (units == input_.full) return;
    input_.full = units;
    recompute();
}

QString RacerMeterModel::valueID() const { return input_.valueID ? QString::fromStdString(*input_.valueID) : QString(); }

void RacerMeterModel::setValueID(const QString& value) {
    std::optional<std::string> id;
    if (!value.isEmpty()) id = value.toStdString();
    if (id == input_.valueID) return;
    input_.valueID = id;
    recompute();
}

void RacerMeterModel::setReducedMotion(bool value) {
    if (value == input_.reducedMotion) return;
    input_.reducedMotion = value;
    recompute();
}

void RacerMeterModel::setSkin(const QVariant& value) {
    std::optional<RavuzUzov::CosmeticDefinition> skin;
    // A value of another type, an unset QVariant included, leaves the skin empty, which is how a
    // skin is taken off.
    if (value.metaType() == QMetaType::fromType<RavuzUzov::CosmeticDefinition>()) {
        skin = value.value<RavuzUzov::CosmeticDefinition>();
    }
    skin_ = value;
    if (skin == input_.skin) return;
    input_.skin = skin;
    recompute();
}

void RacerMeterModel::setCompact(bool value) {
    if (value == input_.compact) return;
    input_.compact = value;
    recompute();
}

QVariantList RacerMeterModel::fillStops() const {
    QVariantList out;
    for (const auto& colour : look_.fillStops) out.append(colour.toQColor());
    return out;
}

QString RacerMeterModel::pattern() const {
    if (!look_.pattern) return {};
    return QString::fromUtf8(RavuzUzov::Json::rawValue(*look_.pattern).data());
}

}  // namespace RacerUI
