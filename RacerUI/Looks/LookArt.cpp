/*
 * Works out which picture and effect layers a vehicle's look needs, and the positions, sizes and
 * colours of the effects drawn over it. lookArtLayers decides first; lookArtDressedPicture then
 * turns its result into the dressed image. The moving effects are computed from a time passed in,
 * so the same time gives the same frame, and lookArtClockSeconds supplies a running one. The state
 * kept here is that clock and two lookups of base pictures, each behind its own mutex.
 */
#include "RacerUI/Looks/LookArt.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>
#include <unordered_map>

#include <QElapsedTimer>
#include <QFile>

#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerRendering/SharedArt/VehicleBasePictures.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

using RacerRendering::RaceVehicleLook;
using RacerRendering::VehicleArtKind;
using RavuzUzov::RacerTheme;
using RavuzUzov::ShineLook;
using RavuzUzov::TrailStyle;

namespace {

QColor lookColourOf(const RavuzUzov::CosmeticColour& colour) {
    return QColor::fromRgbF(float(colour.red), float(colour.green), float(colour.blue));
}

bool lookHas(const RaceVehicleLook& look, ShineLook shineLook) { return look.shineLooks.contains(shineLook); }

}  // namespace

// Remembers each answer for the rest of the run, misses included, so a file is looked for once.
// The name alone can be the key because every edition but street has already been turned away.
bool lookArtPictureExists(RacerTheme theme, std::string_view name) {
    if (theme != RacerTheme::street) return false;
    static std::mutex lock;
    static std::unordered_map<std::string, bool> known;
    const std::lock_guard guard(lock);
    const std::string key(name);
    if (const auto found = known.find(key); found != known.end()) return found->second;
    const QString resource = RacerRendering::vehicleBasePictureResource(name);
    const bool exists = !resource.isEmpty() && QFile::exists(resource);
    known.emplace(key, exists);
    return exists;
}

std::optional<QImage> lookArtPicture(RacerTheme theme, std::string_view name) {
    if (!lookArtPictureExists(theme, name)) return std::nullopt;
    // The last few base pictures drawn from their SVG, so a new look on a vehicle just shown
    // is dressed without drawing the vehicle again.
    static std::mutex lock;
    // Kept with the most recently used first.
    static std::vector<std::pair<std::string, QImage>> recent;
    constexpr std::size_t kept = 6;
    // Held while the picture is drawn too, so a second thread asking for the same one waits and
    // then finds it in the list.
    const std::lock_guard guard(lock);
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->first == name) {
            // Moves the found entry to the front and keeps the order of the rest: a, b, c becomes
            // c, a, b when c is asked for.
            std::rotate(recent.begin(), it, it + 1);
            return recent.front().second;
        }
    }
    auto picture = RacerRendering::vehicleBasePicture(name);
    if (!picture) return std::nullopt;
    recent.insert(recent.begin(), {std::string(name), *picture});
    if (recent.size() > kept) recent.pop_back();
    return picture;
}

LookArtLayers lookArtLayers(RacerTheme theme, const std::string& vehicleID, const RaceVehicleLook& look, bool thumbnail,
                            bool motion, const LookArtPictureExists& exists) {
    LookArtLayers layers;
    const std::string art = RacerRendering::VehicleArtIdentity::artVehicleID(vehicleID);
    const std::string showroom = "VehicleShowroom-" + art;
    layers.kind = thumbnail ? VehicleArtKind::thumbnail : VehicleArtKind::showroom;
    layers.artName = thumbnail ? "VehicleThumb-" + art : showroom;
    layers.body = RacerRendering::racerVehicleBody(vehicleID);
    // A thumbnail without its own picture is drawn from the showroom one, but artName keeps the
    // thumbnail's name. With neither picture, sourceName stays empty.
    if (exists(theme, layers.artName)) {
        layers.sourceName = layers.artName;
    } else if (thumbnail && exists(theme, showroom)) {
        layers.sourceName = showroom;
    }
    // Returns before plain is cleared, so a standard look or a missing picture gets no effects and
    // lookArtDressedPicture gives nothing for it.
    if (look.isStandard() || layers.sourceName.empty()) return layers;
    layers.plain = false;
    const auto measure = RacerRendering::VehicleArtMeasure::of(theme, layers.body, layers.kind, vehicleID);
    // Trail, sparkles and glint are for the showroom picture only; the glint also needs motion.
    layers.trail = !thumbnail && look.trailShown();
    layers.trailOrigin = trailOrigin(measure.nozzles);
    // The underglow needs the street edition, a chosen glow and a measured place for it on this
    // vehicle.
    if (theme == RacerTheme::street && look.glow && measure.underglow) {
        layers.underglow = measure.underglow;
        layers.underglowColour = lookColourOf(*look.glow);
    }
    layers.sparkles = !thumbnail && lookHas(look, ShineLook::sparkle);
    layers.glint = !thumbnail && motion && lookHas(look, ShineLook::glint);
    layers.shine = look.shine;
    return layers;
}

std::optional<QImage> lookArtDressedPicture(const LookArtLayers& layers, RacerTheme theme, const RaceVehicleLook& look,
                                            const LookArtPictureSource& source) {
    namespace Renderer = RacerRendering::VehicleLookRenderer;
    if (layers.plain) return std::nullopt;
    // Asked first so that a look already dressed does not load its base picture; the empty image
    // passed below stands in for it. The key uses artName, while the base is fetched by
    // sourceName.
    if (Renderer::isCached(Renderer::dressedKey(layers.artName, theme, layers.kind, look))) {
        return Renderer::image(QImage(), layers.artName, theme, layers.body, layers.kind, look);
    }
    const auto base = source(theme, layers.sourceName);
    if (!base || base->isNull()) return std::nullopt;
    return Renderer::image(*base, layers.artName, theme, layers.body, layers.kind, look);
}

// A share of the height with a floor: a thumbnail 100 high gets 20, and one under 70 stays at 14.
double lookArtBadgeSize(double height, bool thumbnail) {
    return thumbnail ? std::max(14.0, 0.2 * height) : std::max(22.0, 0.13 * height);
}

// Picks the nozzle furthest to the right, the first one on a tie. The result is in fractions of
// the picture, with a fixed place when there are no nozzles.
QPointF trailOrigin(const std::vector<RacerRendering::VehicleArtSpot>& nozzles) {
    if (nozzles.empty()) return {0.86, 0.5};
    const RacerRendering::VehicleArtSpot* chosen = &nozzles.front();
    for (const auto& spot : nozzles) {
        if (spot.x > chosen->x) chosen = &spot;
    }
    return {chosen->x, chosen->y};
}

// Without motion the time stays 0, so the trail is drawn as one still frame.
double trailTime(double seconds, bool motion) { return motion ? seconds * 0.6 : 0; }

std::string_view trailSymbol(const RaceVehicleLook& look) {
    // A chosen trail style wins; the star trail from Shine matters only without one.
    if (!look.trailStyle) return lookHas(look, ShineLook::starTrail) ? "star.fill" : "circle.fill";
    switch (*look.trailStyle) {
    case TrailStyle::sparkles:
    case TrailStyle::rainbowSparkles: return "sparkle";
    case TrailStyle::stars: return "star.fill";
    case TrailStyle::hearts: return "heart.fill";
    case TrailStyle::bubbles: return "circle.circle";
    case TrailStyle::rainbow: return "circle.fill";
    case TrailStyle::lightning: return "bolt.fill";
    case TrailStyle::flags: return "flag.checkered";
    case TrailStyle::crowns: return "crown.fill";
    }
    return "circle.fill";
}

// A width of 210 gives 16.8, rounded up to 17; narrow pictures stay at 8.
double trailFontSize(double width) { return std::max(8.0, std::ceil(0.08 * width)); }

std::array<TrailParticle, trailParticleCount> trailParticles(const RaceVehicleLook& look, QPointF origin, double width,
                                                             double height, double time) {
    std::array<TrailParticle, trailParticleCount> particles{};
    const double font = trailFontSize(width);
    const bool rainbow = look.trailStyle && RavuzUzov::isRainbow(*look.trailStyle);
    QColor fixed;
    if (look.trail) fixed = lookColourOf(*look.trail);
    else fixed = look.trailStyle ? QColor(Qt::white) : Palette::gold.toQColor();
    for (int i = 0; i < trailParticleCount; ++i) {
        const double cycle = i * 0.0625 + time;
        // The particle's progress from 0 to 1, after which it starts again. Particles are a
        // sixteenth apart: number 4 at time 0.9 has a cycle of 1.15 and so p of 0.15.
        const double p = cycle - std::floor(cycle);
        const double wobble = 0.06 * std::sin(2.1 * i);
        // Runs from the origin to 1.1, just past the right edge. The wobble is multiplied by p, so
        // every particle starts exactly at the origin.
        const double x = origin.x() + (1.1 - origin.x()) * p;
        const double y = origin.y() - 0.18 * p + wobble * p;
        TrailParticle& particle = particles[std::size_t(i)];
        particle.position = QPointF(x * width, y * height);
        // Dividing by the font size cancels its rounding: the drawn size grows from 3.5% to 8% of
        // the width.
        particle.scale = (0.035 + 0.045 * p) * width / font;
        particle.opacity = (1 - p) * 0.9;
        particle.colour = rainbow ? QColor::fromHsvF(float((i % 6) / 6.0), 0.8f, 1.0f) : fixed;
    }
    return particles;
}

std::array<ShineSparkle, shineSparkleCount> shineSparkles(double size, double seconds, bool motion) {
    struct Place {
        double x, y, phase;
    };
    static constexpr std::array<Place, shineSparkleCount> places{
        {{0.30, 0.42, 0.0}, {0.55, 0.30, 1.3}, {0.72, 0.56, 2.1}, {0.44, 0.64, 3.0}, {0.82, 0.36, 4.2}}};
    std::array<ShineSparkle, shineSparkleCount> sparkles{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The negative half of the sine is cut to 0, so a sparkle rests at its smallest, 0.4 and
        // 0.25, between flashes. Held still, b is 0.8, giving 0.88 and 0.85.
        const double b = motion ? std::max(0.0, std::sin(2.2 * seconds + places[i].phase)) : 0.8;
        sparkles[i] = {QPointF(places[i].x * size, places[i].y * size), 0.6 * b + 0.4, 0.75 * b + 0.25};
    }
    return sparkles;
}

double shineSparkleSymbolSize(double size) { return 0.07 * size; }

GlintBand glintBand(double size, double seconds) {
    // Each 3.2 second round sweeps for the first 1.2 seconds, while q is below 1. At size 100 the
    // offset goes from -70 to 70, then the band waits there unseen.
    const double q = std::fmod(seconds, 3.2) / 1.2;
    GlintBand band;
    band.width = 0.22 * size;
    band.height = 1.4 * size;
    band.offset = q < 1 ? size * (q - 0.5) * 1.4 : size * 0.5 * 1.4;
    band.opacity = q < 1 ? 1 : 0;
    return band;
}

ShineBadgeMetrics shineBadgeMetrics(std::int64_t level, double size) {
    ShineBadgeMetrics metrics;
    metrics.frame = 1.1 * size;
    metrics.star = (level < 1 ? Palette::edge : Palette::gold).toQColor();
    // From level 100 the number is drawn smaller, to leave room for a third digit.
    metrics.numberSize = (level >= 100 ? 0.26 : 0.34) * size;
    metrics.numberWidth = 0.5 * size;
    metrics.numberDrop = 0.05 * size;
    return metrics;
}

// Seconds since the first call, from one clock shared by all callers, so they stay in step.
double lookArtClockSeconds() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

}  // namespace RacerUI
