#pragma once
// The economy written straight to its JSON text, for the writer of a racer's stored state
// (see RacerStorage/Profile/ProfileStateText.h): its ledger holds a receipt for every
// recent purchase and reward. Each writes exactly `Json::dump(toJson(value))` and is kept
// in step with its type's `toJson`, member for member, beside it in the type's own file.

#include <string>

#include "RavuzUzov/Economy/EconomyReceipt.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RavuzUzov {

void appendEconomyText(std::string& out, const EconomyState& economy);
void appendEconomyReceiptText(std::string& out, const EconomyReceipt& receipt);
void appendUpgradeLevelsText(std::string& out, const UpgradeLevels& levels);

}  // namespace RavuzUzov
