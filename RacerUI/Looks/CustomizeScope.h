#pragma once
// Which face of the Customize tab is shown: the vehicle's look, or the racer's own style.

#include <optional>
#include <string_view>

namespace RacerUI {

enum class CustomizeScope { vehicle, profile };

inline std::string_view customizeScopeRaw(CustomizeScope scope) {
    return scope == CustomizeScope::vehicle ? "vehicle" : "profile";
}

// Made from its exact raw value only.
inline std::optional<CustomizeScope> customizeScopeFromRaw(std::string_view raw) {
    if (raw == "vehicle") return CustomizeScope::vehicle;
    if (raw == "profile") return CustomizeScope::profile;
    return std::nullopt;
}

}  // namespace RacerUI
