/*
 * Converts the plain C++ fields of a race result into Qt strings and lists, one accessor at a
 * time. Nothing is cached: each call converts the current field again, so the accessors need no
 * particular order. Absent optional values become an empty string or zero.
 */
#include "RacerUI/RacerRaceModel/RaceResultPresentation.h"

#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

template <class E>
QString raw(E value) {
    const auto name = RavuzUzov::Json::rawValue(value);
    // The name is a view with its own length, so the size is passed along instead of relying on a
    // terminating zero.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QVariantList stats(const RavuzUzov::VehicleStatistics& values) {
    // The position in the list is the only label: speed, acceleration, handling, ruggedness.
    // ShowdownPreview.cpp uses the same order, so a change here must be made there too.
    return {values.speed, values.acceleration, values.handling, values.ruggedness};
}

QStringList list(const std::vector<std::string>& values) {
    QStringList out;
    for (const auto& value : values) out.append(text(value));
    return out;
}

}  // namespace

QString RaceResultPresentation::profileIDText() const { return text(profileID.text()); }
QString RaceResultPresentation::raceIDText() const { return text(raceID.text()); }
QString RaceResultPresentation::outcomeName() const { return raw(outcome); }
QString RaceResultPresentation::courseIDText() const { return text(courseID); }
QString RaceResultPresentation::styleName() const { return raw(style); }
QString RaceResultPresentation::courseNameText() const { return text(courseName); }
QString RaceResultPresentation::lineText() const { return text(line); }

QString RaceResultPresentation::cupKindName() const {
    if (!cup) return {};
    switch (cup->kind) {
        case RavuzUzov::CupKind::Case::bronze: return QStringLiteral("bronze");
        case RavuzUzov::CupKind::Case::silver: return QStringLiteral("silver");
        case RavuzUzov::CupKind::Case::top: return QStringLiteral("top");
    }
    // Reached only when kind holds none of the three cases; the switch has no default, so a
    // compiler can warn about a newly added case.
    return {};
}

// Zero stands for no cup, so a caller that must be certain checks cup itself.
qint64 RaceResultPresentation::cupSeason() const { return cup ? cup->season : 0; }
QString RaceResultPresentation::cupNameText() const { return cupName ? text(*cupName) : QString(); }
QString RaceResultPresentation::cupLineText() const { return cupLine ? text(*cupLine) : QString(); }
QVariantList RaceResultPresentation::playerStats() const { return stats(player); }
QVariantList RaceResultPresentation::rivalStats() const { return stats(rival); }
QString RaceResultPresentation::vehicleIDText() const { return text(vehicleID); }
QString RaceResultPresentation::machineName() const { return text(machine.name); }
QString RaceResultPresentation::machineBodyID() const { return text(machine.bodyID); }
QStringList RaceResultPresentation::itemList() const { return list(items); }
QString RaceResultPresentation::itemLineText() const { return itemLine ? text(*itemLine) : QString(); }
QStringList RaceResultPresentation::itemsBackList() const { return list(itemsBack); }

}  // namespace RacerUI
