// The two vehicles and what travels with them: shadows, glows, dust, the behind glow, the
// player's trail and underglow, and the first-person hood.
#include <cmath>
#include <numbers>

#include <QColor>

#include "RacerRendering/SpriteRaceRenderer/LayoutEasing.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerRendering/SpriteRaceRenderer/ScenePaths.h"

namespace RacerRendering {

using RavuzUzov::RacerTheme;

namespace {

using LayoutEasing::clamp01;
using LayoutEasing::smoothstep;
using LayoutEasing::frac;

constexpr ArtColour dustColour{0.86, 0.72, 0.52};

// smoothstep of v between a and b.
double S(double a, double b, double v) { return smoothstep(clamp01((v - a) / (b - a))); }

// In track units, which P.scale turns into points. Rival and player share it, so they match in
// size at equal depth.
double vehicleWidth(RacerTheme theme) { return theme == RacerTheme::street ? 2.75 : std::nextafter(3.85, 4.0); }

}  // namespace

// A finish time that is not finite means still racing; one equal to the elapsed time counts as
// finished.
bool PerspectiveRaceScene::playerFinished() const {
    const double finish = presentedFrame_.playerFinishTime;
    return std::isfinite(finish) && !(finish > presentedFrame_.elapsed);
}

ArtColour PerspectiveRaceScene::themeColour() const {
    return theme_ == RacerTheme::street ? FixedColours::coral : FixedColours::cyan;
}

// Runs from 0 to 1 and feeds both the player's glow and the first-person hood glow. Speed 6 with
// acceleration 7 gives 0.5 * 0.5 = 0.25.
double PerspectiveRaceScene::driveGlowLevel() const {
    const RaceFrame& f = presentedFrame_;
    if (f.acceleration > 0.5 && f.speed > 2 && !playerFinished())
        return std::min(f.speed / 12, 1.0) * std::min(f.acceleration / 14, 1.0);
    return 0;
}

// Works out one opacity `a` for the current camera, then hangs the rival's visibility, shadow,
// glow and dust on it. `g` is the gap, positive with the rival in front, and `D` is the rival's
// depth from the camera.
void PerspectiveRaceScene::layoutRival(const PerspectiveProjection& P) {
    const RaceFrame& f = presentedFrame_;
    const bool street = theme_ == RacerTheme::street;
    const bool chase = setup_.camera == RaceCameraMode::chase;
    const bool rm = options_.reducedMotion;
    const double t = f.elapsed;
    const double w = vehicleWidth(theme_);
    const double g = f.rivalDistance - f.playerDistance;
    const double D = rig_.back + g;
    double x = rig_.rivalLane;
    double a = 0;
    if (chase) {
        if (D > 1.2) {
            const double base = street ? -1.6 : -0.2;
            const std::string artID = setup_.rivalArtID();
            const double m1 = RaceChaseFraming::rivalArtMetrics(theme_, setup_.rivalBody, artID).second;
            // View height of the point `m1` vehicle widths below the rival's base. As it sinks
            // towards the visible floor the rival fades out over a band of 6% of the view height:
            // with a band of 60 points, 30 above the floor gives 0.5. A zero band would divide by
            // zero in S, hence the plain step.
            const double edge = ((base - rig_.lift) - m1 * w) * P.focal / D + P.horizon;
            const double floor = RaceChaseFraming::visibleFloor * P.height;
            const double band = 0.06 * P.height;
            const double low = band == 0 ? (edge < floor ? 0.0 : 1.0) : S(floor, floor + band, edge);
            // The smaller fade wins, so either being too low in view or too near the camera (gone
            // at 1.4, full at 2.8) can hide the rival. Tiny values snap to 0.
            a = std::min(low, S(1.4, 2.8, D));
            if (a <= 0.01) a = 0;
        }
    } else {
        const double e = std::max(D, 2.0);
        // Largest lane offset that keeps the rival inside the right edge, with 6 points to spare.
        // With width 800, focal 400, e = 4 and a street vehicle: 394 * 4 / 400 - 1.21 = 2.73. The
        // floor of 0.4 on the next line keeps the rival right of centre in a narrow view.
        const double limit = (0.5 * P.width - 6) * e / P.focal - 0.44 * w;
        x = std::min(rig_.rivalLane, std::max(limit, 0.4));
        // Once level or behind, the rival slides outwards by 1.6 per unit of gap while it fades:
        // at g = -2.5 it has moved 4 to the right and is at half opacity.
        if (g <= 0) x -= 1.6 * g;
        a = S(-3.4, -1.6, g);
    }
    const bool visible = a > 0.01 && D > 1.2;
    SceneNode& rival = at(n_.rival);
    SceneNode& shadow = at(n_.shadow);
    SceneNode& glow = at(n_.rivalGlow);
    rival.hidden = !visible;
    shadow.hidden = !(visible && (street || chase));
    glow.hidden = !(visible && !street);
    // Hidden up front because the early returns below would otherwise leave last frame's dust on
    // show.
    for (const NodeId id : n_.rivalDust) at(id).hidden = true;
    // Must come before the return for an unseen rival, since that is when this glow matters most.
    layoutBehindGlow(P, visible ? a : 0);
    if (!visible) return;

    const double bob = !street && !rm ? 0.08 * std::sin(2 * t) : 0;
    const double y = bob + (street ? -1.6 : chase ? -0.2 : 0.6);
    const double s = P.scale(D);
    const double size = w * s;
    rival.position = ground(P, x, y, D);
    rival.width = rival.height = size;
    // Settles the order against the player, whose z has the same 0.5: level or in front, the rival
    // sits just below; behind, just above.
    rival.z = depthOrder(D) + 0.5 + (g < 0 ? 0.02 : -0.02);
    rival.alpha = a;

    // A hair above the street surface at -1.6. In the space theme the shadow stays down here while
    // the vehicle floats higher.
    shadow.position = ground(P, x, -1.59, D);
    shadow.xScale = (street ? 0.86 : 0.6) * size;
    shadow.yScale = (street ? 0.13 : 0.07) * size;
    shadow.z = rival.z - 0.1;
    shadow.alpha = a;

    if (!street) {
        const double flicker = rm ? 0 : 0.12 * std::sin(9 * t);
        const double sp = std::min(f.rivalSpeed / 60, 1.0);
        glow.position = ground(P, x, y - 0.462, D + 0.05);
        glow.width = 0.95 * size;
        glow.height = 0.55 * size;
        glow.alpha = a * (0.3 + 0.25 * sp + flicker);
        glow.z = rival.z - 0.05;
        return;
    }
    if (rm) return;
    const double r = setup_.track.roughness(f.rivalDistance);
    if (!(r > 0.02)) return;
    for (std::size_t i = 0; i < n_.rivalDust.size(); ++i) {
        SceneNode& dust = at(n_.rivalDust[i]);
        // Each puff's life runs from 0 to 1 and repeats, worked out from elapsed time alone, so
        // nothing is stored between frames. The 0.37 staggers the puffs: puff 1 at t = 1 has 0.37
        // + 1.7 = 2.07, so 0.07.
        const double ph = frac(0.37 * double(i) + 1.7 * t);
        const double side = i % 2 == 0 ? -0.85 : 0.85;
        const double puff = 1.3 * ph + 0.6;
        dust.hidden = false;
        // With age the puff drifts outwards, upwards and towards the camera.
        dust.position = ground(P, x + (1 + 0.6 * ph) * side, 0.9 * ph - 1.4, D - 0.4 - 2.2 * ph);
        dust.width = puff * s * 1.4;
        dust.height = puff * s;
        dust.colour = dustColour;
        // Reaches 0 as the life ends, so the jump back to the start goes unseen. Rougher ground
        // gives denser dust, and the rival's own fade applies too.
        dust.alpha = (1 - ph) * 0.5 * r * a;
        dust.z = rival.z + 0.11;
    }
}

// Hints at a rival close behind but out of sight while the player leads and is still racing. It
// grows as the gap closes from -14 to -3 and goes again between -2.2 and -1.2. The rival's opacity
// is taken off, so the two cross-fade: at g = -2.5 with the rival at 0.5, v is 0.5.
void PerspectiveRaceScene::layoutBehindGlow(const PerspectiveProjection& P, double rivalAlpha) {
    const RaceFrame& f = presentedFrame_;
    const double g = f.rivalDistance - f.playerDistance;
    double v = 0;
    if (f.lead == RaceLead::ahead && !playerFinished())
        v = (1 - S(-2.2, -1.2, g)) * S(-14, -3, g) * (1 - rivalAlpha);
    SceneNode& glow = at(n_.behindGlow);
    glow.hidden = v < 0.02;
    if (glow.hidden) return;
    // Swings between 0.5 and 0.74, or holds 0.62 with reduced motion.
    const double pulse = options_.reducedMotion ? 0.62 : 0.62 + 0.12 * std::sin(6 * f.elapsed);
    glow.position = QPointF(0.97 * P.width, 0.06 * P.height);
    glow.width = 0.55 * P.width;
    glow.height = 0.42 * P.height;
    glow.alpha = std::min(v * pulse, 1.0);
}

// Places the player `rig_.back` ahead of the camera. In first person it hides all that belongs to
// the player, trail and underglow included, since the return skips the call that would otherwise
// set them.
void PerspectiveRaceScene::layoutPlayer(const PerspectiveProjection& P) {
    const RaceFrame& f = presentedFrame_;
    const bool street = theme_ == RacerTheme::street;
    const bool rm = options_.reducedMotion;
    const double t = f.elapsed;
    SceneNode& player = at(n_.player);
    SceneNode& shadow = at(n_.playerShadow);
    SceneNode& glow = at(n_.playerGlow);
    if (setup_.camera == RaceCameraMode::firstPerson) {
        player.hidden = shadow.hidden = glow.hidden = true;
        for (const NodeId id : n_.playerDust) at(id).hidden = true;
        at(n_.underglow).hidden = true;
        for (const NodeId id : n_.trail) at(id).hidden = true;
        return;
    }
    const double w = vehicleWidth(theme_);
    const double D = rig_.back;
    const double x = rig_.playerLane;
    const double hover = !street && !rm ? 0.06 * std::sin(2.3 * t) : 0;
    // Two sines of different speed make the shaking look irregular; their weights add up to 1, so
    // at roughness 1 it stays within 0.07.
    const double jitter = rm ? 0 : f.roughness * 0.07 * (0.6 * std::sin(21 * t) + 0.4 * std::sin(13 * t));
    const double y = hover + (street ? -1.6 : -0.2) + jitter;
    const double s = P.scale(D);
    const double size = w * s;
    player.hidden = false;
    player.position = ground(P, x, y, D);
    player.width = player.height = size;
    // A positive curve gives a clockwise lean.
    player.rotation = rm ? 0 : -0.1 * f.curve;
    player.z = depthOrder(D) + 0.5;

    shadow.hidden = false;
    shadow.position = ground(P, x, -1.59, D);
    shadow.xScale = (street ? 0.86 : 0.6) * size;
    shadow.yScale = (street ? 0.13 : 0.07) * size;
    shadow.z = player.z - 0.1;

    const double k = driveGlowLevel();
    glow.hidden = false;
    // The street glow lies slightly nearer than the vehicle and above it in z, with alpha 0.1 to
    // 0.55. The space glow sits behind and also grows with the drive level, with alpha 0.32 to
    // 0.82 before flicker.
    if (street) {
        glow.position = ground(P, x, -1.05, D - 0.05);
        glow.width = size;
        glow.height = 0.26 * size;
        glow.alpha = 0.1 + 0.45 * k;
        glow.z = player.z + 0.05;
    } else {
        const double flicker = rm ? 0 : 0.1 * std::sin(11 * t);
        glow.position = ground(P, x, y - 0.462, D + 0.05);
        glow.width = (0.9 + 0.25 * k) * size;
        glow.height = (0.5 + 0.25 * k) * size;
        glow.alpha = 0.32 + 0.5 * k + flicker;
        glow.z = player.z - 0.05;
    }
    // Reads the player's z back from the node, so it has to follow the assignment above.
    layoutTrailAndUnderglow(P, x, y, D, size);

    const double r = setup_.track.roughness(f.playerDistance);
    const bool dusty = street && !rm && r > 0.02;
    // Same puff cycle as in layoutRival, without the rival's fade. `hidden` is written each frame,
    // so dust goes as soon as the ground is smooth.
    for (std::size_t i = 0; i < n_.playerDust.size(); ++i) {
        SceneNode& dust = at(n_.playerDust[i]);
        dust.hidden = !dusty;
        if (!dusty) continue;
        const double ph = frac(0.37 * double(i) + 1.7 * t);
        const double side = i % 2 == 0 ? -0.85 : 0.85;
        const double puff = 1.3 * ph + 0.6;
        dust.position = ground(P, x + (1 + 0.6 * ph) * side, 0.9 * ph - 1.4, D - 0.4 - 2.2 * ph);
        dust.width = puff * s * 1.4;
        dust.height = puff * s;
        dust.colour = dustColour;
        dust.alpha = (1 - ph) * 0.5 * r;
        dust.z = player.z + 0.1;
    }
}

// Takes the player's placement from layoutPlayer, hover and jitter included in `y`, so the effects
// move with the vehicle.
void PerspectiveRaceScene::layoutTrailAndUnderglow(const PerspectiveProjection& P, double x, double y, double D,
                                                   double size) {
    const RaceVehicleLook& look = setup_.playerLook;
    const bool street = theme_ == RacerTheme::street;
    const bool rm = options_.reducedMotion;
    const double t = presentedFrame_.elapsed;
    const double playerZ = at(n_.player).z;

    SceneNode& underglow = at(n_.underglow);
    underglow.hidden = !(street && look.glow);
    if (!underglow.hidden) {
        underglow.position = ground(P, x, -1.55, D + 0.1);
        underglow.width = 1.25 * size;
        underglow.height = 0.3 * size;
        underglow.alpha = rm ? 0.8 : 0.75 + 0.1 * std::sin(3 * t);
        underglow.z = playerZ - 0.1;
    }

    if (!look.trailShown()) {
        for (const NodeId id : n_.trail) at(id).hidden = true;
        return;
    }
    using RavuzUzov::TrailStyle;
    const bool rainbow = look.trailStyle == TrailStyle::rainbow || look.trailStyle == TrailStyle::rainbowSparkles;
    // Empty when the look sets no colour, which lets the fallbacks in the loop apply. The finite
    // check comes before the clamp because std::clamp would pass a NaN through. A red of 1.4
    // becomes 1.
    const auto trailColour = [&]() -> std::optional<ArtColour> {
        if (!look.trail) return std::nullopt;
        if (!std::isfinite(look.trail->red) || !std::isfinite(look.trail->green) || !std::isfinite(look.trail->blue))
            return themeColour();
        return ArtColour{std::clamp(look.trail->red, 0.0, 1.0), std::clamp(look.trail->green, 0.0, 1.0),
                         std::clamp(look.trail->blue, 0.0, 1.0), 1};
    }();
    const ArtColour whiteish{0.96, 0.96, 0.96, 1};
    const double n = double(n_.trail.size());
    // The trail runs from the vehicle towards the camera. Subtracting 1.6 stops it short of the
    // viewer: at D = 4 the length is 2.4 and the last sprite nears depth 4 - 0.3 - 2.4 = 1.3.
    const double length = std::min(std::max(D - 1.6, 0.8), 3.2);
    const double offset = street ? 0.62 : 0.45;
    for (std::size_t i = 0; i < n_.trail.size(); ++i) {
        SceneNode& sprite = at(n_.trail[i]);
        // Spreads the sprites evenly along the trail and lets them flow; reduced motion freezes
        // the same spacing. With ten sprites, sprite 3 at t = 0.5 is at 0.3 + 0.65 = 0.95.
        const double ph = rm ? double(i) / n : frac(double(i) / n + 1.3 * t);
        const double wobble = rm ? 0 : 0.06 * std::sin(5 * t + double(i));
        const double side = i % 2 == 0 ? -offset : offset;
        // The street trail keeps to the road, from -1.25 up to -1, and ignores the shaking; the
        // space trail follows the hovering vehicle.
        const double height = street ? 0.25 * ph - 1.25 : y - 0.38500000000000006 + 0.1 * ph;
        const double depth = D - 0.3 - length * ph;
        sprite.hidden = false;
        sprite.position = ground(P, x + wobble + side * (1 + 0.3 * ph), height, depth);
        sprite.width = sprite.height = (0.3 * ph + 0.22) * P.scale(depth);
        // A rainbow style wins over a set colour, and the amber star trail applies only with
        // neither colour nor style. Six hues repeat along the trail: sprite 2 has hue 1/3, green.
        if (rainbow) {
            const QColor hue = QColor::fromHsvF(float(double(i % 6) / 6), 0.8f, 1.0f);
            sprite.colour = {hue.redF(), hue.greenF(), hue.blueF(), 1};
        } else if (trailColour) {
            sprite.colour = *trailColour;
        } else if (!look.trailStyle && look.shineLooks.contains(RavuzUzov::ShineLook::starTrail)) {
            sprite.colour = FixedColours::amber;
        } else {
            sprite.colour = whiteish;
        }
        // Fades to 0 at the far end, which hides the wrap back to the vehicle.
        sprite.alpha = (1 - ph) * 0.85;
        sprite.rotation = rm ? 0 : 3 * ph + double(i);
        // The small step per sprite gives each its own z, so overlapping sprites keep a steady
        // order.
        sprite.z = playerZ + 0.2 + 0.001 * double(i);
    }
}

// Draws the first-person hood straight in view coordinates, from the bottom edge upwards, and
// rebuilds its paths each frame from the view size. The chase camera hides all four nodes.
void PerspectiveRaceScene::layoutHood(const PerspectiveProjection& P, double shakeX, double shakeY) {
    SceneNode& hood = at(n_.hood);
    SceneNode& shine = at(n_.hoodShine);
    SceneNode& accent = at(n_.hoodAccent);
    SceneNode& glow = at(n_.glow);
    const bool hidden = setup_.camera == RaceCameraMode::chase;
    hood.hidden = shine.hidden = accent.hidden = glow.hidden = hidden;
    if (hidden) return;
    using ScenePaths::quadTo;
    // Taller hood in a portrait view: a `portrait` of 1 makes it 1.35 times as high.
    const double k = 1 + 0.35 * P.portrait;
    const double W = P.width, H = P.height;
    // Counts are set before any point buffer is fetched, because resizing `subpaths` can move them
    // and leave the references below dangling.
    ScenePaths::setSubpathCount(hood.path, 1);
    ScenePaths::setSubpathCount(shine.path, 1);
    ScenePaths::setSubpathCount(accent.path, 2);
    auto& body = ScenePaths::subpath(hood.path, 0, true);
    auto& gloss = ScenePaths::subpath(shine.path, 0, true);  // the street shine returns to its start
    auto& left = ScenePaths::subpath(accent.path, 0, true);
    auto& right = ScenePaths::subpath(accent.path, 1, true);
    if (theme_ == RacerTheme::street) {
        // `a` is the hood's height in the middle and `b` at the sides: 105 and 60 points for a
        // view 1000 tall with k = 1.
        const double a = 0.105 * H * k, b = 0.06 * H * k;
        body.emplace_back(0, 0);
        body.emplace_back(0, b);
        // quadTo starts from the last point, so the corner at (0, b) has to be there already.
        quadTo(body, {0.18 * W, a}, {0.5 * W, a});
        quadTo(body, {0.82 * W, a}, {W, b});
        body.emplace_back(W, 0);
        gloss.emplace_back(0.12 * W, 1.12 * b);
        quadTo(gloss, {0.25 * W, 0.97 * a}, {0.5 * W, 0.96 * a});
        quadTo(gloss, {0.75 * W, 0.97 * a}, {0.88 * W, 1.12 * b});
        quadTo(gloss, {0.72 * W, 0.84 * a}, {0.5 * W, 0.8 * a});
        quadTo(gloss, {0.28 * W, 0.84 * a}, {0.12 * W, 1.12 * b});
        const double top = 0.99 * a;
        // One stripe each side of the centre, mirrored by the sign and narrowing upwards. At W =
        // 1000 the right one runs from 512 to 550 at the foot and from 506 to 522 at the top.
        for (const double sign : {-1.0, 1.0}) {
            auto& stripe = sign < 0 ? left : right;
            stripe.emplace_back(0.5 * W + sign * 0.012 * W, 0);
            stripe.emplace_back(0.5 * W + sign * 0.05 * W, 0);
            stripe.emplace_back(0.5 * W + sign * 0.022 * W, top);
            stripe.emplace_back(0.5 * W + sign * 0.006 * W, top);
        }
    } else {
        // The other way round from the street hood: `a` is the height at the outer corners and `b`
        // that of the flat middle, 85 and 35 points for a view 1000 tall with k = 1.
        const double a = 0.085 * H * k, b = 0.035 * H * k;
        for (const QPointF p : {QPointF(0, 0), QPointF(0, a), QPointF(0.23 * W, b), QPointF(0.77 * W, b), QPointF(W, a),
                                QPointF(W, 0)})
            body.push_back(p);
        // Upper edge from left to right, then the lower edge back, so the closed outline is a band
        // that does not cross itself.
        for (const QPointF p : {QPointF(0, 0.86 * a), QPointF(0.23 * W, 0.82 * b), QPointF(0.77 * W, 0.82 * b),
                                QPointF(W, 0.86 * a), QPointF(W, 0.7 * a), QPointF(0.77 * W, 0.62 * b),
                                QPointF(0.23 * W, 0.62 * b), QPointF(0, 0.7 * a)})
            gloss.push_back(p);
        for (const QPointF p : {QPointF(0.04 * W, 0.62 * a), QPointF(0.21 * W, 0.52 * b), QPointF(0.21 * W, 0.3 * b),
                                QPointF(0.04 * W, 0.4 * a)})
            left.push_back(p);
        for (const QPointF p : {QPointF(0.96 * W, 0.62 * a), QPointF(0.79 * W, 0.52 * b), QPointF(0.79 * W, 0.3 * b),
                                QPointF(0.96 * W, 0.4 * a)})
            right.push_back(p);
    }
    // Two wedges rising to the lower corners, written as two triangles (the outline through
    // (0, 0), (W, 0), (W, 0.11·H), (0.5·W, 0), (0, 0.11·H) fills the same area).
    ScenePaths::setSubpathCount(glow.path, 2);
    auto& leftWedge = ScenePaths::subpath(glow.path, 0, true);
    for (const QPointF p : {QPointF(0, 0), QPointF(0.5 * W, 0), QPointF(0, 0.11 * H)}) leftWedge.push_back(p);
    auto& rightWedge = ScenePaths::subpath(glow.path, 1, true);
    for (const QPointF p : {QPointF(0.5 * W, 0), QPointF(W, 0), QPointF(W, 0.11 * H)}) rightWedge.push_back(p);
    glow.fill = themeColour();
    // Set after the fill, since assigning the theme colour replaces alpha as well. It goes from
    // 0.09 at rest to 0.23 at full drive.
    glow.fill.alpha = 0.09 + 0.14 * driveGlowLevel();
    // All four nodes take the same half of the shake, so the hood's parts stay together.
    for (SceneNode* node : {&hood, &shine, &accent, &glow}) node->position = QPointF(shakeX / 2, shakeY / 2);
}

}  // namespace RacerRendering
