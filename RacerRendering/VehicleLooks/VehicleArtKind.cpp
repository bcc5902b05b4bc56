#include "RacerRendering/VehicleLooks/VehicleArtKind.h"

namespace RacerRendering {

namespace {
constexpr RavuzUzov::Json::EnumEntry<VehicleArtKind> kKindNames[] = {
    {VehicleArtKind::showroom, "showroom"},
    {VehicleArtKind::thumbnail, "thumbnail"},
    {VehicleArtKind::rear, "rear"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<VehicleArtKind>> rawValues(VehicleArtKind) { return kKindNames; }

std::string_view vehicleArtKindText(VehicleArtKind kind) {
    for (const auto& entry : kKindNames) {
        if (entry.value == kind) return entry.raw;
    }
    return "showroom";
}

std::optional<VehicleArtKind> vehicleArtKindFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<VehicleArtKind>(raw);
}

std::string_view cachePrefix(VehicleArtKind kind) {
    switch (kind) {
        case VehicleArtKind::showroom: return "VehicleShowroom-";
        case VehicleArtKind::thumbnail: return "VehicleThumb-";
        case VehicleArtKind::rear: return "PlayerRear-";
    }
    return "VehicleShowroom-";
}

std::string_view layoutWord(VehicleArtKind kind) { return kind == VehicleArtKind::rear ? "rear" : "showroom"; }

}  // namespace RacerRendering
