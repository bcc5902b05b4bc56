#pragma once
// A garage purchase that the store has not confirmed yet, kept for retry.
// Stands in until the garage and coin shop screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct GarageOffer {
    friend bool operator==(const GarageOffer&, const GarageOffer&) = default;
};

}  // namespace RacerUI
