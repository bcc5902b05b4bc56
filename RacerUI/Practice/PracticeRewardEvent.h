#pragma once
// The reward of one solved problem. Its identity is the command ID of the receipt that
// paid it, so two rewards never share one.

#include <cstdint>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PracticeRewardEvent {
    RavuzUzov::Uuid id;
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid problemID;
    std::int64_t pointsUnits = 0;  // sixteenths of a coin
    std::int64_t chargeUnits = 0;  // race-meter charge
    bool filledMeter = false;      // this reward brought the meter to full

    friend bool operator==(const PracticeRewardEvent&, const PracticeRewardEvent&) = default;
};

}  // namespace RacerUI
