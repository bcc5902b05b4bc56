/*
 * Hands the next showdown's plain fields to Qt as strings and lists, converting them afresh on
 * each call. Enums go out under their JSON raw names, so a renamed raw value also changes what the
 * screen receives.
 */
#include "RacerUI/RacerRaceModel/ShowdownPreview.h"

#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

template <class E>
QString raw(E value) {
    const auto name = RavuzUzov::Json::rawValue(value);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QVariantList stats(const std::optional<RavuzUzov::VehicleStatistics>& values) {
    // Missing strengths give an empty list, not four zeros, so a reader must check the length
    // before indexing. Otherwise the order is speed, acceleration, handling, ruggedness.
    if (!values) return {};
    return {values->speed, values->acceleration, values->handling, values->ruggedness};
}

}  // namespace

QString ShowdownPreview::eventIDText() const { return text(eventID); }
QString ShowdownPreview::styleName() const { return raw(style); }
QString ShowdownPreview::courseNameText() const { return text(courseName); }
QString ShowdownPreview::lookName() const { return raw(look); }
QString ShowdownPreview::courseTitleText() const { return text(courseTitle); }
QString ShowdownPreview::conditionText() const { return text(condition); }
QString ShowdownPreview::machineName() const { return text(machine.name); }
QString ShowdownPreview::machineBodyID() const { return text(machine.bodyID); }
QString ShowdownPreview::lineText() const { return text(line); }
QString ShowdownPreview::hintText() const { return text(hint.text); }

QStringList ShowdownPreview::hintStats() const {
    QStringList out;
    // Keeps the hint's own order and any duplicates. These are raw names such as the JSON code
    // uses, not words for display.
    for (const auto stat : hint.stats) out.append(raw(stat));
    return out;
}

QString ShowdownPreview::hintSymbol() const { return text(hint.symbol); }
QString ShowdownPreview::vehicleIDText() const { return vehicleID ? text(*vehicleID) : QString(); }
QVariantList ShowdownPreview::vehicleStats() const { return stats(vehicle); }
QVariantList ShowdownPreview::rivalStats() const { return stats(rival); }

}  // namespace RacerUI
