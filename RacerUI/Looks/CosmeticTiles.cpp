/*
 * Turns a cosmetic choice into the data a tile needs, without painting anything. tileFacts gathers
 * the current state from the looks model, cosmeticTile turns those facts into words and flags
 * without touching the model, and tryOnTile sends a tap back to the model. After a try-on the
 * facts must be gathered again, since they are a snapshot. The swatch functions work separately,
 * from the cosmetic or its style alone. An absent choice stands for the "None" tile in both
 * halves.
 */
#include "RacerUI/Looks/CosmeticTiles.h"

#include <algorithm>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/Looks/LooksHost.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RavuzUzov/Catalogue/StickerDefinition.h"

namespace RacerUI {

using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticPriceTier;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::FinishStyle;
using RavuzUzov::TrailStyle;

int tileColumns(bool accessibilityTextSize, bool compact) {
    if (accessibilityTextSize) return 1;
    return compact ? 3 : 5;
}

// Seven choices in 3 columns give rows {0, 1, 2}, {3, 4, 5} and {6}, the last with 2 fillers. No
// choices give no rows at all.
std::vector<TileRow> tileRows(std::size_t choices, int columns) {
    std::vector<TileRow> rows;
    // A column count of zero would never advance the loop, and a negative one would become huge as
    // a size, so both are treated as 1.
    const std::size_t c = std::size_t(std::max(columns, 1));
    for (std::size_t start = 0; start < choices; start += c) {
        TileRow row;
        for (std::size_t i = start; i < std::min(start + c, choices); ++i) row.tiles.push_back(i);
        // Must be worked out before the row is moved into the list, as the move gives its tiles
        // away.
        row.fillers = int(c - row.tiles.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

CosmeticPriceTier tilePriceTier(const std::optional<std::int64_t>& pricePoints) {
    return pricePoints ? RavuzUzov::priceTier(*pricePoints) : CosmeticPriceTier::everyday;
}

// Builds the tile from the facts alone, so equal arguments give equal tiles. The "None" tile takes
// an early return, and its name and label come from here, not from the facts.
CosmeticTile cosmeticTile(const std::optional<std::string>& cosmeticID, const TileFacts& facts) {
    CosmeticTile tile;
    tile.cosmeticID = cosmeticID;
    tile.identifier = "customize.item." + cosmeticID.value_or("none");
    tile.triedOn = facts.triedOn;
    // A try-on outranks equipped for the outline only; a tile that is both still reports its
    // equipped status below.
    tile.outline = facts.triedOn ? TileOutline::triedOn : facts.equipped ? TileOutline::equipped : TileOutline::other;
    tile.priceUnits = facts.priceUnits;
    // The sparkle count is the tier's numeric value, so renumbering that enum would change what
    // tiles show.
    tile.sparkles = static_cast<int>(facts.tier);
    const std::string inUse = facts.profileSlot ? "Using it" : "On it";
    if (!cosmeticID) {
        tile.name = "None";
        tile.status = facts.equipped ? inUse : "Free";
        tile.statusInTheme = facts.equipped;
        tile.label = facts.profileSlot ? "None. Use the usual one" : "None. Take it off";
        return tile;
    }
    tile.name = facts.name;
    std::string said;
    // Equipped is tested first, so an equipped look says it is in use even when it is also owned
    // or a sticker prize.
    if (facts.equipped) {
        tile.status = inUse;
        tile.statusInTheme = true;
        said = facts.profileSlot ? "using it"
                                 : std::string("on your ") + (facts.theme == RavuzUzov::RacerTheme::space ? "spacecraft" : "car");
    } else if (facts.owned) {
        tile.status = facts.stickerPrize ? "Sticker prize" : "Owned";
        said = "owned";
    } else if (facts.stickerPrize) {
        said = "owned";
    } else {
        said = coinAmountText(facts.priceUnits).toStdString() + " coins";
    }
    tile.label = facts.name + ", " + said;
    return tile;
}

// Reads the try-on and equipped state through different queries for profile and vehicle slots,
// then adds ownership, name and price for a real cosmetic. The "None" choice returns before those
// and keeps the defaults: no price and the everyday tier.
TileFacts tileFacts(const LooksModel& looks, const std::optional<CosmeticDefinition>& choice, CosmeticSlot slot) {
    TileFacts facts;
    facts.profileSlot = !RavuzUzov::CosmeticSlots::isVehicleSlot(slot);
    facts.theme = looks.host().theme();
    std::optional<std::string> id;
    if (choice) id = choice->id;
    const RacerStorage::ProfileState* racer = looks.host().currentProfile();
    if (facts.profileSlot) {
        facts.triedOn = looks.isTryingOnProfile(id, slot);
        // Both sides are optional, and two absent values compare equal. So the "None" tile counts
        // as equipped when the slot is empty, and also when there is no current profile.
        facts.equipped = (racer ? racer->profileLook.equippedIn(slot) : std::nullopt) == id;
    } else {
        facts.triedOn = looks.isTryingOn(id, slot);
        facts.equipped = looks.isEquipped(id, slot);
    }
    if (!id) {
        facts.name = "None";
        return facts;
    }
    facts.owned = racer && racer->ownedCosmetics.contains(*id);
    facts.stickerPrize = RavuzUzov::stickerIDFromReference(*id).has_value();
    facts.name = looks.cosmeticName(*id);
    facts.priceUnits = looks.cosmeticPriceUnits(*id);
    // The catalogue's entry decides the tier; a choice the catalogue does not know is everyday.
    std::optional<std::int64_t> points;
    // Content or its depth part may be absent; points then stays empty, just as for an ID that is
    // not listed.
    if (const auto* content = looks.host().content(); content && content->depth) {
        for (const auto& cosmetic : content->depth->cosmetics) {
            if (cosmetic.id == *id) {
                points = cosmetic.pricePoints;
                break;
            }
        }
    }
    // The tier needs the catalogue's points, not priceUnits, which are 16 times larger: 600 points
    // is everyday, but its 9600 units would count as super.
    facts.tier = tilePriceTier(points);
    return facts;
}

// The vehicle and profile split has to match the one in tileFacts, which asks the model about the
// two kinds of try-on separately. An absent choice is passed on as an absent ID.
void tryOnTile(LooksModel& looks, const std::optional<CosmeticDefinition>& choice, CosmeticSlot slot) {
    std::optional<std::string> id;
    if (choice) id = choice->id;
    if (RavuzUzov::CosmeticSlots::isVehicleSlot(slot)) {
        looks.tryOnCosmetic(id, slot, std::nullopt);
    } else {
        looks.tryOnProfileCosmetic(id, slot);
    }
}

// --- The swatch -------------------------------------------------------------------------------

std::string_view trailStyleSwatchSymbol(const std::optional<TrailStyle>& style) {
    if (!style) return "circle.fill";
    switch (*style) {
    case TrailStyle::sparkles:
    case TrailStyle::rainbowSparkles: return "sparkle";
    case TrailStyle::stars: return "star.fill";
    case TrailStyle::hearts: return "heart.fill";
    case TrailStyle::bubbles: return "circle.circle";
    case TrailStyle::rainbow: return "rainbow";
    case TrailStyle::lightning: return "bolt.fill";
    case TrailStyle::flags: return "flag.checkered";
    case TrailStyle::crowns: return "crown.fill";
    }
    // The switch has no default, so this catches a value outside the listed styles.
    return "circle.fill";
}

SwatchPicture swatchPicture(const std::optional<CosmeticDefinition>& cosmetic) {
    SwatchPicture picture;
    if (!cosmetic) {
        picture.symbol = "circle.slash";
        return picture;
    }
    const auto parsed = cosmetic->parsedColour();
    // Set before the slot is looked at, so each kind of picture for a real cosmetic carries a
    // usable colour, even where the slot settles the drawing by other means.
    picture.colour = parsed ? QColor::fromRgbF(float(parsed->red), float(parsed->green), float(parsed->blue))
                            : Palette::cream.toQColor();
    switch (cosmetic->slot) {
    case CosmeticSlot::paint:
    case CosmeticSlot::trail: picture.kind = SwatchKind::fill; break;
    case CosmeticSlot::stripe: picture.kind = SwatchKind::stripe; break;
    case CosmeticSlot::finish: picture.kind = SwatchKind::finish; break;
    case CosmeticSlot::glow: picture.kind = SwatchKind::glow; break;
    case CosmeticSlot::decal:
        picture.kind = SwatchKind::decal;
        picture.symbol = cosmetic->symbol.value_or("star.fill");
        break;
    case CosmeticSlot::number: picture.kind = SwatchKind::number; break;
    case CosmeticSlot::trailStyle: {
        picture.kind = SwatchKind::trailStyle;
        const auto style = cosmetic->trailStyle();
        picture.symbol = trailStyleSwatchSymbol(style);
        // The test of style comes first because an absent style must not be dereferenced; such a
        // picture keeps the plain disc symbol and no rainbow.
        picture.rainbowSymbol = style && RavuzUzov::isRainbow(*style);
        break;
    }
    case CosmeticSlot::bodyKit:
    case CosmeticSlot::rims: picture.kind = SwatchKind::accessory; break;
    case CosmeticSlot::helmet:
    case CosmeticSlot::outfit: picture.kind = SwatchKind::gear; break;
    case CosmeticSlot::plate:
    case CosmeticSlot::horn:
    case CosmeticSlot::engine:
    case CosmeticSlot::frame:
    case CosmeticSlot::badge:
    case CosmeticSlot::launchBackdrop:
    case CosmeticSlot::garageBackdrop:
    case CosmeticSlot::cabinet:
    case CosmeticSlot::meter:
    case CosmeticSlot::keypad:
    case CosmeticSlot::celebration: picture.kind = SwatchKind::style; break;
    }
    return picture;
}

// Stops are listed in ascending position. Each known finish returns from inside the switch, so the
// solid cream at the end is reached only by a value outside the list.
FinishFill finishFill(const std::optional<FinishStyle>& finish) {
    const auto rgb = [](double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); };
    const auto white = [&](double level) { return rgb(level, level, level); };
    if (!finish) return {SwatchGradient::solid, {{0, Palette::cream.toQColor()}}};
    switch (*finish) {
    case FinishStyle::metallic: return {SwatchGradient::diagonal, {{0, white(1)}, {0.5, white(0.55)}, {1, white(0.85)}}};
    case FinishStyle::pearl: return {SwatchGradient::diagonal, {{0, rgb(1.0, 0.85, 0.95)}, {1, rgb(0.8, 0.97, 1.0)}}};
    case FinishStyle::glitter:
        return {SwatchGradient::diagonal, {{0, Palette::gold.toQColor()}, {0.5, white(1)}, {1, Palette::goldDeep.toQColor()}}};
    case FinishStyle::fade: return {SwatchGradient::vertical, {{0, rgb(0.4, 0.7, 1.0)}, {1, rgb(0.1, 0.15, 0.4)}}};
    case FinishStyle::chrome:
        return {SwatchGradient::vertical, {{0, rgb(0.85, 0.93, 1.0)}, {0.5, white(0.3)}, {1, white(0.95)}}};
    case FinishStyle::rainbow: {
        using namespace StandardColours;
        // Red is both first and last so that the colours meet without a seam where the circle
        // closes.
        const QColor colours[] = {red.toQColor(),  orange.toQColor(), yellow.toQColor(), green.toQColor(),
                                  blue.toQColor(), pink.toQColor(),   red.toQColor()};
        FinishFill fill{SwatchGradient::conical, {}};
        // Clockwise on screen from angle 0: QConicalGradient runs the other way.
        for (int i = 6; i >= 0; --i) fill.stops.push_back({1.0 - i / 6.0, colours[i]});
        return fill;
    }
    case FinishStyle::coinGold:
        return {SwatchGradient::diagonal, {{0, rgb(1.0, 0.9, 0.55)}, {0.5, rgb(0.85, 0.6, 0.12)}, {1, rgb(1.0, 0.82, 0.35)}}};
    }
    return {SwatchGradient::solid, {{0, Palette::cream.toQColor()}}};
}

}  // namespace RacerUI
