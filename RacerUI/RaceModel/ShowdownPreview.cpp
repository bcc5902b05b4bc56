/*
 * Turns the preview's plain C++ values into the Qt types its properties read. Each call converts
 * the current field afresh and nothing is cached, so a changed member shows at the next read.
 * Missing optionals become empty strings or lists, which spares QML a separate test for absence.
 */
#include "RacerUI/RaceModel/ShowdownPreview.h"

#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

// Gives either an empty list or exactly four numbers. The entries carry no names, so readers
// depend on their positions and a reordering here would silently swap strengths on screen.
QVariantList stats(const std::optional<RavuzUzov::VehicleStatistics>& values) {
    if (!values) return {};
    return {values->speed, values->acceleration, values->handling, values->ruggedness};
}

}  // namespace

QString ShowdownPreview::eventIDText() const { return qtText(eventID); }
QString ShowdownPreview::styleName() const { return rawText(style); }
QString ShowdownPreview::courseNameText() const { return qtText(courseName); }
QString ShowdownPreview::lookName() const { return rawText(look); }
QString ShowdownPreview::courseTitleText() const { return qtText(courseTitle); }
QString ShowdownPreview::conditionText() const { return qtText(condition); }
QString ShowdownPreview::machineName() const { return qtText(machine.name); }
QString ShowdownPreview::machineBodyID() const { return qtText(machine.bodyID); }
QString ShowdownPreview::lineText() const { return qtText(line); }
QString ShowdownPreview::hintText() const { return qtText(hint.text); }

// Keeps the order of the hint's own list, and an empty one gives an empty result.
QStringList ShowdownPreview::hintStats() const {
    QStringList out;
    for (const auto stat : hint.stats) out.append(rawText(stat));
    return out;
}

QString ShowdownPreview::hintSymbol() const { return qtText(hint.symbol); }
QString ShowdownPreview::vehicleIDText() const { return vehicleID ? qtText(*vehicleID) : QString(); }
QVariantList ShowdownPreview::vehicleStats() const { return stats(vehicle); }
QVariantList ShowdownPreview::rivalStats() const { return stats(rival); }

}  // namespace RacerUI
