#pragma once
// The words and symbols of the garage's three tabs, per edition, in the tab switch's order.

#include <array>
#include <string_view>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

struct GarageTabWords {
    std::string_view id;  // the tab's raw value
    std::string_view title;
    std::string_view symbol;
};

inline std::array<GarageTabWords, 3> garageTabWords(RavuzUzov::RacerTheme theme) {
    const bool space = theme == RavuzUzov::RacerTheme::space;
    return {{
        {"vehicles", space ? "Ships" : "Cars", space ? "airplane" : "car.fill"},
        {"customize", "Customize", "paintbrush.fill"},
        {"pitStop", "Pit stop", "wrench.and.screwdriver.fill"},
    }};
}

}  // namespace RacerUI
