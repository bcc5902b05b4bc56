#pragma once
// A profile look tried on.
// Stands in until the looks screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct ProfilePreview {
    friend bool operator==(const ProfilePreview&, const ProfilePreview&) = default;
};

}  // namespace RacerUI
