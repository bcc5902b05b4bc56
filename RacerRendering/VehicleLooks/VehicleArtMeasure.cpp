#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"

#include <cstddef>

namespace RacerRendering {

namespace {

using S = VehicleArtSpot;
using RavuzUzov::RacerTheme;

// Built-in positions per body (balanced, speed, handling, rugged); each pair gives the
// showroom and thumbnail value first and the rear value second.
struct BuiltIn {
    S decal[2];
    S number[2];
    double underglowY[2];  // street
    double underglowSize[2];
    S plate[2];
};

constexpr BuiltIn kStreet[] = {
    {{{0.74, 0.47, 0.085}, {0.32, 0.445, 0.07}}, {{0.2, 0.47, 0.075}, {0.68, 0.445, 0.07}}, {0.72, 0.79}, {0.84, 0.86},
     {{0.25, 0.655, 0.045}, {0.5, 0.615, 0.06}}},
    {{{0.8, 0.42, 0.075}, {0.3, 0.47, 0.06}}, {{0.66, 0.5, 0.06}, {0.7, 0.47, 0.06}}, {0.73, 0.78}, {0.84, 0.86},
     {{0.36, 0.71, 0.04}, {0.5, 0.625, 0.055}}},
    {{{0.77, 0.5, 0.085}, {0.32, 0.46, 0.07}}, {{0.2, 0.52, 0.075}, {0.68, 0.46, 0.07}}, {0.77, 0.8}, {0.84, 0.86},
     {{0.27, 0.69, 0.045}, {0.5, 0.625, 0.06}}},
    {{{0.79, 0.44, 0.085}, {0.31, 0.43, 0.07}}, {{0.24, 0.43, 0.07}, {0.69, 0.43, 0.07}}, {0.8, 0.82}, {0.84, 0.86},
     {{0.38, 0.625, 0.045}, {0.5, 0.52, 0.06}}},
};

constexpr BuiltIn kSpace[] = {
    {{{0.66, 0.6, 0.085}, {0.17, 0.575, 0.05}}, {{0.36, 0.58, 0.08}, {0.83, 0.575, 0.05}}, {0, 0}, {0, 0},
     {{0.3, 0.74, 0.04}, {0.5, 0.6, 0.032}}},
    {{{0.62, 0.47, 0.07}, {0.24, 0.585, 0.05}}, {{0.43, 0.6, 0.065}, {0.76, 0.585, 0.05}}, {0, 0}, {0, 0},
     {{0.3, 0.7, 0.035}, {0.5, 0.625, 0.032}}},
    {{{0.7, 0.36, 0.07}, {0.33, 0.34, 0.055}}, {{0.36, 0.73, 0.065}, {0.67, 0.34, 0.055}}, {0, 0}, {0, 0},
     {{0.5, 0.66, 0.04}, {0.5, 0.655, 0.03}}},
    {{{0.56, 0.56, 0.075}, {0.13, 0.4, 0.05}}, {{0.3, 0.52, 0.07}, {0.87, 0.4, 0.05}}, {0, 0}, {0, 0},
     {{0.4, 0.64, 0.04}, {0.5, 0.645, 0.028}}},
};

const std::vector<S>& spaceNozzles(RacerVehicleBody body, bool rear) {
    static const std::vector<S> table[4][2] = {
        {{{0.331, 0.386, 0.05}, {0.731, 0.495, 0.055}}, {{0.306, 0.593, 0.07}, {0.689, 0.594, 0.07}}},
        {{{0.558, 0.336, 0.035}, {0.772, 0.401, 0.035}, {0.817, 0.255, 0.035}},
         {{0.311, 0.667, 0.05}, {0.498, 0.686, 0.06}, {0.683, 0.668, 0.05}}},
        {{{0.509, 0.197, 0.04}, {0.204, 0.446, 0.04}, {0.786, 0.552, 0.04}, {0.492, 0.816, 0.04}},
         {{0.498, 0.2, 0.05}, {0.158, 0.519, 0.05}, {0.499, 0.561, 0.065}, {0.838, 0.519, 0.05}, {0.498, 0.836, 0.05}}},
        {{{0.3, 0.309, 0.045}, {0.699, 0.433, 0.045}, {0.762, 0.573, 0.045}},
         {{0.293, 0.481, 0.065}, {0.702, 0.481, 0.065}, {0.298, 0.671, 0.06}, {0.698, 0.671, 0.06}}},
    };
    return table[static_cast<std::size_t>(body)][rear ? 1 : 0];
}

const BuiltIn& builtIn(RacerTheme theme, RacerVehicleBody body) {
    const auto index = static_cast<std::size_t>(body);
    return theme == RacerTheme::street ? kStreet[index] : kSpace[index];
}

// The pose of a pro or legend vehicle ID, when its table has one.
std::optional<VehicleArtPose> poseFor(RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind,
                                      std::optional<std::string_view> vehicleID) {
    if (!vehicleID) return std::nullopt;
    if (vehicleID->starts_with("legend-")) return legendPose(theme, body, kind);
    if (vehicleID->starts_with("pro-")) return proPose(theme, body, kind);
    return std::nullopt;
}

}  // namespace

VehicleArtMeasure VehicleArtMeasure::of(RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind,
                                        std::optional<std::string_view> vehicleID) {
    if (auto pose = poseFor(theme, body, kind, vehicleID)) return std::move(pose->measure);
    const bool rear = kind == VehicleArtKind::rear;
    const int i = rear ? 1 : 0;
    const BuiltIn& values = builtIn(theme, body);
    if (theme == RacerTheme::street) {
        return {values.decal[i], values.number[i], {}, S{0.5, values.underglowY[i], values.underglowSize[i]}};
    }
    return {values.decal[i], values.number[i], spaceNozzles(body, rear), std::nullopt};
}

VehicleArtSpot plateSpot(RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind,
                         std::optional<std::string_view> vehicleID) {
    if (const auto pose = poseFor(theme, body, kind, vehicleID)) return pose->plate;
    return builtIn(theme, body).plate[kind == VehicleArtKind::rear ? 1 : 0];
}

}  // namespace RacerRendering
