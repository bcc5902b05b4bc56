#pragma once
// A garage purchase waiting for the child's confirmation.
// Stands in until the garage and coin shop screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct GarageConfirmation {
    friend bool operator==(const GarageConfirmation&, const GarageConfirmation&) = default;
};

}  // namespace RacerUI
