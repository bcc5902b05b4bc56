#pragma once
// One look item of the catalogue, its coded form, its price tier, where it is available,
// and the lookups that read its style and colours.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Catalogue/CosmeticColour.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RavuzUzov {

struct CosmeticDefinition {
    std::string id;
    CosmeticSlot slot = CosmeticSlot::paint;
    std::optional<std::int64_t> pricePoints;  // absent: only a sticker reward
    std::optional<std::string> colour;
    std::optional<std::string> symbol;
    std::optional<std::string> style;
    std::optional<std::vector<std::string>> palette;
    std::optional<std::string> body;
    std::optional<std::string> avatar;
    std::optional<std::vector<RacerTheme>> themes;  // absent: every edition

    CosmeticPriceTier priceTier() const;
    // Each test runs only when both the definition and the argument have the value.
    bool isAvailable(const std::optional<std::string>& forVehicleID, const std::optional<std::string>& avatar,
                     std::optional<RacerTheme> theme) const;

    std::optional<BodyKitStyle> bodyKitStyle() const;
    std::optional<RimStyle> rimStyle() const;
    std::optional<HelmetStyle> helmetStyle() const;
    std::optional<OutfitStyle> outfitStyle() const;
    std::optional<FinishStyle> finishStyle() const;
    std::optional<TrailStyle> trailStyle() const;
    std::optional<HornSound> hornSound() const;
    std::optional<EngineSound> engineSound() const;
    std::optional<CelebrationStyle> celebrationStyle() const;
    std::optional<FrameStyle> frameStyle() const;
    std::optional<BackdropStyle> backdropStyle() const;
    std::optional<CabinetStyle> cabinetStyle() const;
    std::optional<MeterPattern> meterPattern() const;
    // Body kits, rims, helmets and outfits: the style shapes the vehicle or the racer.
    bool usesAppearanceStyle() const;

    std::optional<CosmeticColour> parsedColour() const;
    // Every entry parsed, or none when the palette is absent or any entry is malformed.
    std::optional<std::vector<CosmeticColour>> paletteColours() const;

    static bool equals(const CosmeticDefinition& a, const CosmeticDefinition& b) { return a == b; }
    friend bool operator==(const CosmeticDefinition&, const CosmeticDefinition&) = default;
};

void fromJson(const Json::Reader& r, CosmeticDefinition& out);
Json::Value toJson(const CosmeticDefinition& v);

}  // namespace RavuzUzov
