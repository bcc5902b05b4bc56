#pragma once
// A purchase of race items kept under the command ID sent to the store until its outcome is
// known, so buying the same basket for the same racer again never charges twice. In memory
// only.

#include <cstdint>
#include <map>
#include <string>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PendingItemPurchase {
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid operationID;
    std::map<std::string, std::int64_t> basket;  // item ID → count

    friend bool operator==(const PendingItemPurchase&, const PendingItemPurchase&) = default;
};

}  // namespace RacerUI
