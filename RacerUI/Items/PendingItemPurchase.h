#pragma once
// An item purchase kept for retry.
// Stands in until the race items and pit stop screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct PendingItemPurchase {
    friend bool operator==(const PendingItemPurchase&, const PendingItemPurchase&) = default;
};

}  // namespace RacerUI
