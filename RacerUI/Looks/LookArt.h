#pragma once
// How a vehicle picture in its look is put together: which layers it shows (the plain art,
// or the dressed picture with its trail, underglow, Shine sparkles, glint and Shine badge),
// where the trail starts, and the animated layers' state at a time. The painted items of
// RacerLookVehicleArt draw what these say.
//
// Positions are unit coordinates of the picture (x from its left edge, y from its top edge);
// the items map them onto the rectangle the dressed picture is fitted into.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPointF>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/VehicleLooks/VehicleArtKind.h"
#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// Whether a base picture of that name exists in an edition.
using LookArtPictureExists = std::function<bool(RavuzUzov::RacerTheme theme, std::string_view name)>;
// The base picture of that name in an edition, none without one.
using LookArtPictureSource = std::function<std::optional<QImage>(RavuzUzov::RacerTheme theme, std::string_view name)>;

// The application's base pictures: the compiled vehicle pictures of the street edition (the
// space edition has none yet). Names are only ever built from an art ID, which is one of a
// fixed few whatever the vehicle ID (VehicleArtIdentity::artVehicleID), so an ID that arrives
// in a synced or imported racer never names a resource of its own. The last six pictures drawn
// are kept.
bool lookArtPictureExists(RavuzUzov::RacerTheme theme, std::string_view name);
std::optional<QImage> lookArtPicture(RavuzUzov::RacerTheme theme, std::string_view name);

struct LookArtLayers {
    // Show the plain catalogue art (a standard look, or no base picture at all); nothing else.
    bool plain = true;
    // "VehicleThumb-" or "VehicleShowroom-" + the art ID: the renderer's name for the picture.
    std::string artName;
    // The base picture: the art name, or the showroom art standing in for a missing thumbnail;
    // empty when the edition has neither (also worked out for a standard look).
    std::string sourceName;
    RacerRendering::VehicleArtKind kind = RacerRendering::VehicleArtKind::showroom;
    RacerRendering::RacerVehicleBody body = RacerRendering::RacerVehicleBody::balanced;
    bool trail = false;
    // The glow's spot and colour (street only, with a glow and a pose spot).
    std::optional<RacerRendering::VehicleArtSpot> underglow;
    QColor underglowColour;
    bool sparkles = false;
    bool glint = false;
    std::int64_t shine = 0;
    QPointF trailOrigin{0.86, 0.5};

    friend bool operator==(const LookArtLayers&, const LookArtLayers&) = default;
};

LookArtLayers lookArtLayers(RavuzUzov::RacerTheme theme, const std::string& vehicleID,
                            const RacerRendering::RaceVehicleLook& look, bool thumbnail, bool motion,
                            const LookArtPictureExists& exists = lookArtPictureExists);

// The dressed picture of the layers (the renderer's cache first, so a cached look never loads
// its base picture); none when the base picture cannot be had.
std::optional<QImage> lookArtDressedPicture(const LookArtLayers& layers, RavuzUzov::RacerTheme theme,
                                            const RacerRendering::RaceVehicleLook& look,
                                            const LookArtPictureSource& source = lookArtPicture);

// The Shine badge's side on a picture h high: max(22, 0.13 × h), a thumbnail's max(14, 0.2 × h).
double lookArtBadgeSize(double height, bool thumbnail);

// The nozzle with the largest x (the first of equals wins), (0.86, 0.5) without nozzles.
QPointF trailOrigin(const std::vector<RacerRendering::VehicleArtSpot>& nozzles);

// --- The trail ------------------------------------------------------------------------------
struct TrailParticle {
    QPointF position;  // in the trail's canvas
    double scale = 1;  // of the symbol drawn at trailFontSize
    double opacity = 1;
    QColor colour;
    friend bool operator==(const TrailParticle&, const TrailParticle&) = default;
};
inline constexpr int trailParticleCount = 16;

// The trail's time: t × 0.6 while moving, 0 standing still.
double trailTime(double seconds, bool motion);
std::string_view trailSymbol(const RacerRendering::RaceVehicleLook& look);
// max(8, ⌈0.08 × width⌉).
double trailFontSize(double width);
// The 16 particles of a w × v canvas at trail time T.
std::array<TrailParticle, trailParticleCount> trailParticles(const RacerRendering::RaceVehicleLook& look, QPointF origin,
                                                             double width, double height, double time);

// --- Sparkles and glint -------------------------------------------------------------------------
struct ShineSparkle {
    QPointF position;  // centre, in the size × size square
    double scale = 1;
    double opacity = 1;
    friend bool operator==(const ShineSparkle&, const ShineSparkle&) = default;
};
inline constexpr int shineSparkleCount = 5;
// Twinkles by sin(2.2 t + phase) while moving; at 0.8 standing still.
std::array<ShineSparkle, shineSparkleCount> shineSparkles(double size, double seconds, bool motion);
// The sparkle symbol's side: 0.07 × size.
double shineSparkleSymbolSize(double size);

struct GlintBand {
    double offset = 0;   // horizontal, from the square's centre
    double opacity = 0;  // 1 while crossing, 0 while hidden
    double width = 0;    // 0.22 × size
    double height = 0;   // 1.4 × size
    friend bool operator==(const GlintBand&, const GlintBand&) = default;
};
// The band crosses in 1.2 s, then hides for 2 s: every 3.2 s.
GlintBand glintBand(double size, double seconds);
inline constexpr double glintAngleDegrees = 20;

// --- The Shine badge ------------------------------------------------------------------------
struct ShineBadgeMetrics {
    double frame = 0;        // 1.1 × size
    QColor star;             // edge below level 1, gold from 1
    double numberSize = 0;   // 0.34 × size, 0.26 × size from level 100
    double numberWidth = 0;  // 0.5 × size
    double numberDrop = 0;   // 0.05 × size
    friend bool operator==(const ShineBadgeMetrics&, const ShineBadgeMetrics&) = default;
};
ShineBadgeMetrics shineBadgeMetrics(std::int64_t level, double size);

// The seconds of the looks' animation clock: monotonic, shared by every picture so that they
// move in step; a change of the system clock neither freezes nor skips it.
double lookArtClockSeconds();
// The least time between two drawn frames of an animated layer (30 a second).
inline constexpr double lookArtFrameInterval = 1.0 / 30.0;

}  // namespace RacerUI
