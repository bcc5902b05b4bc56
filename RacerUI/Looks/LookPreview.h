#pragma once
// A free try-on on a vehicle: a cosmetic in a slot (or the slot tried empty), a racing
// number, or the next Shine level. It lives in memory only and counts only on the garage's
// Customize tab, for the racer and vehicle it was made for.

#include <cstdint>
#include <optional>
#include <string>

#include "RacerUI/Looks/CustomizeCategory.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct LookPreview {
    RavuzUzov::Uuid profileID;
    std::string vehicleID;
    CustomizeCategory category;
    std::optional<std::string> cosmeticID;  // none: the slot tried empty
    std::optional<std::int64_t> number;
    std::optional<std::int64_t> shineLevel;

    friend bool operator==(const LookPreview&, const LookPreview&) = default;
};

}  // namespace RacerUI
