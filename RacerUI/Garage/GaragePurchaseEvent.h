#pragma once
// The purchase moment the garage shows.
// Stands in until the garage and coin shop screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct GaragePurchaseEvent {
    friend bool operator==(const GaragePurchaseEvent&, const GaragePurchaseEvent&) = default;
};

}  // namespace RacerUI
