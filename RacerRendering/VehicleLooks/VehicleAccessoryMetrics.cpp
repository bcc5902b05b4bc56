#include "RacerRendering/VehicleLooks/VehicleAccessoryMetrics.h"

#include <map>

namespace RacerRendering::VehicleAccessoryMetrics {

namespace {

template <class T>
using Table = std::map<std::string, T, std::less<>>;

const Table<Mount>& mountTable() {
    static const Table<Mount> table = {
        {"street:balanced:showroom", {{0.108, 0.661}, {0.535, 0.744}}},
        {"street:speed:showroom", {{0.105, 0.69}, {0.467, 0.721}}},
        {"street:handling:showroom", {{0.11, 0.685}, {0.525, 0.751}}},
        {"street:rugged:showroom", {{0.098, 0.621}, {0.51, 0.691}}},
        {"street:pro-balanced:showroom", {{0.12, 0.675}, {0.55, 0.725}}},
        {"street:pro-speed:showroom", {{0.16, 0.64}, {0.47, 0.655}}},
        {"street:pro-handling:showroom", {{0.135, 0.71}, {0.5, 0.765}}},
        {"street:pro-rugged:showroom", {{0.165, 0.545}, {0.47, 0.59}}},
        {"street:legend-balanced:showroom", {{0.125, 0.69}, {0.47, 0.745}}},
        {"street:legend-speed:showroom", {{0.22, 0.63}, {0.43, 0.635}}},
        {"street:legend-handling:showroom", {{0.14, 0.71}, {0.48, 0.765}}},
        {"street:legend-rugged:showroom", {{0.16, 0.54}, {0.47, 0.575}}},
        {"street:balanced:rear", {{0.184, 0.765}, {0.816, 0.765}}},
        {"street:speed:rear", {{0.179, 0.765}, {0.821, 0.765}}},
        {"street:handling:rear", {{0.174, 0.772}, {0.826, 0.772}}},
        {"street:rugged:rear", {{0.285, 0.635}, {0.715, 0.635}}},
        {"street:pro-balanced:rear", {{0.13, 0.705}, {0.87, 0.705}}},
        {"street:pro-speed:rear", {{0.13, 0.735}, {0.87, 0.735}}},
        {"street:pro-handling:rear", {{0.13, 0.725}, {0.87, 0.725}}},
        {"street:pro-rugged:rear", {{0.22, 0.59}, {0.78, 0.59}}},
        {"street:legend-balanced:rear", {{0.15, 0.745}, {0.85, 0.745}}},
        {"street:legend-speed:rear", {{0.16, 0.74}, {0.84, 0.74}}},
        {"street:legend-handling:rear", {{0.16, 0.745}, {0.84, 0.745}}},
        {"street:legend-rugged:rear", {{0.24, 0.525}, {0.76, 0.525}}},
        {"space:balanced:showroom", {{0.133, 0.42}, {0.837, 0.639}}},
        {"space:speed:showroom", {{0.405, 0.355}, {0.85, 0.5}}},
        {"space:handling:showroom", {{0.125, 0.565}, {0.515, 0.69}}},
        {"space:rugged:showroom", {{0.216, 0.644}, {0.73, 0.635}}},
        {"space:pro-balanced:showroom", {{0.15, 0.49}, {0.8, 0.555}}},
        {"space:pro-speed:showroom", {{0.6, 0.385}, {0.84, 0.455}}},
        {"space:pro-handling:showroom", {{0.205, 0.6}, {0.52, 0.61}}},
        {"space:pro-rugged:showroom", {{0.15, 0.42}, {0.66, 0.605}}},
        {"space:legend-balanced:showroom", {{0.24, 0.385}, {0.7, 0.5}}},
        {"space:legend-speed:showroom", {{0.415, 0.47}, {0.63, 0.4}}},
        {"space:legend-handling:showroom", {{0.22, 0.62}, {0.56, 0.565}}},
        {"space:legend-rugged:showroom", {{0.17, 0.5}, {0.63, 0.555}}},
        {"space:balanced:rear", {{0.137, 0.567}, {0.863, 0.567}}},
        {"space:speed:rear", {{0.186, 0.596}, {0.814, 0.596}}},
        {"space:handling:rear", {{0.275, 0.573}, {0.725, 0.573}}},
        {"space:rugged:rear", {{0.18, 0.49}, {0.82, 0.49}}},
        {"space:pro-balanced:rear", {{0.1, 0.56}, {0.9, 0.56}}},
        {"space:pro-speed:rear", {{0.16, 0.69}, {0.84, 0.69}}},
        {"space:pro-handling:rear", {{0.35, 0.47}, {0.65, 0.47}}},
        {"space:pro-rugged:rear", {{0.13, 0.47}, {0.87, 0.47}}},
        {"space:legend-balanced:rear", {{0.24, 0.515}, {0.76, 0.515}}},
        {"space:legend-speed:rear", {{0.3, 0.56}, {0.7, 0.56}}},
        {"space:legend-handling:rear", {{0.36, 0.5}, {0.64, 0.5}}},
        {"space:legend-rugged:rear", {{0.16, 0.56}, {0.84, 0.56}}},
    };
    return table;
}

const Table<std::vector<Wheel>>& sideWheelTable() {
    static const Table<std::vector<Wheel>> table = {
        {"balanced", {{0.618, 0.646, 0.043, 0.086}, {0.879, 0.48, 0.028, 0.068}}},
        {"speed", {{0.569, 0.658, 0.03, 0.059}, {0.856, 0.462, 0.02, 0.044}}},
        {"handling", {{0.619, 0.669, 0.043, 0.075}, {0.879, 0.489, 0.027, 0.059}}},
        {"rugged", {{0.607, 0.691, 0.043, 0.07}, {0.872, 0.523, 0.029, 0.057}}},
        {"pro-balanced", {{0.628, 0.607, 0.04, 0.072}, {0.822, 0.487, 0.026, 0.058}}},
        {"pro-speed", {{0.547, 0.578, 0.03, 0.05}, {0.813, 0.46, 0.018, 0.036}}},
        {"pro-handling", {{0.607, 0.647, 0.04, 0.072}, {0.812, 0.552, 0.027, 0.062}}},
        {"pro-rugged", {{0.607, 0.645, 0.036, 0.062}, {0.835, 0.565, 0.027, 0.052}}},
        {"legend-balanced", {{0.578, 0.648, 0.036, 0.068}, {0.83, 0.5, 0.026, 0.062}}},
        {"legend-speed", {{0.487, 0.59, 0.022, 0.036}, {0.827, 0.468, 0.014, 0.034}}},
        {"legend-handling", {{0.625, 0.665, 0.036, 0.07}, {0.832, 0.555, 0.026, 0.062}}},
        {"legend-rugged", {{0.622, 0.672, 0.036, 0.07}, {0.83, 0.54, 0.026, 0.06}}},
    };
    return table;
}

constexpr double rearWheelRx = 0.0035;
constexpr double rearWheelRy = 0.025;

const Table<Point>& rearWheelTable() {
    static const Table<Point> table = {
        {"pro-balanced", {0.085, 0.62}},   {"pro-speed", {0.08, 0.64}},      {"pro-handling", {0.085, 0.63}},
        {"pro-rugged", {0.218, 0.665}},    {"legend-balanced", {0.065, 0.66}}, {"legend-speed", {0.07, 0.7}},
        {"legend-handling", {0.055, 0.66}}, {"legend-rugged", {0.115, 0.66}},
    };
    return table;
}

}  // namespace

std::optional<std::string> accessoryVehicleKey(RacerVehicleBody body, std::optional<std::string_view> vehicleID) {
    const std::string name(racerVehicleBodyText(body));
    const std::string key = vehicleID ? std::string(*vehicleID) : name;
    if (key == name || key == "pro-" + name || key == "legend-" + name) return key;
    return std::nullopt;
}

std::optional<Mount> mount(RavuzUzov::RacerTheme theme, std::string_view vehicleKey, VehicleArtKind kind) {
    std::string key = theme == RavuzUzov::RacerTheme::street ? "street:" : "space:";
    key += vehicleKey;
    key += ':';
    key += layoutWord(kind);
    const auto found = mountTable().find(key);
    if (found == mountTable().end()) return std::nullopt;
    return found->second;
}

std::vector<Wheel> wheels(RacerVehicleBody body, VehicleArtKind kind, std::optional<std::string_view> vehicleID) {
    const auto key = accessoryVehicleKey(body, vehicleID);
    if (!key) return {};
    if (kind != VehicleArtKind::rear) {
        const auto found = sideWheelTable().find(*key);
        return found == sideWheelTable().end() ? std::vector<Wheel>{} : found->second;
    }
    if (const auto found = rearWheelTable().find(*key); found != rearWheelTable().end()) {
        const Point p = found->second;
        return {{p.x, p.y, rearWheelRx, rearWheelRy}, {1 - p.x, p.y, rearWheelRx, rearWheelRy}};
    }
    if (body == RacerVehicleBody::rugged) {
        return {{0.238, 0.688, rearWheelRx, rearWheelRy}, {0.762, 0.688, rearWheelRx, rearWheelRy}};
    }
    return {{0.198, 0.782, rearWheelRx, rearWheelRy}, {0.802, 0.782, rearWheelRx, rearWheelRy}};
}

}  // namespace RacerRendering::VehicleAccessoryMetrics
