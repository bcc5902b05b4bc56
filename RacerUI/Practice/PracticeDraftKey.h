#pragma once
// The key of a typed answer: one racer's one problem. Two racers' drafts for problems with
// equal IDs never mix, because the key holds both.

#include <compare>
#include <cstddef>
#include <functional>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PracticeDraftKey {
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid problemID;

    friend bool operator==(const PracticeDraftKey&, const PracticeDraftKey&) = default;
    friend auto operator<=>(const PracticeDraftKey&, const PracticeDraftKey&) = default;
};

}  // namespace RacerUI

// Feeds the profile ID, then the problem ID.
template <>
struct std::hash<RacerUI::PracticeDraftKey> {
    std::size_t operator()(const RacerUI::PracticeDraftKey& key) const noexcept {
        const std::size_t first = std::hash<RavuzUzov::Uuid>{}(key.profileID);
        return first ^ (std::hash<RavuzUzov::Uuid>{}(key.problemID) + 0x9e3779b97f4a7c15ULL + (first << 6) + (first >> 2));
    }
};
