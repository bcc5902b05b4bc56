/*
 * Decides what the Customize tab says and which face and panel it shows, leaving the drawing to
 * its caller. These are free functions with no shared state: the answer depends only on the
 * arguments, so the caller must ask again when the theme, level or selection changes.
 * customizeFace picks the locked, vehicle or profile face, customizePanelForm picks the panel, and
 * the rest supply titles, symbols, hints and spoken labels. The space theme swaps the car wording
 * for a ship's throughout.
 */
#include "RacerUI/Looks/CustomizeTab.h"

#include <cctype>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerUI/Kit/CoinAmountText.h"

namespace RacerUI {

using RavuzUzov::CosmeticSlot;
using RavuzUzov::RacerTheme;
using RavuzUzov::ShineLook;

// The order of the tests is the rule: locked beats everything, and a missing vehicle forces the
// profile face whatever the scope. A caller that gets the vehicle face can therefore count on
// hasVehicle having been true.
CustomizeFace customizeFace(bool customizeOpen, CustomizeScope scope, bool hasVehicle) {
    if (!customizeOpen) return CustomizeFace::locked;
    if (scope == CustomizeScope::profile || !hasVehicle) return CustomizeFace::profile;
    return CustomizeFace::vehicle;
}

std::string vehicleWord(RacerTheme theme) { return theme == RacerTheme::space ? "spacecraft" : "car"; }

std::string customizeLockedText(RacerTheme theme) {
    return "Win Zero's Bronze Cup to open Customize! Then paint your " + vehicleWord(theme) +
           ", add pictures and trails, and make it shine.";
}

double customizeStackSpacing(bool compact) { return compact ? 14 : 18; }
double customizeStageHeight(bool compact) { return compact ? 220 : 300; }

std::optional<std::string> customizeNoteText(const std::optional<ItemNote>& note) {
    if (!note) return std::nullopt;
    switch (*note) {
    case ItemNote::saveFailed: return "That didn't save. Your coins are safe. Tap again.";
    case ItemNote::changed: return "Something changed. Take another look.";
    }
    return std::nullopt;
}

// Shine is tested first because its category still holds a slot value (paint) that carries no
// meaning. The number slot gets its own form only once a number cosmetic is owned; until then it
// shows the ordinary slot panel.
CustomizePanelForm customizePanelForm(const CustomizeCategory& category, bool ownsNumberCosmetic) {
    if (category.isShine()) return CustomizePanelForm::shine;
    if (category.slot == CosmeticSlot::number && ownsNumberCosmetic) return CustomizePanelForm::number;
    return CustomizePanelForm::slot;
}

std::string customizePanelHint(CosmeticSlot slot) {
    if (RavuzUzov::CosmeticSlots::isSound(slot)) return "Tap one to hear it. It's free to try!";
    return "Tap one to try it on. It's free to try!";
}

std::string shineLookTitle(ShineLook look) {
    switch (look) {
    case ShineLook::gloss: return "A glossy shine";
    case ShineLook::sparkle: return "Sparkles";
    case ShineLook::glint: return "A flash of light";
    case ShineLook::starTrail: return "A trail of stars";
    case ShineLook::goldEdge: return "A gold glow";
    case ShineLook::rainbowEdge: return "A rainbow glow";
    }
    return "";
}

namespace {
std::string lowerCased(std::string text) {
    // The cast to unsigned char is required, since std::tolower is undefined for negative values
    // other than EOF. Working byte by byte suits the plain ASCII titles passed in here.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

// Fills the price, title and label even when offers is false, so the caller must check offers
// before showing them. With level 2 and a next tier from level 5, next is 3 and only laterLine
// mentions the tier; with level 4, next is 5 and tierTitle is set instead.
ShinePanel shinePanel(std::int64_t level, const std::optional<RavuzUzov::ShineRules::Tier>& nextTier,
                      std::optional<std::int64_t> maximumLevel, std::int64_t nextPriceUnits, RacerTheme theme) {
    ShinePanel panel;
    panel.level = level;
    panel.levelText = level == 0 ? "No Shine yet" : "Shine " + std::to_string(level);
    panel.explanation = "Each level makes your " + vehicleWord(theme) + " shine more. Shine never ends!";
    panel.next = level + 1;
    // At the highest level there is nothing left to try on, so nothing is offered.
    panel.offers = !maximumLevel || level < *maximumLevel;
    panel.offerTitle = "Shine " + std::to_string(panel.next);
    panel.priceUnits = nextPriceUnits;
    // Only an exact match earns the tier title. The strict comparison for laterLine further down
    // means a tier is never announced in both places, and one already reached appears in neither.
    if (nextTier && nextTier->fromLevel == panel.next) panel.tierTitle = shineLookTitle(nextTier->look);
    panel.offerLabel = panel.offerTitle + ", " + coinAmountText(nextPriceUnits).toStdString() + " coins";
    // Relies on tierTitle having been settled above, so the spoken label names the new look after
    // the price.
    if (panel.tierTitle) panel.offerLabel += ". " + *panel.tierTitle;
    if (nextTier && panel.next < nextTier->fromLevel) {
        panel.laterLine = "At Shine " + std::to_string(nextTier->fromLevel) + ": " + lowerCased(shineLookTitle(nextTier->look));
    }
    return panel;
}

// Vehicle slots without wording of their own fall through to the title the caller passes in, so
// that argument must be valid for them.
std::string styleSlotTitle(CosmeticSlot slot, RacerTheme theme, const std::string& vehicleSlotTitle) {
    switch (slot) {
    case CosmeticSlot::frame: return "Frame";
    case CosmeticSlot::badge: return "Badge";
    case CosmeticSlot::launchBackdrop: return "Launch pad";
    case CosmeticSlot::garageBackdrop: return theme == RacerTheme::space ? "Hangar" : "Garage";
    case CosmeticSlot::cabinet: return "Trophies";
    case CosmeticSlot::meter: return "Meter";
    case CosmeticSlot::keypad: return "Keypad";
    case CosmeticSlot::celebration: return "Celebration";
    case CosmeticSlot::helmet: return "Helmet";
    case CosmeticSlot::outfit: return "Outfit";
    default: return vehicleSlotTitle;
    }
}

// Of these symbols only the meter's depends on the theme; a slot that is not listed gets the paint
// palette.
std::string styleSlotSymbol(CosmeticSlot slot, RacerTheme theme) {
    switch (slot) {
    case CosmeticSlot::frame: return "circle.dashed";
    case CosmeticSlot::badge: return "seal.fill";
    case CosmeticSlot::launchBackdrop: return "house.fill";
    case CosmeticSlot::garageBackdrop: return "wrench.and.screwdriver.fill";
    case CosmeticSlot::cabinet: return "trophy.fill";
    case CosmeticSlot::meter: return theme == RacerTheme::space ? "bolt.fill" : "fuelpump.fill";
    case CosmeticSlot::keypad: return "circle.grid.3x3.fill";
    case CosmeticSlot::celebration: return "party.popper.fill";
    case CosmeticSlot::helmet: return "person.crop.circle.fill";
    case CosmeticSlot::outfit: return "tshirt.fill";
    default: return "paintpalette.fill";
    }
}

std::string styleHint(CosmeticSlot slot) {
    return slot == CosmeticSlot::celebration ? "Tap one to see it. It plays when you win!"
                                             : "Tap one to try it on. It's free to try!";
}

std::string scopeTitle(CustomizeScope scope, RacerTheme theme) {
    if (scope == CustomizeScope::profile) return "You";
    return theme == RacerTheme::space ? "Your ship" : "Your car";
}

std::string scopeSymbol(CustomizeScope scope, RacerTheme theme) {
    if (scope == CustomizeScope::profile) return "person.crop.circle.fill";
    return theme == RacerTheme::space ? "airplane" : "car.fill";
}

// Any slot other than the horn is worded as the engine, so this is meant to be called for those
// two sound slots only.
std::string soundButtonTitle(CosmeticSlot slot, RacerTheme theme) {
    if (slot == CosmeticSlot::horn) return std::string("Hear the ") + (theme == RacerTheme::space ? "beeper" : "horn");
    return "Hear the engine";
}

// With a sound picked the label reads like "Hear the horn: " and its name; with none it asks for a
// pick.
std::string soundButtonLabel(const std::string& title, const std::optional<std::string>& soundName) {
    return soundName ? title + ": " + *soundName : title + ". Pick one first";
}

// When the plate is hidden the racer's name is left out of the text altogether. The braces fill
// the note in order, words first and symbol second.
PlateNote plateNote(bool hidden, const std::string& racerName) {
    if (hidden) return {"A grown-up turned the name plate off on this device.", "eye.slash.fill"};
    return {"It shows your name: " + RacerRendering::RaceVehicleLook::plateText(racerName), "character.textbox"};
}

}  // namespace RacerUI
