#pragma once
// What the vehicle side of the Customize tab shows: the cosmetics of one slot, or Shine.

#include <compare>
#include <string>

#include "RavuzUzov/Catalogue/CosmeticSlot.h"

namespace RacerUI {

struct CustomizeCategory {
    enum class Kind { slot = 0, shine = 1 };

    Kind kind = Kind::slot;
    RavuzUzov::CosmeticSlot slot = RavuzUzov::CosmeticSlot::paint;  // slot only

    static CustomizeCategory ofSlot(RavuzUzov::CosmeticSlot slot) { return {Kind::slot, slot}; }
    static CustomizeCategory shine() { return {Kind::shine, RavuzUzov::CosmeticSlot::paint}; }
    bool isShine() const { return kind == Kind::shine; }

    // The slot's raw value, or "shine".
    std::string id() const {
        return isShine() ? std::string("shine") : std::string(RavuzUzov::CosmeticSlots::rawValue(slot));
    }

    // Shine carries no slot: any two are equal.
    friend bool operator==(const CustomizeCategory& a, const CustomizeCategory& b) {
        return a.kind == b.kind && (a.isShine() || a.slot == b.slot);
    }
};

}  // namespace RacerUI
