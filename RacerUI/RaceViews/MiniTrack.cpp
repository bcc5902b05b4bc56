/*
 * Computes positions and sizes for the small race drawings and picks the badges' picture names.
 * Nothing is drawn or remembered here: each result depends on the arguments and, for badges, on
 * the lookup passed in.
 */
#include "RacerUI/RaceViews/MiniTrack.h"

#include <algorithm>
#include <cmath>

namespace RacerUI {

namespace {

// The test for NaN comes first because clamp would hand NaN back unchanged.
double share(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }

std::optional<QString> firstPresent(std::initializer_list<QString> names, const ImagePresence& exists) {
    for (const auto& name : names) {
        // An empty lookup counts as no picture found; calling an empty std::function would throw.
        if (exists && exists(name)) return name;
    }
    return std::nullopt;
}

}  // namespace

MiniTrackGeometry miniTrackGeometry(double width, double height, double progress, double rivalProgress) {
    MiniTrackGeometry g;
    // A height of 50 gives 11. At 28 or less both lanes fall on the centre line.
    g.laneOffset = std::clamp(height / 2 - 14, 0.0, 15.0);
    if (std::isnan(g.laneOffset)) g.laneOffset = 0;
    g.usableLength = std::max(width - 66, 1.0);
    // A NaN width passes through max, since its comparison with 1 is false.
    if (std::isnan(g.usableLength)) g.usableLength = 1;
    const double middle = height / 2;
    // With a width of 266 the run is 200, so half the course puts the marker at x = 120 and the
    // full course at 220, 26 short of the flag's centre.
    g.player = QPointF(g.laneLeadingInset + share(progress) * g.usableLength, middle + g.laneOffset);
    g.rival = QPointF(g.laneLeadingInset + share(rivalProgress) * g.usableLength, middle - g.laneOffset);
    g.finishFlag = QPointF(width - 20, middle);
    return g;
}

double markerRingWidth(double size) { return std::max(0.09 * size, 2.0); }

VisorGeometry visorGeometry(double side) {
    VisorGeometry v;
    const double glassWidth = 0.92 * side;
    const double glassHeight = 0.56 * side;
    // A side of 100 gives a glass of 92 by 56 at (4, 22).
    v.glass = QRectF((side - glassWidth) / 2, (side - glassHeight) / 2, glassWidth, glassHeight);
    v.rimWidth = std::max(0.06 * side, 1.0);
    const double eyesWidth = 0.72 * glassWidth;
    const double eyesHeight = 0.42 * glassHeight;
    v.eyes = QRectF(v.glass.center().x() - eyesWidth / 2, v.glass.center().y() - eyesHeight / 2, eyesWidth, eyesHeight);
    v.glowRadius = std::max(0.06 * side, 1.0);
    return v;
}

std::optional<QString> vehicleBadgeImageName(const std::string& vehicleID, const ImagePresence& exists) {
    const QString id = QString::fromStdString(vehicleID);
    return firstPresent({QStringLiteral("VehicleThumb-") + id, QStringLiteral("VehicleShowroom-") + id}, exists);
}

std::optional<QString> zeroMachineBadgeImageName(const std::string& bodyID, const ImagePresence& exists) {
    const QString id = QString::fromStdString(bodyID);
    return firstPresent({QStringLiteral("ZeroThumb-") + id, QStringLiteral("ZeroRear-") + id}, exists);
}

double zeroMachineFallbackMarkerSize(double width, double height) { return 0.93 * std::min(width, height); }

}  // namespace RacerUI
