#pragma once
// One numbered item slot of the showdown preview: open (with the item packed into it, or
// empty) or locked until the level that opens it.

#include <cstdint>
#include <optional>
#include <string>

namespace RacerUI {

struct PreviewItemSlot {
    std::int64_t index = 0;                   // 0-based slot number
    std::optional<std::string> itemID;        // open slots only
    std::optional<std::int64_t> unlockLevel;  // locked slots only, when a level opens them

    friend bool operator==(const PreviewItemSlot&, const PreviewItemSlot&) = default;
};

}  // namespace RacerUI
