#pragma once
// A confirmed purchase of a look: the Customize hero's celebration. One per receipt.

#include <cstdint>
#include <string>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct CustomizeEvent {
    RavuzUzov::Uuid id;  // the receipt's command ID
    RavuzUzov::Uuid profileID;
    std::string title;
    std::int64_t pointsDelta = 0;  // points units, negative for a purchase

    friend bool operator==(const CustomizeEvent&, const CustomizeEvent&) = default;
};

}  // namespace RacerUI
