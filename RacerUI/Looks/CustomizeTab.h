#pragma once
// The words and choices of the garage's Customize tab: which face shows (locked, the racer's
// Style screen, or the vehicle), its measures and note line, the panel card's form with its
// hints and the Shine panel, the Style screen's chips and hints, the scope switch, the sound
// preview button and the name-plate note. The presenters read these with the looks model's
// state; QML only lays them out.

#include <cstdint>
#include <optional>
#include <string>

#include "RacerUI/Kit/ItemNote.h"
#include "RacerUI/Looks/CustomizeCategory.h"
#include "RacerUI/Looks/CustomizeScope.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/ShineRules.h"

namespace RacerUI {

// --- The tab --------------------------------------------------------------------------------------
enum class CustomizeFace { locked, profile, vehicle };
// Locked until Customize opens; the racer's Style screen in profile scope or without a vehicle
// to customize; the vehicle otherwise.
CustomizeFace customizeFace(bool customizeOpen, CustomizeScope scope, bool hasVehicle);

// "car" on the street, "spacecraft" in space.
std::string vehicleWord(RavuzUzov::RacerTheme theme);
std::string customizeLockedText(RavuzUzov::RacerTheme theme);
// 14 compact, 18 otherwise; the stage 220 or 300 high, its art 20 less.
double customizeStackSpacing(bool compact);
double customizeStageHeight(bool compact);
// The note line's words, none without a note.
std::optional<std::string> customizeNoteText(const std::optional<ItemNote>& note);

// --- The panel card --------------------------------------------------------------------------------
enum class CustomizePanelForm { slot, number, shine };
// Shine for Shine; the number panel for the number slot once the racer owns the first priced
// number cosmetic; the slot panel otherwise.
CustomizePanelForm customizePanelForm(const CustomizeCategory& category, bool ownsNumberCosmetic);
std::string customizePanelHint(RavuzUzov::CosmeticSlot slot);
std::string shineLookTitle(RavuzUzov::ShineLook look);

struct ShinePanel {
    std::int64_t level = 0;        // L, owned
    std::string levelText;         // "Shine L", or "No Shine yet"
    std::string explanation;
    // The offer of level N = L + 1; none at the highest level there is.
    bool offers = true;
    std::int64_t next = 1;
    std::string offerTitle;        // "Shine N"
    std::optional<std::string> tierTitle;  // the look that starts exactly at N
    std::int64_t priceUnits = 0;
    std::string offerLabel;
    std::optional<std::string> laterLine;  // "At Shine T: …" for a look that starts later
    friend bool operator==(const ShinePanel&, const ShinePanel&) = default;
};
// `maximumLevel` none: no Shine rules (no cap is known, so the offer stays).
ShinePanel shinePanel(std::int64_t level, const std::optional<RavuzUzov::ShineRules::Tier>& nextTier,
                      std::optional<std::int64_t> maximumLevel, std::int64_t nextPriceUnits, RavuzUzov::RacerTheme theme);

// --- The Style screen --------------------------------------------------------------------------------
// A profile slot's chip title ("Hangar" for the space edition's garage backdrop); a vehicle
// slot's is `vehicleSlotTitle`.
std::string styleSlotTitle(RavuzUzov::CosmeticSlot slot, RavuzUzov::RacerTheme theme, const std::string& vehicleSlotTitle);
std::string styleSlotSymbol(RavuzUzov::CosmeticSlot slot, RavuzUzov::RacerTheme theme);
std::string styleHint(RavuzUzov::CosmeticSlot slot);

// --- The scope switch ------------------------------------------------------------------------------
std::string scopeTitle(CustomizeScope scope, RavuzUzov::RacerTheme theme);
std::string scopeSymbol(CustomizeScope scope, RavuzUzov::RacerTheme theme);

// --- The sound button and the plate note ---------------------------------------------------------------
// "Hear the horn" ("beeper" in space), "Hear the engine".
std::string soundButtonTitle(RavuzUzov::CosmeticSlot slot, RavuzUzov::RacerTheme theme);
// The title and ": " and the sound's name, or ". Pick one first" without one.
std::string soundButtonLabel(const std::string& title, const std::optional<std::string>& soundName);
struct PlateNote {
    std::string text;
    std::string symbol;
    friend bool operator==(const PlateNote&, const PlateNote&) = default;
};
PlateNote plateNote(bool hidden, const std::string& racerName);

}  // namespace RacerUI
