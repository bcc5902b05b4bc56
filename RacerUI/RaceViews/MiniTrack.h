#pragma once
// The small drawn pieces of the race views: the mini track's geometry, the racers' round
// markers, the rival's visor, and the badges that prefer a picture and fall back to a
// drawing.

#include <functional>
#include <optional>
#include <string>

#include <QPointF>
#include <QRectF>
#include <QString>

namespace RacerUI {

// Where the mini track puts everything, from its size and the two shares of the course.
struct MiniTrackGeometry {
    double laneOffset = 0;    // r: each lane's distance from the centre line, 0…15
    double usableLength = 1;  // u: the run from the start (x = 20) to the finish
    QPointF player;           // centre of the racer's marker (lower lane)
    QPointF rival;            // centre of the rival's marker (upper lane)
    QPointF finishFlag;       // centre of the finish flag
    double laneLeadingInset = 20;
    double laneTrailingInset = 30;

    friend bool operator==(const MiniTrackGeometry&, const MiniTrackGeometry&) = default;
};

// r = h ÷ 2 − 14 limited to 0…15; u = max(w − 66, 1); each share limited to 0…1, a share
// that is not a number counting as 0; player (20 + p·u, h ÷ 2 + r), rival (20 + q·u, h ÷ 2 − r).
MiniTrackGeometry miniTrackGeometry(double width, double height, double progress, double rivalProgress);

// The marker's ring: 0.09 of its size, never thinner than 2.
double markerRingWidth(double size);

// The visor in a square of side s: a glass capsule with a steel rim, and the glowing eyes in
// a frame 0.72 × 0.42 of the glass, all centred.
struct VisorGeometry {
    QRectF glass;
    double rimWidth = 1;
    QRectF eyes;
    double glowRadius = 1;

    friend bool operator==(const VisorGeometry&, const VisorGeometry&) = default;
};
VisorGeometry visorGeometry(double side);

// Whether a named picture exists; the screens pass the application's once-per-name lookup.
using ImagePresence = std::function<bool(const QString& name)>;

// The vehicle badge's picture: "VehicleThumb-<id>", else "VehicleShowroom-<id>"; none when
// neither exists (the badge then draws the edition's vehicle glyph).
std::optional<QString> vehicleBadgeImageName(const std::string& vehicleID, const ImagePresence& exists);

// The rival machine's picture: "ZeroThumb-<body>", else "ZeroRear-<body>"; none when
// neither exists (the badge then shows the rival's marker).
std::optional<QString> zeroMachineBadgeImageName(const std::string& bodyID, const ImagePresence& exists);

// The marker drawn in place of a missing machine picture: 0.93 of the badge's smaller side.
double zeroMachineFallbackMarkerSize(double width, double height);

}  // namespace RacerUI
