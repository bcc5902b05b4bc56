// The race look (veil, cover, glow and weather), road motes, sprays, speed streaks, the
// overtake and finish celebrations, and the item effects around the vehicles.
#include <cmath>
#include <numbers>

#include "RacerRendering/RaceArtwork/DrawnArt.h"
#include "RacerRendering/SpriteRaceRenderer/LayoutEasing.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerRendering/SpriteRaceRenderer/ScenePaths.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering {

using RavuzUzov::RacerTheme;

namespace {

using LayoutEasing::frac;

constexpr double pi = std::numbers::pi;
constexpr ArtColour standardCyan{0, 1, 1, 1};

// Alpha is fixed at 1; where a look colour carries a strength, as the glow does, the caller puts
// it in the node's alpha.
ArtColour fromLook(const LookColour& c) { return {c.red, c.green, c.blue, 1}; }

// The roughness of the section at track distance g; 0 off the track.
double roughnessAt(const RaceTrack& track, double g) {
    // Written as a negated range so that a NaN distance also gives 0, and sectionIndex is asked
    // only for a distance on the track.
    if (!(g >= 0 && g < track.length) || track.sections.empty()) return 0;
    return track.sections[track.sectionIndex(g)].roughness;
}

// Looks whose particles travel; layoutLookOverlays hides them under reduced motion, while other
// looks keep theirs, frozen.
bool movingWeather(RaceLook look) {
    return look == RaceLook::ionStorm || look == RaceLook::rain || look == RaceLook::snow;
}
bool skyBandWeather(RaceLook look) { return look == RaceLook::night || look == RaceLook::nebula; }

}  // namespace

// Sets what depends on the setup alone; layoutLookOverlays adds size, place and mote motion per
// layout. It runs again after each setup change, so every property that differs between looks is
// written for all looks.
void PerspectiveRaceScene::applyRaceLook() {
    const RaceLook look = setup_.look;
    SceneNode& veil = at(n_.lookVeil);
    veil.colour = fromLook(RaceLooks::tint(look, theme_));
    veil.colourBlend = 1;
    veil.hidden = look == RaceLook::day;
    SceneNode& cover = at(n_.lookCover);
    cover.colour = {1, 1, 1, 1};
    cover.alpha = look == RaceLook::snow ? 0.3 : 0;
    cover.hidden = look != RaceLook::snow;
    SceneNode& glow = at(n_.lookGlow);
    const LookColour glowColour = RaceLooks::glow(look);
    glow.colour = fromLook(glowColour);
    glow.alpha = glowColour.alpha;
    glow.hidden = !(glowColour.alpha > 0);
    const QImage streak = streakTexture();
    for (std::size_t i = 0; i < n_.weather.size(); ++i) {
        SceneNode& sprite = at(n_.weather[i]);
        sprite.texture = look == RaceLook::rain ? streak : dotTexture_;
        ArtColour colour = fromLook(RaceLooks::moteTint(look));
        // Odd nebula motes take a second colour, so the two colours alternate through the pool.
        if (look == RaceLook::nebula && i % 2 == 1) colour = {1.0, 0.5, 0.62, 1};
        sprite.colour = colour;
        sprite.blend = look == RaceLook::ionStorm || look == RaceLook::nebula ? SceneBlend::additive : SceneBlend::normal;
        // The small step per index gives each mote its own depth. Over 56 motes it adds at most
        // 0.055, so the sky looks stay just above the glow at -58 and the others below the hood
        // parts near 500.
        sprite.z = (skyBandWeather(look) ? -57 : 490) + 0.001 * double(i);
        // Stays hidden until layoutLookOverlays places it, so no mote shows at a position left
        // from the previous look.
        sprite.hidden = true;
    }
}

// The y axis points up and horizon is a height above the bottom edge, so the sky runs from horizon
// to H and the snow cover fills the ground below.
void PerspectiveRaceScene::layoutLookOverlays(double W, double H, double horizon) {
    SceneNode& veil = at(n_.lookVeil);
    veil.position = QPointF(0, 0);
    veil.width = W;
    veil.height = H;
    SceneNode& cover = at(n_.lookCover);
    cover.position = QPointF(0, 0);
    cover.width = W;
    cover.height = std::max(horizon, 0.0);
    SceneNode& glow = at(n_.lookGlow);
    // With H 768 and the horizon at 468 the glow is 240 high and, being anchored at its bottom,
    // reaches from 48 below the horizon to 192 above it. The floor of 1 keeps a height when the
    // horizon is at or above the top.
    const double gh = std::max(0.8 * (H - horizon), 1.0);
    glow.width = W;
    glow.height = gh;
    glow.position = QPointF(W / 2, horizon - 0.2 * gh);

    const RaceLook look = setup_.look;
    const bool rm = options_.reducedMotion;
    // A negative count must become 0 before the cast, or it would turn into a huge unsigned
    // number.
    const auto n = std::size_t(std::max(RaceLooks::moteCount(look), 0));
    const double tau = rm ? 0 : presentedFrame_.elapsed;
    for (std::size_t i = 0; i < n_.weather.size(); ++i) {
        SceneNode& sprite = at(n_.weather[i]);
        if (i >= n || (rm && movingWeather(look))) {
            sprite.hidden = true;
            continue;
        }
        const WeatherMote mote = RaceLooks::mote(int(i), look, tau);
        sprite.hidden = !(mote.alpha > 0);
        if (sprite.hidden) continue;
        // Sky looks map a mote y of 0.62 to 1 onto the lower 95% of the sky: 0.81 gives half of
        // that, 47.5% of the sky's height above the horizon. Other looks use the whole view.
        const double y = skyBandWeather(look) ? (mote.y - 0.62) / 0.38 * (H - horizon) * 0.95 + horizon : mote.y * H;
        sprite.position = QPointF(mote.x * W, y);
        sprite.alpha = mote.alpha;
        sprite.rotation = mote.rotation;
        // Mote sizes are meant for a view 390 wide and grow with it, so they double at 780.
        sprite.width = mote.size * W / 390;
        sprite.height = look == RaceLook::rain ? std::max(1.6 * W / 390, 1.2) : sprite.width;
    }
}

// Motes are fixed to the track on a loop 280 long, 6.3 apart, so they come nearer as the player
// advances and wrap to the far end. Offsets, sizes and colours derive from the index, which keeps
// a mote's look steady between frames.
void PerspectiveRaceScene::layoutMotes(const PerspectiveProjection& P) {
    const RaceFrame& f = presentedFrame_;
    const bool street = theme_ == RacerTheme::street;
    // The camera's own track distance, so rig_ must already be set for this frame.
    const double c = f.playerDistance - rig_.back;
    const double phase = std::fmod(f.playerDistance, 280.0);
    for (std::size_t index = 0; index < n_.motes.size(); ++index) {
        SceneNode& mote = at(n_.motes[index]);
        const double i = double(index);
        // Adding 280 keeps the argument positive for a player distance of zero or more. Mote 10 at
        // player distance 300 has phase 20: 63 + 280 - 20 = 323, which wraps to 43 ahead.
        const double d = std::fmod(6.3 * i + 280 - phase, 280.0);
        const double r = roughnessAt(setup_.track, c + d);
        const double side = index % 2 == 1 ? 1 : -1;
        // Motes nearer than 4 are dropped. The street shows dust only where the road is rough,
        // whereas space has motes everywhere and picks rocks or dots by roughness.
        mote.hidden = !(d >= 4) || options_.reducedMotion || (street && !(r > 0.02));
        if (mote.hidden) continue;
        const double s = P.scale(d);
        if (street) {
            mote.texture = dotTexture_;
            mote.position = ground(P, (1.05 * double(index % 7) + 0.4) * side, 0.22 * double(index % 3) - 1.45, d);
            mote.colour = {0.86, 0.72, 0.52, 1};
            mote.rotation = 0;
            // The size follows the projection's scale at d, with a cap so that a near mote cannot
            // fill the view.
            const double L = std::min((0.3 * double(index % 4) + 0.7) * s, 140.0);
            mote.width = 1.6 * L;
            mote.height = L;
            mote.alpha = 0.42 * r;
        } else if (r > 0) {
            mote.texture = rockTexture_;
            mote.position = ground(P, (1.4 * double(index % 9) + 1.5) * side, 0.8 * double(index % 11) - 3, d);
            mote.colour = index % 3 == 0 ? ArtColour{0.95, 0.88, 0.8, 1} : ArtColour{0.78, 0.72, 0.68, 1};
            // Spin speed runs from 0.8 to 2 radians a second by index, and the 1.7 step starts
            // each rock at a different angle.
            mote.rotation = (0.4 * double(index % 4) + 0.8) * f.elapsed + 1.7 * i;
            const double M = std::min((0.12 * double(index % 5) + 0.35) * s, 60.0);
            mote.width = M;
            mote.height = 0.8 * M;
            mote.alpha = 0.9 * r;
        } else {
            mote.texture = dotTexture_;
            // On smooth stretches the dots begin 6 units to the side, farther out than the rocks,
            // which begin at 1.5.
            mote.position = ground(P, (1.8 * double(index % 7) + 6) * side, double(index % 11) - 3, d);
            mote.colour = FixedColours::cyan;
            mote.rotation = 0;
            mote.width = mote.height = std::min(0.08 * s, 10.0);
            mote.alpha = 0.6;
        }
        mote.z = depthOrder(d) + 0.2;
    }
}

// Sprays are a looping effect computed from elapsed time and index, with no stored particle state.
// They need a rough frame and some speed, and the street's chase view has none.
void PerspectiveRaceScene::layoutSprays(double W, double H, double horizon) {
    const RaceFrame& f = presentedFrame_;
    const bool street = theme_ == RacerTheme::street;
    const bool off = options_.reducedMotion || f.roughness < 0.03 || f.speed < 1 ||
                     (street && setup_.camera == RaceCameraMode::chase);
    const double m = std::min(W, H);
    const double t = f.elapsed;
    for (std::size_t index = 0; index < n_.sprays.size(); ++index) {
        SceneNode& spray = at(n_.sprays[index]);
        spray.hidden = off;
        if (off) continue;
        const double i = double(index);
        // Each spray runs its own 0 to 1 cycle, 1.6 times a second on the street. Spray 3 at one
        // second: 0.87 + 1.6 = 2.47, so it is at 0.47.
        const double ph = frac(0.29 * i + (street ? 1.6 : 1.1) * t);
        spray.z = 440;
        if (street) {
            // Dust starts 0.3 to 0.36 of the width from the centre and drifts 0.22 further out,
            // alternating sides, while its alpha falls to zero before the cycle restarts.
            const double reach = (double(index % 3) * 0.03 + 0.22 * ph + 0.3) * W;
            spray.position = QPointF(index % 2 == 0 ? W / 2 - reach : W / 2 + reach, (0.12 * ph + 0.05) * H);
            const double h = (0.09 * ph + 0.05) * H;
            spray.width = 1.5 * h;
            spray.height = h;
            spray.colour = {0.84, 0.7, 0.5, 1};
            spray.rotation = 0;
            spray.alpha = (1 - ph) * 0.42 * f.roughness;
        } else {
            // A turn of 2.399 radians, about 137 degrees, between neighbours scatters the rocks
            // around the horizon point.
            const double theta = 2.399 * i + 0.4;
            const double rho = (0.9 * ph + 0.12) * m * 0.6;
            spray.position = QPointF(W / 2 + rho * std::cos(theta), horizon + 0.7 * rho * std::sin(theta));
            // The squared term makes growth speed up, from 0.008 to 0.058 of the height, as if the
            // rock were approaching.
            const double A = (0.05 * ph * ph + 0.008) * H;
            spray.width = A;
            spray.height = 0.8 * A;
            spray.rotation = (double(index % 3) + 1.5) * t + theta;
            spray.colour = index % 3 == 0 ? ArtColour{0.95, 0.88, 0.8, 1} : ArtColour{0.74, 0.69, 0.66, 1};
            // Fading in over the first third of the cycle keeps a rock from popping up near the
            // centre.
            spray.alpha = (1 - 0.4 * ph) * std::min(3 * ph, 1.0) * f.roughness;
        }
    }
}

void PerspectiveRaceScene::layoutStreaks(double W, double H, double horizon) {
    const auto& items = options_.activeItems;
    const bool boosted = items.contains(RaceItemEffect::booster) || items.contains(RaceItemEffect::rocketStart);
    // An active booster or rocket start guarantees a level of 0.65 even when the drive glow is
    // lower.
    const double level = std::max(driveGlowLevel(), boosted ? 0.65 : 0.0);
    const bool off = level < 0.02 || options_.reducedMotion;
    // Slightly over half the diagonal: a 1024 × 768 view has a diagonal of 1280 and gives 704.
    const double R = 0.55 * std::sqrt(W * W + H * H);
    const double thickness = std::max(0.008 * H, 2.0);
    const double n = double(n_.streaks.size());
    for (std::size_t index = 0; index < n_.streaks.size(); ++index) {
        SceneNode& streak = at(n_.streaks[index]);
        streak.hidden = off;
        if (off) continue;
        const double i = double(index);
        // Even spacing around the circle; the 0.21 offset keeps any of the 14 streaks from lying
        // exactly level.
        const double theta = 2 * pi * i / n + 0.21;
        const double ph = frac(0.618 * i + 1.8 * presentedFrame_.elapsed);
        const double rho = (0.85 * ph + 0.15) * R;
        streak.position = QPointF(W / 2 + rho * std::cos(theta), horizon + rho * std::sin(theta));
        streak.width = (0.2 * ph + 0.06) * R;
        streak.height = thickness;
        streak.rotation = theta;
        streak.colour = index % 3 == 0 ? themeColour() : FixedColours::cream;
        // The sine is zero at both ends of the cycle, which hides the jump from the outer end back
        // to the start. Halfway, at level 0.65, the alpha is 0.52.
        streak.alpha = 0.8 * level * std::sin(pi * ph);
        streak.z = 450;
    }
}

void PerspectiveRaceScene::layoutOvertake(double W, double H) {
    const RaceFrame& f = presentedFrame_;
    SceneNode& flash = at(n_.passFlash);
    const auto hideLines = [&] {
        for (const NodeId id : n_.passLines) at(id).hidden = true;
    };
    if (!f.lastLeadChange) {
        flash.hidden = true;
        hideLines();
        return;
    }
    const double age = f.elapsed - f.lastLeadChange->time;
    // A negative age, from a clock set before the lead change, counts as inactive. Reaching the
    // finish ends the effect early.
    const bool active = age >= 0 && age < 0.9 && !playerFinished();
    flash.hidden = !active;
    // Reduced motion drops the moving lines but keeps the fading flash.
    if (!active || options_.reducedMotion) hideLines();
    if (!active) return;
    const bool tookLead = f.lastLeadChange->leader == RaceLead::ahead;
    const ArtColour colour = tookLead ? themeColour() : FixedColours::violet;
    // Squared below, so the flash fades fast at first: at age 0.45 this is 0.5 and the alpha is
    // 0.15.
    const double o = 1 - age / 0.9;
    flash.colour = colour;
    // The flash is anchored at its right edge, so x = W sets it against the right side of the
    // view.
    flash.position = QPointF(W, 0.45 * H);
    flash.width = 0.3 * W;
    flash.height = 0.8 * H;
    flash.alpha = 0.6 * o * o;
    if (options_.reducedMotion) return;
    const double u = age / 0.65;
    const double thickness = std::max(0.006 * H, 2.0);
    const double tilt = tookLead ? -0.35 : 0.35;
    const double n = double(n_.passLines.size());
    for (std::size_t index = 0; index < n_.passLines.size(); ++index) {
        SceneNode& line = at(n_.passLines[index]);
        // Runs from 0 for the first line to 1 for the last, so the pool needs at least two lines
        // to avoid dividing by zero.
        const double e = double(index) / (n - 1);
        // Each line starts a little after the one before. The last is done when u reaches 1.25, at
        // age 0.81, inside the 0.9 window.
        const double q = std::clamp(u - 0.25 * e, 0.0, 1.0);
        // Lines sweep to the right when the player takes the lead and to the left when the rival
        // does.
        const double p = tookLead ? q : 1 - q;
        line.hidden = false;
        line.position = QPointF((0.62 * p + 0.52) * W, (0.38 * e + 0.3) * H);
        line.width = (0.22 * q + 0.16) * W;
        line.height = thickness;
        line.rotation = (e - 0.5) * tilt;
        line.colour = index % 2 == 0 ? colour : FixedColours::cream;
        // Lines still waiting or already done sit at q 0 or 1, where the sine makes them
        // invisible.
        line.alpha = 0.85 * std::sin(pi * q);
        line.z = 456;
    }
}

void PerspectiveRaceScene::layoutFinishCelebration(double W, double H) {
    const RaceFrame& f = presentedFrame_;
    // Without a finite finish time this becomes minus infinity, so every window test below fails.
    const double since = std::isfinite(f.playerFinishTime) ? f.elapsed - f.playerFinishTime
                                                            : -std::numeric_limits<double>::infinity();
    const bool window = since >= 0 && since < 2.4;
    // The flash lasts 0.7 seconds, the confetti the whole 2.4.
    const double level = window ? std::max(1 - since / 0.7, 0.0) : 0;
    SceneNode& flash = at(n_.finishFlash);
    flash.hidden = !(level > 0);
    if (!flash.hidden) {
        ScenePaths::setSubpathCount(flash.path, 1);
        auto& rect = ScenePaths::subpath(flash.path, 0, true);
        for (const QPointF p : {QPointF(0, 0), QPointF(W, 0), QPointF(W, H), QPointF(0, H)}) rect.push_back(p);
        flash.fill = FixedColours::cream;
        flash.fill.alpha = 0.28 * level;
        flash.position = QPointF();
    }
    // The flash appears at any finish; confetti is withheld when the player ends behind.
    const bool confetti = window && !options_.reducedMotion && f.lead != RaceLead::behind;
    for (std::size_t index = 0; index < n_.confetti.size(); ++index) {
        SceneNode& chip = at(n_.confetti[index]);
        chip.hidden = !confetti;
        if (!confetti) continue;
        // Seeding from the index alone gives a chip the same random numbers each frame, so its
        // path is a plain function of the time since the finish.
        std::uint64_t state = 0xC0DEF1A6ull + index;
        // Dropping 11 bits leaves 53, which scaled by 2^-53 gives an exact double from 0 up to but
        // not including 1.
        const auto u = [&] { return double(RavuzUzov::splitMix64Next(state) >> 11) * 0x1p-53; };
        // Separate initialisers run in order; drawing these inside one call's arguments would
        // leave their order open and could change the paths.
        const double u1 = u(), u2 = u(), u3 = u(), u4 = u();
        // Chips rise from 0.58 H and fall under a squared term. Even one with the greatest upward
        // speed, 0.8 H, is at 0.58 + 1.92 - 2.592 = -0.092 H after 2.4 seconds, below the view.
        chip.position = QPointF((0.6 * u1 + 0.2) * W + (u2 - 0.5) * 0.55 * W * since,
                                0.58 * H + (0.45 * u3 + 0.35) * H * since - 0.45 * H * since * since);
        chip.rotation = double(index) + (u4 - 0.5) * 14 * since;
        chip.width = 0.022 * H;
        chip.height = 0.62 * 0.022 * H;
        chip.colour = index % 3 == 0 ? FixedColours::amber : index % 3 == 1 ? FixedColours::cream : themeColour();
        // The fade takes the last 0.9 seconds, reaching zero just as the window closes.
        chip.alpha = since < 1.5 ? 1.0 : 1 - (since - 1.5) / 0.9;
        chip.z = 460;
    }
}

void PerspectiveRaceScene::layoutItemEffects(const PerspectiveProjection& P) {
    const auto& items = options_.activeItems;
    const bool street = theme_ == RacerTheme::street;
    const bool chase = setup_.camera == RaceCameraMode::chase;
    const bool rm = options_.reducedMotion;
    const double tau = rm ? 0 : presentedFrame_.elapsed;
    const double t = presentedFrame_.elapsed;
    const double W = P.width, H = P.height;
    double w = 0, cx = 0, cyCentre = 0;
    if (chase) {
        const SceneNode& player = node(n_.player);
        w = player.width;
        // The vehicles are in the world layer and the effects in the scene layer, so the world's
        // shake is added to keep them together.
        cx = player.position.x() + worldPosition_.x();
        cyCentre = player.position.y() + worldPosition_.y();
    } else {
        // The first-person view has no player car to follow, so the effects use a nominal width
        // low in the middle: 230.4 in a 1024 × 768 view.
        w = std::min(0.4 * W, 0.3 * H);
        cx = 0.5 * W;
        cyCentre = 0.18 * H;
    }
    // The street car is anchored near its foot, so shield and stars are lifted to its middle; the
    // space craft is already anchored there.
    const double cy = street && chase ? cyCentre + 0.3 * w : cyCentre;
    // Swings between 0.95 and 1.05; with tau at 0 under reduced motion it is exactly 1.
    const double pulse = 1 + 0.05 * std::sin(8 * tau);

    SceneNode& shield = at(n_.itemShield);
    shield.hidden = !items.contains(RaceItemEffect::shield);
    if (!shield.hidden) {
        ScenePaths::setSubpathCount(shield.path, 1);
        ScenePaths::ellipse(ScenePaths::subpath(shield.path, 0, true), -0.7 * w, -0.58 * w, 1.4 * w, 1.3 * w);
        shield.position = QPointF(cx, cy);
        shield.xScale = shield.yScale = pulse;
        shield.stroke = standardCyan;
        shield.fill = {0, 1, 1, 0.12};
        shield.lineWidth = 3;
        shield.glowWidth = rm ? 0 : 5;
    }
    SceneNode& grip = at(n_.itemGrip);
    grip.hidden = !items.contains(RaceItemEffect::grip);
    if (!grip.hidden) {
        ScenePaths::setSubpathCount(grip.path, 1);
        ScenePaths::ellipse(ScenePaths::subpath(grip.path, 0, true), -0.66 * w, -0.12 * w, 1.32 * w, 0.32 * w);
        // The space craft's centre is the anchor, so the ring moves down to sit beneath it.
        grip.position = street ? QPointF(cx, cyCentre) : QPointF(cx, cyCentre - 0.32 * w);
        grip.stroke = themeColour();
        grip.fill = themeColour();
        // Must follow the colour copy, which brings its own alpha.
        grip.fill.alpha = 0.15;
        grip.lineWidth = 4;
        grip.glowWidth = rm ? 0 : 4;
        grip.xScale = grip.yScale = pulse;
    }
    const bool flames = items.contains(RaceItemEffect::booster) || items.contains(RaceItemEffect::rocketStart);
    for (std::size_t i = 0; i < n_.itemFlames.size(); ++i) {
        SceneNode& flame = at(n_.itemFlames[i]);
        flame.hidden = !flames;
        if (!flames) continue;
        const double B = std::max(0.12 * w, 5.0);
        // The offset of 2 radians keeps the two flames from flickering in step.
        const double flicker = rm ? 1 : 1 + 0.15 * std::sin(2 * double(i) + 23 * t);
        const double length = std::min(0.12 * H, 0.85 * w) * flicker;
        ScenePaths::setSubpathCount(flame.path, 1);
        auto& points = ScenePaths::subpath(flame.path, 0, true);
        points.emplace_back(-B, 0);
        // Two curves meet at a tip below the origin, so the flame points down the screen from its
        // base.
        ScenePaths::quadTo(points, {-1.4 * B, -length / 2}, {0, -length});
        ScenePaths::quadTo(points, {1.4 * B, -length / 2}, {B, 0});
        const double y = street ? cyCentre : cyCentre - 0.22 * w;
        flame.position = QPointF(i == 0 ? cx - 0.24 * w : cx + 0.24 * w, y);
        flame.fill = FixedColours::amber;
        flame.stroke = FixedColours::cream;
        flame.lineWidth = 2;
        flame.glowWidth = rm ? 0 : 5;
    }
    const bool lucky = items.contains(RaceItemEffect::luckyCharm);
    for (std::size_t k = 0; k < n_.itemStars.size(); ++k) {
        SceneNode& star = at(n_.itemStars[k]);
        star.hidden = !lucky;
        if (!lucky) continue;
        const double R = std::max(0.055 * w, 4.0);
        ScenePaths::setSubpathCount(star.path, 1);
        auto& points = ScenePaths::subpath(star.path, 0, true);
        for (int j = 0; j < 8; ++j) {
            // Eight points at 45 degree steps, alternating between the full and 0.28 radius, draw
            // a four-pointed star.
            const double radius = j % 2 == 0 ? R : 0.28 * R;
            points.emplace_back(radius * std::cos(j * pi / 4), radius * std::sin(j * pi / 4));
        }
        // Steps of 60 degrees spread six stars evenly round the orbit; one turn takes about 7.9
        // seconds.
        const double theta = double(k) * pi / 3 + 0.8 * tau;
        star.position = QPointF(cx + 0.65 * w * std::cos(theta), cy + 0.55 * w * std::sin(theta));
        star.fill = FixedColours::amber;
        star.stroke = FixedColours::cream;
        star.lineWidth = 1;
    }
    const SceneNode& rival = node(n_.rival);
    // Bubbles cling to the rival, so they vanish with it, also when it has faded below 0.05.
    const bool bubbles = items.contains(RaceItemEffect::bubbleBlaster) && !rival.hidden && rival.alpha >= 0.05;
    const double rx = rival.position.x() + worldPosition_.x(), ry = rival.position.y() + worldPosition_.y();
    const double rw = rival.width;
    const double n = double(n_.itemBubbles.size());
    for (std::size_t i = 0; i < n_.itemBubbles.size(); ++i) {
        SceneNode& bubble = at(n_.itemBubbles[i]);
        bubble.hidden = !bubbles;
        if (!bubbles) continue;
        // Phases are spread evenly over the pool, so under reduced motion the bubbles stand still
        // at different heights.
        const double ph = frac(double(i) / n + 0.65 * tau);
        const double r = std::max((0.04 * std::sin(2 * double(i)) + 0.09) * rw, 4.0);
        ScenePaths::setSubpathCount(bubble.path, 1);
        ScenePaths::ellipse(ScenePaths::subpath(bubble.path, 0, true), -r, -r, 2 * r, 2 * r);
        // A bubble climbs one rival width per cycle, from 0.2 below the anchor; the street adds
        // 0.3 for its low anchor.
        bubble.position = QPointF(rx + 0.65 * rw * std::sin(2.4 * double(i)), ry + (ph - 0.2 + (street ? 0.3 : 0)) * rw);
        bubble.stroke = {0, 1, 1, 0.9};
        bubble.fill = {0, 1, 1, 0.16};
        bubble.lineWidth = 2;
        bubble.alpha = 0.9 - 0.4 * ph;
    }
}

}  // namespace RacerRendering
