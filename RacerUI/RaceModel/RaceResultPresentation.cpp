/*
 * Converts the fields of a race result into Qt strings, lists and numbers that the screens can
 * read. Absent optional values become an empty string or 0, so a screen never has to deal with an
 * optional. Each call builds its value afresh from the fields and changes nothing.
 */
#include "RacerUI/RaceModel/RaceResultPresentation.h"

#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

// The list carries no names, so its order is the contract: speed, acceleration, handling,
// ruggedness. Player and rival both go through here, which keeps their entries comparable by
// index.
QVariantList stats(const RavuzUzov::VehicleStatistics& values) {
    return {values.speed, values.acceleration, values.handling, values.ruggedness};
}

// Keeps order and duplicates; no values give an empty list.
QStringList list(const std::vector<std::string>& values) {
    QStringList out;
    for (const auto& value : values) out.append(qtText(value));
    return out;
}

}  // namespace

QString RaceResultPresentation::profileIDText() const { return qtText(profileID.text()); }
QString RaceResultPresentation::raceIDText() const { return qtText(raceID.text()); }
QString RaceResultPresentation::outcomeName() const { return rawText(outcome); }
QString RaceResultPresentation::courseIDText() const { return qtText(courseID); }
QString RaceResultPresentation::styleName() const { return rawText(style); }
QString RaceResultPresentation::courseNameText() const { return qtText(courseName); }
QString RaceResultPresentation::lineText() const { return qtText(line); }

// The names are spelled out by hand, so a new cup kind needs its own case here or it reads as
// empty text, the same as no cup.
QString RaceResultPresentation::cupKindName() const {
    if (!cup) return {};
    switch (cup->kind) {
        case RavuzUzov::CupKind::Case::bronze: return QStringLiteral("bronze");
        case RavuzUzov::CupKind::Case::silver: return QStringLiteral("silver");
        case RavuzUzov::CupKind::Case::top: return QStringLiteral("top");
    }
    return {};
}

// 0 stands for no cup; an empty cupKindName() tells that case apart.
qint64 RaceResultPresentation::cupSeason() const { return cup ? cup->season : 0; }
// The name and the line are optionals of their own, tested separately from `cup`, so either can be
// empty while a cup is present.
QString RaceResultPresentation::cupNameText() const { return cupName ? qtText(*cupName) : QString(); }
QString RaceResultPresentation::cupLineText() const { return cupLine ? qtText(*cupLine) : QString(); }
QVariantList RaceResultPresentation::playerStats() const { return stats(player); }
QVariantList RaceResultPresentation::rivalStats() const { return stats(rival); }
QString RaceResultPresentation::vehicleIDText() const { return qtText(vehicleID); }
QString RaceResultPresentation::machineName() const { return qtText(machine.name); }
QString RaceResultPresentation::machineBodyID() const { return qtText(machine.bodyID); }
QStringList RaceResultPresentation::itemList() const { return list(items); }
QString RaceResultPresentation::itemLineText() const { return itemLine ? qtText(*itemLine) : QString(); }
QStringList RaceResultPresentation::itemsBackList() const { return list(itemsBack); }

}  // namespace RacerUI
