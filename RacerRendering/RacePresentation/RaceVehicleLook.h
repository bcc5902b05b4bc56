#pragma once
// The resolved look of one vehicle: the cosmetics equipped on it turned from catalogue
// IDs into colours, styles and texts, plus the horn and engine voices (which are not
// drawn). The text keys identify rendered art in the look renderer's cache and must stay
// exactly as they are.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "RacerRendering/RacePresentation/VehiclePaintJob.h"
#include "RavuzUzov/Catalogue/CosmeticColour.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/ShineRules.h"

namespace RavuzUzov {
struct DepthContent;
}

namespace RacerRendering {

struct RaceVehicleLook {
    std::optional<RavuzUzov::CosmeticColour> paint;
    std::optional<RavuzUzov::CosmeticColour> stripe;
    std::optional<RavuzUzov::FinishStyle> finish;
    std::optional<std::string> decal;  // the decal's symbol name
    std::optional<std::int64_t> number;  // 0…99 when built from choices
    std::optional<RavuzUzov::CosmeticColour> trail;
    std::optional<RavuzUzov::TrailStyle> trailStyle;
    std::optional<RavuzUzov::CosmeticColour> glow;
    std::int64_t shine = 0;  // never below 0 when built from choices
    std::set<RavuzUzov::ShineLook> shineLooks;
    std::optional<std::string> plateName;  // 1 to 12 upper-case characters when built from choices
    std::optional<RavuzUzov::HornSound> horn;
    std::optional<RavuzUzov::EngineSound> engine;
    std::optional<RavuzUzov::BodyKitStyle> bodyKit;
    std::optional<std::string> bodyKitBody;  // the body the kit was made for
    std::optional<RavuzUzov::RimStyle> rims;

    // Every optional absent, Shine 0, no Shine looks.
    static const RaceVehicleLook& standard();

    // A look from the cosmetics chosen per slot. A slot counts only when its ID names a
    // cosmetic of that very slot in the content; every missing or malformed piece leaves its
    // field absent. The number is clamped to 0…99 (0 when none is given) and kept only with
    // a number cosmetic; the plate name goes through plateText and is kept only with a plate
    // cosmetic and when something remains.
    static RaceVehicleLook fromChoices(const std::map<RavuzUzov::CosmeticSlot, std::string>& choices,
                                       std::optional<std::int64_t> number, std::int64_t shine,
                                       const RavuzUzov::DepthContent* content, std::optional<std::string> plateName);

    // Trimmed of white space and line breaks, upper-cased by the locale-independent full
    // mapping, then the first 12 characters (counted after upper-casing: "ß" is two).
    static std::string plateText(std::string_view name);
    static bool sameLook(const RaceVehicleLook& a, const RaceVehicleLook& b) { return a == b; }

    // The standard look, sounds not counted.
    bool isStandard() const;
    // A trail colour or style, or else the star trail of Shine.
    bool trailShown() const;
    VehiclePaintJob paintJob() const { return {paint, stripe, finish}; }

    // Summary words of the look joined by spaces ("plain" when there are none).
    std::string lookKey() const;
    // Everything the renderer draws, ten elements joined by "|", "-" for an absent value.
    std::string artKey() const;

    friend bool operator==(const RaceVehicleLook&, const RaceVehicleLook&) = default;
};

}  // namespace RacerRendering

template <>
struct std::hash<RacerRendering::RaceVehicleLook> {
    std::size_t operator()(const RacerRendering::RaceVehicleLook& look) const noexcept;
};
