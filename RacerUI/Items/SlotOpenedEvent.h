#pragma once
// More race-item slots opened in the racer's last settled race; the result card shows it.

#include <cstdint>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

// Qt's keyword macro `slots` would rewrite the member name below wherever a Qt header was read
// first; the declaration is read without it.
#pragma push_macro("slots")
#undef slots
struct SlotOpenedEvent {
    RavuzUzov::Uuid raceID;
    RavuzUzov::Uuid profileID;
    std::int64_t slots = 0;  // the open slots after the race

    friend bool operator==(const SlotOpenedEvent&, const SlotOpenedEvent&) = default;
};
#pragma pop_macro("slots")

}  // namespace RacerUI
