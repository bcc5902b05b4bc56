#pragma once
// The garage's class-progress card: once the Gold Cup is won it tells the child how far they
// are in their highest open class and what that work unlocks next. Every word, the symbol,
// the bar's share and the card's accessibility come from the progress and the edition.

#include <string>

#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RacerUI/Collections/ClassProgress.h"

namespace RacerUI {

struct ClassProgressCardValues {
    bool complete = false;
    std::string title;   // "Pro cars", "Legend ships", "Legend upgrades"
    std::string status;  // "Locked", "Unlocked", "Open", "Complete"
    std::string symbol;
    std::string caption;
    double fraction = 0;      // the bar's value, 0 to 100
    std::string levelsText;   // "12 of 48 levels"
    std::string accessibilityLabel;
    // Only a complete legend class offers the Customize button; the card then contains its
    // children for accessibility instead of being one element.
    bool showsCustomize = false;
    std::string customizeTitle;  // "Customize your car", "Customize your spacecraft"

    friend bool operator==(const ClassProgressCardValues&, const ClassProgressCardValues&) = default;
};

// "Max every car to unlock Pro cars!" and the rest of the caption table; the space edition
// says "ship" and "ships".
std::string classProgressCaption(const ClassProgress& progress, RavuzUzov::RacerTheme theme);
ClassProgressCardValues classProgressCard(const ClassProgress& progress, RavuzUzov::RacerTheme theme);

}  // namespace RacerUI
