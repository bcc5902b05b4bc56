#pragma once
// The garage's tabs, in the order the tab switch shows them: the vehicles, Customize and the
// pit stop. Each is made from its exact raw value only.

#include <array>
#include <optional>
#include <string_view>

namespace RacerUI {

enum class GarageTab { vehicles, customize, pitStop };

inline constexpr std::array<GarageTab, 3> allGarageTabs{GarageTab::vehicles, GarageTab::customize, GarageTab::pitStop};

inline std::string_view garageTabRaw(GarageTab tab) {
    switch (tab) {
    case GarageTab::vehicles: return "vehicles";
    case GarageTab::customize: return "customize";
    case GarageTab::pitStop: return "pitStop";
    }
    return "vehicles";
}

inline std::optional<GarageTab> garageTabFromRaw(std::string_view raw) {
    for (const auto tab : allGarageTabs) {
        if (garageTabRaw(tab) == raw) return tab;
    }
    return std::nullopt;
}

}  // namespace RacerUI
