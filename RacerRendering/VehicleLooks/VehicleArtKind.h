#pragma once
// The three kinds of vehicle picture: the large showroom view, the small thumbnail and the
// rear view raced in the scene.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerRendering {

enum class VehicleArtKind { showroom, thumbnail, rear };

inline constexpr std::array<VehicleArtKind, 3> allVehicleArtKinds{VehicleArtKind::showroom, VehicleArtKind::thumbnail,
                                                                  VehicleArtKind::rear};

// Raw values "showroom", "thumbnail", "rear".
std::span<const RavuzUzov::Json::EnumEntry<VehicleArtKind>> rawValues(VehicleArtKind);
std::string_view vehicleArtKindText(VehicleArtKind kind);
std::optional<VehicleArtKind> vehicleArtKindFromRaw(std::string_view raw);

// The name prefix of the player's vehicle pictures of a kind: "VehicleShowroom-",
// "VehicleThumb-", "PlayerRear-".
std::string_view cachePrefix(VehicleArtKind kind);

// The kind word of the pose, mount and measure tables: "rear" for rear, "showroom" for the
// showroom and the thumbnail, which share their positions.
std::string_view layoutWord(VehicleArtKind kind);

}  // namespace RacerRendering

template <>
struct std::hash<RacerRendering::VehicleArtKind> {
    std::size_t operator()(RacerRendering::VehicleArtKind kind) const noexcept {
        return std::hash<std::string_view>{}(RacerRendering::vehicleArtKindText(kind));
    }
};
