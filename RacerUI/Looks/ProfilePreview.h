#pragma once
// A free try-on on the racer's own style: a cosmetic in one driver-and-room slot, or the
// slot tried empty.

#include <optional>
#include <string>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"

namespace RacerUI {

struct ProfilePreview {
    RavuzUzov::Uuid profileID;
    RavuzUzov::CosmeticSlot slot = RavuzUzov::CosmeticSlot::frame;
    std::optional<std::string> cosmeticID;  // none: the slot tried empty

    friend bool operator==(const ProfilePreview&, const ProfilePreview&) = default;
};

}  // namespace RacerUI
