/*
 * Translates between QML's plain values and the typed C++ rules of the race views. Raw strings
 * become enums or optionals on the way in, and structs, symbols and colours become maps, strings
 * and QColor on the way out. The methods are const and keep nothing in the object, so QML may call
 * them in any order; the one thing kept between calls is the picture lookup used for the badges.
 * The map keys are a contract with the QML that reads them, so renaming one here means changing it
 * there too.
 */
#include "RacerUI/RaceViews/RaceViewRules.h"

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RaceViews/MiniTrack.h"
#include "RacerUI/RaceViews/RaceChrome.h"
#include "RacerUI/RaceViews/ResultArt.h"
#include "RacerUI/Kit/StatValueText.h"
#include "RacerUI/Kit/VersusBars.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

std::optional<RavuzUzov::VehicleCharacteristic> characteristic(const QString& raw) {
    // An unknown raw value yields an empty optional, which statName(), statSymbol() and
    // versusLabel() each turn into an empty string rather than an error.
    return RavuzUzov::Json::enumFromRaw<RavuzUzov::VehicleCharacteristic>(raw.toStdString());
}

std::optional<std::string> optionalID(const QString& id) {
    if (id.isEmpty()) return std::nullopt;
    return id.toStdString();
}

QString artSource(const std::optional<QString>& name) {
    // The prefix addresses a Qt Quick image provider registered under the id racerart; the
    // picture's name follows it. Without a name the result is an empty string, which tells QML to
    // draw its own fallback.
    return name ? QStringLiteral("image://racerart/") + *name : QString();
}

const ImagePresence& bundlePresence() {
    // Built on the first call and shared by the later ones. Being static, it also outlives the
    // call, so returning a reference is valid.
    static const ImagePresence presence = [](const QString& name) { return RacerRendering::bundleImageExists(name); };
    return presence;
}

}  // namespace

QString RaceViewRules::statName(const QString& stat) const {
    const auto c = characteristic(stat);
    return c ? qtText(characteristicLook(*c).name) : QString();
}

QString RaceViewRules::statSymbol(const QString& stat) const {
    const auto c = characteristic(stat);
    return c ? qtText(characteristicLook(*c).symbol) : QString();
}

QString RaceViewRules::statValueText(double value, const QString& vehicleID) const {
    // The RacerUI:: qualifier is needed: inside this method the plain name finds the member, which
    // hides the free function of the same name. The same holds for trophyStyleSymbol(),
    // cupTierColour() and zeroCupColours() below.
    return RacerUI::statValueText(value, optionalID(vehicleID));
}

QString RaceViewRules::versusLabel(const QString& stat, double you, double zero, const QString& youName,
                                   const QString& zeroName, const QString& youVehicleID,
                                   const QString& zeroVehicleID) const {
    const auto c = characteristic(stat);
    if (!c) return QString();
    // The two vehicle ids are converted separately, so one side may have a vehicle while the other
    // has none.
    return versusBarsLabel(*c, you, zero, youName, zeroName, optionalID(youVehicleID), optionalID(zeroVehicleID));
}

QString RaceViewRules::bubbleText(const QString& line) const { return speechBubbleText(line); }

QString RaceViewRules::bubbleLabel(const QString& line) const { return speechBubbleLabel(line); }

QVariantMap RaceViewRules::miniTrack(double width, double height, double progress, double rivalProgress) const {
    const auto g = miniTrackGeometry(width, height, progress, rivalProgress);
    // Points are flattened into separate x and y numbers, so QML binds to each coordinate
    // directly.
    return {{"laneOffset", g.laneOffset}, {"usableLength", g.usableLength}, {"playerX", g.player.x()},
            {"playerY", g.player.y()},    {"rivalX", g.rival.x()},          {"rivalY", g.rival.y()},
            {"flagX", g.finishFlag.x()},  {"flagY", g.finishFlag.y()}};
}

double RaceViewRules::ringWidth(double size) const { return markerRingWidth(size); }

QVariantMap RaceViewRules::visor(double side) const {
    const auto v = visorGeometry(side);
    return {{"glassX", v.glass.x()},          {"glassY", v.glass.y()},       {"glassWidth", v.glass.width()},
            {"glassHeight", v.glass.height()}, {"rimWidth", v.rimWidth},       {"eyesX", v.eyes.x()},
            {"eyesY", v.eyes.y()},             {"eyesWidth", v.eyes.width()}, {"eyesHeight", v.eyes.height()},
            {"glowRadius", v.glowRadius}};
}

QString RaceViewRules::vehicleBadgeSource(const QString& vehicleID) const {
    // The lookup receives the presence test along with the id, so it can check the bundle for a
    // picture before settling on a name.
    return artSource(vehicleBadgeImageName(vehicleID.toStdString(), bundlePresence()));
}

QString RaceViewRules::zeroMachineBadgeSource(const QString& bodyID) const {
    return artSource(zeroMachineBadgeImageName(bodyID.toStdString(), bundlePresence()));
}

double RaceViewRules::zeroFallbackMarkerSize(double width, double height) const {
    return zeroMachineFallbackMarkerSize(width, height);
}

QString RaceViewRules::vehicleGlyphShape(const QString& theme) const {
    // Only street gives the car; whatever else themeFromText() returns gives the rocket.
    return themeFromText(theme) == RavuzUzov::RacerTheme::street ? QStringLiteral("car") : QStringLiteral("rocket");
}

namespace {

RavuzUzov::CourseStyle styleOrMixed(const QString& raw) {
    // Unlike an unknown strength, an unknown style isn't reported as empty: it counts as mixed, so
    // a trophy still gets a picture name and a symbol.
    return RavuzUzov::Json::enumFromRaw<RavuzUzov::CourseStyle>(raw.toStdString()).value_or(RavuzUzov::CourseStyle::mixed);
}

}  // namespace

QVariantMap RaceViewRules::waiting(bool hasCapturedRace) const {
    const auto look = waitingLook(hasCapturedRace);
    return {{"title", look.title},
            {"titleSymbol", qtText(look.titleSymbol)},
            {"button", look.button},
            {"buttonSymbol", qtText(look.buttonSymbol)},
            {"buttonID", look.buttonID}};
}

QString RaceViewRules::trophyPictureName(const QString& style) const { return trophyImageName(styleOrMixed(style)); }

QString RaceViewRules::trophyStyleSymbol(const QString& style) const {
    return qtText(RacerUI::trophyStyleSymbol(styleOrMixed(style)));
}

double RaceViewRules::trophySide(double size, double minimumSize, double offeredWidth) const {
    // QML passes a plain number, so a negative one stands for no minimum: -1 makes the side simply
    // `size`. Zero is a real minimum and lets the trophy shrink with the offered width.
    return trophyArtSide(size, minimumSize < 0 ? std::nullopt : std::optional<double>(minimumSize), offeredWidth);
}

QString RaceViewRules::zeroCupPictureName(int tier) const { return zeroCupImageName(tier); }

QColor RaceViewRules::cupTierColour(int tier) const { return RacerUI::cupTierColour(tier).toQColor(); }

QVariantMap RaceViewRules::zeroCupColours(int tier, const QColor& multiply) const {
    // The channels are passed in the order red, green, blue, alpha, each from 0 to 1. Opaque white
    // therefore leaves the cup's colours unchanged.
    const auto c = RacerUI::zeroCupColours(tier, {multiply.redF(), multiply.greenF(), multiply.blueF(), multiply.alphaF()});
    return {{"top", c.top.toQColor()}, {"bottom", c.bottom.toQColor()}, {"mark", c.mark.toQColor()}};
}

QVariantMap RaceViewRules::burst(const QString& theme, double width, double height, double progress,
                                 bool reducedMotion) const {
    const auto b = celebrationBurst(width, height, progress, reducedMotion);
    // The accent depends only on the theme, so it is worked out once, before the loop. Gold and
    // cream are the same in every edition.
    const QColor accent = themeInk(themeFromText(theme)).toQColor();
    QVariantList particles;
    // Under reduced motion there are no particles, so QML gets an empty list along with a valid
    // radius, centre and glow.
    for (const auto& p : b.particles) {
        const QColor colour = p.colour == BurstColour::gold     ? Palette::gold.toQColor()
                              : p.colour == BurstColour::accent ? accent
                                                                : Palette::cream.toQColor();
        particles.push_back(QVariantMap{{"symbol", qtText(p.symbol)}, {"pointSize", p.pointSize}, {"colour", colour},
                                        {"x", p.centre.x()},        {"y", p.centre.y()},       {"opacity", p.opacity}});
    }
    return {{"radius", b.radius},
            {"centreX", b.centre.x()},
            {"centreY", b.centre.y()},
            {"glowOpacity", b.glowOpacity},
            {"particles", particles}};
}

}  // namespace RacerUI
