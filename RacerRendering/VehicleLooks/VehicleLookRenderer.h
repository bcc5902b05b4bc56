#pragma once
// The look renderer's entry points on Qt pictures: painting a base vehicle picture in a
// paint job, dressing it with the rest of the look (Shine edge glow, body kit and rims,
// nozzle glows, gloss, decal, number, name plate) and keeping the results in memory.
// Pictures go in and out as 8-bit premultiplied RGBA in sRGB. Every request returns a
// picture: a step that gives nothing falls back to the best picture so far.

#include <cstddef>
#include <optional>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/VehicleLooks/FloatImage.h"
#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerRendering/VehicleLooks/VehicleArtKind.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering::VehicleLookRenderer {

// Conversions between Qt pictures and the float layer (components / 255, premultiplied).
FloatImage fromQImage(const QImage& image);
QImage toQImage(const FloatImage& image);

// The paint stage on a Qt picture; none for a null picture.
std::optional<QImage> renderPaint(const QImage& base, RavuzUzov::RacerTheme theme, VehicleArtKind kind,
                                  RacerVehicleBody body, const VehiclePaintJob& paintJob,
                                  std::optional<std::string_view> artID);

// The heavy font of numbers and plates (League Spartan ExtraBold, bundled), at a pixel size.
QFont heavyFont(double pixelSize);

// A gold (or rainbow) halo around the picture's silhouette, the picture's size; none for a
// null picture.
std::optional<QImage> edgeGlow(const QImage& picture, bool rainbow);
// A decal symbol from the symbol table at max(n, 8) × 0.82 pixels, tinted; none for a name
// the table does not know.
std::optional<QImage> symbolImage(std::string_view name, int pointSize, const QColor& colour);
// The number held to 0…99 in the heavy font, h = max(height, 8) pixels tall, its digits
// 0.1·h from the left and centred on their inked height; none when it would have no width.
std::optional<QImage> numberImage(long long number, int height, const QColor& colour);
// A name plate: a rounded rectangle with a soft shadow and an edge, the text in the heavy
// font shrunk in steps of 8 % until it fits its box (never to 4 pixels or below).
void drawPlate(QPainter& painter, const QString& text, RavuzUzov::RacerTheme theme, const QRectF& rect);
// The font size drawPlate settles on for a text in a box of that size.
double plateFontSize(const QString& text, const QSizeF& box);
// The ink of decals and numbers: dark on light paint (and on the space edition's white art
// without paint), light otherwise.
QColor inkColour(const RaceVehicleLook& look, RavuzUzov::RacerTheme theme);

// The dressing pass over a painted picture; none when no bitmap could be made.
std::optional<QImage> dress(const QImage& painted, RavuzUzov::RacerTheme theme, RacerVehicleBody body,
                            VehicleArtKind kind, const RaceVehicleLook& look, std::optional<std::string_view> artID);

// The body a picture's name ends in ("-balanced", "-speed", "-handling", "-rugged"), else balanced.
RacerVehicleBody bodyOfName(std::string_view name);
// "<name>|<edition>|<kind>|<paint job key>" and "dressed|<name>|<edition>|<kind>|<look art key>".
std::string paintedKey(std::string_view name, RavuzUzov::RacerTheme theme, VehicleArtKind kind, const VehiclePaintJob& job);
std::string dressedKey(std::string_view name, RavuzUzov::RacerTheme theme, VehicleArtKind kind, const RaceVehicleLook& look);

// The painted picture of a named base picture (cached; a plain paint job returns the base).
QImage paintedImage(const QImage& base, std::string_view name, RavuzUzov::RacerTheme theme, VehicleArtKind kind,
                    const VehiclePaintJob& paintJob);
// The picture in a look (cached under the dressed key; names beginning "Zero" come back
// untouched and are never cached).
QImage image(const QImage& base, std::string_view name, RavuzUzov::RacerTheme theme, RacerVehicleBody body,
             VehicleArtKind kind, const RaceVehicleLook& look);
// The same for rear art.
QImage rearImage(const QImage& base, std::string_view name, RavuzUzov::RacerTheme theme, RacerVehicleBody body,
                 const RaceVehicleLook& look);

// The picture cache (96 pictures, 256 MiB, least recently used first out).
std::size_t cachedPictureCount();
void clearPictureCache();
bool isCached(const std::string& key);

}  // namespace RacerRendering::VehicleLookRenderer
