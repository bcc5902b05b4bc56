#pragma once
// A vehicle look tried on.
// Stands in until the looks screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct LookPreview {
    friend bool operator==(const LookPreview&, const LookPreview&) = default;
};

}  // namespace RacerUI
