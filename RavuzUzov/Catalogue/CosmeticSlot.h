#pragma once
// Where a cosmetic goes, and the price tier the looks screens badge it with.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class CosmeticSlot {
    paint, stripe, finish, decal, number, plate, trail, trailStyle, glow, horn, engine, bodyKit, rims,
    frame, badge, launchBackdrop, garageBackdrop, cabinet, meter, keypad, celebration, helmet, outfit
};

std::span<const Json::EnumEntry<CosmeticSlot>> rawValues(CosmeticSlot);

// All 23 slots in declared order.
extern const std::array<CosmeticSlot, 23> allCosmeticSlots;

namespace CosmeticSlots {
// The order in which the looks screens present the slots.
extern const std::array<CosmeticSlot, 13> vehicleSlots;
extern const std::array<CosmeticSlot, 10> driverAndRoomSlots;

bool isVehicleSlot(CosmeticSlot slot);
bool isSound(CosmeticSlot slot);
bool usesColour(CosmeticSlot slot);
bool usesPalette(CosmeticSlot slot);

std::string_view rawValue(CosmeticSlot slot);
std::optional<CosmeticSlot> fromRawValue(std::string_view raw);
}  // namespace CosmeticSlots

enum class CosmeticPriceTier { everyday = 1, special = 2, superTier = 3 };

// Compares by order, everyday lowest (the raw values rise with the order).
constexpr bool operator<(CosmeticPriceTier a, CosmeticPriceTier b) {
    return static_cast<int>(a) < static_cast<int>(b);
}

CosmeticPriceTier priceTier(std::int64_t forPrice);

}  // namespace RavuzUzov
