#pragma once
// A confirmed purchase of race items: the pit stop's "In the pit!" and its announcement of
// the coins spent. One per receipt; a replay of the same receipt carries the same ID.

#include <cstdint>
#include <map>
#include <string>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct ItemPurchaseEvent {
    RavuzUzov::Uuid id;                         // the receipt's command ID
    RavuzUzov::Uuid profileID;
    std::map<std::string, std::int64_t> items;  // the receipt's item changes
    std::int64_t pointsDelta = 0;               // points units, negative for a purchase

    friend bool operator==(const ItemPurchaseEvent&, const ItemPurchaseEvent&) = default;
};

}  // namespace RacerUI
