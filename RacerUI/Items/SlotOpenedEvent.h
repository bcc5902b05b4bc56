#pragma once
// An item slot that opened.
// Stands in until the race items and pit stop screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct SlotOpenedEvent {
    friend bool operator==(const SlotOpenedEvent&, const SlotOpenedEvent&) = default;
};

}  // namespace RacerUI
