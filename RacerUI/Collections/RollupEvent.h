#pragma once
// A cup roll-up to show.
// Stands in until the collections screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct RollupEvent {
    friend bool operator==(const RollupEvent&, const RollupEvent&) = default;
};

}  // namespace RacerUI
