#pragma once
// A cosmetic purchase kept for retry.
// Stands in until the looks screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct PendingCosmeticPurchase {
    friend bool operator==(const PendingCosmeticPurchase&, const PendingCosmeticPurchase&) = default;
};

}  // namespace RacerUI
