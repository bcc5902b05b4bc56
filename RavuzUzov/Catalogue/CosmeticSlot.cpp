/*
 * Holds the names, the orderings and the grouping rules of the cosmetic slots, and sorts prices
 * into tiers. Two of the group tests compare enumerator positions, so the declared order of
 * CosmeticSlot is part of their logic.
 */
#include "RavuzUzov/Catalogue/CosmeticSlot.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

using S = CosmeticSlot;

std::span<const Json::EnumEntry<CosmeticSlot>> rawValues(CosmeticSlot) {
    // The returned span points into this table, so the table needs static storage; an ordinary
    // local array would be gone after the return.
    static constexpr Json::EnumEntry<CosmeticSlot> table[] = {
        {S::paint, "paint"},
        {S::stripe, "stripe"},
        {S::finish, "finish"},
        {S::decal, "decal"},
        {S::number, "number"},
        {S::plate, "plate"},
        {S::trail, "trail"},
        {S::trailStyle, "trailStyle"},
        {S::glow, "glow"},
        {S::horn, "horn"},
        {S::engine, "engine"},
        {S::bodyKit, "bodyKit"},
        {S::rims, "rims"},
        {S::frame, "frame"},
        {S::badge, "badge"},
        {S::launchBackdrop, "launchBackdrop"},
        {S::garageBackdrop, "garageBackdrop"},
        {S::cabinet, "cabinet"},
        {S::meter, "meter"},
        {S::keypad, "keypad"},
        {S::celebration, "celebration"},
        {S::helmet, "helmet"},
        {S::outfit, "outfit"}};
    return table;
}

const std::array<CosmeticSlot, 23> allCosmeticSlots = {
    S::paint, S::stripe, S::finish, S::decal, S::number, S::plate, S::trail, S::trailStyle,
    S::glow, S::horn, S::engine, S::bodyKit, S::rims, S::frame, S::badge, S::launchBackdrop,
    S::garageBackdrop, S::cabinet, S::meter, S::keypad, S::celebration, S::helmet, S::outfit};

namespace CosmeticSlots {

// Unlike the declared order, this one puts body kit and rims ahead of paint.
const std::array<CosmeticSlot, 13> vehicleSlots = {S::bodyKit, S::rims, S::paint, S::stripe, S::finish,
                                                   S::decal, S::number, S::plate, S::trail, S::trailStyle,
                                                   S::glow, S::horn, S::engine};
const std::array<CosmeticSlot, 10> driverAndRoomSlots = {S::helmet, S::outfit, S::frame, S::badge,
                                                         S::launchBackdrop, S::garageBackdrop, S::cabinet,
                                                         S::meter, S::keypad, S::celebration};

// Works by position: paint is 0 and rims is 12, so frame at 13 is the first slot to give false. A
// new vehicle slot has to be declared before rims, or this test misses it.
bool isVehicleSlot(CosmeticSlot slot) {
    return static_cast<int>(slot) <= static_cast<int>(S::rims);
}

bool isSound(CosmeticSlot slot) {
    return slot == S::horn || slot == S::engine;
}

bool usesColour(CosmeticSlot slot) {
    return slot == S::paint || slot == S::stripe || slot == S::trail || slot == S::glow;
}

// The range runs from frame (13) to keypad (19), the same seven slots for which colourCountRange
// gives a non-zero count. Keep the two in step.
bool usesPalette(CosmeticSlot slot) {
    return static_cast<int>(slot) >= static_cast<int>(S::frame) && static_cast<int>(slot) <= static_cast<int>(S::keypad);
}

std::string_view rawValue(CosmeticSlot slot) {
    return Json::rawValue(slot);
}

std::optional<CosmeticSlot> fromRawValue(std::string_view raw) {
    return Json::enumFromRaw<CosmeticSlot>(raw);
}

}  // namespace CosmeticSlots

// Both bounds are inclusive: 600 is everyday, 601 and 1500 are special, 1501 is superTier. Zero
// and negative prices count as everyday.
CosmeticPriceTier priceTier(std::int64_t forPrice) {
    if (forPrice <= 600) return CosmeticPriceTier::everyday;
    if (forPrice <= 1500) return CosmeticPriceTier::special;
    return CosmeticPriceTier::superTier;
}

}  // namespace RavuzUzov
