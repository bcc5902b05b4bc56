#pragma once
// A season start to show.
// Stands in until the collections screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct SeasonStartEvent {
    friend bool operator==(const SeasonStartEvent&, const SeasonStartEvent&) = default;
};

}  // namespace RacerUI
