#pragma once
// The name the game gives the feature that keeps a family's saves in step between its
// computers through the family's own sync server. Every sentence that names the feature reads
// it from here ("Sync and saved data", "Sync is off", "your sync server").

#include <string_view>

namespace RacerUI {

inline constexpr std::string_view syncFeatureName = "Sync";

}  // namespace RacerUI
