/*
 * Turns a ClassProgress and a theme into the finished words, symbol and percentage of the
 * class-progress card. classProgressCard picks the theme's nouns and settles completion first,
 * then derives title, status, symbol and caption from those two and the vehicle class. The
 * accessibility label joins pieces already written to the result, so it comes after them. Nothing
 * is stored between calls: equal input gives equal output.
 */
#include "RacerUI/Collections/ClassProgressCard.h"

#include <algorithm>

namespace RacerUI {

using RavuzUzov::VehicleClass;

namespace {

struct Nouns {
    std::string_view one;        // "car"
    std::string_view many;       // "cars"
    std::string_view customize;  // "car"
};

// A theme other than space gets the car words. The views point at string literals, so a Nouns may
// be copied and kept freely.
Nouns nouns(RavuzUzov::RacerTheme theme) {
    if (theme == RavuzUzov::RacerTheme::space) return {"ship", "ships", "spacecraft"};
    return {"car", "cars", "car"};
}

// A total of 0 or less is never complete: there is nothing to have done.
bool isComplete(const ClassProgress& progress) { return progress.total >= 1 && progress.owned >= progress.total; }

// Names what the work leads to, one class above the progress itself: standard progress is titled
// "Pro cars". Legend has no class above it, so its title names the upgrades instead.
std::string title(VehicleClass vehicleClass, const Nouns& words) {
    switch (vehicleClass) {
    case VehicleClass::standard: return "Pro " + std::string(words.many);
    case VehicleClass::pro: return "Legend " + std::string(words.many);
    case VehicleClass::legend: return "Legend upgrades";
    }
    // Reached only by a value outside the three enumerators.
    return "Legend upgrades";
}

// Changes only A to Z, without asking the locale; other bytes, such as those of a UTF-8 letter,
// pass through as they are.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    return text;
}

}  // namespace

std::string classProgressCaption(const ClassProgress& progress, RavuzUzov::RacerTheme theme) {
    const Nouns words = nouns(theme);
    const bool complete = isComplete(progress);
    const std::string one(words.one);
    const std::string many(words.many);
    switch (progress.vehicleClass) {
    case VehicleClass::standard:
        return complete ? "Pro " + many + " are unlocked!" : "Max every " + one + " to unlock Pro " + many + "!";
    case VehicleClass::pro:
        return complete ? "Legend " + many + " are unlocked!" : "Max every Pro " + one + " to unlock Legend " + many + "!";
    case VehicleClass::legend:
        return complete ? "Every Legend " + one + " is maxed! Try a new look, add Shine, or pack items for your next race."
                        : "Upgrade your Legend " + many + " to complete your collection!";
    }
    return {};
}

ClassProgressCardValues classProgressCard(const ClassProgress& progress, RavuzUzov::RacerTheme theme) {
    const Nouns words = nouns(theme);
    ClassProgressCardValues out;
    out.complete = isComplete(progress);
    const bool legend = progress.vehicleClass == VehicleClass::legend;
    out.title = title(progress.vehicleClass, words);
    // Legend work unlocks no further class, so it reads "Open" until complete, where the lower
    // classes read "Locked".
    if (legend) out.status = out.complete ? "Complete" : "Open";
    else out.status = out.complete ? "Unlocked" : "Locked";
    if (out.complete) out.symbol = "checkmark.seal.fill";
    else out.symbol = legend ? "star.fill" : "lock.fill";
    out.caption = classProgressCaption(progress, theme);
    if (progress.total >= 1) {
        // Divided as doubles, since whole numbers would give 0 for a part-filled bar: 12 of 48
        // gives 25. The cap holds 50 of 48 at 100, and a total below 1 leaves the fraction at 0.
        out.fraction = std::min(static_cast<double>(progress.owned) / static_cast<double>(progress.total), 1.0) * 100;
    }
    out.levelsText = std::to_string(progress.owned) + " of " + std::to_string(progress.total) + " levels";
    // Read aloud as one text, for example "Pro cars, locked. Max every car to unlock Pro cars! 12
    // of 48 levels."
    out.accessibilityLabel =
        out.title + ", " + lowercased(out.status) + ". " + out.caption + " " + out.levelsText + ".";
    out.showsCustomize = legend && out.complete;
    out.customizeTitle = "Customize your " + std::string(words.customize);
    return out;
}

}  // namespace RacerUI
