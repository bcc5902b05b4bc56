#pragma once
// The item purchase moment the pit stop shows.
// Stands in until the race items and pit stop screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct ItemPurchaseEvent {
    friend bool operator==(const ItemPurchaseEvent&, const ItemPurchaseEvent&) = default;
};

}  // namespace RacerUI
