#pragma once
// A vehicle's picture, or a symbol badge in the edition's accent when the application has no
// picture for it.

#include <optional>
#include <string>
#include <string_view>

#include <QImage>
#include <QString>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The art name a vehicle is drawn with: with `thumbnail`, "VehicleThumb-<id>" when that art
// exists; otherwise "VehicleShowroom-<id>" when it exists; none when neither does. A missing
// identifier stands for "balanced". Each name is probed once per process.
std::optional<QString> vehicleArtImageName(const std::optional<std::string>& vehicleID, bool thumbnail);

// The picture itself, as above.
std::optional<QImage> vehicleArtImage(const std::optional<std::string>& vehicleID, bool thumbnail);

// The badge symbol by edition and body class: street handling and the others "car.side.fill",
// rugged "suv.side.fill"; space handling a turning diamond, rugged a half shield, the others
// "airplane". A missing identifier stands for "balanced".
std::string_view vehicleFallbackSymbol(RavuzUzov::RacerTheme theme, const std::optional<std::string>& vehicleID);

// The badge: a circle in the accent at 18 % opacity, its symbol at 0.38 of the side, bold.
inline constexpr double vehicleBadgeFillOpacity = 0.18;
inline constexpr double vehicleBadgeSymbolScale = 0.38;

}  // namespace RacerUI
