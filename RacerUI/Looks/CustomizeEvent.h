#pragma once
// The looks moment the style screens show.
// Stands in until the looks screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct CustomizeEvent {
    friend bool operator==(const CustomizeEvent&, const CustomizeEvent&) = default;
};

}  // namespace RacerUI
