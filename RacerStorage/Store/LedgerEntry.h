#pragma once
// One applied command in a profile's ledger: the receipt that a command sent again under
// the same command id gets back, and the evidence the store uses to tell whether the
// command still counts for the profile's head.

#include <optional>

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct LedgerEntry {
    RavuzUzov::Uuid profileID;
    MutationReceipt receipt;
    // The lineage id of the profile's head when the command was recorded.
    std::optional<RavuzUzov::Uuid> lineage;
    // The revision whose presence in the head's history shows that the command still
    // counts; when absent, the receipt's own revision stands in.
    std::optional<RavuzUzov::Uuid> witness;

    friend bool operator==(const LedgerEntry&, const LedgerEntry&) = default;
};

}  // namespace RacerStorage
