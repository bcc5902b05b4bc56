#pragma once
// The rule core's economy written straight to its JSON text, for the writer of a racer's
// stored state (see ProfileStateText.h): its ledger holds a receipt for every recent purchase
// and reward. Each writes exactly `Json::dump(toJson(value))`, member for member with its
// type's `toJson` in the rule core; the writer's tests and the profile_state fuzz target
// compare the two.

#include <string>

#include "RavuzUzov/Economy/EconomyReceipt.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RacerStorage {

void appendEconomyText(std::string& out, const RavuzUzov::EconomyState& economy);
void appendEconomyReceiptText(std::string& out, const RavuzUzov::EconomyReceipt& receipt);
void appendUpgradeLevelsText(std::string& out, const RavuzUzov::UpgradeLevels& levels);

}  // namespace RacerStorage
