/*
 * Interprets one cosmetic's stored fields: its price tier, whom it is offered to, and what its
 * colour and style texts mean. The style is a single string whose meaning depends on the slot, so
 * each style query passes its own slot and enum type to one shared lookup. Texts are decoded anew
 * on every call, and the JSON functions carry them as plain strings, so a malformed colour shows
 * up only when it is queried.
 */
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

#include <algorithm>
#include <string_view>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

CosmeticPriceTier CosmeticDefinition::priceTier() const {
    if (!pricePoints) return CosmeticPriceTier::everyday;
    // Qualified because the member function of the same name hides the free one inside this class.
    return RavuzUzov::priceTier(*pricePoints);
}

// A restriction counts only when both the definition and the caller give a value. A missing
// argument skips its test, so a call with three empty arguments returns true for every cosmetic.
bool CosmeticDefinition::isAvailable(const std::optional<std::string>& forVehicleID,
                                     const std::optional<std::string>& avatarArgument,
                                     std::optional<RacerTheme> theme) const {
    if (body && forVehicleID) {
        // Higher classes prefix the body word; at most one prefix is dropped.
        std::string_view rest = *forVehicleID;
        // With body "truck", the IDs "truck", "pro-truck" and "legend-truck" all match, but
        // "legend-pro-truck" leaves "pro-truck" and is refused. Only the view is shortened; the
        // caller's string stays as it is.
        if (rest.starts_with("legend-")) rest.remove_prefix(7);
        else if (rest.starts_with("pro-")) rest.remove_prefix(4);
        if (rest != *body) return false;
    }
    if (avatar && avatarArgument && *avatar != *avatarArgument) return false;
    // A list that is present but empty refuses every given theme, unlike an absent list, which
    // refuses none.
    if (themes && theme && std::find(themes->begin(), themes->end(), *theme) == themes->end()) return false;
    return true;
}

namespace {

// The slot is compared before the text is decoded, so a style word that also exists for another
// slot is never read as the wrong kind.
template <class E>
std::optional<E> lookup(const CosmeticDefinition& d, CosmeticSlot slot) {
    if (d.slot != slot || !d.style) return std::nullopt;
    return Json::enumFromRaw<E>(*d.style);
}

}  // namespace

std::optional<BodyKitStyle> CosmeticDefinition::bodyKitStyle() const { return lookup<BodyKitStyle>(*this, CosmeticSlot::bodyKit); }
std::optional<RimStyle> CosmeticDefinition::rimStyle() const { return lookup<RimStyle>(*this, CosmeticSlot::rims); }
std::optional<HelmetStyle> CosmeticDefinition::helmetStyle() const { return lookup<HelmetStyle>(*this, CosmeticSlot::helmet); }
std::optional<OutfitStyle> CosmeticDefinition::outfitStyle() const { return lookup<OutfitStyle>(*this, CosmeticSlot::outfit); }
std::optional<FinishStyle> CosmeticDefinition::finishStyle() const { return lookup<FinishStyle>(*this, CosmeticSlot::finish); }
std::optional<TrailStyle> CosmeticDefinition::trailStyle() const { return lookup<TrailStyle>(*this, CosmeticSlot::trailStyle); }
std::optional<HornSound> CosmeticDefinition::hornSound() const { return lookup<HornSound>(*this, CosmeticSlot::horn); }
std::optional<EngineSound> CosmeticDefinition::engineSound() const { return lookup<EngineSound>(*this, CosmeticSlot::engine); }
std::optional<CelebrationStyle> CosmeticDefinition::celebrationStyle() const {
    return lookup<CelebrationStyle>(*this, CosmeticSlot::celebration);
}
std::optional<FrameStyle> CosmeticDefinition::frameStyle() const { return lookup<FrameStyle>(*this, CosmeticSlot::frame); }
std::optional<BackdropStyle> CosmeticDefinition::backdropStyle() const {
    // Two slots share the one backdrop enum. Any other slot falls to the second lookup, whose slot
    // test then yields none.
    if (slot == CosmeticSlot::garageBackdrop) return lookup<BackdropStyle>(*this, CosmeticSlot::garageBackdrop);
    return lookup<BackdropStyle>(*this, CosmeticSlot::launchBackdrop);
}
std::optional<CabinetStyle> CosmeticDefinition::cabinetStyle() const { return lookup<CabinetStyle>(*this, CosmeticSlot::cabinet); }
std::optional<MeterPattern> CosmeticDefinition::meterPattern() const { return lookup<MeterPattern>(*this, CosmeticSlot::meter); }

// Looks at the slot alone, so it can be true while the matching style query returns none because
// the style is absent or unknown.
bool CosmeticDefinition::usesAppearanceStyle() const {
    return slot == CosmeticSlot::bodyKit || slot == CosmeticSlot::rims || slot == CosmeticSlot::helmet ||
           slot == CosmeticSlot::outfit;
}

// None can mean that no colour is set or that its text does not parse; callers that need the
// difference have to look at the colour field too.
std::optional<CosmeticColour> CosmeticDefinition::parsedColour() const {
    if (!colour) return std::nullopt;
    return CosmeticColour::fromHex(*colour);
}

// All or nothing: one entry that does not parse drops the whole palette, so no caller gets a
// shortened list with shifted positions. A palette that is present but empty gives an empty
// vector, not none.
std::optional<std::vector<CosmeticColour>> CosmeticDefinition::paletteColours() const {
    if (!palette) return std::nullopt;
    std::vector<CosmeticColour> out;
    out.reserve(palette->size());
    for (const auto& text : *palette) {
        const auto colourValue = CosmeticColour::fromHex(text);
        if (!colourValue) return std::nullopt;
        out.push_back(*colourValue);
    }
    return out;
}

// Only the ID and slot are read as required. The member names have to match those in toJson, or a
// value written there would not be found again here.
void fromJson(const Json::Reader& r, CosmeticDefinition& out) {
    out.id = r.get<std::string>("id");
    out.slot = r.get<CosmeticSlot>("slot");
    out.pricePoints = r.getOptional<std::int64_t>("pricePoints");
    out.colour = r.getOptional<std::string>("colour");
    out.symbol = r.getOptional<std::string>("symbol");
    out.style = r.getOptional<std::string>("style");
    out.palette = r.getOptional<std::vector<std::string>>("palette");
    out.body = r.getOptional<std::string>("body");
    out.avatar = r.getOptional<std::string>("avatar");
    out.themes = r.getOptional<std::vector<RacerTheme>>("themes");
}

Json::Value toJson(const CosmeticDefinition& v) {
    return Json::ObjectWriter()
        .put("id", v.id)
        .put("slot", v.slot)
        .putOptional("pricePoints", v.pricePoints)
        .putOptional("colour", v.colour)
        .putOptional("symbol", v.symbol)
        .putOptional("style", v.style)
        .putOptional("palette", v.palette)
        .putOptional("body", v.body)
        .putOptional("avatar", v.avatar)
        .putOptional("themes", v.themes)
        .take();
}

}  // namespace RavuzUzov
