#pragma once
// A level-up moment to show.
// Stands in until the home and progression screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct LevelUpEvent {
    friend bool operator==(const LevelUpEvent&, const LevelUpEvent&) = default;
};

}  // namespace RacerUI
